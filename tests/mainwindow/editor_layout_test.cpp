// The editor's two layouts by the screen's available area, and the lists'
// navigation: the update list's equity found in the equity list, the table
// of the selected equity.

#include "EditorFixture.h"

#include "mainwindow/FetchCells.h"
#include "mainwindow/cvInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ProgressWheel.h"

#include <QApplication>
#include <QTabWidget>
#include <QToolButton>
#include "platform/ui/StaticText.h"
#include "controls/TabPanelContainer.h"
#include "windows/TableWindow.h"

namespace {

class EditorLayoutTest : public EditorTest {
protected:
    // A control's place in window coordinates.
    QRect spot(QWidget *control) const
    {
        return QRect(control->mapTo(w->content, QPoint()), control->size());
    }
    void screen(int width, int height)
    {
        plat::SetTestScreens({QRect(0, 0, 1920, 1200)}, {QRect(0, 0, width, height)});
        globalStuff::whichscreen = 0;
    }
};

TEST_F(EditorLayoutTest, TheLayoutFollowsTheScreensAvailableArea)
{
    struct Case {
        int width, height;
        bool compact;
    };
    const Case cases[] = {{1199, 1000, true}, {1600, 899, true}, {1200, 900, false}, {1199, 900, true}};
    std::vector<QRect> before;
    QList<QWidget *> all{w->editGB, w->quickGB, w->cv1, w->cvInfoMain, w->targCB, w->checkBV, w->fetchPW0,
                         w->fetchEsc0, w->fetchPW1, w->fetchEsc1, w->equityLB, w->fetchLB};
    for (QWidget *field : w->ed)
        all << field;
    for (QWidget *box : w->editCB)
        all << box;
    for (QWidget *label : w->edittext)
        all << label;
    for (QWidget *c : all)
        before.push_back(spot(c));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        screen(c.width, c.height);
        w->ShrinkExpand();
        const int s = c.compact ? 11 : 12;
        EXPECT_EQ(spot(w->editGB).width(), c.compact ? 487 : 542);
        EXPECT_EQ(spot(w->ed[0]), QRect(c.compact ? 109 : 113, spot(w->ed[0]).top(), c.compact ? 55 : 66,
                                        spot(w->ed[0]).height()));
        EXPECT_EQ(spot(w->quickGB).left(), c.compact ? 525 : 585);
        EXPECT_EQ(spot(w->cv1).width(), c.compact ? 170 : 190);
        EXPECT_EQ(spot(w->cvInfoMain).left(), c.compact ? 127 : 136);
        EXPECT_EQ(spot(w->editCB[2]).width(), c.compact ? 200 : 222);
        EXPECT_EQ(spot(w->fetchEsc0).left(), c.compact ? 626 : 706);
        EXPECT_EQ(w->ed[3]->font().pixelSize(), s);
        EXPECT_EQ(w->editCB[1]->font().pixelSize(), s);
        EXPECT_EQ(w->edittext[5]->textSize(), s);
        EXPECT_EQ(w->equityTP->font().pixelSize(), s);
        EXPECT_EQ(w->equityLB->TextSize(), s);
        EXPECT_EQ(w->dt1->textSize(), s - 1);
        EXPECT_EQ(w->quickGB->font().pixelSize(), s - 2);
        EXPECT_EQ(w->edittext[6]->textSize(), s - 2);
        // Tops and heights never change.
        for (int i = 0; i < all.size(); ++i) {
            EXPECT_EQ(spot(all[i]).top(), before[size_t(i)].top()) << all[i]->objectName().toStdString();
            EXPECT_EQ(spot(all[i]).height(), before[size_t(i)].height()) << all[i]->objectName().toStdString();
        }
    }
    // A resize keeps the layout.
    w->setContentHeight(500);
    EXPECT_EQ(spot(w->editGB).width(), 487);
}

// Counts the font changes that reach a box or a control inside it; a label
// fitting its own text to its place changes its own font and is left out.
class FontChanges : public QObject {
public:
    explicit FontChanges(QWidget *box)
        : m_box(box)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FontChanges() override { QCoreApplication::instance()->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange && watched->isWidgetType()
            && !qobject_cast<plat::StaticText *>(watched)
            && (watched == m_box || m_box->isAncestorOf(static_cast<QWidget *>(watched))))
            seen << watched->objectName();
        return false;
    }

private:
    QWidget *m_box;
};

