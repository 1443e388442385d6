/*
 * Answers HTTP requests on a loopback port inside the test process, from a table of replies keyed
 * by path and query. A connection's bytes are gathered up to the blank line that ends the headers;
 * the request is then logged, matched to a reply and announced, and the reply is sent or held
 * until the test releases it. Each connection gets at most one answer, which counts as sent once
 * the connection has closed. All of this runs on Qt's event loop, so a test has to keep the loop
 * turning, as the wait methods do.
 */
#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// An unlisted status still gets a phrase, "Status", so the status line keeps its three parts.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QByteArray pathOf(const QByteArray &target)
{
    const int q = target.indexOf('?');
    return q < 0 ? target : target.left(q);
}

QString decoded(const QByteArray &bytes)
{
    return QUrl::fromPercentEncoding(bytes);
}

// 1: same bytes; 2: same once decoded; 3: a path-only key naming the
// target's path; 0: no match. Lower is a better match.
int matchLevel(const QString &key, const QByteArray &target)
{
    const QByteArray k = key.toUtf8();
    if (k == target)
        return 1;
    if (decoded(k) == decoded(target))
        return 2;
    // A key with a query must match the whole target, while one without covers every query: "/a"
    // matches "/a?x=1" at level 3, but "/a?x=2" does not match it at all.
    if (!k.contains('?')) {
        const QByteArray path = pathOf(target);
        if (k == path || decoded(k) == decoded(path))
            return 3;
    }
    return 0;
}

// Header names compare without regard to case, so a reply that sets "content-type" replaces the
// default one in answer().
bool hasHeader(const LocalHttpServer::Headers &headers, const QByteArray &name)
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// The first of several equal names wins. A missing header and one with an empty value both give an
// empty result.
QByteArray LocalHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

namespace {
// Set by the first server constructed and never reset, so it speaks for the whole process.
bool g_used = false;
}

bool LocalHttpServer::wasUsed()
{
    return g_used;
}

LocalHttpServer::LocalHttpServer(QObject *parent)
    : QObject(parent), m_server(new QTcpServer(this))
{
    g_used = true;
    m_fallback.status = 404;
    m_fallback.body = "Not Found";
    // Port 0 lets the system pick a free port, so servers running side by side do not collide.
    // Failure ends the process, since no test could go on without a port.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("LocalHttpServer: cannot listen on 127.0.0.1: %s",
               qPrintable(m_server->errorString()));
    connect(m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onNewConnection);
}

LocalHttpServer::~LocalHttpServer()
{
    m_server->close();
}

quint16 LocalHttpServer::port() const
{
    return m_server->serverPort();
}

QString LocalHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

// The argument must start with a slash, because it is appended directly after the port number.
QUrl LocalHttpServer::url(const QString &pathAndQuery) const
{
    return QUrl(baseUrl() + pathAndQuery);
}

void LocalHttpServer::serve(const QString &pathAndQuery, const QByteArray &body, int status,
                            const Headers &headers)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.headers = headers;
    serve(pathAndQuery, r);
}

// Affects only requests that arrive later: one already held or being answered has its own copy of
// its reply.
void LocalHttpServer::serve(const QString &pathAndQuery, const Reply &reply)
{
    m_replies.insert(pathAndQuery, reply);
}

void LocalHttpServer::serveHeld(const QString &pathAndQuery, const QByteArray &body, int status)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.held = true;
    serve(pathAndQuery, r);
}

