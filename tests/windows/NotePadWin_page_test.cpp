// A note's page when its tab becomes active: the journal's heading or the
// equity's title with fetched figures, icons, flags, the note and its
// insertion point, and the save button's state.

#include "NotePadFixture.h"

#include "support/ShownInFront.h"

#include <QScrollBar>
#include <QTabWidget>

namespace {

const QString cr = QStringLiteral("\r");

QStringList fetchRow(const QString &text, const QString &id, const QString &high, const QString &low,
                     const QString &dividend)
{
    QStringList cells(FetchCell::Count);
    cells[FetchCell::Text] = text;
    cells[FetchCell::EquityId] = id;
    cells[FetchCell::High52] = high;
    cells[FetchCell::Low52] = low;
    cells[FetchCell::Dividend] = dividend;
    return cells;
}

} // namespace

TEST_F(NotePadTest, TheJournalPageInAnyCaseHasAHeadingAndNoIcons)
{
    for (const char *label : {"Journal", "JOURNAL", "journal"}) {
        SCOPED_TRACE(label);
        NotePadWin::destroyInstance();
        openNote(kAbc);
        globalStuff::DoDynNotesNB(QString::fromUtf8(label), globalStuff::kJournalID, QStringLiteral("1"),
                                  QStringLiteral("dear diary"));
        NotePadWin *p = pad();
        EXPECT_EQ(p->titlecontent->text(), cr + QStringLiteral("General Information") + cr
                                               + QStringLiteral("               Journal..."));
        EXPECT_EQ(p->titlecontent->TextFont(), QStringLiteral("Jazz LET"));
        EXPECT_TRUE(p->titlecontent->Bold());
        EXPECT_EQ(p->titlecontent->TextColor(), QColor(0x26, 0x5A, 0xAD));
        for (cvInfo *icon : {p->cvNoteInfo, p->cvNoteGraph, p->cvNoteTable, p->cvNoteFlag})
            EXPECT_TRUE(icon->Backdrop.isNull());
        for (cvInfo *icon : {p->cvNoteInfo, p->cvNoteGraph, p->cvNoteTable})
            EXPECT_FALSE(icon->isEnabled());
        EXPECT_EQ(p->ntmpID, globalStuff::kJournalID);
        EXPECT_EQ(editor().text(), QStringLiteral("dear diary\r"));
        // Back on the equity: icons, plain black title.
        strip().selectTab(0);
        EXPECT_EQ(p->titlecontent->TextFont(), QStringLiteral("System"));
        EXPECT_FALSE(p->titlecontent->Bold());
        EXPECT_EQ(p->titlecontent->TextColor(), QColor(Qt::black));
        for (cvInfo *icon : {p->cvNoteInfo, p->cvNoteGraph, p->cvNoteTable})
            EXPECT_TRUE(icon->isEnabled());
        EXPECT_EQ(p->ntmpID, kAbc);
    }
}

TEST_F(NotePadTest, OpenedThroughTheJournalOpenerTheJournalShowsItsStoredText)
{
    globalStuff::mDb->SqlExecute(QStringLiteral("update Equity set NoteDB = ? where equityIDDB = ?"),
                                 {QStringLiteral("  kept  \r\r"), globalStuff::kJournalID});
    globalStuff::OpenJournal();
    EXPECT_EQ(active().label, QStringLiteral("Journal"));
    EXPECT_EQ(editor().text(), QStringLiteral("kept\r"));
    EXPECT_FALSE(active().labeltextchanged);
}

