#include "platform/net/Http.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QVariant>

#include <functional>

namespace plat::net {

namespace {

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

// Waits in a nested event loop until the reply ends or timeoutMs passes;
// every byte that arrives goes to sink. Returns true when a page ended
// (any HTTP status); the reply is gone afterwards.
bool waitForPage(QNetworkReply *reply, int timeoutMs,
                 const std::function<void(const QByteArray &)> &sink, int *httpStatus)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] { sink(reply->readAll()); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    QPointer<QNetworkReply> guard(reply);
    waitingDownloads().append(guard);
    if (!reply->isFinished()) {
        if (timeoutMs > 0)
            timer.start(timeoutMs);
        loop.exec();
    }
    waitingDownloads().removeAll(guard);

    bool page = false;
    if (guard && guard->isFinished() && !timedOut && isPage(guard)) {
        page = true;
        sink(guard->readAll());
        if (httpStatus)
            *httpStatus = statusOf(guard);
    }
    if (guard) {
        guard->disconnect(&loop);
        if (!guard->isFinished())
            guard->abort();
        guard->deleteLater();
    }
    return page;
}

} // namespace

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
    // Cut the signals first: abort() makes the reply emit finished at once.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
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
    const QByteArray chunk = m_reply->readAll();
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

bool DownloadToFile(const QUrl &url, const QString &filePath, int timeoutMs, int *httpStatus)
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
        startGet(url), timeoutMs, [&](const QByteArray &bytes) { file.write(bytes); },
        httpStatus);
    if (!page) {
        file.cancelWriting();
        if (httpStatus)
            *httpStatus = 0;
        return false;
    }
    return file.commit();
}

QByteArray DownloadText(const QUrl &url, int timeoutMs, bool *ok, int *httpStatus)
{
    if (ok)
        *ok = false;
    if (httpStatus)
        *httpStatus = 0;
    if (!isHttpUrl(url))
        return {};
    QByteArray body;
    const bool page = waitForPage(
        startGet(url), timeoutMs, [&](const QByteArray &bytes) { body += bytes; }, httpStatus);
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
