// The editor's commands that hand its equity on: Remove's refusals and the
// update tab's repaint, the symbol check, the quick quote of the selected
// equity and the company search, each with its refusals.

#include "EditorFixture.h"

#include "support/BrowserCapture.h"
#include "support/LocalHttpServer.h"
#include "support/TestHosts.h"

#include "mainwindow/cvInfo.h"
#include "platform/ui/Canvas.h"
#include "quotes/QuoteUrls.h"
#include "windows/Waitwindow.h"

#include <QTimer>
#include <QToolButton>

namespace {

// Runs the editor's numbered commands through PBAction and checks what each one leaves behind:
// message boxes, the list selection, the record being edited, requests to a local server and
// addresses handed to a browser. The fixture stores one equity under this id and loads it before
// each test. Commands 3, 5, 7 and 8 are remove, symbol check, quick quote and company search.
// Recorded messages, requests and addresses pile up, so the tests clear them between steps before
// expecting none or exactly one.
const QString kAbc = QStringLiteral("20080101.000001");

class EditorCommandsTest : public EditorTest {
protected:
    // The symbol check, the quick quote and the company search reach these.
    LocalHttpServer server;
    // Must stay declared after server: members are built in the order of declaration, and
    // baseUrl() is read here. Both quote hosts then lead to the local server.
    TestHosts hosts{{quotes::urls::kInvestorHost, quotes::urls::kQuoteCsvHost}, server.baseUrl()};
    BrowserCapture browser;

    // The equity has to be stored before load(), or the list would have no row for select(kAbc) to
    // find.
    void SetUp() override
    {
        EditorTest::SetUp();
        add(equity(kAbc, "ABC - Abc Inc", "bMarket Perform2"));
        load();
        w->cvInfoMain_Open();
    }
};

TEST_F(EditorCommandsTest, RemoveRefusesWithoutAnEquityAndRepaintsTheUpdateTab)
{
    // Row -1 means nothing is selected; the other row is a sector heading, which is selected but
    // is no equity. Each has its own sentence.
    const std::pair<int, QString> refusals[] = {
        {-1, "Please select (highlight) an equity to remove."},
        {rowOf("Sector..."), "You must select (highlight) an equity to remove, you have selected an Industry Sector "
                             "and this is not a valid selection to remove."},
    };
    for (const auto &[row, sentence] : refusals) {
        messages.clear();
        // A marker value: a refused command must leave the id of the record being edited as it
        // was.
        globalStuff::EditRecID = QStringLiteral("kept");
        lb->setListIndex(row);
        w->PBAction(3);
        EXPECT_EQ(messages.texts(), QStringList{message("Missing Information:", sentence)});
        EXPECT_EQ(globalStuff::EditRecID, QStringLiteral("kept"));
        EXPECT_FALSE(Waitwindow::exists());
    }

    // On either tab, Close in the wait window; only the update tab's fetch
    // panel is repainted afterwards.
    int paints = 0;
    // Copied, and captured by value below, because Paint is about to be replaced; going through
    // w->fetchBkgrnd->Paint inside the new handler would call itself without end.
    const auto paint = w->fetchBkgrnd->Paint;
    w->fetchBkgrnd->Paint = [&paints, paint](plat::Graphics &g) {
        ++paints;
        if (paint)
            paint(g);
    };
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        w->equityTP->setCurrentIndex(tab);
        // Lets the paint caused by the change of tab happen now. The counter is set to zero only
        // afterwards, so it counts just what the command causes.
        QCoreApplication::processEvents();
        paints = 0;
        select(kAbc);
        // Queued before the command starts, so that the click is delivered as soon as events are
        // handled with the wait window up.
        QTimer::singleShot(0, [] {
            TBRemove *bar = Waitwindow::instance()->TBRemove1;
            QTest::mouseClick(qobject_cast<QToolButton *>(bar->widgetForAction(bar->TR4)), Qt::LeftButton);
        });
        w->PBAction(3);
        QCoreApplication::processEvents();
        // Paint events arrive through the event loop, hence the processEvents before this. On tab
        // 0 the count must stay at zero.
        EXPECT_EQ(paints > 0, tab == 1);
        EXPECT_TRUE(globalStuff::EditRecID.isEmpty());
    }
}

// Checks two things that hold together: the selection is dropped even when the symbol is blank and
// the check refuses, and a usable symbol is rewritten in the field before it is looked up.
TEST_F(EditorCommandsTest, TheSymbolCheckClearsTheSelectionAndCleansTheSymbol)
{
    // The service does not know the symbol: the check ends at its company page.
    server.serve(QStringLiteral("/globe-investor/markets/stocks/summary/"), "<p>No symbol found</p>");
    select(kAbc);
    w->ed[0]->setText(QStringLiteral("   "));
    w->PBAction(5);
    EXPECT_EQ(lb->ListIndex(), -1);
    EXPECT_EQ(messages.texts(),
              QStringList{message("Missing Information:",
                                  "Please enter some equity symbol in the 'Symbol' entry field before checking. (ie: "
                                  "clicking the '?' push button, pressing the 'cmd' and '/' keys or using the menu).")});
    // A symbol of blanks only is refused before anything is sent.
    EXPECT_TRUE(server.requests().isEmpty());

    messages.clear();
    // The refused check has cleared the selection, so it is made again; otherwise the next -1
    // would prove nothing.
    select(kAbc);
    w->ed[0]->setText(QStringLiteral(" ab c.to "));
    w->PBAction(5);
    // Blanks go from both ends and from the middle, and letters become capitals: " ab c.to " turns
    // into ABC.TO.
    EXPECT_EQ(w->ed[0]->text(), QStringLiteral("ABC.TO"));
    EXPECT_EQ(lb->ListIndex(), -1);
    EXPECT_TRUE(messages.texts().isEmpty());
    // The check looked the cleaned symbol up on the market chosen (TSX).
    EXPECT_EQ(server.requests(), QStringList{"/globe-investor/markets/stocks/summary/?q=ABC.TO-T"});
    EXPECT_EQ(w->quickGB->title(), QStringLiteral("ABC.TO"));
    EXPECT_EQ(globalStuff::quickVars.value(0), QStringLiteral("Nothing found..."));
}

