#pragma once
// The stream's view of the main window's two lists: the update list rows it
// appends and reads, and the equity-list row of the equity being fetched.
// A row or cell that does not exist reads as the empty text here; the
// parsers never fail on a short list.

#include "quotes/ParsedRow.h"

#include <QString>

namespace plat {
class Listbox;
}

namespace quotes::lists {

plat::Listbox *fetchList();
plat::Listbox *equityList();

// Cell of the equity-list row globalStuff::archlbrow.
QString equityCell(int column);
// Cell of the update list's last row; empty when the list has none.
QString lastRowCell(int column);
bool hasLastRow();
void setLastRowCell(int column, const QString &text);
// Appends the row and writes its cells; returns its index.
int appendRow(const ParsedRow &row);
// The batch's mark for the row at index ("*" a flagged equity); empty when
// the batch keeps none there.
QString starMark(int rowIndex);
// The sector name of a sector letter; empty when none.
QString sectorName(const QString &letter);

// Equity-list cells the stream reads.
namespace EquityCell {
enum : int { EquityId = 4, Market = 5, SectorLetter = 9, Dividend = 11 };
}

} // namespace quotes::lists
