// The chart window's controls: places, texts and states as created, the
// locks when the window grows, the help tags, the menu bar and the labels.

#include "WindowFixture.h"

#include "platform/ui/StaticText.h"
#include "platform/ui/UpDownArrows.h"

#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

using namespace charttest;

namespace {

// Opens real chart windows and compares their controls with fixed tables of rectangles, texts and
// flags. This function maps a control's corner into window coordinates, so controls inside the
// group box and those directly on the window can be compared in one system; the control must be a
// descendant of the window. The tests size the window first, since the rectangles hold only at the
// design size, and the lock test measures its changes from there.
QRect inWindow(QWidget *c, GraphWindow *g)
{
    return QRect(c->mapTo(g, QPoint()), c->size());
}

class ControlsTest : public ChartWindowTest {};

} // namespace

TEST_F(ControlsTest, ControlsStandAtTheirPlacesWithTheirTextsAndStates)
{
    GraphWindow *g = open(kAbc);
    ASSERT_NE(g, nullptr);
    g->resize(GraphWindow::kDesignWidth, GraphWindow::kDesignHeight);
    // The rectangle is in window coordinates even where the parent is the group box: the first stg
    // at 46, 593 lies 8, 25 inside a box that starts at 38, 568.
    struct Row {
        QWidget *control;
        const char *name;
        QRect rect;
        QWidget *parent;
        bool enabled;
    };
    const Row rows[] = {
        {g->cb, "cb", {38, 568, 511, 118}, g, true},
        {g->stg[0], "stg", {46, 593, 121, 21}, g->cb, true},
        {g->stg[1], "stg", {46, 619, 172, 21}, g->cb, true},
        {g->PUMtime, "PUMtime", {169, 593, 111, 20}, g->cb, true},
        {g->year, "year", {232, 619, 48, 21}, g->cb, true},
        {g->sb2, "sb2", {286, 619, 13, 23}, g->cb, true},
        {g->sb1, "sb1", {286, 591, 13, 23}, g->cb, false},
        {g->legend, "legend", {46, 649, 251, 27}, g->cb, true},
        {g->stats, "stats", {304, 590, 238, 88}, g->cb, true},
        {g->bv, "bv", {595, 586, 74, 86}, g, true},
        {g->stockCanvas, "stockCanvas", {35, 24, 634, 540}, g, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.control->objectName(), QString::fromLatin1(r.name));
        EXPECT_EQ(inWindow(r.control, g), r.rect);
        EXPECT_EQ(r.control->parentWidget(), r.parent);
        EXPECT_EQ(r.control->isEnabled(), r.enabled);
        EXPECT_TRUE(r.control->isVisible());
    }
    EXPECT_EQ(g->cb->title(), QStringLiteral("Graph Legend"));
    EXPECT_EQ(g->stg[0]->text(), QStringLiteral("Viewing Period..."));
    EXPECT_EQ(g->stg[1]->text(), QStringLiteral("Set Year of Graph To..."));
    // Both labels share one object name, so a lookup by name finds two and only the stg array
    // tells them apart.
    EXPECT_EQ(g->findChildren<plat::StaticText *>(QStringLiteral("stg")).size(), 2);
    // The four periods come first and month m follows at index m + 3, which puts December at 12 +
    // 3 = 15.
    ASSERT_EQ(g->PUMtime->count(), 16);
    EXPECT_EQ(g->PUMtime->itemText(0), QStringLiteral("1 Year Graph"));
    EXPECT_EQ(g->PUMtime->itemText(3), QStringLiteral("1 Yr to Date"));
    EXPECT_EQ(g->PUMtime->itemText(15), QStringLiteral("December"));
    // The window opens on the year to date, and in that state sb1, the control for months, is
    // disabled in the table above.
    EXPECT_EQ(g->PUMtime->currentIndex(), 3);
    EXPECT_TRUE(g->year->isReadOnly());
    EXPECT_EQ(g->year->text(), QStringLiteral("2024"));
    EXPECT_EQ(g->bv->text(), QStringLiteral("Close"));
    EXPECT_FALSE(g->bv->icon().isNull());
    EXPECT_EQ(g->bv->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(g->stockCanvas->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(g->sb1->focusPolicy(), Qt::StrongFocus);
    // The contextual menu has no rows yet; buildGCM() fills it.
    EXPECT_TRUE(g->GCM->actions().isEmpty());
    EXPECT_TRUE(g->stockCanvas->monthLabel);
    EXPECT_TRUE(g->stockCanvas->stochHistory);
    // The keyboard order inside the group box, then the window's.
    QWidget *order[] = {g->PUMtime, g->year, g->sb2, g->sb1};
    // Each control is compared with the one before it, so the loop starts at 1. Any widget that
    // slips in between two of them breaks the chain.
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_EQ(order[i - 1]->nextInFocusChain(), order[i]) << i;
    // The window's menu bar holds the Graphs menu with the chart's item.
    ASSERT_NE(g->menuBar(), nullptr);
    EXPECT_TRUE(g->menuBar()->actions().contains(GraphsMenu::instance().menu()->menuAction()));
}

TEST_F(ControlsTest, GrowingTheWindowMovesAndGrowsControlsByTheirLocks)
{
    GraphWindow *g = open(kAbc);
    g->resize(GraphWindow::kDesignWidth, GraphWindow::kDesignHeight);
    // The places are taken at the design size, before the window grows, as the base for the shifts
    // below.
    const QRect canvas = inWindow(g->stockCanvas, g), box = inWindow(g->cb, g), button = inWindow(g->bv, g);
    const QRect menu = inWindow(g->PUMtime, g), stats = inWindow(g->stats, g);
    g->resize(GraphWindow::kDesignWidth + 150, GraphWindow::kDesignHeight + 40);
    // The canvas keeps its corner and takes up the whole growth, from 634 by 540 to 784 by 580.
    // The group box only moves down, carrying its children along, and the button follows the lower
    // right corner.
    EXPECT_EQ(inWindow(g->stockCanvas, g), canvas.adjusted(0, 0, 150, 40));
    EXPECT_EQ(inWindow(g->cb, g), box.translated(0, 40));
    EXPECT_EQ(inWindow(g->PUMtime, g), menu.translated(0, 40));
    EXPECT_EQ(inWindow(g->stats, g), stats.translated(0, 40));
    EXPECT_EQ(inWindow(g->bv, g), button.translated(150, 40));
    // The open window's minimum holds against a smaller size.
    g->setMinimumWidth(GraphWindow::kMinWidth);
    // Only the minimum width is set by this test; the height is expected to stop at 440 without
    // it.
    g->resize(300, 300);
    EXPECT_EQ(g->size(), QSize(655, 440));
    // Measured from the design size of 690 by 698, the canvas loses 35 in width and 258 in height
    // and ends at 599 by 282.
    EXPECT_EQ(inWindow(g->stockCanvas, g), canvas.adjusted(0, 0, 655 - 690, 440 - 698));
}

TEST_F(ControlsTest, HelpTagsAreSetAtOpeningOnlyWhileTheyAreOn)
{
    // The switch must be set before open(), as the tags are given to the controls at that point.
    globalStuff::setTagsOn = 1;
    GraphWindow *on = open(kAbc);
    EXPECT_EQ(on->PUMtime->toolTip(), QStringLiteral("View choices for Graph's: 1 yr = 1, 2 yr = 2, 3 yr = 3, "
                                                     "yr-to-date = 4, Months = Shift+V"));
    EXPECT_EQ(on->sb2->toolTip(), QStringLiteral("Control for Year of Graph: Down/Previous Year = P, Up/Next Year = N"));
    EXPECT_EQ(on->sb1->toolTip(), QStringLiteral("Control for Months: Down/Previous Month = P, Up/Next Month = N"));
    EXPECT_EQ(on->bv->toolTip(), QStringLiteral("Closes this graph <esc>"));
    globalStuff::setTagsOn = 0;
    GraphWindow *off = open(kDef);
    // The controls are of different classes, and the list in the loop needs one common pointer
    // type, hence the casts.
    for (QWidget *c : {static_cast<QWidget *>(off->PUMtime), static_cast<QWidget *>(off->sb2),
                       static_cast<QWidget *>(off->sb1), static_cast<QWidget *>(off->bv)})
        EXPECT_TRUE(c->toolTip().isEmpty()) << c->objectName().toStdString();
    EXPECT_FALSE(on->bv->toolTip().isEmpty()) << "a later change reaches only new windows";
}
