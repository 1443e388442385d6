// The owner-drawn controls as assistive technology reads them, through the
// interfaces Qt hands out (no desktop bus needed): the list as a table of
// its shown cells with its heading, checks and selection, and the events it
// sends; canvases with painted buttons; a widget that paints page tabs; the
// progress wheel; the up-down arrows; a status line.

#include "platform/ui/Access.h"
#include "platform/ui/AccessParts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/UpDownArrows.h"
#include "support/AccessListener.h"

#include <QAccessible>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <vector>

namespace {

using plat::Listbox;

// What an event said, kept past the event's life.
struct Seen {
    QAccessible::Event type;
    int child = -1;
    int change = -1; // a table change's kind
    int first = -1, last = -1;
    bool operator==(const Seen &) const = default;
};

std::vector<Seen> &seen()
{
    static std::vector<Seen> events;
    return events;
}

void record(QAccessibleEvent *event)
{
    Seen s{event->type(), event->child()};
    if (event->type() == QAccessible::TableModelChanged) {
        auto *t = static_cast<QAccessibleTableModelChangeEvent *>(event);
        s.change = t->modelChangeType();
        s.first = t->firstRow();
        s.last = t->lastRow();
        s.child = -1;
    }
    seen().push_back(s);
}

std::ostream &operator<<(std::ostream &os, const Seen &s)
{
    return os << "{type " << int(s.type) << ", child " << s.child << ", change " << s.change << ", rows "
              << s.first << ".." << s.last << "}";
}

// The events recorded as they go out, to a listening screen reader,
// without which a list sends no events at all.
struct ActiveAccess {
    AccessListener listener{record};
    ActiveAccess() { seen().clear(); }
};

// Three columns: symbol, name, and a check box; a heading; room for four rows.
struct ListAccessTest : ::testing::Test {
    ActiveAccess active;
    Listbox lb;

    void SetUp() override
    {
        lb.setColumnCount(3);
        lb.setHasHeading(true);
        lb.setHeading(0, QStringLiteral("Symbol"));
        lb.setHeading(1, QStringLiteral("Name"));
        lb.setHeading(2, QStringLiteral("Fetch"));
        lb.setColumnCheckBox(2, true);
        lb.setDefaultRowHeight(20);
        lb.setColumnWidths(QStringLiteral("60,*,40"));
        lb.resize(300, Listbox::kHeadingHeight + 4 * 20);
        lb.AddRow({QStringLiteral("ABC-T"), QStringLiteral("Abc Mines\rLtd"), QString()});
        lb.AddRow({QStringLiteral("Banks Sector..."), QString(), QString()});
        lb.AddRow({QStringLiteral("XYZ-N"), QStringLiteral("Xyz && Sons"), QString()});
        lb.setCellCheck(2, 2, true);
        lb.show();
        seen().clear();
    }
    QAccessibleInterface *iface() { return QAccessible::queryAccessibleInterface(&lb); }
    QAccessibleTableInterface *table() { return iface()->tableInterface(); }
    QString cellText(int row, int column) { return table()->cellAt(row, column)->text(QAccessible::Name); }
};

TEST_F(ListAccessTest, ReadsAsATableOfRowsAndCellsWithItsHeading)
{
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(iface()->role(), QAccessible::Table);
    EXPECT_EQ(table()->rowCount(), 3);
    EXPECT_EQ(table()->columnCount(), 3);
    EXPECT_EQ(table()->columnDescription(1), QStringLiteral("Name"));

    // The cell's own text as the list shows it: one line; a header row
    // reads as the plain row it is.
    EXPECT_EQ(cellText(0, 0), QStringLiteral("ABC-T"));
    EXPECT_EQ(cellText(0, 1), QStringLiteral("Abc Mines Ltd"));
    EXPECT_EQ(cellText(1, 0), QStringLiteral("Banks Sector..."));
    EXPECT_EQ(cellText(2, 1), QStringLiteral("Xyz && Sons"));

    // Children: the heading's cells first, then row by row.
    EXPECT_EQ(iface()->childCount(), 4 * 3);
    QAccessibleInterface *heading = iface()->child(1);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(heading->text(QAccessible::Name), QStringLiteral("Name"));
    QAccessibleInterface *cell = table()->cellAt(2, 1);
    EXPECT_EQ(iface()->indexOfChild(cell), 3 * 3 + 1);
    EXPECT_EQ(iface()->child(3 * 3 + 1), cell);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->parent(), iface());
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().value(0), heading);

    // A cell lies where the list paints it, and the point finds it back.
    const QRect r = cell->rect();
    EXPECT_EQ(r.topLeft(), lb.mapToGlobal(QPoint(lb.ColumnLeft(1), Listbox::kHeadingHeight + 2 * 20)));
    EXPECT_EQ(iface()->childAt(r.center().x(), r.center().y()), cell);
}

