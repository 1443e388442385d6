// Removing an equity: each choice of the wait window and of the equity
// list's contextual menu, against both files; an earlier archive copy
// replaced; the update list, tabs and charts of the equity; the bulk run
// with the selection elsewhere; and failures at the archive's opening, in
// the middle of the copy and at the main delete, none of which loses data.

#include "EditorFixture.h"

#include "app/App.h"
#include "controls/NoteBookContainer.h"
#include "controls/TabPanelContainer.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/WindowOpeners.h"
#include "menus/GraphsMenu.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Settings.h"
#include "platform/ui/WindowList.h"
#include "store/archivecopy.h"
#include "charts/GraphWindow.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"
#include "windows/Waitwindow.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QToolButton>

namespace {

// Ids as Equity stores them in equityIDDB. Price and the archive's two tables use the same value,
// so one id finds everything held of an equity in either file.
const QString kAbc = QStringLiteral("20080101.000001");
const QString kXyz = QStringLiteral("20080101.000002");
const QString kQq = QStringLiteral("20080101.000003");

class RemovalTest : public EditorTest {
protected:
    // Two equities get three months each and kQq gets none, which makes it both the untouched
    // neighbour and the case without prices. The records go in before load(), which fills the
    // equity list from them.
    void SetUp() override
    {
        EditorTest::SetUp();
        add(equity(kAbc, "ABC - Abc Inc", "bMarket Perform2", "25"));
        add(equity(kXyz, "XYZ - Xyz Corp", "kOutPerform0"));
        add(equity(kQq, "QQ - Qq Ltd", "kOutPerform0"));
        for (const QString &id : {kAbc, kXyz})
            for (int month : {1, 2, 3})
                month_(id, month);
        load();
        QStringList cells(FetchCell::Count);
        // kAbc gets two rows in the update list, so a removal that takes out only the first match
        // leaves its id behind and is caught.
        for (const QString &id : {kAbc, kXyz, kAbc}) {
            cells[FetchCell::Text] = id == kAbc ? "ABC - Abc Inc... Last" : "XYZ - Xyz Corp... Last";
            cells[FetchCell::EquityId] = id;
            w->fetchLB->AddRow(cells);
        }
    }
    void TearDown() override
    {
        // Counts down because a chart that closes can drop out of the window list, which would
        // shift the windows after it and make a rising index skip one.
        for (int i = plat::WindowCount() - 1; i >= 0; --i)
            if (auto *chart = qobject_cast<GraphWindow *>(plat::WindowAt(i)))
                chart->close();
        // Objects given to deleteLater() go only when their event is delivered. No event loop runs
        // between tests, so the event is sent here, before the windows and databases they might
        // still use are taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NotePadWin::destroyInstance();
        TableWindow::destroyInstance();
        GraphsMenu::instance().reset();
        // A test that stops at an ASSERT can leave the archive open. It is closed before the base
        // fixture cleans up.
        if (globalStuff::aDb) {
            globalStuff::aDb->Close();
            globalStuff::aDb.reset();
        }
        EditorTest::TearDown();
    }
    static void month_(const QString &id, int month)
    {
        // The day string holds one slot, a two-digit day followed by its price: month 2 gives
        // "/012/", day 01 with the price 2.
        globalStuff::mDb->SqlExecute(QStringLiteral("insert into Price (MonthDB, YearDB, DayStringDB, DayStringhlDB, "
                                                    "priceIDDB) values (?, 2008, ?, '/', ?)"),
                                     {month, QStringLiteral("/01%1/").arg(month), id});
    }

