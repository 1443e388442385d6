#pragma once
// HTTP under the quote streams. One shared QNetworkAccessManager; a request
// never follows redirects (a "moved" page is a page), hands over the body of
// an HTTP error status as a page, reads the whole body however many chunks it
// comes in, reports only transport failures as errors, and can be aborted.
// Every transfer is bounded: a cap on the bytes it may bring and time-outs,
// since a service host on plain HTTP (or anyone on the path) could
// otherwise send without end.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace plat::net {

QNetworkAccessManager &manager();

// The most each kind of download may bring. A larger answer is not one the
// program can use: it ends as a failed transfer of its kind.
namespace cap {
constexpr qint64 Page = 8LL << 20;     // quote pages, CSV answers, index and search pages
constexpr qint64 History = 16LL << 20; // history and stochastic CSV files
constexpr qint64 Sample = 256LL << 20; // the sample database of a first start
} // namespace cap

// How much a transfer may take. A transfer that breaks a limit is aborted
// and ends as a transport failure.
struct Limits {
    // Bytes of body, checked against the announced length before any byte
    // is read and as bytes arrive; 0 means none.
    qint64 maxBytes = 0;
    // The whole transfer, from the request to the last byte; 0 means none.
    int deadlineMs = 0;
    // The longest wait for the next byte, measured again after each one;
    // 0 means none.
    int stallMs = 0;
};

class Bounds; // holds one reply to its Limits

// What one transfer's reader took from its answer, told as the transfer
// lets its reply go (a page, a failure, a broken limit, an abort).
struct TransferTaken {
    QUrl url;
    qint64 maxBytes = 0; // the cap it ran under; 0: none
    // Body bytes read from the reply. Under a cap a read asks for at most
    // one byte past the room left, the byte that tells an answer over the
    // cap from one that fills it: so never more than maxBytes + 1, and an
    // answer that runs on past the cap ends at exactly maxBytes + 1.
    qint64 bytesRead = 0;
    // It ended as larger than maxBytes: announced so (then before a byte
    // was read) or found so by a read.
    bool overCap = false;
};
// While set, the watcher hears of every transfer as it ends, on the thread
// that ran it: tests hold what a reader took against its cap here, at the
// client, where no buffer between the server and the reader counts. An
// empty watcher stops it; the program sets none. Returns the watcher it
// replaces (empty when none), for one that sets its own for a while to put
// back after it.
std::function<void(const TransferTaken &)> setTransferWatcher(std::function<void(const TransferTaken &)> watcher);

class HttpRequest : public QObject {
    Q_OBJECT
public:
    explicit HttpRequest(QObject *parent = nullptr);
    ~HttpRequest() override;

    // Starts a GET; false when a request is already running or the address
    // is not a valid http(s) URL.
    bool get(const QUrl &url);
    // Stops the request; no signal follows.
    void abort();
    bool isRunning() const;
    // The limits of the requests started from now on.
    void setLimits(const Limits &limits) { m_limits = limits; }

    QByteArray body() const { return m_body; }
    int status() const { return m_status; }

signals:
    // The request has gone out to the host (once, before any byte of the
    // answer).
    void requestSent();
    // Some bytes of the body arrived (the whole body so far is in body()):
    // received counts them, total is the length the answer announced, -1
    // when it announced none.
    void bytesReceived(qint64 received, qint64 total);
    // The page ended: any HTTP status, with its whole body. Emitted once.
    void finished(int httpStatus, const QByteArray &body);
    // A transport failure (refused, reset, host not found, closed before the
    // whole answer), or a limit broken: more than maxBytes
    // (QNetworkReply::UnknownContentError) or a time-out
    // (QNetworkReply::TimeoutError). Once. body() keeps what had arrived,
    // never more than maxBytes.
    void failed(int errorCode, const QString &message);

private:
    void drain();
    void onFinished();
    void onRequestSent();
    void fail(int errorCode, const QString &message);
    QPointer<QNetworkReply> m_reply;
    Bounds *m_bounds = nullptr; // a child of m_reply
    Limits m_limits;
    QByteArray m_body;
    int m_status = 0;
    bool m_sent = false;
};

// Downloads one address into a file, waiting in a nested event loop at most
// timeoutMs for the whole transfer. Any HTTP status counts as a page and is
// written; returns false on a transport failure, a time-out, an answer of
// more than maxBytes or a file that cannot be written (the file is then
// left as it was). httpStatus receives the status when given. timeoutMs <= 0
// waits without limit.
bool DownloadToFile(const QUrl &url, const QString &filePath, int timeoutMs, qint64 maxBytes,
                    int *httpStatus = nullptr);

// The same wait, the page handed back as bytes: any HTTP status gives its
// body; a transport failure, a time-out or an answer of more than maxBytes
// gives an empty array and ok false.
QByteArray DownloadText(const QUrl &url, int timeoutMs, qint64 maxBytes, bool *ok = nullptr,
                        int *httpStatus = nullptr);

// Cuts off every synchronous download that is waiting (the user gave up, or
// a caller's own time-out passed): each returns at once as failed.
void AbortDownloads();

// Percent-encodes a symbol, code or name for a place in a URL, so that
// "&", "#", "?", "/", "=", "+" or a blank cannot change the address.
QString EncodeUrlPart(const QString &text);

} // namespace plat::net
