#pragma once
// What a history download needs of the main window's socket `histSocket`: a
// synchronous GET of an address into a file with a time-out, during which
// timers, keys and clicks keep being handled, and a close. Until the main
// window has its own socket, history runs use one over the platform's
// synchronous download; the main window hands its socket over with
// setHistSocket.

#include <QString>
#include <QtGlobal>

namespace update {

class HistSocket {
public:
    virtual ~HistSocket() = default;
    // Writes the reply body into the file; false on a transport failure,
    // a body of more than maxBytes (plat::net::cap) or when the time-out
    // (scaled for tests like every download) passes: it bounds the whole
    // transfer.
    virtual bool Get(const QString &url, const QString &file, int timeoutSeconds, qint64 maxBytes);
    virtual void Close();
};

// The socket history runs use.
HistSocket &histSocket();
// Makes `socket` the one history runs use (not owned); nullptr goes back to
// the built-in one.
void setHistSocket(HistSocket *socket);

} // namespace update
