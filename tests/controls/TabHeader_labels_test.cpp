/*
 * Changes label size, style, focus or colour through the strip's own calls and reads the result
 * back from the strip's and the tabs' fields. The strip holds what the next tab will take and each
 * tab keeps its own values, so several tests check both. Expected widths are measured with
 * tabWidth instead of being written as numbers.
 */
#include "TabFixture.h"

#include "platform/text/Text.h"

namespace {

class TabHeaderLabels : public TabStripTest {};

} // namespace

TEST_F(TabHeaderLabels, LabelSizeFollowsTheScreenOfTheTableWindow)
{
    struct Case {
        QRect available;
        int pfocus, before, after;
    };
    const QRect big(0, 0, 1600, 1000);
    // Size 12 drops to 11 when the screen is under 1200 wide or under 900 high, and 11 rises to 12
    // when neither holds; 1199x1000 and 1200x899 each miss by one pixel. A size of 14 is left
    // alone on either kind of screen.
    const Case cases[] = {
        {QRect(0, 0, 1199, 1000), 1, 12, 11},
        {QRect(0, 0, 1200, 899), 1, 12, 11},
        {QRect(0, 0, 1200, 900), 1, 11, 12},
        {QRect(0, 0, 1200, 900), 1, 12, 12},
        {QRect(0, 0, 1199, 900), 1, 11, 11},
        {QRect(0, 0, 1199, 900), 1, 14, 14},
        {QRect(0, 0, 1600, 1000), 1, 14, 14},
        // A screen index naming no screen reads the primary screen.
        {QRect(0, 0, 1199, 1000), 7, 11, 12},
    };
    for (const Case &c : cases) {
        plat::SetTestScreens({big, c.available}, {big, c.available});
        window->pfocus = c.pfocus;
        // Emptied so that index 0 below is the tab added in this round.
        strip().tabList.clear();
        strip().hdrLabelSize = c.before;
        addTab(QStringLiteral("Alpha"));
        EXPECT_EQ(strip().hdrLabelSize, c.after) << c.available.width() << "x" << c.available.height();
        EXPECT_EQ(strip().tabList.at(0)->labelSize, c.after);
    }
}

TEST_F(TabHeaderLabels, NewTabsTakeTheStripsStyleAndPendingPageAttributes)
{
    strip().hdrYear = QStringLiteral("2007");
    strip().hdrCountry = 2;
    strip().hdrMkt = QStringLiteral("3");
    strip().hdrNote = QStringLiteral("y");
    // The pending values must be set before this call, since the tab takes them as it is added.
    // The selected background checked below is neither of the colours passed here.
    tp().addHdrTab(QStringLiteral("Alpha"), QStringLiteral("id1"), QStringLiteral("page"), QStringLiteral("Times"),
        true, true, true, true, 2, QColor(QRgb(0xFFF72A)), QColor(QRgb(0x000000)));
    const Tab &tab = *strip().tabList.at(0);
    EXPECT_EQ(tab.labelFont, QStringLiteral("Times"));
    EXPECT_TRUE(tab.labelBold && tab.labelItalics && tab.labelUnderline && tab.labelHook && tab.labelClose);
    EXPECT_EQ(tab.labelHookChoice, 2);
    EXPECT_EQ(tab.labelSelectedBackgroundColor, QColor(QRgb(0x3C7EEC)));
    EXPECT_EQ(tab.labelYear, QStringLiteral("2007"));
    EXPECT_EQ(tab.labelCnty, 2);
    EXPECT_EQ(tab.labelMkt, QStringLiteral("3"));
    EXPECT_EQ(tab.labelNote, QStringLiteral("y"));
    strip().updateContents(QStringLiteral("new page"));
    EXPECT_EQ(tab.labelContent.toString(), QStringLiteral("new page"));
}

