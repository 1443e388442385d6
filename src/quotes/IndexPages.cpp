/*
 * Turns downloaded index pages into display rows by searching for fixed markers and cutting out
 * text at fixed offsets from them; positions count from 1, and 0 means a marker was not found.
 * parseComposite and parseDjia start with the error row and swap in the finished row, clearing the
 * error flag, as their last step, so any early return leaves the error row standing. The ASX and
 * FTSE page takes two calls: asxFtseValues cuts out the figures, and asxFtseRow joins them with a
 * trade moment supplied by the caller. Apart from constants, the calls share no state.
 */
#include "quotes/IndexPages.h"

#include "quotes/PageText.h"

#include "mainwindow/FetchCells.h"
#include "platform/text/Text.h"

namespace quotes::index {

static const QByteArray kCentre = QByteArray(kCentredCell);
// Must equal the length of kCentredCell: a marker found at p has its cell text starting at p + 18.
static constexpr int kCentreLen = 18;

// Walks forward through the row, starting each search at or after the end of the previous cell, so
// the reads must stay in page order. The results are stored by cell number, which differs from
// that order.
QStringList readCompositeRow(const QByteArray &page, int spot)
{
    QStringList d;
    for (int i = 0; i < kIndexRowCells; ++i)
        d.append(QString());

    // The opening tag is 6 characters long; the length q - p - 7 also drops the last character
    // before the closing tag.
    int p = Find(page, "<NOBR>", spot);
    int q = Find(page, "</NOBR>", p);
    const double change = Value(Sub(page, p + 6, q - p - 7).trimmed());
    QString entry0 = plat::Format(change, QStringLiteral("-#####.00"));
    // A change that rounds to zero, such as 0.004, becomes an empty cell, which later keeps the
    // Chng part out of the row text. The plus sign depends on the word green within 300 characters
    // of the cell's start.
    if (Value(entry0) == 0)
        entry0.clear();
    else if (Has(Sub(page, p, 300).toLower(), "green"))
        entry0.prepend(QLatin1Char('+'));
    d[0] = entry0;

    p = Find(page, "<NOBR>", q + 10);
    q = Find(page, "</NOBR>", p);
    d[6] = Latin(Sub(page, p + 6, q - p - 6).trimmed());

    p = Find(page, kCentre, q + 10);
    q = Find(page, "</TD>", p);
    const QByteArray t = Sub(page, p + kCentreLen, q - p - kCentreLen);
    // Without a colon the cell holds a day of the month, read as two characters that start 14
    // places after the marker (18 + 14 = 32).
    d[7] = Has(t, ":") ? Latin(t.trimmed()) : Latin(Sub(page, p + 32, 2).trimmed());

    // The order in which the page lists these cells. Volume keeps its full text, including any
    // commas, while the others lose their last character and their grouping.
    for (int entry : {2, 4, 5, 1, 3}) {
        p = Find(page, kCentre, q);
        q = Find(page, "</TD>", p);
        if (entry == 5)
            d[5] = Latin(Sub(page, p + kCentreLen, q - p - kCentreLen));
        else
            d[entry] = Latin(Ungroup(Sub(page, p + kCentreLen, q - p - kCentreLen - 1)));
    }
    // Figures that are not numeric become 0. Cell 7 is left out because it holds a time or day,
    // and cell 0 because an empty change has a meaning of its own.
    for (int i = 1; i <= 8; ++i)
        if (i != 7 && !IsNumeric(d[i]))
            d[i] = QStringLiteral("0");
    return d;
}

struct CompositeIndex {
    QByteArray rowName;
    int market = 3;
    QString code;
};

// Matches on the end of the symbol, so "Nasdaq COMP-I" is recognised by its "P-I".
static std::optional<CompositeIndex> compositeIndexFor(const QString &symbol)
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
    // Expects a two-digit hour, with the minutes at the fourth and fifth characters. A morning
    // time such as "09:35" keeps its zero here; parseComposite removes it.
    QString t = cell;
    const int h = int(Value(t.left(2)));
    if (h < 12)
        t += QStringLiteral("am");
    else if (h == 12)
        t += QStringLiteral("pm");
    else
        t = QString::number(h - 12) + QLatin1Char(':') + t.mid(3, 2) + QStringLiteral("pm");
    return t;
}

