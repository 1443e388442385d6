/*
 * Turns a quote page, already stripped of blanks, into one row of the equity list. pageKind
 * derives the market from the symbol's suffix, and that market steers the later readings;
 * usablePage then checks that the page has the layout expected for it. buildRow takes the prices
 * from the page and the remaining cells from the context, and leaves the ratios and ranges to
 * fundamentals, which relies on the price cell being filled. The two date helpers work on their
 * own and prepare texts and dates for a row.
 */
#include "quotes/YahooPage.h"

#include "quotes/PageText.h"

#include "mainwindow/FetchCells.h"
#include "platform/text/Text.h"

namespace quotes::yahoo {

static bool endsWith(const QString &text, const QString &tail)
{
    // Without the empty test every symbol would match an empty tail, since right(0) equals it.
    return !tail.isEmpty() && text.right(tail.size()).compare(tail, Qt::CaseInsensitive) == 0;
}

PageKind pageKind(const QString &symbol, const QString &ausSuffix, const QString &londonSuffix)
{
    // The fixed Toronto endings are tried before the configurable ones. A configured suffix of any
    // other length than the one tested is ignored, and its symbols are then treated as United
    // States ones.
    if (endsWith(symbol, QStringLiteral(".TO")) || endsWith(symbol, QStringLiteral(".V")))
        return {Toronto, QStringLiteral(" CAD - "), "FinanceHome", 0};
    if (ausSuffix.size() == 3 && endsWith(symbol, ausSuffix))
        return {Australia, QStringLiteral(" AUD - "), "FinanceSearch", 1};
    if (londonSuffix.size() == 2 && endsWith(symbol, londonSuffix))
        return {London, QStringLiteral(" GBX - "), "TradeTime", 2};
    return {UnitedStates, QStringLiteral(" USD - "), "FinanceSearch", 0};
}

bool usablePage(const QByteArray &page, const PageKind &kind)
{
    // Both markers are written without blanks, so a page that still has them would be refused or
    // its error text missed.
    return plat::InStrB(page, kind.layoutMarker) > 0 && plat::InStrB(page, "InternalServerError") == 0;
}

plat::Date londonTradeDate(const plat::Date &lookup, const QByteArray &u, const QStringList &monthNames)
{
    plat::Date date = lookup;
    // The empty test must come first, as the next ones read byte 0. Text that does not start with
    // a digit or is longer than five bytes, the length of "12Mar", leaves the lookup date
    // unchanged.
    if (u.isEmpty() || u[0] < '0' || u[0] > '9' || u.size() > 5)
        return date;
    int month = monthFromAbbreviation(monthNames, Latin(u.right(3)));
    if (month == 0)
        month = lookup.Month();
    const QByteArray two = u.left(2);
    // The day has one or two digits: "12Mar" gives 12, while in "7Mar" the first two bytes "7M"
    // are no number and the first alone gives 7.
    const int day = int(plat::IsNumeric(two, plat::Grouping::Allowed) ? Value(two) : Value(u.left(1)));
    // The text carries no year, so the year of the lookup is used.
    date.setDate(lookup.Year(), month, day);
    return date;
}

QString postingDate(const plat::Date &date, const QStringList &monthNames)
{
    // Gives "07MAR2008". The list starts at January, hence the minus 1, and value() yields an
    // empty name instead of failing when the list is too short.
    return plat::Format(date.Day(), QStringLiteral("00")) + monthNames.value(date.Month() - 1).left(3).toUpper()
        + QString::number(date.Year());
}

static QString fmt(const QByteArray &text, const char *mask)
{
    return plat::Format(Value(text), QString::fromLatin1(mask));
}

// Earnings, and with them the P/E ratio, can be losses: their sign shows.
static QString signedFmt(const QByteArray &text, const char *mask)
{
    return Signed(Value(text), QString::fromLatin1(mask));
}

static void fundamentals(ParsedRow &row, const QByteArray &page, const PageKind &kind, const RowContext &ctx)
{
    const int m = kind.market;
    const Range r52 = range52(page, m);
    const Range day = dayRange(page, m);
    // The price is read back from the row with the two decimals it was stored with, so buildRow
    // must set the Last cell before calling this.
    const double price = Value(row.cell(FetchCell::Last));
    if (m == London) {
        row.set(FetchCell::High52, fmt(r52.high, "######.00"));
        row.set(FetchCell::Low52, fmt(r52.low, "######.00"));
        const QByteArray div = dividend(page, m);
        row.set(FetchCell::Dividend, fmt(div, "######.00"));
        // For London and Australia the yield is worked out from dividend and price; for the other
        // markets it is read from the page.
        row.set(FetchCell::Yield, PercentOf(Value(div), price, QStringLiteral("###.00")));
        row.set(FetchCell::PE, signedFmt(peRatio(page, m), "######.00"));
        row.set(FetchCell::EPS, signedFmt(earnings(page, m), "######.00"));
        row.set(FetchCell::DayHigh, fmt(day.high, "####.00"));
        row.set(FetchCell::DayLow, fmt(day.low, "####.00"));
        return;
    }
    row.set(FetchCell::High52, fmt(r52.high, "######.00"));
    row.set(FetchCell::Low52, fmt(r52.low, "######.00"));
    row.set(FetchCell::DayHigh, fmt(day.high, "####.00"));
    row.set(FetchCell::DayLow, fmt(day.low, "####.00"));
    if (m == Australia) {
        // The Australian dividend comes from the separately supplied dividend text, and the ratios
        // below also draw on the quote-detail text, so both must be in the context beforehand.
        const double div = australianDividend(ctx.dividendText);
        row.set(FetchCell::Dividend, plat::Format(div, QStringLiteral("######.00")));
        row.set(FetchCell::Yield, PercentOf(div, price, QStringLiteral("######.00")));
        row.set(FetchCell::PE, fmt(peRatio(page, m, ctx.quoteDetail), "-######.00"));
        row.set(FetchCell::EPS, fmt(earnings(page, m, ctx.quoteDetail), "-######.00"));
        return;
    }
    row.set(FetchCell::Dividend, fmt(dividend(page, m), "######.00"));
    row.set(FetchCell::Yield, fmt(yieldText(page, m), "######.00"));
    row.set(FetchCell::PE, signedFmt(peRatio(page, m), "######.00"));
    row.set(FetchCell::EPS, signedFmt(earnings(page, m), "######.00"));
}

RowResult buildRow(const QByteArray &page, const PageKind &kind, const RowContext &ctx)
{
    RowResult r;
    const int m = kind.market;
    const QByteArray last = lastTrade(page, m);
    // Grouping marks are removed for the arithmetic only; the caption below formats the text as
    // the page gave it.
    const double price = Value(Ungroup(last));
    const QByteArray slice = changeSlice(page);
    const double change = Value(changeText(page, m, ctx.hosts));
    // A usable time ends in a lower-case "am" or "pm". Without one, or with a price of 0, the
    // result goes back before acceptance is set or a cell filled.
    if (!ctx.timeText.endsWith(QLatin1Char('m')) || price == 0)
        return r;
    r.accepted = true;

    ParsedRow &row = r.row;
    row.text = ctx.symbol + ctx.displayName + QStringLiteral(" Last Trade: ")
        + ctx.formatCurrency(Latin(last), m) + kind.currencyLabel + ctx.dateTime;
    // A change smaller than one cent either way is left out of the caption. The sign is taken from
    // the page's change slice, so the number is made absolute to avoid showing two signs.
    if (change >= 0.01 || change <= -0.01)
        row.text += QStringLiteral(" Chng: ") + (isDown(slice) ? QLatin1Char('-') : QLatin1Char('+'))
            + plat::Format(qAbs(change), QStringLiteral("######.00"));

    row.set(FetchCell::PostingDate, ctx.postingDate);
    row.set(FetchCell::Last, plat::Format(price, QStringLiteral("######.00")));
    row.set(FetchCell::Volume, Latin(Cut(volume(page, m), 2)));
    row.set(FetchCell::Open, fmt(open(page), "####.00"));
    // The note, like the sector name below, is set only when there is one, so an empty value does
    // not touch its cell.
    if (!ctx.note.isEmpty())
        row.set(FetchCell::Note, ctx.note);
    row.set(FetchCell::Target, plat::Str(ctx.target));
    row.set(FetchCell::SectorLetter, ctx.sectorLetter);
    const bool starred = ctx.starMark.compare(QStringLiteral("*"), Qt::CaseInsensitive) == 0;
    // The star takes the place of the sector letter: a row keyed "BABC" becomes "*ABC", which
    // groups starred rows together whatever their sector.
    row.set(FetchCell::SortKey, (starred ? QStringLiteral("*") : ctx.sectorLetter) + ctx.symbol + ctx.displayName);
    if (!ctx.sectorName.isEmpty())
        row.set(FetchCell::SectorName, ctx.sectorName);
    row.set(FetchCell::ListRow, QString::number(ctx.listRow));
    fundamentals(row, page, kind, ctx);
    // The percentage is taken against the current price, not the previous close, and uses the
    // price before rounding.
    row.set(FetchCell::ChangePct, PercentOf(change, price, QStringLiteral("######.00")) + QLatin1Char('%'));
    row.set(FetchCell::Bid, fmt(bid(page, m), "######.00"));
    row.set(FetchCell::Ask, fmt(ask(page, m), "######.00"));
    row.checked = true;
    row.set(FetchCell::EquityId, ctx.equityId);
    row.set(FetchCell::Market, ctx.marketIndex);
    row.set(FetchCell::Fetched, QStringLiteral("T"));
    row.set(FetchCell::DateTime, ctx.dateTime);
    return r;
}

} // namespace quotes::yahoo
