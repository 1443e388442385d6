/*
 * Builds the rows of the archive list and reads them back from the displayed text, with no
 * separate record behind them. AddEquityRow and AddMonthRow compose the cells through EquityText
 * and MonthText; ReadRow tests the text with IsMonthText and takes it apart again. Writers and
 * readers share one fixed layout, so a change on one side must be matched on the other. Month
 * names come from globalStuff::monthDays in both directions, so that table must be filled first
 * and stay the same in between.
 */
#include "store/ArchiveRows.h"

#include "platform/system/Date.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "store/datetexts.h"
#include "store/globalStuff.h"

namespace archiverows {

namespace {
// The check box lives in the list's second column.
constexpr int kCheckColumn = ArchiveCell::Empty;
// A month row's text: seven blanks, the name, two blanks, the year.
const QString kMonthIndent(7, QLatin1Char(' '));
} // namespace

// back() needs a non-empty string; an empty text counts as no month row.
bool IsMonthText(const QString &text) { return !text.isEmpty() && text.back().isDigit(); }

plat::Date CreationDate(const QString &equityId)
{
    // "20080304.101500" gives 2008, 3 and 4.
    const int year = plat::ToInt32(plat::Val(equityId.mid(0, 4)));
    const int month = plat::ToInt32(plat::Val(equityId.mid(4, 2)));
    const int day = plat::ToInt32(plat::Val(equityId.mid(6, 2)));
    return plat::Date(year, month, day);
}

QString EquityText(const QString &descript, const QString &equityId)
{
    return descript + QStringLiteral("  (created: ") + globalStuff::MakeAbbreviatedDate(CreationDate(equityId))
        + QStringLiteral(")........");
}

QString MonthText(int month, int year)
{
    const QString name = month >= 1 && month <= 12 ? globalStuff::monthDays[size_t(month - 1)][0]
                                                   : QString::number(month);
    return kMonthIndent + name + QStringLiteral("  ") + QString::number(year);
}

// The five characters are one blank and the four-digit year; trimming takes the other blank and
// the indent, so "       March  2008" gives "March".
QString MonthNameOf(const QString &text) { return text.left(text.size() - 5).trimmed(); }

int YearOf(const QString &text) { return plat::ToInt32(plat::Val(text.right(4))); }

int MonthNumberOf(const QString &text)
{
    const QString name = MonthNameOf(text);
    for (int m = 0; m < 12; ++m)
        if (globalStuff::monthDays[size_t(m)][0] == name)
            return m + 1;
    return 0;
}

Row ReadRow(const plat::Listbox &list, int row)
{
    Row r;
    const QString text = list.Cell(row, ArchiveCell::Text);
    r.id = list.Cell(row, ArchiveCell::EquityId);
    r.checked = list.CellCheck(row, kCheckColumn);
    // An equity row keeps the defaults, with month and year 0.
    if (IsMonthText(text)) {
        r.kind = Kind::Month;
        r.monthName = MonthNameOf(text);
        r.month = MonthNumberOf(text);
        r.year = YearOf(text);
    }
    return r;
}

bool IsMonthRow(const plat::Listbox &list, int row) { return IsMonthText(list.Cell(row, ArchiveCell::Text)); }

QString IdOf(const plat::Listbox &list, int row) { return list.Cell(row, ArchiveCell::EquityId); }

bool IsChecked(const plat::Listbox &list, int row) { return list.CellCheck(row, kCheckColumn); }

void SetChecked(plat::Listbox &list, int row, bool on) { list.setCellCheck(row, kCheckColumn, on); }

void AddEquityRow(plat::Listbox &list, const QString &descript, const QString &equityId, const QString &perf)
{
    list.AddFolder(QStringList{EquityText(descript, equityId), QString(), equityId, perf.right(1)});
}

void AddMonthRow(plat::Listbox &list, int month, int year, const QString &equityId)
{
    // Three cells only: a month row carries no market digit.
    list.AddRow(QStringList{MonthText(month, year), QString(), equityId});
}

int FindEquityRow(const plat::Listbox &list, const QString &equityId)
{
    // Month rows hold the same id in the same cell, so the depth test keeps them from matching.
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.RowDepth(row) == 0 && list.Cell(row, ArchiveCell::EquityId) == equityId)
            return row;
    return -1;
}

} // namespace archiverows