// Reads the As-of date first, then the value cell of the symbol's row, then the remaining cells.
// The date can still move back afterwards when the row shows a day instead of a time.
CompositeResult parseComposite(const QByteArray &page, const CompositeContext &ctx, const Calendar &cal)
{
    CompositeResult r;
    r.row = indexErrorRow(ctx.displayName);

    const int a = Find(page, "Asof");
    const int t = Find(page, "</TD>", a + 1);
    QString asOf = Latin(Sub(page, a + 4, t - a - 5).trimmed());
    asOf.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // "Oct 5, 2007" gives " 5" from the last eight characters, hence "05Oct2007"; "Oct 15, 2007"
    // gives "15" from the same place.
    const QString norm = plat::Format(Value(asOf.right(8).left(2)), QStringLiteral("00")) + asOf.left(3) + asOf.right(4);

    const std::optional<CompositeIndex> index = compositeIndexFor(ctx.symbol);
    QByteArray value;
    int c = 0;
    if (index) {
        const int n = Find(page, index->rowName, t);
        c = Find(page, kCentre, n);
        const int e = c ? Find(page, "</TD>", c) : 0;
        if (c && e)
            value = Ungroup(Sub(page, c + kCentreLen, e - c - kCentreLen - 1).trimmed());
    }

    // Assigned ahead of the checks, so a rejected page returns a posting date too.
    r.postingDate = norm.left(2) + norm.mid(2, 3).toUpper() + norm.mid(7, 4);

    const int month = cal.monthOf(norm);
    if (month == 0 || !IsNumeric(norm.right(4)) || !IsNumeric(norm.left(2)))
        return r;
    plat::Date working = ctx.now;
    // A day the month does not have (29Feb of a common year) is no As-of date.
    if (!working.setDate(int(Value(norm.right(4))), month, int(Value(norm.left(2)))))
        return r;
    // A stamp that lacks the current year is rejected along with a missing row or a value that is
    // not numeric. setspot stays 0 in these cases.
    if (!IsNumeric(value) || !norm.contains(QString::number(ctx.currentYear)) || !index || c == 0)
        return r;
    r.setspot = c + kCentreLen;

    QStringList d = readCompositeRow(page, r.setspot);
    QString time = d[7];
    if (!time.contains(QLatin1Char(':'))) {
        if (int(Value(norm.left(2))) == int(Value(time))) {
            time = QStringLiteral("9:00am");
        } else {
            // The figures are the previous trading day's close. The walk is
            // bounded so a calendar without trading days cannot hang it.
            int steps = 0;
            // Steps back at least one day before asking the calendar. If Monday the 8th is the
            // As-of day and the weekend has no trading, it passes the 7th and 6th and stops at
            // Friday the 5th. Without a tradingDay function it stops after one step.
            do {
                working.setTotalSeconds(working.TotalSeconds() - 86400);
            } while (++steps < 60 && cal.tradingDay && !cal.tradingDay(working, index->market));
            time = QStringLiteral("4:00pm");
        }
    } else {
        time = indexTime(time);
    }
    if (time.startsWith(QLatin1Char('0')))
        time.remove(0, 1);
    d[7] = time;
    r.otherData = d;

    const double v = Value(value);
    // Uses the possibly moved-back date, whereas the posting date keeps the As-of day, so the two
    // can differ.
    const QString dateTime = index->code + cal.abbreviatedDate(working) + QLatin1Char(' ') + time
        + QLatin1Char(' ') + ctx.zone;
    ParsedRow row;
    row.text = ctx.displayName + QStringLiteral("   Last Trade: ") + ctx.currencyPrefix
        + plat::Format(v, QStringLiteral("#,###,###.00")) + dateTime;
    if (!d[0].isEmpty())
        row.text += QStringLiteral(" Chng: ") + d[0];
    row.set(FetchCell::PostingDate, r.postingDate);
    row.set(FetchCell::Last, plat::Format(v, QStringLiteral("#########.00")));
    row.set(FetchCell::Volume, QString(d[5]).remove(QLatin1Char(',')));
    row.set(FetchCell::High52, QString(d[1]).remove(QLatin1Char(',')));
    row.set(FetchCell::DayHigh, QString(d[2]).remove(QLatin1Char(',')));
    row.set(FetchCell::Low52, QString(d[3]).remove(QLatin1Char(',')));
    row.set(FetchCell::DayLow, QString(d[4]).remove(QLatin1Char(',')));
    row.set(FetchCell::ChangePct, d[6]);
    row.set(FetchCell::SortKey, QStringLiteral("zz"));
    r.row = row;
    r.error = false;
    return r;
}

// ---- Dow Jones ----

static QByteArray piece(const QByteArray &cut, int n)
{
    return Field(cut, n, "<li class").trimmed();
}

static QByteArray word(const QByteArray &text, int n)
{
    return Field(text, n, " ").trimmed();
}

// Field 5 of a piece, without the closing tag that follows the number.
static QByteArray pieceValue(const QByteArray &p)
{
    return Cut(Field(p, 5).trimmed(), 6).trimmed();
}

