// The quick quote of the Dow Jones average, the S&P/ASX 200 and a currency
// cross rate.

#include "quotes/CFReadStream.h"

#include "quotes/IndexPages.h"
#include "quotes/PageText.h"
#include "quotes/QuickQuote.h"
#include "quotes/QuoteUrls.h"

#include "store/currency.h"
#include "store/globalStuff.h"

using namespace quotes;

namespace {

// The value is tested as well as the text, so "0.00" gives "0", while "-3.10" gives "255" and
// "+3.10" gives "9".
QString colourKey(const QString &change)
{
    if (change.isEmpty() || Value(change) == 0)
        return QStringLiteral("0");
    return change.startsWith(QLatin1Char('-')) ? QStringLiteral("255") : QStringLiteral("9");
}

// "12Jan07" (day, month, two-digit year) and a time as the time line, or
// the error text when the month is no month.
QString timeLine(const QString &key, const QString &time)
{
    // The first two characters are the day and the last two the year, so four-digit years work as
    // well: "14FEB2007" gives "14/02/07" before the time.
    const int month = CFReadStream::programCalendar().monthOf(key);
    if (month == 0)
        return QStringLiteral("Date/Time Error ");
    return plat::Format(Value(plat::Left(key, 2)), QStringLiteral("00")) + QLatin1Char('/')
        + plat::Format(month, QStringLiteral("00")) + QLatin1Char('/') + plat::Right(key, 2) + QLatin1Char(' ') + time;
}

// The ASX stamp's clock "04:10PMEST" as "4:10pm EST" (the page's own zone).
QString asxTime(const QByteArray &clock)
{
    // Relies on a ten-byte clock. For "04:10PMEST" the leading 0 selects the second digit, "4",
    // then come ":10" from byte 3 and the zone from the last three bytes. "12:05PMEST" keeps both
    // hour digits.
    const QByteArray hour = Value(plat::Left(clock, 1)) == 0 ? Sub(clock, 2, 1) : plat::Left(clock, 2);
    const bool pm = plat::InStrB(clock, "PM") > 0;
    return Latin(hour + Sub(clock, 3, 3)) + (pm ? QStringLiteral("pm ") : QStringLiteral("am "))
        + Latin(plat::Right(clock, 3));
}

// The stamp's month, day and year run together ("February142007", or
// "February72007" for a one-digit day) as "14FEB2007".
QString asxDateKey(const QByteArray &middle)
{
    // The last seven bytes tell one-digit days from two-digit ones. "February142007" ends in
    // "y142007", whose bytes 2 and 3 are "14", a number. "February72007" ends in "ry72007", where
    // they are "y7", so the day is the fifth byte from the end with a 0 in front: "07FEB2007".
    const QByteArray last7 = plat::Right(middle, 7);
    const QByteArray month = plat::Left(middle, 3).toUpper();
    if (plat::IsNumeric(Sub(last7, 2, 2), plat::Grouping::None))
        return Latin(Sub(last7, 2, 2) + month + plat::Right(middle, 4));
    return Latin("0" + plat::Left(plat::Right(middle, 5), 1) + month + plat::Right(middle, 4));
}

// Says where in a rate row the price in one currency stands and how GetCurrency() is to present
// it.
struct CrossCell {
    int field;
    // GetCurrency() merely compares this with 1, the value for GBP, and then passes 99 instead of
    // 0 to FormatCurrency().
    int symbolEntry;
    const char *suffix;
};

// Row of the rate table by the priced currency, cell of the row by the
// currency the price is given in.
int crossRow(const QString &from)
{
    // The numbers count "</tr>" pieces of the table from 1, which leaves 0 free to mean a currency
    // without a row.
    static const QList<QPair<QString, int>> rows{{"AUD", 3}, {"CAD", 4}, {"GBP", 6}, {"USD", 9}};
    for (const auto &r : rows)
        if (from.compare(r.first, Qt::CaseInsensitive) == 0)
            return r.second;
    return 0;
}

// The field numbers are fixed places in the page's row and depend on its layout. A currency not
// listed gives no cell, and GetCurrency() then reports that nothing was found.
std::optional<CrossCell> crossCell(const QString &to)
{
    if (to.compare(QStringLiteral("USD"), Qt::CaseInsensitive) == 0)
        return CrossCell{8, 0, " USD"};
    if (to.compare(QStringLiteral("GBP"), Qt::CaseInsensitive) == 0)
        return CrossCell{20, 1, " GBP"};
    if (to.compare(QStringLiteral("CAD"), Qt::CaseInsensitive) == 0)
        return CrossCell{28, 0, " CAD"};
    if (to.compare(QStringLiteral("AUD"), Qt::CaseInsensitive) == 0)
        return CrossCell{32, 0, " AUD"};
    return std::nullopt;
}

} // namespace

