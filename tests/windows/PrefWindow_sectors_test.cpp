// The sector list: drags, Add, Edit, Remove and Reset, each saved and
// checked on table Industry, every equity's letter and the editor's sector
// box; a failed save changing nothing; the name field's character filter.

#include "PrefFixture.h"

#include "platform/ui/Listbox.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// These ids stand for the equities the tests call AAA, BBB, CCC and ZZZ. The first three start in
// sectors a, b and c; ZZZ starts with z, the letter of an equity without a sector.
const QString kA = QStringLiteral("20080101.000001"), kB = QStringLiteral("20080101.000002"),
              kC = QStringLiteral("20080101.000003"), kZ = QStringLiteral("20080101.000004");

} // namespace

// Drives the preferences window's sector page through its own widgets, then reads the result back
// from the places a save must keep in step: the Industry table, the first character of each
// equity's PerfDB, and the main window's sector box.
class SectorTest : public PrefTest {
protected:
    plat::Listbox *list() const { return p->prefMVList; }
    // Finds a row's place by asking the list which row each y belongs to, so no row height is
    // assumed. The first y that matches is the row's top edge; 3 more puts the mouse inside the
    // row. A row that isn't visible gives -1.
    int rowY(int row) const
    {
        for (int y = 0; y < list()->height(); ++y)
            if (list()->RowFromY(y) == row)
                return y + 3;
        return -1;
    }
    // Moves the row at `from` to the place of the row at `to`, both counted from 0. The mouse
    // passes a point halfway before it reaches the target, so the list sees a movement and not a
    // single jump.
    void drag(int from, int to)
    {
        const int x = 40;
        QTest::mousePress(list(), Qt::LeftButton, {}, QPoint(x, rowY(from)));
        QTest::mouseMove(list(), QPoint(x, (rowY(from) + rowY(to)) / 2));
        QTest::mouseMove(list(), QPoint(x, rowY(to)));
        QTest::mouseRelease(list(), Qt::LeftButton, {}, QPoint(x, rowY(to)));
    }
    // Presses one of the list's buttons: 0 is Add, 1 Edit, 2 Remove, 3 Reset. A null name leaves
    // the name field as it is, while an empty but non-null one, such as QStringLiteral(""), clears
    // it first; isNull() keeps the two apart where isEmpty() would not.
    void command(int button, const QString &name = {})
    {
        if (!name.isNull())
            p->PrefMVEDList->setText(name);
        p->PrefMVPBList[size_t(button)]->click();
    }
    void select(int row) { list()->setListIndex(row); }
    // Gives only the sector letters, always in the order AAA, BBB, CCC, ZZZ.
    QStringList perfs() const
    {
        return {perf(kA).left(1), perf(kB).left(1), perf(kC).left(1), perf(kZ).left(1)};
    }
    void save()
    {
        p->prefMVpb[1]->click();
        // A window closed with deleteLater() lives on until its deferred delete is handled, so
        // that is forced here; the tests ask PrefWindow::exists() straight afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QStringList editorSectors()
    {
        QStringList out;
        QComboBox *box = mainWindow::instance()->editCB[2];
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
};

// One edit of the list and what must follow from it. `rows` is checked before the save, with the
// old letters still shown; `industry` and `letters` are checked after it.
struct SectorCase {
    const char *name;
    std::function<void()> act;
    QStringList rows;     // name:new letter old letter
    QStringList industry; // after the save
    QStringList letters;  // of AAA (a), BBB (b), CCC (c), ZZZ (z)
};

// A save has to move each equity from its sector's old letter to the new one. With Gamma dragged
// to the top the rows read Gamma:ac, Alpha:ba, Beta:cb, so CCC goes from c to a, AAA from a to b
// and BBB from b to c. An equity whose old letter has no row left gets z, as BBB does once Beta is
// removed.
TEST_F(SectorTest, CommandsAndDragsAreSavedIntoTheTableAndEveryEquity)
{
    const std::vector<SectorCase> cases = {
        {"unchanged", [] {}, {"Alpha:aa", "Beta:bb", "Gamma:cc"},
         {"a:Alpha", "b:Beta", "c:Gamma"}, {"a", "b", "c", "z"}},
        {"third row dragged to the top", [this] { drag(2, 0); },
         {"Gamma:ac", "Alpha:ba", "Beta:cb"}, {"a:Gamma", "b:Alpha", "c:Beta"}, {"b", "c", "a", "z"}},
        {"second row removed", [this] { select(1); command(2); },
         {"Alpha:aa", "Gamma:bc"}, {"a:Alpha", "b:Gamma"}, {"a", "z", "b", "z"}},
        {"added", [this] { command(0, QStringLiteral("  Delta ")); },
         {"Alpha:aa", "Beta:bb", "Gamma:cc", "Delta:dd"}, {"a:Alpha", "b:Beta", "c:Gamma", "d:Delta"},
         {"a", "b", "c", "z"}},
        {"added after a removal and dragged above",
         [this] {
             select(1);
             command(2);
             // Delta takes the letter c freed by the removal, for both its new and old letter, so
             // after the drag Delta:ac and Gamma:cc share the old letter c. CCC must still follow
             // Gamma and stay at c; taking the first row with a matching old letter would wrongly
             // move it to Delta's a.
             command(0, QStringLiteral("Delta"));
             drag(2, 0);
         },
         {"Delta:ac", "Alpha:ba", "Gamma:cc"}, {"a:Delta", "b:Alpha", "c:Gamma"}, {"b", "z", "c", "z"}},
        {"renamed", [this] { select(1); command(1, QStringLiteral("Bravo")); },
         {"Alpha:aa", "Bravo:bb", "Gamma:cc"}, {"a:Alpha", "b:Bravo", "c:Gamma"}, {"a", "b", "c", "z"}},
        {"renamed to No Associated", [this] { select(1); command(1, QStringLiteral("No Associated")); },
         {"Alpha:aa", "Beta:bb", "Gamma:cc"}, {"a:Alpha", "b:Beta", "c:Gamma"}, {"a", "b", "c", "z"}},
        {"reset answered Cancel", [this] { boxes.queueAnswer(2); command(3); },
         {"Alpha:aa", "Beta:bb", "Gamma:cc"}, {"a:Alpha", "b:Beta", "c:Gamma"}, {"a", "b", "c", "z"}},
        {"every row removed",
         [this] {
             // No row is selected here, so each removal has to leave a row selected for the next
             // one to act on.
             for (int i = 0; i < 3; ++i)
                 command(2);
         },
         {}, {}, {"z", "z", "z", "z"}},
    };
    // Every case starts from the same three sectors and four equities, written anew because the
    // case before has saved its own result over them.
    for (const SectorCase &c : cases) {
        SCOPED_TRACE(c.name);
        globalStuff::mDb->SqlExecute(QStringLiteral("delete from Industry"));
        for (const auto &[letter, name] : std::vector<std::pair<QString, QString>>{
                 {"a", "Alpha"}, {"b", "Beta"}, {"c", "Gamma"}})
            globalStuff::mDb->SqlExecute(QStringLiteral("insert into Industry (Descript, Letter) values (?, ?)"),
                                         {name, letter});
        for (const auto &[id, value] : std::vector<std::pair<QString, QString>>{
                 {kA, "aBuy1"}, {kB, "bHold2"}, {kC, "cSell3"}, {kZ, "zNone4"}})
            globalStuff::mDb->SqlExecute(QStringLiteral("update Equity set PerfDB = ? where equityIDDB = ?"),
                                         {value, id});
        // The rows above were written by plain SQL, so the sectors are read from the table again
        // before the window opens.
        globalStuff::getIndustries();
        open();
        page(O);
        c.act();
        EXPECT_EQ(listRows(), c.rows);
        save();
        // A successful save closes the window and a failed one leaves it open, so nothing below
        // would mean much if it were still there.
        ASSERT_FALSE(PrefWindow::exists());
        EXPECT_EQ(industryRows(), c.industry);
        EXPECT_EQ(perfs(), c.letters);
        EXPECT_EQ(perf(kB).mid(1), QStringLiteral("Hold2")) << "only the first character changes";
        // The sector box starts with an entry for no sector, followed by the names in letter
        // order. mid(2) takes the letter and colon off, so "a:Alpha" gives "Alpha".
        QStringList names = {QStringLiteral("None Associated")};
        for (const QString &row : c.industry)
            names << row.mid(2);
        // An empty table gives the default sectors.
        EXPECT_EQ(editorSectors().size(), c.industry.isEmpty() ? 20 : names.size());
        if (!c.industry.isEmpty()) {
            EXPECT_EQ(editorSectors(), names);
        }
    }
}

// Reset is the one edit that ignores old letters: AAA, BBB and CCC all end at z, although the
// saved list has rows for a, b and c again.
TEST_F(SectorTest, ResetThenSaveGivesTheDefaultsAndEveryEquityNoSector)
{
    open();
    page(O);
    // Answer 1 goes ahead with the reset; the table of cases above uses 2 to cancel it.
    boxes.queueAnswer(1);
    command(3);
    EXPECT_TRUE(boxes.last().contains(QStringLiteral(
        "Resetting the industry sectors to the Globe & Mail defaults will set all the equities to 'No Associated "
        "Sector' and, apart from the equities at the top of the list, functionally puts the equity list into "
        "alphabetical order.")));
    // The 19 defaults are lettered a to s in their first order, which is why the last row reads
    // ss.
    ASSERT_EQ(list()->ListCount(), 19);
    EXPECT_EQ(listRows().first(), QStringLiteral("Agriculture:aa"));
    EXPECT_EQ(listRows().last(), QStringLiteral("Utilities:ss"));
    // Add, Edit and Remove are off after a reset, but rows can still be dragged.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(p->PrefMVPBList[size_t(i)]->isEnabled()) << i;
    drag(4, 0); // a reset list stays reset
    // An ordinary edit sets industryChanged to 1. If the drag did so here, the save would treat
    // the list as edited and give equities letters from it instead of z.
    EXPECT_EQ(p->industryChanged, 2);
    EXPECT_FALSE(p->PrefMVPBList[0]->isEnabled());
    save();
    EXPECT_EQ(industryRows().size(), 19);
    // The drag took the fifth default to the top, so the saved order differs from the alphabetical
    // one even though the equities were reset.
    EXPECT_EQ(industryRows().first(), QStringLiteral("a:Financial Services"));
    EXPECT_EQ(perfs(), QStringList({"z", "z", "z", "z"}));
    EXPECT_EQ(editorSectors().size(), 20);
}

TEST_F(SectorTest, AddRefusesDuplicatesAndStopsAtTwentyFiveRows)
{
    open();
    page(O);
    // The comparison ignores case and the blanks around a name, so "alpha" and " Beta  " both
    // count as present. "No Associated" is refused too, although no row has that name.
    for (const QString &name : {QStringLiteral("alpha"), QStringLiteral(" Beta  "), QStringLiteral("No Associated")}) {
        boxes.clear();
        command(0, name);
        EXPECT_EQ(boxes.last(), QStringLiteral("Brackwell\rDuplicate Industry Sector\r\rThis industry sector exists."));
        EXPECT_EQ(list()->ListCount(), 3);
        EXPECT_EQ(p->PrefMVEDList->text(), name) << "the field keeps the name";
    }
    EXPECT_EQ(p->industryChanged, 0);
    command(0, QStringLiteral("")); // empty: nothing added, but the list counts as edited
    EXPECT_EQ(list()->ListCount(), 3);
    EXPECT_EQ(p->industryChanged, 1);
    // Adds S3 to S23, 21 names on top of the first three, which makes 24 rows: one short of the
    // limit, so Add must still be on.
    for (int i = 3; i < 24; ++i)
        command(0, QStringLiteral("S%1").arg(i));
    EXPECT_EQ(list()->ListCount(), 24);
    EXPECT_TRUE(p->PrefMVPBList[0]->isEnabled());
    command(0, QStringLiteral("Last"));
    // Row 24 is the 25th and gets y, the last letter before z. As z marks an equity without a
    // sector, no further row can have a letter of its own.
    EXPECT_EQ(list()->Cell(24, 1), QStringLiteral("y"));
    EXPECT_FALSE(p->PrefMVPBList[0]->isEnabled());
    p->PrefMVPBList[0]->setEnabled(true); // even so, never a 26th row
    command(0, QStringLiteral("More"));
    EXPECT_EQ(list()->ListCount(), 25);
    EXPECT_EQ(list()->ListIndex(), 0);
    EXPECT_EQ(p->focusWidget(), p->PrefMVEDList);
}

// With no rows to compare against, even "No Associated" is accepted, which Add refuses while the
// list has rows. The letters start again at a.
TEST_F(SectorTest, AnEmptyListTakesAnyFirstName)
{
    open();
    page(O);
    for (int i = 0; i < 3; ++i)
        command(2);
    EXPECT_FALSE(p->PrefMVPBList[1]->isEnabled());
    EXPECT_FALSE(p->PrefMVPBList[2]->isEnabled());
    // Both buttons are disabled by now, and the clicks must leave the empty list alone.
    command(2); // nothing to remove
    command(1, QStringLiteral("Name")); // nothing to edit
    EXPECT_EQ(list()->ListCount(), 0);
    command(0, QStringLiteral("No Associated"));
    EXPECT_EQ(listRows(), QStringList({"No Associated:aa"}));
    EXPECT_TRUE(p->PrefMVPBList[1]->isEnabled());
    command(0, QStringLiteral("Mining"));
    EXPECT_EQ(listRows(), QStringList({"No Associated:aa", "Mining:bb"}));
}

// Makes the save fail partway and checks that the database, the globals and the open window all
// stay as they were before it.
TEST_F(SectorTest, AFailedSaveChangesNothingAndKeepsTheWindowOpen)
{
    // The trigger stops the update of CCC alone. The drag below gives AAA and BBB new letters too,
    // so finding all the old letters afterwards shows that no part of the save was kept.
    globalStuff::mDb->SqlExecute(QStringLiteral(
        "create trigger fail_save before update on Equity when new.equityIDDB = '20080101.000003' "
        "begin select raise(abort, 'disk full'); end"));
    const QStringList dict = dictionary();
    const QString holidays = globalStuff::holidays;
    open();
    page(T);
    p->prefMvCB[1]->click(); // table height follows: a global set before the sectors are saved
    page(O);
    drag(2, 0);
    save();
    ASSERT_TRUE(PrefWindow::exists());
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("disk full"))) << boxes.last().toStdString();
    EXPECT_EQ(industryRows(), QStringList({"a:Alpha", "b:Beta", "c:Gamma"}));
    EXPECT_EQ(perfs(), QStringList({"a", "b", "c", "z"}));
    EXPECT_EQ(dictionary(), dict);
    EXPECT_EQ(globalStuff::holidays, holidays);
    // The click on the table page had asked for this to be on; the failed save must put the global
    // back as well as the tables.
    EXPECT_FALSE(globalStuff::setsynchtable);
    EXPECT_EQ(listRows(), QStringList({"Gamma:ac", "Alpha:ba", "Beta:cb"})) << "the edit is still there";
}

