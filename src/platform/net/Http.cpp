#include "platform/net/Http.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <utility>

namespace plat::net {

// Holds one reply to its limits. The reply reads ahead no more than one
// chunk, so a flood waits in the socket rather than in memory; read() hands
// over what arrived and refuses the bytes that would pass the cap. A limit
// broken between reads (the announced length, a time-out) calls onBreach;
// one that read() finds is only recorded, for its caller to act on.
class Bounds : public QObject {
public:
    enum class Breach { None, TooLarge, TimedOut };

    Bounds(QNetworkReply *reply, const Limits &limits, std::function<void()> onBreach);
    ~Bounds() override;

    QByteArray read();
    Breach breach() const { return m_breach; }
    int errorCode() const;
    QString message() const;
    // No limit is watched any more: the reply is being let go.
    void disarm();

private:
    void breakWith(Breach breach);
    bool announcedTooLarge() const;
    void tellWatcher();

    QNetworkReply *m_reply;
    QUrl m_url; // kept for the watcher, which may hear after the reply went
    Limits m_limits;
    std::function<void()> m_onBreach;
    QElapsedTimer m_clock;
    QTimer m_deadline;
    QTimer m_stall;
    qint64 m_taken = 0; // bytes handed over
    qint64 m_read = 0;  // bytes read from the reply, a refused last read too
    Breach m_breach = Breach::None;
    bool m_disarmed = false;
    bool m_told = false;
};

namespace {

std::function<void(const TransferTaken &)> &transferWatcher()
{
    static std::function<void(const TransferTaken &)> watcher;
    return watcher;
}

// The most a reply reads ahead of its reader, and so the most that can be
// read at once: ample for any line speed, small beside every cap.
constexpr qint64 kReadChunk = 1 << 20;

bool isHttpUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QNetworkReply *startGet(const QUrl &url)
{
    QNetworkRequest request(url);
    // A "moved" answer is a page of its own for the callers; following it
    // would hand them some other page.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    return manager().get(request);
}

// An HTTP error status (404, 500, ...) is still a page: Qt reports it as a
// content or server error but the status and body are there. Everything
// else that Qt calls an error (refused, reset, host not found, closed
// before the whole answer, time-out, protocol failure) is a transport
// failure.
bool isPage(const QNetworkReply *reply)
{
    const auto error = reply->error();
    if (error == QNetworkReply::NoError)
        return true;
    const bool hasStatus =
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const bool contentOrServer =
        (error >= QNetworkReply::ContentAccessDenied && error < QNetworkReply::ProtocolUnknownError)
        || (error >= QNetworkReply::InternalServerError
            && error <= QNetworkReply::UnknownServerError);
    return hasStatus && contentOrServer;
}

int statusOf(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The synchronous downloads that are waiting now, for AbortDownloads.
QList<QPointer<QNetworkReply>> &waitingDownloads()
{
    static QList<QPointer<QNetworkReply>> list;
    return list;
}

// Waits in a nested event loop until the reply ends or breaks one of its
// limits; every byte that arrives goes to sink. Returns true when a page
// ended (any HTTP status) within the limits; the reply is gone afterwards.
bool waitForPage(QNetworkReply *reply, const Limits &limits,
                 const std::function<void(const QByteArray &)> &sink, int *httpStatus)
{
    QEventLoop loop;
    Bounds *bounds = new Bounds(reply, limits, [&loop] { loop.quit(); });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray chunk = bounds->read();
        if (bounds->breach() != Bounds::Breach::None)
            loop.quit();
        else
            sink(chunk);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    QPointer<QNetworkReply> guard(reply);
    waitingDownloads().append(guard);
    if (!reply->isFinished())
        loop.exec();
    waitingDownloads().removeAll(guard);

    bool page = false;
    if (guard && guard->isFinished() && bounds->breach() == Bounds::Breach::None && isPage(guard)) {
        const QByteArray rest = bounds->read();
        if (bounds->breach() == Bounds::Breach::None) {
            page = true;
            sink(rest);
            if (httpStatus)
                *httpStatus = statusOf(guard);
        }
    }
    if (guard) {
        bounds->disarm();
        guard->disconnect(&loop);
        if (!guard->isFinished())
            guard->abort();
        guard->deleteLater();
    }
    return page;
}

} // namespace

Bounds::Bounds(QNetworkReply *reply, const Limits &limits, std::function<void()> onBreach)
    : QObject(reply), m_reply(reply), m_url(reply->request().url()), m_limits(limits),
      m_onBreach(std::move(onBreach))
{
    reply->setReadBufferSize(kReadChunk);
    m_clock.start();
    // An answer that announces more than the cap is refused before a byte
    // of it is read.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        if (announcedTooLarge())
            breakWith(Breach::TooLarge);
    });
    m_deadline.setSingleShot(true);
    m_stall.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { breakWith(Breach::TimedOut); });
    connect(&m_stall, &QTimer::timeout, this, [this] { breakWith(Breach::TimedOut); });
    if (limits.deadlineMs > 0)
        m_deadline.start(limits.deadlineMs);
    if (limits.stallMs > 0)
        m_stall.start(limits.stallMs);
}

