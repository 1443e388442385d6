// The index information pages: each one's host setting, path and query.

#include "quotes/QuoteUrls.h"

#include <QUrlQuery>

namespace quotes::urls {

namespace {

QUrl page(const char *hostKey, const QString &path, const QList<QPair<QString, QString>> &query = {})
{
    QUrl url(host(hostKey));
    if (!path.isEmpty())
        url.setPath(path);
    if (!query.isEmpty()) {
        QUrlQuery q;
        q.setQueryItems(query);
        url.setQuery(q);
    }
    return url;
}

} // namespace

QUrl indexInfoPage(IndexInfo index)
{
    switch (index) {
    case IndexInfo::Ftse100:
        return page(kFtseSiteHost, {});
    case IndexInfo::Asx200:
        return page(kAsxHost, QStringLiteral("/asx/statistics/indexInfo.do"));
    case IndexInfo::Djia:
        return page(kDowJonesIndexHost, QStringLiteral("/mdsidx/index.cfm"), {{"event", "showAverages"}});
    case IndexInfo::AmexComposite:
        return page(kAmexHost, QStringLiteral("/"), {{"href", "/options/mktSum/OptIndicesinit.jsp"}});
    case IndexInfo::NasdaqComposite:
        return page(kNasdaqHost, QStringLiteral("/dynamic/nasdaq100_activity.stm"));
    case IndexInfo::TsxComposite:
        break;
    }
    // The symbol keeps the doubled "-I" its page has always been asked with.
    return page(kInvestorQueryHost, QStringLiteral("/invest/investSQL/gx.index_today"),
                {{"pi_symbol", "TSX-I-I"}, {"pi_action", "Go"}});
}

} // namespace quotes::urls
