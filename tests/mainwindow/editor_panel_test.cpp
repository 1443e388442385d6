// The equity editor's controls and the quick-quote panel's globe: the
// market and sector boxes, the fields' keys and toolbar upkeep, the symbol
// check without a network, the information icon, and the globe's frame and
// guards on both screens.

#include "EquityListFixture.h"

#include "support/LocalHttpServer.h"
#include "support/MessageRecorder.h"
#include "support/TestHosts.h"

#include "mainwindow/cvInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ProgressWheel.h"
#include "quotes/QuoteUrls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The cases drive the window through simulated keys and clicks, or by calling its _Open handlers
// directly, and then read back the widgets, the globalStuff values and the requests logged by the
// local server. What is asked of the two quote hosts goes to that server, so a case can tell from
// the log whether a click reached the network at all. A box is compared as a whole list, which
// checks its order as well as its contents.
class EditorPanelTest : public EquityListTest {
protected:
    // The symbol check and the globe's quick quote ask these services.
    LocalHttpServer server;
    // Built from server.baseUrl(), so it must stay declared after server: members are initialised
    // in declaration order and destroyed in reverse, which also ends the redirection before the
    // server goes.
    TestHosts hosts{{quotes::urls::kInvestorHost, quotes::urls::kQuoteCsvHost}, server.baseUrl()};
    MessageRecorder messages;

    // The count runs on through a test, so callers compare it before and after a click instead of
    // expecting a fixed number.
    int quoteRequests() const { return server.requestCount(QStringLiteral("/d/quotes.csv")); }
    QStringList items(int box) const
    {
        QStringList out;
        for (int i = 0; i < w->editCB[box]->count(); ++i)
            out << w->editCB[box]->itemText(i);
        return out;
    }
};

// The order of both lists matters beyond the display: Save writes the market's position as the
// last digit of PerfDB, so market 4 with "Not Rated" is stored as "zNot Rated4". Moving an entry
// would change what stored records mean.
TEST_F(EditorPanelTest, TheMarketAndRatingBoxesOpenAsListed)
{
    EXPECT_EQ(items(0), (QStringList{"TSX - Toronto Stock Exchange", "TSX Venture Exchange",
                                     "NYSE - New York Stock Exchange", "AMEX - American Stock Exchange",
                                     "Nasdaq  - NM", "Nasdaq  - SC", "ASX - Australian Securities Exchange",
                                     "LSE - London Stock Exchange"}));
    EXPECT_EQ(w->editCB[0]->currentIndex(), 0);
    EXPECT_EQ(items(1), (QStringList{"OutPerform", "Market Perform", "UnderPerform", "Not Rated"}));
    EXPECT_EQ(w->editCB[1]->currentIndex(), 3);
}

// Opens the sector box from three sources in turn: the defaults, the table's own rows, and the
// dictionary alone. Each opening has to replace the earlier entries, since the later lists are
// compared whole.
TEST_F(EditorPanelTest, TheSectorBoxListsNoneAssociatedThenTheTablesSectors)
{
    // An empty sector table: the default sectors.
    globalStuff::mDb->SqlExecute(QStringLiteral("delete from Industry"));
    w->editCB_Open(2);
    QStringList box = items(2);
    // "None Associated" plus nineteen default sectors. The assertion stops the test here because
    // the entries are indexed just below.
    ASSERT_EQ(box.size(), 20);
    EXPECT_EQ(box.first(), QStringLiteral("None Associated"));
    EXPECT_EQ(box[1], QStringLiteral("Agriculture"));
    EXPECT_FALSE(box.contains(QStringLiteral("No Associated")));
    EXPECT_EQ(w->editCB[2]->currentIndex(), 0);

    // A table of its own, in letter order.
    for (const auto &[letter, name] : {std::pair{"m", "Mining"}, std::pair{"b", "Banks"}})
        globalStuff::mDb->SqlExecute(QStringLiteral("insert into Industry (Letter, Descript) values (?, ?)"),
                                     {QString::fromLatin1(letter), QString::fromLatin1(name)});
    // "m" was inserted before "b", so finding Banks ahead of Mining shows that the letter decides,
    // not the order of insertion.
    w->editCB_Open(2);
    EXPECT_EQ(items(2), (QStringList{"None Associated", "Banks", "Mining"}));

    // A map holding only "z" (no database to read it from).
    auto db = std::move(globalStuff::mDb);
    globalStuff::IndustryDict = {};
    globalStuff::IndustryDict.setValue(QStringLiteral("z"), QStringLiteral("No Associated Sector"));
    w->editCB_Open(2);
    // The handle goes back before the result is compared, so whatever runs from here on, teardown
    // included, has its database again.
    globalStuff::mDb = std::move(db);
    // The "z" sector is what the leading entry stands for, so it must not appear a second time
    // under its own name.
    EXPECT_EQ(items(2), QStringList{"None Associated"});
}

