#pragma once
// One running copy of the program per data folder. The copy that claims a
// folder holds the system's advisory lock (flock) on the lock file in it
// for as long as it runs. The system lets go of that lock at any end of
// the process, a kill included, and a power cut leaves no lock at all: a
// lock file that no live process locks stops nothing, whatever it holds.
// The copy also listens on a local socket named after the folder, open to
// the same user only, for the one request a later start makes: to bring
// its window to the front. That socket is the second sign that a copy
// runs: a later start asks it first, and hands over to a copy that
// answers even where that copy's lock file was removed under it. A later
// start that hands over writes no file on the way.

#include <QList>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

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
        // The lock file was written on another computer (a data folder on a
        // shared drive), whose copy, if it runs, neither its lock nor its
        // socket shows here: lockHost() names that computer. The file is
        // left as it is.
        OtherHost,
    };

    // The lock file's name in the folder.
    static const QString kLockName;
    // How long a later start waits for the running copy to connect and to
    // answer, each, before plat::Timer's scale. The running copy answers
    // from its event loop, which a modal box or a wait keeps running.
    static constexpr int kAnswerMs = 5000;
    // How long a peer of the socket has to send its whole request, before
    // plat::Timer's scale: a start sends it at once.
    static constexpr int kRequestMs = 1000;
    // Peers kept at once while their request comes in; a new one beyond
    // them drops the oldest, so that idle peers cannot use up the
    // program's files.
    static constexpr int kMaxPeers = 16;

    explicit SingleCopy(const QString &folder, QObject *parent = nullptr);
    // Lets the folder go: the socket closes and its file goes, and so does
    // the lock file.
    ~SingleCopy() override;

    // Makes the folder if it is missing, then holds it or asks the copy
    // that holds it for the front. Called once.
    Claim claim();
    // The computer that a lock file of Claim::OtherHost names.
    QString lockHost() const { return m_lockHost; }

    // The socket's path for a folder: in the user's own runtime folder
    // (XDG_RUNTIME_DIR) where there is one, else in the temporary folder,
    // under a short name from the folder's canonical path (the folder
    // exists).
    static QString ServerName(const QString &folder);

signals:
    // A later start asked for the front. The answer goes back once the
    // slots connected here have run.
    void frontRequested();

private:
    enum class Lock { Taken, HeldElsewhere, Cannot };
    enum class Answer { InFront, Silent, NoCopy };

    QString lockPath() const;
    Lock takeLock();
    QString otherHostOfLock() const;
    void writeLock();
    void releaseLock(bool remove);

    void listen();
    void acceptPeers();
    void readRequest(QLocalSocket *peer);
    void dropPeer(QLocalSocket *peer);
    void endPeer(QLocalSocket *peer);
    void closeServer();
    Answer askForFront() const;

    QString m_folder;
    // The lock file's descriptor while it is held.
    int m_lock = -1;
    QString m_lockHost;
    QString m_serverName;
    QLocalServer *m_server = nullptr;
    // The peers whose request is not yet complete, oldest first.
    QList<QLocalSocket *> m_waiting;
};

} // namespace plat
