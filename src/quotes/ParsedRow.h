#pragma once
// What a page parser hands back: one update-list row (its text and the
// cells in the order they are written) and the date and calendar services
// the parsers need, given as functions so the parsers stay functions of
// their inputs.

#include "platform/system/Date.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace quotes {

struct ParsedRow {
    QString text;                     // cell 0
    QList<QPair<int, QString>> cells; // further cells, in write order
    bool checked = false;             // the check box of column 1
    bool plainCheckCell = false;      // column 1 becomes a normal cell, without check box

    void set(int cell, const QString &value) { cells.append({cell, value}); }
    QString cell(int cell) const; // the last value written to a cell
    bool has(int cell) const;
};

struct Calendar {
    std::function<QString(const plat::Date &)> abbreviatedDate; // Tue, Dec 5, 2006
    std::function<QString(const plat::Date &)> abbreviatedTime; // 4:00pm
    std::function<int(const QString &)> monthOf;                 // 05Dec2006 -> 12, 0 when not a date
    std::function<bool(const plat::Date &, int market)> tradingDay;
    // An amount with its market's currency sign: text, market, precision.
    std::function<QString(const QString &, int, int)> formatCurrency;
    QStringList monthNames; // January .. December
};

// The error row of an index page: a blank, the display name and the error
// text; sort key "zz".
ParsedRow indexErrorRow(const QString &displayName);

// The month number 1..12 whose name starts with the three letters (case
// ignored), 0 when none does.
int monthFromAbbreviation(const QStringList &monthNames, const QString &abbreviation);

} // namespace quotes
