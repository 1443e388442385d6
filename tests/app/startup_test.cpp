#include "AppFixture.h"

#include "app/Reachability.h"
#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBmain.h"
#include "menus/MenuItems.h"
#include "store/archivecopy.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace {

const QString kLog = QStringLiteral("launch messages.txt");

struct StartupTest : AppFixture {
    QString log() const { return QString::fromUtf8(data.read(kLog)); }
};

TEST_F(StartupTest, GoodStartWritesEachStepAndTheMainWindowRemovesTheLog)
{
    data.write(kLog, "left over from an earlier failed start\r");

    ASSERT_TRUE(App::Event_Open());
    const QString text = log();
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "Splashwindow opened\rSQLite initialized\rSQLite cache created\r")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("left over")));
    EXPECT_TRUE(text.contains(QStringLiteral("\rDatabase created/opened\r")));
    EXPECT_EQ(text.contains(QStringLiteral("Network reachability monitor initiated\r")),
              App::n->started());
    // Lines end in one carriage return and nothing else.
    EXPECT_TRUE(text.endsWith(QChar(u'\r')));
    EXPECT_FALSE(text.contains(QChar(u'\n')));
    EXPECT_FALSE(text.contains(QStringLiteral("\r\r")));
    EXPECT_TRUE(SplashWindow::exists());
    EXPECT_FALSE(App::fatal());
    EXPECT_TRUE(messages.texts().isEmpty());
    // A first start: the preferences record was missing, so its defaults
    // were written.
    EXPECT_TRUE(globalStuff::newbase);
    EXPECT_EQ(globalStuff::retrvdays, 30);
    // An archive copy can reach the archive window's list.
    EXPECT_TRUE(globalStuff::ArchiveListHook);

    mainWindow::instance()->show();
    EXPECT_FALSE(data.exists(kLog));
    EXPECT_TRUE(App::btext.isEmpty());
    EXPECT_FALSE(SplashWindow::exists());
    EXPECT_EQ(mainWindow::instance()->windowTitle(), QStringLiteral("Brackwell"));
    EXPECT_EQ(App::exitStatus(), 0);
}

TEST_F(StartupTest, FailedStartKeepsTheLogShowsOneFatalBoxAndTouchesNoDatabase)
{
    const QByteArray notADatabase("this is not a database file, it must stay as it is");
    data.write(QStringLiteral("charts.vdb"), notADatabase);

    EXPECT_FALSE(App::Event_Open());
    EXPECT_TRUE(App::fatal());
    EXPECT_EQ(App::exitStatus(), 1);
    EXPECT_FALSE(SplashWindow::exists());

    ASSERT_EQ(messages.texts().size(), 1);
    const QStringList lines = messages.last().split(QChar(u'\r'));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.mid(0, 9),
              (QStringList{QStringLiteral("Brackwell"), QStringLiteral("Fatal Error"), QString(),
                           QStringLiteral("Brackwell will close."), QString(),
                           QStringLiteral("Please contact Dunmorrow"),
                           QStringLiteral("...by email at info@example.com"), QString(),
                           QStringLiteral("...with the following information:")}));
    // The box names the step that failed, why, and where the log is.
    const QString failure =
        QStringLiteral("The start-up stopped at the main database: \"charts.vdb\" could not be "
                       "opened or created.");
    EXPECT_EQ(lines[9], failure + QStringLiteral(" The steps are listed in ") + data.file(kLog)
                  + QStringLiteral("."));

    ASSERT_TRUE(data.exists(kLog));
    // The log holds the steps that ran, then the same failure; the
    // database never opened.
    EXPECT_TRUE(log().startsWith(QStringLiteral("Splashwindow opened\r")));
    EXPECT_TRUE(log().endsWith(QStringLiteral("\r") + failure + QStringLiteral("\r")))
        << log().toStdString();
    EXPECT_FALSE(log().contains(QStringLiteral("Database created/opened\r")));

    // The quit after a failed start saves nothing: no backup is made from
    // the missing database, and the file is left alone.
    mainWindow::instance()->close();
    EXPECT_FALSE(data.exists(QStringLiteral("charts backup.xml")));
    EXPECT_EQ(data.read(QStringLiteral("charts.vdb")), notADatabase);
}

TEST_F(StartupTest, ALaunchLogThatCannotBeWrittenIsNamedInTheFatalBox)
{
    // A folder where the log should go: it can be neither removed nor written.
    ASSERT_TRUE(QDir(data.path()).mkpath(kLog));

    EXPECT_FALSE(App::Event_Open());
    EXPECT_TRUE(App::fatal());
    ASSERT_EQ(messages.texts().size(), 1);
    const QStringList lines = messages.last().split(QChar(u'\r'));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[9].startsWith(QStringLiteral(
        "The start-up stopped at the launch log: The launch log cannot be written.")))
        << lines[9].toStdString();
    EXPECT_FALSE(globalStuff::mDb);
}

