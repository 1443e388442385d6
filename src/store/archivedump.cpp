#include "store/archivedump.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Settings.h"
#include "store/MyDB.h"
#include "store/RefusedFile.h"
#include "store/archivefollow.h"
#include "store/databases.h"
#include "store/dumprebuild.h"
#include "store/datetexts.h"
#include "store/globalStuff.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ArchiveDump {

namespace {

// The mark is a table of its own: it comes and goes with the transaction
// that fills the archive's tables, and a rebuilt file never has it.
const QString kMarkTable = QStringLiteral("shownContent");
// Where the rebuild builds the new file: beside the archive, so that the
// final rename stays on one file system.
const QString kRebuildingName = QStringLiteral("charts archive.vdb.rebuilding");
const QString kArchiveRoot = QStringLiteral("<DatabaseDesc Name=\"charts archi");

[[noreturn]] void refuse(const QString &reason) { throw plat::Exception(reason); }

void checkDumpHead(const QString &dumpPath)
{
    DumpRebuild::CheckHead(
        dumpPath, kArchiveRoot,
        {QStringLiteral("There is no archive dump \"%1\" to rebuild the archive from.").arg(kDumpName),
         QStringLiteral("The archive dump \"%1\" cannot be read.").arg(kDumpName),
         QStringLiteral("The file \"%1\" is not a dump of the archive database.").arg(kDumpName)});
}

// A dump the rebuild can use, judged by its two ends; throws plat::Exception
// with the reason when it is not.
void checkDump(const QString &dumpPath)
{
    checkDumpHead(dumpPath);
    if (!DumpRebuild::EndsWhole(dumpPath))
        refuse(QStringLiteral("The archive dump \"%1\" is cut short: it does not end as a dump ends.").arg(kDumpName));
}

// Opens the archive file that is there; a missing one stays missing (only
// OpenOrCreate makes a new archive, and never beside a readable dump).
void openArchiveFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    auto db = std::make_unique<MyADB>(0);
    db->Open(path);
    db->SqlExecute(QStringLiteral("set PROPERTY WarningMode to FALSE"));
    globalStuff::aDb = std::move(db);
}

void closeArchive()
{
    if (globalStuff::aDb) {
        try {
            globalStuff::aDb->Flush();
            globalStuff::aDb->Close();
        } catch (...) {
            // Nothing of it is needed any more: the rebuilt file replaces it.
        }
    }
    globalStuff::aDb.reset();
}

const QString kKept = QStringLiteral("No dump is written from it, and the archive and \"%1\" are kept as they were.");

// Why the last opening left no archive open (SetOpeningFault).
QString g_openingFault;

bool dumpHoldsAnything()
{
    const QFileInfo dump(plat::DataFile(kDumpName));
    return dump.exists() && dump.size() > 0;
}

void refuseMarkedDump(plat::db::Database &loaded, const DumpRebuild::Undescribed &)
{
    if (IsMarked(loaded))
        refuse(QStringLiteral("The archive dump holds an imported file or a mirror, not the archive."));
}

// Why the dump does not rebuild the archive, as a sentence; empty when it
// does. It is loaded as the rebuild loads it, into the rebuild's own file,
// which goes again either way: a dump can end whole and still not load
// (damaged in its middle, a field of a kind the archive cannot take), and
// only a dump that loads is offered as the way back.
QString rebuildFault()
{
    const QString dumpPath = plat::DataFile(kDumpName);
    const QString newPath = plat::DataFile(kRebuildingName);
    try {
        checkDump(dumpPath);
        MyADB fresh(0);
        DumpRebuild::Build(fresh, dumpPath, newPath, refuseMarkedDump);
    } catch (const plat::Exception &error) {
        return RefusedFile::Sentence(error);
    }
    DumpRebuild::RemoveWithJournal(newPath);
    return {};
}

// What helps with an archive that cannot be used (Helps), and whether that
// is the rebuild from the dump.
struct WayOut {
    QString helps;
    bool rebuilds = false;
};

