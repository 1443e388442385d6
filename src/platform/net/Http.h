#pragma once
// HTTP under the quote streams. One shared QNetworkAccessManager; a request
// never follows redirects (a "moved" page is a page), hands over the body of
// an HTTP error status as a page, reads the whole body however many chunks it
// comes in, reports only transport failures as errors, and can be aborted.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace plat::net {

QNetworkAccessManager &manager();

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
    // whole answer). Once. body() keeps what had arrived.
    void failed(int errorCode, const QString &message);

private:
    void drain();
    void onFinished();
    void onRequestSent();
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    int m_status = 0;
    bool m_sent = false;
};

// Downloads one address into a file, waiting in a nested event loop at most
// timeoutMs. Any HTTP status counts as a page and is written; returns false
// on a transport failure, a time-out or a file that cannot be written (the
// file is then left as it was). httpStatus receives the status when given.
// timeoutMs <= 0 waits without limit.
bool DownloadToFile(const QUrl &url, const QString &filePath, int timeoutMs,
                    int *httpStatus = nullptr);

// The same wait, the page handed back as bytes: any HTTP status gives its
// body; a transport failure or a time-out gives an empty array and ok false.
QByteArray DownloadText(const QUrl &url, int timeoutMs, bool *ok = nullptr,
                        int *httpStatus = nullptr);

// Cuts off every synchronous download that is waiting (the user gave up, or
// a caller's own time-out passed): each returns at once as failed.
void AbortDownloads();

// Percent-encodes a symbol, code or name for a place in a URL, so that
// "&", "#", "?", "/", "=", "+" or a blank cannot change the address.
QString EncodeUrlPart(const QString &text);

} // namespace plat::net
