// The quick quote of the composite indices and the FTSE 100, and the
// change, volume and per-cent cells every index reader ends with.

#include "quotes/CFReadStream.h"

#include "quotes/IndexPages.h"
#include "quotes/PageText.h"
#include "quotes/QuickQuote.h"

#include "mainwindow/mainWindow.h"
#include "platform/system/Timer.h"
#include "store/globalStuff.h"

#include <QDate>
#include <QLocale>

using namespace quotes;

namespace {

// The first character alone decides: a leading minus gives "255", an empty text "0" and anything
// else "9", so "0.00" gets the same key as a gain. getFTSE() sets cv1value by its own test because
// its change arrives without a sign.
QString colourKey(const QString &change)
{
    if (change.isEmpty())
        return QStringLiteral("0");
    return change.startsWith(QLatin1Char('-')) ? QStringLiteral("255") : QStringLiteral("9");
}

// Day/month/two-digit year, a blank and the time.
QString timeLine(const plat::Date &d, const QString &time)
{
    return quick::dateText(d) + QLatin1Char(' ') + time;
}

// The FTSE's time from the quote record: "4:35pm BST".
QString ftseTime(const plat::Date &t, const QString &zone)
{
    // Hours above 12 lose 12 while 12 itself stays and takes "pm": 16 becomes "4" with "pm", 12
    // gives "12" with "pm" and 0 gives "0" with "am".
    const int h = t.Hour();
    const QString hour = h > 12 ? QString::number(h - 12) : QString::number(h);
    return hour + QLatin1Char(':') + plat::Format(t.Minute(), QStringLiteral("00"))
        + (h >= 12 ? QStringLiteral("pm ") : QStringLiteral("am ")) + zone;
}

} // namespace

// The caller must have put the change in OtherData[0] and, where there is one, the volume in
// OtherData[5]; s is the finished per-cent text. The change is edited through a reference, so
// OtherData[0] ends up with the same signed text as quickVars[1].
void CFReadStream::WriteExchange(const QString &s)
{
    // Padding comes before the reference is taken, since an append may move the list's elements
    // and leave the reference dangling.
    while (OtherData.size() < index::kIndexRowCells)
        OtherData.append(QString());
    QString &change = OtherData[0];
    // An empty change becomes a formatted zero. A gain gets a plus, "12.50" turning into "+12.50",
    // unless it already has one, as the change from getDJIA() may.
    if (change.isEmpty())
        change = plat::Format(0.0, QStringLiteral("##,###.00"));
    else if (Value(change) > 0 && !change.startsWith(QLatin1Char('+')))
        change.prepend(QLatin1Char('+'));
    globalStuff::quickVars[1] = change;
    globalStuff::quickVars[3] = s;
    // "0" stands for no volume and leaves quickVars[2] as it was.
    if (OtherData[5] != QLatin1String("0"))
        globalStuff::quickVars[2] = OtherData[5];
}

