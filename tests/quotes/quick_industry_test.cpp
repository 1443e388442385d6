// The symbol check: the company page fills the company name and the sector,
// then the symbol is quick-quoted.

#include "QuickFixture.h"

#include "menus/TBmain.h"

#include <QAction>
#include <QTimer>

namespace {

// Runs the check of a typed symbol and market against a local web server and compares what lands
// in the editor, the quick-quote panel and the fetch flags. The tests serve canned pages, call
// check() and read the results straight away, so page, name, sector and quote must all be dealt
// with by the time it returns. The window and the globalStuff fields outlive a single check, so
// the loops put a field back to a known value where the result must show as a change, or as no
// change. A served answer stays in place until the same path is served again.
class QuickIndustryTest : public QuickTest {
protected:
    void SetUp() override
    {
        QuickTest::SetUp();
        // The dictionary is global, so a fresh one replaces whatever was there before. Its keys
        // are what CheckEquity[3] receives when a sector matches: "e" for Energy.
        globalStuff::IndustryDict = globalStuff::OrderedDict();
        globalStuff::IndustryDict.setValue("t", "Technology Sector");
        globalStuff::IndustryDict.setValue("e", "Energy Sector");
        globalStuff::IndustryDict.setValue("m", "Mining Sector");
        globalStuff::IndustryDict.setValue("z", "No Associated Sector");
        w->editCB[2]->clear();
        w->editCB[2]->addItems({"None Associated", "Technology", "Energy", "Mining"});
        // No page served here names mining, so row 3 after a check means the sector box was left
        // alone, while 0 or 2 means it was set.
        w->editCB[2]->setCurrentIndex(3);
        server.serve(QStringLiteral("/d/quotes.csv"), "\"ABC.TO\",12.00,\"3/7/2007\",\"10:15am\",+1.50,11,12.1,11.9,500\r\n");
        // Save starts disabled, so a test that finds it enabled knows that something after this
        // point did it.
        w->TBmain1->TI3->setEnabled(false);
    }
    // The check command on a typed symbol and market.
    void check(const QString &symbol, int market)
    {
        // The market is a row of the market box, and -1 leaves the box without a choice. Both
        // fields have to be filled before SetFetch, which is given neither of them.
        w->ed[0]->setText(symbol);
        w->editCB[0]->setCurrentIndex(market);
        w->SetFetch(6, false);
    }
    // The sector item reads Energy whatever the arguments are. A null industry removes its
    // placeholder, and that case expects row 0, not Energy's row 2, so the sector item must not
    // stand in for a missing industry.
    static QByteArray globeSummary(const char *name, const char *industry)
    {
        QByteArray page = "<html><head><script>var q = {companyName='NAME', currency='CAD'};</script></head><body>"
                          "<ul><li class=\"sector\">Energy</li>INDUSTRY</ul></body></html>";
        page.replace("NAME", name);
        page.replace("INDUSTRY", industry ? QByteArray("<li class=\"industry last\">") + industry + "</li>" : QByteArray());
        return page;
    }
    int csvRequests() const { return server.requestCount(QStringLiteral("/d/quotes.csv")); }
};

TEST_F(QuickIndustryTest, InvestorPageFillsNameAndSector)
{
    // A match ignores case and outer blanks, so " ENERGY " gives row 2 and key "e". An unmatched
    // text is kept as it is and the row stays put, while a page without an industry selects row 0
    // and key "z".
    const struct {
        const char *industry;
        int sectorRow;
        const char *checked;
    } cases[] = {
        {"Energy", 2, "e"},
        {" ENERGY ", 2, "e"},
        {"Widgets", 3, "Widgets"},
        {nullptr, 0, "z"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.industry ? c.industry : "no industry");
        // Without this, requested(0) and the count of one quote request would still see the
        // requests of the case before.
        server.clearRequests();
        w->editCB[2]->setCurrentIndex(3);
        server.serve(QStringLiteral("/globe-investor/markets/stocks/summary/"), globeSummary("O'Neil, Smith Inc", c.industry));
        // The blanks and small letters are deliberate: " abc " in market row 0 has to be asked for
        // as ABC-T.
        check(QStringLiteral(" abc "), 0);
        EXPECT_EQ(requested(0), QStringLiteral("/globe-investor/markets/stocks/summary/?q=ABC-T"));
        // The apostrophe and the comma are dropped from the name, although the page puts the name
        // itself between apostrophes.
        EXPECT_EQ(w->ed[1]->text(), QStringLiteral("ONeil Smith Inc"));
        EXPECT_EQ(w->editCB[2]->currentIndex(), c.sectorRow);
        EXPECT_EQ(globalStuff::CheckEquity[3], QString::fromLatin1(c.checked));
        // Then the quote of the checked symbol.
        EXPECT_EQ(csvRequests(), 1);
        EXPECT_EQ(caption(), QStringLiteral("ABC"));
        // The quote's +1.50 loses its plus sign in the brackets.
        EXPECT_EQ(value(0), QStringLiteral("$12.00 CAD (1.50)"));
        EXPECT_TRUE(w->TBmain1->TI3->isEnabled());
        EXPECT_FALSE(globalStuff::qwkOn);
        EXPECT_FALSE(dataFileExists("industry.tmp"));
    }
}

TEST_F(QuickIndustryTest, QuoteServicePageForAustraliaAndLondon)
{
    // The symbol stands twice, in the title and in the body, which is what a name needs. The
    // expected name has the entity decoded and each word capitalised.
    server.serve(QStringLiteral("/q"), "<html><title>BHP.AX quotedetails BHP BILLITON &amp; CO FPO - Quote</title>"
                                       "<b>BHP.AX</b></html>");
    server.serve(QStringLiteral("/apps/qt/quote.ac"), "");
    server.serve(QStringLiteral("/d/quotes.csv"), "\"BHP.AX\",41.20,\"3/7/2008\",\"4:10pm\",0.00,1,41.50,40.80,100\r\n");
    check(QStringLiteral("bhp"), 6);
    EXPECT_EQ(requested(0), QStringLiteral("/q?s=BHP.AX"));
    EXPECT_EQ(w->ed[1]->text(), QStringLiteral("Bhp Billiton & Co Fpo"));
    // On this road the sector is stored as text and not as a dictionary key, and the sector box
    // keeps its row.
    EXPECT_EQ(globalStuff::CheckEquity[3], QStringLiteral("No Associated"));
    EXPECT_EQ(w->editCB[2]->currentIndex(), 3);
    // A change of 0.00 is left out, brackets included.
    EXPECT_EQ(value(0), QStringLiteral("$41.20 AUD"));
    EXPECT_TRUE(w->TBmain1->TI3->isEnabled());
    EXPECT_FALSE(dataFileExists("industry.tmp"));

    // Fewer than two occurrences of the symbol: an empty name, and Save
    // waits for one to be typed.
    server.serve(QStringLiteral("/q"), "<html><title>VOD.L Vodafone</title></html>");
    // This answer has no quotation marks and puts the time before the date, the reverse of the
    // Australian one; the price must still be found.
    server.serve(QStringLiteral("/d/quotes.csv"), "VOD.L,150.00,4:30pm,3/7/2007,0,1,1,1,1\r\n");
    // The old name shows that the check empties the field and does not merely leave it empty.
    w->ed[1]->setText(QStringLiteral("old"));
    check(QStringLiteral("vod"), 7);
    EXPECT_EQ(w->ed[1]->text(), QString());
    EXPECT_EQ(value(0), QStringLiteral("150.00p GBX"));
    EXPECT_FALSE(w->TBmain1->TI3->isEnabled());
    w->ed[1]->setText(QStringLiteral("Vodafone"));
    EXPECT_TRUE(w->TBmain1->TI3->isEnabled());
}

TEST_F(QuickIndustryTest, UnknownSymbolEndsWithNothingFound)
{
    // The "Symbol(s)" text is matched with the looked-up symbol ("ABC-T")
    // from its second character on.
    for (const char *page : {"<p>No symbol found</p>", "<p>Symbol(s)BC-Tnot found</p>",
                             "<p>Sorry, we could not find the requested stock symbol</p>",
                             "<p>There are no All Markets results for ABC</p>", "<h1>The document has moved</h1>"}) {
        SCOPED_TRACE(page);
        server.clearRequests();
        server.serve(QStringLiteral("/globe-investor/markets/stocks/summary/"), page);
        // Name and sector get values of their own first, because a refused symbol must leave both
        // untouched.
        w->ed[1]->setText(QStringLiteral("Kept Name"));
        w->editCB[2]->setCurrentIndex(1);
        check(QStringLiteral("abc"), 0);
        EXPECT_EQ(value(0), QStringLiteral("Nothing found..."));
        EXPECT_EQ(value(5), QStringLiteral("delayed @ source"));
        EXPECT_EQ(caption(), QStringLiteral("ABC"));
        EXPECT_EQ(w->ed[1]->text(), QStringLiteral("Kept Name"));
        EXPECT_EQ(w->editCB[2]->currentIndex(), 1);
        EXPECT_FALSE(globalStuff::done);
        EXPECT_FALSE(globalStuff::qwkOn);
        EXPECT_TRUE(w->fetchPW0->isHidden());
        // The name field is not empty here, so a name that was there before the check is not
        // enough to enable Save.
        EXPECT_FALSE(w->TBmain1->TI3->isEnabled());
        EXPECT_EQ(csvRequests(), 0);
        EXPECT_FALSE(dataFileExists("industry.tmp"));
    }
}

// The company page knows the symbol, but its quick quote answers "Nothing
// found...", on each road to that answer: the quote's price is none, the
// quote service knows nothing and the stock page refuses the symbol or has no
// price, a London symbol the quote service knows nothing of. Save stays
// disabled.
TEST_F(QuickIndustryTest, SaveStaysDisabledWhenTheQuoteFindsNothing)
{
    server.serve(QStringLiteral("/globe-investor/markets/stocks/summary/"), globeSummary("Abc Inc", "Energy"));
    // This page has the symbol twice, so the rule about fewer than two occurrences is not what
    // keeps Save disabled in the London case.
    server.serve(QStringLiteral("/q"), "<html><title>VOD.L Vodafone</title><b>VOD.L</b></html>");
    const QByteArray unknown = "\"ABC.TO\",N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A\r\n";
    const struct {
        const char *name;
        const char *symbol;
        int market;
        QByteArray csv;
        QByteArray stockPage; // empty: none asked for
    } cases[] = {
        {"no price", "abc", 0, "\"ABC.TO\",0.00,\"3/7/2007\",\"10:15am\",0.00,0,0,0,0\r\n", {}},
        {"the stock page refuses", "abc", 0, unknown, "<p>No symbol found</p>"},
        {"the stock page has no price", "abc", 0, unknown, "<html><body>Abc Inc</body></html>"},
        {"a London symbol", "vod", 7, "VOD.L,N/A,N/A,N/A,N/A,N/A,N/A,N/A,N/A\r\n", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // Save is enabled beforehand, the opposite of SetUp, so each case proves that the check
        // itself disables it.
        w->TBmain1->TI3->setEnabled(true);
        server.serve(QStringLiteral("/d/quotes.csv"), c.csv);
        server.serve(QStringLiteral("/servlet/Page/document/v5/data/stock"), c.stockPage);
        check(QString::fromLatin1(c.symbol), c.market);
        ASSERT_EQ(value(0), QStringLiteral("Nothing found..."));
        // The stock page is asked for only when the quote service answers N/A for a Toronto
        // symbol. A price of 0.00 is an answer already, and London has no such second try.
        EXPECT_EQ(server.requestCount(QStringLiteral("/servlet/Page/document/v5/data/stock")),
                  c.stockPage.isEmpty() ? 0 : 1);
        EXPECT_FALSE(w->TBmain1->TI3->isEnabled());
    }
}

TEST_F(QuickIndustryTest, FailedDownloadAndEscape)
{
    {
        // The inner block limits the redirection to one check; the held page further down has to
        // come from the local server again.
        TestHosts refused({QString::fromLatin1(quotes::urls::kInvestorHost)}, server.refusedBaseUrl());
        check(QStringLiteral("abc"), 0);
    }
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("This is not a Time Out issue, try again.")));
    // The caption does not become the symbol, since the check ended before any quote.
    EXPECT_EQ(caption(), QStringLiteral("Quick Fetch"));
    EXPECT_FALSE(globalStuff::qwkOn);
    EXPECT_EQ(csvRequests(), 0);
    EXPECT_FALSE(dataFileExists("industry.tmp"));