// Narrows the page to the window with the average, then picks numbered items out of it. The time
// line is written before the value is checked, so it stays in quickVars[5] even when the quote is
// refused.
void CFReadStream::getDJIA()
{
    OtherData = index::emptyRowCells();
    const std::optional<QByteArray> window = index::djiaWindow(htmltext);
    if (!window) {
        globalStuff::quickVars[0] = quick::kNothingFound;
        globalStuff::done = true;
        return;
    }
    // From here on the stream's page text is the window alone; later readers of htmltext no longer
    // see the rest of the page.
    htmltext = *window;
    const QByteArray dateLine = plat::Trim(Field(index::djiaItem(*window, 9), 3));
    const QByteArray value = plat::Trim(Cut(Ungroup(plat::Trim(Field(index::djiaItem(*window, 4), 5))), 6));
    globalStuff::quickVars[5] = timeLine(index::djiaDateKey(dateLine),
                                         index::djiaTimeText(*window, dateLine, globalStuff::daylightTime.value(0)));

    const QByteArray notFound = "Symbols" + globalStuff::eqsymbol.toLatin1() + "was not found";
    // A numeric value is not enough, because the window may also carry the notice that the symbol
    // is unknown.
    if (!plat::IsNumeric(value, plat::Grouping::Allowed) || plat::InStrB(*window, notFound) > 0) {
        globalStuff::quickVars[0] = quick::kNothingFound;
        globalStuff::done = true;
        return;
    }
    const QByteArray volume = index::djiaItemValue(index::djiaItem(*window, 8));
    // The "0" makes WriteExchange() leave the volume in quickVars[2] alone.
    OtherData[5] = plat::IsNumeric(volume, plat::Grouping::Allowed) ? Latin(volume) : QStringLiteral("0");
    const QByteArray changeItem = index::djiaItem(*window, 6);
    const QByteArray change = index::djiaItemValue(changeItem);
    // The direction is told by "up" in the item's text, so the plus is added here. A change that
    // is no number leaves the cell as emptyRowCells() made it.
    if (plat::IsNumeric(change, plat::Grouping::Allowed))
        OtherData[0] = (plat::InStrB(changeItem, "up") > 0 ? QStringLiteral("+") : QString()) + Latin(change);
    globalStuff::cv1value = colourKey(OtherData[0]);
    const double v = Value(value);
    globalStuff::quickVars[0] = globalStuff::curSymbol.value(0) + plat::Format(v, QStringLiteral("##,###.00"));
    WriteExchange(PercentOf(Value(OtherData[0]), v, QStringLiteral("-#####.00")) + QStringLiteral("% "));
    globalStuff::done = true;
}

