/*
 * Checks how the notebook's vertical tab strip keeps its tab list, active tab and shown run in
 * step. Most tests use Strip, a bare header with fixed tab heights, so that layouts can be worked
 * out by hand. Setting the top or bottom tab lays out a run from that anchor and updates
 * hdrDisplayList, tabAreaHeight and arrowTabs. A click sets mouseClicked, which makes the next
 * layout be skipped, so the order of clicks and scrolls matters. The close box test needs a full
 * NotePad host, since the last note closes its window.
 */
#include "NoteBookTestHosts.h"

#include <gtest/gtest.h>

namespace {

// A strip of tabs of the given heights, nothing laid out or selected yet.
struct Strip {
    NoteBookHeader h;
    explicit Strip(const QList<int> &heights, int panelHeight = 200)
    {
        h.loadKeyCodes();
        for (int i = 0; i < heights.size(); ++i) {
            h.addBulk(noteArgs(QStringLiteral("Tab %1").arg(i)));
            // Replaces the height worked out from the label, so the layouts below do not depend on
            // fonts.
            h.tabList.last()->labelHeight = heights[i];
        }
        // Only the index is set here. No tab has its labelActive flag yet, so active() gives -1
        // until selectTab() is called.
        h.hdrActiveTab = 0;
        h.hdrpanelHeight = panelHeight;
        h.hdrMinimumWidth = 100;
        h.setGeometry(0, 0, 134, panelHeight);
    }
    // Keeps the order of the display list, which for a run filled upwards starts at the bottom: 7,
    // 6, 5 and so on.
    QList<int> shown() const
    {
        QList<int> indexes;
        for (const auto &t : h.hdrDisplayList)
            indexes << t->labelIndex;
        return indexes;
    }
    // Reads the tabs' own flags and not hdrActiveTab, so a test can check that the two agree.
    // Gives -1 if no tab is flagged.
    int active() const
    {
        for (int i = 0; i < h.tabList.size(); ++i)
            if (h.tabList[i]->labelActive)
                return i;
        return -1;
    }
    QString activeLabel() const { return h.tabList[h.hdrActiveTab]->label; }
};

QList<int> eight(int height = 30) { return QList<int>(8, height); }

} // namespace

TEST(NoteBookHeader, AddInsertAndBulkAddSetTheActiveTab)
{
    NoteBookContainer nb;
    NoteBookHeader &h = *nb.NBHeader();
    h.add(noteArgs(QStringLiteral("P")));
    EXPECT_EQ(h.hdrActiveTab, 0);
    EXPECT_TRUE(h.tabList[0]->labelActive);
    h.insert(noteArgs(QStringLiteral("Q"))); // the last tab active: appended
    h.add(noteArgs(QStringLiteral("R")));
    h.add(noteArgs(QStringLiteral("S")));
    h.selectTab(1);
    // An insert goes directly after the active tab: with Q active at 1, New takes index 2 and R
    // moves from 2 to 3.
    h.insert(noteArgs(QStringLiteral("New")));
    EXPECT_EQ(h.tabList[2]->label, QStringLiteral("New"));
    EXPECT_EQ(h.hdrActiveTab, 2);
    EXPECT_EQ(h.tabList[3]->label, QStringLiteral("R"));

    NoteBookHeader::TabArgs coloured = noteArgs(QStringLiteral("Coloured"));
    coloured.activeColor = Qt::red;
    h.add(coloured);
    EXPECT_EQ(h.tabList.last()->labelActiveColor, QColor(Qt::red));
    EXPECT_EQ(h.tabList[0]->labelActiveColor, QColor(0xFF, 0xF7, 0x2A));

    PrefHost pref; // six bulk adds, then the window selects the first page
    EXPECT_EQ(pref.strip().tabList.size(), 6);
    EXPECT_TRUE(pref.strip().tabList[0]->labelActive);
    EXPECT_FALSE(pref.strip().tabList[5]->labelActive);
}

