#include "update/HistSocket.h"

#include "platform/net/Http.h"
#include "platform/system/Timer.h"

#include <QUrl>

namespace update {

namespace {
HistSocket g_builtIn;
HistSocket *g_socket = nullptr;
} // namespace

bool HistSocket::Get(const QString &url, const QString &file, int timeoutSeconds, qint64 maxBytes)
{
    return plat::net::DownloadToFile(QUrl(url), file, plat::Timer::scaled(timeoutSeconds * 1000), maxBytes);
}

// The platform's download holds no connection once it has returned.
void HistSocket::Close() {}

HistSocket &histSocket()
{
    return g_socket ? *g_socket : g_builtIn;
}

void setHistSocket(HistSocket *socket)
{
    g_socket = socket;
}

} // namespace update