TEST_F(ListAccessTest, CheckBoxCellsAreCheckableWithTheirState)
{
    const struct {
        int row, column;
        bool checkable, checked;
    } cases[] = {{0, 2, true, false}, {2, 2, true, true}, {0, 0, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        const QAccessible::State s = table()->cellAt(c.row, c.column)->state();
        EXPECT_EQ(bool(s.checkable), c.checkable);
        EXPECT_EQ(bool(s.checked), c.checked);
    }
    // The toggle presses the box as a pointer would: the list toggles it.
    QSignalSpy actions(&lb, &Listbox::CellAction);
    QAccessibleActionInterface *toggle = table()->cellAt(0, 2)->actionInterface();
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    toggle->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(lb.CellCheck(0, 2));
    EXPECT_EQ(actions.size(), 1);
    EXPECT_TRUE(table()->cellAt(0, 2)->state().checked);

    // An owner that toggles in its click hook gets the press.
    lb.setCheckBoxClickToggles(false);
    std::vector<std::pair<int, int>> clicks;
    lb.CellClick = [&clicks](int row, int column, int, int) {
        clicks.emplace_back(row, column);
        return true;
    };
    table()->cellAt(2, 2)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_TRUE(lb.CellCheck(2, 2));
    EXPECT_TRUE(table()->cellAt(0, 0)->actionInterface()->actionNames().isEmpty());
}

TEST_F(ListAccessTest, ACellAReaderHoldsStaysAcrossItsRowsChanges)
{
    // The owner toggles in its click hook and writes what the row shows,
    // as the program's lists do.
    lb.setCheckBoxClickToggles(false);
    lb.CellClick = [this](int row, int column, int, int) {
        if (column == 2) {
            lb.setCellCheck(row, 2, !lb.CellCheck(row, 2));
            lb.setCell(row, 1, lb.CellCheck(row, 2) ? QStringLiteral("Abc Mines (to fetch)") : QStringLiteral("Abc Mines"));
        }
        return true;
    };
    QAccessibleInterface *box = table()->cellAt(0, 2);
    QAccessibleInterface *name = table()->cellAt(0, 1);
    const QAccessible::Id boxId = QAccessible::uniqueId(box);
    const QAccessible::Id nameId = QAccessible::uniqueId(name);
    for (const bool checked : {true, false}) {
        SCOPED_TRACE(checked ? "checked" : "unchecked");
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        ASSERT_EQ(QAccessible::accessibleInterface(boxId), box);
        ASSERT_EQ(QAccessible::accessibleInterface(nameId), name);
        EXPECT_TRUE(box->isValid());
        EXPECT_EQ(bool(box->state().checked), checked);
        EXPECT_EQ(table()->cellAt(0, 2), box);
        EXPECT_EQ(name->text(QAccessible::Name),
                  checked ? QStringLiteral("Abc Mines (to fetch)") : QStringLiteral("Abc Mines"));
    }
    // Another row's text, and a check set by the program, keep it as well.
    lb.setCell(2, 0, QStringLiteral("XYZ-T"));
    lb.setCellCheck(0, 2, true);
    EXPECT_EQ(QAccessible::accessibleInterface(boxId), box);
    EXPECT_TRUE(box->state().checked);
    // A row added above moves the cell: its interface goes, and the cell is
    // found afresh at its new place.
    lb.InsertRow(0, QStringLiteral("NEW-T"));
    EXPECT_EQ(QAccessible::accessibleInterface(boxId), nullptr);
    EXPECT_TRUE(table()->cellAt(1, 2)->state().checked);
}

TEST_F(ListAccessTest, SelectionIsReadAndSetByRows)
{
    QSignalSpy changes(&lb, &Listbox::Change);
    EXPECT_EQ(table()->selectedRowCount(), 0);
    lb.setListIndex(1);
    EXPECT_EQ(table()->selectedRows(), QList<int>{1});
    EXPECT_TRUE(table()->cellAt(1, 0)->state().selected);
    EXPECT_EQ(table()->selectedCellCount(), 3);

    // Single selection: selecting a row moves the selection there.
    EXPECT_TRUE(table()->selectRow(2));
    EXPECT_EQ(lb.ListIndex(), 2);
    EXPECT_EQ(lb.SelCount(), 1);
    EXPECT_FALSE(table()->selectRow(7));

    // Multiple selection: rows add up, and go one by one.
    lb.setMultipleSelection(true);
    EXPECT_TRUE(table()->selectRow(0));
    EXPECT_EQ(table()->selectedRows(), (QList<int>{0, 2}));
    EXPECT_TRUE(table()->cellAt(0, 0)->state().multiSelectable);
    EXPECT_TRUE(table()->unselectRow(2));
    EXPECT_EQ(table()->selectedRows(), QList<int>{0});
    EXPECT_EQ(changes.size(), 4);
}

TEST_F(ListAccessTest, ChangesSendTheEventsQtExpects)
{
    using C = QAccessibleTableModelChangeEvent;
    const auto tableChange = [](int kind, int first, int last) {
        return Seen{QAccessible::TableModelChanged, -1, kind, first, last};
    };
    const struct {
        const char *what;
        std::function<void(Listbox &)> change;
        std::vector<Seen> events;
    } cases[] = {
        {"a row added", [](Listbox &l) { l.AddRow(QStringLiteral("NEW-T")); }, {tableChange(C::RowsInserted, 3, 3)}},
        {"a row inserted", [](Listbox &l) { l.InsertRow(1, QStringLiteral("INS-T")); },
         {tableChange(C::RowsInserted, 1, 1)}},
        {"rows added in a batch, told one by one",
         [](Listbox &l) {
             const Listbox::RowBatch batch(l);
             l.AddRow(QStringLiteral("NEW-T"));
             l.AddRow(QStringLiteral("OLD-T"));
         },
         {tableChange(C::RowsInserted, 3, 3), tableChange(C::RowsInserted, 4, 4)}},
        {"a row removed", [](Listbox &l) { l.RemoveRow(0); }, {tableChange(C::RowsRemoved, 0, 0)}},
        {"a cell's text", [](Listbox &l) { l.setCell(2, 1, QStringLiteral("Xyz Ltd")); },
         {{QAccessible::TableModelChanged, -1, C::DataChanged, 2, 2}, {QAccessible::NameChanged, 3 * 3 + 1}}},
        {"a check", [](Listbox &l) { l.setCellCheck(0, 2, true); }, {{QAccessible::StateChanged, -1}}},
        {"the same check again", [](Listbox &l) { l.setCellCheck(2, 2, true); }, {}},
        {"the selection", [](Listbox &l) { l.setListIndex(2); }, {{QAccessible::Selection, 3 * 3}}},
        {"all rows gone", [](Listbox &l) { l.DeleteAllRows(); }, {tableChange(C::ModelReset, 0, 0)}},
        {"a sort", [](Listbox &l) {
             l.setSortedColumn(0);
             l.Sort();
         },
         {tableChange(C::ModelReset, 0, 2)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Listbox list;
        list.setColumnCount(3);
        list.setHasHeading(true);
        list.setColumnCheckBox(2, true);
        list.AddRow({QStringLiteral("ABC-T")});
        list.AddRow({QStringLiteral("DEF-T")});
        list.AddRow({QStringLiteral("XYZ-N")});
        list.setCellCheck(2, 2, true);
        // The interface exists before the change, as it does while a
        // screen reader follows the list.
        ASSERT_NE(QAccessible::queryAccessibleInterface(&list), nullptr);
        seen().clear();
        c.change(list);
        // A state change names the cell's own interface, not a child number.
        for (Seen &s : seen())
            if (s.type == QAccessible::StateChanged)
                s.child = -1;
        EXPECT_EQ(seen(), c.events);
    }
}

TEST_F(ListAccessTest, CellsOfRemovedRowsAreGone)
{
    QAccessibleInterface *last = table()->cellAt(2, 0);
    ASSERT_NE(last, nullptr);
    const QAccessible::Id id = QAccessible::uniqueId(last);
    lb.RemoveRow(2);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    EXPECT_EQ(table()->cellAt(2, 0), nullptr);
    EXPECT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(cellText(1, 0), QStringLiteral("Banks Sector..."));
}

TEST_F(ListAccessTest, ABareCheckBoxIsNamedByItsRow)
{
    // The row's first shown text names the box; a box with a text of its
    // own reads that text.
    EXPECT_EQ(cellText(0, 2), QStringLiteral("Check ABC-T"));
    EXPECT_EQ(cellText(2, 2), QStringLiteral("Check XYZ-N"));
    lb.setCell(1, 2, QStringLiteral("Fetch all"));
    EXPECT_EQ(cellText(1, 2), QStringLiteral("Fetch all"));
    // A row whose shown cells are empty: the box still says what it is.
    lb.AddRow(QStringList{QString(), QString(), QString()});
    EXPECT_EQ(cellText(3, 2), QStringLiteral("Check"));
    EXPECT_EQ(table()->cellAt(3, 2)->state().checked, false);
}

TEST_F(ListAccessTest, ACellThatShowsNothingReadsAsEmptyOrAsItsOwnerNamesIt)
{
    lb.setHeading(1, QStringLiteral(" "));
    // The header row's name cell, a blank heading: nothing shown.
    EXPECT_EQ(cellText(1, 1), QStringLiteral("Empty"));
    EXPECT_EQ(iface()->child(1)->text(QAccessible::Name), QStringLiteral("Empty"));
    lb.setCell(1, 1, QStringLiteral("\r"));
    EXPECT_EQ(cellText(1, 1), QStringLiteral("Empty"));

    // An owner names the cells whose texts do not say what they show, a
    // heading among them; where it gives no name, the list's reading stands.
    std::vector<std::pair<int, int>> asked;
    lb.CellAccessName = [&asked](int row, int column) {
        asked.emplace_back(row, column);
        if (column != 1)
            return QString();
        return row == -1 ? QStringLiteral("Company") : QStringLiteral("Name of row %1").arg(row);
    };
    EXPECT_EQ(cellText(0, 1), QStringLiteral("Name of row 0"));
    EXPECT_EQ(cellText(1, 1), QStringLiteral("Name of row 1"));
    EXPECT_EQ(iface()->child(1)->text(QAccessible::Name), QStringLiteral("Company"));
    EXPECT_EQ(cellText(0, 0), QStringLiteral("ABC-T"));
    EXPECT_EQ(cellText(0, 2), QStringLiteral("Check ABC-T"));
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {-1, 1}, {0, 0}, {0, 2}}));
}

