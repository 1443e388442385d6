// The Dow Jones summary page, read with its blanks.

#include "quotes/IndexPages.h"

#include "quotes/PageText.h"

#include "mainwindow/FetchCells.h"
#include "platform/text/Text.h"

namespace quotes::index {

// The text before the first "<li class" is piece 1, so n = 2 is the first list item.
QByteArray djiaItem(const QByteArray &cut, int n)
{
    return plat::Trim(plat::NthFieldB(cut, "<li class", n));
}

static QByteArray piece(const QByteArray &cut, int n)
{
    return djiaItem(cut, n);
}

static QByteArray word(const QByteArray &text, int n)
{
    return plat::Trim(plat::NthFieldB(text, " ", n));
}

// Splitting at ">" has already taken the last byte of the closing tag, so a field "12.34</span"
// loses the six bytes "</span" and leaves "12.34".
QByteArray djiaItemValue(const QByteArray &p)
{
    return plat::Trim(Cut(plat::Trim(Field(p, 5)), 6));
}

static QByteArray pieceValue(const QByteArray &p)
{
    return djiaItemValue(p);
}

// Runs from the index's name to the end of the first "PM" after it; "AM" is looked for only when
// there is no "PM". The half-day mark is kept as the last two bytes because djiaTimeText reads it
// there. No name gives no value, while a name without either mark gives an empty window, which
// parseDjia stops at the month check.
std::optional<QByteArray> djiaWindow(const QByteArray &page)
{
    const int p = plat::InStrB(page, "Dow Jones Industrials");
    if (p == 0)
        return std::nullopt;
    int q = plat::InStrB(p, page, "PM");
    if (q == 0)
        q = plat::InStrB(p, page, "AM");
    return q ? Sub(page, p, q - p + 2) : QByteArray();
}

// The page writes days 1 to 9 with one digit ("Oct 5,"); the date key
// and the posting date both take the day as two.
static QByteArray dayOf(const QByteArray &dateLine)
{
    // The last byte of the second word is its comma: "5," becomes "5" and then "05".
    QByteArray day = Cut(word(dateLine, 2), 1);
    if (day.size() == 1)
        day.prepend('0');
    return day;
}

// "Oct 5, 2006" gives "05Oct06". The year has two digits here, unlike in the posting date, and
// parseDjia puts the century back.
QString djiaDateKey(const QByteArray &dateLine)
{
    return Latin(dayOf(dateLine) + plat::Left(dateLine, 3) + plat::Right(word(dateLine, 3), 2));
}

// Only the first two parts of the clock are used, so "4:03:10" in a window ending in "PM" gives
// "4:03pm " and the zone.
QString djiaTimeText(const QByteArray &cut, const QByteArray &dateLine, const QString &zone)
{
    const QByteArray w4 = word(dateLine, 4);
    const QString half = plat::Right(cut, 2) == "PM" ? QStringLiteral("pm ") : QStringLiteral("am ");
    return Latin(plat::Trim(plat::NthFieldB(w4, ":", 1))) + QLatin1Char(':')
        + Latin(plat::Trim(plat::NthFieldB(w4, ":", 2))) + half + zone;
}

// parseDjia fills only slots 0 and 5 of d, so the high and low cells pass on what emptyRowCells
// put there. An empty slot 0 means no change and leaves out the "Chng:" part.
static ParsedRow djiaRow(const QStringList &d, double value, const QString &dateLine, const QString &posting,
                         const DjiaContext &ctx)
{
    ParsedRow row;
    row.text = ctx.displayName
        + (d[0].isEmpty() ? QStringLiteral("   Last Trade: ") : QStringLiteral("  Last Trade: "))
        + ctx.currencyPrefix + plat::Format(value, QStringLiteral("#,###,###.00")) + QStringLiteral(" USD - ") + dateLine;
    if (!d[0].isEmpty())
        row.text += QStringLiteral(" Chng: ") + d[0];
    row.set(FetchCell::PostingDate, posting);
    row.set(FetchCell::Last, plat::Format(value, QStringLiteral("#########.00")));
    row.set(FetchCell::Volume, QString(d[5]).remove(QLatin1Char(',')));
    row.set(FetchCell::High52, d[1]);
    row.set(FetchCell::DayHigh, d[2]);
    row.set(FetchCell::Low52, d[3]);
    row.set(FetchCell::DayLow, d[4]);
    // Against the current value, not the previous close.
    row.set(FetchCell::ChangePct, PercentOf(Value(d[0]), value, QStringLiteral("-#####.00")));
    row.set(FetchCell::SortKey, QStringLiteral("zz"));
    return row;
}

// Like the composite reader, it starts as an error and clears that last. The cut window and the
// posting date are stored before the date is checked, so later failures still return them.
DjiaResult parseDjia(const QByteArray &page, const DjiaContext &ctx, const Calendar &cal)
{
    DjiaResult r;
    r.row = indexErrorRow(ctx.displayName);
    r.otherData = emptyRowCells();

    const std::optional<QByteArray> window = djiaWindow(page);
    if (!window)
        return r;
    const QByteArray cut = *window;
    r.cut = cut;

    // Date, value, change and volume are found by fixed item and field numbers, so an item added
    // to the page's list ahead of them would shift them all.
    const QByteArray dateText = plat::Trim(Field(piece(cut, 9), 3));
    const QByteArray last = plat::Trim(Cut(Ungroup(plat::Trim(Field(piece(cut, 4), 5))), 6));
    const QByteArray w3 = word(dateText, 3);
    r.postingDate = Latin(dayOf(dateText) + plat::Left(dateText, 3).toUpper() + plat::Right(w3, 4));

    const QString key = djiaDateKey(dateText);
    const int month = cal.monthOf(key);
    if (month == 0)
        return r;
    plat::Date date;
    // The key "05Oct06" gives 2006, month 10 and day 5. A day the month does not have is refused
    // and leaves the error row.
    if (!date.setDate(plat::ToInt32(Value(QStringLiteral("20") + plat::Right(key, 2))), month, plat::ToInt32(Value(plat::Left(key, 2)))))
        return r;

    const QString timeText = djiaTimeText(cut, dateText, ctx.zone);
    const QString dateLine = cal.abbreviatedDate(date) + QLatin1Char(' ') + timeText;

    QByteArray symbolTail = plat::Mid(ctx.symbol, 2).toLatin1();
    symbolTail.replace(' ', QByteArray());
    if (w3.isEmpty() || plat::InStrB(dateText, w3) == 0 || plat::InStrB(cut, "Symbol(s)" + symbolTail + "not found") > 0
        || plat::InStrB(cut, "No symbol found") > 0 || plat::InStrB(cut, "Sorry, we could not find the requested stock symbol") > 0)
        return r;

    const QByteArray volume = pieceValue(piece(cut, 8));
    // Commas may stay in the volume, since djiaRow removes them; text that is not a number becomes
    // "0".
    r.otherData[5] = plat::IsNumeric(volume, plat::Grouping::Allowed) ? Latin(volume) : QStringLiteral("0");
    const QByteArray changePiece = piece(cut, 6);
    const QByteArray change = pieceValue(changePiece);
    // The direction is looked for in the whole item, because pieceValue has already cut its markup
    // away.
    if (plat::IsNumeric(change, plat::Grouping::Allowed))
        r.otherData[0] = (plat::InStrB(changePiece, "up") > 0 ? QStringLiteral("+") : QString()) + Latin(change);

    r.row = djiaRow(r.otherData, Value(last), dateLine, *r.postingDate, ctx);
    r.error = false;
    return r;
}

} // namespace quotes::index