// The "as of" stamp is located first because its end is where the search for the index's value
// cell starts. Both ways out set done.
void CFReadStream::getExch()
{
    int stampEnd = 0;
    const QString stamp = index::asOfStamp(htmltext, &stampEnd);
    const QString asOf = index::asOfDate(stamp);
    const std::optional<index::CompositeIndex> idx = index::compositeIndexFor(globalStuff::eqsymbol);
    int cell = 0;
    const QByteArray value = idx ? index::valueCell(htmltext, *idx, stampEnd, &cell) : QByteArray();
    // Without a value cell the position falls back to the end of the stamp. It is set before the
    // checks, so a refused page moves it too.
    setspot = (cell ? cell : stampEnd) + 18;
    if (!idx || cell == 0 || !plat::IsNumeric(value, plat::Grouping::Allowed)) {
        globalStuff::quickVars[0] = quick::kNothingFound;
        globalStuff::done = true;
        return;
    }
    getInxE();
    globalStuff::cv1value = colourKey(OtherData[0]);

    const Calendar cal = programCalendar();
    const int month = cal.monthOf(asOf);
    plat::Date d = plat::Clock::now();
    const QString zone = globalStuff::daylightTime.value(0);
    // The year is the stamp's last two digits added to 2000, "07" giving 2007, and the day is the
    // first two characters of asOf. Month 0 skips setDate(). A failure here costs the time line
    // alone: price and change are still written below.
    if (month == 0 || !d.setDate(2000 + plat::ToInt32(Value(plat::Right(stamp, 2))), month,
                                 plat::ToInt32(Value(plat::Left(asOf, 2))))) {
        globalStuff::quickVars[5] = QStringLiteral("Date/Time Error ");
    } else {
        // Must be read before the next statement overwrites OtherData[7].
        const bool timed = OtherData[7].contains(QLatin1Char(':'));
        OtherData[7] = index::compositeRowTime(OtherData[7], asOf, d, idx->market, cal);
        globalStuff::quickVars[5] = timed
            ? timeLine(d, OtherData[7]) + QLatin1Char(' ') + zone
            : QLocale().toString(QDate(d.Year(), d.Month(), d.Day()), QLocale::ShortFormat) + QLatin1Char(' ')
                + OtherData[7] + QLatin1Char(' ') + zone;
    }
    const double v = Value(value);
    globalStuff::quickVars[0] = globalStuff::curSymbol.value(0) + plat::Format(v, QStringLiteral("##,###.00"));
    WriteExchange(PercentOf(Value(OtherData[0]), v, QStringLiteral("-##,###.00")) + QStringLiteral("% "));
    globalStuff::done = true;
}

// The price comes from the page but the time from a separate quote record, so this method waits on
// a second download. The exits set done, except the one for a fetch that is no longer current,
// which leaves quickVars untouched.
void CFReadStream::getFTSE()
{
    OtherData = index::emptyRowCells();
    // The end handler hands the page over without its blanks.
    const std::optional<index::AsxFtseValues> values = index::asxFtseValues(htmltext);
    // No result at all is reported as a time error, whereas a result with an empty value means
    // that no quote was found.
    if (!values) {
        globalStuff::quickVars[5] = QStringLiteral("Date/Time Error ");
        globalStuff::done = true;
        return;
    }
    if (values->value.isEmpty()) {
        globalStuff::quickVars[0] = quick::kNothingFound;
        globalStuff::done = true;
        return;
    }
    const std::optional<plat::Date> t = fetchDateTime(QStringLiteral("^FTSE"), 7);
    if (!isCurrent())
        return; // Esc or a time-out while the quote record was on its way
    if (!t) {
        globalStuff::quickVars[5] = QStringLiteral("Date/Time Error ");
        globalStuff::done = true;
        mainWindow::instance()->internetTimer->setMode(plat::Timer::ModeOff);
        return;
    }
    globalStuff::quickVars[5] = timeLine(*t, ftseTime(*t, globalStuff::daylightTime.value(2)));

    const int a = plat::InStrB(htmltext, "IndexValue");
    const int b = plat::InStrB(a, htmltext, "ecn_warning");
    const int c = plat::InStrB(a, htmltext, "Change:");
    // The block runs from "Change:" to three bytes before "ecn_warning". The b > c test keeps the
    // length from going negative when the markers come in the other order.
    const QByteArray block = (b && c && b > c) ? Sub(htmltext, c, b - c - 2) : QByteArray();
    QString change = Latin(Cut(Field(block, 6), 6));
    const double cv = Value(change);
    if (cv == 0) {
        globalStuff::cv1value = QStringLiteral("0");
    } else if (block.toLower().contains("down")) {
        globalStuff::cv1value = QStringLiteral("255");
        change = QLatin1Char('-') + plat::Format(cv, QStringLiteral("##,###.00"));
    } else {
        globalStuff::cv1value = QStringLiteral("9");
    }
    const double v = Value(values->value);
    globalStuff::quickVars[0] = globalStuff::curSymbol.value(1) + plat::Format(v, QStringLiteral("##,###.00"));
    OtherData[0] = change;
    WriteExchange(PercentOf(Value(change), v, QStringLiteral("-#####.00")) + QStringLiteral("% "));
    globalStuff::done = true;
}