WayOut wayOut()
{
    const QString soundCopy = QStringLiteral("Put a sound copy of \"%1\" (one from before the damage) in %2.")
                                  .arg(globalStuff::kArchiveDbName, plat::DataFolder());
    if (!dumpHoldsAnything())
        return {soundCopy};
    const QString dump = QStringLiteral("\"%1\" of %2").arg(kDumpName, DumpDate());
    const QString fault = rebuildFault();
    if (!fault.isEmpty())
        return {QStringLiteral("It cannot be rebuilt from %1: %2 %3").arg(dump, fault, soundCopy)};
    if (QFileInfo(plat::DataFile(globalStuff::kArchiveDbName)).isDir())
        return {QStringLiteral("Move the folder out of %1 and open the archive again: \"%2\" is then rebuilt from %3; "
                               "what was changed after that dump is not in it.")
                    .arg(plat::DataFolder(), globalStuff::kArchiveDbName, dump),
                true};
    return {QStringLiteral("Archives > \"Restore the Archive Database\" rebuilds it from %1; what was changed after "
                           "that dump is not in it.")
                .arg(dump),
            true};
}

[[noreturn]] void refuseArchive(const QString &reason)
{
    const WayOut way = wayOut();
    throw RefusedFile::DamagedFile(
        plat::db::kCannotOpen,
        RefusedFile::Damaged(globalStuff::kArchiveDbName, reason, kKept.arg(kDumpName), way.helps), way.rebuilds);
}

// Runs the archive's check (alone, or beside its dump) and words its
// refusal: a damaged archive is a DamagedFile, with the way back from its
// dump; one that another program holds is sound as far as anyone can tell,
// so it is refused as in use and nothing is offered in its place.
void checked(const std::function<void()> &work)
{
    bool rebuilds = false;
    const auto helps = [&rebuilds] {
        const WayOut way = wayOut();
        rebuilds = way.rebuilds;
        return way.helps;
    };
    try {
        RefusedFile::Checked(globalStuff::kArchiveDbName, kKept.arg(kDumpName), helps, work);
    } catch (const RefusedFile::DamagedFile &refusal) {
        throw RefusedFile::DamagedFile(refusal.number(), refusal.message(), rebuilds);
    }
}

// What the archive's check compares the file with: at the current schema
// the declared tables with their fields; an older archive, whose upgrade
// failed, has other fields, and gets SQLite's check alone.
class Declaration {
public:
    const plat::db::Database &of(const plat::db::Database &archive) const
    {
        return archive.SchemaVersion() >= kSchemaVersion ? static_cast<const plat::db::Database &>(m_current)
                                                         : m_older;
    }

private:
    const MyADB m_current{0};
    const plat::db::Database m_older;
};

// A missing archive that the opening could not rebuild from its dump, or
// make anew where there is no dump: the rebuild's or the engine's reason.
// The dump is kept; an empty archive beside it would have its dump written
// over the dump, so the way to one is the user's to take.
[[noreturn]] void refuseMissing()
{
    const QString reason = g_openingFault.isEmpty() ? QStringLiteral("The reason is unknown.") : g_openingFault;
    const QString missing = QStringLiteral("\"%1\" is missing from the data folder (%2)")
                                .arg(globalStuff::kArchiveDbName, plat::DataFolder());
    if (!dumpHoldsAnything())
        throw RefusedFile::UnusableFile(plat::db::kCannotOpen,
                                        QStringLiteral("%1, and none could be made: %2").arg(missing, reason));
    throw RefusedFile::UnusableFile(
        plat::db::kCannotOpen,
        QStringLiteral("%1, and it cannot be rebuilt from \"%2\" of %3: %4 \"%2\" is kept as it was. Move it out "
                       "of the data folder (%5) and open the archive again for an empty archive.")
            .arg(missing, kDumpName, DumpDate(), reason, plat::DataFolder()));
}

// Why the archive file could not be opened as the archive (OpenOrCreate
// left no archive open): the reason as a fragment of a sentence. A file
// that another program holds is no reason to give up on it: that is
// thrown as in use, in RefusedFile::Busy's words. A missing file is
// refused whole (refuseMissing).
QString unopenedReason()
{
    if (!QFileInfo::exists(plat::DataFile(globalStuff::kArchiveDbName)))
        refuseMissing();
    const QString path = plat::DataFile(globalStuff::kArchiveDbName);
    const QFileInfo file(path);
    if (file.isDir())
        return QStringLiteral("it is a folder, not a database file");
    if (file.size() == 0)
        return QStringLiteral("it is empty");
    if (!file.isReadable())
        return QStringLiteral("it cannot be read: the program has no permission");
    try {
        plat::db::Database probe;
        probe.Open(path);
        if (!probe.table(QStringLiteral("aEquity")))
            return plat::db::Database::Shortfall{QStringLiteral("aEquity"), {}}.text();
        return QStringLiteral("it could not be opened");
    } catch (const plat::DatabaseException &error) {
        // Held by another program: sound as far as anyone can tell.
        if (plat::db::BusyFileException::isBusy(error.number()))
            throw RefusedFile::FileInUse(error.number(),
                                         RefusedFile::Busy(globalStuff::kArchiveDbName, kKept.arg(kDumpName)));
        return QStringLiteral("it cannot be opened (%1)").arg(error.reason());
    }
}

