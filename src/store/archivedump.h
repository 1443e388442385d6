#pragma once
// The archive's dump "charts archive.xml" and the rebuild of the archive
// database from it. While the archive window shows an imported exchange
// file or a mirror in the archive's tables, the archive itself lives only
// in the dump. A mark in the archive file, written in the same transaction
// as such content, says so until a rebuild replaces the file: while it is
// set no dump is written, and any opening of the archive rebuilds it from
// the dump first (so a program killed while an import is shown comes back
// to the archive).

#include <QString>

namespace plat::db {
class Database;
}

namespace ArchiveDump {

inline const QString kDumpName = QStringLiteral("charts archive.xml");

// Dumps the open archive (globalStuff::aDb) into the dump, replacing it
// whole. Throws plat::Exception with the reason, leaving the old dump, when
// the write fails or the archive carries the mark; an archive that fails
// its check (Database::RequireSound) is a plat::DatabaseException with
// SQLite's number for a damaged file, whose message names the file, the
// reason, what was kept and what helps (RefusedFile::Damaged); one that
// another program holds, with SQLite's busy number and RefusedFile::Busy.
void Write();

// Loads the dump into a new file at the current schema, which replaces
// "charts archive.vdb" only when complete, and opens it as globalStuff::aDb
// under that name. Throws plat::Exception with the reason when the dump is
// missing or unreadable or the replacement fails; the archive file is then
// kept and open again as it was.
void Rebuild();

// Marks the archive's tables as holding shown content, not the archive
// (inside the caller's transaction).
void Mark(plat::db::Database &archive);
bool IsMarked(const plat::db::Database &archive);

} // namespace ArchiveDump
