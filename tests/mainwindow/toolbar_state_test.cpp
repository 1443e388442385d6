// The toolbar's enabled items by state, as a table per tab: the selection,
// the editor's fields against the last lookup, the checked set and the
// network; the multiple selection leaves everything alone. And the sector
// box's lookup by letter.

#include "EquityListFixture.h"

#include "mainwindow/FetchCells.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

// Puts the main window into one state after another, calls mbuttonSet and compares the toolbar's
// enabled items with an expected string. The fixture starts each test with two equities in the
// list and the equity tab shown. In the table tests a case first sets its state, then setAll
// switches the items off, and items() reads what mbuttonSet made of them. That order matters,
// because selecting and typing can recompute the items by themselves. The later tests cover bulk
// removal, real clicks and keys, and findSector.
class ToolbarStateTest : public EquityListTest {
protected:
    void SetUp() override
    {
        EquityListTest::SetUp();
        add(QStringLiteral("ABC"), QStringLiteral("b"));
        add(QStringLiteral("XYZ"), QStringLiteral("b"));
        load();
        w->equityTP->setCurrentIndex(0);
    }
    // TI1 to TI5 and TI7, as "11011 1".
    QString items() const
    {
        const TBmain &b = *w->TBmain1;
        QString s;
        // One digit per item in this order, then TI7 after a blank: "01001 1" means TI2, TI5 and
        // TI7 are enabled and TI1, TI3 and TI4 are not.
        for (const QAction *a : {b.TI1, b.TI2, b.TI3, b.TI4, b.TI5})
            s += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s + (b.TI7->isEnabled() ? QStringLiteral(" 1") : QStringLiteral(" 0"));
    }
    void setAll(bool on)
    {
        const TBmain &b = *w->TBmain1;
        // ToolItem4 and TI6 are set here although items() leaves them out, so that a test can see
        // whether mbuttonSet touched them.
        for (QAction *a : {b.ToolItem4, b.TI1, b.TI2, b.TI3, b.TI4, b.TI5, b.TI6, b.TI7})
            a->setEnabled(on);
    }
    int firstEquityRow() const { return rowOf(QStringLiteral("ABC - ")); }
    // Fields typed quietly, so only the call under test computes the items.
    void fields(const QString &symbol, const QString &name)
    {
        // The blockers last until the function returns, so neither setText is announced; keys
        // typed later signal as usual.
        const QSignalBlocker b0(w->ed[0]), b1(w->ed[1]);
        w->ed[0]->setText(symbol);
        w->ed[1]->setText(name);
    }
};