// Five columns, two of them carrying data only (width 0): an id before the
// name and a sort key before the check box.
struct HiddenColumnsTest : ::testing::Test {
    ActiveAccess active;
    Listbox lb;

    void SetUp() override
    {
        lb.setColumnCount(5);
        lb.setHasHeading(true);
        const QStringList headings = {"Symbol", "Id", "Name", "Key", "Fetch"};
        for (int c = 0; c < 5; ++c)
            lb.setHeading(c, headings[c]);
        lb.setColumnCheckBox(4, true);
        lb.setDefaultRowHeight(20);
        lb.setColumnWidths(QStringLiteral("60,0,*,0,40"));
        lb.resize(300, Listbox::kHeadingHeight + 4 * 20);
        lb.AddRow({"ABC-T", "20070101.000001", "Abc Mines", "aAbc", ""});
        lb.AddRow({"XYZ-N", "20070101.000002", "Xyz Sons", "aXyz", ""});
        lb.setCellCheck(1, 4, true);
        lb.show();
        seen().clear();
    }
    QAccessibleInterface *iface() { return QAccessible::queryAccessibleInterface(&lb); }
    QAccessibleTableInterface *table() { return iface()->tableInterface(); }
    QString cellText(int row, int column) { return table()->cellAt(row, column)->text(QAccessible::Name); }
};