TEST(NoteBookHeader, EmptyingLeavesTheActiveGenericTab)
{
    NoteBookContainer nb;
    NoteBookHeader &h = *nb.NBHeader();
    h.selectTab(0); // no tab at all
    ASSERT_EQ(h.tabList.size(), 1);
    EXPECT_EQ(h.tabList[0]->label, QStringLiteral("GenericTab #1"));
    EXPECT_TRUE(h.tabList[0]->labelActive);
    EXPECT_EQ(h.tabList[0]->labelHotKey, quint32(Qt::Key_G));

    h.add(noteArgs(QStringLiteral("Only")));
    h.remove(0);
    // remove() refills the emptied list before it returns, so no event loop has to run before the
    // checks.
    h.remove(0);
    ASSERT_EQ(h.tabList.size(), 1);
    EXPECT_EQ(h.tabList[0]->label, QStringLiteral("GenericTab #1"));
    EXPECT_TRUE(h.tabList[0]->labelActive);
}

TEST(NoteBookHeader, RemovePassesTheActiveTabOn)
{
    // A removed value of -1 means the active tab, and its result differs from naming that tab's
    // index. With index 2 active, -1 passes the selection on to Tab 3, while removing active tab 3
    // by index goes back to Tab 2. Removing the inactive last tab selects the new last one. In the
    // scrolled list -1 selects Tab 9, by then at index 8 and at the bottom of the view.
    struct Case {
        int tabs, panel, top, active, removed;
        const char *activeAfter;
        int bottomAfter;
    } cases[] = {
        {5, 400, 0, 3, 1, "Tab 3", 3},
        {5, 400, 0, 3, 3, "Tab 2", 3},
        {5, 400, 0, 0, 0, "Tab 1", 3},
        {5, 400, 0, 2, -1, "Tab 3", 3},
        {5, 400, 0, 1, 4, "Tab 3", 3},
        {10, 200, 5, 7, -1, "Tab 9", 8},
        {10, 200, 5, 7, 7, "Tab 6", 8},
    };
    for (const Case &c : cases) {
        Strip s(QList<int>(c.tabs, 30), c.panel);
        s.h.sethdrTopTab(c.top);
        s.h.selectTab(c.active);
        s.h.remove(c.removed);
        EXPECT_EQ(s.activeLabel(), QLatin1String(c.activeAfter)) << c.removed;
        // hdrActiveTab counts in the shortened list: in the first case Tab 3 is at index 2.
        EXPECT_EQ(s.active(), s.h.hdrActiveTab);
        EXPECT_EQ(s.h.hdrBottomTab, c.bottomAfter) << c.removed;
    }
}

TEST(NoteBookHeader, RemoveAfterAClickStaysInsideTheList)
{
    // A click marks the next layout to be skipped; removing the last tab
    // then must not select past the shortened list.
    Strip s(QList<int>(5, 30), 400);
    s.h.sethdrTopTab(0);
    s.h.selectTab(4);
    // Neighbouring tabs share one row, so tabs 30 high are 29 apart. The fifth begins at 20 + 4 *
    // 29 = 136, and the click lands five rows into it.
    QTest::mouseClick(&s.h, Qt::LeftButton, {}, QPoint(60, 20 + 4 * 29 + 5));
    s.h.remove(-1);
    EXPECT_EQ(s.h.tabList.size(), 4);
    EXPECT_EQ(s.h.hdrActiveTab, 3);
    EXPECT_LE(s.h.hdrBottomTab, 3);
    EXPECT_TRUE(s.h.tabList[3]->labelActive);
}

TEST(NoteBookHeader, IndexesOutsideTheListAreIgnored)
{
    Strip s(QList<int>(3, 30), 400);
    s.h.selectTab(1);
    s.h.selectTab(7);
    s.h.remove(9);
    s.h.editTabLabel(QStringLiteral("x"), -2);
    s.h.moveToTab(3, QStringLiteral("Tab 3"));
    // With the active index itself out of range, the two calls that work on the active tab must
    // change nothing. active() still finds tab 1 by its flag.
    s.h.hdrActiveTab = 12;
    s.h.setLabelColor(Qt::red, Qt::blue);
    s.h.updateContents(QStringLiteral("c"));
    EXPECT_EQ(s.h.tabList.size(), 3);
    EXPECT_EQ(s.active(), 1);
}

