// The texts a run shows: the quote detail panel (stInfo and the list
// heading) of equity and index rows, and the status line's progress.

#include "FetchListFixture.h"

#include "app/App.h"
#include "platform/ui/StaticText.h"
#include "store/currency.h"
#include "store/months.h"
#include "support/FixedClock.h"

// Loads made-up rows into the update list, has SetStText fill the detail panel from one of them,
// and compares the panel's lines and the list heading with literal or formatted texts. Each panel
// line has a label half and a value half, and the helpers below read them apart, because clearing
// one half does not always clear the other. The last test leaves the panel and drives DoTime,
// which picks its wording from the fetch flags in globalStuff and counts from timeused under a
// fixed clock. Those flags are shared state and carry over from one case to the next.
class DetailTextTest : public FetchListTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first. The two loads must be done before a test body runs, since
        // the case tables there already use curSymbol and FormatCurrency while they are being
        // built.
        FetchListTest::SetUp();
        globalStuff::LoadMosDays();
        globalStuff::LoadCurrency();
    }
    // The first index is the panel line, 0 to 10; the second picks the half, 0 for the label and 1
    // for the value.
    QString label(int line) const { return w->stInfo[size_t(line)][0]; }
    QString value(int line) const { return w->stInfo[size_t(line)][1]; }
    QString heading() const { return lb->Heading(FetchCell::Text); }
    // Puts one symbol in front of the whole text, so a pair needs two calls: money("80.10 / ") +
    // money("125.50") carries the symbol before both amounts.
    QString money(const char *amount) const { return globalStuff::curSymbol[0] + QString::fromLatin1(amount); }
};