TEST_F(HiddenColumnsTest, ColumnsOfWidthZeroAreNoCells)
{
    EXPECT_EQ(table()->columnCount(), 3);
    EXPECT_EQ(table()->rowCount(), 2);
    const struct {
        int column;
        const char *heading, *first, *second;
    } cases[] = {{0, "Symbol", "ABC-T", "XYZ-N"}, {1, "Name", "Abc Mines", "Xyz Sons"},
                 {2, "Fetch", "Check ABC-T", "Check XYZ-N"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(table()->columnDescription(c.column), QLatin1String(c.heading));
        EXPECT_EQ(cellText(0, c.column), QLatin1String(c.first));
        EXPECT_EQ(cellText(1, c.column), QLatin1String(c.second));
        EXPECT_EQ(table()->cellAt(0, c.column)->tableCellInterface()->columnIndex(), c.column);
    }
    EXPECT_EQ(table()->cellAt(0, 3), nullptr);
    EXPECT_TRUE(table()->cellAt(1, 2)->state().checked);

    // Children: three heading cells, then three cells a row, found back.
    ASSERT_EQ(iface()->childCount(), 3 * 3);
    EXPECT_EQ(iface()->child(2)->text(QAccessible::Name), QStringLiteral("Fetch"));
    QAccessibleInterface *name = table()->cellAt(1, 1);
    EXPECT_EQ(iface()->child(2 * 3 + 1), name);
    EXPECT_EQ(iface()->indexOfChild(name), 2 * 3 + 1);
    EXPECT_EQ(name->tableCellInterface()->columnHeaderCells().value(0), iface()->child(1));
    const QRect r = name->rect();
    EXPECT_EQ(r.left(), lb.mapToGlobal(QPoint(lb.ColumnLeft(2), 0)).x());
    EXPECT_EQ(iface()->childAt(r.center().x(), r.center().y()), name);

    // The selection reads the shown cells of its rows.
    lb.setListIndex(1);
    EXPECT_EQ(table()->selectedCellCount(), 3);
    const QList<QAccessibleInterface *> selected = table()->selectedCells();
    ASSERT_EQ(selected.size(), 3);
    EXPECT_EQ(selected[1], name);
    EXPECT_EQ(seen().back(), (Seen{QAccessible::Selection, 2 * 3 + 0}));
}

TEST_F(HiddenColumnsTest, ChangesTellOfShownCellsOnly)
{
    using C = QAccessibleTableModelChangeEvent;
    ASSERT_NE(iface(), nullptr);
    // A hidden cell's text or check: nothing to tell.
    lb.setCell(0, 3, QStringLiteral("zz"));
    lb.setCell(0, 1, QStringLiteral("20070101.000009"));
    EXPECT_TRUE(seen().empty());
    // A shown cell: its place among the shown ones.
    lb.setCell(1, 2, QStringLiteral("Xyz Ltd"));
    EXPECT_EQ(seen(), (std::vector<Seen>{{QAccessible::TableModelChanged, -1, C::DataChanged, 1, 1},
                                         {QAccessible::NameChanged, 2 * 3 + 1}}));
    seen().clear();
    lb.setCellCheck(0, 4, true);
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].type, QAccessible::StateChanged);

    // A column that comes into view adds cells to every row: all anew.
    seen().clear();
    lb.setColumnWidth(3, QStringLiteral("30"));
    EXPECT_EQ(seen(), (std::vector<Seen>{{QAccessible::TableModelChanged, -1, C::ModelReset, 0, 1}}));
    EXPECT_EQ(table()->columnCount(), 4);
    EXPECT_EQ(cellText(0, 2), QStringLiteral("zz"));
    // A width that leaves the columns as they were tells nothing.
    seen().clear();
    lb.setColumnWidth(3, QStringLiteral("35"));
    EXPECT_TRUE(seen().empty());
}