int LocalHttpServer::release(const QString &pathAndQuery)
{
    // The matching requests leave m_held before any is answered, because answering can emit
    // signals whose handlers may call back into this object and change the list.
    QList<Held> due;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (matchLevel(pathAndQuery, it->target) != 0) {
            due.append(*it);
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    for (const Held &h : due) {
        // A client that has gone is counted as sent, so a test waiting for the reply is not left
        // to time out. A hanging reply never counts this way. Either way the request is part of
        // the returned number.
        if (h.socket && h.socket->state() == QAbstractSocket::ConnectedState)
            answer(h.socket, h.target, h.reply);
        else if (h.reply.mode != Reply::Hang)
            markSent(h.target); // the client left before the answer came
    }
    return int(due.size());
}

// Only the writes are split; no chunked transfer encoding is used. Ten bytes with a chunkSize of 4
// go out as 4, 4 and 2.
void LocalHttpServer::serveChunked(const QString &pathAndQuery, const QByteArray &body,
                                   int chunkSize, int pauseMs)
{
    Reply r;
    r.body = body;
    r.chunkSize = chunkSize;
    r.chunkPauseMs = pauseMs;
    serve(pathAndQuery, r);
}

void LocalHttpServer::serveDropped(const QString &pathAndQuery)
{
    Reply r;
    r.mode = Reply::Drop;
    serve(pathAndQuery, r);
}

// A positive fillBytes makes answer() leave out Content-Length, so the client learns where the
// body ends only when the connection closes.
void LocalHttpServer::serveEndless(const QString &pathAndQuery, qint64 fillBytes)
{
    Reply r;
    r.fillBytes = fillBytes;
    serve(pathAndQuery, r);
}

// The reply's own Content-Length takes the place of a computed one, so the client is promised this
// length however few bytes follow.
void LocalHttpServer::serveHugeLength(const QString &pathAndQuery, qint64 fillBytes)
{
    Reply r;
    r.fillBytes = fillBytes;
    r.headers = {{"Content-Length", "1000000000000"}};
    serve(pathAndQuery, r);
}

void LocalHttpServer::serveHanging(const QString &pathAndQuery)
{
    Reply r;
    r.mode = Reply::Hang;
    serve(pathAndQuery, r);
}

void LocalHttpServer::remove(const QString &pathAndQuery)
{
    m_replies.remove(pathAndQuery);
}

void LocalHttpServer::setFallback(const Reply &reply)
{
    m_fallback = reply;
}

QStringList LocalHttpServer::requests() const
{
    QStringList out;
    for (const Request &r : m_log)
        out << QString::fromUtf8(r.target);
    return out;
}

int LocalHttpServer::requestCount(const QString &pathAndQuery) const
{
    int n = 0;
    for (const Request &r : m_log)
        if (matchLevel(pathAndQuery, r.target) != 0)
            ++n;
    return n;
}

// Counts the whole log, not just what arrives after the call, so it returns at once when enough
// requests are already there.
bool LocalHttpServer::waitForRequests(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_log.size() >= count; }, timeoutMs);
}

int LocalHttpServer::repliesSent(const QString &pathAndQuery) const
{
    int n = 0;
    for (const QByteArray &target : m_sent)
        if (matchLevel(pathAndQuery, target) != 0)
            ++n;
    return n;
}

// A matching reply sent earlier satisfies this too; to wait for a further one, compare
// repliesSent() before and after.
bool LocalHttpServer::waitForReply(const QString &pathAndQuery, int timeoutMs)
{
    return QTest::qWaitFor([&] { return repliesSent(pathAndQuery) > 0; }, timeoutMs);
}

// Recorded before the signal, so a handler that asks repliesSent() finds this reply counted.
void LocalHttpServer::markSent(const QByteArray &target)
{
    m_sent.append(target);
    emit replySent(QString::fromUtf8(target));
}

QString LocalHttpServer::refusedBaseUrl()
{
    if (!m_refusedHolder) {
        // A bound socket that never listens keeps the port from anyone else;
        // the kernel answers a connection attempt to it with a reset.
        m_refusedHolder = new QTcpSocket(this);
        if (!m_refusedHolder->bind(QHostAddress::LocalHost, 0,
                                   QAbstractSocket::DontShareAddress))
            qFatal("LocalHttpServer: cannot bind a port on 127.0.0.1");
    }
    return QStringLiteral("http://127.0.0.1:%1").arg(m_refusedHolder->localPort());
}

// The lowest level wins: with "/a" and "/a?x=1" served, a request for "/a?x=1" gets the second,
// level 1 against 3. The result refers into the table or to the fallback, so copy it before either
// can change.
const LocalHttpServer::Reply &LocalHttpServer::replyFor(const QByteArray &target) const
{
    const Reply *best = nullptr;
    int bestLevel = 0;
    for (auto it = m_replies.cbegin(); it != m_replies.cend(); ++it) {
        const int level = matchLevel(it.key(), target);
        if (level != 0 && (bestLevel == 0 || level < bestLevel)) {
            best = &it.value();
            bestLevel = level;
        }
    }
    return best ? *best : m_fallback;
}

void LocalHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_pending.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // The single place where an answer becomes sent, whether the server or the client closed.
        // The socket is still emitting this signal, so it may only be deleted later.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            if (m_answering.contains(socket))
                markSent(m_answering.take(socket));
            socket->deleteLater();
        });
    }
}

