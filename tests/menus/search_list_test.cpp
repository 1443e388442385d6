// The search of the main window's lists from the toolbar field: which rows
// match, the menu of matches, the selection, the detail text and the focus,
// and how long the found rows stay valid.

#include "MenuFixture.h"

#include "mainwindow/FetchCells.h"
#include "menus/SearchFieldToolbarItem.h"
#include "platform/ui/MacMenu.h"
#include "store/journal.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Runs searches as a user would, by filling the toolbar field and pressing Return, and then reads
// what they leave behind. A search works on the list of the current tab and puts the matching row
// numbers in globalStuff::SearchArray and the tab in SearchArrayTab. Several matches also give the
// field a menu, while the first match is selected and its list takes the focus. Later tests start
// from such a result and check what a failed search, a menu choice or a change to the lists does
// to it.
struct SearchListTest : MenuTest {
    SearchFieldToolbarItem *field() const { return w->searchField; }
    void search(const char *text)
    {
        field()->setText(QString::fromLatin1(text));
        QTest::keyClick(field()->field(), Qt::Key_Return);
    }
    // Menu items count from 1. No menu gives an empty list, so callers compare with {} to say that
    // there is none.
    QStringList menuTexts() const
    {
        QStringList out;
        if (auto m = field()->Menu()) {
            for (int i = 1; i <= m->Count(); ++i)
                out << m->Text(i);
        }
        return out;
    }
};

TEST_F(SearchListTest, MatchesIgnoreCaseSkipHeadingsAndDropTheStarsInTheMenu)
{
    // Row 2 holds "ab" in "Cab" yet must stay out of the results, so "ab" finds 1, 3 and 4. "CAB
    // E" finds only row 3, whose star is ignored in the menu text but still part of the row.
    const QStringList rows{
        "Health Sector...",          // 0 heading
        "Abbott Labs .....12.00",    // 1
        "Cab Heading Sector...",     // 2 heading holding the text
        "*CAB Example .....4.00",    // 3 starred
        "cab two",                   // 4
        "Royal Example",             // 5
    };
    // The blanks around "royal" are trimmed before matching. A single match gives no menu, and
    // selected is the first number in found.
    const struct {
        const char *text;
        std::vector<int> found;
        QStringList menu; // empty: no menu
        int selected;
    } cases[] = {
        {"ab", {1, 3, 4}, {"Abbott Labs .....12.00", "CAB Example .....4.00", "cab two"}, 1},
        {"  royal ", {5}, {}, 5},
        {"CAB E", {3}, {}, 3},
    };
    for (int tab : {0, 1}) {
        w->equityTP->setCurrentIndex(tab);
        // The same rows go into both lists, so the results may differ only in the tab that is
        // recorded.
        plat::Listbox *list = tab == 0 ? w->equityLB : w->fetchLB;
        list->DeleteAllRows();
        for (const QString &r : rows)
            list->AddRow(r);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::to_string(tab) + " " + c.text);
            // A menu left by an earlier search goes when one row matches.
            search("a");
            ASSERT_FALSE(menuTexts().isEmpty());
            search(c.text);
            EXPECT_EQ(globalStuff::SearchArray, c.found);
            EXPECT_EQ(globalStuff::SearchArrayTab, tab);
            EXPECT_EQ(menuTexts(), c.menu);
            EXPECT_EQ(list->ListIndex(), c.selected);
            EXPECT_EQ(QApplication::focusWidget(), list);
            if (auto m = field()->Menu()) {
                EXPECT_EQ(m->TextSize(), 12);
                // Count() is also the number of the last item, since numbering starts at 1.
                EXPECT_TRUE(m->Enabled(m->Count()));
            }
        }
    }
}

