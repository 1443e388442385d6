// The note opener: tab labels, content and country codes, numeric titles,
// duplicates by equity id, the limit of 100 tabs, and the stored note.

#include "OpenerFixture.h"

#include "controls/NoteBookContainer.h"
#include "platform/ui/TextArea.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/journal.h"

namespace {

// The tests open notes through the global functions, as the program does, and then read the
// resulting tabs from the strip of the single note window. They check how a title, an id and a
// market code turn into a tab, which titles are turned away, and how a known id or a full strip
// changes the outcome. Tabs pile up within a test, so the expected counts and active indexes
// depend on the order of the calls. Message boxes are collected by the fixture and compared as
// text.
NoteBookHeader *strip() { return NotePadWin::instance()->nb->NBHeader(); }

// Compared in full, double blank included, so any change to the wording shown must be made here
// too.
const QString kNoteLimit = QStringLiteral(
    "Please remove some of the notes.  There are presently 100 opened notes...this would have been be the 101st.");

} // namespace

TEST_F(OpenerTest, NoteTabsTakeLabelContentAndCountryFromTheCall)
{
    // The label is the title up to its first blank, without a leading star: "*ABC  Abc Corp ..."
    // gives "ABC", and the content loses just the star. Markets "0", "1" and an empty one give
    // country 1, "2" and "5" give 2, while "6" and "7" keep their own number.
    const struct {
        const char *title, *id, *market;
        const char *label, *content;
        int country;
    } cases[] = {
        {"*ABC  Abc Corp ..... 1.00.....Hold", "20070101.000001", "0", "ABC", "ABC  Abc Corp ..... 1.00.....Hold", 1},
        {"DEF Def Ltd", "20070101.000002", "1", "DEF", "DEF Def Ltd", 1},
        {"GHI Ghi Inc", "20070101.000003", "2", "GHI", "GHI Ghi Inc", 2},
        {"JKL Jkl Inc", "20070101.000004", "5", "JKL", "JKL Jkl Inc", 2},
        {"MNO.AX Mno", "20070101.000005", "6", "MNO.AX", "MNO.AX Mno", 6},
        {"PQR.L Pqr plc", "20070101.000006", "7", "PQR.L", "PQR.L Pqr plc", 7},
        {"STU Stu", "20070101.000007", "", "STU", "STU Stu", 1},
        {"journal", "00000000.000000", "1", "journal", "", 1},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        globalStuff::DoDynNotesNB(QString::fromUtf8(c.title), QString::fromUtf8(c.id), QString::fromUtf8(c.market),
                                  QStringLiteral("note of ") + QString::fromUtf8(c.id));
        // Each case adds one tab to those before it, so n is both the expected count and, less
        // one, the index of the new active tab. The assertion also keeps last() from being read on
        // an empty list.
        ASSERT_EQ(strip()->tabList.size(), ++n);
        const NoteTab &tab = *strip()->tabList.last();
        EXPECT_EQ(tab.label, QString::fromUtf8(c.label));
        EXPECT_EQ(tab.labelContent.toString(), QString::fromUtf8(c.content));
        EXPECT_EQ(tab.labelID.toString(), QString::fromUtf8(c.id));
        EXPECT_EQ(tab.labelCnty, c.country);
        EXPECT_EQ(tab.labelMkt, QString::fromUtf8(c.market));
        EXPECT_EQ(tab.labelEditField, QStringLiteral("note of ") + QString::fromUtf8(c.id));
        EXPECT_EQ(tab.labelFont, QStringLiteral("Helvetica"));
        EXPECT_EQ(strip()->hdrActiveTab, n - 1);
    }
    EXPECT_TRUE(NotePadWin::instance()->isVisible());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(OpenerTest, NumericTitlesAndEmptyTitlesOpenNothing)
{
    // The number may be the whole title or just its last word, with or without decimals. Both the
    // note opener and the table opener must turn these away.
    for (const char *title : {"2005", "Prices 2005", "Cost 12.50", "2.50", ""}) {
        globalStuff::DoDynNotesNB(QString::fromUtf8(title), QStringLiteral("20070101.000001"),
                                  QStringLiteral("0"), QString());
        globalStuff::DoDynTablesETP(QString::fromUtf8(title), QStringLiteral("20070101.000001"),
                                    QStringLiteral("2006"), QStringLiteral("0"), QString());
        EXPECT_FALSE(NotePadWin::exists()) << title;
        EXPECT_FALSE(TableWindow::exists()) << title;
    }
}

TEST_F(OpenerTest, AnOpenNoteIsFoundByItsIdAndKeepsItsText)
{
    const QString id1 = QStringLiteral("20070101.000001"), id2 = QStringLiteral("20070101.000002");
    globalStuff::DoDynNotesNB(QStringLiteral("BHP BHP Ltd (ASX)"), id1, QStringLiteral("6"), QStringLiteral("first"));
    globalStuff::DoDynNotesNB(QStringLiteral("BHP BHP plc (LSE)"), id2, QStringLiteral("7"), QStringLiteral("other"));
    ASSERT_EQ(strip()->tabList.size(), 2) << "one symbol on two markets: a tab each";
    // The same id with another text brings the first tab back to the front and drops "second". The
    // symbol could not decide this, since both tabs begin with BHP.
    globalStuff::DoDynNotesNB(QStringLiteral("BHP BHP Ltd (ASX)"), id1, QStringLiteral("6"), QStringLiteral("second"));
    ASSERT_EQ(strip()->tabList.size(), 2);
    EXPECT_EQ(strip()->hdrActiveTab, 0);
    // The editor shows the note with a closing line end; the tabs keep it
    // without, whether shown or left.
    EXPECT_EQ(NotePadWin::instance()->nbEditField->text(), QStringLiteral("first\r"));
    EXPECT_EQ(strip()->tabList[0]->labelEditField, QStringLiteral("first"));
    EXPECT_EQ(strip()->tabList[1]->labelEditField, QStringLiteral("other"));
    EXPECT_EQ(strip()->tabList[1]->labelCnty, 7);
}

TEST_F(OpenerTest, TheHundredthNoteOpensAndTheNextIsRefused)
{
    auto open = [](int i, const QString &note = {}) {
        // The number is padded to six digits, so 5 gives "20070101.000005". Distinct ids matter
        // here, because a repeated one would not add a tab.
        const QString id = QStringLiteral("20070101.%1").arg(i, 6, 10, QLatin1Char('0'));
        globalStuff::DoDynNotesNB(QStringLiteral("S%1 Name").arg(i), id, QStringLiteral("2"), note);
    };
    for (int i = 0; i < 100; ++i)
        open(i);
    ASSERT_EQ(strip()->tabList.size(), 100);
    EXPECT_TRUE(boxes.texts().isEmpty());
    // Tab 3 is neither the last one opened nor the one asked for again below, so finding it still
    // active shows that neither refused call switched tabs.
    strip()->selectTab(3);
    const QString market = strip()->hdrMkt;
    open(100, QStringLiteral("new"));
    open(5); // already open: refused as well
    // Two refusals give two identical boxes. On a full strip even a known id is refused, where the
    // test above saw its tab come to the front.
    EXPECT_EQ(boxes.texts(), QStringList(2, limitBox(QStringLiteral("Note Limit"), kNoteLimit)));
    EXPECT_EQ(strip()->tabList.size(), 100);
    EXPECT_EQ(strip()->hdrActiveTab, 3);
    EXPECT_EQ(strip()->hdrMkt, market);
    // The refused note must not reach the strip's own edit field either, or it could end up under
    // the tab still shown.
    EXPECT_NE(strip()->hdrEditfield, QStringLiteral("new"));
}

TEST_F(OpenerTest, StoredNoteIsReadByBoundIdAndTrimmed)
{
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    ASSERT_TRUE(globalStuff::mDb);
    globalStuff::mDb->SqlExecute(QStringLiteral("insert into Equity (DescriptDB, equityIDDB, NoteDB) values (?, ?, ?)"),
                                 {QStringLiteral("ABC"), QStringLiteral("20070101.000001"),
                                  QStringLiteral("  buy more  ")});
    EXPECT_EQ(globalStuff::GetDynNote(QStringLiteral("20070101.000001")), QStringLiteral("buy more"));
    // A null and an empty QString compare equal, so this accepts either for an id that has no row.
    EXPECT_EQ(globalStuff::GetDynNote(QStringLiteral("20070101.999999")), QString());
    // Bound as one value, the whole string is compared with the stored ids and matches none.
    // Pasted into the statement, its '1'='1' would hold for every row and bring back "buy more".
    EXPECT_EQ(globalStuff::GetDynNote(QStringLiteral("x' or '1'='1")), QString());

    // The journal opens through the note opener.
    globalStuff::CreateJournal();
    globalStuff::OpenJournal();
    // No note has been opened earlier in this test, so the window and its single tab must come
    // from OpenJournal.
    ASSERT_TRUE(NotePadWin::exists());
    ASSERT_EQ(strip()->tabList.size(), 1);
    EXPECT_EQ(strip()->tabList[0]->label, QStringLiteral("Journal"));
    EXPECT_EQ(strip()->tabList[0]->labelCnty, 1);
}
