#include "update/HistoryCsv.h"

#include "update/MonthRecord.h"

#include "platform/system/Date.h"
#include "platform/text/Text.h"
#include "store/globalStuff.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace update {

namespace {

// The reply is read through views of its one decoded text: some five
// thousand lines of seven fields each would otherwise be as many strings.

bool isErrorPage(QStringView firstLine)
{
    return firstLine.contains(u"html", Qt::CaseInsensitive)
        || firstLine.contains(u"Internal Server Error", Qt::CaseInsensitive);
}

// The value of a run of ASCII digits.
int digitsValue(QStringView digits)
{
    int value = 0;
    for (QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

bool isDayDate(QStringView field)
{
    if (field.size() != 10 || field[4] != QLatin1Char('-') || field[7] != QLatin1Char('-'))
        return false;
    for (qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (field[i] < u'0' || field[i] > u'9')
            return false;
    return plat::Date::isValidDate(digitsValue(field.left(4)), digitsValue(field.mid(5, 2)),
                                   digitsValue(field.mid(8, 2)));
}

// The volume in hundreds of shares, cut, not rounded.
QStringView cutVolume(QStringView volume)
{
    return volume.size() < 2 ? QStringView() : volume.left(volume.size() - 2);
}

// a, the character, then b, written into a string made at its size.
QString joined(QStringView a, QChar between, QStringView b)
{
    QString text(a.size() + 1 + b.size(), Qt::Uninitialized);
    QChar *out = std::copy(a.begin(), a.end(), text.data());
    *out++ = between;
    std::copy(b.begin(), b.end(), out);
    return text;
}

// The fields of a day line: Date, Open, High, Low, Close, Volume, Adj Close;
// those the line lacks are empty.
using DayFields = std::array<QStringView, 7>;

DayFields fieldsOf(QStringView line)
{
    DayFields fields;
    qsizetype start = 0;
    for (QStringView &field : fields) {
        if (start > line.size())
            break;
        const qsizetype comma = line.indexOf(QLatin1Char(','), start);
        const qsizetype end = comma < 0 ? line.size() : comma;
        field = line.sliced(start, end - start);
        start = end + 1;
    }
    return fields;
}

// "MM DD YYYY" from a checked "YYYY-MM-DD", written into one string.
QString entryDate(QStringView date)
{
    QString text(10, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i : {5, 6, -1, 8, 9, -1, 0, 1, 2, 3})
        *out++ = i < 0 ? QChar(u' ') : date[i];
    return text;
}

double valueOf(QStringView field)
{
    return plat::Val(field.toString());
}

DayEntry dayOf(const DayFields &f)
{
    const bool hasVolume = valueOf(f[5]) != 0;
    if (!hasVolume && NoTradeDay(valueOf(f[1]), valueOf(f[2]), valueOf(f[3]), valueOf(f[4])))
        return DayEntry{entryDate(f[0]), kNothing, QString()};
    return DayEntry{entryDate(f[0]), CloseAndVolume(f[4], cutVolume(f[5]), hasVolume),
                    joined(f[3], QLatin1Char('*'), f[2])};
}

QList<QStringView> replyLines(const QString &reply)
{
    QList<QStringView> lines = QStringView(reply).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line
    for (QStringView &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// The lines resized to one entry per line after the header, every entry
// empty, then filled with the days.
void fillHistory(const CsvHistory &csv)
{
    const int columns = std::max(csv.lineCount - 1, 0);
    globalStuff::hist.assign(3, QStringList(columns));
    globalStuff::histMarked = false;
    for (size_t k = 0; k < csv.entries.size(); ++k) {
        globalStuff::hist[0][qsizetype(k)] = csv.entries[k].date;
        globalStuff::hist[1][qsizetype(k)] = csv.entries[k].values;
        globalStuff::hist[2][qsizetype(k)] = csv.entries[k].range;
    }
}

} // namespace

CsvHistory ParseHistoryCsv(const QByteArray &reply)
{
    CsvHistory csv;
    const QString text = QString::fromUtf8(reply);
    const QList<QStringView> lines = replyLines(text);
    csv.lineCount = int(lines.size());
    if (lines.isEmpty() || isErrorPage(lines.first())) {
        csv.refused = true;
        return csv;
    }
    csv.entries.reserve(size_t(lines.size()));
    for (qsizetype i = 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
        const DayFields fields = fieldsOf(lines[i]);
        if (isDayDate(fields[0]))
            csv.entries.push_back(dayOf(fields));
    }
    // A header alone, or an HTTP error page that is no CSV at all.
    csv.refused = csv.entries.empty();
    return csv;
}

bool MergeHistoryCsv(const QString &filePath, const QString &equityID)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const CsvHistory csv = ParseHistoryCsv(file.readAll());
    file.close();
    fillHistory(csv);
    if (csv.refused)
        return false;
    StoreDays(equityID, csv.entries);
    return true;
}

} // namespace update
