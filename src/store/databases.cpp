#include "store/databases.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Settings.h"
#include "store/DatabaseMaintenance.h"
#include "store/LaunchLog.h"
#include "store/MyDB.h"
#include "store/RefusedFile.h"
#include "store/archivecopy.h"
#include "store/archivedump.h"
#include "store/dumprebuild.h"
#include "store/globalStuff.h"
#include "store/industries.h"
#include "store/migration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace globalStuff {

namespace {

using plat::db::Database;
using plat::db::FieldKind;
using plat::db::Table;

const QString kWarningsOff = QStringLiteral("set PROPERTY WarningMode to FALSE");
constexpr int kTextSegment = 1024;

void log(const QString &line) { LaunchLog::boottext.WriteLine(line); }

Table &tableOf(Database &db, const QString &name)
{
    Table *t = db.table(name);
    if (!t)
        throw plat::NilObjectException(QStringLiteral("No table ") + name);
    return *t;
}

plat::db::Field &fieldOf(Table &table, const QString &name)
{
    plat::db::Field *f = table.field(name);
    if (!f)
        throw plat::NilObjectException(QStringLiteral("No field ") + name);
    return *f;
}

// Opens (or creates) the database object for path. The object is stored in
// holder before the file is touched, so a failure leaves it there to close.
// A file without its equity table (an empty file, another program's
// database) is not one of ours: it is refused, and left as it is.
template <class Db>
void openOrCreateInto(std::unique_ptr<Db> &holder, const QString &path, const QString &keyTable,
                      bool dropLeftovers)
{
    holder = std::make_unique<Db>(0);
    if (QFileInfo::exists(path)) {
        holder->Open(path);
        if (!holder->table(keyTable))
            throw plat::DatabaseException(0, path + QStringLiteral(" holds no table ") + keyTable);
        holder->SqlExecute(kWarningsOff);
        // A table of an old working step that some files still carry.
        if (dropLeftovers && holder->table(QStringLiteral("table_6")))
            holder->DropTable(QStringLiteral("table_6"));
    } else {
        holder->Create(path, kSchemaVersion);
    }
}

// An archive whose tables still hold an imported file or a mirror (the
// program ended while one was shown) is brought back from its dump before
// anyone uses it. When that fails the mark stays, so the dump is never
// overwritten with that content.
void recoverArchive()
{
    if (!ArchiveDump::IsMarked(*aDb))
        return;
    try {
        ArchiveDump::Rebuild();
    } catch (const plat::Exception &) {
        // The archive window's next rebuild says why.
    }
}

template <class Db>
void closeAndClear(std::unique_ptr<Db> &holder)
{
    if (holder) {
        try {
            holder->Close();
        } catch (...) {
            // The object goes away anyway; a failing close has nothing to save.
        }
    }
    holder.reset();
}

// The rows the upgrade gives the sector table it adds: the default
// sectors.
void giveSectors(Database &db)
{
    LoadIndustries();
    SetIndustryDB(db);
}

void upgradeMainSchema(Database &db)
{
    Table &equity = tableOf(db, QStringLiteral("Equity"));
    equity.ChangeType(QStringLiteral("NoteDB"), FieldKind::Text, kTextSegment);
    fieldOf(equity, QStringLiteral("PerfDB")).setMaxLength(16);
    fieldOf(equity, QStringLiteral("TargDB")).setMaxLength(8);

    Table &choices = tableOf(db, QStringLiteral("Choices"));
    fieldOf(choices, QStringLiteral("SizeDB")).setMaxLength(13);
    fieldOf(choices, QStringLiteral("HolidayDB")).setMaxLength(13);

    // A file below the current version may hold the sector table already:
    // one made at this schema whose version was never set, because its
    // creation or a restore into it stopped short. Its table stays as it is,
    // and its sectors too; creating it again would fail this upgrade at
    // every start.
    Table *industry = db.table(QStringLiteral("Industry"));
    if (!industry) {
        // An upgraded file gets Letter without an index, unlike a new one.
        auto added = std::make_unique<Table>(QStringLiteral("Industry"));
        added->addField(QStringLiteral("Descript"), FieldKind::String, 45);
        added->addField(QStringLiteral("Letter"), FieldKind::String, 1);
        industry = db.CreateTable(std::move(added));
    }

    if (industry->RecordCount() == 0)
        giveSectors(db);
    else
        LoadIndustries();
}

void upgradeArchiveSchema(Database &db)
{
    Table &equity = tableOf(db, QStringLiteral("aEquity"));
    fieldOf(equity, QStringLiteral("NoteA"));
    fieldOf(equity, QStringLiteral("PerfA")).setMaxLength(16);
    fieldOf(equity, QStringLiteral("TargA")).setMaxLength(8);
    equity.ChangeType(QStringLiteral("NoteA"), FieldKind::Text, kTextSegment);
}

// RefusedFile::Sentence of an error that came as any exception.
QString reasonOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &known) {
        return RefusedFile::Sentence(known);
    } catch (...) {
        return QStringLiteral("The reason is unknown.");
    }
}

