#pragma once
// The sentences that tell a user why a data file was not copied, rewritten
// or upgraded: which file, the reason, what was kept as it was, and what
// helps. Every road that checks a file before it works from it (the backup,
// the restore, the defragmentation, the archive's dump, the upgrade) words
// its refusal here.

#include <QString>

namespace RefusedFile {

// "\"FILE\" fails its check: REASON. KEPT HELPS", where reason is the
// check's fragment of a sentence (plat::db::DamagedFileException's message)
// and kept and helps are whole sentences; either may be empty.
QString Damaged(const QString &file, const QString &reason, const QString &kept, const QString &helps);

} // namespace RefusedFile
