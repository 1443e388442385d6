#pragma once
// The main window's socket `histSocket`: a synchronous GET into a file with
// a time-out, over the platform's download, which waits in a nested event
// loop so that timers, keys and clicks keep being handled meanwhile. The
// four-year history download uses it; Disconnect, called from a handler
// that runs during the transfer (a time-out, Esc), cuts the transfer off.

#include "update/HistSocket.h"

class HTTPSocket : public update::HistSocket {
public:
    bool Get(const QString &url, const QString &file, int timeoutSeconds, qint64 maxBytes) override;
    void Close() override;
    // A GET whose page comes back as bytes (empty after a failure, a page
    // over the page cap or the time-out, scaled for tests like every
    // download).
    QByteArray GetText(const QString &url, int timeoutSeconds);
    // Ends a transfer that is waiting; it returns as failed.
    void Disconnect();
    bool IsConnected() const { return m_transferring; }

private:
    bool m_transferring = false;
};
