// The editor's Save: its checks in order, the update of a loaded equity
// with every open view of it, the adding of a checked new equity with its
// history downloaded, a failing database, and the reset between an Edit and
// a new equity.

#include "EditorFixture.h"

#include "support/FixedClock.h"
#include "support/LocalHttpServer.h"
#include "support/TestHosts.h"

#include "controls/NoteBookContainer.h"
#include "controls/TabPanelContainer.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/WindowOpeners.h"
#include "menus/GraphsMenu.h"
#include "platform/ui/WindowList.h"
#include "quotes/QuoteUrls.h"
#include "store/months.h"
#include "charts/GraphWindow.h"
#include "windows/NotePadWin.h"
#include "windows/TableWindow.h"

namespace {

// An equity's id is the date and time of its creation, as in 20090115.090503 for a record added on
// 15 January 2009 at 9:05:03. These two are fixed so that the cases can name the records.
const QString kAbc = QStringLiteral("20080101.000001");
const QString kXyz = QStringLiteral("20080101.000002");

// Each case starts from two stored equities, ABC held at a cost of 25 and XYZ without a cost.
// PBAction(0) loads the selected equity into the editor and PBAction(2) saves what the fields
// hold; globalStuff::EditRecID decides whether that rewrites a record or adds one. The cases then
// compare the database, the lists and the open windows with what was typed.
class EditorSaveTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The third argument is the PerfDB text: the sector's letter, the rating, and the market's
        // position as the last digit.
        add(equity(kAbc, "ABC - Abc Inc", "bMarket Perform2", "25"));
        add(equity(kXyz, "XYZ - Xyz Corp", "kOutPerform0"));
        load();
    }
    void TearDown() override
    {
        // Counts down from the end, so a window leaving the list as it closes does not shift those
        // still to be visited.
        for (int i = plat::WindowCount() - 1; i >= 0; --i)
            if (auto *chart = qobject_cast<GraphWindow *>(plat::WindowAt(i)))
                chart->close();
        // Runs pending deleteLater calls now, as no event loop would get to them before the shared
        // windows and the fixture are taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NotePadWin::destroyInstance();
        TableWindow::destroyInstance();
        GraphsMenu::instance().reset();
        EditorTest::TearDown();
    }
    // A new equity typed in and checked: the check leaves the symbol as
    // the quick-fetch caption and a quote in the values.
    void typeChecked(const QString &symbol, const QString &name)
    {
        globalStuff::EscapeFetch();
        w->ed[0]->setText(symbol);
        w->ed[1]->setText(name);
        // Save refuses a new equity whose symbol differs from this caption, or whose quickVars[0]
        // says "Nothing found...". Both are set here as a successful check leaves them, so no
        // server is needed.
        w->quickGB->setTitle(symbol.trimmed().toUpper());
        globalStuff::quickVars[0] = QStringLiteral("$12.50");
    }
    // Goes through the list's selection and the Edit action, so the fields and EditRecID are
    // filled by the window itself and not by the test.
    void edit(const QString &id)
    {
        select(id);
        w->PBAction(0);
    }
    // Sorted, so the comparison does not depend on the order in which the windows are listed.
    QStringList chartTitles() const
    {
        QStringList out;
        for (int i = 0; i < plat::WindowCount(); ++i)
            if (auto *chart = qobject_cast<GraphWindow *>(plat::WindowAt(i)))
                out << chart->windowTitle();
        out.sort();
        return out;
    }
    // Sorted like chartTitles(), so that both can be compared with plain lists.
    static QStringList graphItems()
    {
        QStringList items = GraphsMenu::instance().itemTexts();
        items.sort();
        return items;
    }
};

