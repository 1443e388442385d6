#include "update/HistoryUrls.h"

#include "quotes/QuoteUrls.h"

#include "platform/net/Http.h"
#include "platform/text/Text.h"

namespace update {

namespace {

QString datePart(const plat::Date &d, const char *month, const char *day, const char *year)
{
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

QString InvestorHistoryPage(const QString &symbol)
{
    using namespace quotes::urls;
    return host(kInvestorHost) + QStringLiteral("/invest/investSQL/gx.price_history?pi_symbol=")
        + plat::net::EncodeUrlPart(symbol);
}

} // namespace update