TEST_F(ToolbarStateTest, EquityTabFollowsSelectionEditorAndNetwork)
{
    // The state is a function, not a value, because row numbers and list contents are valid only
    // once the loop has reset the window.
    struct Case {
        const char *what;
        std::function<void()> set;
        const char *expected;
    };
    const std::vector<Case> cases = {
        {"nothing selected", [this] {}, "01001 1"},
        {"an equity row", [this] { lb->setListIndex(firstEquityRow()); }, "11011 1"},
        {"a sector header", [this] { lb->setListIndex(rowOf("Sector...")); }, "01001 1"},
        {"two equity rows: Remove only",
         [this] {
             // Multiple selection has to be on before the second row is selected. Compared with a
             // single row, TI1 goes off and TI4 stays on.
             lb->setMultipleSelection(true);
             lb->setSelected(firstEquityRow(), true);
             lb->setSelected(rowOf("XYZ - "), true);
         },
         "01011 1"},
        {"looked-up symbol, lower case with a blank, name filled",
         [this] {
             // The caption " abc" has to match is "ABC", so blanks around the symbol and its case
             // do not count. TI3 comes on; TI4 stays off, as no row is selected.
             w->quickGB->setTitle("ABC");
             fields(" abc", "Abc Inc");
         },
         "01101 1"},
        {"looked-up symbol, name blank",
         [this] {
             // The symbol matches, but a name of three blanks counts as empty and keeps TI3 off.
             w->quickGB->setTitle("ABC");
             fields("ABC", "   ");
         },
         "01001 1"},
        {"symbol never looked up",
         [this] {
             w->quickGB->setTitle("Quick Fetch");
             fields("ABC", "Abc Inc");
         },
         "01001 1"},
        {"lookup found nothing",
         [this] {
             // Caption and fields would enable TI3; the first entry of quickVars alone turns it
             // off.
             w->quickGB->setTitle("ABC");
             fields("ABC", "Abc Inc");
             globalStuff::quickVars[0] = "Nothing found...";
         },
         "01001 1"},
        {"loaded equity, any caption",
         [this] {
             // The caption is still "Quick Fetch" from the reset, so a set EditRecID takes the
             // place of a matching lookup.
             globalStuff::EditRecID = "20080101.000001";
             fields("ABC", "Abc Inc");
         },
         "01101 1"},
        {"loaded equity, last quote found nothing",
         [this] {
             // The failed quote outweighs the loaded equity too, so TI3 is off again.
             globalStuff::EditRecID = "20080101.000001";
             fields("ABC", "Abc Inc");
             globalStuff::quickVars[0] = "Nothing found...";
         },
         "01001 1"},
        {"network down", [this] { Reachability::setTestNetworkUp(false); }, "01000 1"},
        {"empty list",
         [this] {
             clearEquities();
             load();
         },
         "01000 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Reachability::setTestNetworkUp(true);
        // A case may empty the list, and a case after it would then find no rows to select.
        if (lb->ListCount() == 0) {
            add(QStringLiteral("ABC"), QStringLiteral("b"));
            add(QStringLiteral("XYZ"), QStringLiteral("b"));
            load();
        }
        // Back to single selection before the index is cleared, so that no rows stay selected from
        // the case before.
        lb->setMultipleSelection(false);
        lb->setListIndex(-1);
        globalStuff::EditRecID.clear();
        // Six empty entries keep index 0 valid for the cases that write to it, and drop an earlier
        // "Nothing found...".
        globalStuff::quickVars = QStringList(6, QString());
        w->quickGB->setTitle(QStringLiteral("Quick Fetch"));
        fields({}, {});
        c.set();
        setAll(false);
        w->mbuttonSet();
        EXPECT_EQ(items(), QString::fromLatin1(c.expected));
        // mbuttonSet tests the network itself and stores the answer in the flag.
        EXPECT_EQ(globalStuff::netconnected, Reachability::networkUp());
        // The two items the state does not govern are left alone.
        EXPECT_FALSE(w->TBmain1->ToolItem4->isEnabled());
        EXPECT_FALSE(w->TBmain1->TI6->isEnabled());
    }
}

TEST_F(ToolbarStateTest, UpdateTabFollowsTheEquityRowTheCheckedSetAndNetwork)
{
    // The tab is chosen before the rows are added, because entering it in manual mode refills this
    // list from the equity list.
    w->equityTP->setCurrentIndex(1);
    plat::Listbox *f = w->fetchLB;
    f->DeleteAllRows();
    QStringList section(FetchCell::Count), equity(FetchCell::Count), index(FetchCell::Count);
    section[0] = QStringLiteral("Banking Sector...");
    equity[0] = QStringLiteral("ABC Abc Inc... Last Trade: $1.00");
    // This id is what sets the equity row apart: the index row has a "Last Trade:" text as well,
    // but no id, and enables neither TI1 nor TI4.
    equity[FetchCell::EquityId] = QStringLiteral("20080001");
    index[0] = QStringLiteral("Dow Jones Industrial Average   Last Trade: $2.00");
    f->AddRow(section);
    f->AddRow(equity);
    f->AddRow(index);

    struct Case {
        const char *what;
        int selected;
        bool checked, fetched, net;
        const char *expected;
    };
    // TI1 and TI4 follow the selected equity row. TI3 needs a checked and a fetched row, with or
    // without a network; TI5 needs a checked row and the network.
    const std::vector<Case> cases = {
        {"nothing selected, nothing checked", -1, false, false, true, "01000 1"},
        {"equity row selected", 1, false, false, true, "11010 1"},
        {"section row selected", 0, false, false, true, "01000 1"},
        {"index row selected", 2, false, false, true, "01000 1"},
        {"checked, nothing fetched", -1, true, false, true, "01001 1"},
        {"fetched but nothing checked", -1, false, true, true, "01000 1"},
        {"checked and fetched", -1, true, true, true, "01101 1"},
        {"checked and fetched, network down", -1, true, true, false, "01100 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Reachability::setTestNetworkUp(c.net);
        f->setListIndex(c.selected);
        // The checked set is given as row numbers, here row 1, the equity; the check box cell
        // itself is not touched.
        globalStuff::countRecords = c.checked ? std::vector<int>{1} : std::vector<int>{};
        // A posting date marks the row as fetched. It is written in every round, so an empty one
        // also clears the date of the case before.
        f->setCell(1, FetchCell::PostingDate, c.fetched ? QStringLiteral("05DEC2006") : QString());
        setAll(false);
        w->mbuttonSet();
        EXPECT_EQ(items(), QString::fromLatin1(c.expected));
    }
}

TEST_F(ToolbarStateTest, MultipleSelectionLeavesItemsAndNetworkFlagAlone)
{
    globalStuff::bulkRemove = true;
    globalStuff::netconnected = false;
    // With an equity row selected the items would otherwise become "11011 1", so "00000 0" shows
    // that bulkRemove held them back.
    lb->setListIndex(firstEquityRow());
    setAll(false);
    w->mbuttonSet();
    EXPECT_EQ(items(), QStringLiteral("00000 0"));
    EXPECT_FALSE(globalStuff::netconnected);
    // The second pass starts with everything on, to catch an item being switched off as well.
    setAll(true);
    w->mbuttonSet();
    EXPECT_EQ(items(), QStringLiteral("11111 1"));
}

TEST_F(ToolbarStateTest, ClicksAndTypingRecomputeTheItems)
{
    setAll(false);
    press(firstEquityRow(), 0, 100);
    EXPECT_EQ(items(), QStringLiteral("11011 1"));
    w->quickGB->setTitle(QStringLiteral("QQQ"));
    // The name goes in first, so the last letter of the symbol completes the match with the
    // caption "QQQ" and must itself enable TI3.
    QTest::keyClicks(w->ed[1], QStringLiteral("Qqq Fund"));
    QTest::keyClicks(w->ed[0], QStringLiteral("qqq"));
    EXPECT_TRUE(w->TBmain1->TI3->isEnabled());
    // The symbol is now "qq", which no longer matches the caption, so one keystroke takes TI3 away
    // again.
    QTest::keyClick(w->ed[0], Qt::Key_Backspace);
    EXPECT_FALSE(w->TBmain1->TI3->isEnabled());
}

TEST_F(ToolbarStateTest, FindSectorMatchesTheBoxByNameWhateverTheCase)
{
    // Emptied first, so that the letters below are the only ones known and "q" is sure to be
    // missing.
    globalStuff::IndustryDict = {};
    globalStuff::IndustryDict.setValue(QStringLiteral("a"), QStringLiteral("Banks Sector"));
    globalStuff::IndustryDict.setValue(QStringLiteral("b"), QStringLiteral("Mining Sector"));
    globalStuff::IndustryDict.setValue(QStringLiteral("c"), QStringLiteral("Retired Sector"));
    globalStuff::IndustryDict.setValue(QStringLiteral("z"), QStringLiteral("No Associated Sector"));
    QComboBox &box = *w->editCB[2];
    box.clear();
    // The box's names lack the word "Sector" that the map's names end in: "Mining Sector" has to
    // find "MINING" in row 2. Row 0 is the answer when nothing matches.
    box.addItems({QStringLiteral("None Associated"), QStringLiteral("Banks"), QStringLiteral("MINING")});
    const std::vector<std::pair<QString, int>> cases = {
        {QStringLiteral("a"), 1},
        {QStringLiteral("b"), 2}, // the box's text in capitals
        {QStringLiteral("c"), 0}, // a sector the box does not list
        {QStringLiteral("z"), 0},
        {QStringLiteral("q"), 0}, // a letter the map does not know
        {QString(), 0},
    };
    for (const auto &[letter, row] : cases)
        EXPECT_EQ(w->findSector(letter), row) << letter.toStdString();
}

} // namespace