// The checks run in the order identifying text, numbers, symbol checked, symbol found, and the
// first to fail gives the only message. Each refusal must leave the table and the quick values as
// they were.
TEST_F(EditorSaveTest, ChecksRefuseInOrderAndWriteNothing)
{
    struct Case {
        const char *what;
        QStringList typed; // ed(0) to ed(4)
        QString caption, found;
        QString heading, sentence;
        // The fields as the refused Save leaves them. With identifying text missing nothing is
        // touched. Past that point valid numbers are rewritten with two decimals, so "1" becomes
        // "1.00", " 2 " becomes "2.00" and an empty field ".00", while an invalid one keeps its
        // text for correction.
        QStringList after;
    };
    const QString identify = "There must be some identifying text in the 'Symbol' and 'Company Name' entry fields.";
    const QString numbers = "One ore more of the 'Cost Price' or the 'Target' values are not valid numbers.";
    const QString check = "Please check this equity before invoking 'Save Record'.";
    const QString none = "There was no equity with this symbol found on this exchange.";
    // An empty number field passes as zero, but one holding only blanks is refused. In the last
    // row "nu" agrees with the caption "NU", so the comparison ignores case and the refusal comes
    // from the final check.
    const std::vector<Case> cases = {
        {"blank symbol", {"   ", "Nu Co", "1", "2", "3"}, "NU", "", "Missing Information:", identify,
         {"   ", "Nu Co", "1", "2", "3"}},
        {"blank name", {"NU", "  ", "1", "2", "3"}, "NU", "", "Missing Information:", identify,
         {"NU", "  ", "1", "2", "3"}},
        {"cost with a thousands separator", {"NU", "Nu Co", "1", "1,234", "15"}, "NU", "", "Missing Information:",
         numbers, {"NU", "Nu Co", "1.00", "1,234", "15.00"}},
        {"dividend with a currency mark", {"NU", "Nu Co", "$1", "", "-3"}, "NU", "", "Missing Information:", numbers,
         {"NU", "Nu Co", "$1", ".00", "-3.00"}},
        {"target of blanks, cost with a letter", {"NU", "Nu Co", " 2 ", "12a", "  "}, "NU", "",
         "Missing Information:", numbers, {"NU", "Nu Co", "2.00", "12a", "  "}},
        {"never checked", {"NU", "Nu Co", "", "12.5", ""}, "Quick Fetch", "", "Information:", check,
         {"NU", "Nu Co", ".00", "12.50", ".00"}},
        {"changed after the check", {"NV", "Nu Co", "1", "2", "3"}, "NU", "", "Information:", check,
         {"NV", "Nu Co", "1.00", "2.00", "3.00"}},
        {"check found nothing", {"nu", "Nu Co", "1", "2", "3"}, "NU", "Nothing found...", "Information:", none,
         {"nu", "Nu Co", "1.00", "2.00", "3.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        globalStuff::EscapeFetch();
        for (int i = 0; i < 5; ++i)
            w->ed[size_t(i)]->setText(c.typed[i]);
        w->quickGB->setTitle(c.caption);
        globalStuff::quickVars[0] = c.found;
        // A marker beside the value that Save reads: a refused Save must not clear the quick-quote
        // values.
        globalStuff::quickVars[1] = QStringLiteral("kept");
        messages.clear();
        w->PBAction(2);
        EXPECT_EQ(messages.texts(), QStringList{message(c.heading, c.sentence)});
        EXPECT_EQ(fields(), c.after);
        EXPECT_EQ(count(QStringLiteral("select * from Equity")), 3); // two equities and the journal
        EXPECT_EQ(globalStuff::quickVars[1], QStringLiteral("kept"));
    }
}

TEST_F(EditorSaveTest, AnEditedEquityIsRewrittenWithoutACheckAndItsUpdateRowFollows)
{
    // Its update-list row, as a fetch left it, and another equity's.
    QStringList cells(FetchCell::Count);
    // The list was created with FetchCell::Count empty cells, so the cells can be assigned by
    // index in this way.
    cells[FetchCell::Text] = QStringLiteral("ABC - Abc Inc... Last Trade: $20.00");
    cells[FetchCell::EquityId] = kAbc;
    w->fetchLB->AddRow(cells);
    cells[FetchCell::Text] = QStringLiteral("XYZ - Xyz Corp... Last Trade: $9.00");
    cells[FetchCell::EquityId] = kXyz;
    w->fetchLB->AddRow(cells);

    // The second pass starts from the record the first one saved. During a fetch the row keeps its
    // fetched ending and only the caption changes; without one it takes the equity list's text.
    for (bool fetched : {true, false}) {
        SCOPED_TRACE(fetched ? "during a fetch" : "no fetch");
        globalStuff::setupFetch = fetched;
        edit(kAbc);
        // With this value and the idle caption below, a new equity would be refused. An edited one
        // must pass, because its id is already known.
        globalStuff::quickVars[0] = QStringLiteral("Nothing found...");
        w->quickGB->setTitle(QStringLiteral("Quick Fetch"));
        w->ed[1]->setText(fetched ? QStringLiteral("Abc Holdings") : QStringLiteral("Abc Group"));
        w->ed[4]->setText(QStringLiteral("18"));
        w->targCB->setChecked(true);
        w->editCB[1]->setCurrentIndex(0);
        w->editCB[2]->setCurrentIndex(11); // Mining
        messages.clear();
        w->PBAction(2);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
        const QString name = fetched ? "ABC - Abc Holdings" : "ABC - Abc Group";
        EXPECT_EQ(stored(kAbc, "DescriptDB"), name);
        // The typed 18 gets its two decimals, and the ticked box adds the "y".
        EXPECT_EQ(stored(kAbc, "TargDB"), "18.00y");
        // The cost and the high were not typed over, so they must come back from the fields
        // unchanged.
        EXPECT_EQ(stored(kAbc, "BuyDB"), "25.00");
        EXPECT_EQ(stored(kAbc, "HighDB"), "20.50");
        // "k" is the letter of the chosen Mining entry, OutPerform is rating 0, and the 2 is the
        // market loaded with the record.
        EXPECT_EQ(stored(kAbc, "PerfDB"), "kOutPerform2");
        EXPECT_EQ(count(QStringLiteral("select * from Equity")), 3); // two equities and the journal
        EXPECT_TRUE(globalStuff::EditRecID.isEmpty());
        EXPECT_GE(rowOf(name), 0);
        EXPECT_EQ(w->fetchLB->Cell(0, FetchCell::Text),
                  fetched ? name + "... Last Trade: $20.00" : lb->Cell(rowOfId(kAbc), EquityCell::Text));
        // The save reloads the equity list, so the update row has to point to wherever the equity
        // stands now.
        EXPECT_EQ(w->fetchLB->Cell(0, FetchCell::ListRow), QString::number(rowOfId(kAbc)));
        EXPECT_EQ(w->fetchLB->Cell(0, FetchCell::SectorLetter), "*");
        // The other equity's update row must not be touched; only the row with the saved id
        // follows.
        EXPECT_EQ(w->fetchLB->Cell(1, FetchCell::Text), "XYZ - Xyz Corp... Last Trade: $9.00");
        // The reload leaves the editor idle.
        EXPECT_EQ(w->quickGB->title(), "Quick Fetch");
        EXPECT_FALSE(w->ed[0]->isReadOnly());
    }
}

TEST_F(EditorSaveTest, ALongTypedRatingIsCutSoTheMarketDigitEndsThePerformanceField)
{
    edit(kAbc);
    // The box's own ratings have at most 14 characters, so a longer one is added to reach the
    // limit.
    w->editCB[1]->addItem(QStringLiteral("Strongly Recommended Buy"));
    w->editCB[1]->setCurrentIndex(w->editCB[1]->count() - 1);
    w->editCB[0]->setCurrentIndex(7);
    w->PBAction(2);
    // The rating is cut to 14 characters: "b", "Strongly Recom" and "7" make 16 in all. Without
    // the cut, the digit would fall outside the 16 characters.
    EXPECT_EQ(stored(kAbc, "PerfDB"), "bStrongly Recom7");
    // The 16 characters of Market Perform with a sector and a market fit whole.
    edit(kAbc);
    w->editCB[1]->setCurrentIndex(1);
    w->PBAction(2);
    // The market was not chosen again, so the 7 was read back from the end of the shortened text.
    // "Market Perform" has exactly 14 characters and needs no cut.
    EXPECT_EQ(stored(kAbc, "PerfDB"), "bMarket Perform7");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditorSaveTest, TabsChartsAndGraphsItemsTakeTheNewCaptionTwiceInARow)
{
    globalStuff::initGraph();
    globalStuff::DoDynNotesNB("ABC - Abc Inc", kAbc, "2", "note");
    globalStuff::DoDynNotesNB("XYZ - Xyz Corp", kXyz, "0", "");
    globalStuff::DoDynTablesETP("ABC - Abc Inc", kAbc, "2008", "2", "");
    // Two charts of the same equity, to see that a save renames both; the second one carries " *
    // 1" in its caption.
    globalStuff::SetGraph(kAbc);
    globalStuff::SetGraph(kAbc);
    globalStuff::SetGraph(kXyz);
    // In the sorted list "* 1" comes before "- $25.00", because "*" sorts ahead of "-". The
    // leading star and the cost appear only for an equity with a cost, which XYZ lacks.
    ASSERT_EQ(chartTitles(), (QStringList{"*ABC - Abc Inc * 1 - $25.00", "*ABC - Abc Inc - $25.00", "XYZ - Xyz Corp"}));

    struct Step {
        QString name, cost;
        QStringList titles, items;
    };
    const Step steps[] = {
        {"New Name", "30",
         {"*ABC - New Name * 1 - $30.00", "*ABC - New Name - $30.00", "XYZ - Xyz Corp"},
         {"*ABC - New Name * 1 Graph", "*ABC - New Name Graph", "XYZ - Xyz Corp Graph"}},
        // No cost any more: the star and the cost go.
        {"Newer Name", "0",
         {"ABC - Newer Name", "ABC - Newer Name * 1", "XYZ - Xyz Corp"},
         // A Graphs item takes the bare caption unless the equity is held.
         {"ABC - Newer Name Graph", "ABC - Newer Name Graph", "XYZ - Xyz Corp Graph"}},
    };
    // The second step starts from the captions the first one wrote, so a save that could find only
    // the original caption would fail here.
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name.toStdString());
        edit(kAbc);
        w->ed[1]->setText(s.name);
        w->ed[3]->setText(s.cost);
        w->ed[2]->setText(QStringLiteral(".4"));
        w->PBAction(2);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
        EXPECT_EQ(chartTitles(), s.titles);
        EXPECT_EQ(graphItems(), s.items);
    }
    // The values left by the last save, in the order in which the tabs show them; the typed ".4"
    // has become "$.40".
    EXPECT_EQ(globalStuff::statinfo, (QStringList{"$20.50", "$10.00", "$15.00", "$.40", "Market Perform"}));

    const NoteBookHeader &notes = *NotePadWin::instance()->nb->NBHeader();
    ASSERT_EQ(notes.tabList.size(), 2);
    const NoteTab &note = *notes.tabList[0];
    EXPECT_EQ(note.label, "ABC");
    // The caption is followed by the statinfo values, each after five dots.
    EXPECT_EQ(note.labelContent.toString(), "ABC - Newer Name .....$20.50.....$10.00.....$15.00.....$.40.....Market Perform");
    EXPECT_EQ(notes.tabList[1]->labelContent.toString(), "XYZ - Xyz Corp");
    const TabHeader &tables = *TableWindow::instance()->tp->Header;
    ASSERT_EQ(tables.tabList.size(), 1u);
    // Five dots separate the values here too. The sixth dot before "40%" is the decimal point of
    // ".40%", as this tab shows the figure as a percentage without the dollar sign.
    EXPECT_EQ(tables.tabList[0]->labelContent.toString(),
              "ABC - Newer Name .....$20.50.....$10.00.....$15.00......40%.....Market Perform");
}

