#pragma once
// The company pages of the symbol check: whether the service knows the
// symbol, the company name on the quote service's page, and the company
// name and industry on the investor-information service's page.

#include <QByteArray>
#include <QString>
#include <optional>

namespace quotes::industry {

// The page says the symbol is unknown, or that the page has moved.
bool notFound(const QByteArray &page, const QString &symbol);

// The quote service's page (ASX and London symbols): the name between the
// first two occurrences of the symbol, re-cased word by word; empty when
// the symbol is there fewer than twice.
QString quoteServiceName(const QByteArray &page, const QString &symbol);

struct GlobeCompany {
    QString name;     // without "'" and ","; empty without its markers
    QString industry; // "No Associated" when the page names none
    bool hasIndustryMark = false;
};
GlobeCompany globeCompany(const QByteArray &page);

} // namespace quotes::industry
