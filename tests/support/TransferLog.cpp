/*
 * Records each finished transfer, passes it on to the watcher that was set before, and checks
 * single records against an expected cap and byte count.
 */
#include "TransferLog.h"

// m_taken is declared before m_before, so the list exists before the watcher that appends to it is
// set.
TransferLog::TransferLog()
    : m_before(plat::net::setTransferWatcher([this](const plat::net::TransferTaken &taken) {
          m_taken.append(taken);
          if (m_before)
              m_before(taken);
      }))
{
}

TransferLog::~TransferLog()
{
    // Nested logs must go in the reverse order of their making, as each puts back the watcher it
    // found.
    plat::net::setTransferWatcher(m_before);
}

QList<plat::net::TransferTaken> TransferLog::to(const QString &path) const
{
    QList<plat::net::TransferTaken> out;
    for (const plat::net::TransferTaken &taken : m_taken)
        if (taken.url.path() == path)
            out.append(taken);
    return out;
}

namespace {

::testing::AssertionResult ended(const plat::net::TransferTaken &taken, qint64 cap, qint64 read)
{
    if (taken.maxBytes == cap && taken.overCap && taken.bytesRead == read)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << taken.url.toString().toStdString() << " ran under a cap of " << taken.maxBytes << " (expected " << cap
           << "), ended " << (taken.overCap ? "over it" : "not over it") << " (expected over it) and read "
           << taken.bytesRead << " bytes (expected " << read << ")";
}

} // namespace

::testing::AssertionResult LeftAtTheCap(const plat::net::TransferTaken &taken, qint64 cap)
{
    // For a cap of 1000 the record must show overCap and exactly 1001 bytes read.
    return ended(taken, cap, cap + 1);
}

::testing::AssertionResult RefusedUnread(const plat::net::TransferTaken &taken, qint64 cap)
{
    return ended(taken, cap, 0);
}
