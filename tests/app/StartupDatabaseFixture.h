#pragma once
// The fixtures of the start's tests of the main database file: the start
// and its "Fatal Error" box, and a home whose backup holds every row, with
// the quit and the road a box gives.

#include "AppFixture.h"
#include "app/Reachability.h"
#include "platform/system/Settings.h"
#include "support/DamagedPages.h"
#include "support/FullDisk.h"
#include "support/ModesBindRoot.h"
#include "support/SampleOffer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <map>

const QString kLog = QStringLiteral("launch messages.txt");
const QString kMain = QStringLiteral("charts.vdb");
const QString kBackup = QStringLiteral("charts backup.xml");

struct StartupDatabaseTest : AppFixture {
    QString log() const { return QString::fromUtf8(data.read(kLog)); }

    // A main database as a full start leaves it, with an equity, its prices
    // and a note, and a sector of the user's, so that every tree holds rows.
    void makeMainDatabase()
    {
        ASSERT_TRUE(App::Event_Open());
        mainWindow::instance()->show();
        ASSERT_FALSE(App::fatal());
        globalStuff::mDb->SqlExecute(
            QStringLiteral("insert into Equity (DescriptDB, equityIDDB, NoteDB) values (?, ?, ?)"),
            {QStringLiteral("ABX-T - Barrick Gold"), QStringLiteral("20070315.093000"),
             QStringLiteral("bought on the dip")});
        globalStuff::mDb->SqlExecute(
            QStringLiteral("insert into Price (MonthDB, YearDB, priceIDDB) values (3, 2007, ?)"),
            {QStringLiteral("20070315.093000")});
        globalStuff::mDb->SqlExecute(QStringLiteral("insert into Industry (Descript, Letter) values (?, ?)"),
                                     {QStringLiteral("Gold Mining"), QStringLiteral("a")});
        resetProgramState();
        messages.clear();
    }

    // The start as the program runs it: the application's part, then the
    // main window's opening. Whether it got through.
    bool start()
    {
        if (!App::Event_Open())
            return false;
        mainWindow::instance()->show();
        return !App::fatal();
    }

    // A failed start: one "Fatal Error" box that names the step and the
    // reason, the launch log kept and ending with the same, the window
    // hidden. The box's last line.
    QString expectFatalBox()
    {
        EXPECT_TRUE(App::fatal());
        EXPECT_FALSE(mainWindow::instance()->isVisible());
        EXPECT_EQ(messages.texts().size(), 1);
        if (messages.texts().isEmpty())
            return {};
        const QStringList lines = messages.last().split(QChar(u'\r'));
        EXPECT_EQ(lines.size(), 10);
        if (lines.size() != 10)
            return {};
        EXPECT_EQ(lines[1], QStringLiteral("Fatal Error"));
        EXPECT_TRUE(lines[9].startsWith(QStringLiteral("The start-up stopped at ")))
            << lines[9].toStdString();
        EXPECT_TRUE(lines[9].endsWith(QStringLiteral(" The steps are listed in ") + data.file(kLog)
                                      + QStringLiteral(".")))
            << lines[9].toStdString();
        const QString what = lines[9].left(lines[9].indexOf(QStringLiteral(" The steps")));
        // The log's last line names the same step; it keeps the whole
        // error (an engine's statement with it), the box its reason.
        const QStringList logLines = log().split(QChar(u'\r'), Qt::SkipEmptyParts);
        const QString step = what.left(what.indexOf(QStringLiteral(": ")) + 2);
        EXPECT_TRUE(!logLines.isEmpty() && logLines.last().startsWith(step)) << log().toStdString();
        return what;
    }
};

// A home of three equities with a year of months each, in an emptied data
// folder, quit once, so that its backup holds them all; the backup then dated 15 March 2024, 9:30 in
// the morning, which the boxes give in the program's words.
struct HomeTest : StartupDatabaseTest {
    static constexpr int kEquities = 3;
    static constexpr int kMonths = 12;
    const QString date = QStringLiteral("Fri, Mar 15, 2024 - 9:30am");

    void SetUp() override
    {
        StartupDatabaseTest::SetUp();
        // The sample offer would show on a first start.
        Reachability::setTestNetworkUp(true);
    }
    void TearDown() override
    {
        ForgetSampleOffer();
        Reachability::setTestNetworkUp(std::nullopt);
        StartupDatabaseTest::TearDown();
    }