    // What the two files hold of an equity: its Equity row and its months.
    struct Held {
        int rows, months;
        // Lets one EXPECT_EQ compare rows and months together. A Held written inside such a macro
        // needs parentheses around it, or the comma in its braces would split the macro's
        // arguments.
        bool operator==(const Held &) const = default;
    };
    static Held inMain(const QString &id)
    {
        return {count(QStringLiteral("select * from Equity where equityIDDB = ?"), {id}),
                count(QStringLiteral("select * from Price where priceIDDB = ?"), {id})};
    }
    // Reads through a connection of its own, not globalStuff::aDb, so it counts what has really
    // reached the file.
    static Held inArchive(const QString &id)
    {
        const QString path = plat::DataFile(globalStuff::kArchiveDbName);
        // A test may ask before the first copy is made, and a missing file then counts as nothing
        // archived.
        if (!QFile::exists(path))
            return {0, 0};
        MyADB archive;
        archive.Open(path);
        auto rows = archive.SqlSelect(QStringLiteral("select * from aEquity where equityIDA = ?"), {id});
        auto months = archive.SqlSelect(QStringLiteral("select * from aPrice where priceIDA = ?"), {id});
        // The counts are taken out first, because the record sets are released before the
        // connection they came from is closed.
        const Held held{rows->RecordCount(), months->RecordCount()};
        rows.reset();
        months.reset();
        archive.Close();
        return held;
    }
    QStringList updateIds() const
    {
        QStringList ids;
        for (int r = 0; r < w->fetchLB->ListCount(); ++r)
            ids << w->fetchLB->Cell(r, FetchCell::EquityId);
        return ids;
    }
    // Remove, as the editor's Remove does, answering the wait window.
    void removeAnswering(const QString &id, const std::function<void(Waitwindow *)> &answer)
    {
        // The order matters. The answer is queued first and runs when the event loop next turns,
        // which has to happen inside PBAction for the wait window to be answered. Queued
        // afterwards, it would come too late.
        select(id);
        QTimer::singleShot(0, [answer] { answer(Waitwindow::instance()); });
        w->PBAction(3);
    }
    // Takes the action as a pointer to member, since the wait window's toolbar is looked up only
    // when the answer runs. The click goes to the tool button Qt made for the action, so the test
    // takes the same way as a user.
    static std::function<void(Waitwindow *)> click(QAction *TBRemove::*item)
    {
        return [item](Waitwindow *ww) {
            QTest::mouseClick(qobject_cast<QToolButton *>(ww->TBRemove1->widgetForAction(ww->TBRemove1->*item)),
                              Qt::LeftButton);
        };
    }
    static std::function<void(Waitwindow *)> key(Qt::Key k)
    {
        return [k](Waitwindow *ww) { QTest::keyClick(ww, k); };
    }
};

TEST_F(RemovalTest, EachChoiceOfTheWaitWindow)
{
    struct Case {
        const char *what;
        std::function<void(Waitwindow *)> answer;
        Held main, archive;
        bool listed;
    };
    // The cases share one equity and build on each other. The first three must leave the main file
    // at one row and three months, so the choice that deletes comes last. It also finds the copy
    // made by Archive Only and must still end with three months, not six.
    const std::vector<Case> cases = {
        {"Close", click(&TBRemove::TR4), {1, 3}, {0, 0}, true},
        {"Esc", key(Qt::Key_Escape), {1, 3}, {0, 0}, true},
        {"Archive Only", click(&TBRemove::TR3), {1, 3}, {1, 3}, true},
        {"Return: archive and remove", key(Qt::Key_Return), {0, 0}, {1, 3}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        removeAnswering(kAbc, c.answer);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
        EXPECT_EQ(inMain(kAbc), c.main);
        EXPECT_EQ(inArchive(kAbc), c.archive);
        // rowOfId gives a negative row for an id that is not in the equity list.
        EXPECT_EQ(rowOfId(kAbc) >= 0, c.listed);
        EXPECT_EQ(updateIds().contains(kAbc), c.listed);
        // The request is cleared after each answer, a cancelled one included, so that a later
        // removal cannot act on an old id.
        EXPECT_TRUE(globalStuff::EditRecID.isEmpty());
        EXPECT_FALSE(globalStuff::aDb);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // Plain Remove: gone from the main file, nothing archived.
    removeAnswering(kXyz, click(&TBRemove::TR1));
    EXPECT_EQ(inMain(kXyz), (Held{0, 0}));
    // The archive file exists by now, from the copies of kAbc, so the zeros come from the tables
    // and not from a missing file.
    EXPECT_EQ(inArchive(kXyz), (Held{0, 0}));
    EXPECT_EQ(updateIds(), QStringList{});
    EXPECT_EQ(inMain(kQq), (Held{1, 0}));
}

TEST_F(RemovalTest, TheContextualMenuAndAnEarlierCopy)
{
    // Archive only, then a month more, then archive and remove: the second
    // copy replaces the first whole.
    globalStuff::EditRecID = kAbc + "^";
    select(kAbc);
    w->RemoveFinal();
    EXPECT_EQ(inArchive(kAbc), (Held{1, 3}));
    // The selection is dropped even though the equity is still in the list.
    EXPECT_EQ(lb->ListIndex(), -1);
    // Changes both tables between the copies. An unreplaced copy would show three months and the
    // old name, and one added to the first would show two rows and seven months.
    month_(kAbc, 4);
    globalStuff::mDb->SqlExecute(QStringLiteral("update Equity set DescriptDB = 'ABC - Abc Renamed' where equityIDDB = ?"),
                                 {kAbc});
    globalStuff::EditRecID = kAbc + "*";
    w->RemoveFinal();
    EXPECT_EQ(inArchive(kAbc), (Held{1, 4}));
    EXPECT_EQ(inMain(kAbc), (Held{0, 0}));
    MyADB archive;
    archive.Open(plat::DataFile(globalStuff::kArchiveDbName));
    auto row = archive.SqlSelect(QStringLiteral("select * from aEquity"));
    // The select has no condition, so this is the only row in the whole table. It must be there
    // before its field is read.
    ASSERT_EQ(row->RecordCount(), 1);
    row->FirstRecord();
    EXPECT_EQ(row->field("DescriptA"), "ABC - Abc Renamed");
    row.reset();
    archive.Close();

    // An equity without months archives without months; an id without an
    // Equity row copies and deletes nothing.
    globalStuff::EditRecID = kQq + "*";
    w->RemoveFinal();
    EXPECT_EQ(inArchive(kQq), (Held{1, 0}));
    EXPECT_EQ(inMain(kQq), (Held{0, 0}));
    globalStuff::EditRecID = "20080101.999999*";
    w->RemoveFinal();
    EXPECT_EQ(inArchive("20080101.999999"), (Held{0, 0}));
    // The request is cleared for an unknown id too.
    EXPECT_TRUE(globalStuff::EditRecID.isEmpty());
    EXPECT_EQ(inMain(kXyz), (Held{1, 3}));
}

TEST_F(RemovalTest, TabsAndChartsOfTheEquityCloseOthersStay)
{
    globalStuff::initGraph();
    globalStuff::DoDynNotesNB("ABC - Abc Inc", kAbc, "2", "");
    globalStuff::DoDynNotesNB("XYZ - Xyz Corp", kXyz, "0", "");
    // Both equities have a note tab but only ABC has a table tab, so the same removal must keep
    // one window open and close the other.
    globalStuff::DoDynTablesETP("ABC - Abc Inc", kAbc, "2008", "2", "");
    globalStuff::SetGraph(kAbc);
    globalStuff::SetGraph(kXyz);
    // A window that is no chart but whose title the row name contains.
    QWidget other(nullptr, Qt::Window);
    other.setWindowTitle(QStringLiteral("ABC"));
    other.show();

    globalStuff::EditRecID = kAbc;
    select(kAbc);
    w->RemoveFinal();
    EXPECT_TRUE(NotePadWin::instance()->isVisible());
    const NoteBookHeader &notes = *NotePadWin::instance()->nb->NBHeader();
    ASSERT_EQ(notes.tabList.size(), 1);
    EXPECT_EQ(notes.tabList[0]->labelID.toString(), kXyz);
    // Its only table tab: the table window closes.
    EXPECT_FALSE(globalStuff::tablewinopen);
    QStringList titles;
    for (int i = 0; i < plat::WindowCount(); ++i)
        if (qobject_cast<GraphWindow *>(plat::WindowAt(i)))
            titles << plat::WindowAt(i)->windowTitle();
    EXPECT_EQ(titles, QStringList{"XYZ - Xyz Corp"});
    EXPECT_TRUE(other.isVisible());
    EXPECT_TRUE(App::dotrue);
    // The menu entry goes with its chart. Its text is the chart's title with " Graph" added.
    EXPECT_EQ(GraphsMenu::instance().itemTexts(), QStringList{"XYZ - Xyz Corp Graph"});
}

TEST_F(RemovalTest, ABulkRunActsOnEachEquityWhateverIsSelected)
{
    globalStuff::initGraph();
    globalStuff::SetGraph(kXyz);
    // In a bulk run the caller owns the archive: it is opened once beforehand, stays open between
    // the removals because of leaveAdbOpen, and is closed by the caller at the end. InDbName has
    // to be set first, as it names the file OpenOrCreate opens.
    globalStuff::bulkRemove = true;
    globalStuff::leaveAdbOpen = true;
    globalStuff::InDbName = globalStuff::kArchiveDbName;
    globalStuff::OpenOrCreate();
    // kQq is not part of the run. If the code went by the selection instead of EditRecID, its row
    // would be missing from the main file at the end.
    select(kQq);
    for (const QString &id : {kAbc, kXyz}) {
        globalStuff::EditRecID = id + "*";
        w->RemoveFinal();
    }
    // Not reloaded during the run, yet the update rows go at once.
    EXPECT_GE(rowOfId(kAbc), 0);
    EXPECT_EQ(updateIds(), QStringList{});
    EXPECT_TRUE(globalStuff::aDb);
    // These flags are global and would carry over into later removals. The archive is closed
    // before inArchive opens the file itself.
    globalStuff::leaveAdbOpen = false;
    globalStuff::aDb->Close();
    globalStuff::aDb.reset();
    globalStuff::bulkRemove = false;
    load();
    EXPECT_EQ(inMain(kAbc), (Held{0, 0}));
    EXPECT_EQ(inMain(kXyz), (Held{0, 0}));
    EXPECT_EQ(inArchive(kAbc), (Held{1, 3}));
    EXPECT_EQ(inArchive(kXyz), (Held{1, 3}));
    EXPECT_EQ(inMain(kQq), (Held{1, 0}));
    // The chart of the equity removed closed, not that of the selection.
    int charts = 0;
    for (int i = 0; i < plat::WindowCount(); ++i)
        charts += qobject_cast<GraphWindow *>(plat::WindowAt(i)) ? 1 : 0;
    EXPECT_EQ(charts, 0);
}

TEST_F(RemovalTest, FailuresLoseNothing)
{
    // First an earlier copy of the equity in the archive.
    globalStuff::EditRecID = kAbc + "^";
    w->RemoveFinal();
    ASSERT_EQ(inArchive(kAbc), (Held{1, 3}));
    // From here the count of months tells the copies apart: three is the earlier copy, four is a
    // new and complete one.
    month_(kAbc, 4);

    // inject sets up the fault and heal takes it away again. archive is what the archive must hold
    // after the failed attempt.
    struct Case {
        const char *what;
        std::function<void()> inject, heal;
        Held archive;
    };
    const QString archivePath = plat::DataFile(globalStuff::kArchiveDbName);
    const QString aside = archivePath + ".aside";
    // Opens and closes its own connection, so none is left on the file when RemoveFinal runs.
    auto archiveSql = [archivePath](const QString &sql) {
        MyADB a;
        a.Open(archivePath);
        a.SqlExecute(sql);
        a.Close();
    };
    // Only the last case expects four months in the archive, because there the copy is finished
    // before the main delete is tried. In the second the trigger stops the copy at month 3, and
    // the replaced copy has to come back whole.
    const std::vector<Case> cases = {
        {"the archive cannot be opened",
         [&] {
             QFile::rename(archivePath, aside);
             QDir().mkpath(archivePath); // a folder where the file should be
         },
         [&] {
             // The folder has to go first, since QFile::rename does not overwrite something that
             // already has the new name.
             QDir(archivePath).removeRecursively();
             QFile::rename(aside, archivePath);
         },
         {1, 3}},
        {"the copy fails half-way",
         [&] { archiveSql("create trigger fail_copy before insert on aPrice when new.MonthA = 3 "
                          "begin select raise(abort, 'disk full'); end"); },
         [&] { archiveSql("drop trigger fail_copy"); }, {1, 3}},
        {"the main delete fails",
         [] { globalStuff::mDb->SqlExecute("create trigger fail_delete before delete on Equity "
                                           "begin select raise(abort, 'locked'); end"); },
         [] { globalStuff::mDb->SqlExecute("drop trigger fail_delete"); }, {1, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.inject();
        globalStuff::EditRecID = kAbc + "*";
        select(kAbc);
        EXPECT_THROW(w->RemoveFinal(), std::exception);
        // Healed before the checks, because inArchive has to be able to open the real file.
        c.heal();
        EXPECT_EQ(inMain(kAbc), (Held{1, 4}));
        EXPECT_EQ(inArchive(kAbc), c.archive);
        // Unlike after a success, the request stays with its suffix, so it can be repeated as it
        // is.
        EXPECT_EQ(globalStuff::EditRecID, kAbc + "*");
        EXPECT_TRUE(updateIds().contains(kAbc));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // The next case renames or changes the archive file, so no connection may be left on it.
        if (globalStuff::aDb) {
            globalStuff::aDb->Close();
            globalStuff::aDb.reset();
        }
    }
    // Healed, the same request goes through.
    w->RemoveFinal();
    EXPECT_EQ(inMain(kAbc), (Held{0, 0}));
    EXPECT_EQ(inArchive(kAbc), (Held{1, 4}));
}

} // namespace
