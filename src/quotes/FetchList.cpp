/*
 * Reads and writes the main window's update and equity lists for the quote parsers. The cell
 * readers and setLastRowCell() go through one range check, so a missing list, row or column gives
 * an empty text or no write. The equity row is the one in globalStuff::archlbrow, which must be
 * set before its cells are read. appendRow() does no such check and needs the update list to
 * exist.
 */
#include "quotes/FetchList.h"

#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

namespace quotes::lists {

plat::Listbox *fetchList()
{
    return mainWindow::instance()->fetchLB;
}

plat::Listbox *equityList()
{
    return mainWindow::instance()->equityLB;
}

static bool inRange(const plat::Listbox *lb, int row, int column)
{
    return lb && row >= 0 && row < lb->ListCount() && column >= 0 && column < lb->ColumnCount();
}

QString equityCell(int column)
{
    const plat::Listbox *lb = equityList();
    return inRange(lb, globalStuff::archlbrow, column) ? lb->Cell(globalStuff::archlbrow, column) : QString();
}

bool hasLastRow()
{
    const plat::Listbox *lb = fetchList();
    return lb && lb->LastIndex() >= 0 && lb->LastIndex() < lb->ListCount();
}

QString lastRowCell(int column)
{
    const plat::Listbox *lb = fetchList();
    // hasLastRow() stands first because it also rules out a null list before LastIndex() is called
    // on it.
    return hasLastRow() && inRange(lb, lb->LastIndex(), column) ? lb->Cell(lb->LastIndex(), column) : QString();
}

void setLastRowCell(int column, const QString &text)
{
    plat::Listbox *lb = fetchList();
    if (hasLastRow() && inRange(lb, lb->LastIndex(), column))
        lb->setCell(lb->LastIndex(), column, text);
}

int appendRow(const ParsedRow &row)
{
    plat::Listbox *lb = fetchList();
    // Widened first so that the cells written below have their columns.
    if (lb->ColumnCount() < FetchCell::Count)
        lb->setColumnCount(FetchCell::Count);
    lb->AddRow(row.text);
    const int index = lb->LastIndex();
    for (const auto &cell : row.cells)
        lb->setCell(index, cell.first, cell.second);
    if (row.checked)
        lb->setCellCheck(index, FetchCell::Check, true);
    // Comes after the check mark, so a row that asks for both ends with a normal cell.
    if (row.plainCheckCell)
        lb->setCellType(index, FetchCell::Check, plat::Listbox::TypeNormal);
    return index;
}

QString starMark(int rowIndex)
{
    if (rowIndex < 0 || rowIndex >= globalStuff::starTrack.size())
        return {};
    return globalStuff::starTrack.at(rowIndex);
}

QString sectorName(const QString &letter)
{
    const globalStuff::OrderedDict &dict = globalStuff::IndustryDict;
    // Walks the keys because letters match without regard to case; the first match wins.
    for (int i = 0; i < dict.Count(); ++i)
        if (dict.Key(i).compare(letter, Qt::CaseInsensitive) == 0)
            return dict.ValueAt(i);
    return {};
}

} // namespace quotes::lists
