// The chart window's keys and wheel: the key table with its handled flags,
// whatever control has the focus, the size steps at their limits, and the
// S key's stochastic chart.

#include "OpenChartFixture.h"

#include <QPointer>
#include <QTest>
#include <QWheelEvent>

using namespace charttest;

namespace {

class KeysTest : public OpenChartTest {
protected:
    bool key(const QString &k, Qt::KeyboardModifiers m = Qt::NoModifier) { return g->Event_KeyDown(k, m); }
    static int stochCount()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<StochWindow *>(w) && w->isVisible();
        return n;
    }
};

TEST_F(KeysTest, PeriodAndYearKeysActButAreNotHandled)
{
    struct Case {
        QString key;
        int period;
        QString year;
    };
    const Case cases[] = {
        {"2", 1, "2024"}, {"1", 0, "2024"}, {"3", 2, "2024"}, {"4", 3, "2024"},
        {"p", 3, "2023"}, {"P", 3, "2022"}, {"n", 3, "2023"}, {"N", 3, "2024"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_FALSE(key(c.key));
        EXPECT_EQ(g->PUMtime->currentIndex(), c.period);
        EXPECT_EQ(g->year->text(), c.year);
    }
    EXPECT_FALSE(key(QStringLiteral("x")));
}

TEST_F(KeysTest, KeysReachTheWindowWhateverHasTheFocus)
{
    // Typed into the year field and the period menu, the digits and letters
    // are the window's: the menu does not pick "2 Year Graph" by its first
    // letter, nor the year field take the text.
    for (QWidget *target : {static_cast<QWidget *>(g->year), static_cast<QWidget *>(g->PUMtime)}) {
        g->PUMtime->setCurrentIndex(3);
        QTest::keyClick(target, Qt::Key_1);
        EXPECT_EQ(g->PUMtime->currentIndex(), 0);
        QTest::keyClick(target, Qt::Key_P);
        EXPECT_EQ(g->year->text(), QStringLiteral("2023"));
        QTest::keyClick(target, Qt::Key_N);
        EXPECT_EQ(g->year->text(), QStringLiteral("2024"));
    }
    const QPointer<GraphWindow> held(g);
    QTest::keyClick(g->year, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(held);
}

TEST_F(KeysTest, EscClosesAndIsHandled)
{
    const QPointer<GraphWindow> held(g);
    EXPECT_TRUE(key(QString(QChar(27))));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(held);
    EXPECT_TRUE(globalStuff::graphWdow.empty());
}

TEST_F(KeysTest, MonthKeys)
{
    g->year->setText(QStringLiteral("2006"));
    g->PUMtime->setCurrentIndex(0);
    g->year->setText(QStringLiteral("2006"));
    // Caps Lock alone: a "V" without Shift does nothing.
    EXPECT_FALSE(key(QStringLiteral("V")));
    EXPECT_EQ(g->PUMtime->currentIndex(), 0);
    // Shift V opens the latest trading day's month, the year left as shown.
    EXPECT_FALSE(key(QStringLiteral("V"), Qt::ShiftModifier));
    EXPECT_EQ(g->PUMtime->currentIndex(), 6 + 3);
    EXPECT_EQ(g->year->text(), QStringLiteral("2006"));
    EXPECT_TRUE(g->sb1->isEnabled());
    // In the month view Shift V goes back a month and v forward; both
    // handled. A "V" without Shift still does nothing.
    EXPECT_TRUE(key(QStringLiteral("V"), Qt::ShiftModifier));
    EXPECT_EQ(g->PUMtime->currentIndex(), 5 + 3);
    EXPECT_TRUE(key(QStringLiteral("v")));
    EXPECT_TRUE(key(QStringLiteral("v")));
    EXPECT_EQ(g->PUMtime->currentIndex(), 7 + 3);
    EXPECT_FALSE(key(QStringLiteral("V")));
    EXPECT_EQ(g->PUMtime->currentIndex(), 7 + 3);
}

TEST_F(KeysTest, SizeStepsKeepToTheirLimits)
{
    const int maxW = g->stockCanvas->grPixel[0], maxH = g->stockCanvas->grPixel[1] - 30;
    struct Case {
        const char *name;
        QSize from;
        QString key;
        QSize to;
    };
    const int minW = g->minimumWidth(), minH = g->minimumHeight();
    const Case cases[] = {
        {"grow both", {900, 700}, "+", {922, 710}},
        {"height at its limit", {900, maxH - 5}, "+", {922, maxH - 5}},
        {"width at its limit", {maxW - 10, 700}, "+", {maxW - 10, 710}},
        {"both exactly reach", {maxW - 22, maxH - 10}, "+", {maxW, maxH}},
        {"shrink both", {900, 800}, "-", {878, 790}},
        {"width at its minimum", {minW + 5, 800}, "-", {minW + 5, 790}},
        {"height at its minimum", {900, minH + 9}, "-", {878, minH + 9}},
        {"both exactly reach", {minW + 22, minH + 10}, "-", {minW, minH}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g->resize(c.from);
        ASSERT_EQ(g->size(), c.from);
        EXPECT_FALSE(key(c.key));
        EXPECT_EQ(g->size(), c.to);
    }
}

TEST_F(KeysTest, WheelStepsOnePerEvent)
{
    const auto wheel = [&](QPoint delta) {
        QWheelEvent e(QPointF(100, 100), QPointF(100, 100), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(g->stockCanvas, &e);
    };
    g->resize(900, 800);
    wheel(QPoint(0, 120));
    EXPECT_EQ(g->size(), QSize(922, 810));
    wheel(QPoint(120, -120));
    EXPECT_EQ(g->size(), QSize(944, 820));
    wheel(QPoint(0, -120));
    EXPECT_EQ(g->size(), QSize(922, 810));
    // No delta at all shrinks.
    wheel(QPoint(0, 0));
    EXPECT_EQ(g->size(), QSize(900, 800));
    EXPECT_FALSE(g->Event_MouseWheel(0, 0, 0, 0));
    // The period menu does not turn the wheel into a change of period.
    const int period = g->PUMtime->currentIndex();
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(g->PUMtime, &e);
    EXPECT_EQ(g->PUMtime->currentIndex(), period);
}

TEST_F(KeysTest, SOpensTheStochasticChartOnlyOnTheYearToDateWithTheNetworkUp)
{
    server.serve(QStringLiteral("/table.csv"),
                 stochtest::historyCsv(40, plat::Date(2024, 6, 11), stochtest::walking));
    g->PUMtime->setCurrentIndex(0);
    EXPECT_FALSE(key(QStringLiteral("S")));
    Reachability::setTestNetworkUp(false);
    g->PUMtime->setCurrentIndex(3);
    EXPECT_FALSE(key(QStringLiteral("s")));
    EXPECT_EQ(server.requests().size(), 0);
    EXPECT_EQ(stochCount(), 0);

    Reachability::setTestNetworkUp(true);
    g->setWindowTitle(QStringLiteral("*ABC - Abc Corp"));
    EXPECT_FALSE(key(QStringLiteral("s")));
    EXPECT_EQ(stochCount(), 1);
    QTest::keyClick(g->year, Qt::Key_S);
    EXPECT_EQ(stochCount(), 2);
    EXPECT_EQ(globalStuff::stochSymbol, QStringLiteral("ABC"));
    EXPECT_EQ(globalStuff::stochMkt, 2);
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(server.requests().first().startsWith(QStringLiteral("/table.csv?s=ABC&a=01&b=17&c=2024&d=05&e=12")));
}

} // namespace
