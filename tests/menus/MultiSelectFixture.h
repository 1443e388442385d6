/*
 * Gives each test a known portfolio written straight into the main database, then the window on
 * its first tab with the list sorted by key. A test looks rows up by equity id, highlights them,
 * turns the mode on and runs a command, then compares the counts that the main and archive files
 * hold with what it expects. The databases, the mode flag and the menu items are reached through
 * globals, so the teardown puts some of them back by hand.
 */
#pragma once
// The multiple-selection commands over a main window whose portfolio comes
// from a temporary main database: two sector groups and a costed (starred)
// equity, months of prices for each, the message recorder, and helpers that
// find rows and read what the main and archive files hold of an equity.

#include "MenuFixture.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "store/MyDB.h"
#include "store/industries.h"
#include "store/journal.h"
#include "platform/system/Settings.h"
#include "support/MessageRecorder.h"

#include <QFile>
#include <QGuiApplication>

class MultiSelectTest : public MenuTest {
protected:
    static inline const QString kZed = QStringLiteral("20080101.000001");  // sector k
    static inline const QString kAbc = QStringLiteral("20080101.000002");  // sector l, "ABC-T"
    static inline const QString kMmm = QStringLiteral("20080101.000003");  // costed: starred
    static inline const QString kBee = QStringLiteral("20080101.000004");  // sector k
    static inline const QString kOil = QStringLiteral("20080101.000005");  // sector l
    MessageRecorder messages;

    void SetUp() override
    {
        // The base comes first: the inserts below go through the main database, and the lines
        // after them use the window.
        MenuTest::SetUp();
        globalStuff::LoadIndustries();
        // The insertion order is neither alphabetical nor grouped by sector, so a list in order
        // shows that sorting took place.
        add(kZed, "ZED - Zed Mines", "kNot Rated0");
        add(kAbc, "ABC-T - Abc Oil", "lNot Rated0");
        add(kMmm, "MMM - Mmm Corp", "kNot Rated2", "5");
        add(kBee, "BEE - Bee Metals", "kNot Rated0");
        add(kOil, "OIL - Oil Works", "lNot Rated1");
        for (const QString &id : {kZed, kAbc, kMmm, kBee, kOil})
            for (int month : {1, 2, 3})
                addMonth(id, month);
        w->equityTP->setCurrentIndex(0);
        w->equityLB->setSortedColumn(EquityCell::SortKey);
        globalStuff::GetBase();
    }
    void TearDown() override
    {
        // The archive connection is global and would otherwise carry over into the next test.
        if (globalStuff::aDb) {
            globalStuff::aDb->Close();
            globalStuff::aDb.reset();
        }
        menus::mrsM(0)->setText(QStringLiteral("Set Multiple Selection On"));
        menus::setChecked(menus::mrsM(9), false);
        MenuTest::TearDown();
    }

    // The bound values follow the column order, not the parameter order: description, rating, id,
    // cost. A cost other than "0" makes the equity a costed one, as with MMM's "5".
    static void add(const QString &id, const char *descript, const char *perf, const char *cost = "0")
    {
        globalStuff::mDb->SqlExecute(
            QStringLiteral("insert into Equity (DescriptDB, HighDB, LowDB, TargDB, DivdDB, PerfDB, "
                           "equityIDDB, BuyDB, NoteDB) values (?, '20', '10', '15', '1.2', ?, ?, ?, '')"),
            {QString::fromLatin1(descript), QString::fromLatin1(perf), id, QString::fromLatin1(cost)});
    }
    // The day string carries the month number, so the months of an equity differ: month 2 stores
    // "/012/".
    static void addMonth(const QString &id, int month)
    {
        globalStuff::mDb->SqlExecute(QStringLiteral("insert into Price (MonthDB, YearDB, DayStringDB, DayStringhlDB, "
                                                    "priceIDDB) values (?, 2008, ?, '/', ?)"),
                                     {month, QStringLiteral("/01%1/").arg(month), id});
    }

    plat::Listbox &list() const { return *w->equityLB; }
    // Gives the first match, or -1 when no row has the id. Row numbers shift as the list changes,
    // so look them up afresh after a command.
    int rowOf(const QString &id) const
    {
        for (int r = 0; r < list().ListCount(); ++r)
            if (list().Cell(r, EquityCell::EquityId) == id)
                return r;
        return -1;
    }
    // Adds to the highlights already there. Each id must be in the list, as a -1 from rowOf is
    // passed on unchecked.
    void highlight(const QStringList &ids)
    {
        for (const QString &id : ids)
            list().setSelected(rowOf(id), true);
    }
    QStringList texts() const
    {
        QStringList out;
        for (int r = 0; r < list().ListCount(); ++r)
            out << list().Cell(r, EquityCell::Text);
        return out;
    }
    QList<int> highlighted() const
    {
        QList<int> rows;
        for (int r = 0; r < list().ListCount(); ++r)
            if (list().Selected(r))
                rows << r;
        return rows;
    }
    // A failed ASSERT_TRUE leaves only this helper; the calling test runs on.
    void modeOn()
    {
        App::_mrsM_Action(0);
        ASSERT_TRUE(globalStuff::bulkRemove);
    }

    // What a file holds of an equity: its Equity row and its months.
    struct Held {
        // Both counts at zero mean that the file holds nothing of the equity.
        int rows = 0, months = 0;
        bool operator==(const Held &) const = default;
    };
    // An untouched equity of this fixture gives {1, 3}: one Equity row and the three months from
    // SetUp.
    static Held inMain(const QString &id)
    {
        auto rows = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Equity where equityIDDB = ?"), {id});
        auto months = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Price where priceIDDB = ?"), {id});
        return {rows->RecordCount(), months->RecordCount()};
    }
    // Reads through a connection of its own instead of the program's, so it sees what has reached
    // the file.
    static Held inArchive(const QString &id)
    {
        const QString path = plat::DataFile(globalStuff::kArchiveDbName);
        if (!QFile::exists(path))
            return {};
        MyADB archive;
        archive.Open(path);
        // Declared outside the block to outlive the record sets, which are gone before the archive
        // closes.
        Held held;
        {
            auto rows = archive.SqlSelect(QStringLiteral("select * from aEquity where equityIDA = ?"), {id});
            auto months = archive.SqlSelect(QStringLiteral("select * from aPrice where priceIDA = ?"), {id});
            held = {rows->RecordCount(), months->RecordCount()};
        }
        archive.Close();
        return held;
    }
    static QString missingSelection()
    {
        return plat::MessageText(QStringLiteral("Missing Information"),
                                 {QStringLiteral("There are no records selected(highlighted).")});
    }
    // Qt returns null only when no override cursor is left on its stack, so a wait cursor that was
    // set and not restored makes this false.
    static bool standardPointer() { return QGuiApplication::overrideCursor() == nullptr; }
};