TEST(NoteBookHeader, LayoutFitsOneRunOfTabs)
{
    // The area is 20 plus each height less the shared row, plus 1: five tabs of 30 give 20 + 5 *
    // 29 + 1 = 166. These cases fit as long as area + 32 does not exceed the panel, so 198 holds
    // five tabs and 197 four. In the mixed row tabs 3 to 6 reach 137, tab 7 would need 176 + 32 =
    // 208, and so tab 2 above is added for 154. A run that reaches the last tab, as from 5, is not
    // filled up from above.
    struct Case {
        QList<int> heights;
        int panel;
        bool fromTop;
        int anchor;
        QList<int> shown;
        int area;
        bool arrows;
    } cases[] = {
        {eight(), 200, true, 0, {0, 1, 2, 3, 4}, 166, true},
        {eight(), 198, true, 0, {0, 1, 2, 3, 4}, 166, true},
        {eight(), 197, true, 0, {0, 1, 2, 3}, 137, true},
        {eight(), 200, true, 5, {5, 6, 7}, 108, true},
        {eight(), 200, false, 7, {7, 6, 5, 4, 3}, 166, true},
        {{30, 30, 18, 30, 30, 30, 30, 40}, 200, true, 3, {3, 4, 5, 6, 2}, 154, true},
        {eight(), 300, true, 0, {0, 1, 2, 3, 4, 5, 6, 7}, 253, false},
        {eight(), 81, true, 0, {}, 20, true},
        {eight(), 82, true, 0, {0}, 50, true},
        {eight(), 111, true, 0, {0, 1}, 79, true},
    };
    for (const Case &c : cases) {
        Strip s(c.heights, c.panel);
        c.fromTop ? s.h.sethdrTopTab(c.anchor) : s.h.sethdrBottomTab(c.anchor);
        EXPECT_EQ(s.shown(), c.shown) << c.panel << " " << c.anchor;
        EXPECT_EQ(s.h.tabAreaHeight, c.area) << c.panel << " " << c.anchor;
        EXPECT_EQ(s.h.arrowTabs, c.arrows) << c.panel << " " << c.anchor;
        EXPECT_EQ(s.h.height(), c.panel);
    }
}

TEST(NoteBookHeader, AClickSkipsTheNextLayoutOnce)
{
    Strip s(eight(), 200);
    s.h.sethdrTopTab(0);
    // A tab's range ends where the area up to it ends: 50 for tab 0, 79 for tab 1. A y below all
    // tabs gives the last shown one.
    const QList<std::pair<int, int>> bands = {{20, 0}, {50, 0}, {51, 1}, {79, 1}, {80, 2}, {300, 4}};
    for (const auto &[y, tab] : bands)
        EXPECT_EQ(s.h.clickedTab(y), tab) << y;
    EXPECT_TRUE(s.h.mouseClicked);
    // The skipped layout still stores the new top but leaves bottom and area as they were. The
    // flag is then used up, so the same call again lays out tabs 3 to 7.
    s.h.sethdrTopTab(3);
    EXPECT_EQ(s.h.hdrTopTab, 3);
    EXPECT_EQ(s.h.hdrBottomTab, 4);
    EXPECT_EQ(s.h.tabAreaHeight, 166);
    s.h.sethdrTopTab(3);
    EXPECT_EQ(s.h.hdrBottomTab, 7);
}

TEST(NoteBookHeader, ResizeAndRecalcFocusKeepTheWantedTabShown)
{
    Strip s(eight(), 300);
    s.h.resize(300);
    EXPECT_EQ(s.h.hdrBottomTab, 7);
    s.h.resize(200);
    EXPECT_EQ(s.shown(), QList<int>({0, 1, 2, 3, 4})); // the active tab 0 came back on top
    s.h.resize(300);
    EXPECT_EQ(s.h.hdrTopTab, 0);
    EXPECT_EQ(s.h.hdrBottomTab, 7);
    EXPECT_FALSE(s.h.arrowTabs);

    Strip twelve(QList<int>(12, 30), 200);
    twelve.h.sethdrTopTab(0);
    // A wanted tab below the view becomes the bottom one, giving 6 to 10; one above the view
    // becomes the top one, giving 2 to 6.
    twelve.h.recalcFocus(QString(), 10);
    EXPECT_EQ(std::make_pair(twelve.h.hdrTopTab, twelve.h.hdrBottomTab), std::make_pair(6, 10));
    twelve.h.recalcFocus(QString(), 2);
    EXPECT_EQ(std::make_pair(twelve.h.hdrTopTab, twelve.h.hdrBottomTab), std::make_pair(2, 6));
}