    void makeHome()
    {
        resetProgramState();
        messages.clear();
        data.clear();
        ASSERT_TRUE(start());
        ForgetSampleOffer();
        for (int e = 1; e <= kEquities; ++e) {
            const QString id = QStringLiteral("2007031%1.093000").arg(e);
            globalStuff::mDb->SqlExecute(
                QStringLiteral("insert into Equity (DescriptDB, equityIDDB, NoteDB) values (?, ?, ?)"),
                {QStringLiteral("E%1-T - Equity number %1").arg(e), id, QStringLiteral("a note")});
            for (int month = 1; month <= kMonths; ++month)
                globalStuff::mDb->SqlExecute(
                    QStringLiteral("insert into Price (MonthDB, YearDB, DayStringDB, priceIDDB) "
                                   "values (?, 2023, ?, ?)"),
                    {month, QStringLiteral("/01 12.50*120000"), id});
        }
        ASSERT_EQ(quit(), 0);
        QFile backup(data.file(kBackup));
        ASSERT_TRUE(backup.open(QIODevice::ReadWrite));
        ASSERT_TRUE(backup.setFileTime(QDateTime(QDate(2024, 3, 15), QTime(9, 30)),
                                       QFileDevice::FileModificationTime));
        backup.close();
        resetProgramState();
        messages.clear();
    }

    // The quit as Ctrl+Q asks it; the program's exit status.
    int quit()
    {
        globalStuff::realClose = true;
        mainWindow *w = mainWindow::instance();
        w->close();
        return w->closeStatus;
    }

    // The equities and the months of a database file.
    static std::pair<int, int> rowsOf(const QString &path)
    {
        damaged::Sqlite file(path);
        return {damaged::firstValue(file.db, "select count(*) from Equity").toInt(),
                damaged::firstValue(file.db, "select count(*) from Price").toInt()};
    }
    // The same of the backup, loaded into a file of its own.
    std::pair<int, int> rowsOfBackup() const
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("loaded.vdb"));
        {
            plat::db::Database loaded;
            loaded.Create(path);
            loaded.LoadDump(data.file(kBackup));
            loaded.Close();
        }
        return rowsOf(path);
    }

    // The home's rows: its equities with the journal's row, and their
    // months.
    static std::pair<int, int> homeRows() { return {1 + kEquities, kEquities * kMonths}; }
    // Those of a first start: the journal's row alone.
    static std::pair<int, int> newRows() { return {1, 0}; }

    // The main file, or what stands in its place, moved out of the data
    // folder (to a folder beside it, on the same file system).
    void moveAway()
    {
        away = std::make_unique<QTemporaryDir>(QFileInfo(data.path()).path() + QStringLiteral("/away-XXXXXX"));
        ASSERT_TRUE(away->isValid());
        ASSERT_TRUE(QDir().rename(data.file(kMain), QDir(away->path()).filePath(kMain)));
    }
    std::unique_ptr<QTemporaryDir> away;

    // After a start that refused the main file: the quit keeps every file
    // as it was (main is what stands in the main file's place, backup the
    // backup's bytes, empty when there is none). Then the road the box
    // named: the file moved away, the next start rebuilds it from the
    // backup, or, without one, is a first start.
    void quitKeepingThenTakeTheRoad(const QByteArray &main, const QByteArray &backup)
    {
        EXPECT_EQ(quit(), 1);
        EXPECT_EQ(data.read(kMain), main);
        EXPECT_FALSE(data.exists(QStringLiteral("charts.vdb-journal")));
        EXPECT_EQ(data.read(kBackup), backup);

        moveAway();
        resetProgramState();
        messages.clear();
        ASSERT_TRUE(start());
        if (!backup.isEmpty()) {
            EXPECT_EQ(messages.texts().size(), 1);
            EXPECT_TRUE(messages.last().contains(
                QStringLiteral("It was rebuilt from the backup \"charts backup.xml\" of ") + date))
                << messages.last().toStdString();
            EXPECT_EQ(rowsOf(data.file(kMain)), homeRows());
        } else {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
            EXPECT_TRUE(SampleWindow::exists()) << "no sample offer";
            EXPECT_EQ(rowsOf(data.file(kMain)), newRows());
        }
    }

    // What helps with a main file the start cannot use: the road to its
    // backup.
    QString road() const
    {
        return QStringLiteral("Move \"charts.vdb\" out of the data folder (%1) and start Brackwell again: it is "
                              "rebuilt from the backup \"charts backup.xml\" of %2.")
            .arg(plat::DataFolder(), date);
    }
};
