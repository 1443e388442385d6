#include "store/archivedump.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Settings.h"
#include "store/MyDB.h"
#include "store/RefusedFile.h"
#include "store/databases.h"
#include "store/dumprebuild.h"
#include "store/globalStuff.h"

#include <QFileInfo>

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

void openArchiveFile(const QString &path)
{
    auto db = std::make_unique<MyADB>(0);
    if (QFileInfo::exists(path)) {
        db->Open(path);
    } else {
        db->Create(path, kSchemaVersion);
    }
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

// A damaged archive can read without an error and yield wrong rows (a page
// whose bookkeeping is off may read as an empty table): its dump would
// replace the copy the archive is rebuilt from, and the next rebuild would
// make the loss final and hide it. So the dump is written only from an
// archive that passes its check: SQLite's integrity check, and at the
// current schema the declared tables with their fields (an older archive,
// whose upgrade failed, has other fields). The check runs beside the dump,
// which replaces the old file only when both are done. An archive that
// another program holds is refused as such, not as a damaged one.
void soundDump(const QString &dumpPath)
{
    RefusedFile::Checked(
        globalStuff::kArchiveDbName,
        QStringLiteral("No dump is written from it, and the archive and \"%1\" are kept as they were.").arg(kDumpName),
        QStringLiteral("Put a sound copy of \"%1\" (one from before the damage) in %2.")
            .arg(globalStuff::kArchiveDbName, plat::DataFolder()),
        [&dumpPath] {
            MyADB &archive = *globalStuff::aDb;
            const MyADB current(0);
            const plat::db::Database older;
            const plat::db::Database &declared = archive.SchemaVersion() >= kSchemaVersion
                ? static_cast<const plat::db::Database &>(current) : older;
            archive.SoundDump(dumpPath, declared);
        });
}

} // namespace

void Write()
{
    if (!globalStuff::aDb || !globalStuff::aDb->isOpen())
        refuse(QStringLiteral("The archive database is not open."));
    if (IsMarked(*globalStuff::aDb))
        refuse(QStringLiteral("The archive's tables hold an imported file or a mirror, not the archive; "
                              "the archive's dump is kept as it is."));
    soundDump(plat::DataFile(kDumpName));
}

void Rebuild()
{
    const QString dumpPath = plat::DataFile(kDumpName);
    const QString archivePath = plat::DataFile(globalStuff::kArchiveDbName);
    const QString newPath = plat::DataFile(kRebuildingName);
    checkDumpHead(dumpPath);
    MyADB fresh(0);
    DumpRebuild::Build(fresh, dumpPath, newPath, [](plat::db::Database &loaded, const DumpRebuild::Undescribed &) {
        if (IsMarked(loaded))
            refuse(QStringLiteral("The archive dump holds an imported file or a mirror, not the archive."));
    });
    closeArchive();
    try {
        DumpRebuild::Replace(newPath, archivePath);
    } catch (...) {
        openArchiveFile(archivePath);
        throw;
    }
    openArchiveFile(archivePath);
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
