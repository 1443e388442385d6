#pragma once
// One running copy of the program per data folder. The copy that claims a
// folder first holds a lock file in it for as long as it runs, and listens
// on a local socket named after the folder, open to the same user only,
// for the one request a later start makes: to bring its window to the
// front. A later start on the folder asks for that and ends; it writes no
// file on the way. A lock left by a copy that was killed stops nothing: the
// lock file names its process, and a lock whose process is gone is taken
// over (Qt's stale-lock detection), as is the socket that copy left.

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace plat {

class SingleCopy : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        // This copy holds the folder and answers later starts.
        Held,
        // The lock cannot be made (a folder that cannot be made or written):
        // there is nothing to hold, and the start meets that fault on its
        // own road.
        NoLock,
        // Another copy holds the folder and has brought its window to the
        // front.
        OtherInFront,
        // Another copy holds the folder but could not be reached, or gave
        // no answer in time.
        OtherSilent,
    };

    // The lock file's name in the folder.
    static const QString kLockName;
    // How long a later start waits for the running copy to connect and to
    // answer, each, before plat::Timer's scale. The running copy answers
    // from its event loop, which a modal box or a wait keeps running.
    static constexpr int kAnswerMs = 5000;

    explicit SingleCopy(const QString &folder, QObject *parent = nullptr);
    // Lets the folder go (the lock file is removed, the socket closed).
    ~SingleCopy() override;

    // Makes the folder if it is missing, then holds it or asks the copy
    // that holds it for the front. Called once.
    Claim claim();

    // The socket's name for a folder: short, from its canonical path (the
    // folder exists).
    static QString ServerName(const QString &folder);

signals:
    // A later start asked for the front. The answer goes back once the
    // slots connected here have run.
    void frontRequested();

private:
    void listen();
    void acceptPeers();
    void readRequest(QLocalSocket *peer);
    Claim askForFront() const;

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace plat
