// The NotePad's build: its attributes, its controls where the design puts
// them in the content area below the menu bar (page controls mapped into the
// notebook), the edges they keep as the window grows, and the icon widths a
// click is told by.

#include "NotePadFixture.h"

#include <QMenu>

namespace {

QRect inWindow(QWidget *control)
{
    const QWidget *content = NotePadWin::instance()->contentArea();
    return QRect(control->mapTo(content, QPoint(0, 0)), control->size());
}

} // namespace

TEST_F(NotePadTest, TheWindowHasItsTitleSizesAndNoZoomBox)
{
    NotePadWin *p = pad();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Brackwell NotePad"));
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(p->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(p->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(p->font().family(), plat::ProgramFont(12).family());
    EXPECT_TRUE(globalStuff::notewinopen);
}

TEST_F(NotePadTest, ControlsStandInTheNotebookInCreationOrder)
{
    openNote(kAbc);
    NotePadWin *p = pad();
    // Large screen: the design size; the notebook fits the page to its strip.
    ASSERT_EQ(p->contentSize(), QSize(452, 433));
    const struct {
        QWidget *control;
        const char *name;
        QWidget *parent;
        int top, height;
    } cases[] = {
        {p->nb, "nb", p->contentArea(), 14, 355},
        {p->nbEditField, "nbEditField", p->nb, 105, 242},
        {p->cvNoteInfo, "cvNoteInfo", p->nb, 84, 15},
        {p->cvNoteTable, "cvNoteTable", p->nb, 85, 13},
        {p->cvNoteGraph, "cvNoteGraph", p->nb, 85, 13},
        {p->cvNoteFlag, "cvNoteFlag", p->nb, 38, 12},
        {p->titlecontent, "titlecontent", p->nb, 38, 68},
        {p->nbbv[0], "nbbv0", p->contentArea(), 379, 40},
        {p->nbbv[1], "nbbv1", p->contentArea(), 379, 40},
        {p->nbbv[2], "nbbv2", p->contentArea(), 379, 40},
        {p->nbbv[3], "nbbv3", p->contentArea(), 379, 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->objectName(), QLatin1String(c.name));
        EXPECT_EQ(c.control->parentWidget(), c.parent);
        EXPECT_EQ(inWindow(c.control).top(), c.top);
        EXPECT_EQ(c.control->height(), c.height);
    }
    EXPECT_EQ(inWindow(p->nb).left(), 20);
    EXPECT_EQ(p->nb->width(), 413);
    // Buttons: their design columns, pictures above captions, no focus.
    const int lefts[] = {28, 116, 204, 304}, widths[] = {76, 76, 88, 67};
    const char *captions[] = {"Stamp Date", "Save Note", "Remove Note", "Close"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p->nbbv[i]->geometry(), QRect(lefts[i], 379, widths[i], 40));
        EXPECT_EQ(p->nbbv[i]->text(), QLatin1String(captions[i]));
        EXPECT_EQ(p->nbbv[i]->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(p->nbbv[i]->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
    EXPECT_EQ(p->buttonPicture(0), Pictures::nbdateall());
    EXPECT_EQ(p->buttonPicture(2), Pictures::nbremoveall());
    EXPECT_EQ(p->buttonPicture(3), Pictures::escall());
    // The click on an icon is told by its width.
    EXPECT_EQ(p->cvNoteInfo->width(), 15);
    EXPECT_EQ(p->cvNoteTable->width(), 14);
    EXPECT_EQ(p->cvNoteGraph->width(), 13);
    EXPECT_EQ(p->cvNoteFlag->width(), 12);
    EXPECT_EQ(p->nbEditField->tabChangesFocus(), false);
}

TEST_F(NotePadTest, AResizeKeepsEachControlAtItsEdges)
{
    openNote(kAbc);
    NotePadWin *p = pad();
    const QRect edit = inWindow(p->nbEditField), info = inWindow(p->cvNoteInfo);
    const QRect title = inWindow(p->titlecontent), button = p->nbbv[2]->geometry();
    const QRect book = p->nb->geometry();
    p->resize(452 + 100, 433 + 60 + p->menuBar()->height());
    EXPECT_EQ(p->nb->geometry(), book.adjusted(0, 0, 100, 60));
    EXPECT_EQ(inWindow(p->nbEditField).top(), edit.top());
    EXPECT_EQ(inWindow(p->nbEditField).height(), edit.height() + 60);
    EXPECT_EQ(inWindow(p->cvNoteInfo), info.translated(100, 0));
    EXPECT_EQ(inWindow(p->titlecontent).topLeft(), title.topLeft());
    EXPECT_EQ(p->nbbv[2]->geometry(), button.translated(0, 60));
    // After the notebook's refit the icons keep the widths that tell them.
    const std::pair<cvInfo *, int> widths[] = {{p->cvNoteInfo, 15}, {p->cvNoteTable, 14}, {p->cvNoteGraph, 13},
                                                {p->cvNoteFlag, 12}};
    for (const auto &[icon, width] : widths)
        EXPECT_EQ(icon->width(), width);
}

TEST_F(NotePadTest, HelpTagsFollowTheSettingWhenTheWindowIsBuilt)
{
    for (int tagsOn : {1, 0}) {
        globalStuff::setTagsOn = tagsOn;
        NotePadWin::destroyInstance();
        NotePadWin *p = pad();
        EXPECT_EQ(p->nbbv[3]->toolTip(), tagsOn ? QStringLiteral("Closes the NotePad window. <esc>") : QString());
        EXPECT_EQ(p->cvNoteGraph->toolTip().isEmpty(), tagsOn == 0);
    }
}