TEST_F(EditorCommandsTest, TheQuickQuoteNeedsAnEquitySelected)
{
    const QString csv = QStringLiteral("/d/quotes.csv");
    // Registered by path alone, while the request expected below is recorded with its query.
    server.serve(csv, "\"ABC\",21.00,\"3/7/2007\",\"4:05pm\",-0.50,21.50,21.60,20.90,1200\r\n");
    select(kAbc);
    w->PBAction(7);
    // The symbol sent is the part of "ABC - Abc Inc" before the dash.
    EXPECT_EQ(server.requests(), QStringList{"/d/quotes.csv?s=ABC&f=sl1d1t1c1ohgv&e=.csv"});
    EXPECT_EQ(w->quickGB->title(), QStringLiteral("ABC"));
    // The price keeps its two decimals, and the change loses its leading zero: -0.50 is shown as
    // -.50.
    EXPECT_EQ(globalStuff::quickVars.value(0), QStringLiteral("$21.00 USD (-.50)"));

    const QString refusal = message("Missing Information:",
                                    "Please select (highlight) an equity (not an Industry Sector) to fetch.");
    // Drops the request of the successful quote, so that the empty list below speaks for the
    // refusals only.
    server.clearRequests();
    for (int row : {-1, rowOf("Sector...")}) {
        messages.clear();
        lb->setListIndex(row);
        w->PBAction(7);
        EXPECT_EQ(messages.texts(), QStringList{refusal});
        EXPECT_TRUE(server.requests().isEmpty());
    }
    // On the update tab nothing is said.
    messages.clear();
    // The same missing selection that brought the message on the first tab, so the silence below
    // is due to the tab.
    lb->setListIndex(-1);
    w->equityTP->setCurrentIndex(1);
    w->PBAction(7);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(EditorCommandsTest, TheCompanySearchNeedsTheNetworkAndAName)
{
    w->ed[1]->setText(QStringLiteral("  Abc Mining  "));
    // The command reads the state of the network from this picture: infoicon[1] stands for down,
    // infoicon[0] for up. The test can switch it without touching a connection.
    w->cvInfoMain->setBackdrop(globalStuff::infoicon[1]); // the network is down
    w->PBAction(8);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(browser.opened().isEmpty());
    // The blanks are still there, so the command gives up before it trims the name.
    EXPECT_EQ(w->ed[1]->text(), QStringLiteral("  Abc Mining  "));

    // The search of the market chosen (TSX) for the trimmed name.
    w->cvInfoMain->setBackdrop(globalStuff::infoicon[0]);
    w->PBAction(8);
    EXPECT_EQ(w->ed[1]->text(), QStringLiteral("Abc Mining"));
    // An assertion that stops the test, because last() below must not be called on an empty list.
    ASSERT_EQ(browser.opened().size(), 1);
    EXPECT_EQ(browser.opened().last().path(), QStringLiteral("/invest/investSQL/gx.company_search"));
    EXPECT_EQ(browser.lastQueryItem(QStringLiteral("pi_comp_name")), QStringLiteral("Abc Mining"));
    // The search goes to the browser only; the program itself fetches nothing.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());

    // No browser opens the search: a box names its address.
    browser.clear();
    // The capture still records an address it refuses, which is how the message can be compared
    // with it.
    browser.setRefusing(true);
    w->PBAction(8);
    ASSERT_EQ(browser.opened().size(), 1);
    EXPECT_EQ(messages.texts(),
              QStringList{plat::MessageText(QStringLiteral("Information"),
                                            {QStringLiteral("No web browser or mail program could "
                                                            "open this address:"),
                                             browser.opened().last().toDisplayString()})});
    browser.setRefusing(false);
    messages.clear();

    browser.clear();
    // Tried with the network up and the browser accepting again, so only the blank name can cause
    // the refusal.
    w->ed[1]->setText(QStringLiteral("   "));
    w->PBAction(8);
    EXPECT_EQ(messages.texts(),
              QStringList{message("Missing Information:",
                                  "Please enter a company name (or partial name) in the 'Company Name' entry field "
                                  "before searching for the string at the Globe & Mail. (ie: clicking the 'i' push "
                                  "button, pressing the 'shift-cmd' and 'i' keys or using the menu).")});
    EXPECT_TRUE(browser.opened().isEmpty());
}

} // namespace
