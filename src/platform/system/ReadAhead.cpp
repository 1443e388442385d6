#include "platform/system/ReadAhead.h"
#include "platform/system/Worker.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>

#include <condition_variable>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <mutex>

namespace plat {

namespace {

struct ReadAhead {
    std::mutex mutex;
    std::condition_variable progressed;
    bool started = false;   // a thread was made; guarded by mutex
    bool fontsRead = false; // guarded by mutex
    // The folders of the plug-ins to load, handed to the thread once it is
    // made; guarded by mutex.
    QStringList folders;
    bool foldersKnown = false;
    // Started and joined under its own lock: the thread takes the other.
    std::mutex threadMutex;
    Worker worker;

    // The thread never outlives the program's libraries.
    ~ReadAhead() { join(); }

    void join()
    {
        std::lock_guard lock(threadMutex);
        if (worker.joinable())
            worker.join();
    }
};

ReadAhead &readAhead()
{
    static ReadAhead r;
    return r;
}

void loadPlugins(const QString &folder)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name);
    // The libraries stay loaded: Qt uses them.
    for (const QString &file : files)
        dlopen(QFile::encodeName(folder + QLatin1Char('/') + file).constData(), RTLD_LAZY);
}

} // namespace

void StartReadAhead(const QStringList &pluginKinds)
{
    ReadAhead &r = readAhead();
    std::lock_guard threadLock(r.threadMutex);
    if (r.started) // written under both locks
        return;
    // The thread is under way before the plug-in folders are looked up
    // (Qt's paths take a moment to find): the font configuration is the
    // read the start waits for first.
    const bool made = r.worker.start([&r] {
        FcInit();
        std::unique_lock lock(r.mutex);
        r.fontsRead = true;
        r.progressed.notify_all();
        r.progressed.wait(lock, [&r] { return r.foldersKnown; });
        const QStringList folders = r.folders;
        lock.unlock();
        for (const QString &folder : folders)
            loadPlugins(folder);
    });
    // No thread to be had: the start reads it all itself, as it would.
    if (!made)
        return;
    QStringList folders;
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString &kind : pluginKinds)
        folders << plugins + QLatin1Char('/') + kind;
    std::lock_guard lock(r.mutex);
    r.folders = folders;
    r.foldersKnown = true;
    r.started = true;
    r.progressed.notify_all();
}

void WaitForFontConfig()
{
    ReadAhead &r = readAhead();
    std::unique_lock lock(r.mutex);
    if (r.started)
        r.progressed.wait(lock, [&r] { return r.fontsRead; });
}

void WaitForReadAhead()
{
    readAhead().join();
}

} // namespace plat
