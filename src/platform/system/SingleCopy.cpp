#include "platform/system/SingleCopy.h"

#include "platform/system/Timer.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace plat {

namespace {

// The whole conversation: a later start sends the request, the running
// copy answers once its window is in front. Anything else a peer sends
// ends its connection unanswered.
const QByteArray kRequest = QByteArrayLiteral("front\n");
const QByteArray kAnswer = QByteArrayLiteral("in front\n");

} // namespace

const QString SingleCopy::kLockName = QStringLiteral("Brackwell.lock");

SingleCopy::SingleCopy(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder)
{
}

SingleCopy::~SingleCopy() = default;

QString SingleCopy::ServerName(const QString &folder)
{
    // The socket lies in the temporary folder, whose path and the name
    // together must fit a socket address (about 100 bytes): 16 digits of
    // the hash keep folders apart.
    const QByteArray path = QFileInfo(folder).canonicalFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("Brackwell-") + QString::fromLatin1(hash.left(16));
}

SingleCopy::Claim SingleCopy::claim()
{
    QDir().mkpath(m_folder);
    auto lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(kLockName));
    // Held for as long as the program runs, so its age says nothing: only
    // a lock whose process is gone is stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock()) {
        m_lock = std::move(lock);
        listen();
        return Claim::Held;
    }
    if (lock->error() != QLockFile::LockFailedError)
        return Claim::NoLock;
    return askForFront();
}

void SingleCopy::listen()
{
    const QString name = ServerName(m_folder);
    // A socket of this name is left by a copy that was killed: the lock
    // says that no copy runs on the folder now.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleCopy::acceptPeers);
    // Without the socket the copy still holds the folder; a later start
    // then says that it runs.
    if (!m_server->listen(name)) {
        delete m_server;
        m_server = nullptr;
    }
}

void SingleCopy::acceptPeers()
{
    while (QLocalSocket *peer = m_server->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { readRequest(peer); });
    }
}

void SingleCopy::readRequest(QLocalSocket *peer)
{
    const QByteArray got = peer->peek(kRequest.size() + 1);
    if (got.size() < kRequest.size() && kRequest.startsWith(got))
        return; // the rest is on its way
    if (got != kRequest) {
        peer->abort();
        peer->deleteLater();
        return;
    }
    peer->readAll();
    emit frontRequested();
    peer->write(kAnswer);
    peer->flush();
    // Closes once the answer is sent.
    peer->disconnectFromServer();
}

SingleCopy::Claim SingleCopy::askForFront() const
{
    QLocalSocket socket;
    socket.connectToServer(ServerName(m_folder));
    if (!socket.waitForConnected(Timer::scaled(kAnswerMs)))
        return Claim::OtherSilent;
    socket.write(kRequest);
    const QDeadlineTimer deadline(Timer::scaled(kAnswerMs));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return Claim::OtherSilent;
    QByteArray answer;
    while (answer.size() < kAnswer.size() && !deadline.hasExpired()
           && socket.waitForReadyRead(int(deadline.remainingTime())))
        answer += socket.read(kAnswer.size() - answer.size());
    return answer == kAnswer ? Claim::OtherInFront : Claim::OtherSilent;
}

} // namespace plat