    // Esc while the page is on its way: the editor is filled, no quote
    // follows, and Save waits for a check. The page comes once Esc is in.
    const QString summary = QStringLiteral("/globe-investor/markets/stocks/summary/");
    server.serveHeld(summary, globeSummary("Abc Inc", "Energy"));
    QObject::connect(&server, &LocalHttpServer::requestReceived, w, [&](const QString &target) {
        if (target.startsWith(summary))
            QTimer::singleShot(0, [&] {
                globalStuff::KillFetch = true;
                globalStuff::done = true;
                server.release(summary);
            });
    });
    check(QStringLiteral("abc"), 0);
    EXPECT_EQ(w->ed[1]->text(), QStringLiteral("Abc Inc"));
    EXPECT_EQ(csvRequests(), 0);
    EXPECT_EQ(caption(), QStringLiteral("Quick Fetch"));
    EXPECT_FALSE(w->TBmain1->TI3->isEnabled());
    EXPECT_TRUE(w->fetchPW0->isHidden());
    EXPECT_FALSE(globalStuff::qwkOn);
    EXPECT_FALSE(dataFileExists("industry.tmp"));
}

TEST_F(QuickIndustryTest, NoMarketChosenTakesTheDefaultMarket)
{
    globalStuff::holidays = QStringLiteral("0 2 1");
    // The refusal ends the check before any quote, which is enough here: the market has to be
    // settled earlier, when the address is built.
    server.serve(QStringLiteral("/globe-investor/markets/stocks/summary/"), "<p>No symbol found</p>");
    check(QStringLiteral("abc"), -1);
    EXPECT_EQ(requested(0), QStringLiteral("/globe-investor/markets/stocks/summary/?q=ABC-N"));
    // The chosen default is also shown in the market box, so row 2 and the -N of the address
    // agree.
    EXPECT_EQ(w->editCB[0]->currentIndex(), 2);
}

} // namespace
