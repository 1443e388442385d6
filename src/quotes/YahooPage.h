#pragma once
// The first quote service's equity quote page as one update-list row: the
// page market of a symbol, the page check, and the row built from the page
// once the trade date is known.

#include "quotes/ParsedRow.h"
#include "quotes/YahooReaders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quotes::yahoo {

struct PageKind {
    int market = UnitedStates;
    QString currencyLabel; // " CAD - "
    QByteArray layoutMarker;
    int zone = 0;          // entry of the daylight-time table
};
// By the end of the request symbol; ausSuffix and londonSuffix are the
// market table's symbol suffixes.
PageKind pageKind(const QString &symbol, const QString &ausSuffix, const QString &londonSuffix);

// The page is a quote page of the expected layout.
bool usablePage(const QByteArray &page, const PageKind &kind);

// A London page names the trade day ("5Jan"): the lookup's date with that
// day and month, set at once; a text that is no day and month (or no real
// date) keeps the date.
plat::Date londonTradeDate(const plat::Date &lookup, const QByteArray &tradeDay, const QStringList &monthNames);

// 05JAN2009.
QString postingDate(const plat::Date &date, const QStringList &monthNames);

struct RowContext {
    QString symbol;        // without its market suffix
    QString displayName;
    QString note;
    double target = 0;
    QString starMark;
    QString sectorLetter;
    QString sectorName;
    QString equityId;
    QString marketIndex;
    int listRow = 0;
    QString postingDate;
    QString dateTime;
    QString timeText;
    QByteArray quoteDetail; // Australia
    QByteArray dividendText; // Australia
    ImageHosts hosts;
    std::function<QString(const QString &text, int market)> formatCurrency;
};

struct RowResult {
    bool accepted = false;
    ParsedRow row;
};
RowResult buildRow(const QByteArray &page, const PageKind &kind, const RowContext &ctx);

} // namespace quotes::yahoo
