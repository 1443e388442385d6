// The folder's socket: the running copy's server and its peers, and a
// later start's request for the front.

#include "platform/system/SingleCopy.h"

#include "platform/system/Timer.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace plat {

namespace {

// The whole conversation: a later start sends the request, the running
// copy answers once its window is in front. Anything else a peer sends
// ends its connection unanswered.
const QByteArray kRequest = QByteArrayLiteral("front\n");
const QByteArray kAnswer = QByteArrayLiteral("in front\n");

} // namespace

QString SingleCopy::ServerName(const QString &folder)
{
    // The user's runtime folder is the user's alone: in the shared
    // temporary folder, another user could make the name first and keep
    // this copy from listening. The folder's path and the name together
    // must fit a socket address (about 100 bytes): 16 digits of the hash
    // keep data folders apart.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString place = !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
    const QByteArray path = QFileInfo(folder).canonicalFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex();
    return QDir(place).filePath(QStringLiteral("Brackwell-") + QString::fromLatin1(hash.left(16)));
}

void SingleCopy::listen()
{
    // A socket file of this name gave no answer (the claim asked it before
    // it took the lock): a killed copy's, taken over with its lock.
    QLocalServer::removeServer(m_serverName);
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleCopy::acceptPeers);
    }
    // Without the socket the copy still holds the folder; a later start
    // then says that it runs.
    m_server->listen(m_serverName);
}

void SingleCopy::acceptPeers()
{
    while (QLocalSocket *peer = m_server->nextPendingConnection()) {
        if (m_waiting.size() >= kMaxPeers)
            dropPeer(m_waiting.front());
        m_waiting.append(peer);
        connect(peer, &QLocalSocket::disconnected, this, [this, peer] { endPeer(peer); });
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { readRequest(peer); });
        // Ends with the peer.
        QTimer::singleShot(Timer::scaled(kRequestMs), peer, [this, peer] {
            if (m_waiting.contains(peer))
                dropPeer(peer);
        });
    }
}

void SingleCopy::readRequest(QLocalSocket *peer)
{
    if (!m_waiting.contains(peer))
        return;
    const QByteArray got = peer->peek(kRequest.size() + 1);
    if (got.size() < kRequest.size() && kRequest.startsWith(got))
        return; // the rest is on its way
    if (got != kRequest) {
        dropPeer(peer);
        return;
    }
    peer->readAll();
    m_waiting.removeOne(peer);
    emit frontRequested();
    peer->write(kAnswer);
    peer->flush();
    // Closes once the answer is sent.
    peer->disconnectFromServer();
}

void SingleCopy::dropPeer(QLocalSocket *peer)
{
    peer->abort();
    endPeer(peer);
}

void SingleCopy::endPeer(QLocalSocket *peer)
{
    m_waiting.removeOne(peer);
    peer->deleteLater();
    // The server stops listening where it fails to take a peer, as when
    // the program has no file left for one. A peer's end gives one back.
    if (!m_server->isListening())
        listen();
}

void SingleCopy::closeServer()
{
    if (!m_server)
        return;
    // Its peers go with it, unanswered; their ends must not listen again.
    for (QLocalSocket *peer : m_server->findChildren<QLocalSocket *>())
        peer->disconnect(this);
    m_server->close();
    QLocalServer::removeServer(m_serverName);
    delete m_server;
    m_server = nullptr;
    m_waiting.clear();
}

SingleCopy::Answer SingleCopy::askForFront() const
{
    QLocalSocket socket;
    socket.connectToServer(ServerName(m_folder));
    // No socket file, or one that nothing listens on, is no copy; one that
    // does not take the connection in time is a copy that cannot be
    // reached.
    if (!socket.waitForConnected(Timer::scaled(kAnswerMs)))
        return socket.error() == QLocalSocket::SocketTimeoutError ? Answer::Silent : Answer::NoCopy;
    socket.write(kRequest);
    const QDeadlineTimer deadline(Timer::scaled(kAnswerMs));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return Answer::Silent;
    QByteArray answer;
    while (answer.size() < kAnswer.size() && !deadline.hasExpired()
           && socket.waitForReadyRead(int(deadline.remainingTime())))
        answer += socket.read(kAnswer.size() - answer.size());
    return answer == kAnswer ? Answer::InFront : Answer::Silent;
}

} // namespace plat
