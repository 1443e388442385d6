#pragma once
// One tab of the vertical, spiral-bound notebook strip (NoteBookHeader): what
// identifies its page, how its label looks, where the strip last placed it,
// and, for a NotePad tab, the note editor's text and cursor line while
// another tab is showing. A tab with a hot-key letter belongs to the
// preferences window, one without to the NotePad.

#include "controls/TabLabel.h"

#include <array>
#include <optional>

// The key codes of the letters A to Z (Qt's), in letter order: the strip's
// key table, the held-key test, a tab's underlined letter and the choice of
// a preferences page all read this one table.
inline constexpr std::array<quint32, 26> kLetterKeyCodes = {
    Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_F, Qt::Key_G,
    Qt::Key_H, Qt::Key_I, Qt::Key_J, Qt::Key_K, Qt::Key_L, Qt::Key_M, Qt::Key_N,
    Qt::Key_O, Qt::Key_P, Qt::Key_Q, Qt::Key_R, Qt::Key_S, Qt::Key_T, Qt::Key_U,
    Qt::Key_V, Qt::Key_W, Qt::Key_X, Qt::Key_Y, Qt::Key_Z};

// The letter of a key code of that table ("" for any other code).
QString KeyName(quint32 code);

// A label's two lines when it is too long for one: split at a space near
// its first third, or, without a space, halved with a hyphen. Positions come
// from `source`, the characters from `shown` (the same text, perhaps with
// one letter upper-cased).
struct LabelLines {
    QString line1, line2;
    bool hyphen = false;
};
LabelLines SplitLabel(const QString &source, const QString &shown);

class NoteTab : public TabLabel {
public:
    NoteTab(const QString &label, const QVariant &id, const QVariant &content);

    int labelActiveTop = 0;
    int labelActiveBottom = 0;
    bool labelSpiral = true;
    int labelHeight = 0;
    int labelTruncate = 0;
    std::optional<quint32> labelHotKey;
    QString labelEditField;
    int labelCursor = 0;
    bool labeltextchanged = false;
    // The note as the tab was opened with it or last saved it: an edit
    // counts when the text differs from this.
    QString labelSavedNote;

    // A label longer than labelTruncate characters (blanks at its ends not
    // counted) is shown on two lines.
    bool twoLines() const;

    int getMinWidth(plat::Graphics &g);
    // The text the tab's width is measured by (20 pixels narrower than the
    // tab): the longer line of a two-line label, a short label with a blank
    // each side.
    QString measuredText() const;
    void draw(plat::Graphics &g, int top, int baseline) const;
    void deactivate();
    void activate();
    int getLabelHeight() const { return labelHeight; }

    // The note's text and insertion point put back into the NotePad's
    // editor, as the page of this tab is shown.
    void showNote();

private:
    void keepNote();
};