TEST(ListColumnsShownTest, ASliverOfRoundingIsNoColumn)
{
    // Columns the widths text does not reach share what is left: here a
    // few pixels of rounding, too narrow to show a letter.
    Listbox lb;
    lb.setColumnCount(4);
    lb.setColumnWidths(QStringLiteral("100,195"));
    lb.resize(300, 100);
    lb.AddRow(QStringList{"a", "b", "c", "d"});
    EXPECT_EQ(lb.Column(2) + lb.Column(3), 5);
    EXPECT_FALSE(lb.ColumnShown(2));
    EXPECT_FALSE(lb.ColumnShown(3));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&lb)->tableInterface()->columnCount(), 2);
    // Wider, the rest makes columns that show.
    lb.resize(400, 100);
    EXPECT_TRUE(lb.ColumnShown(2));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&lb)->tableInterface()->columnCount(), 4);
}

TEST_F(ListAccessTest, ARowMenuIsTheListsChildWhileOpenAndItsItemsPress)
{
    // Qt leaves popups out of the tree; a menu the list owns is found
    // under the list, after its cells.
    auto *menu = plat::nameControl(new QMenu(&lb), QStringLiteral("rowMenu"), QStringLiteral("Row actions"));
    menu->addAction(QStringLiteral("Remove"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Archive && Remove"));
    const int cells = iface()->childCount();
    EXPECT_EQ(cells, 4 * 3);
    QStringList items;
    std::vector<QAccessible::Role> roles;
    QAccessibleInterface *parentRead = nullptr;
    int index = -1;
    QTimer::singleShot(0, menu, [&] {
        QAccessibleInterface *shown = iface()->child(cells);
        if (!shown || shown->object() != menu) {
            ADD_FAILURE() << "the open menu is not the list's last child";
            menu->close();
            return;
        }
        EXPECT_EQ(shown->role(), QAccessible::PopupMenu);
        EXPECT_EQ(shown->text(QAccessible::Name), QStringLiteral("Row actions"));
        parentRead = shown->parent();
        index = iface()->indexOfChild(shown);
        for (int i = 0; i < shown->childCount(); ++i) {
            items << shown->child(i)->text(QAccessible::Name);
            roles.push_back(shown->child(i)->role());
            EXPECT_EQ(shown->indexOfChild(shown->child(i)), i);
        }
        // Pressed as a person presses it: the menu closes with it.
        shown->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    QAction *chosen = menu->exec(lb.mapToGlobal(QPoint(10, 30)));
    EXPECT_EQ(parentRead, iface());
    EXPECT_EQ(index, cells);
    EXPECT_EQ(items, (QStringList{"Remove", "", "Archive & Remove"}));
    EXPECT_EQ(roles, (std::vector<QAccessible::Role>{QAccessible::MenuItem, QAccessible::Separator,
                                                      QAccessible::MenuItem}));
    EXPECT_EQ(chosen, menu->actions().value(2));
    // Closed, it is gone from the list.
    EXPECT_EQ(iface()->childCount(), cells);
}

// A canvas that paints two buttons: a toggle and a plain one, disabled.
struct CanvasAccessTest : ::testing::Test {
    plat::Canvas canvas;
    std::vector<QPoint> presses;
    bool autoOn = false;
    bool historyUsable = false;

    void SetUp() override
    {
        canvas.resize(200, 60);
        plat::nameControl(&canvas, QStringLiteral("panel"), QStringLiteral("Fetch panel"));
        canvas.MouseDown = [this](int x, int y) {
            presses.emplace_back(x, y);
            return true;
        };
        canvas.AccessParts = [this] {
            plat::AccessPart a{QStringLiteral("Auto Fetch"), QRect(5, 5, 20, 20), true, autoOn ? 1 : 0};
            plat::AccessPart h{QStringLiteral("Fetch History"), QRect(5, 30, 20, 20), historyUsable, -1};
            return std::vector<plat::AccessPart>{a, h};
        };
        canvas.show();
    }
    QAccessibleInterface *iface() { return QAccessible::queryAccessibleInterface(&canvas); }
};

TEST_F(CanvasAccessTest, PaintedButtonsAreChildrenWithNamesStatesAndPresses)
{
    EXPECT_EQ(iface()->text(QAccessible::Name), QStringLiteral("Fetch panel"));
    ASSERT_EQ(iface()->childCount(), 2);
    QAccessibleInterface *autoFetch = iface()->child(0);
    QAccessibleInterface *history = iface()->child(1);
    EXPECT_EQ(autoFetch->text(QAccessible::Name), QStringLiteral("Auto Fetch"));
    EXPECT_EQ(autoFetch->role(), QAccessible::CheckBox);
    EXPECT_TRUE(autoFetch->state().checkable);
    EXPECT_FALSE(autoFetch->state().checked);
    EXPECT_EQ(history->role(), QAccessible::Button);
    EXPECT_TRUE(history->state().disabled);
    EXPECT_TRUE(history->actionInterface()->actionNames().isEmpty());
    EXPECT_EQ(iface()->indexOfChild(history), 1);

    // The state is read afresh; the press is a press at the part's centre.
    autoOn = true;
    EXPECT_TRUE(autoFetch->state().checked);
    autoFetch->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    historyUsable = true;
    history->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, (std::vector<QPoint>{QRect(5, 5, 20, 20).center(), QRect(5, 30, 20, 20).center()}));
    EXPECT_EQ(iface()->childAt(canvas.mapToGlobal(QPoint(10, 35)).x(), canvas.mapToGlobal(QPoint(10, 35)).y()),
              history);
}

TEST_F(CanvasAccessTest, ACanvasWithoutPartsIsAButtonOrAPicture)
{
    plat::Canvas icon, picture;
    bool pressed = false;
    icon.MouseDown = [&pressed](int, int) { return pressed = true; };
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(&icon);
    EXPECT_EQ(i->role(), QAccessible::Button);
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(pressed);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&picture)->role(), QAccessible::Graphic);
}

TEST(PartsAccessTest, PaintedTabsReadAsATabListWithTheirButtonsAndTabsOutOfView)
{
    QWidget strip;
    strip.resize(100, 20);
    // Named first, as a strip names itself when it is made: Qt then keeps
    // an interface for it before the parts are given.
    plat::nameControl(&strip, QStringLiteral("strip"), QStringLiteral("Tabs"));
    int chosen = -1;
    plat::setAccessParts(&strip, [&chosen] {
        plat::AccessPart shown{QStringLiteral("Shown"), QRect(0, 0, 40, 20), true, chosen == 1 ? 0 : 1};
        plat::AccessPart away{QStringLiteral("Away"), QRect(), true, chosen == 1 ? 1 : 0};
        away.press = [&chosen] { chosen = 1; };
        plat::AccessPart arrow{QStringLiteral("Scroll tabs right"), QRect(80, 0, 20, 20), false};
        return std::vector<plat::AccessPart>{shown, away, arrow};
    }, true);
    strip.show();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&strip);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Tabs"));
    ASSERT_EQ(list->childCount(), 3);
    QAccessibleInterface *shown = list->child(0), *away = list->child(1), *arrow = list->child(2);
    EXPECT_EQ(shown->role(), QAccessible::PageTab);
    EXPECT_TRUE(shown->state().selected);
    EXPECT_FALSE(shown->state().offscreen);
    EXPECT_EQ(away->role(), QAccessible::PageTab);
    EXPECT_TRUE(away->state().offscreen);
    EXPECT_FALSE(away->state().invisible);
    EXPECT_EQ(away->rect(), QRect());
    EXPECT_EQ(arrow->role(), QAccessible::Button);
    EXPECT_TRUE(arrow->state().disabled);
    EXPECT_TRUE(arrow->actionInterface()->actionNames().isEmpty());

    // The tab out of view is pressed through its own press.
    away->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(away->state().selected);
    EXPECT_FALSE(shown->state().selected);
}

