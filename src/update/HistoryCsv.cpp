#include "update/HistoryCsv.h"

#include "platform/system/Date.h"
#include "platform/text/Text.h"
#include "store/globalStuff.h"

#include <QFile>

#include <algorithm>

namespace update {

namespace {

bool isErrorPage(const QString &firstLine)
{
    return firstLine.contains(QStringLiteral("html"), Qt::CaseInsensitive)
        || firstLine.contains(QStringLiteral("Internal Server Error"), Qt::CaseInsensitive);
}

bool isDayDate(const QString &field)
{
    if (field.size() != 10 || field[4] != QLatin1Char('-') || field[7] != QLatin1Char('-'))
        return false;
    for (qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!field[i].isDigit())
            return false;
    return plat::Date::isValidDate(field.left(4).toInt(), field.mid(5, 2).toInt(), field.mid(8, 2).toInt());
}

// The volume in hundreds of shares, cut, not rounded.
QString cutVolume(const QString &volume)
{
    if (volume.size() == 1)
        return volume == QStringLiteral("0") ? volume : QString();
    return volume.left(volume.size() - 2);
}

DayEntry dayOf(const QStringList &f)
{
    const QString &date = f[0];
    return DayEntry{date.mid(5, 2) + QLatin1Char(' ') + date.mid(8, 2) + QLatin1Char(' ') + date.left(4),
                    f.value(4) + QLatin1Char('*') + cutVolume(f.value(5)),
                    f.value(3) + QLatin1Char('*') + f.value(2)};
}

QStringList replyLines(const QByteArray &reply)
{
    QStringList lines = QString::fromUtf8(reply).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line
    for (QString &line : lines)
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
    const QStringList lines = replyLines(reply);
    csv.lineCount = int(lines.size());
    if (lines.isEmpty() || isErrorPage(lines.first())) {
        csv.refused = true;
        return csv;
    }
    for (qsizetype i = 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char(','));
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
    StoreDays(equityID, csv.entries, [](const QString &values) { return values.contains(QStringLiteral("*0")); });
    return true;
}

} // namespace update
