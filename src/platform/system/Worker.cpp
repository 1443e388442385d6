#include "platform/system/Worker.h"

#include <QThread>

#include <pthread.h>
#include <sched.h>

namespace plat {

struct Worker::Thread {
    std::function<void()> work;
    // The processors the maker may use: the worker's own once it runs.
    cpu_set_t processors;
    bool knowsProcessors = false;
    pthread_t handle{};
    bool joinable = false;

    static void *run(void *self)
    {
        auto *t = static_cast<Thread *>(self);
        if (t->knowsProcessors)
            pthread_setaffinity_np(pthread_self(), sizeof t->processors, &t->processors);
        t->work();
        return nullptr;
    }
};

Worker::Worker() = default;

Worker::~Worker()
{
    join();
}

bool Worker::start(std::function<void()> work)
{
    if (m_thread)
        return false;
    // Qt takes the first thread that uses its objects for the program's
    // main thread, the one its application object and windows must live
    // on. A worker started before the application object exists (the
    // start reads ahead that early) could be first; the thread starting it
    // is made known to Qt before it runs.
    QThread::currentThread();
    auto t = std::make_unique<Thread>();
    t->work = std::move(work);

    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    CPU_ZERO(&t->processors);
    t->knowsProcessors = sched_getaffinity(0, sizeof t->processors, &t->processors) == 0;
    const int here = sched_getcpu();
    bool placed = false;
    if (t->knowsProcessors && here >= 0 && here < CPU_SETSIZE && CPU_ISSET(here, &t->processors)
        && CPU_COUNT(&t->processors) > 1) {
        cpu_set_t elsewhere = t->processors;
        CPU_CLR(here, &elsewhere);
        placed = pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere) == 0;
    }
    bool made = pthread_create(&t->handle, &attributes, &Thread::run, t.get()) == 0;
    pthread_attr_destroy(&attributes);
    // Refused with the processors chosen (none of them online, say): made
    // where the system puts it.
    if (!made && placed)
        made = pthread_create(&t->handle, nullptr, &Thread::run, t.get()) == 0;
    if (!made)
        return false;
    t->joinable = true;
    m_thread = std::move(t);
    return true;
}

bool Worker::joinable() const
{
    return m_thread && m_thread->joinable;
}

void Worker::join()
{
    if (!joinable())
        return;
    pthread_join(m_thread->handle, nullptr);
    m_thread->joinable = false;
}

} // namespace plat