TEST(WheelAccessTest, TheWheelSaysWhetherItTurns)
{
    QWidget host;
    auto *wheel = plat::nameControl(new plat::ProgressWheel(&host), QStringLiteral("pw"),
                                    QStringLiteral("Fetch progress"));
    host.show();
    wheel->hide();
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(wheel);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Fetch progress"));
    EXPECT_FALSE(i->state().busy);
    EXPECT_EQ(i->text(QAccessible::Description), QStringLiteral("Stopped"));
    wheel->show();
    EXPECT_TRUE(i->state().busy);
    EXPECT_EQ(i->text(QAccessible::Description), QStringLiteral("Running"));
}

TEST(ArrowsAccessTest, TheArrowsStepUpAndDown)
{
    plat::UpDownArrows arrows;
    QStringList steps;
    arrows.Up = [&steps] { steps << QStringLiteral("up"); };
    arrows.Down = [&steps] { steps << QStringLiteral("down"); };
    QAccessibleActionInterface *a = QAccessible::queryAccessibleInterface(&arrows)->actionInterface();
    a->doAction(QAccessibleActionInterface::increaseAction());
    a->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(steps, (QStringList{"up", "down"}));
    arrows.setEnabled(false);
    EXPECT_TRUE(a->actionNames().isEmpty());
}