Bounds::~Bounds()
{
    // A reply deleted under its reader still ends its transfer.
    tellWatcher();
}

void Bounds::tellWatcher()
{
    if (m_told)
        return;
    m_told = true;
    // A copy: the watcher may set another.
    const std::function<void(const TransferTaken &)> watcher = transferWatcher();
    if (watcher)
        watcher({m_url, m_limits.maxBytes, m_read, m_breach == Breach::TooLarge});
}

bool Bounds::announcedTooLarge() const
{
    if (m_limits.maxBytes <= 0)
        return false;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() && length.toLongLong() > m_limits.maxBytes;
}

QByteArray Bounds::read()
{
    if (m_breach != Breach::None)
        return {};
    // Bytes that come without a pause can keep the deadline's timer from
    // its turn; the clock sees the time all the same.
    if (m_limits.deadlineMs > 0 && m_clock.hasExpired(m_limits.deadlineMs)) {
        m_breach = Breach::TimedOut;
        return {};
    }
    // One byte past the room tells an answer over the cap from one that
    // fills it exactly.
    const bool capped = m_limits.maxBytes > 0;
    const qint64 room = m_limits.maxBytes - m_taken;
    // Never a read of the whole room at once: a read makes room for all it
    // may return before it reads.
    const QByteArray chunk =
        capped ? m_reply->read(qMin(room + 1, m_reply->bytesAvailable())) : m_reply->readAll();
    m_read += chunk.size();
    if (capped && chunk.size() > room) {
        m_breach = Breach::TooLarge;
        return {};
    }
    m_taken += chunk.size();
    if (!chunk.isEmpty() && m_stall.isActive())
        m_stall.start();
    return chunk;
}

int Bounds::errorCode() const
{
    return m_breach == Breach::TooLarge ? QNetworkReply::UnknownContentError : QNetworkReply::TimeoutError;
}

QString Bounds::message() const
{
    if (m_breach == Breach::TooLarge)
        return QStringLiteral("The answer is larger than %1 bytes.").arg(m_limits.maxBytes);
    return QStringLiteral("The answer took too long.");
}

void Bounds::disarm()
{
    m_disarmed = true;
    m_deadline.stop();
    m_stall.stop();
    // Every way a transfer ends comes here (breakWith too, after its breach
    // is set), and no byte is read after it.
    tellWatcher();
}

void Bounds::breakWith(Breach breach)
{
    if (m_disarmed || m_breach != Breach::None)
        return;
    m_breach = breach;
    disarm();
    // A copy: the handler may let the reply, and with it this object, go.
    const std::function<void()> onBreach = m_onBreach;
    if (onBreach)
        onBreach();
}

std::function<void(const TransferTaken &)> setTransferWatcher(std::function<void(const TransferTaken &)> watcher)
{
    return std::exchange(transferWatcher(), std::move(watcher));
}

