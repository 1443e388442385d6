#pragma once
// The archive's dump "charts archive.xml" and the rebuild of the archive
// database from it. While the archive window shows an imported exchange
// file or a mirror in the archive's tables, the archive itself lives only
// in the dump. A mark in the archive file, written in the same transaction
// as such content, says so until a rebuild replaces the file: while it is
// set no dump is written, and any opening of the archive rebuilds it from
// the dump first (so a program killed while an import is shown comes back
// to the archive).

#include "platform/system/Exceptions.h"

#include <QString>

namespace plat::db {
class Database;
}

namespace ArchiveDump {

inline const QString kDumpName = QStringLiteral("charts archive.xml");

// Checks the archive as the archive window opens it: the open archive
// (globalStuff::aDb) passes Database::RequireSound against the archive's
// declaration (SQLite's check alone while it is at an older schema, whose
// fields differ), or, when no archive could be opened, why not. An archive
// that cannot be used is refused: a RefusedFile::DamagedFile where it fails
// its check or cannot be opened as the archive (empty, unreadable, a
// folder, another file), an UnusableFile where the engine fails to read it
// (a disk's error) or it is missing and its dump does not rebuild it, each
// message the whole refusal (the file, the reason, what was kept, what
// helps: Helps), and rebuilds() tells whether what helps is Archives >
// "Restore the Archive Database" (the dump loads); an archive that another
// program holds is a RefusedFile::FileInUse in RefusedFile::Busy's words.
void RequireSound();

// What helps with an archive file that cannot be used, as a sentence: the
// rebuild from the dump by Archives > "Restore the Archive Database",
// naming the dump's date (a folder in the file's place is moved away, and
// the next opening rebuilds); where the dump does not load, why not, and a
// sound copy of the file put in its place. Whether the dump loads is found
// by loading it into a file beside the archive, removed again.
QString Helps();

// Whether the dump is one a rebuild can use, judged cheaply by its ends:
// its head names the archive's root (a whole-database dump of "charts
// archive.vdb") and its last bytes close that root, as a dump cut short
// by a full disk or a stopped copy does not.
bool IsReadable();

// Whether an opening of the archive now rebuilds it from its dump: the
// file is missing and a dump holding anything (more than 0 bytes) lies
// there. A missing archive is never made empty beside such a dump, whose
// rows the next dump would replace: when the rebuild fails no archive is
// opened, and the check (RequireSound) gives the rebuild's reason.
bool RebuildsMissing();

// Why the last opening of the archive (globalStuff::OpenOrCreate) left none
// open, as its engine or its rebuild said it; empty after one that opened
// it. The check words its refusal from it.
void SetOpeningFault(const QString &reason);

// The dump's date and time as the boxes name it ("Sat, Jan 5, 2008 -
// 9:05am").
QString DumpDate();

// Dumps the open archive (globalStuff::aDb) into the dump, replacing it
// whole. Throws plat::Exception with the reason, leaving the old dump, when
// the write fails or the archive carries the mark; an archive that fails
// its check or could not be opened is Refused; one that another program
// holds is a plat::DatabaseException with SQLite's busy number and
// RefusedFile::Busy's sentence.
void Write();

// Loads the dump into a new file at the current schema, which replaces
// "charts archive.vdb" only when complete, and opens it as globalStuff::aDb
// under that name. Throws plat::Exception with the reason when the dump is
// missing or not readable (IsReadable) or the replacement fails; the
// archive file is then kept and open again as it was (a missing one stays
// missing).
void Rebuild();

// Marks the archive's tables as holding shown content, not the archive
// (inside the caller's transaction).
void Mark(plat::db::Database &archive);
bool IsMarked(const plat::db::Database &archive);

} // namespace ArchiveDump
