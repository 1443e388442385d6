/*
 * Turns the text of three kinds of quote answer into a trade date and time. pathFor picks the
 * reader: the CSV and UK readers return a Stamp of raw texts, which applyTime and applyDate then
 * write into a date, while australianDate goes from page to finished date in one call. For the
 * Sydney index, shiftToSydney works on a date that already carries the stamp's time. Numbers are
 * range-checked before they are stored, and an empty result or false means the answer cannot be
 * used. The functions share no state.
 */
#include "quotes/TradeDate.h"

#include "quotes/PageText.h"
#include "quotes/ParsedRow.h"

#include "platform/text/Text.h"

namespace quotes::tradedate {

Path pathFor(const QString &symbol, int market)
{
    if (market == 7)
        return Path::London;
    // The index ^AXJO belongs to market 6 but is read from the CSV answer, whose time then needs
    // shiftToSydney.
    if (market == 6 && symbol.compare(QStringLiteral("^AXJO"), Qt::CaseInsensitive) != 0)
        return Path::Australian;
    return Path::Csv;
}

bool unusableAnswer(const QByteArray &text)
{
    // InStrB counts from 1 and gives 0 for no match, hence the comparisons with 0.
    return text.isEmpty() || plat::InStrB(text, "N/A,N/A,N/A,N/A,N/A") > 0 || plat::InStrB(text, "Internal Server Error") > 0;
}

static QString unquote(const QByteArray &field)
{
    if (field.size() < 2)
        return {};
    // Drops the first and last byte without looking at them, so a field that came without
    // quotation marks would lose two real characters.
    return Latin(field.mid(1, field.size() - 2));
}

std::optional<Stamp> csvStamp(const QByteArray &answer)
{
    if (unusableAnswer(answer))
        return std::nullopt;
    return Stamp{unquote(plat::NthFieldB(answer, ",", 3)), unquote(plat::NthFieldB(answer, ",", 4))};
}

static QList<QByteArray> lines(const QByteArray &file)
{
    QList<QByteArray> out;
    for (QByteArray line : file.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        out.append(line);
    }
    // A file ending in a line feed splits into one extra empty piece, which is no line of the
    // file. Empty lines elsewhere stay, because ukStamp stops at the first of them.
    if (!out.isEmpty() && out.last().isEmpty() && file.endsWith('\n'))
        out.removeLast();
    return out;
}

std::optional<Stamp> ukStamp(const QByteArray &file, const QString &symbol)
{
    const QList<QByteArray> all = lines(file);
    // Only the first line is tested for a failed answer. An empty file splits into a single empty
    // line and is turned away here too.
    if (all.isEmpty() || unusableAnswer(all.first()))
        return std::nullopt;
    const bool index = symbol.compare(QStringLiteral("^FTSE"), Qt::CaseInsensitive) == 0;
    Stamp stamp;
    for (const QByteArray &line : all) {
        if (line.isEmpty())
            break;
        // Here the time stands before the date, the reverse of the CSV answer, and neither field
        // is unquoted.
        stamp.time = Latin(plat::NthFieldB(line, ",", index ? 4 : 3));
        stamp.date = Latin(plat::NthFieldB(line, ",", index ? 5 : 4));
    }
    return stamp;
}

// A whole number of the answer; none when it lies beyond the Int32 range
// (or is no finite number), which makes the answer unusable: a clamped or
// wrapped field would carry into some other year.
static std::optional<int> wholeNumber(const QString &text)
{
    return plat::ToInt32Checked(plat::Val(text));
}

bool applyTime(plat::Date &date, const QString &timeText)
{
    const QString hourText = plat::NthField(timeText, QStringLiteral(":"), 1);
    const std::optional<int> minute = wholeNumber(plat::NthField(timeText, QStringLiteral(":"), 2).left(2));
    const QString suffix = timeText.right(2).toLower();
    // Starts from the date's own hour, which therefore survives when the suffix is neither am nor
    // pm.
    std::optional<int> hour = date.Hour();
    if (suffix == QLatin1String("am")) {
        hour = wholeNumber(hourText);
        // Twelve-hour clock: 12:30am becomes 0:30 and 12:30pm stays 12:30, while 4:05pm becomes
        // 16:05.
        if (hour == 12)
            hour = 0;
    } else if (suffix == QLatin1String("pm")) {
        // Twelve is added in reals, so the sum cannot overflow.
        hour = wholeNumber(hourText.left(2)) == 12 ? std::optional<int>(12)
                                                   : plat::ToInt32Checked(plat::Val(hourText) + 12);
    }
    // Both numbers are checked before either is stored, so a failure leaves the date whole.
    if (!minute || !hour)
        return false;
    date.setMinute(*minute);
    date.setHour(*hour);
    return true;
}

bool applyDate(plat::Date &date, const QString &dateText)
{
    const std::optional<int> month = wholeNumber(plat::NthField(dateText, QStringLiteral("/"), 1));
    const std::optional<int> day = wholeNumber(plat::NthField(dateText, QStringLiteral("/"), 2));
    const std::optional<int> year = wholeNumber(dateText.right(4));
    if (!month || !day || !year)
        return false;
    // Set in one call because going part by part could pass through a date that does not exist,
    // such as 31 February on the way from 31 January to 5 February.
    date.setDate(*year, *month, *day);
    return true;
}

bool shiftToSydney(plat::Date &date, int hours, const Stamp &stamp)
{
    // Widened to 64 bits before multiplying, so the seconds cannot overflow an int.
    date.setTotalSeconds(date.TotalSeconds() + qint64(hours) * 3600);
    const QString hourText = plat::NthField(stamp.time, QStringLiteral(":"), 1);
    const bool am = stamp.time.right(2).compare(QStringLiteral("am"), Qt::CaseInsensitive) == 0;
    // The test reads the hour as the answer wrote it, not the shifted one. A stamp of 3/7/2007
    // 12:10am thus ends as 7 March 18:50 whatever the shift was. If applyDate fails here, the date
    // has already been moved and must be discarded.
    if (am && (hourText == QLatin1String("12") || hourText == QLatin1String("1"))) {
        date.setHour(kClosingHour);
        date.setMinute(kClosingMinute);
        return applyDate(date, stamp.date);
    }
    return true;
}

// Year, month and day of a "07Mar2008" text set at once; a month that
// matches no name keeps the date's month. False when a number is beyond
// the Int32 range.
static bool applyDayMonthYear(plat::Date &date, const QByteArray &text, const QStringList &monthNames)
{
    const std::optional<int> year = wholeNumber(Latin(text.right(4)));
    int month = monthFromAbbreviation(monthNames, Latin(Sub(text, 3, 3)));
    if (month == 0)
        month = date.Month();
    const std::optional<int> day = wholeNumber(Latin(text.left(2)));
    if (!year || !day)
        return false;
    date.setDate(*year, month, *day);
    return true;
}

std::optional<plat::Date> australianDate(const QByteArray &received, const QString &asxCode,
                                         const plat::Date &start, const QStringList &monthNames)
{
    if (received.isEmpty() || plat::InStrB(received, "Div Currency") == 0)
        return std::nullopt;
    // The marker above is searched with its blank, but from here on the page has none, so the
    // markers below are written without them.
    const QByteArray page = StripSpaces(received);
    plat::Date date = start;

    const QByteArray pageDate = Cut(Field(Slice(page, "DivCurrency", "Dividend"), 9), 4);
    const std::optional<int> pageDay = wholeNumber(Latin(pageDate.left(2)));
    // Puts the page's own date into the result first; the two closing cases below keep that day
    // and change only the time.
    if (!pageDay || !applyDayMonthYear(date, pageDate, monthNames))
        return std::nullopt;

    const QByteArray code = "(" + asxCode.toLatin1() + ")";
    const QByteArray rawStamp = Field(Slice(page, code, "Delayed"), 7);
    const QByteArray stamp = Cut(rawStamp, 4);
    // The stamp is read by position. In "07Mar200816:05" the last five bytes are the time, the
    // four before them the year, and the day and month stand in front.
    const QByteArray stampTime = stamp.right(5);

    auto closing = [&date] {
        date.setHour(kClosingHour);
        date.setMinute(kClosingMinute);
    };
    // A stamp hour of 8 or less is not taken as a trade time; the page date with the closing time
    // is returned instead.
    if (Value(stampTime.left(2)) <= 8) {
        closing();
        return date;
    }
    const QByteArray volume = Ungroup(Cut(Field(Slice(page, ">Volume</TH>", ">Bid</TH>"), 18), 4));
    // A stamp from another day with no volume means nothing has traded on the page's day, so that
    // day gets the closing time. With volume, the stamp's own date and time are used.
    if (pageDay != wholeNumber(Latin(rawStamp.left(2))) && Value(volume) <= 0) {
        closing();
        return date;
    }
    const QByteArray stampDate = stamp.left(stamp.size() - 5);
    const std::optional<int> year = wholeNumber(Latin(stamp.right(9).left(4)));
    const std::optional<int> day = wholeNumber(Latin(stampDate.left(2)));
    const std::optional<int> hour = wholeNumber(Latin(stampTime.left(2)));
    const std::optional<int> minute = wholeNumber(Latin(stampTime.right(2)));
    if (!year || !day || !hour || !minute)
        return std::nullopt;
    int month = monthFromAbbreviation(monthNames, Latin(Sub(stamp, 3, 3)));
    if (month == 0)
        month = date.Month();
    date.setDate(*year, month, *day);
    date.setHour(*hour);
    date.setMinute(*minute);
    return date;
}

QByteArray dividendExtract(const QByteArray &page)
{
    if (page.isEmpty() || plat::InStrB(page, "/clickable/dividend.htm") == 0)
        return {};
    const int end = plat::InStrB(page, "</table>");
    if (end == 0)
        return {};
    // The 150 bytes are counted on the page as received and the spaces go afterwards, so the
    // result can be shorter.
    return StripSpaces(Sub(page, end - 150, 150));
}

} // namespace quotes::tradedate
