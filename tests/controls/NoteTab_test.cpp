/*
 * Checks a single tab's state: its colours, measured width, label split, height, hot key code and
 * the note text it keeps. Measuring and splitting are tested on tabs without a strip, heights and
 * key codes through a header that fills them in. The last two tests need a NotePadHost, because a
 * note tab reads its text and cursor line from the window's editor when deactivated and writes
 * them back when shown again.
 */
#include "NoteBookTestHosts.h"

#include "TabMeasure.h"
#include "controls/NoteTab.h"

#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

using tabmeasure::minWidth;

// The width of a text in the tabs' label style.
int measured(const QString &text) { return tabmeasure::textWidth(text, 12, false, QStringLiteral("Helvetica")); }

} // namespace

TEST(NoteTab, StartsWithTheDefaultColoursAndFields)
{
    NoteTab tab(QStringLiteral("Journal"), QStringLiteral("00000000.000000"), QStringLiteral("x"));
    // The two colours follow the active state: black on white here, yellow on blue after
    // activate(). The index stays -1 because no strip holds the tab.
    EXPECT_EQ(tab.labelColor(), QColor(Qt::black));
    EXPECT_EQ(tab.labelBackgroundColor(), QColor(Qt::white));
    EXPECT_EQ(tab.labelFont, QStringLiteral("System"));
    EXPECT_EQ(tab.labelIndex, -1);
    EXPECT_TRUE(tab.labelSpiral);
    EXPECT_FALSE(tab.labelHotKey.has_value());
    tab.labelHotKey = Qt::Key_G; // a preference tab: no NotePad to fill
    tab.activate();
    EXPECT_EQ(tab.labelColor(), QColor(0xFF, 0xF7, 0x2A));
    EXPECT_EQ(tab.labelBackgroundColor(), QColor(0x3C, 0x7E, 0xEC));
}

// The text measured for a label, and the padding that is measured but
// never stored in the label.
TEST(NoteTab, MinWidthMeasuresTheLongerLineOfATwoLineLabel)
{
    // The break in these labels is the last space at or before half the length. "Industry Sector
    // Preferences" has 27 characters and spaces at 8 and 15, so it breaks at 8 and the second line
    // is the longer. Without a space, 15 letters are cut after 7 and a hyphen is added. A truncate
    // of 0 keeps one line, and a label of one character or none is measured with a blank on both
    // sides.
    struct Case {
        const char *label;
        int truncate;
        const char *measuredText;
    } cases[] = {
        {"Main Window Preferences", 12, "Main Window"},
        {"Industry Sector Preferences", 12, "Sector Preferences"},
        {"Help & Other Settings", 12, "Other Settings"},
        {"Global Preferences", 12, "Preferences"},
        {"ABCDEFGHIJKLMNO", 12, "ABCDEFG-"},
        {"AB CDEFGHIJKLMNOPQRS", 12, "CDEFGHIJKLMNOPQRS"},
        {"Global Preferences", 0, "Global Preferences"},
        {"  a very long note label indeed ", 0, "  a very long note label indeed "},
        {"A", 0, " A "},
        {"ABC", 0, "ABC"},
        {"", 0, "  "},
    };
    for (const Case &c : cases) {
        NoteTab tab(QLatin1String(c.label), {}, {});
        // Font and size must match those in measured(), or the two widths could not be compared.
        tab.labelFont = QStringLiteral("Helvetica");
        tab.labelSize = 12;
        tab.labelTruncate = c.truncate;
        EXPECT_EQ(minWidth(tab), 20 + measured(QLatin1String(c.measuredText))) << c.label;
        // minWidth() both returns the width and stores it in the tab.
        EXPECT_EQ(tab.labelMinWidth, 20 + measured(QLatin1String(c.measuredText))) << c.label;
        EXPECT_EQ(tab.label, QLatin1String(c.label)) << "padding is not stored";
    }
}

TEST(NoteTab, SplitPutsTheThirdSpaceOrAHyphenBetweenTheLines)
{
    struct Case {
        const char *label, *line1, *line2;
        bool hyphen;
    } cases[] = {
        {"Main Window Preferences", "Main Window", "Preferences", false},
        {"Industry Sector Preferences", "Industry", "Sector Preferences", false},
        {"ABCDEFGHIJ", "ABCDE-", "FGHIJ", true},
        {"ABCDEFGHIJK", "ABCDE-", "FGHIJK", true},
    };
    for (const Case &c : cases) {
        const LabelLines lines = SplitLabel(QLatin1String(c.label), QLatin1String(c.label));
        EXPECT_EQ(lines.line1, QLatin1String(c.line1));
        EXPECT_EQ(lines.line2, QLatin1String(c.line2));
        EXPECT_EQ(lines.hyphen, c.hyphen);
    }
}

