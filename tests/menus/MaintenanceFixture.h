#pragma once
// The Database menu's backup, restore and defragmentation over a main
// database with two equities, a month and the journal row: the menu's
// commands that check the main file, the restore's question, and dumps of
// other databases or edited backups put in the backup's place.

#include "CommandFixture.h"

#include "platform/system/Wait.h"
#include "platform/ui/StaticText.h"
#include "store/DatabaseMaintenance.h"
#include "support/DamagedPages.h"
#include "support/FullDisk.h"
#include "support/ModesBindRoot.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/stat.h>

inline const QString kBackup = QStringLiteral("charts backup.xml");

// The one question before a restore, for a backup written at that moment.
inline QString restoreQuestion(const QString &when)
{
    return plat::MessageText(QStringLiteral("Restore the Database"),
                             {QStringLiteral("The database will be replaced by the backup \"charts backup.xml\" of ")
                                  + when + QStringLiteral("."),
                              QStringLiteral("Everything changed since that backup will be lost.")});
}

// The menu's commands that check the main file before they work from it:
// the item, the box's first line when it refuses, and what it kept.
struct CheckingCommand {
    int item;
    const char *failure;
    const char *kept;
};
inline const CheckingCommand kCheckingCommands[] = {
    {1, "The database was not backed up.", "The backup \"charts backup.xml\" is kept as it was."},
    {5, "The database file was not defragmented.", "The file is left as it was."},
};

class MaintenanceTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        addEquity(QStringLiteral("ABC Abc Corp"), QStringLiteral("20090105.101010"));
        addEquity(QStringLiteral("XYZ Xyz Mines"), QStringLiteral("20090105.101011"), QStringLiteral("6"));
        addMonth(QStringLiteral("20090105.101010"), 2009, 1, QStringLiteral("5,12.5,1000"));
        globalStuff::mDb->setSchemaVersion(5);
        globalStuff::GetBase();
    }
    bool store(int index)
    {
        w->equityTP->setCurrentIndex(0);
        return App::_store_Action(index);
    }
    // Writes a dump of some other database into the backup's place.
    template <class Db> void dumpOf(const std::function<void(Db &)> &fill)
    {
        const QString path = data.file(QStringLiteral("charts archive.vdb"));
        QFile::remove(path);
        Db db;
        db.Create(path);
        fill(db);
        db.Dump(data.file(kBackup));
        db.Close();
        QFile::remove(path);
    }
    // The good backup ("good.xml") changed by one statement, as the backup.
    void editedDump(const QString &sql)
    {
        // Named as the main file, so the dump's root names it too.
        QDir().mkpath(data.file(QStringLiteral("edit")));
        const QString path = data.file(QStringLiteral("edit/charts.vdb"));
        QFile::remove(path);
        plat::db::Database db;
        db.Create(path);
        db.LoadDump(data.file(QStringLiteral("good.xml")));
        db.SqlExecute(sql);
        db.Close();
        db.Open(path);
        db.Dump(data.file(QStringLiteral("edited.xml")));
        db.Close();
        QFile::remove(path);
        QFile::remove(data.file(kBackup));
        QFile::rename(data.file(QStringLiteral("edited.xml")), data.file(kBackup));
    }
    // A dump with one end tag in its middle misspelt, as a flipped bit
    // leaves it: the text reads, the document does not.
    static QByteArray withBrokenTag(const QByteArray &dump)
    {
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(dump.constData() + 2),
                                          (dump.size() - 2) / 2);
        const qsizetype at = text.indexOf(QStringLiteral("</"), text.size() / 2);
        EXPECT_GT(at, 0);
        text[at + 2] = QChar(text[at + 2].unicode() ^ 0x01);
        return dump.left(2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    }
    // The equities of SetUp and the journal row.
    static constexpr int kEquityRows = 3;
    void expectUnchanged(const QStringList &listBefore)
    {
        ASSERT_TRUE(globalStuff::mDb);
        EXPECT_TRUE(globalStuff::mDb->isOpen());
        EXPECT_EQ(count(QStringLiteral("Equity")), kEquityRows);
        EXPECT_EQ(count(QStringLiteral("Price")), 1);
        EXPECT_EQ(listed(), listBefore);
        EXPECT_FALSE(Waitwindow::exists() && Waitwindow::instance()->isVisible());
        EXPECT_FALSE(QGuiApplication::overrideCursor());
        EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb.restoring")));
    }
};