TEST_F(EditorSaveTest, ACheckedNewEquityIsAddedWithItsHistory)
{
    LocalHttpServer server;
    TestHosts hosts({quotes::urls::kHistoryCsvHost, quotes::urls::kInvestorHost}, server.baseUrl());
    server.serve(QStringLiteral("/table.csv"), "Date,Open,High,Low,Close,Volume,Adj Close\n"
                                               "2009-01-14,1,2.5,1.5,2.00,123400,2\n");
    // The new record's id is taken from this clock, each part padded with zeros, which gives the
    // 20090115.090503 looked up below.
    FixedClock clock(2009, 1, 15, 9, 5, 3);
    globalStuff::LoadMosDays();
    // The blank and the small letters must not reach the record: it is stored as "NU - Nu Co".
    typeChecked(QStringLiteral(" nu"), QStringLiteral("Nu Co"));
    w->quickGB->setTitle(QStringLiteral("NU"));
    w->editCB[0]->setCurrentIndex(4);
    w->PBAction(2);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    const QString id = QStringLiteral("20090115.090503");
    EXPECT_EQ(stored(id, "DescriptDB"), "NU - Nu Co");
    // No sector was chosen, which is stored as "z"; the rating is the untouched default and 4 is
    // the market picked above.
    EXPECT_EQ(stored(id, "PerfDB"), "zNot Rated4");
    EXPECT_EQ(server.requestCount(QStringLiteral("/table.csv")), 1);
    // The served history has one day below its heading line, so exactly one price row belongs to
    // the new id.
    EXPECT_EQ(count(QStringLiteral("select * from Price where priceIDDB = ?"), {id}), 1);
    // Market 4 gives the symbol its "-Q" ending.
    EXPECT_EQ(globalStuff::eqsymbol, "NU-Q");
    EXPECT_FALSE(globalStuff::gthist);
    EXPECT_TRUE(w->fetchPW0->isHidden());
    EXPECT_GE(rowOfId(id), 0);
    EXPECT_TRUE(globalStuff::EditRecID.isEmpty());
    // A second Save of the same text is no new equity until it is checked.
    w->ed[0]->setText(QStringLiteral("NU"));
    w->ed[1]->setText(QStringLiteral("Nu Co"));
    w->PBAction(2);
    EXPECT_EQ(messages.last(), message("Information:", "Please check this equity before invoking 'Save Record'."));
    // Still a single record: the first save ended the check as well, so repeating the same text
    // cannot add a duplicate.
    EXPECT_EQ(count(QStringLiteral("select * from Equity where DescriptDB = ?"), {"NU - Nu Co"}), 1);
}

