/*
 * Checks the notebook around its tab strip: where the strip and page controls are placed, how the
 * binding is painted, and how notes are opened, found, removed and chosen from the tab menu.
 * Layout tests compute the expected places from the strip's minimum width, since the page gets
 * what the strip leaves over. Changing hdrSpiral moves the binding to the other side, and
 * layoutPage must run before the geometry is read. Menu tests set up a MenuPick first, because
 * sending the event runs the menu before it returns.
 */
#include "NoteBookTestHosts.h"

#include <QPainter>
#include <QTimer>
#include <optional>
#include <gtest/gtest.h>

namespace {

// The images start out white, so a lightness below 160 means something was painted at that pixel.
bool dark(const QImage &image, int x, int y) { return image.pixelColor(x, y).lightness() < 160; }

QImage binding(NoteBookContainer &nb, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    nb.drawBinding(painter, h);
    return image;
}

// Controls may sit inside nested parents, so x() alone would not be comparable between them.
int windowLeft(const QWidget *w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); }

} // namespace

TEST(NoteBookContainer, TheStripSitsOppositeTheBinding)
{
    NotePadHost pad;
    pad.addNote(QStringLiteral("Journal"), QStringLiteral("00000000.000000"));
    NoteBookHeader &h = pad.strip();
    // The notebook is 413 wide and 355 high. The strip takes its minimum width plus 34, starts 14
    // pixels down and so is 341 high.
    const int s = h.hdrMinimumWidth;
    EXPECT_EQ(s, h.hdrWidth());
    // It ends with the notebook.
    EXPECT_EQ(h.geometry(), QRect(413 - s - 34, 14, s + 34, 355 - 14));

    // Setting the flag moves nothing by itself; setSpiral() and layoutPage() bring the strip to
    // the left edge.
    h.hdrSpiral = false;
    h.setSpiral();
    pad.nb->layoutPage();
    EXPECT_EQ(h.x(), 0);
    EXPECT_EQ(h.width(), s + 34);
}

TEST(NoteBookContainer, RingsAndEdgeLinesFollowThePageHeight)
{
    NoteBookContainer nb;
    nb.resize(300, 300);
    // A fixed strip width puts the page edge at a known X of 300 - 100 = 200.
    nb.NBHeader()->hdrMinimumWidth = 100;
    EXPECT_FALSE(dark(binding(nb, 300, 30), 24, 18)) << "no ring below 31 pixels";
    EXPECT_TRUE(dark(binding(nb, 300, 31), 24, 18));
    // Rings are 21 pixels apart and need 13 pixels below their position: the first fits from 18 +
    // 13 = 31, the third from 60 + 13 = 73.
    const QImage tall = binding(nb, 300, 73); // rings at 18, 39 and 60
    EXPECT_TRUE(dark(tall, 24, 60));
    EXPECT_FALSE(dark(binding(nb, 300, 72), 24, 60 + 10));
    // Six vertical edge lines at X + 6 - i, X = 300 - 100, i = 2 ... 12.
    const QImage page = binding(nb, 300, 200);
    // The vertical lines fall on 204, 202 and so on down to 194. The pixel left of each must stay
    // white, which proves separate lines and not one dark band.
    for (int i = 2; i <= 12; i += 2) {
        EXPECT_TRUE(dark(page, 206 - i, 100)) << i;
        EXPECT_FALSE(dark(page, 206 - i - 1, 100)) << i;
        EXPECT_TRUE(dark(page, 100, i)) << i;
    }
    nb.NBHeader()->hdrSpiral = false; // the rings on the right
    const QImage right = binding(nb, 300, 200);
    EXPECT_TRUE(dark(right, 300 - 33, 18));
    EXPECT_TRUE(dark(right, 93 + 2, 100));
}

TEST(NoteBookContainer, AnOpenNoteIsFoundByIdOrWholeLabel)
{
    NotePadHost pad;
    pad.addNote(QStringLiteral("Journal"), QStringLiteral("00000000.000000"));
    pad.addNote(QStringLiteral("ABC Corp"), QStringLiteral("20240101.101010"));
    // The id is already open under another label, so this selects tab 1 and adds nothing.
    pad.addNote(QStringLiteral("ABC Corp renamed"), QStringLiteral("20240101.101010"));
    EXPECT_EQ(pad.strip().tabList.size(), 2);
    EXPECT_EQ(pad.strip().hdrActiveTab, 1);
    pad.addNote(QStringLiteral("journal"), QStringLiteral("00000000.000000"));
    EXPECT_EQ(pad.strip().hdrActiveTab, 0);

    // "abc" is just part of "ABC Corp", so it opens a third tab. The next call finds that tab, as
    // case and outer blanks do not count, and the count stays at 3.
    pad.nb->addHdrTab(noteArgs(QStringLiteral("  abc  ")));
    pad.nb->addHdrTab(noteArgs(QStringLiteral("ABC")));
    pad.nb->addHdrTab(noteArgs(QStringLiteral("ABC Corp"))); // no id: whole label
    EXPECT_EQ(pad.strip().tabList.size(), 3);
    EXPECT_EQ(pad.strip().hdrActiveTab, 1);
}