TEST(NoteTab, HeightsAndHotKeyCodesComeFromTheStrip)
{
    NoteBookContainer nb;
    NoteBookHeader &h = *nb.NBHeader();
    h.hdrTruncate = 12;
    // Surrounding blanks do not count: the third label has 16 characters but 12 once trimmed, so
    // it stays on one line. A key must be a single letter of either case; a digit, two letters or
    // an empty text leave the code unset.
    const struct {
        const char *label, *key;
        int height;
        std::optional<quint32> code;
    } cases[] = {
        {"Thirteen char", "g", 55, Qt::Key_G},
        {"Twelve chars", "G", 27, Qt::Key_G},
        {"  Twelve chars  ", "", 27, std::nullopt},
        {"Some", "GH", 27, std::nullopt},
        {"Other", "7", 27, std::nullopt},
    };
    for (const auto &c : cases) {
        NoteBookHeader::TabArgs args = noteArgs(QLatin1String(c.label));
        args.hotKey = QLatin1String(c.key);
        h.addBulk(args);
        EXPECT_EQ(h.tabList.last()->getLabelHeight(), c.height) << c.label;
        EXPECT_EQ(h.tabList.last()->labelHotKey, c.code) << c.label;
    }
    h.setLabelSize(12); // its two-line height is twice the one-line one
    EXPECT_EQ(h.tabList[0]->labelHeight, 54);

    NoteBookHeader bare; // before its key table is loaded every letter is 0
    bare.addBulk(noteArgs(QStringLiteral("Some"), QString()));
    // setLabelStyle() works on the active tab, and addBulk() has not made one active, so the index
    // is set first.
    bare.hdrActiveTab = 0;
    bare.setLabelStyle(QString(), false, false, false, QStringLiteral("g"));
    // The code is set but zero, which differs from the unset code of a tab without a key.
    EXPECT_EQ(bare.tabList[0]->labelHotKey, 0u);
    EXPECT_EQ(KeyName(Qt::Key_O), QStringLiteral("O"));
}

TEST(NoteTab, DeactivateKeepsTheNoteOnlyForANoteTab)
{
    NotePadHost pad;
    pad.nbEditField->setPlainText(QStringLiteral("   first\nsecond\nthird\n"));
    QTextCursor cursor(pad.nbEditField->document()->findBlockByNumber(1));
    pad.nbEditField->setTextCursor(cursor);

    NoteTab pref(QStringLiteral("Global"), {}, {});
    // The hot key marks a preference tab, so deactivate() clears its active flag but leaves the
    // editor's text alone, even though a NotePad is open.
    pref.labelHotKey = Qt::Key_G;
    pref.labelActive = true;
    pref.deactivate();
    EXPECT_FALSE(pref.labelActive);
    EXPECT_TRUE(pref.labelEditField.isEmpty());
    EXPECT_EQ(pref.labelCursor, 0);

    NoteTab note(QStringLiteral("ABC"), QStringLiteral("20240101.101010"), {});
    note.labelActive = true;
    note.deactivate();
    EXPECT_FALSE(note.labelActive);
    // The kept text is trimmed at both ends and its line breaks become carriage returns. The
    // cursor is kept as a line number counted from 0, so the second line gives 1.
    EXPECT_EQ(note.labelEditField, QStringLiteral("first\rsecond\rthird"));
    EXPECT_EQ(note.labelCursor, 1);
}

TEST(NoteTab, ANoteKeepsItsTextAndCursorLineAcrossASwitch)
{
    NotePadHost pad;
    pad.show();
    pad.addNote(QStringLiteral("ABC Corp"), QStringLiteral("1"), QStringLiteral("one\rtwo\rthree"));
    // A first showing puts the cursor at the end, the line after the last.
    EXPECT_EQ(pad.nbEditField->toPlainText(), QStringLiteral("one\ntwo\nthree\n"));
    // The end of the text: 3 + 1 + 3 + 1 + 5 characters and the line break added on showing make
    // 14.
    EXPECT_EQ(pad.nbEditField->textCursor().position(), 14);
    EXPECT_EQ(pad.strip().tabList[0]->labelCursor, 4);

    pad.nbEditField->setPlainText(QStringLiteral("one\ntwo edited\nthree"));
    // The cursor is placed after the text, since setPlainText() resets it.
    pad.nbEditField->setTextCursor(QTextCursor(pad.nbEditField->document()->findBlockByNumber(1)));
    // Adding a note activates it and so deactivates the first, which is when the edited text and
    // its cursor line are kept.
    pad.addNote(QStringLiteral("XYZ Inc"), QStringLiteral("2"), QStringLiteral("other"));
    EXPECT_EQ(pad.nbEditField->toPlainText(), QStringLiteral("other\n"));

    pad.strip().selectTab(0);
    EXPECT_EQ(pad.nbEditField->toPlainText(), QStringLiteral("one\ntwo edited\nthree\n"));
    // One character after the start of the kept line.
    EXPECT_EQ(pad.nbEditField->textCursor().position(), 5);
    EXPECT_TRUE(pad.strip().tabList[0]->labelActive);
    EXPECT_FALSE(pad.strip().tabList[1]->labelActive);
}