TEST_F(TabHeaderLabels, SetLabelSizeSetsTheHeightAndTheContainerRecentresTheStrip)
{
    // Without a tab the height stays.
    strip().setLabelSize(10);
    EXPECT_EQ(strip().height(), 24);
    addTabs({QStringLiteral("Alpha"), QStringLiteral("Bravo")});
    struct Case {
        int size, height;
    };
    // Each height is twice the size plus 3, so 12 gives 27 and an arrow width of 26. Every y ends
    // in a half before rounding, 24 - 13.5 = 10.5 for size 12, so the test rounds with
    // plat::ToInt32 too.
    for (const Case &c : {Case{12, 27}, Case{11, 25}, Case{10, 23}}) {
        strip().setLabelSize(c.size);
        EXPECT_EQ(strip().height(), c.height);
        EXPECT_EQ(strip().hdrLabelSize, c.size);
        EXPECT_EQ(strip().arrowWidth(), c.height - 1);
        EXPECT_EQ(strip().y(), plat::ToInt32(24 - c.height / 2.0));
        for (const auto &tab : strip().tabList)
            EXPECT_EQ(tab->labelSize, c.size);
        EXPECT_EQ(strip().tabList.at(0)->labelMinWidth, tabWidth(QStringLiteral("Alpha"), c.size));
        EXPECT_EQ(strip().x(), plat::ToInt32(500 / 2.0 - strip().width() / 2.0));
    }
}

TEST_F(TabHeaderLabels, RecalcFocusWalksOutwardsFromTheFocusedTab)
{
    addTabs({QStringLiteral("Ant"), QStringLiteral("Bee"), QStringLiteral("Cat")});
    // Everything fits: the left end becomes tab 0 and all are shown.
    strip().hdrLeftTab = 2;
    strip().recalcWidth(true);
    strip().recalcFocus(QStringLiteral("Ant"), 0);
    EXPECT_EQ(strip().hdrLeftTab, 0);
    EXPECT_EQ(strip().hdrRightTab, 2);
    // Many tabs: the focused tab ends up shown, wherever it was.
    for (int i = 0; i < 12; ++i)
        addTab(QStringLiteral("Equity%1").arg(i));
    for (int focus : {0, 7, 14}) {
        // Starts the strip away from the focus: tab 0 is sought from 10, tabs 7 and 14 from 0.
        strip().sethdrLeftTab(focus == 0 ? 10 : 0);
        strip().recalcFocus(strip().tabList.at(focus)->label, focus);
        EXPECT_LE(strip().hdrLeftTab, focus);
        EXPECT_GE(strip().hdrRightTab, focus);
    }
    // A label that with its spaces reaches the room changes nothing.
    strip().sethdrLeftTab(0);
    const int left = strip().hdrLeftTab, right = strip().hdrRightTab;
    // Index 14 is valid, so the width of the text passed in is what stops the walk, not the label
    // stored there.
    strip().recalcFocus(QString(80, QLatin1Char('W')), 14);
    EXPECT_EQ(strip().hdrLeftTab, left);
    EXPECT_EQ(strip().hdrRightTab, right);
}

TEST_F(TabHeaderLabels, SelectedColourAndCloseBoxesReachEveryTab)
{
    addTabs({QStringLiteral("Ant"), QStringLiteral("Bee")});
    strip().setSelectedColor(QColor(Qt::red));
    EXPECT_EQ(strip().hdrArrowColor(), QColor(Qt::red));
    EXPECT_EQ(strip().hdrLabelColor, QColor(Qt::red));
    for (const auto &tab : strip().tabList)
        EXPECT_EQ(tab->labelSelectedBackgroundColor, QColor(Qt::red));
    strip().setLabelClose(false);
    // Added after the switch, so its missing close box comes from the strip's setting; as the
    // newest tab it is also the active one.
    addTab(QStringLiteral("Cat"));
    for (const auto &tab : strip().tabList) {
        EXPECT_FALSE(tab->labelClose);
        EXPECT_EQ(tab->labelMinWidth, tabWidth(tab->label, 12, false));
    }
    EXPECT_EQ(strip().hdrActiveTab, 2);
    EXPECT_TRUE(strip().tabList.at(2)->labelActive);
}