TEST(NoteBookContainer, TheFirstAddSwitchesCloseBoxesOn)
{
    // The preferences strip is filled without addHdrTab, so its close boxes are still off and its
    // width can be compared with and without them.
    PrefHost pref;
    NoteBookHeader &bulk = pref.strip();
    EXPECT_FALSE(bulk.hdrClose);
    const int widthWithout = bulk.hdrMinimumWidth;

    NoteBookContainer nb;
    EXPECT_FALSE(nb.NBHeader()->hdrClose);
    nb.addHdrTab(noteArgs(QStringLiteral("Main Window Preferences")));
    EXPECT_TRUE(nb.NBHeader()->hdrClose);
    EXPECT_TRUE(nb.NBHeader()->tabList[0]->labelClose);
    nb.NBHeader()->hdrTruncate = 0;
    bulk.hdrClose = true;
    // Close boxes widen the strip by 20 pixels.
    EXPECT_EQ(bulk.hdrWidth(), widthWithout + 20);
}

TEST(NoteBookContainer, RemoveHdrTabAndTheTabMenu)
{
    NotePadHost pad;
    pad.show();
    for (const char *label : {"P", "Q", "R", "S"})
        pad.addNote(QLatin1String(label), QLatin1String(label));
    pad.strip().selectTab(1);
    // An index of -1 stands for the active tab: Q goes, and P, R, S remain. Index 2 is then S,
    // which leaves P and R.
    pad.nb->removeHdrTab(-1);
    EXPECT_EQ(pad.strip().tabList.size(), 3);
    pad.nb->removeHdrTab(2);
    ASSERT_EQ(pad.strip().tabList.size(), 2);
    EXPECT_EQ(pad.strip().tabList[1]->label, QStringLiteral("R"));

    pad.addNote(QStringLiteral("T"), QStringLiteral("T"));
    pad.strip().selectTab(1);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(100, 200), pad.nb->mapToGlobal(QPoint(100, 200)));
    {
        MenuPick pick(QStringLiteral("T"));
        QApplication::sendEvent(pad.nb, &menuEvent);
        // The menu lists the tabs other than the active one, here R.
        EXPECT_EQ(pick.shown, QStringList({"P", "T"}));
    }
    EXPECT_EQ(pad.strip().hdrActiveTab, 2);

    MenuPick dismissed(std::nullopt); // nothing changes
    QApplication::sendEvent(pad.nb, &menuEvent);
    // Without proof that the menu opened, an unchanged selection would show nothing.
    EXPECT_TRUE(dismissed.opened);
    EXPECT_EQ(pad.strip().hdrActiveTab, 2);
}

TEST(NoteBookContainer, TheTabMenuShowsAmpersandsAndFindsTheChosenTabItself)
{
    NotePadHost pad;
    pad.show();
    for (const char *label : {"P", "R&D", "S"})
        pad.addNote(QLatin1String(label), QLatin1String(label));
    // The active tab is left out of the menu, so P is made active to have "R&D" offered.
    pad.strip().selectTab(0);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(100, 200), pad.nb->mapToGlobal(QPoint(100, 200)));
    {
        MenuPick pick(QStringLiteral("R&&D")); // a lone "&" would vanish
        QApplication::sendEvent(pad.nb, &menuEvent);
        EXPECT_EQ(pick.shown, QStringList({"R&&D", "S"}));
    }
    EXPECT_EQ(pad.strip().hdrActiveTab, 1);

    // A tab before the chosen one goes while the menu is open: the chosen
    // tab is selected where it now stands.
    pad.strip().selectTab(0);
    // The pick is optional because it must not exist before the timer has removed the tab.
    std::optional<MenuPick> pick;
    // A zero timer fires in the menu's own event loop, while sendEvent is still waiting. The menu
    // was built with S at index 2; removing "R&D" moves S to 1, so a remembered index would miss
    // it.
    QTimer::singleShot(0, [&pad, &pick] {
        pad.strip().tabList.removeAt(1);
        pick.emplace(QStringLiteral("S"));
    });
    QApplication::sendEvent(pad.nb, &menuEvent);
    // The optional is tested first, since reading it would be invalid if the timer had never run.
    ASSERT_TRUE(pick && pick->opened);
    ASSERT_EQ(pad.strip().tabList.size(), 2);
    EXPECT_EQ(pad.strip().hdrActiveTab, 1);
    EXPECT_EQ(pad.strip().tabList[1]->label, QStringLiteral("S"));
}

