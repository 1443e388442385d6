#pragma once
// A thread for work done alongside the thread that starts it (reading
// ahead during the start, say).
//
// Linux puts a new thread on the processor of the thread that makes it; when
// that one is busy, as a starting program is, the new thread waits there
// until it gives way, 1-4 ms on the machines measured, and the work meant to
// run alongside runs late. A worker is made on one of the other processors
// the process may use and runs at once; as soon as it runs it may use all of
// them again, so the scheduler moves it as it would any thread.

#include <functional>
#include <memory>

namespace plat {

class Worker {
public:
    Worker();
    // Waits for the work, as join() does.
    ~Worker();
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;

    // Runs work on a thread of its own. False when the worker has already
    // been started or no thread could be made; the work is not run then.
    bool start(std::function<void()> work);
    // Started and not yet joined.
    bool joinable() const;
    // Waits until the work has returned; at once when nothing runs.
    void join();

private:
    struct Thread;
    std::unique_ptr<Thread> m_thread;
};

} // namespace plat
