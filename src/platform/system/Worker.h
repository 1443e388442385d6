#pragma once
// A thread for work done alongside the thread that starts it (reading
// ahead during the start, say).

#include <functional>
#include <thread>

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
    std::thread m_thread;
    bool m_started = false;
};

} // namespace plat