// Cuts the page down to a window from the title to the time mark, then picks numbered list items
// out of it. The fixed item and field numbers depend on the page's markup.
DjiaResult parseDjia(const QByteArray &page, const DjiaContext &ctx, const Calendar &cal)
{
    DjiaResult r;
    r.row = indexErrorRow(ctx.displayName);
    for (int i = 0; i < kIndexRowCells; ++i)
        r.otherData.append(QString());

    const int p = Find(page, "Dow Jones Industrials");
    if (p == 0)
        return r;
    // AM is tried when no PM follows the title anywhere on the page, so a later PM wins over an
    // earlier AM.
    int q = Find(page, "PM", p);
    if (q == 0)
        q = Find(page, "AM", p);
    // The extra 2 keeps the AM or PM letters in the window; the half of the day is read from them
    // below.
    const QByteArray cut = q ? Sub(page, p, q - p + 2) : QByteArray();
    r.cut = cut;

    const QByteArray dateText = Field(piece(cut, 9), 3).trimmed();
    const QByteArray last = Cut(Ungroup(Field(piece(cut, 4), 5).trimmed()), 6).trimmed();
    // For "Jan 12, 2007 4:02" these are "12,", "2007" and "4:02". Cutting one character from the
    // day removes its comma, which gives the key "12Jan07" and the posting date "12JAN2007".
    const QByteArray w2 = word(dateText, 2), w3 = word(dateText, 3), w4 = word(dateText, 4);
    r.postingDate = Latin(Cut(w2, 1) + dateText.left(3).toUpper() + w3.right(4));

    const QString key = Latin(Cut(w2, 1) + dateText.left(3) + w3.right(2));
    const int month = cal.monthOf(key);
    if (month == 0)
        return r;
    plat::Date date;
    if (!date.setDate(int(Value(QStringLiteral("20") + key.right(2))), month, int(Value(key.left(2)))))
        return r;

    const QString half = cut.right(2) == "PM" ? QStringLiteral("pm ") : QStringLiteral("am ");
    const QString timeText = Latin(Field(w4, 1, ":").trimmed()) + QLatin1Char(':')
        + Latin(Field(w4, 2, ":").trimmed()) + half + ctx.zone;
    const QString dateLine = cal.abbreviatedDate(date) + QLatin1Char(' ') + timeText;

    QByteArray symbolTail = ctx.symbol.mid(1).toLatin1();
    symbolTail.replace(' ', QByteArray());
    if (w3.isEmpty() || !Has(dateText, w3) || Has(cut, "Symbol(s)" + symbolTail + "not found")
        || Has(cut, "No symbol found") || Has(cut, "Sorry, we could not find the requested stock symbol"))
        return r;

    const QByteArray volume = pieceValue(piece(cut, 8));
    r.otherData[5] = IsNumeric(volume) ? Latin(volume) : QStringLiteral("0");
    const QByteArray changePiece = piece(cut, 6);
    const QByteArray change = pieceValue(changePiece);
    // If the change is not a number, cell 0 stays empty and the row text has no Chng part.
    if (IsNumeric(change))
        r.otherData[0] = (Has(changePiece, "up") ? QStringLiteral("+") : QString()) + Latin(change);

    const double v = Value(last);
    ParsedRow row;
    row.text = ctx.displayName
        + (r.otherData[0].isEmpty() ? QStringLiteral("   Last Trade: ") : QStringLiteral("  Last Trade: "))
        + ctx.currencyPrefix + plat::Format(v, QStringLiteral("#,###,###.00")) + QStringLiteral(" USD - ") + dateLine;
    if (!r.otherData[0].isEmpty())
        row.text += QStringLiteral(" Chng: ") + r.otherData[0];
    row.set(FetchCell::PostingDate, *r.postingDate);
    row.set(FetchCell::Last, plat::Format(v, QStringLiteral("#########.00")));
    row.set(FetchCell::Volume, QString(r.otherData[5]).remove(QLatin1Char(',')));
    // Cells 1 to 4 are not read from this page, so the four range cells are set to empty text.
    row.set(FetchCell::High52, r.otherData[1]);
    row.set(FetchCell::DayHigh, r.otherData[2]);
    row.set(FetchCell::Low52, r.otherData[3]);
    row.set(FetchCell::DayLow, r.otherData[4]);
    row.set(FetchCell::ChangePct, PercentOf(Value(r.otherData[0]), v, QStringLiteral("-#####.00")));
    row.set(FetchCell::SortKey, QStringLiteral("zz"));
    r.row = row;
    r.error = false;
    return r;
}

// ---- S&P/ASX 200 and FTSE 100 ----

