#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests. It runs on the test's own
// thread, so it answers only while the test lets the event loop run (a
// QSignalSpy::wait, a nested loop of the code under test, QTest::qWait).
//
// It sits on a plain QTcpServer rather than QHttpServer because tests need
// what a finished-response API cannot give: the request target exactly as
// the client sent it (to check percent-encoding), answers that are held
// back until the test releases them, never sent, cut off, sent in pieces
// with pauses, held open in silence, or that go on as long as the client
// reads.
//
// Matching of a request target ("/path?query", as sent) against what was
// served, first hit wins:
//   1. a key equal to the target;
//   2. a key equal to the target once both are percent-decoded, so
//      serve("/q?s=^GSPTSE") also answers "/q?s=%5EGSPTSE";
//   3. a key without "?" equal to the target's path: it answers any query;
//   4. the fallback (404 "Not Found" unless setFallback changes it).
// Every answer carries "Connection: close" and the connection is closed
// after it (unless holdOpen), so each request comes on a connection of its
// own.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // True once any server was made in this test program: its requests may
    // still be winding up in Qt's network thread when the program ends.
    static bool wasUsed();

    struct Reply {
        enum Mode {
            Answer, // send the status line, headers and body
            Drop,   // close the connection without a byte of answer
            Hang    // keep the connection open and never answer
        };
        int status = 200;
        QByteArray body;
        // Extra header fields. "Content-Type" defaults to text/html and
        // "Content-Length" to the body's size; giving either replaces ours.
        Headers headers;
        Mode mode = Answer;
        // The answer (or the drop) waits until the test calls release().
        bool held = false;
        int chunkSize = 0;    // > 0: send the body in pieces of this size...
        int chunkPauseMs = 0; // ...with this pause between the pieces
        int cutAfter = -1;    // >= 0: close after this many body bytes
        // > 0: after the body, this many bytes of filler, written as fast
        // as the client takes them: to the client a body without end (the
        // server stops by itself, or when the client leaves). No
        // Content-Length is sent unless headers give one.
        qint64 fillBytes = 0;
        // Once everything is sent, the connection stays open and silent
        // until the client leaves.
        bool holdOpen = false;
    };

    struct Request {
        QByteArray method;
        QByteArray target; // path and query exactly as sent
        Headers headers;
        QByteArray header(const QByteArray &name) const; // case-insensitive
    };

    explicit LocalHttpServer(QObject *parent = nullptr);
    ~LocalHttpServer() override;

    quint16 port() const;
    // "http://127.0.0.1:PORT", without a trailing slash.
    QString baseUrl() const;
    // baseUrl() + pathAndQuery ("/q?s=IBM").
    QUrl url(const QString &pathAndQuery) const;

    void serve(const QString &pathAndQuery, const QByteArray &body, int status = 200,
               const Headers &headers = {});
    void serve(const QString &pathAndQuery, const Reply &reply);
    // The answer is on its way until the test calls release(): a test acts
    // while the page is awaited, however slowly the machine runs, and lets
    // it come after.
    void serveHeld(const QString &pathAndQuery, const QByteArray &body, int status = 200);
    // Sends the answers held so far for requests of the target (matching
    // as for requestCount()); one whose client has left meanwhile counts
    // as done (replySent). Requests that come later are held again. Returns
    // how many answers were held.
    int release(const QString &pathAndQuery);
    // A body sent in pieces of chunkSize bytes with pauseMs between them.
    void serveChunked(const QString &pathAndQuery, const QByteArray &body, int chunkSize,
                      int pauseMs);
    // The connection is closed as soon as the request has arrived. Qt sends
    // a GET once more when a connection closes before any answer, so such
    // a target shows up twice in requests().
    void serveDropped(const QString &pathAndQuery);
    // A body without end to the client: fillBytes of filler (the server
    // stops there by itself), announced by no length.
    void serveEndless(const QString &pathAndQuery, qint64 fillBytes);
    // The same filler behind a Content-Length of a terabyte.
    void serveHugeLength(const QString &pathAndQuery, qint64 fillBytes);
    // The request is read and never answered.
    void serveHanging(const QString &pathAndQuery);
    void remove(const QString &pathAndQuery);
    // The answer to a request that matches nothing (default 404 "Not Found").
    void setFallback(const Reply &reply);

    // Request targets in the order they arrived.
    QStringList requests() const;
    const QList<Request> &requestLog() const { return m_log; }
    // How often a target was requested; a key without "?" counts every
    // query of that path. Matching as for serve().
    int requestCount(const QString &pathAndQuery) const;
    void clearRequests() { m_log.clear(); }
    // How much filler an answer against a cap sends: more than the cap by
    // several of the client's reads (1 MiB at most each), so that a reader
    // that keeps its cap is stopped by it, and one whose check lets even a
    // little more through reads the answer to its end or stops past the
    // cap, which the client's count (TransferLog.h) shows. It bounds only
    // how long the server runs: what the reader took is counted at the
    // client, not here.
    static constexpr qint64 fillPast(qint64 cap) { return cap + (8LL << 20); }
    // Lets the event loop run until at least count requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 5000);
    // How many requests for a target the server is done with (replySent so
    // far); matching as for requestCount().
    int repliesSent(const QString &pathAndQuery) const;
    // Lets the event loop run until the server is done with a request for
    // the target: what a test waits on instead of a fixed pause.
    bool waitForReply(const QString &pathAndQuery, int timeoutMs = 5000);

    // A base URL on 127.0.0.1 whose port is held by a socket that never
    // listens, so a connection to it is refused while this server lives.
    QString refusedBaseUrl();

signals:
    void requestReceived(const QString &target);
    // The server is done with a request: its answer was written and the
    // connection closed, it was dropped, or its client left before a held
    // answer was released. Never sent for a hanging request.
    void replySent(const QString &target);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &target, const Reply &reply);
    void markSent(const QByteArray &target);
    void sendPieces(QPointer<QTcpSocket> socket, QByteArray rest, const Reply &reply);
    void sendFiller(QTcpSocket *socket, const Reply &reply);
    void finishAnswer(QTcpSocket *socket, const Reply &reply);
    const Reply &replyFor(const QByteArray &target) const;

    QTcpServer *m_server = nullptr;
    QTcpSocket *m_refusedHolder = nullptr;
    QHash<QString, Reply> m_replies;
    Reply m_fallback;
    QList<Request> m_log;
    QHash<QTcpSocket *, QByteArray> m_pending; // bytes of requests not yet complete
    QHash<QTcpSocket *, QByteArray> m_answering; // target of an answer being sent
    QList<QByteArray> m_sent; // targets the server is done with, in order
    struct Held {
        QPointer<QTcpSocket> socket;
        QByteArray target;
        Reply reply;
    };
    QList<Held> m_held; // answers waiting for release(), in arrival order
};