TEST_F(NotePadTest, TheEquityTitleTakesFetchedFiguresByTheirRules)
{
    // The stored figures as the list shows them: "$20.50", "$10.00", "$1.20";
    // the mask writes no leading zero ("$.50").
    const struct {
        const char *what;
        int tab;  // 1 update list shown, 0 portfolio
        const char *high, *low, *dividend;
        const char *line2;
    } cases[] = {
        {"portfolio tab shows stored", 0, "30", "5", "2", "$20.50.....$10.00.....$15.00.....$1.20"},
        {"higher high, lower low, other dividend", 1, "30", "5", "2", "$30.00.....$5.00.....$15.00.....$2.00"},
        {"lower high and higher low stay", 1, "19", "11", "1.20", "$20.50.....$10.00.....$15.00.....$1.20"},
        {"equal figures stay", 1, "20.50", "10", "1.2", "$20.50.....$10.00.....$15.00.....$1.20"},
        {"missing high and low never replace", 1, "", "", "1.2", "$20.50.....$10.00.....$15.00.....$1.20"},
        {"lower dividend replaces", 1, "", "", "0.9", "$20.50.....$10.00.....$15.00.....$.90"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        w->equityTP->setCurrentIndex(c.tab);
        w->fetchLB->DeleteAllRows();
        // An index row and a heading row carry the id too: never matched.
        w->fetchLB->AddRow(fetchRow(QStringLiteral("Dow Jones Industrial Average"), kAbc, "99", "1", "9"));
        w->fetchLB->AddRow(fetchRow(QStringLiteral("ABC - Abc Inc ....."), kAbc, QString::fromUtf8(c.high),
                                    QString::fromUtf8(c.low), QString::fromUtf8(c.dividend)));
        // Only the first equity row counts.
        w->fetchLB->AddRow(fetchRow(QStringLiteral("ABC - again ....."), kAbc, "99", "1", "9"));
        NotePadWin::destroyInstance();
        openNote(kAbc);
        const QStringList lines = pad()->titlecontent->text().split(cr);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], QStringLiteral("ABC - Abc Inc"));
        EXPECT_EQ(lines[1], QLatin1String(c.line2));
        EXPECT_EQ(lines[2], QStringLiteral("Market Perform"));
        w->equityTP->setCurrentIndex(0);
    }
}

TEST_F(NotePadTest, TitleFiguresCompareAsAmountsWithThousandsAndSuffixCurrencies)
{
    w->equityTP->setCurrentIndex(1);
    w->fetchLB->DeleteAllRows();
    // "$1,250.00" is 1250: a fetched 1,100 is no higher; 950 is no lower than 900.
    w->fetchLB->AddRow(fetchRow(QStringLiteral("BHP - Bhp Ltd ....."), kBhp, "1,100", "950", "0.5"));
    // London's suffix mark: "3.00p" is 3, so a fetched 4 is higher.
    w->fetchLB->AddRow(fetchRow(QStringLiteral("BARC - Barclays ....."), kBarc, "4", "2.5", "0.1"));
    openNote(kBhp);
    EXPECT_EQ(pad()->titlecontent->text().split(cr).value(1), QStringLiteral("$1,250.00.....$900.00.....$.00.....$.50"));
    openNote(kBarc);
    EXPECT_EQ(pad()->titlecontent->text().split(cr).value(1), QStringLiteral("4.00p.....2.00p......00p......10p"));
}

TEST_F(NotePadTest, FlagsByCountryWhileFlagsAreOn)
{
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        globalStuff::FlagsOn = on;
        NotePadWin::destroyInstance();
        const struct {
            QString id;
            const std::vector<QImage> *flag;
        } cases[] = {{kAbc, &globalStuff::starsstripes}, {kBhp, &globalStuff::ausflag}, {kBarc, &globalStuff::britflag}};
        for (const auto &c : cases) {
            openNote(c.id);
            EXPECT_EQ(pad()->cvNoteFlag->Backdrop, on ? c.flag->at(0) : QImage());
        }
        globalStuff::DoDynNotesNB(QStringLiteral("Journal"), globalStuff::kJournalID, QStringLiteral("0"), {});
        EXPECT_TRUE(pad()->cvNoteFlag->Backdrop.isNull());
    }
    // A Canadian note: the maple leaf.
    globalStuff::FlagsOn = true;
    globalStuff::DoDynNotesNB(QStringLiteral("RY Royal Bank"), QStringLiteral("20080101.000009"), QStringLiteral("0"), {});
    EXPECT_EQ(pad()->cvNoteFlag->Backdrop, globalStuff::mapleleaf[0]);
}

