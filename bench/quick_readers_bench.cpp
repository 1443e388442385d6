// The quick quote's end-of-page handler on each page it reads without a
// further download (composite table, Dow Jones summary, S&P/ASX 200
// information page, cross-rate table, stock page), each padded to 1 MB of
// filler around its markers, against the least any reader of that page
// must do: remove the page's blanks (where the handler reads it without
// them) and search once for each marker it reads. Prints both times and
// the ratio (target: at most 4 each).

#include "BenchSupport.h"

#include "mainwindow/mainWindow.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "quotes/CFReadStream.h"
#include "quotes/PageText.h"
#include "store/globalStuff.h"
#include "support/QuotePages.h"
#include "support/QuoteTables.h"

#include <QTemporaryDir>

namespace {

constexpr int kPageBytes = 1 << 20;

// Half a megabyte of text before and after the page, free of every marker.
QByteArray padded(const QByteArray &page)
{
    static const QByteArray line = "<p class=\"filler\"> lorem ipsum dolor sit amet, consectetur adipiscing </p>\n";
    QByteArray half;
    while (half.size() < (kPageBytes - page.size()) / 2)
        half += line;
    return half + page + half;
}

QByteArray crossRatePage()
{
    QByteArray page = "<html><head><meta http-equiv=\"expires\" content=\"Thu, 13 Dec 2007 16:35:00 GMT\"></head><table>";
    for (int r = 1; r <= 9; ++r) {
        page += "<tr bgcolor=\"#ffffff\">";
        for (int c = 1; c <= 8; ++c)
            page += "<td><font>" + QByteArray::number(r) + ".0" + QByteArray::number(c) + "</font></td>";
        page += "</tr>\n";
    }
    return page + "</table></html>";
}

QByteArray asxInfoPage()
{
    return "<html><body><p class=\"stamp\">Prices as at February 14 2007 04:10PM EST </p>\n"
           "<table><tr><td>S&P/ASX 200</td><td class=\"v\">5,678.90</td><td class=\"c\">-12.3</td></tr></table>"
           "</body></html>";
}

struct Page {
    const char *name;      // the run of the handler
    const char *reference; // the run of the reference
    QString symbol;
    QByteArray text;
    bool stripped;         // the handler reads it without blanks
    QList<QByteArray> markers;
};

std::vector<Page> &pagesUnderTest()
{
    static std::vector<Page> all{
        {"composite", "composite ref", QStringLiteral("Nasdaq COMP-I"), padded(pages::compositePage()), true,
         {"Asof", "</TD>", "NASDAQ", "<TDALIGN=\"CENTER\">", "<NOBR>", "</NOBR>"}},
        {"djia", "djia ref", QStringLiteral("DJIA DJIA-I"), padded(pages::djiaPage()), false,
         {"Dow Jones Industrials", "PM", "<li class"}},
        {"asx200", "asx200 ref", QStringLiteral("S&&P/ASX 200-I"), padded(asxInfoPage()), true,
         {"Yourrequestisbeingredirectedto", "asat", "</p>", "S&P/ASX200", "</tr>"}},
        {"currency", "currency ref", QStringLiteral("GBP.CAD - Exchange Quote"), padded(crossRatePage()), true,
         {"trbgcolor", "</table>", "expires"}},
        {"stock page", "stock page ref", QStringLiteral("=ABC-T"), padded(pages::globePage()), true,
         {"Symbol(s)ABC-Tnot found", "No symbol found", "Sorry, we could not find the requested stock symbol",
          "quote_price_last", "quote_change", "quote_currency", "quote_time"}},
    };
    return all;
}

void handler(benchmark::State &state)
{
    const Page &p = pagesUnderTest().at(size_t(state.range(0)));
    CFReadStream *stream = CFReadStream::replaceCurrent();
    bench::timed(
        state, p.name,
        [&] {
            globalStuff::eqsymbol = p.symbol;
            globalStuff::KillFetch = false;
            stream->htmltext = p.text;
        },
        [&] {
            stream->eventEndFetchEncountered();
            benchmark::DoNotOptimize(globalStuff::quickVars);
        });
}

void reference(benchmark::State &state)
{
    const Page &p = pagesUnderTest().at(size_t(state.range(0)));
    bench::timed(state, p.reference, [&] {
        const QByteArray text = p.stripped ? quotes::StripSpaces(p.text) : p.text;
        int found = 0;
        for (const QByteArray &m : p.markers)
            found += plat::InStrB(text, m);
        benchmark::DoNotOptimize(found);
    });
}

BENCHMARK(handler)->DenseRange(0, 4)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(reference)->DenseRange(0, 4)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::PrivateHome home;
    auto app = bench::application(argc, argv);
    plat::SetMessageHandler([](const QString &, int, const QString &) { return 1; });
    LoadQuoteTables();
    mainWindow::instance();
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    for (const Page &p : pagesUnderTest())
        bench::printRatio(p.name, p.name, p.reference, "scan", bench::Unit::Milliseconds, "at most 4");
    CFReadStream::releaseCurrent();
    return 0;
}
