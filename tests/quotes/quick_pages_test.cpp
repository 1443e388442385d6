// The quick quote's end of page: the dispatch by request, the stock page of
// one equity and the currency cross-rate table.

#include "QuickFixture.h"

#include "support/FixedClock.h"
#include "support/QuotePages.h"

namespace {

// Feeds finished pages to the quick quote's end-of-page step and checks the six panel values,
// together with the caption, cv1value and the progress controls where they matter. The form of the
// request symbol decides how a page is read: a leading "=" means a stock page, and a pair ending
// in "- Exchange Quote" means the cross-rate table. Most cases take one good page and alter a
// single piece of text, so a different result can be put down to that piece. The panel values and
// cv1value are global, so the tests preset or clear them where a leftover could pass for a result.
class QuickPagesTest : public QuickTest {
protected:
    // Every occurrence of the text is replaced, so it must be specific enough to hit just the
    // intended value. A null first argument gives the page as served.
    QByteArray stockPage(const char *from = nullptr, const char *to = nullptr) const
    {
        QByteArray page = pages::globePage();
        if (from)
            page.replace(from, to);
        return page;
    }
};

TEST_F(QuickPagesTest, DispatchKeepsBlanksOnlyForTheDowJones)
{
    const QByteArray page = "<p> a b </p>";
    const struct {
        const char *symbol;
        bool blanksKept;
    } cases[] = {{"DJIA DJIA-I", true},       {"S&&P/ASX 200-I", false}, {"^FTSE-I", false},
                 {"Nasdaq COMP-I", false},    {"GBP.CAD - Exchange Quote", false}, {"=ABC-T", false}};
    // A quote request made along the way gets an error, so it cannot supply values of its own.
    server.serve(QStringLiteral("/d/quotes.csv"), "Internal Server Error", 500);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.symbol);
        endOfPage(QString::fromLatin1(c.symbol), page);
        EXPECT_TRUE(globalStuff::done);
        EXPECT_EQ(stream->htmltext.contains(' '), c.blanksKept);
    }
    // An empty request symbol leaves six empty values.
    globalStuff::quickVars = QStringList{"a", "b", "c", "d", "e", "f"};
    endOfPage(QString(), page);
    EXPECT_EQ(globalStuff::quickVars, QStringList(6));
}

