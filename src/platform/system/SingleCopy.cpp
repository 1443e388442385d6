// The claim and the lock file. The lock is the system's advisory lock
// (flock) on "Brackwell.lock", not QLockFile: QLockFile documents only a
// lock judged by the process and computer that its file names, which a
// file of 0 bytes, of other bytes, or naming a live process of another
// program stops for ever. A flock ends with the process that holds it.
// flock rather than fcntl's record locks: those go as soon as the process
// closes any file of the lock's, and each open file holds a flock of its
// own.

#include "platform/system/SingleCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// True while the path still names the file that fd has open. A lock taken
// on a file that was removed or replaced meanwhile (a copy that quits
// removes its own) holds nothing that a later start sees.
bool isAt(int fd, const QByteArray &path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0
        && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

const QString SingleCopy::kLockName = QStringLiteral("Brackwell.lock");

SingleCopy::SingleCopy(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder)
{
}

SingleCopy::~SingleCopy()
{
    // The socket goes first: while the lock is still held, no later start
    // can be listening on its name.
    closeServer();
    releaseLock(true);
}

QString SingleCopy::lockPath() const
{
    return QDir(m_folder).filePath(kLockName);
}

SingleCopy::Claim SingleCopy::claim()
{
    QDir().mkpath(m_folder);
    // A copy that answers runs on the folder, also where its lock file was
    // removed under it (by a cleaning or a sync tool): the socket is asked
    // before the lock, and one that answers is left alone.
    switch (askForFront()) {
    case Answer::InFront:
        return Claim::OtherInFront;
    case Answer::Silent:
        return Claim::OtherSilent;
    case Answer::NoCopy:
        break;
    }
    switch (takeLock()) {
    case Lock::Cannot:
        return Claim::NoLock;
    case Lock::HeldElsewhere:
        // Asked again: the holder may have come to listen meanwhile.
        return askForFront() == Answer::InFront ? Claim::OtherInFront : Claim::OtherSilent;
    case Lock::Taken:
        break;
    }
    m_lockHost = otherHostOfLock();
    if (!m_lockHost.isEmpty()) {
        releaseLock(false);
        return Claim::OtherHost;
    }
    m_serverName = ServerName(m_folder);
    listen();
    // Written once the copy can be reached: a lock file with its lines
    // names a copy that answers.
    writeLock();
    return Claim::Held;
}

SingleCopy::Lock SingleCopy::takeLock()
{
    const QByteArray path = QFile::encodeName(lockPath());
    bool modesGiven = false;
    // Another round only where the file changed between its opening and
    // its lock, or had its modes given back.
    for (int round = 0; round < 4; ++round) {
        // Closed at an exec, so that a program started from this one (a
        // browser) does not hold the folder once this one ends.
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // A folder in the lock file's place may hold the user's files: it
        // is kept as it is, and is locked itself.
        if (fd < 0 && errno == EISDIR)
            fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A lock file that cannot be opened for its modes gets the modes of
        // a new one, so that its lock can be tried. It is not removed: a
        // live copy may hold it still.
        if (fd < 0 && errno == EACCES && !modesGiven && ::chmod(path.constData(), 0644) == 0) {
            modesGiven = true;
            continue;
        }
        if (fd < 0)
            return Lock::Cannot;
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const int why = errno;
        if (!isAt(fd, path)) {
            ::close(fd);
            continue;
        }
        if (locked) {
            m_lock = fd;
            return Lock::Taken;
        }
        ::close(fd);
        // Any other failure is a file system without such locks.
        return why == EWOULDBLOCK ? Lock::HeldElsewhere : Lock::Cannot;
    }
    return Lock::Cannot;
}

// The lock file's lines, as writeLock() writes them: the process, the
// program and the computer. QLockFile writes the same three first, so that
// an older copy's file reads alike. Only a file of that shape names a
// computer; anything else (0 bytes, other bytes, a folder) names none.
QString SingleCopy::otherHostOfLock() const
{
    char bytes[512];
    const ssize_t size = ::pread(m_lock, bytes, sizeof bytes, 0);
    if (size <= 0)
        return {};
    const QList<QByteArray> lines = QByteArray(bytes, int(size)).split('\n');
    bool isProcess = false;
    if (lines.size() < 3 || (lines[0].toLongLong(&isProcess), !isProcess))
        return {};
    const QString host = QString::fromUtf8(lines[2]);
    return host.isEmpty() || host == QSysInfo::machineHostName() ? QString() : host;
}

void SingleCopy::writeLock()
{
    struct stat held {};
    if (::fstat(m_lock, &held) != 0 || !S_ISREG(held.st_mode))
        return;
    const QByteArray text = QByteArray::number(qint64(::getpid())) + '\n'
        + QCoreApplication::applicationName().toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n';
    // The lines only tell another computer who holds the folder: the lock
    // holds as well where they cannot be written (a full disk).
    if (::ftruncate(m_lock, 0) == 0) {
        [[maybe_unused]] const ssize_t written =
            ::pwrite(m_lock, text.constData(), size_t(text.size()), 0);
    }
}

void SingleCopy::releaseLock(bool remove)
{
    if (m_lock < 0)
        return;
    // A folder in the lock file's place stays, as does a file that is no
    // longer the one held. The file goes while it is still locked: a start
    // that opened it meanwhile finds it gone once it has the lock, and
    // makes a new one.
    const QByteArray path = QFile::encodeName(lockPath());
    struct stat held {};
    if (remove && ::fstat(m_lock, &held) == 0 && S_ISREG(held.st_mode) && isAt(m_lock, path))
        ::unlink(path.constData());
    ::close(m_lock);
    m_lock = -1;
}

} // namespace plat
