/*
 * Builds the addresses that the quote streams fetch and the browser opens, joining a host from the
 * settings to a fixed path and, where needed, an encoded symbol, code or name. host() gives the
 * scheme and name without a trailing slash, so the paths appended here start with one. Varying
 * text goes through enc() once, while fixed query text is written already encoded. Functions that
 * delegate to another page function hand the raw symbol on and must not encode it first. Nothing
 * is kept between calls.
 */
#include "quotes/QuoteUrls.h"

#include "platform/net/Http.h"
#include "platform/system/Settings.h"

namespace quotes::urls {

// Neutral defaults: the real hosts are set in the settings file.
static QString defaultHost(const QString &key)
{
    // The .invalid domain is reserved so that it does not resolve: an unset key such as quotePage
    // gives quotePage.hosts.invalid, and the request fails instead of reaching some real server.
    return key + QStringLiteral(".hosts.invalid");
}

QString host(const char *key)
{
    const QString k = QString::fromLatin1(key);
    const bool investor = k == QLatin1String(kInvestorQueryHost) || k == QLatin1String(kInvestorNewsHost);
    // The recursion is one level deep, because kInvestorHost is neither of the two investor keys
    // tested above and ends at its own default.
    const QString fallback = investor ? host(kInvestorHost) : defaultHost(k);
    QString h = plat::Host(k, fallback);
    while (h.endsWith(QLatin1Char('/')))
        h.chop(1);
    // The lookup's downloads need a full address; a bare host name means
    // plain HTTP, as the stream's own requests assume.
    if (!h.contains(QLatin1String("://")))
        h.prepend(QStringLiteral("http://"));
    return h;
}

static QString enc(const QString &part)
{
    return plat::net::EncodeUrlPart(part);
}

QString quotePage(const QString &symbol)
{
    return host(kQuotePageHost) + QStringLiteral("/q?s=") + enc(symbol);
}

QString quotePageUk(const QString &symbol)
{
    return host(kQuotePageUkHost) + QStringLiteral("/q?s=") + enc(symbol);
}

QString quotePageCa(const QString &symbol)
{
    return host(kQuotePageCaHost) + QStringLiteral("/q?s=") + enc(symbol);
}

QString quoteHistoryPage(const QString &symbol)
{
    return host(kQuotePageHost) + QStringLiteral("/q/hp?s=") + enc(symbol);
}

QString investorChartPage(const QString &symbol)
{
    return host(kInvestorChartHost) + QStringLiteral("/globe-investor/markets/stocks/chart/?q=") + enc(symbol);
}

QString asxIndexPage()
{
    return quotePage(QStringLiteral("^AXJO"));
}

QString ftseIndexPage()
{
    return quotePage(QStringLiteral("^FTSE"));
}

QString investorStockPage(const QString &symbol)
{
    return host(kInvestorHost) + QStringLiteral("/servlet/Page/document/v5/data/stock?id=") + enc(symbol);
}

QString compositeIndexPage()
{
    return host(kInvestorQueryHost)
        + QStringLiteral("/invest/investSQL/gx.symbol_rep?pi_symblist=composite&iaction.x=0&iaction.y=0&iaction=Go");
}

QString djiaIndexPage()
{
    return host(kInvestorHost) + QStringLiteral("/globe-investor/markets/indexes/summary/?q=DJIA-I");
}

QString quoteCsv(const QString &symbol, bool uk)
{
    // The f parameter fixes the column order of the answer. tradedate::csvStamp reads columns 3
    // and 4 (d1 and t1) as date and time, so a change to this list must be matched in the readers.
    return host(uk ? kQuoteCsvUkHost : kQuoteCsvHost) + QStringLiteral("/d/quotes.csv?s=") + enc(symbol)
        + QStringLiteral("&f=sl1d1t1c1ohgv&e=.csv");
}

QString quoteDetail(const QString &asxCode)
{
    return host(kQuoteDetailHost)
        + QStringLiteral("/apps/qt/quote.ac?section=quotedetail&sy=tpl&type=delayedquote&code=") + enc(asxCode);
}

QString asxDividends(const QString &asxCode)
{
    return host(kAsxHost) + QStringLiteral("/asx/markets/dividends.do?by=asxCodes&asxCodes=") + enc(asxCode)
        + QStringLiteral("&view=all");
}

QString infoPageUs(const QString &symbol)
{
    return quotePage(symbol);
}

QString infoPageCa(const QString &symbolWithSuffix)
{
    return investorStockPage(symbolWithSuffix);
}

QString infoPageAsx(const QString &symbol)
{
    return host(kAsxHost) + QStringLiteral("/asx/markets/equityPrices.do?by=asxCodes&asxCodes=") + enc(symbol);
}

QString infoPageUk(const QString &symbolWithSuffix)
{
    return quotePageUk(symbolWithSuffix);
}

QString companySearch(int market, const QString &name)
{
    // The tests run upwards, so each range starts where the previous one ended: below 2, then 2 to
    // 5, then 6, and the UK search for 7 and above.
    if (market < 2)
        return host(kInvestorQueryHost)
            + QStringLiteral("/invest/investSQL/gx.company_search?pi_mode=INVEST&pi_pname=&pi_call_from=&pi_comp_name=")
            + enc(name)
            + QStringLiteral("&pi_search_type=CONTAINS&pi_symbol_type=ALL&pi_exchange=All&iaction=Look+it+up%21");
    if (market < 6)
        return host(kQuotePageHost) + QStringLiteral("/lookup?s=") + enc(name);
    if (market == 6)
        return host(kAsxSearchHost) + QStringLiteral("/search/search.cgi?query=") + enc(name)
            + QStringLiteral("&Search.x=10&Search.y=10&Search=Go&collection=asx&form=simple&num_ranks=10");
    return host(kQuoteSearchUkHost) + QStringLiteral("/uk/?s=uk_sort&tp=S&nm=") + enc(name);
}

QString asxIndexInfoPage()
{
    return host(kAsxHost) + QStringLiteral("/asx/statistics/indexInfo.do");
}

QString djiaSummaryPage()
{
    // Same path as djiaIndexPage but under its own host key, so the two addresses differ only when
    // the investorNews setting is given.
    return host(kInvestorNewsHost) + QStringLiteral("/globe-investor/markets/indexes/summary/?q=DJIA-I");
}

QString crossRatePage()
{
    return host(kCrossRateHost) + QStringLiteral("/markets/currencies/fxc.html");
}

QString industryPage(const QString &symbol, bool quoteService)
{
    if (quoteService)
        return quotePage(symbol);
    return host(kInvestorHost) + QStringLiteral("/globe-investor/markets/stocks/summary/?q=") + enc(symbol);
}

QString asxMaintenancePage()
{
    // This setting holds a whole address with its path, so it bypasses host() and is returned
    // exactly as configured, with no scheme added and no slash removed.
    return plat::Setting(QStringLiteral("hosts/") + QLatin1String(kAsxMaintenanceKey),
                         QStringLiteral("http://asxMaintenance.hosts.invalid/index.html"))
        .toString();
}

QString sampleDatabase()
{
    return host(kSampleHost) + QStringLiteral("/downloads/sampleEquities3.xml");
}

} // namespace quotes::urls