TEST_F(QuickPagesTest, StockPageValues)
{
    // The clock matters for the unreadable month: "Xyz" takes month 08 from this date, while day
    // and year still come from the page.
    FixedClock clock(2007, 8, 20, 10, 0);
    select(kQuickIbm);
    // The yield is worked out from the page's price: 3.80% of 42.10 is about 1.60, and 1.60 over
    // 1234.5 gives .13%. The price 1234.5 is rounded to whole dollars with a separator, but 999.99
    // keeps its cents. The last column follows the change: one key for a fall, another for a rise,
    // "0" when there is none. Hours become twelve-hour times, so 22:00 is 10:00pm, yet 00:00:00
    // and a bare "16" end in the error text.
    const struct {
        const char *from, *to;
        const char *entry0, *entry3, *entry5, *key;
    } cases[] = {
        {nullptr, nullptr, "$42.10 CAD (-.35)", "3.80% (2.00)", "15/06/07 4:00pm EDT", "255"},
        {"-0.35", "3", "$42.10 CAD (3.00)", "3.80% (2.00)", "15/06/07 4:00pm EDT", "9"},
        {"-0.35", "", "$42.10 CAD", "3.80% (2.00)", "15/06/07 4:00pm EDT", "0"},
        {"C$", "US$", "$42.10 USD  (-.35)", "3.80% (2.00)", "15/06/07 4:00pm EDT", "255"},
        {"42.10", "1234.5", "$1,235 CAD (-.35)", ".13% (2.00)", "15/06/07 4:00pm EDT", "255"},
        {"42.10", "999.99", "$999.99 CAD (-.35)", ".16% (2.00)", "15/06/07 4:00pm EDT", "255"},
        {"16:00:00", "16:05:00", "$42.10 CAD (-.35)", "3.80% (2.00)", "15/06/07 4:05pm EDT", "255"},
        {"16:00:00", "12:30:00", "$42.10 CAD (-.35)", "3.80% (2.00)", "15/06/07 12:30pm EDT", "255"},
        {"16:00:00", "09:45:00", "$42.10 CAD (-.35)", "3.80% (2.00)", "15/06/07 9:45am EDT", "255"},
        {"16:00:00", "10:00:00", "$42.10 CAD (-.35)", "3.80% (2.00)", "15/06/07 10:00am EDT", "255"},
        {"16:00:00", "22:00:00", "$42.10 CAD (-.35)", "3.80% (2.00)", "15/06/07 10:00pm EDT", "255"},
        {"16:00:00", "00:00:00", "$42.10 CAD (-.35)", "3.80% (2.00)", "Date/Time Error", "255"},
        {"16:00:00", "16", "$42.10 CAD (-.35)", "3.80% (2.00)", "Date/Time Error", "255"},
        {"Jun", "Xyz", "$42.10 CAD (-.35)", "3.80% (2.00)", "15/08/07 4:00pm EDT", "255"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to ? c.to : "as served");
        // Cleared each time, since many cases expect the same key and an old one would hide a
        // missing assignment.
        globalStuff::cv1value.clear();
        endOfPage(QStringLiteral("=ABC-T"), stockPage(c.from, c.to));
        EXPECT_EQ(value(0), QString::fromLatin1(c.entry0));
        EXPECT_EQ(value(1), QStringLiteral("not available"));
        EXPECT_EQ(value(2), QString());
        EXPECT_EQ(value(3), QString::fromLatin1(c.entry3));
        EXPECT_EQ(value(4), QStringLiteral("not available"));
        EXPECT_EQ(value(5), QString::fromLatin1(c.entry5));
        EXPECT_EQ(globalStuff::cv1value, QString::fromLatin1(c.key));
    }
}

TEST_F(QuickPagesTest, StockPageYieldFollowsTheSelectedRow)
{
    // The page is the same throughout, so the dividend must come from the selected list row; with
    // no row selected the value is empty, not "No Dividend".
    const struct {
        int row;
        const char *entry3;
    } cases[] = {{-1, ""}, {kQuickIbm, "3.80% (2.00)"}, {kQuickAbc, "No Dividend"}, {kQuickBhp, "2.85%"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        w->equityLB->setListIndex(c.row);
        endOfPage(QStringLiteral("=ABC-T"), stockPage());
        EXPECT_EQ(value(3), QString::fromLatin1(c.entry3));
    }
}

TEST_F(QuickPagesTest, StockPageNotFound)
{
    const struct {
        const char *marker;
        bool refused; // said so by the page (no values at all)
    } cases[] = {{"No symbol found", true},
                 {"Symbol(s)ABC-Tnot found", true},
                 {"Sorry, we could not find the requested stock symbol", true},
                 {nullptr, false}};
    select(kQuickAbc);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.marker ? c.marker : "zero price");
        // The wheel and the Esc hint are shown first, so that finding them hidden is the handler's
        // doing.
        w->fetchPW0->show();
        w->fetchEsc0->show();
        w->quickGB->setTitle(QStringLiteral("ABC"));
        // Neither road to "Nothing found..." may touch this key, so it starts with a value that
        // would show a change.
        globalStuff::cv1value = QStringLiteral("9");
        // The marker is added behind a complete page with a valid price, so the refusal has to win
        // over values that could be read.
        const QByteArray page = c.marker ? stockPage() + c.marker : stockPage("42.10", "0.00");
        endOfPage(QStringLiteral("=ABC-T"), page);
        EXPECT_EQ(value(0), QStringLiteral("Nothing found..."));
        EXPECT_EQ(caption(), QStringLiteral("ABC"));
        EXPECT_TRUE(w->fetchPW0->isHidden());
        EXPECT_TRUE(w->fetchEsc0->isHidden());
        EXPECT_EQ(globalStuff::cv1value, QStringLiteral("9"));
        // A refusal leaves the other values blank, whereas a zero price replaces just the first
        // one and keeps the page's time and the row's dividend text.
        if (c.refused) {
            EXPECT_EQ(value(1), QString());
            EXPECT_EQ(value(5), QStringLiteral("delayed @ source"));
        } else {
            EXPECT_EQ(value(1), QStringLiteral("not available"));
            EXPECT_EQ(value(3), QStringLiteral("No Dividend"));
            EXPECT_EQ(value(5), QStringLiteral("15/06/07 4:00pm EDT"));
        }
    }
}

