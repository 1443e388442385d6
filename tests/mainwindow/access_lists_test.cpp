// The program's lists as a screen reader reads them through Qt's accessible
// interfaces: only the columns a person sees (not the ids, market digits and
// sort keys the lists carry for the program), check boxes named by their
// rows and told when toggled, the equity list's painted cells named by what
// they show and open, and the equity list's row menu found under the list
// while it is open.

#include "AccessFixture.h"

#include "mainwindow/FetchCells.h"
#include "platform/ui/Listbox.h"
#include "support/AccessListener.h"

#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

const QString kAbc = QStringLiteral("20070101.000001");

// Every cell of a row as the table reads it.
QStringList rowRead(plat::Listbox *list, int row)
{
    QAccessibleTableInterface *table = accessOf(list)->tableInterface();
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells << table->cellAt(row, c)->text(QAccessible::Name);
    return cells;
}

using ListsAccessTest = WindowsAccessTest;

} // namespace

TEST_F(ListsAccessTest, EachListReadsTheColumnsItShowsOnly)
{
    listRow(QStringLiteral("ABC Corp ..... 12.00"), kAbc, QStringLiteral("2"), QStringLiteral("10.00"));
    // The update tab's manual mode builds its list from the equity list.
    w->equityTP->setCurrentIndex(1);
    w->SetManualFetch();
    QApplication::processEvents();
    globalStuff::DoDynTablesETP(QStringLiteral("ABC Abc Corp"), kAbc, QStringLiteral("2006"), QStringLiteral("2"),
                                {});
    ArchiveWindow *archive = ArchiveWindow::instance();
    archive->show();
    PrefWindow *prefs = PrefWindow::instance();
    QApplication::processEvents();

    const struct {
        const char *what;
        plat::Listbox *list;
        int columns;
    } lists[] = {
        {"equity list: text, icons, cost", w->equityLB, 3},
        {"update list: text, check box", w->fetchLB, 2},
        {"table window's days: date, closing, volume, change", TableWindow::instance()->alb_, 4},
        {"archive list: text, check box", archive->archLB, 2},
        {"sector list: name", prefs->prefMVList, 1},
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(l.what);
        QAccessibleTableInterface *table = accessOf(l.list)->tableInterface();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->columnCount(), l.columns);
        EXPECT_EQ(accessOf(l.list)->childCount(), (l.list->ListCount() + 1) * l.columns);
        // No cell reads what the program keeps for itself.
        for (int row = 0; row < l.list->ListCount(); ++row)
            for (const QString &cell : rowRead(l.list, row))
                EXPECT_NE(cell, kAbc) << "row " << row;
    }
    // A row whose text ends in a number shows no icon strip.
    EXPECT_EQ(rowRead(w->equityLB, 0), (QStringList{"ABC Corp ..... 12.00", "Empty", "10.00"}));
}

TEST_F(ListsAccessTest, TheEquityListsCellsSayWhatTheyShowAndOpen)
{
    listPortfolio();
    const std::vector<equityrows::Record> &records = portfolio();
    plat::Listbox *lb = w->equityLB;
    QAccessibleInterface *list = accessOf(lb);
    const QString strip = QStringLiteral("Table, information and chart");

    // The headings: the long one reads its text, the blank ones what their
    // columns hold.
    QAccessibleTableInterface *table = list->tableInterface();
    ASSERT_EQ(table->columnCount(), 3);
    QStringList headings;
    for (int c = 0; c < 3; ++c)
        headings << list->child(c)->text(QAccessible::Name);
    EXPECT_TRUE(headings[0].startsWith(QStringLiteral("Symbol - Company Name")));
    EXPECT_EQ(headings.mid(1), (QStringList{strip, "Cost Price"}));

    // A header row shows nothing but its title; an equity's strip opens its
    // table, information and chart; a cost cell without a cost is empty.
    EXPECT_EQ(rowRead(lb, 0), (QStringList{"Banks Sector...", "Empty", "Empty"}));
    for (int i = 0; i < int(records.size()); ++i) {
        SCOPED_TRACE(records[i].descript.toStdString());
        const int row = i + 1;
        const QStringList read = rowRead(lb, row);
        ASSERT_EQ(read.size(), 3);
        const QString shown = plat::Listbox::ShownText(lb->Cell(row, EquityCell::Text));
        EXPECT_EQ(read[0], records[i].note.isEmpty() ? shown : shown + QStringLiteral(", with a note"));
        EXPECT_EQ(read[1], strip + QStringLiteral(" of ") + records[i].descript);
        EXPECT_EQ(read[2], records[i].cost.isEmpty() ? QStringLiteral("Empty") : lb->Cell(row, EquityCell::Cost));
    }
    EXPECT_NE(lb->Cell(1, EquityCell::Cost), QString());
    // No child of the list reads as nothing.
    for (int i = 0; i < list->childCount(); ++i)
        EXPECT_FALSE(list->child(i)->text(QAccessible::Name).trimmed().isEmpty()) << "child " << i;
}

