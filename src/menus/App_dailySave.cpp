// The export of the checked fetched quotes as a CSV file that the user
// places with a save dialog. The file is written whole or not at all: an
// existing file stays as it was when the new one cannot be written.

#include "app/App.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Date.h"
#include "platform/text/Text.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "store/datetexts.h"

#include <QSaveFile>

namespace {

const QString kHeader = QStringLiteral("Symbol,SQLPostingDate,Time,Close,DailyLow,DailyHigh,Volume");

// The symbol stands before the first " - " of the row text; a symbol may
// hold a "-" of its own ("ABC-T").
QString symbolField(const QString &text)
{
    const qsizetype dash = text.indexOf(QStringLiteral(" - "));
    return dash < 0 ? QString() : text.left(dash);
}

// Empty when the text is no posting date the reader knows.
QString postingDateField(const QString &posted)
{
    const globalStuff::PostingDay day = globalStuff::ReadPostingDate(posted);
    if (day.month == 0 || !plat::Date::isValidDate(day.year, day.month, day.day))
        return QString();
    return plat::Date(day.year, day.month, day.day).SQLDate();
}

// The time after the first four-digit year and its blank, blanks removed;
// without a year, the text from its fifth character. A year is "20" and two
// digits with no digit before it.
QString timeField(const QString &dateTime)
{
    const auto digit = [&](qsizetype i) { return dateTime.at(i) >= u'0' && dateTime.at(i) <= u'9'; };
    qsizetype year = -1;
    for (qsizetype i = 0; i + 3 < dateTime.size() && year < 0; ++i)
        if (dateTime.at(i) == u'2' && dateTime.at(i + 1) == u'0' && digit(i + 2) && digit(i + 3)
            && (i == 0 || !digit(i - 1)))
            year = i;
    QString rest = dateTime.mid(year >= 0 ? year + 5 : 4);
    rest.remove(QLatin1Char(' '));
    return rest;
}

QString price(const QString &cell)
{
    return plat::Format(plat::Val(cell), QStringLiteral("0.00"));
}

// One row's line, without its end.
void appendLine(QString &out, const plat::Listbox &list, int row)
{
    const auto cell = [&](int column) { return list.Cell(row, column); };
    out += symbolField(cell(FetchCell::Text));
    out += QLatin1Char(',');
    out += postingDateField(cell(FetchCell::PostingDate));
    out += QLatin1Char(',');
    out += timeField(cell(FetchCell::DateTime));
    for (int column : {FetchCell::Last, FetchCell::DayLow, FetchCell::DayHigh}) {
        out += QLatin1Char(',');
        out += price(cell(column));
    }
    out += QLatin1Char(',');
    out += cell(FetchCell::Volume);
    out += QLatin1String("00");
}

// The first ticked row still waiting for its quote, -1 when none.
int firstUnfetched(const plat::Listbox &list)
{
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.CellCheck(row, FetchCell::Check) && list.Cell(row, FetchCell::PostingDate).isEmpty())
            return row;
    return -1;
}

bool write(const QString &path, const plat::Listbox &list, QString &reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        return false;
    }
    QString lines = kHeader + QLatin1Char('\n');
    lines.reserve(64 * (list.ListCount() + 1));
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.CellCheck(row, FetchCell::Check)) {
            appendLine(lines, list, row);
            lines += QLatin1Char('\n');
        }
    const QByteArray text = lines.toUtf8();
    if (file.write(text) != text.size() || !file.commit()) {
        reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace

void App::DailySave()
{
    plat::Listbox &list = *mainWindow::instance()->fetchLB;
    const plat::SaveFileRequest request{plat::DocumentsFolder(), QStringLiteral("Save"),
                                        QStringLiteral("Select folder in which to save this file...."),
                                        QStringLiteral("daily.csv"), QStringLiteral("Export CSV File"), QString()};
    const int unfetched = firstUnfetched(list);
    if (unfetched >= 0) {
        plat::MsgBox(plat::MessageText(
            QStringLiteral("Missing Information"),
            {QStringLiteral("There are one or more equities that have yet to be fetched."),
             QStringLiteral("Fetch before saving or uncheck the particular equity(s).")}));
        list.setListIndex(unfetched);
        return;
    }
    const std::optional<QString> path = plat::ChooseSaveFile(request);
    if (!path)
        return;
    QString reason;
    if (!write(*path, list, reason))
        plat::MsgBox(plat::MessageText(QStringLiteral("Information"),
                                       {QStringLiteral("The file could not be written."), reason}));
}
