// The composite index table: the row of one index under the As-of date.

#include "quotes/IndexPages.h"

#include "quotes/PageText.h"

#include "mainwindow/FetchCells.h"
#include "platform/text/Text.h"

namespace quotes::index {

static const QByteArray kCentre = QByteArray(kCentredCell);
// Added to the position of a kCentre match to reach the first byte of the cell's text, and taken
// off the cell's length again. It belongs to the mark, so the two have to change together.
static constexpr int kCentreLen = 18;

// Reads the cells behind one index value with a moving pair of positions: p is an opening mark and
// q its closing tag, and the next search starts from q. The reads therefore have to stay in the
// order of the page's columns.
QStringList readCompositeRow(const QByteArray &page, int spot)
{
    QStringList d = emptyRowCells();

    // The opening tag has 6 bytes, so the text starts at p + 6. With p = 10 and q = 22 the text is
    // bytes 16 to 21, and a length of q - p - 7 = 5 leaves out the last one. The second such cell,
    // below, is taken to its end with q - p - 6.
    int p = plat::InStrB(spot, page, "<NOBR>");
    int q = plat::InStrB(p, page, "</NOBR>");
    const double change = Value(plat::Trim(Sub(page, p + 6, q - p - 7)));
    QString entry0 = plat::Format(change, QStringLiteral("-#####.00"));
    // The formatted text is tested, not the number, so a change of 0.004 that rounds to zero also
    // counts as no change and leaves the slot empty.
    if (Value(entry0) == 0)
        entry0.clear();
    else if (change > 0 && plat::InStr(Sub(page, p, 300), "green") > 0)
        entry0.prepend(QLatin1Char('+')); // a fall keeps its own "-", never "+-"
    d[0] = entry0;

    p = plat::InStrB(q + 10, page, "<NOBR>");
    q = plat::InStrB(p, page, "</NOBR>");
    d[6] = Latin(plat::Trim(Sub(page, p + 6, q - p - 6)));

    p = plat::InStrB(q + 10, page, kCentre);
    q = plat::InStrB(p, page, "</TD>");
    const QByteArray t = Sub(page, p + kCentreLen, q - p - kCentreLen);
    // A cell with a ":" is a clock time and is kept whole. Otherwise two bytes are taken from 14
    // bytes into the cell (32 less the 18 of the mark), and compositeRowTime reads them as a day
    // of the month.
    d[7] = plat::InStrB(t, ":") > 0 ? Latin(plat::Trim(t)) : Latin(plat::Trim(Sub(page, p + 32, 2)));

    // The numbers are slots of d in the order the columns stand on the page; compositeRow relies
    // on them, for example 2 as the day's high and 5 as the volume. Slot 5 is taken whole, the
    // others lose their last byte and their commas.
    for (int entry : {2, 4, 5, 1, 3}) {
        p = plat::InStrB(q, page, kCentre);
        q = plat::InStrB(p, page, "</TD>");
        if (entry == 5)
            d[5] = Latin(Sub(page, p + kCentreLen, q - p - kCentreLen));
        else
            d[entry] = Latin(Ungroup(Sub(page, p + kCentreLen, q - p - kCentreLen - 1)));
    }
    // Slot 7 is left out because it holds a time or a day, and slot 0 because an empty change has
    // a meaning of its own. The list must have at least nine entries, as d[8] is read here.
    for (int i = 1; i <= 8; ++i)
        if (i != 7 && !plat::IsNumeric(d[i], plat::Grouping::Allowed))
            d[i] = QStringLiteral("0");
    return d;
}

// Chooses by the end of the symbol, ignoring case. The result carries the name valueCell searches
// for, the market number for the trading day test and the currency text of the row; no match
// leaves parseComposite with its error row.
std::optional<CompositeIndex> compositeIndexFor(const QString &symbol)
{
    auto ends = [&symbol](const char *tail) { return symbol.endsWith(QLatin1String(tail), Qt::CaseInsensitive); };
    if (ends("P-I"))
        return CompositeIndex{"NASDAQ", 3, QStringLiteral(" USD - ")};
    if (ends("TSX-I"))
        return CompositeIndex{"S&P/TSX", 1, QStringLiteral(" CAD - ")};
    if (ends("XAX-I"))
        return CompositeIndex{"AMEX", 3, QStringLiteral(" USD - ")};
    return std::nullopt;
}

// "14:20" -> "2:20pm"; a day of the month instead of a time gives the close
// of the day before (when it is not the As-of day).
static QString indexTime(const QString &cell)
{
    QString t = cell;
    const int h = plat::ToInt32(Value(plat::Left(t, 2)));
    if (h < 12)
        t += QStringLiteral("am");
    else if (h == 12)
        t += QStringLiteral("pm");
    else
        t = QString::number(h - 12) + QLatin1Char(':') + plat::Mid(t, 4, 2) + QStringLiteral("pm");
    return t;
}

// Also hands back where the cell ends, because parseComposite starts its search for the index row
// there. The pointer is written without a test, so it must not be null.
QString asOfStamp(const QByteArray &page, int *cellEnd)
{
    const int a = plat::InStrB(page, "Asof");
    const int t = plat::InStrB(a + 1, page, "</TD>");
    *cellEnd = t;
    QString asOf = Latin(plat::Trim(Sub(page, a + 4, t - a - 5)));
    asOf.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return asOf;
}

// Works from both ends of the stamp: "Dec 15, 2006" gives 15 from the last eight characters, "Dec"
// from the front and "2006" from the end, so "15Dec2006", the form Calendar::monthOf takes.
QString asOfDate(const QString &asOf)
{
    return plat::Format(Value(plat::Left(plat::Right(asOf, 8), 2)), QStringLiteral("00")) + plat::Left(asOf, 3) + plat::Right(asOf, 4);
}

// The value is in the first centred cell after the index's name. Its position goes out through
// cell even when the closing tag is missing, and parseComposite continues reading the row from
// there.
QByteArray valueCell(const QByteArray &page, const CompositeIndex &index, int from, int *cell)
{
    const int n = plat::InStrB(from, page, index.rowName);
    const int c = plat::InStrB(n, page, kCentre);
    const int e = c ? plat::InStrB(c, page, "</TD>") : 0;
    *cell = c;
    if (!c || !e)
        return {};
    return Ungroup(plat::Trim(Sub(page, c + kCentreLen, e - c - kCentreLen - 1)));
}

// Settles the time text and, for a previous close, moves working back, so the caller must format
// the date after this call. With asOf "05Dec2006", a cell "05" gives 9:00am on that day, while
// "04" steps back and gives 4:00pm.
QString compositeRowTime(const QString &cell, const QString &asOf, plat::Date &working, int market, const Calendar &cal)
{
    QString time = cell;
    if (time.contains(QLatin1Char(':'))) {
        time = indexTime(time);
    } else if (plat::ToInt32(Value(plat::Left(asOf, 2))) == plat::ToInt32(Value(time))) {
        time = QStringLiteral("9:00am");
    } else {
        // The figures are the previous trading day's close. The walk is
        // bounded so a calendar without trading days cannot hang it.
        int steps = 0;
        // The step comes before the test, so the As-of day itself is never accepted. Without a
        // tradingDay function the walk ends after one day.
        do {
            working.setTotalSeconds(working.TotalSeconds() - 86400);
        } while (++steps < 60 && cal.tradingDay && !cal.tradingDay(working, market));
        time = QStringLiteral("4:00pm");
    }
    if (time.startsWith(QLatin1Char('0')))
        time.remove(0, 1);
    return time;
}

static ParsedRow compositeRow(const QStringList &d, double value, const QString &dateTime, const QString &posting,
                              const CompositeContext &ctx)
{
    ParsedRow row;
    row.text = ctx.displayName + QStringLiteral("   Last Trade: ") + ctx.currencyPrefix
        + plat::Format(value, QStringLiteral("#,###,###.00")) + dateTime;
    if (!d[0].isEmpty())
        row.text += QStringLiteral(" Chng: ") + d[0];
    auto plain = [](const QString &s) { return QString(s).remove(QLatin1Char(',')); };
    row.set(FetchCell::PostingDate, posting);
    row.set(FetchCell::Last, plat::Format(value, QStringLiteral("#########.00")));
    row.set(FetchCell::Volume, plain(d[5]));
    row.set(FetchCell::High52, plain(d[1]));
    row.set(FetchCell::DayHigh, plain(d[2]));
    row.set(FetchCell::Low52, plain(d[3]));
    row.set(FetchCell::DayLow, plain(d[4]));
    row.set(FetchCell::ChangePct, d[6]);
    row.set(FetchCell::SortKey, QStringLiteral("zz"));
    return row;
}

// Starts from the error row and replaces it only at the end. The posting date and setspot are
// filled in before some of the checks, so a result that is still an error can carry them.
CompositeResult parseComposite(const QByteArray &page, const CompositeContext &ctx, const Calendar &cal)
{
    CompositeResult r;
    r.row = indexErrorRow(ctx.displayName);
    int t = 0, c = 0;
    const QString norm = asOfDate(asOfStamp(page, &t));
    const std::optional<CompositeIndex> index = compositeIndexFor(ctx.symbol);
    const QByteArray value = index ? valueCell(page, *index, t, &c) : QByteArray();
    // "05Dec2006" becomes "05DEC06": the copy from position 8 takes only the last two digits of
    // the year.
    r.postingDate = plat::Left(norm, 2) + plat::Mid(norm, 3, 3).toUpper() + plat::Mid(norm, 8, 4);

    const int month = cal.monthOf(norm);
    if (month == 0 || !plat::IsNumeric(plat::Right(norm, 4), plat::Grouping::Allowed)
        || !plat::IsNumeric(plat::Left(norm, 2), plat::Grouping::Allowed))
        return r;
    plat::Date working = ctx.now;
    // A day the month does not have (29Feb of a common year) is no As-of date.
    if (!working.setDate(plat::ToInt32(Value(plat::Right(norm, 4))), month, plat::ToInt32(Value(plat::Left(norm, 2)))))
        return r;
    if (c)
        r.setspot = c + kCentreLen;
    // A page dated in another year than ctx.currentYear keeps the error row, even when its value
    // is numeric.
    if (!plat::IsNumeric(value, plat::Grouping::Allowed) || !norm.contains(QString::number(ctx.currentYear)) || !index || c == 0)
        return r;

    QStringList d = readCompositeRow(page, r.setspot);
    // Has to run before dateTime is built, since it may move working. The posting date stays that
    // of the stamp.
    d[7] = compositeRowTime(d[7], norm, working, index->market, cal);
    r.otherData = d;
    const QString dateTime = index->code + cal.abbreviatedDate(working) + QLatin1Char(' ') + d[7]
        + QLatin1Char(' ') + ctx.zone;
    r.row = compositeRow(d, Value(value), dateTime, r.postingDate, ctx);
    r.error = false;
    return r;
}

} // namespace quotes::index
