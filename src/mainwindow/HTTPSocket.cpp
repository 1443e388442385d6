#include "mainwindow/HTTPSocket.h"

#include "platform/net/Http.h"
#include "platform/system/Timer.h"

#include <QUrl>

bool HTTPSocket::Get(const QString &url, const QString &file, int timeoutSeconds, qint64 maxBytes)
{
    m_transferring = true;
    const bool ok = update::HistSocket::Get(url, file, timeoutSeconds, maxBytes);
    m_transferring = false;
    return ok;
}

QByteArray HTTPSocket::GetText(const QString &url, int timeoutSeconds)
{
    m_transferring = true;
    const QByteArray text = plat::net::DownloadText(QUrl(url), plat::Timer::scaled(timeoutSeconds * 1000),
                                                        plat::net::cap::Page);
    m_transferring = false;
    return text;
}

// The platform's download holds no connection once it has returned.
void HTTPSocket::Close()
{
    m_transferring = false;
}

void HTTPSocket::Disconnect()
{
    // Only a transfer of this socket is cut off; nothing waits otherwise.
    if (m_transferring)
        plat::net::AbortDownloads();
}
