#pragma once
// Rebuilding a database file from its XML dump without putting the file at
// risk: the dump is loaded into a new file beside it, which takes the old
// file's place in one rename only when the load is complete.

#include <QString>
#include <functional>

namespace plat::db {
class Database;
}

namespace DumpRebuild {

// Creates newPath through the database object (with the tables it
// declares), loads the dump into it, runs the check (which throws to
// refuse), sets the current schema version and closes it. On any failure
// newPath is removed and the error goes on to the caller.
void Build(plat::db::Database &fresh, const QString &dumpPath, const QString &newPath,
           const std::function<void(plat::db::Database &)> &check = {});

// Renames newPath over path in one step; throws plat::Exception with the
// reason (newPath is then removed, path untouched).
void Replace(const QString &newPath, const QString &path);

// Removes a database file and the journal SQLite may have left beside it.
void RemoveWithJournal(const QString &path);

} // namespace DumpRebuild