TEST_F(NotePadTest, TheInformationIconFollowsTheNetwork)
{
    Reachability::setTestNetworkUp(false);
    openNote(kAbc);
    EXPECT_EQ(pad()->cvNoteInfo->Backdrop, globalStuff::infoicon[1]);
    EXPECT_TRUE(pad()->cvNoteInfo->isEnabled());
    Reachability::setTestNetworkUp(true);
    pad()->Event_EnableMenuItems();
    EXPECT_EQ(pad()->cvNoteInfo->Backdrop, globalStuff::infoicon[0]);
    Reachability::setTestNetworkUp(false);
    pad()->Event_EnableMenuItems();
    EXPECT_EQ(pad()->cvNoteInfo->Backdrop, globalStuff::infoicon[1]);
    // The journal's page keeps no icon.
    globalStuff::OpenJournal();
    pad()->Event_EnableMenuItems();
    EXPECT_TRUE(pad()->cvNoteInfo->Backdrop.isNull());
}

TEST_F(NotePadTest, TheKeptLineChoosesTheInsertionPointAndScroll)
{
    openNote(kBhp); // three lines: "first line", "second line", "third line"
    // A new tab: the end, and the line after the last kept.
    EXPECT_EQ(editor().SelStart(), editor().Length());
    EXPECT_EQ(active().labelCursor, 4);

    // Sixty lines of eight characters with their returns, more than the
    // editor shows: line k starts at 8k; line 60 is the empty one after the
    // final return, at the end (480).
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("line %1").arg(i, 2, 10, QLatin1Char('0'));
    const QString note = lines.join(QLatin1Char('\r'));
    constexpr int kEnd = 480;
    // The first line shown is the kept one, as far as the editor scrolls.
    const struct {
        int kept;
        int position, keptAfter;
    } cases[] = {
        {0, kEnd, 61},  // never placed: the end, the line after the last
        {1, 9, 1},      // one after the start of the line
        {20, 161, 20},
        {59, 473, 59},  // the last line with text
        {60, kEnd, 60}, // the last line (after the final return): the end
        {99, kEnd, 99}, // past the text: clamped to the end
    };
    for (const bool journal : {false, true}) {
        if (journal)
            globalStuff::OpenJournal();
        NoteTab &tab = active();
        ASSERT_EQ(tab.label.compare(QStringLiteral("Journal"), Qt::CaseInsensitive) == 0, journal);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << (journal ? "journal " : "equity ") << c.kept);
            tab.labelEditField = note;
            tab.labelCursor = c.kept;
            pad()->activateNote(tab);
            ASSERT_EQ(editor().Length(), kEnd);
            EXPECT_EQ(editor().SelStart(), c.position);
            EXPECT_EQ(tab.labelCursor, c.keptAfter);
            const QScrollBar &bar = *editor().verticalScrollBar();
            ASSERT_GT(bar.maximum(), 20) << "the editor shows all of the note";
            EXPECT_EQ(editor().ScrollPosition(), std::min(c.keptAfter, bar.maximum()));
        }
        // Left and shown again, the note keeps its line.
        tab.labelCursor = 20;
        pad()->activateNote(tab);
        tab.deactivate();
        EXPECT_EQ(tab.labelCursor, 20);
        EXPECT_EQ(tab.labelEditField, note);
    }
}

TEST_F(NotePadTest, ReactivationShowsTheKeptTextTrimmedWithOneReturn)
{
    openNote(kAbc);
    typeAt(editor().Length() - 1, QStringLiteral(" more  "));
    QTest::keyClick(&editor(), Qt::Key_Return);
    QTest::keyClick(&editor(), Qt::Key_Return);
    // Front again: no deactivation first; the tab's text comes back.
    pad()->activateNote(active());
    EXPECT_EQ(editor().text(), QStringLiteral("abc note more\r"));
    EXPECT_TRUE(active().labeltextchanged);
    EXPECT_EQ(savePicture(), Pictures::nbsavenoteall());
    // An activation of the window does the same.
    ASSERT_TRUE(testsupport::showInFront(w));
    ASSERT_TRUE(testsupport::showInFront(pad()));
    EXPECT_EQ(editor().text(), QStringLiteral("abc note more\r"));
}