// A damaged archive can read without an error and yield wrong rows (a page
// whose bookkeeping is off may read as an empty table): its dump would
// replace the copy the archive is rebuilt from, and the next rebuild would
// make the loss final and hide it. So the dump is written only from an
// archive that passes its check, which runs beside the dump; the dump
// replaces the old file only when both are done.
void soundDump(const QString &dumpPath)
{
    MyADB &archive = *globalStuff::aDb;
    const Declaration declared;
    checked([&] { archive.SoundDump(dumpPath, declared.of(archive)); });
}

} // namespace

void RequireSound()
{
    if (!globalStuff::aDb || !globalStuff::aDb->isOpen())
        refuseArchive(unopenedReason());
    const Declaration declared;
    try {
        checked([&declared] { globalStuff::aDb->RequireSound(declared.of(*globalStuff::aDb)); });
    } catch (const RefusedFile::Refusal &) {
        throw;
    } catch (const plat::DatabaseException &error) {
        // Only a file another program holds is in use (Checked words it);
        // any other error of the engine (a disk that fails to read) leaves
        // a file that cannot be used, for its reason.
        const WayOut way = wayOut();
        throw RefusedFile::UnusableFile(error.number(),
                                        RefusedFile::Unusable(globalStuff::kArchiveDbName,
                                                              QStringLiteral("it cannot be read (%1)").arg(error.reason()),
                                                              kKept.arg(kDumpName), way.helps),
                                        way.rebuilds);
    }
}

QString Helps() { return wayOut().helps; }

bool IsReadable()
{
    try {
        checkDump(plat::DataFile(kDumpName));
    } catch (const plat::Exception &) {
        return false;
    }
    return true;
}

bool RebuildsMissing() { return !QFileInfo::exists(plat::DataFile(globalStuff::kArchiveDbName)) && dumpHoldsAnything(); }

void SetOpeningFault(const QString &reason) { g_openingFault = reason; }

QString DumpDate() { return globalStuff::MakeFileStamp(QFileInfo(plat::DataFile(kDumpName)).lastModified()); }

void Write()
{
    if (!globalStuff::aDb || !globalStuff::aDb->isOpen())
        refuseArchive(unopenedReason());
    if (IsMarked(*globalStuff::aDb))
        refuse(QStringLiteral("The archive's tables hold an imported file or a mirror, not the archive; "
                              "the archive's dump is kept as it is."));
    soundDump(plat::DataFile(kDumpName));
    ArchiveFollow::Followed();
}

void Rebuild()
{
    const QString dumpPath = plat::DataFile(kDumpName);
    const QString archivePath = plat::DataFile(globalStuff::kArchiveDbName);
    const QString newPath = plat::DataFile(kRebuildingName);
    checkDump(dumpPath);
    MyADB fresh(0);
    DumpRebuild::Build(fresh, dumpPath, newPath, refuseMarkedDump);
    closeArchive();
    try {
        DumpRebuild::Replace(newPath, archivePath);
    } catch (...) {
        try {
            openArchiveFile(archivePath);
        } catch (...) {
            // The file in the archive's place cannot be opened: the failure
            // of the replacement is the reason to give.
        }
        throw;
    }
    openArchiveFile(archivePath);
    ArchiveFollow::Followed();
}

void Mark(plat::db::Database &archive)
{
    if (IsMarked(archive))
        return;
    auto mark = std::make_unique<plat::db::Table>(kMarkTable);
    mark->addField(QStringLiteral("what"), plat::db::FieldKind::String, 16);
    archive.CreateTable(std::move(mark));
}

bool IsMarked(const plat::db::Database &archive)
{
    const plat::db::Table *mark = archive.table(kMarkTable);
    return mark && mark->database();
}

} // namespace ArchiveDump
