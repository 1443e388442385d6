// The chart window repaints its canvas by itself: after a change of period,
// a step of the year or of the month, the shown window's canvas paints again
// without anything else asking (no grab, no cover and uncover), and the
// title it paints is the new choice's.

#include "OpenChartFixture.h"

#include "store/datetexts.h"
#include "support/EventTurns.h"
#include "support/PaintCounter.h"

#include <QTest>

using namespace charttest;

namespace {

class RepaintTest : public OpenChartTest {
protected:
    // The paint events the canvas receives while it is shown.
    std::unique_ptr<testsupport::PaintCounter> counter;
    stockCanvasClass *c = nullptr;

    void SetUp() override
    {
        OpenChartTest::SetUp();
        c = g->stockCanvas;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g));
        settle();
        counter = std::make_unique<testsupport::PaintCounter>(c);
    }
    void TearDown() override
    {
        counter.reset();
        OpenChartTest::TearDown();
    }
    // Lets every repaint the last change asked for run, the window
    // system's answers to a new size included.
    static void settle() { ASSERT_TRUE(testsupport::passEventTurns(3)); }
    // The canvas's paints that follow a change, and the title it painted
    // last (the renderer holds what the latest paint drew).
    int paintsAfter(const std::function<void()> &change)
    {
        counter->reset();
        change();
        (void)counter->waitForPaint();
        settle();
        return counter->paints();
    }
    QString paintedTitle() const { return c->renderer() ? c->renderer()->grafTitle : QString(); }
    // The title the chart shows for the window's present choice.
    QString expectedTitle() const
    {
        const int p = g->PUMtime->currentIndex();
        const int y = g->year->text().toInt();
        switch (p) {
        case 0:
            return QString::number(y);
        case 1:
            return QStringLiteral("%1 and %2").arg(y - 1).arg(y);
        case 2:
            return QStringLiteral("%1, %2 and %3").arg(y - 2).arg(y - 1).arg(y);
        case 3: {
            // The latest trading day on or before today's date in that year
            // (no holiday falls in June before the 19th).
            plat::Date d(y, 6, 12);
            while (d.DayOfWeek() == 1 || d.DayOfWeek() == 7)
                d.setTotalSeconds(d.TotalSeconds() - 86400);
            return globalStuff::MakeAbbreviatedDate(d);
        }
        default:
            return g->PUMtime->currentText() + QStringLiteral("  ") + QString::number(y);
        }
    }
    void expectRepainted(const std::function<void()> &change, const char *what)
    {
        SCOPED_TRACE(what);
        const int paints = paintsAfter(change);
        SCOPED_TRACE(QStringLiteral("now period %1, year %2").arg(g->PUMtime->currentIndex()).arg(g->year->text())
                         .toStdString());
        EXPECT_GE(paints, 1);
        EXPECT_EQ(paintedTitle().toStdString(), expectedTitle().toStdString());
    }
    // A key typed into the year field, which has the focus after opening.
    void key(char k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(g->year, k, m); }
    static void arrowUp(plat::UpDownArrows *a) { QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(6, 3)); }
    static void arrowDown(plat::UpDownArrows *a) { QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(6, 20)); }
};

} // namespace

TEST_F(RepaintTest, EveryPeriodRepaintsTheCanvasWithItsTitle)
{
    // In menu order and back, so that each yearly period follows one of
    // the same window size ("1 Yr to Date" to "1 Year Graph" among them),
    // and each month follows another month.
    const int periods[] = {0, 1, 0, 3, 1, 2, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 4, 3};
    for (int p : periods)
        expectRepainted([&] { g->PUMtime->setCurrentIndex(p); }, qPrintable(QString::number(p)));
    // The period keys.
    for (char k : {'2', '1', '4', '1', '3', '4'})
        expectRepainted([&] { key(k); }, std::string(1, k).c_str());
}

TEST_F(RepaintTest, EveryYearStepRepaintsTheCanvasWithItsTitle)
{
    for (int p : {0, 1, 2, 3, 4, 9}) {
        g->PUMtime->setCurrentIndex(p);
        settle();
        expectRepainted([&] { key('p'); }, "P");
        expectRepainted([&] { key('p'); }, "P");
        expectRepainted([&] { key('N', Qt::ShiftModifier); }, "N");
        expectRepainted([&] { arrowDown(g->sb2); }, "year arrow down");
        expectRepainted([&] { arrowUp(g->sb2); }, "year arrow up");
    }
}

TEST_F(RepaintTest, EveryMonthStepRepaintsTheCanvasWithItsTitle)
{
    expectRepainted([&] { key('V', Qt::ShiftModifier); }, "Shift+V opens the months");
    ASSERT_GE(g->PUMtime->currentIndex(), 4);
    for (int i = 0; i < 13; ++i)
        expectRepainted([&] { key('V', Qt::ShiftModifier); }, "Shift+V");
    for (int i = 0; i < 13; ++i)
        expectRepainted([&] { key('v'); }, "V");
    expectRepainted([&] { arrowUp(g->sb1); }, "month arrow up");
    expectRepainted([&] { arrowDown(g->sb1); }, "month arrow down");
    // After a year step the window keeps its size through the months.
    expectRepainted([&] { key('p'); }, "P");
    expectRepainted([&] { key('V', Qt::ShiftModifier); }, "Shift+V after a year step");
    expectRepainted([&] { key('v'); }, "V after a year step");
}
