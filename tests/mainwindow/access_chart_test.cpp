// A chart window as a screen reader reads it through Qt's accessible
// interfaces: the chart named by its title and the period it shows, and the
// statistics panel's painted figures as texts.

#include "AccessFixture.h"

#include "charts/stockCanvasClass.h"
#include "platform/ui/Canvas.h"

#include <QComboBox>

namespace {

const QString kAbc = QStringLiteral("20070101.000001");

// Opens one chart through globalStuff::SetGraph and finds it by searching the visible top-level
// windows; if several charts were visible, the last one found would be used.
class ChartAccessTest : public WindowsAccessTest {
protected:
    void SetUp() override
    {
        WindowsAccessTest::SetUp();
        // The figures after the name are the ones the statistics test expects back: 12.00 as high,
        // 8.00 as low, 0.00 as track, 0.10 as dividend and Hold as rating. Change them together.
        listRow(QStringLiteral("ABC Corp ..... 12.00..... 8.00..... 0.00..... 0.10.....Hold"), kAbc,
                QStringLiteral("2"), {}, QStringLiteral("15.00"));
        globalStuff::SetGraph(kAbc);
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *g = qobject_cast<GraphWindow *>(t); g && g->isVisible())
                chart = g;
        // Being fatal, this keeps the test bodies from running with a null chart, so they use the
        // pointer unchecked.
        ASSERT_NE(chart, nullptr);
        // What a person sees is painted.
        chart->grab();
    }
    GraphWindow *chart = nullptr;
};

} // namespace

TEST_F(ChartAccessTest, TheChartIsNamedByItsTitleAndPeriod)
{
    stockCanvasClass *canvas = chart->stockCanvas;
    // With an empty title the name check below could pass on "ABC Corp, " alone.
    ASSERT_FALSE(canvas->titleText.isEmpty());
    ASSERT_NE(accessOf(canvas), nullptr);
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("ABC Corp"));
    EXPECT_EQ(accessOf(canvas)->text(QAccessible::Name), QStringLiteral("ABC Corp, ") + canvas->titleText);

    // Another period: the name follows what the chart shows.
    chart->PUMtime->setCurrentIndex(1);
    // Grabbing renders the window again, so the title and the name are compared after the new
    // period has been painted.
    chart->grab();
    ASSERT_TRUE(canvas->titleText.contains(QStringLiteral(" and ")));
    EXPECT_EQ(accessOf(canvas)->text(QAccessible::Name), QStringLiteral("ABC Corp, ") + canvas->titleText);
}

TEST_F(ChartAccessTest, TheStatisticsPanelsFiguresReadAsTexts)
{
    QAccessibleInterface *stats = accessOf(chart->stats);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->text(QAccessible::Name), QStringLiteral("Statistics"));
    QStringList read;
    for (int i = 0; i < stats->childCount(); ++i) {
        QAccessibleInterface *text = stats->child(i);
        ASSERT_NE(text, nullptr) << "child " << i << " of " << stats->childCount();
        EXPECT_EQ(text->role(), QAccessible::StaticText);
        // A figure is plain text to a reader, so it must offer nothing to press: either no action
        // interface or an empty action list.
        EXPECT_TRUE(!text->actionInterface() || text->actionInterface()->actionNames().isEmpty());
        EXPECT_FALSE(text->state().offscreen);
        read << text->text(QAccessible::Name);
    }
    // Fatal because read[5] below would be out of range with fewer texts.
    ASSERT_EQ(read.size(), 6);
    EXPECT_EQ(read.mid(0, 5),
              (QStringList{"*High: 12.00", "Track: 0.00", "*Low: 8.00", "Div: 0.10", "Performance Rating: Hold"}));
    // The date after this prefix is left unchecked.
    EXPECT_TRUE(read[5].startsWith(QStringLiteral("*previous 52 week period ending "))) << read[5].toStdString();
}

// Accessible rectangles are in screen coordinates, so the canvas's own rectangle is mapped to
// global before testing that it contains each button.
TEST_F(ChartAccessTest, TheChartsPaintedButtonsAreInTheTree)
{
    QAccessibleInterface *canvas = accessOf(chart->stockCanvas);
    ASSERT_NE(canvas, nullptr);
    QStringList buttons;
    // Holds a child index, not a position in buttons: children with other roles are skipped, so
    // the two can differ, and canvas->child() needs the former. It stays -1 if the button is not
    // found.
    int table = -1;
    for (int i = 0; i < canvas->childCount(); ++i) {
        QAccessibleInterface *b = canvas->child(i);
        ASSERT_NE(b, nullptr) << "child " << i << " of " << canvas->childCount();
        if (b->role() != QAccessible::Button)
            continue;
        buttons << b->text(QAccessible::Name);
        if (buttons.last() == QStringLiteral("Price table"))
            table = i;
        // Each lies on the chart, where the canvas paints it.
        EXPECT_TRUE(QRect(chart->stockCanvas->mapToGlobal(QPoint()), chart->stockCanvas->size()).contains(b->rect()))
            << buttons.last().toStdString();
    }
    EXPECT_TRUE(buttons.contains(QStringLiteral("Equity information"))) << buttons.join(", ").toStdString();
    // A press opens the equity's price table, as a click does.
    ASSERT_GE(table, 0) << "no \"Price table\" button among: " << buttons.join(", ").toStdString();
    QAccessibleActionInterface *press = canvas->child(table)->actionInterface();
    ASSERT_NE(press, nullptr) << "the \"Price table\" button cannot be pressed";
    press->doAction(QAccessibleActionInterface::pressAction());
    // exists() is tested first, so instance() is reached only once a table window has been made.
    EXPECT_TRUE(TableWindow::exists() && TableWindow::instance()->isVisible());
}
