/*
 * Turns a quote service's answer into the texts of a quick quote, by one of two routes. A stock
 * page goes through readStockPage, which checks for a refusal, has the page read and then adds the
 * time line and the yield. A comma-separated answer goes through readCsv, whose fields csvValues
 * and csvCaption turn into texts. The functions keep no state; what they need, such as the
 * currency formatter, month names and current date, is passed in.
 */
#include "quotes/QuickQuote.h"

#include "quotes/GlobePage.h"
#include "quotes/PageText.h"
#include "quotes/ParsedRow.h"

#include "platform/text/Text.h"

namespace quotes::quick {

namespace {

// A money text without its currency mark and grouping, as a value.
double amount(const QString &text, bool markAtEnd)
{
    // The currency mark is taken to be exactly one character, at the end or the front: "$1,234.50"
    // reads as 1234.5.
    QString t = markAtEnd ? plat::Left(text, text.size() - 1) : plat::Mid(text, 2);
    return Value(t.remove(QLatin1Char(',')));
}

QString twoDigits(int n)
{
    return plat::Format(n, QStringLiteral("00"));
}

QString yearTail(int year)
{
    return plat::Right(QString::number(year), 2);
}

// Needs the page with its blanks, because the texts searched for contain some.
bool refusedStockPage(const QByteArray &raw, const QString &symbolText)
{
    QByteArray tail = symbolText.toLatin1();
    tail.replace(' ', QByteArray());
    return plat::InStrB(raw, "Symbol(s)" + tail + "not found") > 0 || plat::InStrB(raw, "No symbol found") > 0
        || plat::InStrB(raw, "Sorry, we could not find the requested stock symbol") > 0;
}

} // namespace

// The dividend is the fifth part of the row's text split at ".....", and the price is the first
// word of entry0, so the formatted price must not contain a blank. A dividend of 2, a price of 50
// and a cost of 40 give "4.00% (5.00)". The "%" in the first mask does the scaling by 100; the
// second has none, so the code multiplies.
QString yieldText(const SelectedRow &row, const QString &entry0, bool markAtEnd)
{
    const double d = amount(plat::NthField(row.text, QStringLiteral("....."), 5), markAtEnd);
    const double v = amount(plat::NthField(entry0, QStringLiteral(" "), 1), markAtEnd);
    if (d == 0 || v == 0)
        return QStringLiteral("No Dividend");
    const QString yield = plat::Format(d / v, QStringLiteral("###.00%"));
    const double cost = row.cost.isEmpty() ? 0 : amount(row.cost, markAtEnd);
    // A cost that reads 0 has no yield on cost: the yield stands alone.
    if (cost == 0)
        return yield;
    return yield + QStringLiteral(" (") + plat::Format(d / cost * 100, QStringLiteral("###.00")) + QLatin1Char(')');
}

QString stockTimeLine(const QByteArray &timeText, const QString &zone, const QStringList &monthNames,
                      const plat::Date &now)
{
    // A leading zero is dropped and one byte fewer is taken, so the piece ends at the same place:
    // "09:35:00" gives "9:35:00". The hour is later printed from this text for morning times.
    const QByteArray clock = timeText.startsWith('0') ? Sub(timeText, 2, 7) : Sub(timeText, 1, 8);
    const QString hourText = Latin(plat::NthFieldB(clock, ":", 1));
    const QString minutes = Latin(plat::NthFieldB(clock, ":", 2));
    const int h = plat::ToInt32(Value(hourText));
    // Only a clock without minutes, or one at 0:00 (no trade yet), is no
    // time: 10:00 and 22:00 are.
    if (minutes.isEmpty() || (h == 0 && Value(minutes) == 0))
        return QStringLiteral("Date/Time Error");
    QString time;
    if (h > 12)
        time = QString::number(h - 12) + QLatin1Char(':') + minutes + QStringLiteral("pm ");
    else if (h == 12)
        time = QStringLiteral("12:") + minutes + QStringLiteral("pm ");
    else
        time = hourText + QLatin1Char(':') + minutes + QStringLiteral("am ");
    // The month, day and year come from fixed places: bytes 12 to 14, bytes 15 and 16, and the
    // last four. An unknown month name falls back to the current month.
    int month = monthFromAbbreviation(monthNames, Latin(Sub(timeText, 12, 3)));
    if (month == 0)
        month = now.Month();
    const int day = plat::ToInt32(Value(Sub(timeText, 15, 2)));
    const int year = plat::ToInt32(Value(plat::Right(timeText, 4)));
    return twoDigits(day) + QLatin1Char('/') + twoDigits(month) + QLatin1Char('/') + yearTail(year) + QLatin1Char(' ')
        + time + zone;
}

// Takes the same page twice: raw for the refusal texts, stripped for the quote itself. A refusal
// returns at once, while an unusable price still goes on to the time line and the yield.
StockResult readStockPage(const QByteArray &raw, const QByteArray &stripped, const StockContext &ctx)
{
    StockResult r;
    const QString symbolText = plat::Mid(ctx.requestSymbol, 2);
    if (refusedStockPage(raw, symbolText)) {
        r.notFoundCaption = globe::symbolBase(ctx.requestSymbol);
        r.values[5] = kDelayed;
        r.values[0] = kNothingFound;
        return r;
    }
    const globe::Quote q = globe::readQuote(stripped);
    const double price = Value(q.price);
    if (!plat::IsNumeric(q.price, plat::Grouping::None) || price == 0) {
        r.notFoundCaption = globe::symbolBase(QLatin1Char('=') + plat::Trim(symbolText));
        r.values[5] = kDelayed;
        r.values[0] = kNothingFound;
    } else {
        const QString code = q.currency == "C$" ? QStringLiteral(" CAD") : QStringLiteral(" USD ");
        // The precision passed on depends on the size of the price: 999.99 passes -1 and 1000.00
        // passes 0.
        r.values[0] = ctx.formatCurrency(Latin(q.price), 0, price > 999.99 ? 0 : -1) + code;
        if (!q.change.isEmpty())
            r.values[0] += QStringLiteral(" (") + Signed(Value(q.change), QStringLiteral("#,###,###.00")) + QLatin1Char(')');
        // Decided by the text alone, so a change written "0.00" counts as present and gets "9";
        // csvValues tests the number instead.
        r.cv1value = q.change.isEmpty() ? QStringLiteral("0")
            : q.change.startsWith('-')  ? QStringLiteral("255")
                                        : QStringLiteral("9");
    }
    r.values[1] = r.values[4] = QStringLiteral("not available");
    r.values[5] = stockTimeLine(q.time, ctx.zone, ctx.monthNames, ctx.now);
    if (ctx.row)
        r.values[3] = yieldText(*ctx.row, r.values[0], false);
    return r;
}

// Only the first line decides whether there is an answer. The loop then runs to the first empty
// line and overwrites the same fields each time, so the last line read is the one returned.
std::optional<CsvFields> readCsv(const QByteArray &answer, int market)
{
    QList<QByteArray> lines = answer.split('\n');
    for (QByteArray &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    const QByteArray first = lines.value(0);
    if (first.isEmpty() || plat::InStrB(first, "N/A,N/A,N/A,N/A,N/A") > 0
        || plat::InStrB(first, "Internal Server Error") > 0)
        return std::nullopt;
    // The quotes around the texts go, except on the UK host's answer.
    auto unquote = [market](const QByteArray &s) { return Latin(market == 7 ? s : Sub(s, 2, s.size() - 2)); };
    CsvFields f;
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            break;
        auto field = [&line](int n) { return plat::NthFieldB(line, ",", n); };
        f.symbol = unquote(field(1));
        f.last = Latin(field(2));
        f.date = unquote(field(3));
        f.time = unquote(field(4));
        // Market 7 has these two columns the other way round; after the swap later code need not
        // know.
        if (market == 7)
            std::swap(f.date, f.time);
        f.change = Latin(field(5));
        f.high = Latin(field(7));
        f.low = Latin(field(8));
        f.volume = Latin(field(9));
    }
    return f;
}

// The tests run upwards, so 0 and 1 give CAD, 2 to 5 USD, 6 AUD and anything higher GBX.
QString csvCurrencyCode(int market)
{
    if (market < 2)
        return QStringLiteral(" CAD");
    if (market < 6)
        return QStringLiteral(" USD");
    return market == 6 ? QStringLiteral(" AUD") : QStringLiteral(" GBX");
}

// Without a usable last price only entry0 is filled, so callers should look at found before using
// the rest.
CsvValues csvValues(const CsvFields &f, int market, const std::function<QString(const QString &, int, int)> &formatCurrency)
{
    CsvValues v;
    const double last = Value(f.last);
    if (!plat::IsNumeric(f.last, plat::Grouping::None) || last == 0) {
        v.entry0 = kNothingFound;
        return v;
    }
    v.found = true;
    v.entry0 = formatCurrency(f.last, market, last > 999.99 ? 0 : -1) + csvCurrencyCode(market);
    const double change = Value(f.change);
    if (change != 0)
        v.entry0 += QStringLiteral(" (") + Signed(change, QStringLiteral("#,###,###.00")) + QLatin1Char(')');
    v.cv1value = change == 0 ? QStringLiteral("0")
        : f.change.startsWith(QLatin1Char('-')) ? QStringLiteral("255")
                                                : QStringLiteral("9");
    // One precision serves both ends of the range: with a low of 995 and a high of 1004 both are
    // formatted with 0.
    const int p = (Value(f.low) > 999.99 || Value(f.high) > 999.99) ? 0 : -1;
    v.entry1 = formatCurrency(f.low, market, p) + QStringLiteral(" - ") + formatCurrency(f.high, market, p);
    v.entry4 = f.volume;
    return v;
}

// Some markets get the requested symbol without its last three or two characters, so a symbol of
// six characters keeps three or four. The others show the symbol from the answer.
QString csvCaption(const CsvFields &f, const QString &symbol, int market)
{
    if (market == 0 || market == 6)
        return plat::Left(symbol, symbol.size() - 3);
    if (market == 1 || market == 7)
        return plat::Left(symbol, symbol.size() - 2);
    return f.symbol;
}

// "4:03pm" sets 16:03, "12:05am" sets hour 0 and "12:30pm" stays at 12. Text ending in neither
// half sets the minute but leaves the hour as it was.
void applyCsvTime(plat::Date &working, const QString &time)
{
    const QString h = plat::NthField(time, QStringLiteral(":"), 1);
    working.setMinute(plat::ToInt32(Value(plat::Left(plat::NthField(time, QStringLiteral(":"), 2), 2))));
    const QString half = plat::Right(time, 2).toLower();
    const int hour = plat::ToInt32(Value(h));
    if (half == QLatin1String("am"))
        working.setHour(hour == 12 ? 0 : hour);
    else if (half == QLatin1String("pm"))
        working.setHour(plat::ToInt32(Value(plat::Left(h, 2))) == 12 ? 12 : hour + 12);
}

// Swaps month-first into day-first: "12/5/2006" becomes "05/12/06", the same form dateText gives
// for a date.
QString csvDateText(const QString &date)
{
    return twoDigits(plat::ToInt32(Value(plat::NthField(date, QStringLiteral("/"), 2)))) + QLatin1Char('/')
        + twoDigits(plat::ToInt32(Value(plat::NthField(date, QStringLiteral("/"), 1)))) + QLatin1Char('/')
        + plat::Right(date, 2);
}

QString dateText(const plat::Date &d)
{
    return twoDigits(d.Day()) + QLatin1Char('/') + twoDigits(d.Month()) + QLatin1Char('/') + yearTail(d.Year());
}

} // namespace quotes::quick
