#pragma once
// Dumps of the main database and the archive as the program wrote them
// before the version 5 upgrade: the main file without the Industry table,
// the notes as bounded texts (VarChar 255) and PerfDB, TargDB, SizeDB and
// HolidayDB shorter (12, 7, 11, 11); the archive the same in its equity
// table. Each dump holds values that fill those old fields to their ends.

#include "platform/db/Database.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace previous {

using plat::db::FieldKind;
using plat::db::Table;

// Values that fill the old fields: 12 characters of performance, 7 of
// target, a note of 255, and the preferences' 11.
inline const QString kPerf = QStringLiteral("kOutPerform0");
inline const QString kTarg = QStringLiteral("12.5000");
inline QString note() { return QStringLiteral("bought on the dip; ").repeated(14).left(255); }
inline const QString kHoliday = QStringLiteral("0 1 0 1 1 1");
inline const QString kSize = QStringLiteral("4 1 1 2 3 1");
inline const QString kId = QStringLiteral("20070315.093000");
inline const QString kDescript = QStringLiteral("ABX-T - Barrick Gold");

// The equity table of either file, by its suffix ("DB", "A"), as the
// previous schema declared it; the archive indexes the id, not the name.
inline std::unique_ptr<Table> equityTable(const QString &name, const QString &suffix, bool archive)
{
    auto equity = std::make_unique<Table>(name);
    equity->addField(QStringLiteral("Descript") + suffix, FieldKind::VarChar, 45, !archive);
    equity->addField(QStringLiteral("High") + suffix, FieldKind::String, 7);
    equity->addField(QStringLiteral("Low") + suffix, FieldKind::String, 7);
    equity->addField(QStringLiteral("Targ") + suffix, FieldKind::String, 7);
    equity->addField(QStringLiteral("Divd") + suffix, FieldKind::String, 7);
    equity->addField(QStringLiteral("Perf") + suffix, FieldKind::String, 12);
    equity->addField(QStringLiteral("equityID") + suffix, FieldKind::String, 15, archive);
    equity->addField(QStringLiteral("Buy") + suffix, FieldKind::String, 7);
    equity->addField(QStringLiteral("Note") + suffix, FieldKind::VarChar, 255);
    return equity;
}

inline std::unique_ptr<Table> priceTable(const QString &name, const QString &suffix, const QString &hl)
{
    auto price = std::make_unique<Table>(name);
    price->addField(QStringLiteral("Month") + suffix, FieldKind::Short);
    price->addField(QStringLiteral("Year") + suffix, FieldKind::Short);
    price->addField(QStringLiteral("DayString") + suffix, FieldKind::VarChar, 500);
    price->addField(hl, FieldKind::VarChar, 500);
    price->addField(QStringLiteral("priceID") + suffix, FieldKind::String, 15, true);
    return price;
}

// Builds the file under its own name in a folder of its own (the dump's
// root names the file), fills it and dumps it to dumpPath.
inline void dumpOf(const QString &fileName, const QString &dumpPath,
                   const std::function<void(plat::db::Database &)> &declare,
                   const std::function<void(plat::db::Database &)> &fill)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    plat::db::Database db;
    declare(db);
    db.Create(QDir(dir.path()).filePath(fileName));
    db.setSchemaVersion(4);
    fill(db);
    db.Dump(dumpPath);
    db.Close();
}

// "charts backup.xml" as the previous schema wrote it: one equity with
// two months and the preferences record.
inline void mainDump(const QString &dumpPath)
{
    dumpOf(
        QStringLiteral("charts.vdb"), dumpPath,
        [](plat::db::Database &db) {
            db.adoptTable(equityTable(QStringLiteral("Equity"), QStringLiteral("DB"), false));
            db.adoptTable(priceTable(QStringLiteral("Price"), QStringLiteral("DB"), QStringLiteral("DayStringhlDB")));
            auto choices = std::make_unique<Table>(QStringLiteral("Choices"));
            choices->addField(QStringLiteral("PositionDB"), FieldKind::String, 9);
            choices->addField(QStringLiteral("HolidayDB"), FieldKind::String, 11);
            choices->addField(QStringLiteral("SizeDB"), FieldKind::String, 11);
            db.adoptTable(std::move(choices));
        },
        [](plat::db::Database &db) {
            db.SqlExecute(QStringLiteral("insert into Equity (DescriptDB, TargDB, PerfDB, equityIDDB, NoteDB) "
                                         "values (?, ?, ?, ?, ?)"),
                          {kDescript, kTarg, kPerf, kId, note()});
            for (int month : {2, 3})
                db.SqlExecute(QStringLiteral("insert into Price (MonthDB, YearDB, DayStringDB, priceIDDB) "
                                             "values (?, 2007, ?, ?)"),
                              {month, QStringLiteral("/01 12.50*120000"), kId});
            db.SqlExecute(QStringLiteral("insert into Choices (PositionDB, HolidayDB, SizeDB) values (?, ?, ?)"),
                          {QStringLiteral("22 40"), kHoliday, kSize});
        });
}

// "charts archive.xml" as the previous schema wrote it: one archived
// equity with one month.
inline void archiveDump(const QString &dumpPath)
{
    dumpOf(
        QStringLiteral("charts archive.vdb"), dumpPath,
        [](plat::db::Database &db) {
            db.adoptTable(equityTable(QStringLiteral("aEquity"), QStringLiteral("A"), true));
            db.adoptTable(priceTable(QStringLiteral("aPrice"), QStringLiteral("A"), QStringLiteral("DayStringHLA")));
        },
        [](plat::db::Database &db) {
            db.SqlExecute(QStringLiteral("insert into aEquity (DescriptA, TargA, PerfA, equityIDA, NoteA) "
                                         "values (?, ?, ?, ?, ?)"),
                          {kDescript, kTarg, kPerf, kId, note()});
            db.SqlExecute(QStringLiteral("insert into aPrice (MonthA, YearA, DayStringA, priceIDA) "
                                         "values (3, 2007, ?, ?)"),
                          {QStringLiteral("/01 12.50*120000"), kId});
        });
}

} // namespace previous
