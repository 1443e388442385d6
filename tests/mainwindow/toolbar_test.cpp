// The main toolbar's dispatch by item name on both tabs, and the search
// field's cancel, choice of a match and overflow entry.

#include "MainWindowFixture.h"

#include "app/Reachability.h"
#include "mainwindow/FetchCells.h"
#include "menus/SearchFieldToolbarItem.h"
#include "menus/TBmain.h"
#include "platform/ui/MacMenu.h"
#include "menus/MenuDispatch.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "store/globalStuff.h"
#include "support/MessageRecorder.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct ToolbarTest : MainWindowTest {
    void SetUp() override
    {
        MainWindowTest::SetUp();
        plat::SetTestScreens({QRect(0, 0, 1600, 1200)}, {});
        w = mainWindow::instance();
        w->show();
    }
    void TearDown() override
    {
        Reachability::setTestNetworkUp(std::nullopt);
        MainWindowTest::TearDown();
    }
    // An item of another toolbar with the same name, to show that the
    // dispatch goes by name alone and without regard to case.
    void click(const char *name)
    {
        QAction item;
        item.setObjectName(QString::fromLatin1(name));
        w->TBmain1_Action(&item);
    }
};

TEST_F(ToolbarTest, ItemsActByNameOnEachTabAndRequestTheMenuRefresh)
{
    struct Case {
        const char *item;
        int tab;
        bool refresh;
        const char *box = "";
    } cases[] = {
        // Edit on the update tab without a selected equity row edits nothing;
        // the toolbar's refresh follows all the same.
        {"TI1", 1, true},
        {"ti1", 0, true, "Please select (highlight) an equity to edit."},
        {"TI3", 0, true, "There must be some identifying text"},
        // Save on the update tab with nothing checked: its refusal.
        {"TI3", 1, true, "There are no records selected (checked) to be saved."},
        {"Ti4", 1, true},
        {"TI6", 0, false},
        {"ToolItem4", 1, false},
        {"TI8", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " on tab " + std::to_string(c.tab));
        w->equityTP->setCurrentIndex(c.tab);
        const int refreshes = menus::RefreshCount();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        MessageRecorder boxes;
        click(c.item);
        EXPECT_TRUE(boxes.last().contains(QString::fromLatin1(c.box))) << boxes.last().toStdString();
        EXPECT_EQ(boxes.texts().isEmpty(), !*c.box);
        // The editor's commands end in a refresh of their own; requests
        // before one refresh come to the same.
        EXPECT_EQ(menus::RefreshCount() > refreshes, c.refresh);
        // The tab stays: TI4 on the update tab does not leave it.
        EXPECT_EQ(w->equityTP->currentIndex(), c.tab);
        const bool arrow = QGuiApplication::overrideCursor() == nullptr;
        EXPECT_EQ(arrow, QString::fromLatin1(c.item) == QStringLiteral("TI3"));
        plat::ArrowCursor();
    }
}

TEST_F(ToolbarTest, TheToolbarsOpenSetsTheSymbolCheckByTheNetwork)
{
    for (bool up : {false, true}) {
        Reachability::setTestNetworkUp(up);
        w->TBmain1_Open();
        EXPECT_EQ(w->checkBV->isEnabled(), up);
    }
}

TEST_F(ToolbarTest, CancelEmptiesTheFieldWithABeepOnlyWhenItHoldsText)
{
    QAction *cancel = w->searchField->cancelAction();
    for (const char *text : {"roy", ""}) {
        SCOPED_TRACE(text);
        w->searchField->setText(QString::fromLatin1(text));
        const int beeps = plat::BeepCount();
        cancel->trigger();
        EXPECT_TRUE(w->searchField->Text().isEmpty());
        EXPECT_EQ(plat::BeepCount() - beeps, *text ? 1 : 0);
    }
}

TEST_F(ToolbarTest, AChosenMatchSelectsTheFirstEqualRowIgnoringStarsAndCase)
{
    for (const char *row : {"T - Example Telecom", "*RY - Royal Example", "ry - royal example"})
        w->equityLB->AddRow(QString::fromLatin1(row));
    plat::MacMenu menu;
    for (const char *item : {"T - Example Telecom", "RY - ROYAL EXAMPLE", "X - Nothing"})
        menu.Append(QString::fromLatin1(item));
    w->searchField_MenuItemSelected(&menu, 2);
    EXPECT_EQ(w->equityLB->ListIndex(), 1);
    w->searchField_MenuItemSelected(&menu, 3); // no equal row: the selection stays
    EXPECT_EQ(w->equityLB->ListIndex(), 1);

    // On the update tab a centred list (a run's rows) shows the details;
    // a left-aligned one blanks them.
    w->equityTP->setCurrentIndex(1);
    w->fetchLB->DeleteAllRows();
    w->fetchLB->AddRow(QStringLiteral("IBM Intl Business Machines"));
    w->fetchLB->AddRow(QStringLiteral("*RY - Royal Example"));
    plat::MacMenu fetched;
    fetched.Append(QStringLiteral("RY - Royal Example"));
    for (const auto align : {plat::Listbox::AlignCenter, plat::Listbox::AlignLeft}) {
        w->fetchLB->setHeading(FetchCell::Text, QStringLiteral("RY details"));
        w->fetchLB->setColumnAlignment(FetchCell::Text, align);
        w->searchField_MenuItemSelected(&fetched, 1);
        EXPECT_EQ(w->fetchLB->ListIndex(), 1);
        if (align == plat::Listbox::AlignLeft) {
            EXPECT_EQ(w->fetchLB->Heading(FetchCell::Text), QStringLiteral("List of Equities available for Update"));
        }
    }
}

TEST_F(ToolbarTest, TheOverflowEntryAsksFor300PixelsAndTheFixedWidthHolds)
{
    const int width = w->width();
    w->searchField_OverflowMenuItemSelected();
    QApplication::processEvents();
    EXPECT_EQ(w->width(), width);
    EXPECT_EQ(w->content->width(), mainWindow::kContentWidth);
}

} // namespace
