#pragma once
// The table window over the chart windows' fixture: the main window with
// its equity list over a fresh main database, test screens, a fixed clock
// and the message recorder. Helpers store monthly price rows through the
// price-record routines and read the day list back as text.

#include "charts/WindowFixture.h"

#include "controls/TabHeader.h"
#include "mainwindow/cvInfo.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/StaticText.h"
#include "update/MonthRecord.h"
#include "windows/TableWindow.h"

#include <QMenuBar>
#include <QTest>
#include <array>
#include <tuple>
#include <map>
#include <utility>

namespace tabletest {

using charttest::kAbc;
using charttest::kDef;

// One day's close and volume, and low and high, as stored.
inline std::pair<QString, QString> day(const char *close, const char *range = "")
{
    return {QString::fromLatin1(close), QString::fromLatin1(range)};
}

class TableTest : public charttest::ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        TableWindow::destroyInstance();
    }
    void TearDown() override
    {
        TableWindow::destroyInstance();
        ChartWindowTest::TearDown();
    }

    static TableWindow *table() { return TableWindow::instance(); }
    static plat::Listbox &alb() { return *table()->alb(); }
    static TabHeader &strip() { return *table()->tp->Header; }

    // Day -> (close and volume, low and high) of one month.
    using Days = std::map<int, std::pair<QString, QString>>;
    static void storeDays(const QString &id, int year, int month, const Days &days)
    {
        update::MonthRow row = update::NewMonth(month, year);
        for (const auto &[day, content] : days) {
            update::EditDayIn(row.days, day, content.first);
            update::EditDayIn(row.daysHL, day, content.second);
        }
        update::WriteMonth(id, month, year, row);
    }

    // The day list as "date|close|volume|range" lines.
    static QStringList rows()
    {
        QStringList out;
        for (int r = 0; r < alb().ListCount(); ++r)
            out << QStringList{alb().Cell(r, 0), alb().Cell(r, 1), alb().Cell(r, 2), alb().Cell(r, 3)}.join('|');
        return out;
    }

    // An update-list row of a fetched quote with the day's cells.
    void fetchedQuote(const QString &id, const QString &posted, const QString &last, const QString &volume,
                      const QString &low, const QString &high, const QString &text = QStringLiteral("ABC"))
    {
        QStringList cells(FetchCell::Count);
        cells[FetchCell::Text] = text;
        cells[FetchCell::EquityId] = id;
        cells[FetchCell::Market] = QStringLiteral("2");
        cells[FetchCell::PostingDate] = posted;
        cells[FetchCell::Last] = last;
        cells[FetchCell::Volume] = volume;
        cells[FetchCell::DayLow] = low;
        cells[FetchCell::DayHigh] = high;
        w->fetchLB->AddRow(cells);
    }

    // Opens a table tab the way the equity list does.
    void openTable(const QString &title, const QString &id, int year, const QString &market,
                   const QString &note = {})
    {
        globalStuff::DoDynTablesETP(title, id, QString::number(year), market, note);
    }
};

} // namespace tabletest