TEST_F(EditorPanelTest, TypingKeepsTheToolbarCurrentAndTheFieldsKeepEveryKey)
{
    globalStuff::EditRecID = QStringLiteral("20080101.000001");
    // Disabled by hand first, so that finding it enabled later can only come from the typing.
    w->TBmain1->TI3->setEnabled(false);
    QTest::keyClicks(w->ed[0], QStringLiteral("IBM"));
    EXPECT_FALSE(w->TBmain1->TI3->isEnabled()); // no company name yet
    QTest::keyClicks(w->ed[1], QStringLiteral("Intl"));
    EXPECT_TRUE(w->TBmain1->TI3->isEnabled());
    QTest::keyClick(w->ed[1], Qt::Key_Backspace);
    QTest::keyClick(w->ed[1], Qt::Key_Home);
    QTest::keyClick(w->ed[1], Qt::Key_Delete);
    // "Intl" loses its last letter to Backspace, Home moves the cursor to the front and Delete
    // takes the "I". Had Home been swallowed, Delete at the end would have left "Int".
    EXPECT_EQ(w->ed[1]->text(), QStringLiteral("nt"));
}

TEST_F(EditorPanelTest, DownAndPageDownEnterAListWithoutSelectionHomeAlways)
{
    add(QStringLiteral("AAA"), QStringLiteral("a"));
    add(QStringLiteral("BBB"), QStringLiteral("a"));
    load();
    // Row 0 is the sector header and rows 1 and 2 are the equities. From the symbol field, Down
    // and Page Down only enter a list that has no selection, while Home goes to row 0 even from
    // row 2.
    const struct {
        int selected;
        int key;
        int expected;
    } cases[] = {{-1, Qt::Key_Down, 0}, {-1, Qt::Key_PageDown, 0}, {2, Qt::Key_Down, 2},
                 {2, Qt::Key_PageDown, 2}, {2, Qt::Key_Home, 0},     {-1, Qt::Key_Up, -1},
                 {-1, Qt::Key_A, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 key %2").arg(c.selected).arg(c.key).toStdString());
        lb->setListIndex(c.selected);
        // An earlier case may have moved the focus into the list, so it is put back before each
        // key.
        w->ed[0]->setFocus();
        QTest::keyClick(w->ed[0], Qt::Key(c.key));
        EXPECT_EQ(lb->ListIndex(), c.expected);
        // The list takes the focus when the key moved the selection or was Home; otherwise the
        // focus stays out of the list.
        EXPECT_EQ(w->focusWidget() == lb, c.expected != c.selected || c.key == Qt::Key_Home);
    }
    lb->DeleteAllRows();
    QTest::keyClick(w->ed[0], Qt::Key_Home);
    EXPECT_EQ(lb->ListIndex(), -1);
}

TEST_F(EditorPanelTest, TheSymbolCheckRunsOnlyWithANetwork)
{
    // A symbol the service does not know: the check ends at its company page.
    server.serve(QStringLiteral("/globe-investor/markets/stocks/summary/"), "<p>No symbol found</p>");
    // The pass without a network comes first because it expects quickVars[0] to be still empty;
    // the other pass leaves "Nothing found..." there.
    for (bool up : {false, true}) {
        SCOPED_TRACE(up ? "network up" : "network down");
        Reachability::setTestNetworkUp(up);
        server.clearRequests();
        w->ed[0]->setText(QStringLiteral(" abc"));
        QTest::mouseClick(w->checkBV, Qt::LeftButton);
        // The whole request log is compared, so a further request after the failed lookup would
        // show. The symbol is trimmed, put in capitals and given "-T" for the first market,
        // whereas without a network even the typed text stays as it was.
        EXPECT_EQ(server.requests(), up ? QStringList{"/globe-investor/markets/stocks/summary/?q=ABC-T"} : QStringList{});
        EXPECT_EQ(w->ed[0]->text(), up ? QStringLiteral("ABC") : QStringLiteral(" abc"));
        EXPECT_EQ(globalStuff::quickVars.value(0), up ? QStringLiteral("Nothing found...") : QString());
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditorPanelTest, TheInformationIconAndTheGlobesHelpTags)
{
    EXPECT_FALSE(w->cvInfoMain->Backdrop.isNull());
    EXPECT_TRUE(w->cvInfoMain->toolTip().isEmpty());
    EXPECT_TRUE(w->cv1->toolTip().isEmpty());
    globalStuff::setTagsOn = 1;
    // Emptied so that the two entries found afterwards must come from the two calls below.
    globalStuff::infoicon.clear();
    w->cvInfoMain_Open();
    w->cv1_Open();
    ASSERT_EQ(globalStuff::infoicon.size(), 2u) << "the information icons are drawn afresh";
    EXPECT_EQ(w->cvInfoMain->Backdrop, globalStuff::infoicon[0]);
    EXPECT_EQ(w->cvInfoMain->toolTip(), QStringLiteral("Launches the browser and searches the Globe & Mail for "
                                                       "company names beginning with the string typed. (SHIFT+cmd+I)"));
    EXPECT_EQ(w->cv1->toolTip(), QStringLiteral("Pressing the Globe icon will fetch the highlighted equity (cmd+K)"));
}

TEST_F(EditorPanelTest, TheGlobeFetchesTheSelectedEquityFromInsideItsFrameOnly)
{
    server.serve(QStringLiteral("/d/quotes.csv?s=AAA&f=sl1d1t1c1ohgv&e=.csv"),
                 "\"AAA\",12.00,\"3/7/2007\",\"4:05pm\",+0.10,12.00,12.10,11.90,100\r\n");
    add(QStringLiteral("AAA"), QStringLiteral("a"));
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "full");
        useScreen(compact);
        load();
        // The frame starts at a different x on each screen. A press counts from left + 1 to left +
        // 29 and from y 61 to 89, so on the full screen x 155 to 183 hits while 154 and 184 miss.
        const int left = compact ? 133 : 154;
        lb->setListIndex(1);
        const struct {
            int x, y;
            bool hit;
        } presses[] = {{left, 75, false},      {left + 1, 75, true},  {left + 29, 75, true}, {left + 30, 75, false},
                       {left + 15, 60, false}, {left + 15, 61, true}, {left + 15, 89, true}, {left + 15, 90, false}};
        for (const auto &p : presses) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(p.x).arg(p.y).toStdString());
            const int before = quoteRequests();
            QTest::mouseClick(w->cv1, Qt::LeftButton, {}, QPoint(p.x, p.y));
            EXPECT_EQ(quoteRequests() - before, p.hit ? 1 : 0);
        }
    }
    // Each guard alone keeps the globe quiet.
    const QPoint globe(170, 75);
    // Each entry sets up one obstacle when given true and takes it away when given false. The two
    // about the list both return to row 1, the equity, so that the next guard starts from a
    // working globe.
    const std::function<void(bool)> guards[] = {
        [&](bool on) { w->fetchPW0->setVisible(on); },
        [&](bool on) { Reachability::setTestNetworkUp(!on); },
        [&](bool on) { globalStuff::bulkRemove = on; },
        [&](bool on) { lb->setListIndex(on ? -1 : 1); },
        [&](bool on) { lb->setListIndex(on ? 0 : 1); }, // the sector header
    };
    // The loop above ended on the compact screen, whose frame covers x 134 to 162; the press at x
    // 170 is inside the full screen's frame only.
    useScreen(false);
    for (size_t i = 0; i < std::size(guards); ++i) {
        SCOPED_TRACE(i);
        guards[i](true);
        const int before = quoteRequests();
        QTest::mouseClick(w->cv1, Qt::LeftButton, {}, globe);
        EXPECT_EQ(quoteRequests(), before);
        guards[i](false);
        QTest::mouseClick(w->cv1, Qt::LeftButton, {}, globe);
        // The same press works as soon as the guard is lifted, which proves that the guard alone
        // silenced it. The served price 12.00 and change +0.10 then show as "$12.00 USD (.10)".
        EXPECT_EQ(quoteRequests(), before + 1);
        EXPECT_EQ(globalStuff::quickVars.value(0), QStringLiteral("$12.00 USD (.10)"));
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
