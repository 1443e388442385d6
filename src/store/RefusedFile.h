#pragma once
// The sentences that tell a user why a data file was not copied, rewritten,
// upgraded or opened: which file, the reason, what was kept as it was, and
// what helps. Every road that checks a file before it works from it (the
// backup, the restore, the defragmentation, the archive's dump, the
// upgrade, the start's look at the main file) words its refusal here.

#include "platform/system/Exceptions.h"

#include <QString>
#include <functional>

namespace RefusedFile {

// "\"FILE\" fails its check: REASON. KEPT HELPS", where reason is the
// check's fragment of a sentence (plat::db::DamagedFileException's message)
// and kept and helps are whole sentences; either may be empty.
QString Damaged(const QString &file, const QString &reason, const QString &kept, const QString &helps);

// "\"FILE\" cannot be used: CAUSE. KEPT HELPS", for a file that is not
// damaged but cannot be used as it is: the cause a fragment ("it is a
// folder", "it is read-only"), kept and helps as for Damaged.
QString Unusable(const QString &file, const QString &cause, const QString &kept, const QString &helps);

// "\"FILE\" is in use by another program. KEPT Try again ...": a file that
// another connection held while it was checked (plat::db::BusyFileException),
// of which nothing is known but that it was not changed.
QString Busy(const QString &file, const QString &kept);

// The refusal of a file that fails its check, as Checked words it: the
// engine's number for a damaged file and Damaged's sentence.
class DamagedRefusal : public plat::DatabaseException {
public:
    using plat::DatabaseException::DatabaseException;
};

// Runs work, which checks the file before it copies or rewrites it
// (plat::db::Database::RequireSound or SoundDump), and words its refusal:
// a file that fails the check is a DamagedRefusal; one that another
// program holds (any step of work that finds it busy or locked) is a
// plat::DatabaseException with the engine's number and Busy's sentence.
// Any other error goes on as it came. helps gives Damaged's last sentence
// and is asked only when the file fails (it may read a copy's date);
// without it there is none.
void Checked(const QString &file, const QString &kept, const std::function<QString()> &helps,
             const std::function<void()> &work);

} // namespace RefusedFile