QNetworkAccessManager &manager()
{
    // Owned by the application object so it goes before Qt shuts down.
    static QPointer<QNetworkAccessManager> shared;
    if (!shared) {
        shared = new QNetworkAccessManager(QCoreApplication::instance());
        shared->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *shared;
}

HttpRequest::HttpRequest(QObject *parent) : QObject(parent) {}

HttpRequest::~HttpRequest()
{
    abort();
}

bool HttpRequest::get(const QUrl &url)
{
    if (isRunning() || !isHttpUrl(url))
        return false;
    m_body.clear();
    m_status = 0;
    m_sent = false;
    m_reply = startGet(url);
    m_bounds = new Bounds(m_reply, m_limits, [this] { fail(m_bounds->errorCode(), m_bounds->message()); });
    connect(m_reply, &QNetworkReply::requestSent, this, &HttpRequest::onRequestSent);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpRequest::drain);
    connect(m_reply, &QNetworkReply::finished, this, &HttpRequest::onFinished);
    return true;
}

void HttpRequest::abort()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    m_bounds->disarm();
    m_bounds = nullptr;
    // Cut the signals first: abort() makes the reply emit finished at once.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void HttpRequest::fail(int errorCode, const QString &message)
{
    abort();
    emit failed(errorCode, message);
}

bool HttpRequest::isRunning() const
{
    return !m_reply.isNull();
}

void HttpRequest::onRequestSent()
{
    // Qt may say so more than once (a request sent again on a new
    // connection); the callers hear it once.
    if (!m_reply || m_sent)
        return;
    m_sent = true;
    emit requestSent();
}

void HttpRequest::drain()
{
    if (!m_reply)
        return;
    const QByteArray chunk = m_bounds->read();
    if (m_bounds->breach() != Bounds::Breach::None) {
        fail(m_bounds->errorCode(), m_bounds->message());
        return;
    }
    if (chunk.isEmpty())
        return;
    m_body += chunk;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    emit bytesReceived(m_body.size(), length.isValid() ? length.toLongLong() : -1);
}

void HttpRequest::onFinished()
{
    if (!m_reply)
        return;
    // A bytesReceived handler may abort or delete this object.
    QPointer<HttpRequest> self(this);
    drain();
    if (!self || !m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    m_bounds->disarm();
    m_bounds = nullptr;
    reply->disconnect(this);
    reply->deleteLater();

    // Copies, so a handler that starts the next request on this object (and
    // so empties m_body) or deletes it does not pull the data from under
    // the signal.
    if (isPage(reply)) {
        m_status = statusOf(reply);
        const QByteArray body = m_body;
        emit finished(m_status, body);
    } else {
        const int code = reply->error();
        const QString message = reply->errorString();
        emit failed(code, message);
    }
}

bool DownloadToFile(const QUrl &url, const QString &filePath, int timeoutMs, qint64 maxBytes,
                    int *httpStatus)
{
    if (httpStatus)
        *httpStatus = 0;
    if (!isHttpUrl(url))
        return false;
    // The new page goes to a temporary file that replaces the old one only
    // when the whole page has arrived and been written.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool page = waitForPage(
        startGet(url), Limits{maxBytes, timeoutMs, 0}, [&](const QByteArray &bytes) { file.write(bytes); },
        httpStatus);
    if (!page) {
        file.cancelWriting();
        if (httpStatus)
            *httpStatus = 0;
        return false;
    }
    return file.commit();
}

QByteArray DownloadText(const QUrl &url, int timeoutMs, qint64 maxBytes, bool *ok, int *httpStatus)
{
    if (ok)
        *ok = false;
    if (httpStatus)
        *httpStatus = 0;
    if (!isHttpUrl(url))
        return {};
    QByteArray body;
    const bool page = waitForPage(
        startGet(url), Limits{maxBytes, timeoutMs, 0}, [&](const QByteArray &bytes) { body += bytes; },
        httpStatus);
    if (!page)
        return {};
    if (ok)
        *ok = true;
    return body;
}

void AbortDownloads()
{
    // Copied: aborting ends a wait, which takes its reply off the list.
    const QList<QPointer<QNetworkReply>> waiting = waitingDownloads();
    for (const QPointer<QNetworkReply> &reply : waiting)
        if (reply && !reply->isFinished())
            reply->abort();
}

QString EncodeUrlPart(const QString &text)
{
    // Everything but letters, digits and "-._~" is encoded, from UTF-8.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace plat::net