TEST(NoteBookContainer, AResizeGivesTheStripItsHeight)
{
    NotePadHost pad;
    for (int i = 0; i < 20; ++i)
        pad.addNote(QStringLiteral("Note %1").arg(i), QString::number(i));
    EXPECT_TRUE(pad.strip().arrowTabs);
    pad.nb->resize(413, 700);
    // The panel height is the full height of the notebook, while the strip widget itself is 14
    // pixels shorter. At 700 the 20 tabs fit and the arrows go.
    EXPECT_EQ(pad.strip().hdrpanelHeight, 700);
    EXPECT_FALSE(pad.strip().arrowTabs);
    // Placed 14 pixels down, it ends with the notebook.
    EXPECT_EQ(pad.strip().height(), 700 - 14);
}

TEST(NoteBookContainer, PageControlsFollowTheStripWidth)
{
    NotePadHost pad;
    // These two icons lie at the left edge and at the top, and must keep their places in all three
    // cases.
    auto *edge = pad.icon("onTheEdge", 20, 200, 20);
    auto *topEdge = pad.icon("onTheTop", 60, 14, 20);
    pad.addNote(QStringLiteral("Journal"), QStringLiteral("00000000.000000"));
    NoteBookHeader &h = pad.strip();
    // The cases share one notebook and run in order: the 30 notes of the second are still there in
    // the third.
    struct Case {
        int notes;
        bool spiral;
    } cases[] = {{0, true}, {30, true}, {0, false}};
    for (const Case &c : cases) {
        for (int i = 0; i < c.notes; ++i)
            pad.addNote(QStringLiteral("Note %1").arg(i), QString::number(i));
        h.hdrSpiral = c.spiral;
        pad.nb->layoutPage();
        // p is the width the strip leaves for the page, and a is the room taken by the scroll
        // arrows when they show.
        const int p = 413 - h.hdrMinimumWidth, a = h.arrowTabs ? 15 : 0;
        if (c.notes > 0) {
            EXPECT_TRUE(h.arrowTabs);
        }
        if (c.spiral) {
            EXPECT_EQ(windowLeft(pad.nbEditField), 70);
            // The field starts at 70, so its right edge is 70 + p - 75 - a, which stays 5 pixels
            // short of the page's end or of the arrows.
            EXPECT_EQ(pad.nbEditField->width(), p - 75 - a);
            EXPECT_EQ(pad.titlecontent->width(), p - 75 - a);
            EXPECT_EQ(windowLeft(pad.cvNoteFlag), p - 17 - a);
            EXPECT_EQ(windowLeft(pad.cvNoteGraph), p - 18 - a);
            EXPECT_EQ(windowLeft(pad.cvNoteInfo), p - 37 - a);
            EXPECT_EQ(windowLeft(pad.cvNoteTable), p - 56 - a);
            EXPECT_EQ(pad.cvNoteInfo->width(), 15);
        } else {
            for (QWidget *w : {static_cast<QWidget *>(pad.nbEditField), pad.cvNoteInfo, pad.cvNoteFlag}) {
                EXPECT_EQ(windowLeft(w), h.hdrMinimumWidth + 37 + 26);
                // With the strip on the left, start and width cancel out the strip width: (413 -
                // p) + 63 + p - 85 puts the right edge at 391.
                EXPECT_EQ(w->width(), p - 85);
            }
        }
        EXPECT_EQ(edge->geometry(), QRect(20, 200, 20, 20));
        EXPECT_EQ(topEdge->geometry(), QRect(60, 14, 20, 20));
    }

    PrefHost pref;
    const int p = 511 - pref.strip().hdrMinimumWidth;
    EXPECT_EQ(pref.GroupBox1->geometry(), QRect(70, 130, p - 75, 24));
    EXPECT_EQ(pref.prefST0->geometry(), QRect(70, 448, p - 75, 24));
    // Unlike the two controls above, the menu and the help box keep a fixed width of 200.
    EXPECT_EQ(pref.prefMvMenu[0]->geometry(), QRect(100, 250, 200, 24));
    EXPECT_EQ(pref.prefMVHelp->geometry(), QRect(100, 350, 200, 24));
}
