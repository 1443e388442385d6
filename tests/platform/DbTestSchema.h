/*
 * Declares three tables and gives tests two helpers that fill them. Each table's constructor
 * registers its fields by name, kind and size and keeps the returned pointers, and MainLikeDb does
 * the same with its tables, so the whole layout is declared before a test calls Create. The
 * helpers then write through those pointers into a table's current record and add it. An equity
 * and its prices are tied only by the id text given to both helpers.
 */
#pragma once
// A declared database shaped like the program's main database, for the
// database layer's tests.

#include "platform/db/Database.h"

#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace dbtest {

using plat::db::FieldKind;

struct EquityTable : plat::db::Table {
    EquityTable() : Table(QStringLiteral("Equity"))
    {
        descript = addField(QStringLiteral("DescriptDB"), FieldKind::VarChar, 45, true);
        high = addField(QStringLiteral("HighDB"), FieldKind::String, 7);
        targ = addField(QStringLiteral("TargDB"), FieldKind::String, 8);
        perf = addField(QStringLiteral("PerfDB"), FieldKind::String, 16);
        id = addField(QStringLiteral("equityIDDB"), FieldKind::String, 15);
        note = addField(QStringLiteral("NoteDB"), FieldKind::Text, 1024);
    }
    plat::db::Field *descript, *high, *targ, *perf, *id, *note;
};

struct PriceTable : plat::db::Table {
    PriceTable() : Table(QStringLiteral("Price"))
    {
        month = addField(QStringLiteral("MonthDB"), FieldKind::Short);
        year = addField(QStringLiteral("YearDB"), FieldKind::Short);
        days = addField(QStringLiteral("DayStringDB"), FieldKind::VarChar, 500);
        daysHL = addField(QStringLiteral("DayStringhlDB"), FieldKind::VarChar, 500);
        // Same kind and size as the equity's id, so an id that fits one table fits the other.
        id = addField(QStringLiteral("priceIDDB"), FieldKind::String, 15, true);
    }
    plat::db::Field *month, *year, *days, *daysHL, *id;
};

struct ChoicesTable : plat::db::Table {
    ChoicesTable() : Table(QStringLiteral("Choices"))
    {
        position = addField(QStringLiteral("PositionDB"), FieldKind::String, 9);
        holiday = addField(QStringLiteral("HolidayDB"), FieldKind::String, 13);
        size = addField(QStringLiteral("SizeDB"), FieldKind::String, 13);
    }
    plat::db::Field *position, *holiday, *size;
};

struct MainLikeDb : plat::db::Database {
    MainLikeDb()
    {
        eq = addTable<EquityTable>();
        prc = addTable<PriceTable>();
        prf = addTable<ChoicesTable>();
    }
    // Set from addTable in the constructor and not deleted here.
    EquityTable *eq;
    PriceTable *prc;
    ChoicesTable *prf;
};

// Adds one month of prices for an id, without checking that such an equity exists.
inline void addPrice(MainLikeDb &db, const QString &id, int year, int month, const QString &days)
{
    db.prc->SetBlank();
    db.prc->id->setString(id);
    db.prc->year->setInt(year);
    db.prc->month->setInt(month);
    db.prc->days->setString(days);
    // Fixed whatever days holds: with days "/02 2.50*200" this field still speaks of "/01".
    db.prc->daysHL->setString(QStringLiteral("/01 1.00*2.00"));
    db.prc->AddRecord();
}

inline void addEquity(MainLikeDb &db, const QString &id, const QString &descript, const QString &note = {})
{
    // The high, targ and perf fields are not set below, so they keep what SetBlank leaves in them.
    db.eq->SetBlank();
    db.eq->id->setString(id);
    db.eq->descript->setString(descript);
    db.eq->note->setString(note);
    db.eq->AddRecord();
}

} // namespace dbtest
