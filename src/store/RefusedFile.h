#pragma once
// The sentences that tell a user why a data file was not copied, rewritten,
// upgraded or opened: which file, the reason, what was kept as it was, and
// what helps. Every road that checks a file before it works from it (the
// backup, the restore, the defragmentation, the archive's dump, the
// upgrade, the start's look at the main file) words its refusal here.

#include <QString>

namespace RefusedFile {

// "\"FILE\" fails its check: REASON. KEPT HELPS", where reason is the
// check's fragment of a sentence (plat::db::DamagedFileException's message)
// and kept and helps are whole sentences; either may be empty.
QString Damaged(const QString &file, const QString &reason, const QString &kept, const QString &helps);

// "\"FILE\" cannot be used: CAUSE. KEPT HELPS", for a file that is not
// damaged but cannot be used as it is: the cause a fragment ("it is a
// folder", "it is read-only"), kept and helps as for Damaged.
QString Unusable(const QString &file, const QString &cause, const QString &kept, const QString &helps);

} // namespace RefusedFile