TEST_F(SearchListTest, NoMatchKeepsTheMenuSelectionAndFocus)
{
    equities({"Abbott Labs", "CAB Example", "Royal Example"});
    search("ab");
    const QStringList before = menuTexts();
    ASSERT_EQ(before.size(), 2);
    // Row 2 is not a match for "ab", so a selection still there afterwards was not set by either
    // search.
    w->equityLB->setListIndex(2);
    // The first search moved the focus to the list, so it has to be put back before the failing
    // one.
    field()->SetFocus();
    search("zzz");
    // The found rows are emptied even though the menu of the earlier search stays.
    EXPECT_TRUE(globalStuff::SearchArray.empty());
    EXPECT_EQ(menuTexts(), before);
    EXPECT_EQ(w->equityLB->ListIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), field()->field());
}

TEST_F(SearchListTest, OnTheUpdateTabTheAlignmentChoosesDetailsOrBlanks)
{
    w->equityTP->setCurrentIndex(1);
    // Emptied first so that the Royal row is sure to be row 1, the one given a posting date below.
    w->fetchLB->DeleteAllRows();
    fetchRows({"IBM Intl Business Machines", "*RY - Royal Example"});
    w->fetchLB->setCell(1, FetchCell::PostingDate, QStringLiteral("15JUN2007"));
    for (const auto align : {plat::Listbox::AlignCenter, plat::Listbox::AlignLeft}) {
        SCOPED_TRACE(int(align));
        // This text is neither of the expected results, so each pass shows that its own search
        // wrote the heading. Left alignment gives the general title, and centred gives the date,
        // with 15JUN2007 written out as Fri, Jun 15, 2007.
        w->fetchLB->setHeading(FetchCell::Text, QStringLiteral("earlier details"));
        w->fetchLB->setColumnAlignment(FetchCell::Text, align);
        search("royal");
        EXPECT_EQ(w->fetchLB->ListIndex(), 1);
        EXPECT_EQ(w->fetchLB->Heading(FetchCell::Text),
                  align == plat::Listbox::AlignLeft ? QStringLiteral("List of Equities available for Update")
                                                    : QStringLiteral("Equity's Posting Date is: Fri, Jun 15, 2007"));
    }
}

TEST_F(SearchListTest, AChosenMatchSelectsItsRow)
{
    equities({"Abbott Labs", "*CAB Example", "cab two"});
    search("ab");
    auto m = field()->Menu();
    ASSERT_TRUE(m);
    // Triggers the second action directly, with no popup needed. The search had already selected
    // row 0, so row 1 can only come from this choice.
    field()->Menu()->Ref()->actions().at(1)->trigger();
    EXPECT_EQ(w->equityLB->ListIndex(), 1);
}

TEST_F(SearchListTest, TheFoundRowsLastUntilTheirListIsReloadedOrResorted)
{
    equities({"Abbott Labs", "CAB Example", "Royal Example"});
    fetchRows({"Abbott fetched"});
    // "ab" is in Abbott and CAB but not in Royal, hence rows 0 and 1.
    const std::vector<int> found{0, 1};
    const struct {
        const char *what;
        std::function<void(mainWindow *)> change;
        bool kept;
    } cases[] = {
        {"tab change", [](mainWindow *w) { w->equityTP->setCurrentIndex(1); }, true},
        {"cleared field", [](mainWindow *w) { w->searchField->cancelAction()->trigger(); }, true},
        {"the other list emptied", [](mainWindow *w) { w->fetchLB->DeleteAllRows(); }, true},
        {"re-sort", [](mainWindow *w) { w->equityLB->SortOn(0, Qt::CaseInsensitive); }, false},
        {"reload", [](mainWindow *) { globalStuff::GetBase(); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The tab change case leaves the other tab in front, and a search there would look through
        // the fetched rows.
        w->equityTP->setCurrentIndex(0);
        // A change may leave the equity list empty, so it is filled again when needed.
        if (w->equityLB->ListCount() == 0)
            equities({"Abbott Labs", "CAB Example", "Royal Example"});
        search("ab");
        // Makes sure each change starts from fresh results; otherwise an array emptied in an
        // earlier round could pass as emptied by this one.
        ASSERT_EQ(globalStuff::SearchArray, found);
        c.change(w);
        EXPECT_EQ(globalStuff::SearchArray.empty(), !c.kept);
    }
}

} // namespace
