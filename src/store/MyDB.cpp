/*
 * Declares the main and the archive database in memory: constructing MyDB or MyADB adds the
 * tables, and each table's constructor adds its fields and keeps the pointers through which
 * records are filled, as the archive copy does with aEquity and aPrice. A MyADB that opens no file
 * also serves as the declaration the archive's check compares a file with. A changed archive field
 * therefore needs a new kSchemaVersion, or archives already at the current version are compared
 * with fields they do not have.
 */
#include "store/MyDB.h"

namespace {
using plat::db::FieldKind;
constexpr bool kIndexed = true;
constexpr int kTextSegment = 1024;
} // namespace

Equity::Equity()
    : Table(QStringLiteral("Equity"))
{
    dbdescript = addField(QStringLiteral("DescriptDB"), FieldKind::VarChar, 45, kIndexed);
    dbhigh = addField(QStringLiteral("HighDB"), FieldKind::String, 7);
    dblow = addField(QStringLiteral("LowDB"), FieldKind::String, 7);
    dbtarg = addField(QStringLiteral("TargDB"), FieldKind::String, 8);
    dbdivd = addField(QStringLiteral("DivdDB"), FieldKind::String, 7);
    dbperf = addField(QStringLiteral("PerfDB"), FieldKind::String, 16);
    // The id ties an equity to its Price rows and to its archive copy, so equityIDDB, priceIDDB,
    // equityIDA and priceIDA share the length 15.
    dbequityID = addField(QStringLiteral("equityIDDB"), FieldKind::String, 15);
    dbbuy = addField(QStringLiteral("BuyDB"), FieldKind::String, 7);
    dbnote = addField(QStringLiteral("NoteDB"), FieldKind::Text, kTextSegment);
}

Price::Price()
    : Table(QStringLiteral("Price"))
{
    dbmonth = addField(QStringLiteral("MonthDB"), FieldKind::Short);
    dbyear = addField(QStringLiteral("YearDB"), FieldKind::Short);
    dbDaystring = addField(QStringLiteral("DayStringDB"), FieldKind::VarChar, 500);
    dbDaystringHL = addField(QStringLiteral("DayStringhlDB"), FieldKind::VarChar, 500);
    dbpriceID = addField(QStringLiteral("priceIDDB"), FieldKind::String, 15, kIndexed);
}

Choices::Choices()
    : Table(QStringLiteral("Choices"))
{
    // Nine characters hold "1080 1920"; the two minus signs of the position below make it eleven.
    dbposition = addField(QStringLiteral("PositionDB"), FieldKind::String, 9);
    // A window on a screen above or left of the primary one has a position
    // longer than the field ("-1080 -1920"); cut, it would come back wrong.
    dbposition->setKeepWhole(true);
    dbholiday = addField(QStringLiteral("HolidayDB"), FieldKind::String, 13);
    dbsize = addField(QStringLiteral("SizeDB"), FieldKind::String, 13);
}

Industry::Industry()
    : Table(QStringLiteral("Industry"))
{
    dbidescript = addField(QStringLiteral("Descript"), FieldKind::String, 45);
    dbLetter = addField(QStringLiteral("Letter"), FieldKind::String, 1, kIndexed);
}

aEquity::aEquity()
    : Table(QStringLiteral("aEquity"))
{
    // appendEquity fills these fields one by one from an Equity row, so kinds and lengths match
    // that table's.
    aDescript = addField(QStringLiteral("DescriptA"), FieldKind::VarChar, 45);
    aHigh = addField(QStringLiteral("HighA"), FieldKind::String, 7);
    aLow = addField(QStringLiteral("LowA"), FieldKind::String, 7);
    aTarg = addField(QStringLiteral("TargA"), FieldKind::String, 8);
    adivd = addField(QStringLiteral("DivdA"), FieldKind::String, 7);
    aPerf = addField(QStringLiteral("PerfA"), FieldKind::String, 16);
    aequityID = addField(QStringLiteral("equityIDA"), FieldKind::String, 15, kIndexed);
    aBuy = addField(QStringLiteral("BuyA"), FieldKind::String, 7);
    anote = addField(QStringLiteral("NoteA"), FieldKind::Text, kTextSegment);
}

aPrice::aPrice()
    : Table(QStringLiteral("aPrice"))
{
    amonth = addField(QStringLiteral("MonthA"), FieldKind::Short);
    aYear = addField(QStringLiteral("YearA"), FieldKind::Short);
    adaystring = addField(QStringLiteral("DayStringA"), FieldKind::VarChar, 500);
    adaystringHL = addField(QStringLiteral("DayStringHLA"), FieldKind::VarChar, 500);
    // The index serves removeEarlierCopy, which selects a copy's months by this id.
    apriceID = addField(QStringLiteral("priceIDA"), FieldKind::String, 15, kIndexed);
}

MyDB::MyDB(int /*storageKind*/)
{
    mEq = addTable<Equity>();
    mPrc = addTable<Price>();
    mPrf = addTable<Choices>();
    mInd = addTable<Industry>();
}

MyADB::MyADB(int /*storageKind*/)
{
    // ArchiveDump looks for the name aEquity when the archive did not open, so a rename must be
    // made there too.
    aEq = addTable<aEquity>();
    aPrc = addTable<aPrice>();
}
