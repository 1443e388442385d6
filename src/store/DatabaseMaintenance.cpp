#include "store/DatabaseMaintenance.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Settings.h"
#include "store/MyDB.h"
#include "store/RefusedFile.h"
#include "store/databases.h"
#include "store/datetexts.h"
#include "store/dumprebuild.h"
#include "store/globalStuff.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace DatabaseMaintenance {

namespace {

using plat::db::Database;

// The restore builds the new file under this name beside the main file, so
// that the final rename stays on one file system and happens in one step.
const QString kRestoringName = QStringLiteral("charts.vdb.restoring");

[[noreturn]] void refuse(const QString &reason) { throw plat::Exception(reason); }

// The dump must be a whole-database dump of a file named "charts.vdb".
void checkHead(const QString &dumpPath)
{
    DumpRebuild::CheckHead(
        dumpPath, QStringLiteral("<DatabaseDesc Name=\"%1\"").arg(globalStuff::kMainDbName),
        {QStringLiteral("There is no backup file \"%1\" to restore from.").arg(kBackupName),
         QStringLiteral("The backup file \"%1\" cannot be read.").arg(kBackupName),
         QStringLiteral("The file \"%1\" is not a backup of the Brackwell database.").arg(kBackupName)});
}

// The dump must have described the main database's tables with their
// fields (the loaded file has them all, as declared), and nothing else,
// and the loaded file must hold the one preferences record.
void checkLoaded(Database &loaded, const std::vector<Database::Shortfall> &undescribed)
{
    if (!undescribed.empty()) {
        const Database::Shortfall &first = undescribed.front();
        if (first.field.isEmpty())
            refuse(QStringLiteral("The backup has no table %1.").arg(first.table));
        refuse(QStringLiteral("The backup's table %1 lacks the field %2.").arg(first.table, first.field));
    }
    if (loaded.tables().size() != MyDB().tables().size())
        refuse(QStringLiteral("The backup holds tables that are not Brackwell's."));
    auto rs = loaded.SqlSelect(QStringLiteral("select count(*) as n from Choices"));
    const int rows = rs->FirstRecord() ? rs->field(QStringLiteral("n")).toInt() : 0;
    rs.reset();
    if (rows != 1)
        refuse(QStringLiteral("The backup holds %1 preferences records instead of one.").arg(rows));
}

// A damaged file can read without an error and yield wrong rows (a page
// whose bookkeeping is off may read as a few empty rows, a lost write as a
// table without rows its index lists, a flipped bit as a table without one
// of its fields): a copy or a rewrite of what it reads would replace the
// one copy that could mend it. So the work checks the main file first
// (plat::db::Database::RequireSound); a file that fails is a
// DatabaseException (SQLite's number for a damaged file) whose message
// says which file failed, why, what was left as it was, and what helps.
// A file that another program holds is not known to be damaged: its
// refusal says so, that nothing was changed, and to try again.
// Any other error of the engine (a full disk, a file that cannot be
// written) stopped the work before it replaced anything: the box says why,
// in the engine's words without the statement, and what is kept.
template <class Work>
void whenSound(Work work, const QString &leftAsItWas, RefusedFile::Retry retry = RefusedFile::Retry::Now)
{
    RefusedFile::CheckedOrFailed(
        globalStuff::kMainDbName, leftAsItWas,
        [] { return QStringLiteral("Database > Restore the Database brings back the last good backup."); },
        [&work] { work(MyDB()); }, retry);
}

// Takes the open main file for this connection alone until the
// connection ends it (an exclusive transaction, which waits for the lock
// as any statement does). A file that another program holds, reading or
// writing, is in use: put a new file in its place, and that program
// would go on in a file no one opens again. False where the file cannot
// be taken for another reason (cut short, damaged): that says nothing of
// another program, and the restore is the way out of it that the user
// asked for.
bool takeAlone(MyDB &open)
{
    try {
        open.SqlExecute(QStringLiteral("BEGIN EXCLUSIVE"));
        return true;
    } catch (const plat::DatabaseException &error) {
        if (plat::db::BusyFileException::isBusy(error.number()))
            throw RefusedFile::FileInUse(error.number(), RefusedFile::Busy(globalStuff::kMainDbName, QString()));
        return false;
    }
}

} // namespace

