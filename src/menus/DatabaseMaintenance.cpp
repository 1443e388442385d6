#include "menus/DatabaseMaintenance.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Settings.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/globalStuff.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cerrno>
#include <cstring>

namespace DatabaseMaintenance {

namespace {

using plat::db::Database;

// The restore builds the new file under this name beside the main file, so
// that the final rename stays on one file system and happens in one step.
const QString kRestoringName = QStringLiteral("charts.vdb.restoring");
// Whatever identifies a dump lies within its first bytes.
constexpr int kHeadBytes = 135;

[[noreturn]] void refuse(const QString &reason) { throw plat::Exception(reason); }

void removeWithJournal(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// The dump must be a whole-database dump of a file named "charts.vdb".
void checkHead(const QString &dumpPath)
{
    QFile file(dumpPath);
    if (!file.exists())
        refuse(QStringLiteral("There is no backup file \"%1\" to restore from.").arg(kBackupName));
    if (!file.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("The backup file \"%1\" cannot be read: %2").arg(kBackupName, file.errorString()));
    const QByteArray head = file.read(kHeadBytes);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(head.constData()),
                                            head.size() / 2);
    const QString root = QStringLiteral("<DatabaseDesc Name=\"%1\"").arg(globalStuff::kMainDbName);
    if (!text.contains(root, Qt::CaseInsensitive))
        refuse(QStringLiteral("The file \"%1\" is not a backup of the Brackwell database.").arg(kBackupName));
}

// The loaded file must hold the main database's tables with their fields
// and the one preferences record.
void checkLoaded(Database &loaded)
{
    const MyDB declared;
    for (const auto &table : declared.tables()) {
        const plat::db::Table *found = loaded.table(table->name());
        if (!found)
            refuse(QStringLiteral("The backup has no table %1.").arg(table->name()));
        for (const auto &field : table->fields()) {
            const plat::db::Field *f = found->field(field->name());
            if (!f || f->kind() != field->kind())
                refuse(QStringLiteral("The backup's table %1 lacks the field %2.").arg(table->name(), field->name()));
        }
    }
    if (loaded.tables().size() != declared.tables().size())
        refuse(QStringLiteral("The backup holds tables that are not Brackwell's."));
    auto rs = loaded.SqlSelect(QStringLiteral("select count(*) as n from Choices"));
    const int rows = rs->FirstRecord() ? rs->field(QStringLiteral("n")).toInt() : 0;
    rs.reset();
    if (rows != 1)
        refuse(QStringLiteral("The backup holds %1 preferences records instead of one.").arg(rows));
}

void buildRestoredFile(const QString &dumpPath, const QString &newPath)
{
    Database restored;
    try {
        restored.Create(newPath);
        restored.LoadDump(dumpPath);
        checkLoaded(restored);
        restored.setSchemaVersion(kSchemaVersion);
        restored.Flush();
        restored.Close();
    } catch (...) {
        restored.Close();
        removeWithJournal(newPath);
        throw;
    }
}

} // namespace

void Backup()
{
    // The dump writes a new file and renames it over the old backup only
    // when complete, so a failure keeps the old one whole.
    globalStuff::mDb->Dump(plat::DataFile(kBackupName));
}

void Restore()
{
    const QString dumpPath = plat::DataFile(kBackupName);
    const QString mainPath = plat::DataFile(globalStuff::kMainDbName);
    const QString newPath = plat::DataFile(kRestoringName);
    // Also what an interrupted restore left behind.
    removeWithJournal(newPath);
    checkHead(dumpPath);
    buildRestoredFile(dumpPath, newPath);

    globalStuff::mDb->Flush();
    globalStuff::mDb->Close();
    if (std::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(mainPath).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        removeWithJournal(newPath);
        globalStuff::mDb->Open(mainPath);
        refuse(QStringLiteral("The restored database could not replace \"%1\": %2").arg(globalStuff::kMainDbName, reason));
    }
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    if (!globalStuff::mDb)
        refuse(QStringLiteral("The restored database could not be opened."));
}

void Defragment()
{
    globalStuff::mDb->SqlExecute(QStringLiteral("DEFRAGMENT"));
    globalStuff::mDb->SqlExecute(QStringLiteral("COMPACT"));
}

} // namespace DatabaseMaintenance
