#pragma once
// The archive window over an archive of 20 equities of 60 months and its
// dump, dated so that the boxes name it alike in every run: the archive and
// dump spoilt in the ways a disk or a user spoils them, and what the
// Archives menu offers over the window.

#include "ArchiveExchangeFixture.h"

#include "app/App.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "support/ShownInFront.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <functional>

namespace archivedamage {

// The dump's date, and how the boxes name it.
inline const QDateTime kDumpWritten(QDate(2008, 1, 5), QTime(9, 5));
inline const QString kDumpDate = QStringLiteral("Sat, Jan 5, 2008 - 9:05am");
inline const QString kKept = QStringLiteral(
    "No dump is written from it, and the archive and \"charts archive.xml\" are kept as they were.");
inline const QString kRestoreHelps = QStringLiteral(
    "Archives > \"Restore the Archive Database\" rebuilds it from \"charts archive.xml\" of Sat, Jan 5, 2008 - "
    "9:05am; what was changed after that dump is not in it.");
inline constexpr int kMonths = 1200;

// A start tag near the middle of the dump spoilt ("<R>" as "#R>"): the
// dump still ends as a dump ends, and its load stops at that line.
inline void breakTagInTheMiddle(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const QByteArray tag("<\0R\0>\0", 6);
    const qsizetype at = bytes.indexOf(tag, bytes.size() / 2 & ~qsizetype(1));
    ASSERT_GT(at, 0);
    bytes[at] = '#';
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QString box(const QStringList &lines)
{
    return QStringLiteral("Brackwell\rInformation\r\r") + lines.join(QChar(u'\r'));
}

class ArchiveDamageTest : public ArchiveExchangeTest {
protected:
    void SetUp() override
    {
        ArchiveExchangeTest::SetUp();
        App::_ApplicationAddMenuHandlers();
    }

    QString archivePath() const { return data.file(globalStuff::kArchiveDbName); }
    QByteArray dumpBytes() const { return data.read(ArchiveDump::kDumpName); }

    // 20 equities of 60 months each, in a new archive file at that schema.
    void seedMonths(int schema = kSchemaVersion)
    {
        closeWindow();
        QFile::remove(archivePath());
        QDir(data.path()).rmdir(globalStuff::kArchiveDbName);
        plat::EnsureDataFolder();
        MyADB db;
        db.Create(archivePath());
        db.setSchemaVersion(schema);
        plat::db::Database::Transaction tx(db);
        for (int e = 0; e < 20; ++e) {
            ArchivedEquity one;
            one.descript = QStringLiteral("E%1.L - Equity %1").arg(e, 2, 10, QChar(u'0'));
            one.id = QStringLiteral("201901%1.000001").arg(e, 2, 10, QChar(u'0'));
            for (int m = 0; m < 60; ++m)
                one.months.push_back({2000 + m / 12, 1 + m % 12, QStringLiteral("/01 1.00*100/02 1.25*300")});
            append(db, one);
        }
        tx.commit();
    }

    // The window's first opening dumps the sound archive; the dump is then
    // dated kDumpWritten. Its bytes.
    QByteArray dumpOnce()
    {
        QFile::remove(data.file(ArchiveDump::kDumpName));
        open();
        closeWindow();
        QFile dump(data.file(ArchiveDump::kDumpName));
        EXPECT_TRUE(dump.open(QIODevice::ReadWrite));
        EXPECT_TRUE(dump.setFileTime(kDumpWritten, QFileDevice::FileModificationTime));
        EXPECT_FALSE(dumpBytes().isEmpty());
        return dumpBytes();
    }

    static void closeWindow()
    {
        if (ArchiveWindow::exists())
            ArchiveWindow::instance()->close();
        ArchiveWindow::destroyInstance();
    }

    static qint64 months()
    {
        return globalStuff::aDb ? globalStuff::aDb->SqlSelect(QStringLiteral("select * from aPrice"))->RecordCount()
                                : -1;
    }

    // Whether the Archives menu offers the item, refreshed as for the
    // window in front.
    static bool offered(QAction *item)
    {
        EXPECT_TRUE(testsupport::showInFront(ArchiveWindow::instance(), 1000));
        EnableMenuItems();
        return item->isEnabled();
    }

    // The dump's text edited, written back in the dump's UTF-16 and dated
    // kDumpWritten again.
    void editDump(const std::function<void(QString &)> &edit)
    {
        const QByteArray bytes = dumpBytes();
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
        edit(text);
        data.write(ArchiveDump::kDumpName,
                   QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
        dateDump();
    }
    void dateDump()
    {
        QFile dump(data.file(ArchiveDump::kDumpName));
        ASSERT_TRUE(dump.open(QIODevice::ReadWrite));
        ASSERT_TRUE(dump.setFileTime(kDumpWritten, QFileDevice::FileModificationTime));
    }

    // The archive file's bytes, or nothing when it is no file.
    QByteArray archiveBytes() const
    {
        return QFileInfo(archivePath()).isFile() ? data.read(globalStuff::kArchiveDbName) : QByteArray();
    }
};

} // namespace archivedamage
