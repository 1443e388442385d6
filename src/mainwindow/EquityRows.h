#pragma once
// The equity list's rows as plain data: one equity record turned into the 13
// cells of its row, the sector header rows, and the tests every reader of the
// list shares (header row, icon row). The list's loader, its painter, its
// click handlers and the speed bench all go through these.

#include <QString>
#include <QStringList>

#include <vector>

namespace plat::db {
class Cursor;
}

namespace equityrows {

// The text fields of one Equity record that the row is made of, as stored.
struct Record {
    QString descript; // DescriptDB: "SYMBOL - Company name", or "Journal"
    QString high;     // HighDB
    QString low;      // LowDB
    QString target;   // TargDB, with a trailing mark when the target is marked
    QString dividend; // DivdDB
    QString perf;     // PerfDB: optional sector letter, rating, market digit
    QString id;       // equityIDDB
    QString cost;     // BuyDB
    QString note;     // NoteDB
};

// The fields of the cursor's current record.
Record fromCursor(const plat::db::Cursor &rs);

// The journal's row is never listed (its description in any case).
bool isJournal(const Record &r);

// The 13 cells of the record's row (EquityCell names them).
QStringList buildRow(const Record &r);

// A sector header row: its text ends "Sector..." (in any case).
bool isHeader(const QString &text);
// A row that shows the icon strip: no header, and neither its whole text nor
// its last four characters read as a number.
bool isIconRow(const QString &text);

// The header text of a sector letter: the sector's name and "...". A letter
// the sector map no longer holds (a sector deleted while equities still
// carry it) heads its group as the equities without a sector do.
QString headerText(const QString &letter);

// Where the header rows go, given the sort keys (cell 8) of rows already
// sorted: for each group but the starred one, the index of its first row
// (before any header is inserted) and its sector letter, in order.
struct Header {
    int before;
    QString letter;
};
std::vector<Header> headerPlaces(const QStringList &sortKeys);

} // namespace equityrows