// The whole error for the launch log, the statement included.
QString logDetail(const std::exception &error)
{
    if (const auto *db = dynamic_cast<const plat::DatabaseException *>(&error))
        return QStringLiteral("database error ") + QString::number(db->number()) + QStringLiteral(": ")
            + db->message();
    if (const auto *own = dynamic_cast<const plat::Exception *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

// Brings one file to the current schema. All changes of a file are one
// transaction: a failure leaves the file exactly as it was, still at its old
// version, so the next start tries again from the same state; it comes out
// as an UnusableFile refusal, and a file that fails its check, which is
// not changed at all, as a DamagedFile. Any other error (a file that
// cannot be opened, one that is not a database) comes out as it is.
void upgradeFile(const QString &name, const QString &changedLine, const QString &failedLine,
                 void (*changes)(Database &))
{
    if (!QFileInfo(plat::DataFolder()).isDir())
        return;
    log(name + QStringLiteral(" not Nil"));
    const QString path = plat::DataFile(name);
    if (!QFileInfo::exists(path))
        return;
    const auto opened = [](int version) {
        log(QStringLiteral("tmpDB Database opened: schema# ") + QString::number(version));
    };

    // Most starts find the file current, which its header tells without
    // reading its tables; any other file is opened whole (a file that is not
    // a database fails there as it would).
    const int current = Database::FileSchemaVersion(path);
    if (current >= kSchemaVersion) {
        opened(current);
        return;
    }

    Database db; // plain: tables and fields are reached by name
    db.Open(path);
    db.SqlExecute(kWarningsOff);
    const int version = db.SchemaVersion();
    opened(version);
    if (version >= kSchemaVersion) {
        db.Close();
        return;
    }

    // The log tells what became of the changes: made, or failed (a full
    // disk, a file that cannot be written, a file that fails its check),
    // never made when they failed. It keeps the whole error; the user is
    // told its reason and what helps.
    const auto failed = [&](const QString &detail) {
        log(failedLine);
        log(detail);
    };

    // The changes rebuild tables from the rows they read: a file damaged in
    // a way that reads without an error would be committed as the damage
    // lets it read, and the rows it lost would be gone for good. Its old
    // tables are not the declared ones, so the check is SQLite's alone (a
    // database that declares no tables).
    try {
        db.RequireSound(Database());
    } catch (const plat::db::DamagedFileException &damaged) {
        // The main file's way out is its backup; the archive's is a copy
        // of its own.
        const QString helps = name == kMainDbName
            ? DatabaseMaintenance::BackupRoad()
            : QStringLiteral("Put a sound copy of it (one from before the damage) in %1, and the next start "
                             "upgrades it.")
                  .arg(plat::DataFolder());
        failed(damaged.message());
        throw RefusedFile::DamagedFile(damaged.number(),
                                       RefusedFile::Damaged(name, damaged.message(),
                                                            QStringLiteral("It was not upgraded and is kept as it was."),
                                                            helps));
    }

    const auto notMade = [&name](const QString &reason) {
        return QStringLiteral("the changes to \"%1\" could not be made. %2 The file is kept as it was; with "
                              "room on the disk and a file that can be written, the next start upgrades it.")
            .arg(name, reason);
    };
    try {
        Database::Transaction transaction(db);
        changes(db);
        db.setSchemaVersion(kSchemaVersion);
        transaction.commit();
    } catch (const std::exception &error) {
        failed(logDetail(error));
        throw RefusedFile::UnusableFile(RefusedFile::NumberOf(error), notMade(RefusedFile::Sentence(error)));
    } catch (...) {
        failed(QStringLiteral("an error of unknown kind"));
        throw RefusedFile::UnusableFile(plat::db::kCannotOpen, notMade(QStringLiteral("The reason is unknown.")));
    }
    log(changedLine);
    db.Flush();
    db.Close();
}

const QString kKeptAtStart = QStringLiteral("It is kept as it was.");

// The refusals of a main file that the start cannot use: one the engine
// calls damaged, and one that is not damaged but cannot be used as it is.
[[noreturn]] void refuseDamaged(int number, const QString &reason)
{
    throw RefusedFile::DamagedFile(
        number, RefusedFile::Damaged(kMainDbName, reason, kKeptAtStart, DatabaseMaintenance::BackupRoad()));
}
[[noreturn]] void refuseUnusable(const QString &cause, int number = plat::db::kCannotOpen)
{
    throw RefusedFile::UnusableFile(
        number, RefusedFile::Unusable(kMainDbName, cause, kKeptAtStart, DatabaseMaintenance::BackupRoad()));
}

// The refusal of the main file for an engine's error met while it was
// opened or checked.
[[noreturn]] void refuseFor(const plat::DatabaseException &error)
{
    if (plat::db::DamagedFileException::isDamage(error.number()))
        refuseDamaged(error.number(), error.reason());
    // A sound file in another program's hands: the backup is no way out of
    // that.
    if (plat::db::BusyFileException::isBusy(error.number()))
        throw RefusedFile::FileInUse(error.number(), RefusedFile::Busy(kMainDbName, kKeptAtStart));
    refuseUnusable(error.reason(), error.number());
}

// Whether the main file at path, one that can be read and written, holds
// any table; a file that is damaged or not one of ours is refused. Opening
// reads the file's first page, where the engine also finds a file cut
// short (its header counts more pages than the file has).
bool holdsTables(const QString &path)
{
    Database db; // plain: the file's own tables
    try {
        db.Open(path);
        if (db.tables().empty()) {
            // A schema that lists no table holds nothing only in a file
            // that passes the engine's check: a damaged schema page can
            // list none while the pages of the tables still hold their
            // rows, which the check finds used by nothing.
            db.RequireSound(Database());
        }
    } catch (const plat::db::DamagedFileException &damaged) {
        db.Close();
        refuseDamaged(damaged.number(), damaged.message());
    } catch (const plat::DatabaseException &error) {
        db.Close();
        refuseFor(error);
    }
    const bool any = !db.tables().empty();
    const bool ours = db.table(QStringLiteral("Equity")) != nullptr;
    db.Close();
    if (any && !ours)
        refuseUnusable(QStringLiteral("it is not a Brackwell database"));
    return any;
}

// The refusal of a lost main file beside a backup that the rebuild did not
// take: what was lost, the backup, the rebuild's reason, and the road to an
// empty database, which leaves the backup whole.
[[noreturn]] void refuseNotRebuilt(const QString &lost, const std::exception &error)
{
    throw RefusedFile::UnusableFile(
        RefusedFile::NumberOf(error),
        QStringLiteral("%1 It cannot be rebuilt from the backup \"%2\" of %3: %4 The backup is kept as it was. "
                       "Move it out of the data folder (%5) and start Brackwell again for an empty database.")
            .arg(lost, DatabaseMaintenance::kBackupName, DatabaseMaintenance::BackupDate(), RefusedFile::Sentence(error),
                 plat::DataFolder()));
}

} // namespace

std::vector<DumpRebuild::AddedTable> MainTablesAddedByUpgrade()
{
    return {{QStringLiteral("Industry"), giveSectors}};
}

QStringList CheckMainFile()
{
    const QString path = plat::DataFile(kMainDbName);
    const QFileInfo found(path);
    // A link to a file that is not there (on a drive that is not mounted,
    // say) is not a lost file: the file it leads to may be newer than any
    // backup.
    if (found.isSymLink() && !found.exists())
        refuseUnusable(QStringLiteral("it is a link to \"%1\", which is not there").arg(found.symLinkTarget()));
    if (found.isDir())
        refuseUnusable(QStringLiteral("it is a folder"));
    QString lost;
    if (!found.exists()) {
        lost = QStringLiteral("\"%1\" was missing from the data folder (%2).");
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            refuseUnusable(QStringLiteral("it cannot be read (%1)").arg(file.errorString()));
        const bool empty = file.size() == 0;
        file.close();
        if (!empty && !file.open(QIODevice::ReadWrite))
            refuseUnusable(QStringLiteral("it is read-only"));
        file.close();
        if (!empty && holdsTables(path))
            return {};
        // It holds nothing: out of the way of the rebuilt file or a new one.
        lost = QStringLiteral("\"%1\" in the data folder (%2) was empty.");
        if (!QFile::remove(path))
            log(QStringLiteral("The empty database could not be removed"));
    }

    lost = lost.arg(kMainDbName, plat::DataFolder());
    try {
        DatabaseMaintenance::Restore();
    } catch (const std::exception &error) {
        log(QStringLiteral("Database not rebuilt from its backup: ") + logDetail(error));
        // Without a backup, or beside one of 0 bytes, nothing is lost: the
        // start is a first start. Any other backup may hold what nothing
        // else does, and the quit of a first start would write the new
        // database's backup over it.
        if (QFileInfo(plat::DataFile(DatabaseMaintenance::kBackupName)).size() == 0)
            return {};
        refuseNotRebuilt(lost, error);
    }
    // The start's own steps open it.
    closeAndClear(mDb);
    log(QStringLiteral("Database rebuilt from its backup"));
    return {lost,
            QStringLiteral("It was rebuilt from the backup \"%1\" of %2; what was changed after that backup is not "
                           "in it.")
                .arg(DatabaseMaintenance::kBackupName, DatabaseMaintenance::BackupDate())};
}

void OpenOrCreate()
{
    const bool isMain = InDbName.compare(kMainDbName, Qt::CaseInsensitive) == 0;
    // The name selects the main database in any case, but the file is the
    // one main file: on a file system that tells cases apart, "CHARTS.VDB"
    // would otherwise be created beside it as a second, empty portfolio.
    const QString path = plat::DataFile(isMain ? kMainDbName : InDbName);
    if (!isMain) {
        // The archive has one owner at a time: while it is open (the archive
        // window) a copy uses it as it is and leaves it open.
        archiveReused = aDb && aDb->isOpen() && aDb->path() == path;
        if (archiveReused)
            return;
    }
    if (isMain)
        log(QStringLiteral("Database being initiated"));
    const bool isArchive = !isMain && InDbName.compare(kArchiveDbName, Qt::CaseInsensitive) == 0;
    try {
        if (isMain)
            openOrCreateInto(mDb, path, QStringLiteral("Equity"), true);
        else if (isArchive && ArchiveDump::RebuildsMissing())
            ArchiveDump::Rebuild();
        else
            openOrCreateInto(aDb, path, QStringLiteral("aEquity"), false);
        if (isArchive) {
            recoverArchive();
            ArchiveDump::SetOpeningFault({});
        }
        if (isMain)
            log(QStringLiteral("Database created/opened"));
    } catch (...) {
        if (isMain) {
            log(QStringLiteral("Database created/opened failed"));
            LaunchLog::boottext.Close();
            closeAndClear(mDb);
        } else {
            // The archive's check gives the reason (a rebuild's of a missing
            // archive, say).
            if (isArchive)
                ArchiveDump::SetOpeningFault(reasonOf(std::current_exception()));
            closeAndClear(aDb);
        }
    }
}

void UpdateApp()
{
    // The main file's changes that fail end the start: the file is still at
    // its old schema, which nothing after this reads, so the start ends here
    // with the reason rather than later on a table the old file lacks. The
    // log stays open for the start's report. Any other failure of the main
    // file (one that cannot be opened) is left to its opening, after this.
    try {
        upgradeFile(kMainDbName, QStringLiteral("Database updated"),
                    QStringLiteral("Database update failed"), upgradeMainSchema);
    } catch (const RefusedFile::Refusal &) {
        throw;
    } catch (...) {
        LaunchLog::boottext.Close();
        return;
    }
    try {
        upgradeFile(kArchiveDbName, QStringLiteral("Archive database updated"),
                    QStringLiteral("Archive database update failed"),
                    upgradeArchiveSchema);
        RemoveOldProgramFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/Brackwell"),
                               QCoreApplication::applicationFilePath());
    } catch (...) {
        LaunchLog::boottext.Close();
    }
}

bool RemoveOldProgramFolder(const QString &path, const QString &executablePath)
{
    const QFileInfo item(path);
    if (item.fileName() != QStringLiteral("Brackwell") || item.isSymLink() || !item.isDir())
        return false;
    const QString folder = item.canonicalFilePath();
    const QFileInfo exe(executablePath);
    const QString exeFile = exe.canonicalFilePath();
    const QString exeFolder = exe.canonicalPath();
    if (folder.isEmpty() || exeFile.isEmpty() || folder == exeFile || folder == exeFolder
        || exeFile.startsWith(folder + QLatin1Char('/')))
        return false;
    CleanUpApp(path);
    return !QFileInfo::exists(path);
}

} // namespace globalStuff
