#pragma once
// Binding the database classes to their files in the data folder.

#include "platform/system/Exceptions.h"
#include "store/dumprebuild.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plat::db { class Database; }

namespace globalStuff {

// A file that could not be brought to the current schema and is as it was:
// its changes could not be written, or it fails its check. The message is
// for the user, in sentences: what failed, the engine's reason (without the
// statement, which the launch log keeps) and what helps.
class UpgradeFailed : public plat::Exception {
public:
    using plat::Exception::Exception;
};

// A main file that the start cannot use as it is, left as it was. The
// message is for the user, in sentences: the file and the cause (damaged,
// no permission to read it, read-only, a folder, another program's
// database), that it is kept as it was, and the road to the backup
// (DatabaseMaintenance::BackupRoad); for a file another program holds,
// to start again once it has let it go.
class UnusableMainFile : public plat::Exception {
public:
    using plat::Exception::Exception;
};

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
// it throws UnusableMainFile with the rebuild's reason and the road to an
// empty database (the backup moved out of the data folder), the backup as
// it was and no main file made, so that no quit writes over the backup. A
// link to a file that is not there, and any other main file that cannot
// be used (a file without tables that fails its check among them), throws
// UnusableMainFile, every file as it was.
QStringList CheckMainFile();

// The tables that the upgrade of the main file adds, with the rows it
// gives them: what a rebuild from a dump of the previous schema gives the
// tables that dump lacks.
std::vector<DumpRebuild::AddedTable> MainTablesAddedByUpgrade();

// Runs once at start-up: brings an older main and archive file to the
// current schema, each in one transaction, then removes an old program
// folder "Brackwell" beside the program. When the main file's changes fail
// an UpgradeFailed comes out (the file as it was); any other failure skips
// the rest and closes the launch log.
void UpdateApp();

// Removes the folder at path with everything in it, but only when it is a
// real directory named "Brackwell" (not a file or a link) that is neither
// the running executable, nor its folder, nor a folder holding it. Returns
// whether it removed it.
bool RemoveOldProgramFolder(const QString &path, const QString &executablePath);

} // namespace globalStuff