TEST_F(DetailTextTest, EquityRowsFillTenLinesWithTheirNaRules)
{
    // One row and the single panel line it is meant to settle. The same cells may appear twice
    // with a different line, as the range and volume cases do.
    struct Case {
        const char *what;
        // Column number and cell text; the columns are the ones FetchCell names elsewhere in this
        // test.
        QList<QPair<int, QString>> cells;
        const char *text; // row text after the name
        int line;
        QString expected;
    };
    const QString base = QStringLiteral("IBM Intl Business Machines");
    // Cents are dropped for each amount by itself: with 980.10 and 1250.50 the low keeps its cents
    // and the high becomes 1,251. Halves go up, since rounding to even would give 1,250 and 1,234
    // where 1,251 and 1,235 are expected. The other rules pinned here are that a zero or empty
    // first part turns the whole pair into n/a, that an equity's volume counts hundreds (1234
    // gives 123,400), and that the sign of the change comes from the row text after "Chng:", not
    // from the cell.
    const Case cases[] = {
        {"52-week pair", {{8, "80.10"}, {7, "125.5"}}, "", 1, money("80.10 / ") + money("125.50")},
        {"a wide high: no cents above 999.99", {{8, "980.10"}, {7, "1250.50"}}, "", 1, money("980.10 / ") + money("1,251")},
        {"no low", {{8, "0"}, {7, "125.5"}}, "", 1, "n/a / n/a"},
        {"EPS and P/E as written", {{13, "2.5"}, {12, "14.2"}}, "", 2, money("2.50 / ") + "14.2"},
        {"no EPS", {{13, "0"}, {12, "14.2"}}, "", 2, "n/a / n/a"},
        {"dividend and yield", {{11, "0.4"}, {9, "1.20"}}, "", 3,
         globalStuff::FormatCurrency("0.4", 2, -1) + " / 1.20%"},
        {"no dividend", {{11, ""}, {9, "1.20"}}, "", 3, "n/a / n/a"},
        {"range", {{18, "12.1"}, {10, "12.8"}, {6, "1234"}}, "", 4, money("12.10 / ") + money("12.80")},
        {"volume in hundreds", {{18, "12.1"}, {10, "12.8"}, {6, "1234"}}, "", 5, "123,400 Shares"},
        {"no volume", {{18, "12.1"}, {10, "12.8"}, {6, "0"}}, "", 5, "not available"},
        {"zero range hides the volume", {{18, "0"}, {10, "0.00"}, {6, "5000"}}, "", 4, "not available"},
        {"zero range hides the volume too", {{18, "0"}, {10, "0.00"}, {6, "5000"}}, "", 5, "not available"},
        {"a wide open: all three without cents", {{14, "1234.50"}, {15, "12"}, {16, "13"}}, "", 6, money("1,235")},
        {"bid keeps its cents", {{14, "1234.50"}, {15, "12"}, {16, "13"}}, "", 7, money("12.00")},
        {"no bid", {{14, "12"}, {15, "0"}, {16, "13"}}, "", 7, "n/a"},
        {"no change written", {{17, "1.20%"}}, " EDT", 9, "0.00%"},
        {"sign from the text", {{17, "1.20%"}}, " EDT Chng: -0.25", 9, "-1.20%"},
        {"a rise", {{17, "1.20%"}}, " EDT Chng: +0.25", 9, "+1.20%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps the new row at index 0, the row SetStText is given below.
        lb->DeleteAllRows();
        // A copy, because the case is const and the two cells that are the same for all cases are
        // still to be added.
        QList<QPair<int, QString>> cells = c.cells;
        cells.append({FetchCell::PostingDate, QStringLiteral("06MAR2007")});
        cells.append({FetchCell::Market, QStringLiteral("2")});
        row(base + QStringLiteral("... Last Trade: $95.50") + QString::fromLatin1(c.text), cells);
        w->SetStText(0);
        // The title is the row text up to the dots; the "Last Trade" part stays out of it.
        EXPECT_EQ(label(0), base);
        EXPECT_EQ(value(c.line), c.expected);
        EXPECT_EQ(value(0), QString());
        EXPECT_EQ(label(10), QString());
    }
    // Read after the loop, so the heading and the labels are those of the last case. The date is
    // 06MAR2007 written out with its weekday.
    EXPECT_EQ(heading(), QStringLiteral("Equity's Posting Date is: Tue, Mar 6, 2007"));
    const QStringList labels{"52 week Low / High......", "EPS / PE Ratio................",
                             "Dividend / Yield............", "Day's Trading Range......",
                             "Volume.........................", "Open.........",
                             "Bid.............", "Ask............", "% Change..."};
    for (int line = 1; line <= 9; ++line)
        EXPECT_EQ(label(line), labels[line - 1]) << line;

    // London, market 7: the EPS pair shows, with the London price mark.
    lb->DeleteAllRows();
    row(base + QStringLiteral("... Last Trade"), {{FetchCell::PostingDate, "06MAR2007"}, {FetchCell::Market, "7"},
                                                  {FetchCell::EPS, "2.5"}, {FetchCell::PE, "9"}});
    w->SetStText(0);
    // The expected text is made with market 7, so this fails if the panel formats the EPS for
    // another market. The P/E is copied as written, without decimals.
    EXPECT_EQ(value(2), globalStuff::FormatCurrency(QStringLiteral("2.5"), 7, -1) + QStringLiteral(" / 9"));
}

TEST_F(DetailTextTest, IndexRowsAndTheirVolumes)
{
    // What the panel should show for one index, chosen by its name.
    struct Case {
        const char *name;
        QString title, high, range, volume;
    };
    const QString na = QStringLiteral("not available");
    // Every index gets the same cells below, so the differences come from the name. The Dow shows
    // no high or range although both cells are filled, NASDAQ and FTSE show no volume, and FTSE
    // amounts are formatted as pounds. Two titles keep the leading blank and end in another one;
    // the other two have none.
    const Case cases[] = {
        {" Dow Jones Industrial Average", "Dow Jones Industrial Average", na, na, "123,456,789 Shares"},
        {" S&P/TSX Composite Index", " S&P/TSX Composite Index ", money("12,500.25"),
         money("11.00 - ") + money("12.00"), "123,456,789 Shares"},
        {" NASDAQ Composite Index", " NASDAQ Composite Index ", money("12,500.25"),
         money("11.00 - ") + money("12.00"), na},
        {" FTSE 100 Index (London)", "FTSE 100 Index (London)",
         globalStuff::FormatCurrency("12500.25", globalStuff::kPoundAmount, -1),
         globalStuff::FormatCurrency("11", globalStuff::kPoundAmount, -1) + " - "
             + globalStuff::FormatCurrency("12", globalStuff::kPoundAmount, -1),
         na},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lb->DeleteAllRows();
        indexRow(QString::fromLatin1(c.name));
        // Set after indexRow, so that these values replace whatever it put into the cells.
        for (const auto &[cell, text] : {std::pair{FetchCell::ChangePct, "-0.53"}, std::pair{FetchCell::High52, "12500.25"},
                                         std::pair{FetchCell::Low52, "9000"}, std::pair{FetchCell::DayLow, "11"},
                                         std::pair{FetchCell::DayHigh, "12"}, std::pair{FetchCell::Volume, "123456789"}})
            lb->setCell(0, cell, QString::fromLatin1(text));
        w->SetStText(0);
        EXPECT_EQ(label(0), c.title);
        // The percent sign is added by the panel; the cell holds the bare number.
        EXPECT_EQ(value(1), QStringLiteral("-0.53%"));
        EXPECT_EQ(value(2), c.high);
        EXPECT_EQ(value(4), c.range);
        // An index volume is taken as it stands, 123456789 giving 123,456,789, not multiplied by a
        // hundred as for an equity.
        EXPECT_EQ(value(5), c.volume);
        EXPECT_EQ(label(4), QStringLiteral("Day's Trading Range......."));
        // Joining both halves lets one comparison prove that label and value are empty.
        for (int line = 6; line <= 10; ++line)
            EXPECT_EQ(label(line) + value(line), QString()) << line;
    }
    // None of the cells set above is a posting date, so this one belongs to the row as indexRow
    // made it.
    EXPECT_EQ(heading(), QStringLiteral("Equity's Posting Date is: Tue, Dec 5, 2006"));
}

// Uses a fetched row 0 and an unfetched row 1 to tell two ways of clearing apart: Blankstcv
// empties the labels and leaves the values, while SetStText on the unfetched row empties both.
// Either way the heading goes back to its general text.
TEST_F(DetailTextTest, AnUnfetchedRowEmptiesThePanelAndBlankingKeepsTheValues)
{
    row(QStringLiteral("IBM Intl Business Machines... Last Trade"),
        {{FetchCell::PostingDate, "06MAR2007"}, {FetchCell::Market, "2"}, {FetchCell::Open, "12"}});
    row(QStringLiteral("BHP - Bhp Billiton (yet to be fetched)"));
    w->SetStText(0);
    w->Blankstcv();
    for (int line = 0; line <= 10; ++line)
        EXPECT_EQ(label(line), QString()) << line;
    // The opening price from row 0 is still there after the labels have gone.
    EXPECT_EQ(value(6), money("12.00"));
    EXPECT_EQ(heading(), QStringLiteral("List of Equities available for Update"));

    // Fills the panel again first; otherwise the labels would be blank already and row 1 would
    // have nothing to clear there.
    w->SetStText(0);
    w->SetStText(1);
    for (int line = 0; line <= 10; ++line)
        EXPECT_EQ(label(line) + value(line), QString()) << line;
    EXPECT_EQ(heading(), QStringLiteral("List of Equities available for Update"));
}

TEST_F(DetailTextTest, TheStatusLineForEachKindOfRun)
{
    FixedClock clock(2009, 3, 4, 10, 0, 0);
    // 10:00:00 less 8:55:51 is 1:04:09. The expected texts say 4:09, so the status line shows
    // minutes and seconds and leaves the hour out.
    w->timeused = plat::Date(2009, 3, 4, 8, 55, 51); // 1 h 4 min 9 s ago
    // The total for checked and history runs; a run of all equities uses the total passed to
    // DoTime instead.
    w->countHowmany = 2;
    globalStuff::retrvdays = 30;
    const QString cr = App::cr;
    struct Case {
        const char *what;
        bool all, history, autofetch;
        const char *label;
        int index, total;
        QString expected;
    };
    // The counter differs by run: for all equities index 0 of 3 reads 2/3, for checked ones index
    // 1 of 2 reads 1/2. At the last index it disappears, or the history text says complete.
    // History also strips " - " from the label and doubles its first ampersand.
    const Case cases[] = {
        {"index phase", true, false, false, "", 9999, 0, cr + "4:09  Elapsed - Fetching Exchange(s)"},
        {"all, first of three", true, false, false, "", 0, 3, cr + "4:09  Elapsed  (2/3)"},
        {"all, last", true, false, false, "", 2, 3, cr + "4:09  Elapsed"},
        {"checked, first of two", false, false, false, "", 1, 0, cr + "4:09  Elapsed  (1/2)"},
        {"checked, last", false, false, false, "", 2, 0, cr + "4:09  Elapsed"},
        {"history, the first & only doubled", false, true, false, " - Alpha & Beta & Gamma Mines...", 1, 0,
         "4:09  Elapsed  (1/2) ...saving 30 days" + cr + "Alpha && Beta & Gamma Mines..."},
        {"history, no ampersand", false, true, false, " - Delta Oil...", 1, 0,
         "4:09  Elapsed  (1/2) ...saving 30 days" + cr + "Delta Oil..."},
        {"history, last", false, true, false, " - Delta Oil...", 2, 0, cr + "Fetching of History Complete"},
        {"history, last, timed", false, true, true, " - Delta Oil...", 2, 0, "Fetching of History Complete"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        globalStuff::setupFetch = c.all;
        globalStuff::gthist = c.history;
        globalStuff::autofetch = c.autofetch;
        globalStuff::archlbname = QString::fromUtf8(c.label);
        w->DoTime(c.index, c.total);
        EXPECT_EQ(w->dt->text(), c.expected);
    }
    // Nine seconds, to show that minutes stay a single 0 while seconds are padded to two digits.
    // The last case left gthist and autofetch on, so this also shows setupFetch taking precedence
    // over history.
    w->timeused = plat::Date(2009, 3, 4, 9, 59, 51);
    globalStuff::setupFetch = true;
    w->DoTime(0, 1);
    EXPECT_EQ(w->dt->text(), cr + QStringLiteral("0:09  Elapsed"));
}