TEST(NoteBookHeader, ArrowsScrollByModifierAndStopAtTheEnds)
{
    // A plain click moves one tab although tabRotateStep reads 5; Shift moves three. Alt would
    // move five, but the run stops when tab 7 is at the bottom. Scrolling down selects the new
    // bottom tab.
    struct Case {
        bool up;
        Qt::KeyboardModifiers mods;
        int top, bottom, selected, step;
    } cases[] = {
        {false, Qt::NoModifier, 1, 5, 5, 5},
        {false, Qt::ShiftModifier, 3, 7, 7, 3},
        {false, Qt::AltModifier, 3, 7, 7, 5},
        {true, Qt::NoModifier, 0, 4, 0, 5}, // at the top end nothing moves
    };
    for (const Case &c : cases) {
        Strip s(eight(), 200);
        s.h.sethdrTopTab(0);
        s.h.selectTab(0);
        const int y = c.up ? 5 : 200 - 30;
        QTest::mouseClick(&s.h, Qt::LeftButton, c.mods, QPoint(10, y));
        EXPECT_EQ(s.h.hdrTopTab, c.top);
        EXPECT_EQ(s.h.hdrBottomTab, c.bottom);
        EXPECT_EQ(s.active(), c.selected);
        EXPECT_EQ(s.h.tabRotateStep, c.step);
    }
    Strip s(eight(), 200);
    s.h.sethdrTopTab(0);
    s.h.selectTab(0);
    QTest::mouseClick(&s.h, Qt::LeftButton, {}, QPoint(10, 170));
    // Scrolling back up selects the new top tab, so both top and selection return to 0.
    QTest::mouseClick(&s.h, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(s.h.hdrTopTab, 0);
    EXPECT_EQ(s.active(), 0);
    // Outside the tabs and the arrows: not taken.
    QTest::mouseClick(&s.h, Qt::LeftButton, {}, QPoint(20, 100));
    EXPECT_EQ(s.active(), 0);
}

TEST(NoteBookHeader, CloseBoxesHighlightAndRemoveThroughTheNotePad)
{
    NotePadHost pad;
    pad.show();
    for (int i = 0; i < 3; ++i)
        pad.addNote(QStringLiteral("Note %1").arg(i), QString::number(i));
    NoteBookHeader &h = pad.strip();
    const int w = h.width();
    // The second tab begins at y = 20 + 27 - 1; its box rows are 52 to 62.
    QTest::mouseMove(&h, QPoint(w - 5, 55));
    EXPECT_TRUE(h.tabList[1]->labelCloseHilite);
    EXPECT_FALSE(h.tabList[0]->labelCloseHilite);
    QTest::mouseMove(&h, QPoint(w - 20, 55));
    EXPECT_FALSE(h.tabList[1]->labelCloseHilite);

    QTest::mouseClick(&h, Qt::LeftButton, {}, QPoint(w - 13, 55)); // just outside: selects
    EXPECT_EQ(h.tabList.size(), 3);
    EXPECT_TRUE(h.tabList[1]->labelActive);
    // The corner of the box: w - 12 is its first column and 52 its first row.
    QTest::mouseClick(&h, Qt::LeftButton, {}, QPoint(w - 12, 52));
    ASSERT_EQ(h.tabList.size(), 2);
    EXPECT_EQ(h.tabList[1]->label, QStringLiteral("Note 2"));

    h.remove(0);
    // The remaining note has moved to the top, where its box begins at row 26. The host closes
    // through a queued call, so the window is still visible until events run.
    QTest::mouseClick(&h, Qt::LeftButton, {}, QPoint(w - 3, 26));
    EXPECT_TRUE(pad.isVisible()) << "the last note closes the window later";
    QTRY_VERIFY(!pad.isVisible());
}