TEST_F(StartupTest, QuitAfterAGoodStartSavesTheBackupAndClosesTheDatabase)
{
    ASSERT_TRUE(App::Event_Open());
    mainWindow *w = mainWindow::instance();
    w->show();
    ASSERT_TRUE(globalStuff::mDb);

    EXPECT_TRUE(App::_FileQuit_Action());
    EXPECT_TRUE(globalStuff::realClose);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(data.exists(QStringLiteral("charts backup.xml")));
    EXPECT_FALSE(globalStuff::mDb);
    EXPECT_EQ(App::exitStatus(), 0);
}

// What a restore killed part-way leaves beside the database goes at the next
// start, before the database is opened: also when the database then fails
// to open.
TEST_F(StartupTest, AStartRemovesTheFileOfAKilledRestoreAndItsJournal)
{
    const QString leftovers[] = {QStringLiteral("charts.vdb.restoring"),
                                 QStringLiteral("charts.vdb.restoring-journal")};
    for (bool goodDatabase : {true, false}) {
        SCOPED_TRACE(goodDatabase ? "good database" : "damaged database");
        resetProgramState();
        data.clear();
        if (!goodDatabase)
            data.write(QStringLiteral("charts.vdb"), "this is not a database file");
        for (const QString &name : leftovers)
            data.write(name, "part of a restored database");

        EXPECT_EQ(App::Event_Open(), goodDatabase);
        for (const QString &name : leftovers)
            EXPECT_FALSE(data.exists(name)) << name.toStdString();
        EXPECT_EQ(bool(globalStuff::mDb), goodDatabase);
    }
}

// The stored settings a second start reads: the captions switch and the
// history days.
struct StoredSettings {
    const char *sizeTokens;
    bool captionsShown;
    int retrvdays;
};

TEST_F(StartupTest, StoredSettingsGiveCaptionsAndHistoryDays)
{
    const StoredSettings cases[] = {
        {"5 0 1 5 2 1 0", true, 30},
        {"5 0 0 5 2 1 0", false, 30},
        {"5 0 1 0 2 1 0", true, 5},
    };
    for (const StoredSettings &c : cases) {
        SCOPED_TRACE(c.sizeTokens);
        resetProgramState();
        data.clear();
        ASSERT_TRUE(App::Event_Open());
        globalStuff::mDb->SqlExecute(QStringLiteral("update Choices set SizeDB = ?"),
                                     {QString::fromLatin1(c.sizeTokens)});
        resetProgramState();

        ASSERT_TRUE(App::Event_Open());
        EXPECT_FALSE(globalStuff::newbase);
        EXPECT_EQ(globalStuff::retrvdays, c.retrvdays);
        EXPECT_EQ(globalStuff::settimeperiod, globalStuff::autotime);
        mainWindow *w = mainWindow::instance();
        EXPECT_EQ(menus::sCaption()->text(), c.captionsShown ? QStringLiteral("Hide Icon Captions")
                                                       : QStringLiteral("Show Icon Captions"));
        const QStringList shown{QStringLiteral("Edit"),   QStringLiteral("Clear"),
                                QStringLiteral("Save"),   QStringLiteral("Remove"),
                                QStringLiteral("Fetch"),  QStringLiteral("Close")};
        const QAction *items[] = {w->TBmain1->TI1, w->TBmain1->TI2, w->TBmain1->TI3,
                                  w->TBmain1->TI4, w->TBmain1->TI5, w->TBmain1->TI7};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(TBmain::Caption(items[i]), c.captionsShown ? shown[i] : QString());
        EXPECT_EQ(w->searchField->Caption(),
                  c.captionsShown ? QStringLiteral("Search") : QString());
        EXPECT_EQ(TBmain::Caption(w->TBmain1->TI6), QStringLiteral("Untitled"));
    }
}

TEST(AppFlagsTest, FlagWordIsItsDecimalText)
{
    const std::pair<int, const char *> cases[] = {{-1, "-1"}, {0, "0"}, {2, "2"}, {65538, "65538"}};
    for (const auto &[flags, text] : cases)
        EXPECT_EQ(App::Flags(flags), QString::fromLatin1(text));
}

} // namespace

namespace {

// The quit stores the window's place unless the stored place is "0 0"
// (the window is then placed anew at every start).
TEST_F(StartupTest, QuitStoresTheWindowPositionUnlessItIsHeldAtZero)
{
    for (const char *stored : {"0 0", "10 20"}) {
        SCOPED_TRACE(stored);
        resetProgramState();
        data.clear();
        ASSERT_TRUE(App::Event_Open());
        globalStuff::mDb->SqlExecute(QStringLiteral("update Choices set PositionDB = ?"),
                                     {QString::fromLatin1(stored)});
        mainWindow *w = mainWindow::instance();
        w->show();
        w->move(40, 30);
        const QRect at = w->geometry();
        App::_FileQuit_Action();

        MyDB db;
        db.Open(data.file(QStringLiteral("charts.vdb")));
        auto rs = db.SqlSelect(QStringLiteral("select * from Choices"));
        ASSERT_TRUE(rs->FirstRecord());
        const QString expected = QString::fromLatin1(stored) == QStringLiteral("0 0")
            ? QStringLiteral("0 0")
            : QStringLiteral("%1 %2").arg(at.top()).arg(at.left());
        EXPECT_EQ(rs->field(QStringLiteral("PositionDB")).trimmed(), expected);
        db.Close();
    }
}

} // namespace
