/*
 * Looks up cells in the write-ordered list of a row, and builds the error row that index parsers
 * start from.
 */
#include "quotes/ParsedRow.h"

#include "mainwindow/FetchCells.h"
#include "platform/text/Text.h"

namespace quotes {

QString ParsedRow::cell(int c) const
{
    // Searched from the end because set() appends without replacing, so the latest value for a
    // cell is found first.
    for (qsizetype i = cells.size() - 1; i >= 0; --i)
        if (cells[i].first == c)
            return cells[i].second;
    return {};
}

bool ParsedRow::has(int c) const
{
    for (const auto &pair : cells)
        if (pair.first == c)
            return true;
    return false;
}

ParsedRow indexErrorRow(const QString &displayName)
{
    ParsedRow row;
    row.text = QStringLiteral(" ") + displayName
        + QStringLiteral("   Error encountered while retrieving information...");
    row.set(FetchCell::SortKey, QStringLiteral("zz"));
    return row;
}

int monthFromAbbreviation(const QStringList &monthNames, const QString &abbreviation)
{
    if (abbreviation.size() != 3)
        return 0;
    // The limit of 12 keeps the result a valid month even when the list is longer.
    for (int i = 0; i < monthNames.size() && i < 12; ++i)
        if (plat::Left(monthNames[i], 3).compare(abbreviation, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

} // namespace quotes
