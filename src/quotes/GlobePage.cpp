/*
 * Turns a quote page into either a complete new row or a few cells that finish an existing one.
 * Both modes cut the raw values out of the page by marker and share one step that builds the date
 * texts and judges the time. A page whose time fails that test yields its posting date but no
 * cells. The functions touch neither lists nor globals: what they need comes in through the
 * context and calendar, and the result goes back to the caller.
 */
#include "quotes/GlobePage.h"

#include "quotes/PageText.h"

#include "mainwindow/FetchCells.h"
#include "platform/text/Text.h"

namespace quotes::globe {

// Looks at no more than window bytes from the marker, takes the second field there and drops a
// fixed number of bytes from its end. A missing marker gives an empty value.
QByteArray field(const QByteArray &page, const QByteArray &marker, int window, int drop, bool trim)
{
    const int p = plat::InStrB(page, marker);
    if (p == 0)
        return {};
    QByteArray f = Field(Sub(page, p, window), 2);
    // Trimmed before the cut so that drop counts from the last visible byte, and again afterwards
    // because the cut may expose blanks.
    if (trim)
        f = f.trimmed();
    f = Cut(f, drop);
    return trim ? f.trimmed() : f;
}

Quote readQuote(const QByteArray &page)
{
    return {field(page, "quote_price_last", 40, 7, true), field(page, "quote_change", 60, 7, true),
            field(page, "quote_time", 60, 4, true), field(page, "quote_currency", 40, 6, false)};
}

// "09:35:12" gives "9:35am", "12:05:00" gives "12:05pm" and "16:05:00" gives "4:05pm". An empty
// text counts as hour 0 and comes out as ":am", which readCommon() refuses. No result means the
// hour does not fit an int.
std::optional<QString> hourMinute(const QByteArray &timeText)
{
    const QByteArray clock = timeText.startsWith('0') ? Sub(timeText, 2, 7) : Sub(timeText, 1, 8);
    const QString hour = Latin(plat::NthFieldB(clock, ":", 1));
    const QString minute = Latin(plat::NthFieldB(clock, ":", 2));
    const std::optional<int> h = plat::ToInt32Checked(plat::Val(hour));
    if (!h)
        return std::nullopt;
    if (*h < 12)
        return hour + QLatin1Char(':') + minute + QStringLiteral("am");
    if (*h == 12)
        return QStringLiteral("12:") + minute + QStringLiteral("pm");
    return QString::number(*h - 12) + QLatin1Char(':') + minute + QStringLiteral("pm");
}

// Relies on fixed places: the month at bytes 12 to 14, the day at 15 and 16, the year in the last
// four. "Feb", "14" and "2007" give "14FEB2007".
QString postingDate(const QByteArray &timeText)
{
    return Latin(Sub(timeText, 15, 2)) + Latin(Sub(timeText, 12, 3)).toUpper() + Latin(timeText.right(4));
}

// An unknown month falls back to the current one. If the year or day does not fit an int, the date
// stays at now.
plat::Date quoteDate(const QByteArray &timeText, const plat::Date &now, const QStringList &monthNames)
{
    plat::Date date = now;
    int month = monthFromAbbreviation(monthNames, Latin(Sub(timeText, 12, 3)));
    if (month == 0)
        month = now.Month();
    const std::optional<int> year = plat::ToInt32Checked(plat::Val(timeText.right(4)));
    const std::optional<int> day = plat::ToInt32Checked(plat::Val(Sub(timeText, 15, 2)));
    if (year && day)
        date.setDate(*year, month, *day);
    return date;
}

QString symbolBase(const QString &requestSymbol)
{
    const int dash = requestSymbol.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return requestSymbol.mid(1);
    // Drops the first character and all from the dash on: "xABC-T" has its dash at 4, so three
    // characters, "ABC", remain. qMax() covers a leading dash, where a length of -1 would make
    // mid() return the whole rest.
    return requestSymbol.mid(1, qMax(0, dash - 1));
}

QString yield(double dividend, double price)
{
    if (dividend > 0)
        return PercentOf(dividend, price, QStringLiteral("###.00"));
    return QStringLiteral("0.00");
}

// Steps shared by both modes: the posting date, the date-time text and the
// acceptance test of the time.
struct Common {
    QString postingDate;
    QString dateTime;
    bool accepted = false;
};

// The finished text is what gets tested: ":am" or ":pm" shows that the minutes are missing, and "
// 0:00" is a time of zero. The blank in front keeps "10:00am" from matching.
static Common readCommon(const Quote &q, const Context &ctx, const Calendar &cal)
{
    Common c;
    c.postingDate = postingDate(q.time);
    const plat::Date date = quoteDate(q.time, ctx.now, cal.monthNames);
    const std::optional<QString> time = hourMinute(q.time);
    c.dateTime = cal.abbreviatedDate(date) + QLatin1Char(' ') + time.value_or(QString()) + QLatin1Char(' ') + ctx.zone;
    // An hour beyond any whole number is no time of day.
    c.accepted = time && !c.dateTime.contains(QLatin1String(":am")) && !c.dateTime.contains(QLatin1String(":pm"))
        && !c.dateTime.contains(QLatin1String(" 0:00"));
    return c;
}

// A starred equity has "*" in place of its sector letter, which sorts ahead of letters and so
// groups such rows together.
static QString sectorSortKey(const Context &ctx, const QString &symbol)
{
    const QString lead = ctx.starMark.compare(QStringLiteral("*"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("*") : ctx.sectorLetter;
    return lead + symbol + ctx.displayName;
}

// Builds the whole row for an equity that has none yet. The posting date is returned even when the
// page is refused, but the row then stays empty.
Result parseNewRow(const QByteArray &page, const Context &ctx, const Calendar &cal)
{
    const Quote q = readQuote(page);
    const Common c = readCommon(q, ctx, cal);
    Result r;
    r.postingDate = c.postingDate;
    r.accepted = c.accepted;
    if (!c.accepted)
        return r;

    const QString base = symbolBase(ctx.requestSymbol);
    // Anything other than "C$", an empty currency included, is labelled USD.
    const QString label = Latin(q.currency).compare(QStringLiteral("C$"), Qt::CaseInsensitive) == 0
        ? QStringLiteral(" CAD - ") : QStringLiteral(" USD - ");
    const double price = Value(q.price);
    const double change = Value(q.change);
    ParsedRow &row = r.row;
    row.text = base + ctx.displayName + QStringLiteral(" Last Trade: ") + ctx.currencyPrefix
        + plat::Format(price, QStringLiteral("#,###,###.00")) + label + c.dateTime;
    // A change of less than a cent either way is left out of the row's text.
    if (change >= 0.01 || change <= -0.01)
        row.text += QStringLiteral(" Chng: ") + Latin(q.change);

    row.set(FetchCell::PostingDate, c.postingDate);
    row.set(FetchCell::Last, plat::Format(price, QStringLiteral("######.00")));
    // Volume, day high, open and P/E are not read from this page and go in as zeros.
    row.set(FetchCell::Volume, QStringLiteral("0"));
    row.set(FetchCell::DayHigh, QStringLiteral("0"));
    row.set(FetchCell::Dividend, ctx.equityDividend);
    row.set(FetchCell::Open, QStringLiteral("0"));
    row.set(FetchCell::PE, QStringLiteral("0.00"));
    // The dividend is the equity list's own; the page supplies just the price for the yield.
    row.set(FetchCell::Yield, yield(Value(ctx.equityDividend), price));
    row.set(FetchCell::SectorLetter, ctx.sectorLetter);
    row.set(FetchCell::SortKey, sectorSortKey(ctx, base));
    if (!ctx.sectorName.isEmpty())
        row.set(FetchCell::SectorName, ctx.sectorName);
    row.set(FetchCell::ListRow, QString::number(ctx.listRow));
    row.set(FetchCell::Fetched, QStringLiteral("T"));
    row.set(FetchCell::DateTime, c.dateTime);
    // The percentage falls as well as rises, so a fall keeps its sign.
    row.set(FetchCell::ChangePct,
            Signed(Value(field(page, "quote_pct_change", 60, 7, false)), QStringLiteral("####.00")) + QLatin1Char('%'));
    row.set(FetchCell::High52, plat::Format(Value(field(page, "quote_high_52wk", 60, 4, false)), QStringLiteral("######.00")));
    row.set(FetchCell::Low52, plat::Format(Value(field(page, "quote_low_52wk", 60, 4, false)), QStringLiteral("######.00")));
    row.checked = true;
    row.set(FetchCell::EquityId, ctx.equityId);
    row.set(FetchCell::Market, ctx.marketIndex);
    return r;
}

// Returns cells to write over an existing row, leaving its price and other cells as they are. The
// page must pass the same time test as for a new row.
Completion parseCompletion(const QByteArray &page, const Context &ctx, const Calendar &cal,
                           const QString &rowPrice, const QString &rowDividend)
{
    const Common c = readCommon(readQuote(page), ctx, cal);
    Completion r;
    r.postingDate = c.postingDate;
    r.accepted = c.accepted;
    if (!c.accepted)
        return r;
    // A dividend already in the row is kept together with its yield. Otherwise the equity list's
    // dividend goes in, and the yield is worked out on the row's price rather than the page's, so
    // that the two cells agree.
    if (Value(rowDividend) == 0) {
        r.cells.append({FetchCell::Dividend, ctx.equityDividend});
        r.cells.append({FetchCell::Yield, yield(Value(ctx.equityDividend), Value(rowPrice))});
    }
    r.cells.append({FetchCell::High52, plat::Format(Value(field(page, "quote_high_52wk", 60, 4, false)), QStringLiteral("######.00"))});
    r.cells.append({FetchCell::Low52, plat::Format(Value(field(page, "quote_low_52wk", 60, 4, false)), QStringLiteral("######.00"))});
    return r;
}

} // namespace quotes::globe
