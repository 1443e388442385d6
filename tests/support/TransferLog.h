#pragma once
// While a log exists, it records what each transfer's reader took from its
// answer (plat::net::setTransferWatcher), in the order the transfers ended:
// a cap is checked at the client, by what the reader read, whatever the
// kernel and Qt's network thread held between it and the server. The
// watcher set before the log (another log, say) hears each transfer too,
// and is set again when the log goes.

#include "platform/net/Http.h"

#include <QList>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

class TransferLog {
public:
    TransferLog();
    ~TransferLog();
    // The watcher holds this log's address: neither copied nor moved.
    TransferLog(const TransferLog &) = delete;
    TransferLog &operator=(const TransferLog &) = delete;

    const QList<plat::net::TransferTaken> &all() const { return m_taken; }
    // The transfers whose address has this path, whatever its query.
    QList<plat::net::TransferTaken> to(const QString &path) const;
    void clear() { m_taken.clear(); }

private:
    QList<plat::net::TransferTaken> m_taken;
    std::function<void(const plat::net::TransferTaken &)> m_before;
};

// An answer that runs on past the cap, left at the cap: the transfer ran
// under that cap and ended over it at the read that crossed it, so its
// reader read exactly cap + 1 bytes. A reader that let even one more byte
// through, or gave up before the cap, fails.
::testing::AssertionResult LeftAtTheCap(const plat::net::TransferTaken &taken, qint64 cap);
// An answer that announced more than the cap, refused before a byte of it
// was read.
::testing::AssertionResult RefusedUnread(const plat::net::TransferTaken &taken, qint64 cap);
