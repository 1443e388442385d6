#pragma once
// Rebuilding a database file from its XML dump without putting the file at
// risk: the dump is loaded into a new file beside it, which takes the old
// file's place in one rename only when the load is complete.

#include "platform/db/Database.h"

#include <QString>
#include <functional>
#include <vector>

namespace DumpRebuild {

// What a refusal of a dump's head says, each a whole sentence: there is no
// such file, it cannot be read, it is not the dump it must be.
struct HeadTexts {
    QString missing;
    QString unreadable;
    QString foreign;
};

// Throws plat::Exception with the text that fits unless the file at
// dumpPath is there, readable, and its head holds root (without regard to
// case): the start of its root element, naming its database.
void CheckHead(const QString &dumpPath, const QString &root, const HeadTexts &texts);

// What the dump lacked of the tables the database object declares
// (Database::LoadDump's result).
using Undescribed = std::vector<plat::db::Database::Shortfall>;

// A table that the schema upgrade adds to an older file, and the rows it
// gives it there. A dump of the older schema lacks the table; the rebuild
// gives it the same.
struct AddedTable {
    QString table;
    std::function<void(plat::db::Database &)> fill;
};

// Creates newPath through the database object (with the tables it
// declares, so that the dump's rows take the declared lengths, and a field
// the dump describes shorter or as a bounded text where a Text is declared
// holds its values whole: a dump of the older schema loads), loads the
// dump into it, fills each of the added tables that the dump does not
// describe at all, runs the check (which throws to refuse) with what the
// dump lacked beyond them, sets the current schema version and closes it.
// On any failure newPath is removed and the error goes on to the caller.
void Build(plat::db::Database &fresh, const QString &dumpPath, const QString &newPath,
           const std::function<void(plat::db::Database &, const Undescribed &)> &check = {},
           const std::vector<AddedTable> &added = {});

// Renames newPath over path in one step; throws plat::Exception with the
// reason (newPath is then removed, path untouched).
void Replace(const QString &newPath, const QString &path);

// Removes a database file and the journal SQLite may have left beside it.
void RemoveWithJournal(const QString &path);

} // namespace DumpRebuild