TEST_F(EditorSaveTest, AResetAfterEditMakesTheNextSaveANewEquity)
{
    edit(kAbc);
    // Clear has to drop EditRecID. If the id stayed, the next Save would write NEW over the ABC
    // record.
    w->TBmain1->TI2->trigger(); // Clear
    EXPECT_TRUE(globalStuff::EditRecID.isEmpty());
    typeChecked(QStringLiteral("NEW"), QStringLiteral("New Co"));
    // No history for it: the check found the symbol, but the service is not
    // asked (the history would need a server).
    globalStuff::KillFetch = true;
    w->PBAction(2);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(stored(kAbc, "DescriptDB"), "ABC - Abc Inc");
    EXPECT_EQ(count(QStringLiteral("select * from Equity where DescriptDB = ?"), {"NEW - New Co"}), 1);
}

TEST_F(EditorSaveTest, ADatabaseErrorIsReportedAndLeavesTheWindowIdle)
{
    // SQLite runs this before an update of Equity, and raise(abort) makes the statement fail with
    // the given text while the row stays as it is.
    globalStuff::mDb->SqlExecute(QStringLiteral(
        "create trigger fail_update before update on Equity begin select raise(abort, 'disk full'); end"));
    edit(kAbc);
    w->ed[1]->setText(QStringLiteral("Other"));
    w->PBAction(2);
    ASSERT_EQ(messages.texts().size(), 1);
    // Only the beginning is compared, since the database's own text follows the sentence.
    EXPECT_TRUE(messages.last().startsWith(message("Information", "The equity could not be saved.")));
    EXPECT_TRUE(messages.last().contains("disk full"));
    EXPECT_EQ(stored(kAbc, "DescriptDB"), "ABC - Abc Inc");
    // The failure must still end the busy state: a wheel left visible would make the window look
    // as if it were fetching.
    EXPECT_TRUE(w->fetchPW0->isHidden());
    EXPECT_FALSE(globalStuff::gthist);

    // Adding fails the same way: no row, no download.
    globalStuff::mDb->SqlExecute(QStringLiteral(
        "create trigger fail_insert before insert on Equity begin select raise(abort, 'disk full'); end"));
    // The failed update left one message, and exactly one is expected again from the failed
    // insert.
    messages.clear();
    typeChecked(QStringLiteral("NEW"), QStringLiteral("New Co"));
    w->PBAction(2);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().startsWith(message("Information", "The equity could not be saved.")));
    EXPECT_EQ(count(QStringLiteral("select * from Equity")), 3); // two equities and the journal
    EXPECT_TRUE(w->fetchPW0->isHidden());
}

} // namespace
