#include "quotes/TradeDate.h"

#include "quotes/PageText.h"
#include "quotes/ParsedRow.h"

#include "platform/text/Text.h"

namespace quotes::tradedate {

Path pathFor(const QString &symbol, int market)
{
    if (market == 7)
        return Path::London;
    if (market == 6 && symbol.compare(QStringLiteral("^AXJO"), Qt::CaseInsensitive) != 0)
        return Path::Australian;
    return Path::Csv;
}

bool unusableAnswer(const QByteArray &text)
{
    return text.isEmpty() || Has(text, "N/A,N/A,N/A,N/A,N/A") || Has(text, "Internal Server Error");
}

static QString unquote(const QByteArray &field)
{
    if (field.size() < 2)
        return {};
    return Latin(field.mid(1, field.size() - 2));
}

std::optional<Stamp> csvStamp(const QByteArray &answer)
{
    if (unusableAnswer(answer))
        return std::nullopt;
    return Stamp{unquote(Field(answer, 3, ",")), unquote(Field(answer, 4, ","))};
}

static QList<QByteArray> lines(const QByteArray &file)
{
    QList<QByteArray> out;
    for (QByteArray line : file.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        out.append(line);
    }
    if (!out.isEmpty() && out.last().isEmpty() && file.endsWith('\n'))
        out.removeLast();
    return out;
}

std::optional<Stamp> ukStamp(const QByteArray &file, const QString &symbol)
{
    const QList<QByteArray> all = lines(file);
    if (all.isEmpty() || unusableAnswer(all.first()))
        return std::nullopt;
    const bool index = symbol.compare(QStringLiteral("^FTSE"), Qt::CaseInsensitive) == 0;
    Stamp stamp;
    for (const QByteArray &line : all) {
        if (line.isEmpty())
            break;
        stamp.time = Latin(Field(line, index ? 4 : 3, ","));
        stamp.date = Latin(Field(line, index ? 5 : 4, ","));
    }
    return stamp;
}

void applyTime(plat::Date &date, const QString &timeText)
{
    const QString hourText = plat::NthField(timeText, QStringLiteral(":"), 1);
    date.setMinute(int(Value(plat::NthField(timeText, QStringLiteral(":"), 2).left(2))));
    const QString suffix = timeText.right(2).toLower();
    if (suffix == QLatin1String("am")) {
        const int h = int(Value(hourText));
        date.setHour(h == 12 ? 0 : h);
    } else if (suffix == QLatin1String("pm")) {
        date.setHour(int(Value(hourText.left(2))) == 12 ? 12 : int(Value(hourText)) + 12);
    }
}

void applyDate(plat::Date &date, const QString &dateText)
{
    const int month = int(Value(plat::NthField(dateText, QStringLiteral("/"), 1)));
    const int day = int(Value(plat::NthField(dateText, QStringLiteral("/"), 2)));
    const int year = int(Value(dateText.right(4)));
    date.setDate(year, month, day);
}

void shiftToSydney(plat::Date &date, int hours, const Stamp &stamp)
{
    date.setTotalSeconds(date.TotalSeconds() + qint64(hours) * 3600);
    const QString hourText = plat::NthField(stamp.time, QStringLiteral(":"), 1);
    const bool am = stamp.time.right(2).compare(QStringLiteral("am"), Qt::CaseInsensitive) == 0;
    if (am && (hourText == QLatin1String("12") || hourText == QLatin1String("1"))) {
        date.setHour(kClosingHour);
        date.setMinute(kClosingMinute);
        applyDate(date, stamp.date);
    }
}

// Year, month and day of a "07Mar2008" text set at once; a month that
// matches no name keeps the date's month.
static void applyDayMonthYear(plat::Date &date, const QByteArray &text, const QStringList &monthNames)
{
    const int year = int(Value(text.right(4)));
    int month = monthFromAbbreviation(monthNames, Latin(Sub(text, 3, 3)));
    if (month == 0)
        month = date.Month();
    const int day = int(Value(text.left(2)));
    date.setDate(year, month, day);
}

std::optional<plat::Date> australianDate(const QByteArray &received, const QString &asxCode,
                                         const plat::Date &start, const QStringList &monthNames)
{
    if (received.isEmpty() || !Has(received, "Div Currency"))
        return std::nullopt;
    const QByteArray page = StripSpaces(received);
    plat::Date date = start;

    const QByteArray pageDate = Cut(Field(Slice(page, "DivCurrency", "Dividend"), 9), 4);
    applyDayMonthYear(date, pageDate, monthNames);
    const int pageDay = int(Value(pageDate.left(2)));

    const QByteArray code = "(" + asxCode.toLatin1() + ")";
    const QByteArray rawStamp = Field(Slice(page, code, "Delayed"), 7);
    const QByteArray stamp = Cut(rawStamp, 4);
    const QByteArray stampTime = stamp.right(5);

    auto closing = [&date] {
        date.setHour(kClosingHour);
        date.setMinute(kClosingMinute);
    };
    if (Value(stampTime.left(2)) <= 8) {
        closing();
        return date;
    }
    const QByteArray volume = Ungroup(Cut(Field(Slice(page, ">Volume</TH>", ">Bid</TH>"), 18), 4));
    if (pageDay != int(Value(rawStamp.left(2))) && Value(volume) <= 0) {
        closing();
        return date;
    }
    const QByteArray stampDate = stamp.left(stamp.size() - 5);
    const int year = int(Value(stamp.right(9).left(4)));
    int month = monthFromAbbreviation(monthNames, Latin(Sub(stamp, 3, 3)));
    if (month == 0)
        month = date.Month();
    date.setDate(year, month, int(Value(stampDate.left(2))));
    date.setHour(int(Value(stampTime.left(2))));
    date.setMinute(int(Value(stampTime.right(2))));
    return date;
}

QByteArray dividendExtract(const QByteArray &page)
{
    if (page.isEmpty() || !Has(page, "/clickable/dividend.htm"))
        return {};
    const int end = Find(page, "</table>");
    if (end == 0)
        return {};
    return StripSpaces(Sub(page, end - 150, 150));
}

} // namespace quotes::tradedate
