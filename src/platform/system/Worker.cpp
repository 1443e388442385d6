#include "platform/system/Worker.h"

#include <QThread>

#include <system_error>

namespace plat {

Worker::Worker() = default;

Worker::~Worker()
{
    join();
}

bool Worker::start(std::function<void()> work)
{
    if (m_started)
        return false;
    // Qt takes the first thread that uses its objects for the program's
    // main thread, the one its application object and windows must live
    // on. A worker started before the application object exists (the
    // start reads ahead that early) could be first; the thread starting it
    // is made known to Qt before it runs.
    QThread::currentThread();
    try {
        m_thread = std::thread(std::move(work));
    } catch (const std::system_error &) {
        return false;
    }
    m_started = true;
    return true;
}

bool Worker::joinable() const
{
    return m_thread.joinable();
}

void Worker::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace plat
