/*
 * Builds request addresses as plain text and sends nothing; HistoryCsvRequest encodes the symbol
 * as given, so the market's form has to be applied with HistoryCsvSymbol beforehand.
 */
#include "update/HistoryUrls.h"

#include "quotes/QuoteUrls.h"

#include "platform/net/Http.h"
#include "store/currency.h"
#include "store/globalStuff.h"
#include "platform/text/Text.h"

namespace update {

namespace {

QString datePart(const plat::Date &d, const char *month, const char *day, const char *year)
{
    // Months count from zero in the request: 5 March 2020 with the start labels gives
    // "&a=02&b=5&c=2020". Day and year carry no padding.
    return QString::fromLatin1(month) + plat::Format(d.Month() - 1, QStringLiteral("00")) + QString::fromLatin1(day)
        + QString::number(d.Day()) + QString::fromLatin1(year) + QString::number(d.Year());
}

} // namespace

QString HistoryCsvRequest(const QString &symbol, const plat::Date &start, const plat::Date &end)
{
    using namespace quotes::urls;
    return host(kHistoryCsvHost) + QStringLiteral("/table.csv?s=") + plat::net::EncodeUrlPart(symbol)
        + datePart(start, "&a=", "&b=", "&c=") + datePart(end, "&d=", "&e=", "&f=")
        + QStringLiteral("&&g=d&ignore=.csv");
}

QString HistoryCsvSymbol(const QString &symbol, int market)
{
    if (market == 0 || market == 1) {
        // A Canadian form found by the lookup wins over the plain suffix and is returned as it is;
        // only an empty result leads to ".TO" or ".V".
        const QString canadian = globalStuff::getCanadaEq(symbol, market);
        if (!canadian.isEmpty())
            return canadian;
        return symbol + (market == 0 ? QStringLiteral(".TO") : QStringLiteral(".V"));
    }
    if (market == 6 || market == 7)
        return symbol + globalStuff::marketCode.at(0).value(market);
    return symbol;
}

QString InvestorHistoryPage(const QString &symbol)
{
    using namespace quotes::urls;
    return host(kInvestorHost) + QStringLiteral("/invest/investSQL/gx.price_history?pi_symbol=")
        + plat::net::EncodeUrlPart(symbol);
}

} // namespace update
