// The NotePad fitted to its screen: where it opens beside the main window,
// sizes by screen class, moves between and off screens, the height check,
// and Tab keeping the strip's labels.

#include "NotePadFixture.h"

// Both the full and the available area count: the third screen is 1024 high, but only 880 of it is
// available, so it gets the small sizes of the 1024 x 768 one.
TEST_F(NotePadTest, SizesFollowTheScreenClass)
{
    const struct {
        const char *what;
        QRect full, available;
        int text, width, height, buttons;
    } cases[] = {
        {"1024 x 768", {0, 0, 1024, 768}, {0, 0, 1024, 768}, 11, 428, 325, 36},
        {"1920 x 1200", {0, 0, 1920, 1200}, {0, 0, 1920, 1200}, 12, 452, 433, 40},
        {"available height under 900", {0, 0, 1280, 1024}, {0, 0, 1280, 880}, 11, 428, 325, 36},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The screens are set before the window is rebuilt, so that each case opens on its own
        // screen and not at a size left from the last one.
        plat::SetTestScreens({c.full}, {c.available});
        NotePadWin::destroyInstance();
        openNote(kAbc);
        NotePadWin *p = pad();
        EXPECT_EQ(p->sizeoftext(), c.text);
        EXPECT_EQ(p->nbEditField->textSize(), c.text);
        EXPECT_EQ(p->titlecontent->textSize(), c.text);
        EXPECT_EQ(p->contentSize(), QSize(c.width, c.height));
        // The window's minimum includes the menu bar, whose height depends on the platform; taking
        // it off leaves the content's minimum.
        EXPECT_EQ(p->minimumSize() - QSize(0, p->menuBar()->height()), c.text == 11 ? QSize(428, 300) : QSize(452, 400));
        // The shorter buttons keep their top edge's distance from the bottom of the content, so
        // the gap below them grows from 15 to 19 pixels when their height drops from 40 to 36.
        EXPECT_EQ(p->nbbv[1]->height(), c.buttons);
        EXPECT_EQ(p->nbbv[1]->font().pixelSize(), c.text);
        EXPECT_EQ(strip().hdrLabelSize, c.text);
        // The journal's heading is larger.
        globalStuff::OpenJournal();
        EXPECT_EQ(p->titlecontent->textSize(), c.text == 11 ? 13 : 16);
        // The buttons stay at their distance from the bottom edge.
        EXPECT_EQ(p->contentSize().height() - p->nbbv[1]->geometry().bottom(), 433 - 418 + (40 - c.buttons));
    }
}

TEST_F(NotePadTest, ALargeScreenKeepsALargerWindowButNotOneTallerThanItsScreen)
{
    plat::SetTestScreens({QRect(0, 0, 1920, 1200)}, {});
    openNote(kAbc);
    // resize() takes the height with the menu bar, while contentSize() leaves it out.
    const int bar = pad()->menuBar()->height();
    pad()->resize(700, 600 + bar);
    pad()->RePaintNotes();
    EXPECT_EQ(pad()->contentSize(), QSize(700, 600));
    pad()->resize(700, 1150 + bar);
    // The height check gives back only the height, to the design's 433; the width of 700 that the
    // user chose stays.
    pad()->RePaintNotes();
    EXPECT_EQ(pad()->contentSize(), QSize(700, 433));
}

TEST_F(NotePadTest, ItOpensBesideTheMainWindowInsideItsScreen)
{
    plat::SetTestScreens({QRect(0, 0, 1920, 1200)}, {});
    w->move(100, 50);
    const QRect main = w->geometry();
    openNote(kAbc);
    // The offset is 97 percent of the main window's width, cut to a whole number: a width of 1000
    // puts the NotePad 970 to the right, slightly overlapping it.
    EXPECT_EQ(pad()->pos(), QPoint(main.left() + int(main.width() * 0.97), main.top() + 22));
    NotePadWin::destroyInstance();
    // The main window now ends near x = 1900, so the usual place would push the NotePad past the
    // screen's edge. It is held 10 pixels inside instead, at 1920 - 452 - 10 = 1458.
    w->move(1900 - w->width(), 50);
    openNote(kAbc);
    EXPECT_EQ(pad()->pos(), QPoint(1920 - 452 - 10, w->geometry().top() + 22));
    EXPECT_EQ(pad()->NotePfocus, 0);
}

TEST_F(NotePadTest, MovesBetweenAndOffScreensLayItOutForTheScreen)
{
    plat::SetTestScreens({QRect(0, 0, 1920, 1200), QRect(1920, 0, 1024, 768)}, {});
    openNote(kAbc);
    NotePadWin *p = pad();
    ASSERT_EQ(p->contentSize(), QSize(452, 433));
    // The second screen begins at x = 1920, so 2000 lies on it and the small layout applies at
    // once.
    p->move(2000, 100);
    EXPECT_EQ(p->NotePfocus, 1);
    EXPECT_EQ(p->contentSize(), QSize(428, 325));
    p->move(100, 100);
    EXPECT_EQ(p->NotePfocus, 0);
    // Coming back gives the large layout's minimum height of 400, not the 433 it opened with.
    EXPECT_EQ(p->contentSize(), QSize(452, 400));
    // Within the same screen a dragged size stays.
    p->resize(600, 500 + p->menuBar()->height());
    p->move(200, 120);
    EXPECT_EQ(p->contentSize(), QSize(600, 500));
    // Off every screen: the last screen's layout again.
    p->move(5000, 5000);
    // The point is on neither screen, so the index of the last one is kept.
    EXPECT_EQ(p->NotePfocus, 0);
    EXPECT_EQ(p->sizeoftext(), 12);
    // A screen no longer there measures screen 0.
    p->NotePfocus = 3;
    // Index 3 has no screen behind it, and the only one left is small, hence text size 11.
    plat::SetTestScreens({QRect(0, 0, 1024, 768)}, {});
    p->RePaintNotes();
    EXPECT_EQ(p->sizeoftext(), 11);
}

TEST_F(NotePadTest, TabKeepsTheStripLabelsAClickRefitsThem)
{
    openNote(kAbc);
    openNote(kBhp);
    strip().hdrLabelSize = 12;
    // Neither layout uses 20 for its labels, so a refit can't go unnoticed.
    for (const auto &t : strip().tabList)
        t->labelSize = 20;
    QTest::keyClick(&editor(), Qt::Key_Backtab);
    EXPECT_EQ(strip().tabList[0]->labelSize, 20) << "Tab leaves the labels as they are";
    EXPECT_FALSE(pad()->tabClicked);
    // Selecting the tab through the strip takes the path of a click, which does refit the labels.
    strip().selectTab(1);
    EXPECT_EQ(strip().tabList[0]->labelSize, pad()->sizeoftext());
}
