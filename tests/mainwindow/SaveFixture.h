/*
 * Prepares the database and update list a save works on, then queries the same open database for
 * its result. A test stores existing records with storeEquity and storeMonth, adds rows with
 * fetchedRow, and calls syncSet so that globalStuff::countRecords agrees with the check marks.
 * After the save, days, equityField and priceRows read through globalStuff::mDb, and frameWith
 * builds a day string to compare with. Because countRecords is a separate copy of the selection,
 * syncSet has to follow the last change to rows or checks.
 */
#pragma once
// The Save command's world: the update tab with fetched rows over a fresh
// main database in a temporary data folder, the month table, a fixed clock
// and the message recorder, and helpers that read back what a save stored.

#include "FetchListFixture.h"

#include "app/App.h"
#include "platform/db/Database.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/months.h"
#include "support/FixedClock.h"
#include "support/MessageRecorder.h"

#include <QTemporaryDir>

class SaveTest : public FetchListTest {
protected:
    QTemporaryDir logDir;
    MessageRecorder messages;
    std::unique_ptr<FixedClock> clock;

    void SetUp() override
    {
        FetchListTest::SetUp();
        // A fatal assertion here makes googletest skip the test body but still run TearDown, which
        // may therefore find the database or the clock not yet set up.
        ASSERT_TRUE(App::boottext.create(logDir.filePath(QStringLiteral("launch messages.txt"))));
        globalStuff::mDb.reset();
        // OpenOrCreate takes no arguments, so the name has to be in place before the call.
        globalStuff::InDbName = QStringLiteral("charts.vdb");
        globalStuff::OpenOrCreate();
        ASSERT_TRUE(globalStuff::mDb);
        globalStuff::LoadMosDays();
        clock = std::make_unique<FixedClock>(2008, 12, 9, 16, 30);
        plat::Timer::setScale(0);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order. The log is closed here because logDir deletes its folder
        // later, when the fixture object is destroyed.
        clock.reset();
        globalStuff::mDb.reset();
        App::boottext.Close();
        FetchListTest::TearDown();
    }

    void storeEquity(const QString &id, const QString &perf = QStringLiteral("cOutPerform4"))
    {
        globalStuff::mDb->SqlExecute(QStringLiteral("insert into Equity (DescriptDB, equityIDDB, PerfDB, HighDB, "
                                                    "LowDB, DivdDB) values (?, ?, ?, '1', '1', '1')"),
                                     {QStringLiteral("Equity ") + id, id, perf});
    }
    void storeMonth(const QString &id, int month, int year, const QString &days, const QString &highLow)
    {
        globalStuff::mDb->SqlExecute(QStringLiteral("insert into Price (MonthDB, YearDB, DayStringDB, DayStringhlDB, "
                                                    "priceIDDB) values (?, ?, ?, ?, ?)"),
                                     {month, year, days, highLow, id});
    }
    // A fetched row as the quote parsers leave it, checked unless told.
    struct Quote {
        QString id = QStringLiteral("20070101.000001");
        // The default posting date is four days before the fixed clock's 9 December 2008, and its
        // day 05 is the slot frameWith fills.
        QString posted = QStringLiteral("05DEC2008");
        QString close = QStringLiteral("12.50"), volume = QStringLiteral("340");
        QString low = QStringLiteral("12.10"), high = QStringLiteral("12.80");
        QString letter = QStringLiteral("f");
        bool checked = true;
    };
    int fetchedRow(const Quote &q)
    {
        // ListCount() is read before row() runs, so with two rows already listed the new one
        // carries ListRow "2". syncSet later puts that stored number, not the loop index, into
        // countRecords.
        return row(QStringLiteral("ABX Barrick... Last Trade: $") + q.close,
                   {{FetchCell::EquityId, q.id},
                    {FetchCell::Market, "0"},
                    {FetchCell::PostingDate, q.posted},
                    {FetchCell::Last, q.close},
                    {FetchCell::Volume, q.volume},
                    {FetchCell::High52, "15.00"},
                    {FetchCell::Low52, "9.50"},
                    {FetchCell::DayHigh, q.high},
                    {FetchCell::Dividend, "0.42"},
                    {FetchCell::DayLow, q.low},
                    {FetchCell::SectorLetter, q.letter},
                    {FetchCell::ListRow, QString::number(lb->ListCount())},
                    {FetchCell::Fetched, q.checked ? "T" : ""}},
                   q.checked);
    }
    // Checks the set from the marked rows, as a selection leaves it.
    void syncSet()
    {
        globalStuff::countRecords.clear();
        for (int r = 0; r < lb->ListCount(); ++r)
            if (lb->CellCheck(r, FetchCell::Check))
                globalStuff::countRecords.push_back(lb->Cell(r, FetchCell::ListRow).toInt());
    }
    QString days(const QString &id, int month, int year, bool highLow = false) const
    {
        auto rs = globalStuff::mDb->SqlSelect(
            QStringLiteral("select * from Price where priceIDDB = ? and MonthDB = ? and YearDB = ?"), {id, month, year});
        // No matching month gives a null string, so a test can tell a month that was never stored
        // from one holding an empty frame.
        if (!rs->FirstRecord())
            return QString();
        return rs->field(highLow ? QStringLiteral("DayStringhlDB") : QStringLiteral("DayStringDB"));
    }
    QString equityField(const QString &id, const QString &field) const
    {
        auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Equity where equityIDDB = ?"), {id});
        return rs->FirstRecord() ? rs->field(field) : QString();
    }
    int priceRows() const { return int(globalStuff::mDb->mPrc->RecordCount()); }
    // The empty frame of a month of n days with day 05 holding content.
    static QString frameWith(int days, const QString &content)
    {
        QString s = QStringLiteral("/");
        // Runs one past the month's length, so the last day is followed by a closing number: 30
        // days with content X give "/01/02/03/04/05X/06/", and so on up to "/30/31/".
        for (int d = 1; d <= days + 1; ++d)
            s += QString::asprintf("%02d", d) + (d == 5 ? content : QString()) + QLatin1Char('/');
        return s;
    }
};