// A cross-rate table: nine rows, eight cells each; the cell of row r and
// column c holds r.0c.
QByteArray crossRatePage()
{
    QByteArray page = R"(<html><head><meta http-equiv="expires" content="Thu, 13 Dec 2007 16:35:00 GMT"></head><body>
<table>)";
    for (int r = 1; r <= 9; ++r) {
        page += "<tr bgcolor=\"#ffffff\">";
        for (int c = 1; c <= 8; ++c)
            page += "<td><font>" + QByteArray::number(r) + ".0" + QByteArray::number(c) + "</font></td>";
        page += "</tr>\n";
    }
    return page + "</table></body></html>";
}

TEST_F(QuickPagesTest, EveryCurrencyPair)
{
    // The numbers are table positions counted from 1: the first currency picks the row, the second
    // the column. AUD to CAD is row 3, column 7, so the cell reads 3.07 and the panel $3.0700 CAD.
    const QList<QPair<QString, int>> rows{{"AUD", 3}, {"CAD", 4}, {"GBP", 6}, {"USD", 9}};
    const QList<QPair<QString, int>> columns{{"USD", 2}, {"GBP", 5}, {"CAD", 7}, {"AUD", 8}};
    int pairs = 0;
    for (const auto &from : rows) {
        for (const auto &to : columns) {
            if (from.first == to.first)
                continue;
            ++pairs;
            const QString pair = from.first + QLatin1Char('.') + to.first + QStringLiteral(" - Exchange Quote");
            SCOPED_TRACE(pair.toStdString());
            globalStuff::cv1value.clear();
            endOfPage(pair, crossRatePage());
            const QString sign = to.first == QLatin1String("GBP") ? QStringLiteral("£") : QStringLiteral("$");
            // The two zeros pad the rate to four decimals. They are joined on separately because
            // "%200" in the pattern would be read as place marker 20 followed by one zero.
            EXPECT_EQ(value(0), sign + QStringLiteral("%1.0%2").arg(from.second).arg(to.second) + QStringLiteral("00 ") + to.first);
            // The seconds of the page's stamp are dropped.
            EXPECT_EQ(value(1), QStringLiteral("Thu, 13 Dec 2007 16:35 GMT"));
            EXPECT_EQ(value(5), QStringLiteral("delayed @ source"));
            EXPECT_TRUE(globalStuff::cv1value.isEmpty());
        }
    }
    // Four by four less the four equal pairs; the count guards against loops that skip too much.
    EXPECT_EQ(pairs, 12);
}

TEST_F(QuickPagesTest, CurrencyWithoutRateOrStamp)
{
    QByteArray page = crossRatePage();
    // 9.05 occurs once, in the USD row and GBP column, so just this pair loses its rate, and the
    // stamp must still appear.
    page.replace("9.05", "n/a");
    endOfPage(QStringLiteral("USD.GBP - Exchange Quote"), page);
    EXPECT_EQ(value(0), QStringLiteral("Nothing found..."));
    EXPECT_EQ(value(1), QStringLiteral("Thu, 13 Dec 2007 16:35 GMT"));
    EXPECT_EQ(value(5), QStringLiteral("delayed @ source"));

    page = crossRatePage();
    // Renaming the attribute hides the stamp while the rate stays readable, which shows that the
    // two are found independently.
    page.replace("expires", "refresh");
    endOfPage(QStringLiteral("USD.CAD - Exchange Quote"), page);
    EXPECT_EQ(value(0), QStringLiteral("$9.0700 CAD"));
    EXPECT_EQ(value(1), QString());
}

} // namespace