bool isAsxName(const QString &displayName)
{
    // Compares the whole name, leading blank included; asxFtseRow treats any other name as the
    // FTSE and prints GBP.
    return displayName.compare(QStringLiteral(" Australian S&P/ASX 200 Index"), Qt::CaseInsensitive) == 0;
}

std::optional<AsxFtseValues> asxFtseValues(const QByteArray &page)
{
    const int p1 = Find(page, "IndexValue");
    if (p1 == 0)
        return std::nullopt;
    // The segment stops two characters short of the end mark. If that mark is missing the segment
    // is empty, yet a result is still returned, so callers cannot take a result as proof of a
    // value.
    const int p2 = Find(page, "ecn_warning", p1);
    AsxFtseValues v;
    v.segment = p2 ? Sub(page, p1, p2 - p1 - 2) : QByteArray();
    v.value = Latin(Cut(Ungroup(Field(v.segment, 6)), 6));
    return v;
}

ParsedRow asxFtseErrorRow(const QString &displayName)
{
    ParsedRow row;
    row.text = displayName + QStringLiteral("   Error encountered while retrieving information...");
    // The same sort key as on the finished index rows.
    row.set(FetchCell::SortKey, QStringLiteral("zz"));
    return row;
}

// The text from the first mark on; all of it when the mark is missing.
static QByteArray fromMark(const QByteArray &text, const QByteArray &mark)
{
    // With the mark missing, field numbers count from the start of the text passed in.
    const qsizetype at = text.indexOf(mark);
    return at < 0 ? text : text.mid(at);
}

static QString rangeEnd(const QByteArray &r, int n)
{
    return Latin(Ungroup(Cut(Field(r, n), 6)));
}

ParsedRow asxFtseRow(const AsxFtseValues &values, const plat::Date &trade, const AsxFtseContext &ctx,
                     const Calendar &cal, QString *postingDate)
{
    const bool asx = isAsxName(ctx.displayName);
    const QString time = cal.abbreviatedTime(trade);
    // Month names are indexed from 0, hence the minus 1; 5 October 2007 gives "05OCT2007".
    const QString posting = plat::Format(trade.Day(), QStringLiteral("00"))
        + cal.monthNames.value(trade.Month() - 1).left(3).toUpper() + QString::number(trade.Year());
    if (postingDate)
        *postingDate = posting;
    const QString dateTime = cal.abbreviatedDate(trade) + QLatin1Char(' ') + time + QLatin1Char(' ') + ctx.zone;

    // The page writes the change without its sign; the direction comes from
    // a "down" mark. The sign is put in front of the size of the change, so a
    // signed figure on the page cannot come out as "--".
    const double raw = Value(Cut(Field(values.segment, 26), 3));
    QString change = plat::Format(qAbs(raw), QStringLiteral("-#####.00"));
    // Tested after rounding, so a change below 0.01 is dropped. The "down" mark is looked for in
    // the whole segment, in any letter case.
    if (Value(change) >= 0.01)
        change.prepend(Has(values.segment.toLower(), "down") ? QLatin1Char('-') : QLatin1Char('+'));
    else
        change.clear();

    const double v = Value(values.value);
    ParsedRow row;
    row.text = ctx.displayName + QStringLiteral("  Last Trade: ") + ctx.currencyPrefix
        + plat::Format(v, QStringLiteral("#,###,###.00")) + (asx ? QStringLiteral(" AUD - ") : QStringLiteral(" GBP - "))
        + dateTime;
    if (Value(change) != 0)
        row.text += QStringLiteral(" Chng: ") + change;

    const QByteArray r1 = fromMark(values.segment, "Day'sRange:");
    // Searched within r1, so the 52-week mark has to follow the day's range. If it is missing, r2
    // equals r1 and the 52-week cells repeat the day's figures.
    const QByteArray r2 = fromMark(r1, "52wkRange:");
    row.set(FetchCell::PostingDate, posting);
    row.set(FetchCell::Last, plat::Format(v, QStringLiteral("#########.00")));
    row.set(FetchCell::DayHigh, rangeEnd(r1, 6));
    row.set(FetchCell::DayLow, rangeEnd(r1, 4));
    row.set(FetchCell::High52, rangeEnd(r2, 6));
    row.set(FetchCell::Low52, rangeEnd(r2, 4));
    row.set(FetchCell::ChangePct, PercentOf(Value(change), v, QStringLiteral("-#####.00")));
    row.set(FetchCell::SortKey, QStringLiteral("zz"));
    // Set for the ASX and FTSE rows, but not for the composite and Dow Jones rows.
    row.plainCheckCell = true;
    return row;
}

} // namespace quotes::index