// The field judges the character just before the caret, takes it out if it is not allowed, and
// names it in a message.
TEST_F(SectorTest, TheNameFieldRefusesCharactersOutsideLettersDigitsAndSpace)
{
    open();
    page(O);
    QLineEdit *field = p->PrefMVEDList;
    struct Case {
        const char *name;
        QString start;
        int caret;
        std::function<void()> type;
        QString text;
        int caretAfter;
        QString refused; // empty: no message
    };
    // In the last case Backspace deletes the a of "a&b" and leaves the caret at 0. With nothing
    // before it, the first character is judged instead, so & is removed and "b" remains.
    const std::vector<Case> cases = {
        {"at the end", "Oil", 3, [&] { QTest::keyClick(field, '&'); }, "Oil", 3, "&"},
        {"in the middle", "Oi", 1, [&] { QTest::keyClick(field, '-'); }, "Oi", 1, "-"},
        {"into the empty field", "", 0, [&] { QTest::keyClick(field, '-'); }, "", 0, "-"},
        {"accented", "ab", 2, [&] {
             // QTest::keyClick() takes a plain char, so the accented letter is sent as a key event
             // that carries it as text.
             QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u00e9"));
             QCoreApplication::sendEvent(field, &accented);
         }, "ab", 2, "\u00e9"},
        {"letters digits and spaces", "", 0, [&] { QTest::keyClicks(field, QStringLiteral("Az 09")); }, "Az 09", 5,
         {}},
        {"pasted, judged by its last character", "x", 1,
         [&] {
             // After the paste the caret stands at 4, behind the b. That is the one character
             // judged, so the & further left stays and no message comes up.
             QGuiApplication::clipboard()->setText(QStringLiteral("a&b"));
             field->paste();
         },
         "xa&b", 4, {}},
        {"first character left at the start", "a&b", 1, [&] { QTest::keyClick(field, Qt::Key_Backspace); }, "b", 0,
         "&"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        field->setText(c.start);
        field->setCursorPosition(c.caret);
        // Cleared after the start text and caret are set, so that only messages raised by the
        // typing count.
        boxes.clear();
        c.type();
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->cursorPosition(), c.caretAfter);
        if (c.refused.isEmpty()) {
            EXPECT_TRUE(boxes.texts().isEmpty());
        } else {
            // Taking the refused character out changes the text once more, and that change must
            // not bring up a second message.
            ASSERT_EQ(boxes.texts().size(), 1);
            EXPECT_EQ(boxes.last(), QStringLiteral("Brackwell\rIllegal Character\r\rThe industry sector's characters "
                                                   "are limited to spaces, a-z, A-Z and 0-9.\rYou have typed the ")
                                        + c.refused + QStringLiteral(" character."));
        }
    }
}
