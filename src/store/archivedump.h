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

// An archive file that cannot be used: it fails its check, or it cannot be
// opened as the archive (empty, unreadable, a folder, another file). The
// message is the whole refusal: the file, the reason, what was kept and
// what helps (RefusedFile::Damaged, Helps).
class Refused : public plat::Exception {
public:
    using plat::Exception::Exception;
};

// Checks the archive as the archive window opens it: the open archive
// (globalStuff::aDb) passes Database::RequireSound against the archive's
// declaration (SQLite's check alone while it is at an older schema, whose
// fields differ), or, when no archive could be opened, why not. Throws
// Refused, or for an archive that another program holds a
// plat::DatabaseException with RefusedFile::Busy's sentence.
void RequireSound();

// What helps with an archive file that cannot be used, as a sentence: the
// rebuild from the dump by Archives > "Restore the Archive Database",
// naming the dump's date (a folder in the file's place is moved away, and
// the next opening rebuilds); without a readable dump, a sound copy of the
// file put in its place.
QString Helps();

// Whether the dump is one a rebuild can use, judged cheaply by its ends:
// its head names the archive's root (a whole-database dump of "charts
// archive.vdb") and its last bytes close that root, as a dump cut short
// by a full disk or a stopped copy does not.
bool IsReadable();

// Whether an opening of the archive now rebuilds it from its dump: the
// file is missing and the dump readable. A missing archive is never made
// empty beside a dump, whose rows the next dump would replace.
bool RebuildsMissing();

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
