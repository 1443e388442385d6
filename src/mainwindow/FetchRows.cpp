/*
 * Sorts update-list rows into kinds by case-sensitive text tests that keep no state. The kinds
 * overlap, so a caller that treats sector headers apart from other sections has to ask isHeader
 * first.
 */
#include "mainwindow/FetchRows.h"

#include "platform/text/Text.h"

#include <array>

namespace fetchrows {

namespace {
const std::array<QString, 4> kIndexNames{
    QStringLiteral("Dow Jones Industrial Average"), QStringLiteral("Composite Index"),
    QStringLiteral("Australian S&P/ASX 200 Index"), QStringLiteral("FTSE 100 Index (London)")};
// EDST needs its own entry: it ends in "DST", which neither EST nor EDT matches.
const std::array<QString, 5> kZones{QStringLiteral("EST"), QStringLiteral("EDT"), QStringLiteral("EDST"),
                                   QStringLiteral("BST"), QStringLiteral("GMT")};
} // namespace

bool isHeader(const QString &text)
{
    // "Sector..." is 9 characters long, so this is an ends-with test; "Energy Sector..." passes
    // here and in isSection.
    return plat::InStrB(plat::Right(text, 9), QStringLiteral("Sector...")) > 0
        || plat::InStrB(text, QStringLiteral("Exchange Indices")) > 0;
}

bool isSection(const QString &text)
{
    return text.endsWith(QLatin1String("..."));
}

bool namesIndex(const QString &text)
{
    for (const QString &name : kIndexNames)
        if (plat::InStrB(text, name) > 0)
            return true;
    return false;
}

bool endsWithZone(const QString &text)
{
    for (const QString &zone : kZones)
        if (text.endsWith(zone))
            return true;
    return false;
}

} // namespace fetchrows
