// The editor's dispatcher and its Edit command: rows as the equity list
// builds them loaded into the fields, tags and CheckEquity; the refusals;
// a number without a command; the commands held off while a fetch runs.

#include "EditorFixture.h"
#include "menus/MenuDispatch.h"

#include <QApplication>

namespace {

// Drives the editor through PBAction, mainly with command 0, which copies the selected equity's
// stored texts into the fields, combo boxes, tooltips and CheckEquity. Further tests check that a
// refused Edit leaves all of that alone, that numbers without a command only refresh the menus,
// and that commands beep and do nothing while fetchPW0 is shown. EditRecID tells in every test
// whether an edit has begun. Values are planted before a command so that an unwanted change, or a
// missing one, shows up.
class EditorEditTest : public EditorTest {
protected:
    // The tooltip doubles as a record of the loaded value, written as a name, a colon and the
    // value.
    QString tag(QWidget *control) const { return control->toolTip(); }
};

TEST_F(EditorEditTest, EditLoadsRowsAsTheEquityListBuildsThem)
{
    // The stored texts of one equity and everything Edit should make of them.
    struct Case {
        const char *what;
        Equity stored;
        QStringList fields; // ed(0) to ed(4)
        QStringList check;  // CheckEquity 0 to 3
        bool targetMark;
        int market, rating, sector;
        QString dividendTag;
    };
    // The rating text packs three things: "bMarket Perform2" is sector letter b, rating Market
    // Perform and market 2. Letters count from a = 1, so b gives item 2 and k item 11; no letter,
    // or one without a sector such as t, gives item 0, and a missing letter is kept as z in
    // CheckEquity. A y after the target ticks the target mark, 12.5y giving 12.50. Dividends below
    // one lose the leading zero, costs and targets do not, and market 7 prices end in p.
    const std::vector<Case> cases = {
        {"plain NYSE equity", equity("20080101.000001", "ABC - Abc Inc", "bMarket Perform2"),
         {"ABC", "Abc Inc", "1.20", "0.00", "15.00"}, {"20.50", "10.00", "1.20", "b"}, false, 2, 1, 2,
         "Dividend: 1.20"},
        {"starred by cost, LSE, comma in the name, target 0, empty dividend",
         {"VOD - Vodafone, Group", "2345", "10", "0", "", "kOutPerform7", "20080101.000002", "1234.5", ""},
         {"VOD", "Vodafone, Group", ".00", "1234.50", "0.00"}, {"2345.00p", "10.00p", ".00", "k"}, false, 7, 0, 11,
         "Dividend: .00"},
        {"starred by its marked target, no sector",
         equity("20080101.000003", "XYZ - Xyz Corp", "Not Rated4", "", "12.5y", ".4"),
         {"XYZ", "Xyz Corp", ".40", "0.00", "12.50"}, {"20.50", "10.00", ".40", "z"}, true, 4, 3, 0,
         "Dividend: .40"},
        {"unknown rating and sector letter, empty target",
         equity("20080101.000004", "QQ - Qq Ltd", "tGreat Buy0", "0", ""),
         {"QQ", "Qq Ltd", "1.20", "0.00", "0.00"}, {"20.50", "10.00", "1.20", "t"}, false, 0, 2, 0,
         "Dividend: 1.20"},
    };
    for (const Case &c : cases)
        add(c.stored);
    load();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the editor as EscapeFetch leaves it, not from the edit of the case
        // before.
        globalStuff::EscapeFetch();
        w->editCB[1]->setCurrentIndex(2); // kept when the rating names no item
        // Must match item 2 set above: for the unknown rating both the choice and its tooltip are
        // left alone, and the tooltip is compared with that item's text below.
        w->editCB[1]->setToolTip(QStringLiteral("Rating: UnderPerform"));
        // Switched off so that the check at the end shows Edit switching it on.
        w->TBmain1->TI3->setEnabled(false);
        select(c.stored.id);
        w->PBAction(0);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
        EXPECT_EQ(fields(), c.fields);
        // CheckEquity keeps two prices, the dividend and the sector letter, in the form shown,
        // including the p of market 7.
        EXPECT_EQ(globalStuff::CheckEquity, c.check);
        EXPECT_EQ(w->targCB->isChecked(), c.targetMark);
        EXPECT_EQ(w->editCB[0]->currentIndex(), c.market);
        EXPECT_EQ(w->editCB[1]->currentIndex(), c.rating);
        EXPECT_EQ(w->editCB[2]->currentIndex(), c.sector);
        EXPECT_EQ(globalStuff::EditRecID, c.stored.id);
        EXPECT_EQ(tag(w->ed[0]), "Symbol: " + c.fields[0]);
        EXPECT_EQ(tag(w->ed[1]), "Company Name: " + c.fields[1]);
        EXPECT_EQ(tag(w->ed[2]), c.dividendTag);
        EXPECT_EQ(tag(w->ed[3]), "Cost: " + c.fields[3]);
        EXPECT_EQ(tag(w->ed[4]), "Target: " + c.fields[4]);
        EXPECT_EQ(tag(w->editCB[0]), "Market: " + w->editCB[0]->itemText(c.market));
        EXPECT_EQ(tag(w->editCB[1]), "Rating: " + w->editCB[1]->itemText(c.rating));
        EXPECT_EQ(tag(w->editCB[2]), "Industry: " + w->editCB[2]->itemText(c.sector));
        EXPECT_TRUE(w->ed[0]->isReadOnly());
        // With the symbol locked during an edit, the company name is the first field that can be
        // typed in, and it gets the focus.
        EXPECT_EQ(w->focusWidget(), w->ed[1]);
        EXPECT_TRUE(w->TBmain1->TI3->isEnabled());
    }
}