TEST(StatusTextAccessTest, AStatusLineReadsItsTextAsItsName)
{
    ActiveAccess active;
    QWidget host;
    auto *status = plat::nameControl(new plat::StaticText(QStringLiteral("Ready"), &host), QStringLiteral("st"),
                                     QStringLiteral("Status"));
    host.show();
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(status);
    EXPECT_EQ(i->role(), QAccessible::StaticText);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Ready"));
    EXPECT_EQ(i->text(QAccessible::Description), QStringLiteral("Status"));

    // The program's lines are read as the label shows them; a change is told.
    seen().clear();
    status->setText(QStringLiteral("Last Fetch...\rNext Fetch @ 10:15"));
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Last Fetch...\nNext Fetch @ 10:15"));
    EXPECT_EQ(seen(), (std::vector<Seen>{{QAccessible::NameChanged, -1}}));
    // Showing nothing, it is still the status line.
    status->setText(QString());
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Status"));
    EXPECT_EQ(i->text(QAccessible::Description), QString());

    // A caption without a spoken name is a label that reads its text, and
    // tells nothing through the platform.
    auto *caption = new plat::StaticText(QStringLiteral("Symbol:"), &host);
    seen().clear();
    caption->setText(QStringLiteral("Name:"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(caption)->text(QAccessible::Name), QStringLiteral("Name:"));
    EXPECT_TRUE(seen().empty());
}

TEST(LeftOutAccessTest, AControlLeftOutIsNoChildOfItsContainerWhichKeepsTheRest)
{
    QToolBar bar;
    QAction *first = bar.addAction(QStringLiteral("First"));
    QAction *slot = bar.addAction(QString());
    QAction *last = bar.addAction(QStringLiteral("Last"));
    bar.show();
    QAccessibleInterface *before = QAccessible::queryAccessibleInterface(&bar);
    const int children = before->childCount();
    plat::leaveOutOfAccess(bar.widgetForAction(slot));

    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(&bar);
    EXPECT_EQ(i->role(), QAccessible::ToolBar);
    ASSERT_EQ(i->childCount(), children - 1);
    QList<QObject *> objects;
    for (int c = 0; c < i->childCount(); ++c) {
        objects << i->child(c)->object();
        EXPECT_EQ(i->indexOfChild(i->child(c)), c);
        EXPECT_EQ(i->child(c)->parent(), i);
    }
    EXPECT_FALSE(objects.contains(bar.widgetForAction(slot)));
    EXPECT_LT(objects.indexOf(bar.widgetForAction(first)), objects.indexOf(bar.widgetForAction(last)));
    QWidget *left = bar.widgetForAction(slot);
    EXPECT_EQ(i->indexOfChild(QAccessible::queryAccessibleInterface(left)), -1);
    const QPoint on = left->mapToGlobal(left->rect().center());
    EXPECT_EQ(i->childAt(on.x(), on.y()), nullptr);
    // It stays on screen and works as before.
    EXPECT_TRUE(left->isVisible());
    QSignalSpy triggered(slot, &QAction::triggered);
    QTest::mouseClick(left, Qt::LeftButton);
    EXPECT_EQ(triggered.size(), 1);
}

} // namespace