// Deals with a redirect notice first, then reads the stamp and last the index row. As in
// getDJIA(), the time line is already set when a missing or non-numeric value ends the quote.
void CFReadStream::getASX()
{
    OtherData = index::emptyRowCells();
    // The end handler hands the page over without its blanks.
    if (plat::InStrB(htmltext, "Yourrequestisbeingredirectedto") > 0) {
        // The address has to lose its blanks in the same way as the page, or a blank in it would
        // prevent the match.
        const QByteArray maintenance = StripSpaces(urls::asxMaintenancePage().toLatin1());
        globalStuff::quickVars[0] = plat::InStrB(htmltext, maintenance) > 0 ? QStringLiteral("ASX not avialable")
                                                                          : QStringLiteral("Nothnig found...");
        globalStuff::done = true;
        return;
    }
    const QByteArray stamp = Slice(htmltext, "asat", "</p>");
    const QByteArray trimmedStamp = Cut(stamp, 2);
    const QByteArray clock = plat::Right(trimmedStamp, 10);
    // Takes off the first 7 bytes and the 10 of the clock, hence the 17: a 31-byte stamp leaves 14
    // bytes, as many as "February142007" has.
    const QByteArray middle = plat::Trim(Sub(trimmedStamp, 8, trimmedStamp.size() - 17));
    globalStuff::quickVars[5] = timeLine(asxDateKey(middle), asxTime(clock));

    const QByteArray row = Ungroup(Slice(htmltext, "S&P/ASX200", "</tr>"));
    const QByteArray value = Cut(Field(row, 5), 4);
    if (row.isEmpty() || !plat::IsNumeric(value, plat::Grouping::Allowed)) {
        globalStuff::quickVars[0] = quick::kNothingFound;
        globalStuff::done = true;
        return;
    }
    // Formatted before use because colourKey() and WriteExchange() look for the sign in the first
    // character.
    const QString change = plat::Format(Value(Cut(Field(row, 7), 4)), QStringLiteral("-####.00"));
    OtherData[0] = change;
    globalStuff::cv1value = colourKey(change);
    const double v = Value(value);
    globalStuff::quickVars[0] = globalStuff::curSymbol.value(0) + plat::Format(v, QStringLiteral("##,###.00"));
    WriteExchange(PercentOf(Value(change), v, QStringLiteral("-#####.00")) + QStringLiteral("% "));
    globalStuff::done = true;
}

// Finds the rate by row and cell of the page's table: AUD priced in USD reads field 8 of row 3.
// The time comes from s, not from htmltext. A rate that is not found does not end the method, so
// the time and the done flag are set either way.
void CFReadStream::GetCurrency(const QByteArray &s)
{
    const QByteArray table = Slice(htmltext, "trbgcolor", "</table>");
    const QString &pair = globalStuff::eqsymbol;
    const int row = crossRow(plat::Left(pair, 3));
    const std::optional<CrossCell> cell = crossCell(plat::Mid(pair, 5, 3));
    const QByteArray text = (row && cell) ? Field(plat::NthFieldB(table, "</tr>", row), cell->field) : QByteArray();
    const QByteArray rate = Cut(text, 6);
    if (cell && plat::IsNumeric(rate, plat::Grouping::Allowed))
        globalStuff::quickVars[0] = globalStuff::FormatCurrency(Latin(rate), cell->symbolEntry == 1 ? 99 : 0, 1)
            + QLatin1String(cell->suffix);
    else
        globalStuff::quickVars[0] = quick::kNothingFound;

    // The rates' time: the page's "expires" stamp, less its quote and seconds.
    const int x = plat::InStrB(s, "expires");
    const int g = x ? plat::InStrB(x, s, ">") : 0;
    if (x && g) {
        // The second "=" piece is the quoted stamp. Starting at byte 2 drops the opening quote,
        // and the length leaves out 8 more bytes at the end: a stamp ending in 04:10:30 GMT loses
        // ":30 GMT" and the closing quote. The zone is then put back.
        const QByteArray f = plat::NthFieldB(Sub(s, x, g - x), "=", 2);
        // quickVars[1] holds the rates' time here, whereas the index quotes keep their change in
        // it.
        globalStuff::quickVars[1] = Latin(Sub(f, 2, f.size() - 9)) + QStringLiteral(" GMT");
    }
    globalStuff::quickVars[5] = quick::kDelayed;
    globalStuff::done = true;
}
