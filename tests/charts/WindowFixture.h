#pragma once
// Chart windows opened through SetGraph: the main window with its equity
// list over a fresh main database of price rows, test screens, a fixed clock
// and the message recorder. Helpers store monthly price rows, add update-list
// rows and grab the window's panels.

#include "mainwindow/OpenerFixture.h"

#include "charts/GraphWindow.h"
#include "charts/stockCanvasClass.h"
#include "mainwindow/FetchCells.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UpDownArrows.h"
#include "platform/ui/WindowList.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/markets.h"
#include "store/months.h"
#include "support/FixedClock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>

#include <memory>

namespace charttest {

inline const QString kAbc = QStringLiteral("20070101.000001");
inline const QString kDef = QStringLiteral("20070101.000002");

// One month's day texts: "/DD" and the entry for every day of the month,
// with the entry a function gives (empty for none).
inline QString monthText(int days, const std::function<QString(int)> &entry)
{
    QString s = QStringLiteral("/");
    for (int d = 1; d <= days; ++d)
        s += QStringLiteral("%1%2/").arg(d, 2, 10, QLatin1Char('0')).arg(entry(d));
    return s;
}

inline int monthLength(int year, int month)
{
    int d = 31;
    while (!plat::Date::isValidDate(year, month, d))
        --d;
    return d;
}

class ChartWindowTest : public OpenerTest {
protected:
    std::unique_ptr<FixedClock> clock;

    void SetUp() override
    {
        OpenerTest::SetUp();
        plat::InstallWindowList();
        globalStuff::mDb.reset();
        globalStuff::InDbName = QStringLiteral("charts.vdb");
        globalStuff::OpenOrCreate();
        ASSERT_TRUE(globalStuff::mDb);
        clock = std::make_unique<FixedClock>(2024, 6, 12, 10, 30); // a Wednesday
        globalStuff::holidays = QStringLiteral("1");
        globalStuff::LoadHolidays();
        globalStuff::LoadMosDays();
        globalStuff::mSetyear = 2024;
        setScreen(1600, 1000);
        w->show();
        w->setGeometry(100, 50, w->width(), w->height());
        listRow(QStringLiteral("ABC Corp ..... $12.00..... $8.00..... $15.00..... $0.10.....Hold"), kAbc,
                QStringLiteral("2"), {}, QStringLiteral("15.00"));
        listRow(QStringLiteral("*DEF Inc ..... $2,000.00..... $900.00..... $1,500.00..... $1.00.....Buy"), kDef,
                QStringLiteral("0"), QStringLiteral("$1,234.50"), QStringLiteral("1,500.00"));
    }
    void TearDown() override
    {
        closeCharts();
        clock.reset();
        globalStuff::mDb.reset();
        OpenerTest::TearDown();
    }

    static void setScreen(int w, int h) { plat::SetTestScreens({QRect(0, 0, w, h)}, {QRect(0, 0, w, h)}); }

    void storeMonth(const QString &id, int month, int year, const QString &days, const QString &highLow)
    {
        globalStuff::mDb->SqlExecute(QStringLiteral("insert into Price (MonthDB, YearDB, DayStringDB, DayStringhlDB, "
                                                    "priceIDDB) values (?, ?, ?, ?, ?)"),
                                     {month, year, days, highLow, id});
    }
    // A month whose day d closes at d + month / 100, with volume 100 d and
    // the range d - 1 to d + 1.
    void storeNumberedMonth(const QString &id, int month, int year)
    {
        const int n = monthLength(year, month);
        storeMonth(id, month, year, monthText(n, [&](int d) {
                       return QStringLiteral("%1*%2").arg(d + month / 100.0, 0, 'f', 2).arg(100 * d);
                   }),
                   monthText(n, [](int d) { return QStringLiteral("%1*%2").arg(d - 1).arg(d + 1); }));
    }

    GraphWindow *open(const QString &id)
    {
        globalStuff::SetGraph(id);
        GraphWindow *newest = nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *g = qobject_cast<GraphWindow *>(t); g && g->isVisible()
                && (!newest || g->handle() > newest->handle()))
                newest = g;
        return newest;
    }
    // Paints the window (and so loads its series) the way a repaint does.
    static QImage paint(GraphWindow *g) { return g->grab().toImage(); }
    static QImage grabbed(QWidget *c) { return c->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void showUpdateTab() { w->equityTP->setCurrentIndex(1); }
    // An update-list row with the cells the chart window reads.
    void fetchRow(const QString &text, const QString &id, const QString &market, const QString &posted,
                  const QString &last, const QString &high, const QString &low, const QString &dividend = {})
    {
        QStringList cells(FetchCell::Count);
        cells[FetchCell::Text] = text;
        cells[FetchCell::EquityId] = id;
        cells[FetchCell::Market] = market;
        cells[FetchCell::PostingDate] = posted;
        cells[FetchCell::Last] = last;
        cells[FetchCell::Volume] = QStringLiteral("5000");
        cells[FetchCell::High52] = high;
        cells[FetchCell::Low52] = low;
        cells[FetchCell::Dividend] = dividend;
        w->fetchLB->AddRow(cells);
    }

    static int textWidth(const QString &text, int size, bool bold = false)
    {
        QImage scratch(10, 10, QImage::Format_RGB32);
        QPainter p(&scratch);
        plat::Graphics g(p, 10, 10);
        if (size)
            g.setTextSize(size);
        g.setBold(bold);
        return g.StringWidth(text);
    }
};

} // namespace charttest
