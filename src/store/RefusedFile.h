#pragma once
// The sentences that tell a user why a data file was not copied, rewritten
// or upgraded: which file, the reason, what was kept as it was, and what
// helps. Every road that checks a file before it works from it (the backup,
// the restore, the defragmentation, the archive's dump, the upgrade) words
// its refusal here.

#include <QString>
#include <functional>

namespace RefusedFile {

// "\"FILE\" fails its check: REASON. KEPT HELPS", where reason is the
// check's fragment of a sentence (plat::db::DamagedFileException's message)
// and kept and helps are whole sentences; either may be empty.
QString Damaged(const QString &file, const QString &reason, const QString &kept, const QString &helps);

// "\"FILE\" is in use by another program. KEPT Try again ...": a file that
// another connection held while it was checked (plat::db::BusyFileException),
// of which nothing is known but that it was not changed.
QString Busy(const QString &file, const QString &kept);

// Runs work, which checks the file before it copies or rewrites it
// (plat::db::Database::RequireSound or SoundDump), and words its refusal:
// a file that fails the check, or that another program holds (any step
// of work that finds it busy or locked), comes out as a
// plat::DatabaseException with the engine's number and Damaged's or
// Busy's sentence as its message. Any other error goes on as it came.
void Checked(const QString &file, const QString &kept, const QString &helps, const std::function<void()> &work);

} // namespace RefusedFile
