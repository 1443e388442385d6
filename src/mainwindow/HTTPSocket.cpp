#include "mainwindow/HTTPSocket.h"

#include "platform/net/Http.h"

bool HTTPSocket::Get(const QString &url, const QString &file, int timeoutSeconds)
{
    m_transferring = true;
    const bool ok = update::HistSocket::Get(url, file, timeoutSeconds);
    m_transferring = false;
    return ok;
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