// May run several times for one request, as its bytes can arrive in pieces. The entry in m_pending
// collects them, and its removal marks the request as taken, so whatever comes later is read and
// thrown away.
void LocalHttpServer::onReadyRead(QTcpSocket *socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end()) { // already answered: the rest is of no interest
        socket->readAll();
        return;
    }
    it.value() += socket->readAll();
    const int end = it.value().indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = it.value().left(end).split('\n');
    m_pending.erase(it);

    Request request;
    // value() gives an empty array where a part is missing, so a malformed request line is logged
    // with empty fields instead of reading out of range.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // Logged before the signal, so a handler already finds this request in requests().
    m_log.append(request);
    // Copied: the test may change what is served while this answer waits.
    const Reply reply = replyFor(request.target);
    // Held before the test hears of the request, so that a release in its
    // handler finds the answer.
    if (reply.held)
        m_held.append({socket, request.target, reply});
    emit requestReceived(QString::fromUtf8(request.target));
    if (!reply.held)
        answer(socket, request.target, reply);
}

void LocalHttpServer::answer(QTcpSocket *socket, const QByteArray &target, const Reply &reply)
{
    if (reply.mode == Reply::Hang)
        return;
    // Counted as sent when the connection has closed behind the answer.
    m_answering.insert(socket, target);
    // The target is registered above first, so a dropped connection counts as sent as well.
    if (reply.mode == Reply::Drop) {
        socket->disconnectFromHost();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' '
                      + reasonPhrase(reply.status) + "\r\n";
    if (!hasHeader(reply.headers, "Content-Type"))
        head += "Content-Type: text/html\r\n";
    // The length is that of the full body even when cutAfter shortens it: a body of 100 bytes cut
    // after 40 announces 100, and the client sees the transfer break off.
    if (!hasHeader(reply.headers, "Content-Length") && reply.fillBytes <= 0)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto &h : reply.headers)
        head += h.first + ": " + h.second + "\r\n";
    head += "\r\n";
    socket->write(head);

    const QByteArray body = reply.cutAfter >= 0 ? reply.body.left(reply.cutAfter) : reply.body;
    if (reply.chunkSize > 0) {
        // The headers go out apart from the first piece, so the client
        // sees the body arrive in several reads.
        socket->flush();
        sendPieces(socket, body, reply);
    } else {
        socket->write(body);
        finishAnswer(socket, reply);
    }
}

// The client may leave during a pause, which deletes the socket; the QPointer is then null and the
// sending ends. Each timer carries its own copy of the remaining bytes.
void LocalHttpServer::sendPieces(QPointer<QTcpSocket> socket, QByteArray rest, const Reply &reply)
{
    if (!socket)
        return;
    if (rest.isEmpty()) {
        finishAnswer(socket, reply);
        return;
    }
    socket->write(rest.left(reply.chunkSize));
    socket->flush();
    rest.remove(0, reply.chunkSize);
    QTimer::singleShot(reply.chunkPauseMs, this,
                       [this, socket, rest, reply] { sendPieces(socket, rest, reply); });
}

// disconnectFromHost() closes only after the queued bytes are written. With holdOpen the client
// has to close, and the reply counts as sent only then.
void LocalHttpServer::finishAnswer(QTcpSocket *socket, const Reply &reply)
{
    if (reply.fillBytes > 0)
        sendFiller(socket, reply);
    else if (!reply.holdOpen)
        socket->disconnectFromHost();
}

// Filler is written a piece at a time as the kernel takes it, so a client
// that stops reading holds the server's memory at a few pieces.
static constexpr qint64 kPiece = 64 * 1024;
// A new piece is added only while less than this is queued, so the filler keeps the queue below
// five pieces, 320 KiB.
static constexpr qint64 kAhead = 4 * kPiece;

void LocalHttpServer::sendFiller(QTcpSocket *socket, const Reply &reply)
{
    const QByteArray piece(kPiece, 'x');
    // Shared because connect() stores a copy of the lambda: that copy and the direct call below
    // must count down the same total.
    auto left = std::make_shared<qint64>(reply.fillBytes);
    auto pump = [socket, piece, left, reply] {
        // A filler of 100 KiB goes out as 65536 and then 36864 bytes.
        while (*left > 0 && socket->bytesToWrite() < kAhead) {
            const qint64 n = qMin(*left, kPiece);
            socket->write(piece.constData(), n);
            *left -= n;
        }
        if (*left == 0) {
            *left = -1; // the last pieces are on their way: close once
            if (!reply.holdOpen)
                socket->disconnectFromHost();
        }
    };
    // With the socket as context the connection goes when the socket does, so the pump never runs
    // on a deleted one. The direct call writes the first pieces, and each bytesWritten then tops
    // up the queue.
    connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    pump();
}