TEST_F(EditorEditTest, RefusalsChangeNothing)
{
    add(equity("20080101.000001", "ABC - Abc Inc", "bMarket Perform2"));
    load();
    const std::pair<int, QString> refusals[] = {
        {-1, "Please select (highlight) an equity to edit."},
        {rowOf("Sector..."), "Please select (highlight) an equity (not a month or day or Industry Sector) to edit."},
    };
    for (const auto &[row, sentence] : refusals) {
        SCOPED_TRACE(sentence.toStdString());
        globalStuff::EscapeFetch();
        w->ed[0]->setText(QStringLiteral("NEW"));
        // Values no load would produce, as are the text NEW and the disabled button, so an Edit
        // that went part of the way would be noticed.
        globalStuff::CheckEquity = {"1", "2", "3", "c"};
        w->TBmain1->TI3->setEnabled(false);
        lb->setListIndex(row);
        messages.clear();
        // Taken directly before the command, because the refresh counter runs on and only the
        // difference means something.
        const int refreshes = menus::RefreshCount();
        w->PBAction(0);
        EXPECT_EQ(messages.texts(), QStringList{message("Missing Information:", sentence)});
        EXPECT_EQ(fields(), (QStringList{"NEW", "", "0", "0", "0"}));
        EXPECT_EQ(globalStuff::CheckEquity, (QStringList{"1", "2", "3", "c"}));
        EXPECT_TRUE(globalStuff::EditRecID.isEmpty());
        EXPECT_FALSE(w->ed[0]->isReadOnly());
        EXPECT_FALSE(w->TBmain1->TI3->isEnabled());
        // The refusal still ends in the menu refresh.
        EXPECT_EQ(menus::RefreshCount(), refreshes + 1);
    }
}

// These are the gaps between the commands 0, 2, 3, 5, 7 and 8, and one number on either side. An
// equity is selected, so a number wrongly taken for Edit would set EditRecID instead of being
// refused.
TEST_F(EditorEditTest, ANumberWithoutACommandOnlyRefreshesTheMenus)
{
    add(equity("20080101.000001", "ABC - Abc Inc", "bMarket Perform2"));
    load();
    select("20080101.000001");
    for (int number : {1, 4, 6, 9, -1}) {
        const int refreshes = menus::RefreshCount();
        w->PBAction(number);
        EXPECT_EQ(menus::RefreshCount(), refreshes + 1) << number;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(globalStuff::EditRecID.isEmpty());
}

TEST_F(EditorEditTest, CommandsBeepAndWaitWhileAQuickQuoteOrHistoryRuns)
{
    add(equity("20080101.000001", "ABC - Abc Inc", "bMarket Perform2"));
    load();
    select("20080101.000001");
    // The visible progress wheel is what marks a fetch as running; no real fetch is needed.
    w->fetchPW0->show();
    const int beeps = plat::BeepCount();
    for (int command : {0, 2, 3, 5, 7, 8})
        w->PBAction(command);
    // One beep for each of the six commands, and no message box from any of them.
    EXPECT_EQ(plat::BeepCount(), beeps + 6);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(globalStuff::EditRecID.isEmpty());
    EXPECT_TRUE(w->ed[0]->text().isEmpty());
    // The equity is still in the database, so Remove was held off as well.
    EXPECT_EQ(count(QStringLiteral("select * from Equity where equityIDDB = ?"), {"20080101.000001"}), 1);
}

} // namespace
