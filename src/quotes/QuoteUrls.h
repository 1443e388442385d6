#pragma once
// Addresses of the pages and answers the quote streams read. Every host is a
// setting (group "hosts"), one per service and page kind; symbols and codes
// are percent-encoded so that "&", "#", "?", "/" or a blank in a symbol
// cannot add parameters or change the path.

#include <QString>
#include <QUrl>

namespace quotes::urls {

// Setting keys of the hosts.
inline constexpr const char *kQuotePageHost = "quotePage";         // first service: equity and index pages
inline constexpr const char *kQuotePageUkHost = "quotePageUk";     // first service's UK site: London equity pages
inline constexpr const char *kQuotePageCaHost = "quotePageCa";     // first service's Canadian site: Toronto equity pages
inline constexpr const char *kQuoteCsvHost = "quoteCsv";           // first service: quote CSV answers
inline constexpr const char *kQuoteCsvUkHost = "quoteCsvUk";       // first service's UK host: quote CSV answers
inline constexpr const char *kHistoryCsvHost = "historyCsv";       // first service: daily-history CSV answers
inline constexpr const char *kInvestorHost = "investorPages";      // second service: stock and index pages
inline constexpr const char *kInvestorChartHost = "investorChart"; // second service: daily-history chart pages
// Second service's quote-database host (the composite index table); when it
// is not set it is the same host as investorPages.
inline constexpr const char *kInvestorQueryHost = "investorQuery";
inline constexpr const char *kQuoteDetailHost = "ausQuoteDetail";  // the Australian quote-detail service
inline constexpr const char *kAsxHost = "asxSite";                 // the Australian exchange's site
// Quick quotes and the company search.
inline constexpr const char *kQuoteSearchUkHost = "quoteSearchUk"; // first service's UK company search
// Second service's news site (the Dow Jones summary of the quick quote);
// when it is not set it is the same host as investorPages.
inline constexpr const char *kInvestorNewsHost = "investorNews";
inline constexpr const char *kAsxSearchHost = "asxSearch";         // the Australian exchange's site search
inline constexpr const char *kCrossRateHost = "crossRate";         // the currency cross-rate table
// The full address of the Australian exchange's maintenance page (its
// redirect notice names it while the site is down).
inline constexpr const char *kAsxMaintenanceKey = "asxMaintenance";

// The maker's download host: the first run's sample portfolio.
inline constexpr const char *kSampleHost = "sampleDownload";

// The address of a key's host ("http://host:port"), without a trailing "/";
// a setting that names a bare host gets "http://".
QString host(const char *key);

QString quotePage(const QString &symbol);        // /q?s=SYMBOL
QString quotePageUk(const QString &symbol);      // /q?s=SYMBOL on the UK site
QString quotePageCa(const QString &symbol);      // /q?s=SYMBOL on the Canadian site
QString quoteHistoryPage(const QString &symbol); // /q/hp?s=SYMBOL
QString investorChartPage(const QString &symbol);
QString asxIndexPage();                          // /q?s=^AXJO
QString ftseIndexPage();                         // /q?s=^FTSE
QString investorStockPage(const QString &symbol);
QString compositeIndexPage();
QString djiaIndexPage();
QString quoteCsv(const QString &symbol, bool uk);
QString quoteDetail(const QString &asxCode);
QString asxDividends(const QString &asxCode);
QString sampleDatabase();                        // /downloads/sampleEquities3.xml

// Quick quotes: information pages in the browser by market, company
// searches by market (the name encoded), index and cross-rate pages, the
// symbol check's company page.
QString infoPageUs(const QString &symbol);          // /q?s=
QString infoPageCa(const QString &symbolWithSuffix); // the stock page, "ABC-T"
QString infoPageAsx(const QString &symbol);
QString infoPageUk(const QString &symbolWithSuffix); // /q?s=VOD.L on the UK site
QString companySearch(int market, const QString &name);
QString asxIndexInfoPage();
QString djiaSummaryPage();
QString crossRatePage();
QString industryPage(const QString &symbol, bool quoteService);
QString asxMaintenancePage();

// Index information pages of the Indices menu ------------------------------
inline constexpr const char *kFtseSiteHost = "ftseSite";         // the FTSE index provider's site
inline constexpr const char *kDowJonesIndexHost = "djIndexes";   // the Dow Jones averages provider
inline constexpr const char *kAmexHost = "amexSite";             // the American exchange's site
inline constexpr const char *kNasdaqHost = "nasdaqSite";         // the Nasdaq exchange's site

enum class IndexInfo { TsxComposite, Djia, AmexComposite, NasdaqComposite, Asx200, Ftse100 };
// The page about the index, opened in the browser.
QUrl indexInfoPage(IndexInfo index);

} // namespace quotes::urls