TEST_F(EditorLayoutTest, TheEditorIsMadeInItsLayoutsSizesSoOpeningChangesNoFont)
{
    // A font set on a box when the window opens reaches every control in
    // it, and a combo box lays out its whole list again: the window is made
    // in the sizes its layout gives it on either kind of screen.
    for (const bool compact : {true, false}) {
        SCOPED_TRACE(compact ? "compact" : "expanded");
        mainWindow::destroyInstance();
        screen(compact ? 1024 : 1920, compact ? 768 : 1100);
        w = mainWindow::instance();
        const int s = compact ? 11 : 12;
        EXPECT_EQ(w->equityTP->font().pixelSize(), s);
        EXPECT_EQ(w->editGB->font().pixelSize(), s - 2);
        EXPECT_EQ(w->quickGB->font().pixelSize(), s - 2);
        EXPECT_EQ(w->editCB[2]->font().pixelSize(), s);
        EXPECT_EQ(w->ed[1]->font().pixelSize(), s);
        EXPECT_EQ(w->edittext[1]->textSize(), s);
        EXPECT_EQ(w->edittext[6]->textSize(), s - 2);

        FontChanges panel(w->equityTP), editor(w->editGB);
        w->show();
        dismissSampleOffer();
        QApplication::processEvents();
        EXPECT_FALSE(panel.seen.contains(QStringLiteral("equityTP")));
        EXPECT_TRUE(editor.seen.isEmpty()) << editor.seen.join(QLatin1Char(' ')).toStdString();
        // As the layout leaves them.
        EXPECT_EQ(w->editCB[0]->font().pixelSize(), s);
        EXPECT_EQ(w->editGB->font().pixelSize(), s - 2);
        EXPECT_EQ(w->edittext[0]->textSize(), s);
    }
}

TEST_F(EditorLayoutTest, NavigationFindsTheUpdateRowsEquity)
{
    add(equity("20080101.000001", "ABC - Abc Inc", "bMarket Perform2"));
    add(equity("20080101.000002", "XYZ - Xyz Corp", "kOutPerform0"));
    load();
    QStringList cells(FetchCell::Count);
    for (const char *id : {"20080101.000002", "20080101.999999"}) {
        cells[FetchCell::EquityId] = QString::fromLatin1(id);
        w->fetchLB->AddRow(cells);
    }
    const int xyz = rowOfId("20080101.000002");
    // The tab is set quietly: a change of tab would rebuild the update list.
    const QSignalBlocker quiet(w->equityTP);
    w->equityTP->setCurrentIndex(1);

    // SetMainList: the equity of the row, or nothing for an unknown one.
    w->SetMainList(1);
    EXPECT_EQ(lb->ListIndex(), -1);
    w->SetMainList(0);
    EXPECT_EQ(lb->ListIndex(), xyz);

    struct Case {
        const char *what;
        int tab, selected, alignment;
        bool flag;
        bool found;
        int equityRow, updateRow, tabAfter;
    };
    const Case cases[] = {
        {"edit, left-aligned", 1, 0, plat::Listbox::AlignLeft, true, true, xyz, -1, 0},
        {"edit, centred", 1, 0, plat::Listbox::AlignCenter, true, true, xyz, 0, 0},
        {"remove", 1, 0, plat::Listbox::AlignLeft, false, true, xyz, 0, 1},
        {"no match", 1, 1, plat::Listbox::AlignLeft, true, false, 0, 1, 1},
        {"equity tab", 0, 0, plat::Listbox::AlignLeft, true, true, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        w->equityTP->setCurrentIndex(c.tab);
        lb->setListIndex(0);
        w->fetchLB->setListIndex(c.selected);
        w->fetchLB->setColumnAlignment(0, plat::Listbox::Alignment(c.alignment));
        EXPECT_EQ(w->FindRecord(c.flag), c.found);
        EXPECT_EQ(lb->ListIndex(), c.equityRow);
        EXPECT_EQ(w->fetchLB->ListIndex(), c.updateRow);
        EXPECT_EQ(w->equityTP->currentIndex(), c.tabAfter);
    }

    // Without a match, the toolbar's Edit and Remove do nothing.
    w->equityTP->setCurrentIndex(1);
    w->fetchLB->setListIndex(1);
    lb->setListIndex(xyz);
    w->TBmain1->TI1->setEnabled(true);
    w->TBmain1->TI1->trigger();
    w->TBmain1->TI4->setEnabled(true);
    w->TBmain1->TI4->trigger();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(globalStuff::EditRecID.isEmpty());
    EXPECT_TRUE(w->ed[0]->text().isEmpty());

    // The table of the selected equity, the year as plain digits.
    globalStuff::mSetyear = 2007;
    w->equityTP->setCurrentIndex(0);
    lb->setListIndex(xyz);
    w->OpenDataWin();
    ASSERT_TRUE(TableWindow::exists());
    EXPECT_EQ(TableWindow::instance()->ytext, "2007");
    const TabHeader &tabs = *TableWindow::instance()->tp->Header;
    ASSERT_EQ(tabs.tabList.size(), 1u);
    EXPECT_EQ(tabs.tabList[0]->labelID.toString(), "20080101.000002");
    TableWindow::destroyInstance();
}

} // namespace
