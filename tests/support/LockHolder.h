#pragma once
// The system's advisory lock (flock) on a file or folder, held by an open
// file of its own for as long as this object lives: a running copy's hold
// on its lock file, as a claim meets it. A claim in this same process meets
// it as it meets another process's, since each open file locks on its own.

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class LockHolder {
public:
    explicit LockHolder(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        m_fd = QFileInfo(path).isDir() ? ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                       : ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~LockHolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // False when another open file holds the lock (or the file could not
    // be opened).
    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};
