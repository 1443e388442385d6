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

// What helps with a file in use, where the road can be taken again: at
// once, by the user ("Try again when that program is done with it."); at
// the next quit, from a program that is closing ("Start Brackwell and quit
// it again once that program is done with it."); or not at all (no
// sentence).
enum class Retry { Now, AtNextQuit, None };

// "\"FILE\" is in use by another program. KEPT RETRY": a file that another
// connection held while it was checked (plat::db::BusyFileException), of
// which nothing is known but that it was not changed.
QString Busy(const QString &file, const QString &kept, Retry retry = Retry::Now);

// The reason of an error as a sentence of its own, for a box: the engine's
// words without the statement they came from
// (plat::DatabaseException::reason), "database or disk is full" as
// "Database or disk is full.".
QString Sentence(const std::exception &error);

// "REASON KEPT": an error of the engine that is no refusal of the file (a
// full disk, a file that cannot be written), the reason as a Sentence.
QString Failed(const std::exception &error, const QString &kept);

// A data file that a road would not work from, every file left as it was.
// The message is the whole refusal for the box, in sentences (the file, the
// reason, what was kept and what helps: the sentences above); the number is
// the engine's where the engine found it (else plat::db::kCannotOpen). One
// type for each kind a caller must tell apart:
// - DamagedFile: it fails its check, or is not the file it must be; its
//   copy (the backup, the dump) may bring it back;
// - FileInUse: another program holds it, and nothing is known of it but
//   that it was not changed; the road can be taken again;
// - UnusableFile: it cannot be used as it is (a folder, unreadable,
//   read-only, a link that leads nowhere, missing and not rebuilt from its
//   copy, changes that cannot be written).
// rebuilds() tells whether what helps is a rebuild the program offers (the
// archive's "Restore the Archive Database").
class Refusal : public plat::DatabaseException {
public:
    Refusal(int number, const QString &message, bool rebuilds = false)
        : plat::DatabaseException(number, message), m_rebuilds(rebuilds) {}
    bool rebuilds() const { return m_rebuilds; }

private:
    bool m_rebuilds;
};
class DamagedFile : public Refusal {
public:
    using Refusal::Refusal;
};
class FileInUse : public Refusal {
public:
    using Refusal::Refusal;
};
class UnusableFile : public Refusal {
public:
    using Refusal::Refusal;
};

// The engine's number of an error, for the refusal it leads to: its own
// where it is the engine's, else plat::db::kCannotOpen.
int NumberOf(const std::exception &error);

// Runs work, which checks the file before it copies or rewrites it
// (plat::db::Database::RequireSound or SoundDump), and words its refusal:
// a file that fails the check is a DamagedFile; one that another program
// holds (any step of work that finds it busy or locked) is a FileInUse with
// the engine's number and Busy's sentence (with retry). A refusal work
// throws itself, and any other error, goes on as it came. helps gives
// Damaged's last sentence and is asked only when the file fails (it may
// read a copy's date); without it there is none.
void Checked(const QString &file, const QString &kept, const std::function<QString()> &helps,
             const std::function<void()> &work, Retry retry = Retry::Now);

// Checked, for a road that leaves kept as it was whatever stops it: any
// other error of the engine too (a full disk, a file that cannot be
// written) is a plat::DatabaseException of its number, with Failed's
// sentence.
void CheckedOrFailed(const QString &file, const QString &kept, const std::function<QString()> &helps,
                     const std::function<void()> &work, Retry retry = Retry::Now);

} // namespace RefusedFile