void Backup(RefusedFile::Retry retry)
{
    // The dump writes a new file and renames it over the old backup only
    // when complete and checked, so a failure keeps the old one whole.
    whenSound([](const MyDB &declared) { globalStuff::mDb->SoundDump(plat::DataFile(kBackupName), declared); },
              QStringLiteral("The backup \"%1\" is kept as it was.").arg(kBackupName), retry);
}

void Restore()
{
    const QString dumpPath = plat::DataFile(kBackupName);
    // A main file that is a link (to a file on another drive, say) is
    // restored where it leads: the link stays, and the new file is built
    // beside the file it replaces, so that the rename stays on one file
    // system.
    const QFileInfo found(plat::DataFile(globalStuff::kMainDbName));
    const QString mainPath = found.isSymLink() && found.exists() ? found.canonicalFilePath() : found.filePath();
    const QString newPath = QFileInfo(mainPath).dir().filePath(kRestoringName);
    checkHead(dumpPath);
    // Held from before the long build to the rename: a file that another
    // program holds is refused at once and nothing is built.
    MyDB *open = globalStuff::mDb.get();
    const bool taken = open && takeAlone(*open);
    try {
        {
            // Built from the declared tables, so that the dump's rows take
            // the declared lengths, whatever shorter lengths the dump
            // describes; a backup of the previous schema gets the tables
            // its upgrade adds.
            MyDB restored;
            DumpRebuild::Build(restored, dumpPath, newPath, checkLoaded,
                               globalStuff::MainTablesAddedByUpgrade());
        }
        DumpRebuild::Replace(newPath, mainPath);
    } catch (...) {
        if (taken) {
            try {
                open->SqlExecute(QStringLiteral("ROLLBACK"));
            } catch (const plat::Exception &) {
                // The failure that brought us here is the one to report.
            }
        }
        throw;
    }
    // Its end also ends the transaction, on the file that was replaced.
    if (open)
        open->Close();
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    if (!globalStuff::mDb)
        refuse(QStringLiteral("The restored database could not be opened."));
}

void RemoveRestoreLeftovers()
{
    DumpRebuild::RemoveWithJournal(plat::DataFile(kRestoringName));
}

void Defragment()
{
    // VACUUM copies what the file reads into a new file that passes the
    // check, and the next backup would be written from that. A VACUUM
    // that finds the file held is refused as the check is.
    whenSound(
        [](const MyDB &declared) {
            globalStuff::mDb->RequireSound(declared);
            globalStuff::mDb->SqlExecute(QStringLiteral("DEFRAGMENT"));
            globalStuff::mDb->SqlExecute(QStringLiteral("COMPACT"));
        },
        QStringLiteral("The file is left as it was."));
}

QString BackupDate()
{
    return globalStuff::MakeFileStamp(QFileInfo(plat::DataFile(kBackupName)).lastModified());
}

QString BackupRoad()
{
    // The head is what tells a dump of the main database, and its last
    // bytes one written to its end; the rest is checked when the next
    // start rebuilds the file from it.
    const QString backup = plat::DataFile(kBackupName);
    bool readable = true;
    try {
        checkHead(backup);
    } catch (const plat::Exception &) {
        readable = false;
    }
    if (!readable || !DumpRebuild::EndsWhole(backup)) {
        // A file under the backup's name that is no backup is kept as
        // well: the start that finds the main file gone would not write
        // over it, so an empty start needs it out of the way too.
        if (QFileInfo(backup).size() > 0)
            return QStringLiteral("There is no readable backup \"%1\" to rebuild it from: with \"%2\" and \"%1\" "
                                  "moved out of the data folder (%3), Brackwell starts with an empty database.")
                .arg(kBackupName, globalStuff::kMainDbName, plat::DataFolder());
        return QStringLiteral("There is no readable backup \"%1\" to rebuild it from: with \"%2\" moved out of the "
                              "data folder (%3), Brackwell starts with an empty database.")
            .arg(kBackupName, globalStuff::kMainDbName, plat::DataFolder());
    }
    return QStringLiteral("Move \"%1\" out of the data folder (%2) and start Brackwell again: it is rebuilt from the "
                          "backup \"%3\" of %4.")
        .arg(globalStuff::kMainDbName, plat::DataFolder(), kBackupName, BackupDate());
}

} // namespace DatabaseMaintenance