TEST_F(ListsAccessTest, TheUpdateListsCheckBoxesAreNamedByTheirRowsAndTellEachToggle)
{
    listRow(QStringLiteral("ABC Corp ..... 12.00"), kAbc, QStringLiteral("2"));
    w->equityTP->setCurrentIndex(1);
    w->SetManualFetch();
    QApplication::processEvents();
    plat::Listbox *lb = w->fetchLB;
    int row = -1;
    for (int r = 0; r < lb->ListCount(); ++r)
        if (lb->Cell(r, FetchCell::EquityId) == kAbc)
            row = r;
    ASSERT_GE(row, 0);
    const QString text = plat::Listbox::ShownText(lb->Cell(row, FetchCell::Text));
    ASSERT_FALSE(text.isEmpty());
    const QStringList read = rowRead(lb, row);
    EXPECT_EQ(read, (QStringList{text, QStringLiteral("Check ") + text}));

    // A toggle, pressed by the reader or by the space bar, changes the box's
    // state and a cell the list does not show, no text it shows: a listening
    // reader is told of it as a change of the box's checked state, and the
    // box it holds stays, the same interface under the same id. (A text that
    // changes under a cell a reader holds is the list's own test's case.)
    QList<QAccessible::Id> checkChanges;
    const AccessListener reader([&checkChanges](QAccessibleEvent *event) {
        if (event->type() == QAccessible::StateChanged &&
            static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked)
            checkChanges << QAccessible::uniqueId(event->accessibleInterface());
    });
    QAccessibleInterface *box = accessOf(lb)->tableInterface()->cellAt(row, 1);
    const QAccessible::Id id = QAccessible::uniqueId(box);
    EXPECT_TRUE(box->state().checkable);
    EXPECT_FALSE(box->state().checked);
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(lb->CellCheck(row, FetchCell::Check));
    ASSERT_EQ(QAccessible::accessibleInterface(id), box);
    EXPECT_TRUE(box->state().checked);
    EXPECT_EQ(checkChanges, QList<QAccessible::Id>{id});
    lb->setFocus();
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "space bar: checked" : "space bar: unchecked");
        checkChanges.clear();
        QTest::keyClick(lb, Qt::Key_Space);
        ASSERT_EQ(lb->CellCheck(row, FetchCell::Check), checked);
        ASSERT_EQ(QAccessible::accessibleInterface(id), box);
        EXPECT_TRUE(box->isValid());
        EXPECT_EQ(bool(box->state().checked), checked);
        EXPECT_EQ(accessOf(lb)->tableInterface()->cellAt(row, 1), box);
        EXPECT_EQ(checkChanges, QList<QAccessible::Id>{id});
    }
}

TEST_F(ListsAccessTest, TheEquityListsRowMenuIsFoundUnderTheListWhileOpen)
{
    listRow(QStringLiteral("ABC Corp ..... 12.00"), kAbc, QStringLiteral("2"));
    QAccessibleInterface *list = accessOf(w->equityLB);
    const int cells = list->childCount();
    QStringList items;
    QAccessibleInterface *menuParent = nullptr;
    int menuIndex = -1;
    bool reachedFromTheApplication = false;
    QTimer::singleShot(0, w->CM1, [&] {
        QMenu *menu = w->CM1;
        QAccessibleInterface *shown = list->child(cells);
        if (shown && shown->object() == menu) {
            EXPECT_EQ(shown->role(), QAccessible::PopupMenu);
            EXPECT_EQ(shown->text(QAccessible::Name), QStringLiteral("Equity actions"));
            menuParent = shown->parent();
            menuIndex = list->indexOfChild(shown);
            for (int i = 0; i < shown->childCount(); ++i) {
                items << shown->child(i)->text(QAccessible::Name);
                EXPECT_EQ(shown->child(i)->role(), QAccessible::MenuItem);
                EXPECT_EQ(shown->child(i)->parent(), shown);
            }
            // Up from the menu, each parent lists its child, to the
            // application.
            QAccessibleInterface *at = shown;
            while (at->parent() && at->parent()->indexOfChild(at) >= 0)
                at = at->parent();
            reachedFromTheApplication = at->role() == QAccessible::Application;
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTest::mouseClick(w->equityLB, Qt::RightButton, {},
                      QPoint(50, plat::Listbox::kHeadingHeight + w->equityLB->DefaultRowHeight() / 2));
    EXPECT_EQ(items, (QStringList{"Remove", "Archive and Remove", "Archive Only"}));
    EXPECT_EQ(menuParent, list);
    EXPECT_EQ(menuIndex, cells);
    EXPECT_TRUE(reachedFromTheApplication);
    // Closed, it is gone from the list.
    EXPECT_EQ(list->childCount(), cells);
}
