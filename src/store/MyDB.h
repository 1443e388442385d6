#pragma once
// The schema of the two database files, declared once: each table class
// declares its fields in column order, each database class its tables in file
// order. A file created through a database class gets exactly these; every
// read and change elsewhere names the same tables and fields in SQL.

#include "platform/db/Database.h"

// Schema version of a file with exactly these tables and fields.
inline constexpr int kSchemaVersion = 5;

// The portfolio: one row per equity, plus the journal row.
class Equity : public plat::db::Table {
public:
    Equity();
    plat::db::Field *dbdescript;  // DescriptDB  varchar 45, indexed
    plat::db::Field *dbhigh;      // HighDB      string 7
    plat::db::Field *dblow;       // LowDB       string 7
    plat::db::Field *dbtarg;      // TargDB      string 8
    plat::db::Field *dbdivd;      // DivdDB      string 7
    plat::db::Field *dbperf;      // PerfDB      string 16
    plat::db::Field *dbequityID;  // equityIDDB  string 15
    plat::db::Field *dbbuy;       // BuyDB       string 7
    plat::db::Field *dbnote;      // NoteDB      text, segment 1024
};

// Monthly price records: one row per equity id, year and month.
class Price : public plat::db::Table {
public:
    Price();
    plat::db::Field *dbmonth;       // MonthDB        short
    plat::db::Field *dbyear;        // YearDB         short
    plat::db::Field *dbDaystring;   // DayStringDB    varchar 500
    plat::db::Field *dbDaystringHL; // DayStringhlDB  varchar 500
    plat::db::Field *dbpriceID;     // priceIDDB      string 15, indexed
};

// The preferences record (one row).
class Choices : public plat::db::Table {
public:
    Choices();
    plat::db::Field *dbposition; // PositionDB string 9
    plat::db::Field *dbholiday;  // HolidayDB  string 13
    plat::db::Field *dbsize;     // SizeDB     string 13
};

// Industry sectors, one row per sector letter.
class Industry : public plat::db::Table {
public:
    Industry();
    plat::db::Field *dbidescript; // Descript string 45
    plat::db::Field *dbLetter;    // Letter   string 1, indexed
};

// Archived equities: the Equity fields under the suffix A. Unlike the main
// table, the description is not indexed and the id is.
class aEquity : public plat::db::Table {
public:
    aEquity();
    plat::db::Field *aDescript;  // DescriptA  varchar 45
    plat::db::Field *aHigh;      // HighA      string 7
    plat::db::Field *aLow;       // LowA       string 7
    plat::db::Field *aTarg;      // TargA      string 8
    plat::db::Field *adivd;      // DivdA      string 7
    plat::db::Field *aPerf;      // PerfA      string 16
    plat::db::Field *aequityID;  // equityIDA  string 15, indexed
    plat::db::Field *aBuy;       // BuyA       string 7
    plat::db::Field *anote;      // NoteA      text, segment 1024
};

// Archived monthly price records.
class aPrice : public plat::db::Table {
public:
    aPrice();
    plat::db::Field *amonth;       // MonthA        short
    plat::db::Field *aYear;        // YearA         short
    plat::db::Field *adaystring;   // DayStringA    varchar 500
    plat::db::Field *adaystringHL; // DayStringHLA  varchar 500
    plat::db::Field *apriceID;     // priceIDA      string 15, indexed
};

// The main database "charts.vdb".
class MyDB : public plat::db::Database {
public:
    // The storage kind is the engine's; every caller passes 0 and this store
    // has no use for it.
    explicit MyDB(int storageKind = 0);
    Equity *mEq;
    Price *mPrc;
    Choices *mPrf;
    Industry *mInd;
};

// The archive database "charts archive.vdb".
class MyADB : public plat::db::Database {
public:
    explicit MyADB(int storageKind = 0);
    aEquity *aEq;
    aPrice *aPrc;
};
