#pragma once
// Binding the database classes to their files in the data folder.

#include "store/dumprebuild.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plat::db { class Database; }

namespace globalStuff {

inline const QString kMainDbName = QStringLiteral("charts.vdb");
inline const QString kArchiveDbName = QStringLiteral("charts archive.vdb");

// Opens the data-folder file named by InDbName into mDb ("charts.vdb", in
// any case) or aDb (any other name), creating it at the current schema when
// it is missing. After a failure the global is empty; nothing else reports
// it.
// A missing archive beside a readable dump is rebuilt from that dump
// (ArchiveDump::RebuildsMissing), never made empty.
void OpenOrCreate();

// Runs once at start-up before anything else works on the main file. A
// main file that is missing, or that holds nothing (0 bytes, or no tables
// in a file that passes the engine's check; it is removed), has lost its
// content: it is rebuilt from the backup (DatabaseMaintenance::Restore),
// and the sentences of the box that says so come back. Without a backup,
// or beside one of 0 bytes, nothing comes back: the start goes on as a
// first start. Beside any other backup that the rebuild refuses (cut
// short, broken, not a dump of the main database, no room on the disk)
// it throws RefusedFile::UnusableFile with the rebuild's reason and the
// road to an empty database (the backup moved out of the data folder), the
// backup as it was and no main file made, so that no quit writes over the
// backup. A
// link to a file that is not there, and any other main file that cannot
// be used (a file without tables that fails its check among them), is
// refused (RefusedFile::DamagedFile, FileInUse or UnusableFile: the message
// names the file, the cause, that it is kept as it was, and the road to the
// backup, DatabaseMaintenance::BackupRoad), every file as it was.
QStringList CheckMainFile();

// The tables that the upgrade of the main file adds, with the rows it
// gives them: what a rebuild from a dump of the previous schema gives the
// tables that dump lacks.
std::vector<DumpRebuild::AddedTable> MainTablesAddedByUpgrade();

// Runs once at start-up: brings an older main and archive file to the
// current schema, each in one transaction, then removes an old program
// folder "Brackwell" beside the program. When the main file's changes fail
// a RefusedFile::UnusableFile comes out, and a RefusedFile::DamagedFile for
// a main file that fails its check (the file as it was; the message, in
// sentences, gives what failed, the engine's reason without the statement,
// which the launch log keeps, and what helps); any other failure skips the
// rest and closes the launch log.
void UpdateApp();

// Removes the folder at path with everything in it, but only when it is a
// real directory named "Brackwell" (not a file or a link) that is neither
// the running executable, nor its folder, nor a folder holding it. Returns
// whether it removed it.
bool RemoveOldProgramFolder(const QString &path, const QString &executablePath);

} // namespace globalStuff
