// A static text takes the largest size, up to the one asked, at which its
// text fits its place, and chooses again whenever the text, the place, the
// size asked, the weight, the wrapping or the font change: whatever a label
// went through, it shows the size a label made afresh in its last state
// would show.

#include "platform/ui/Graphics.h"
#include "platform/ui/StaticText.h"

#include <QFont>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kShort = QStringLiteral("Target:");
const QString kLong = QStringLiteral("Symbol - Company Name and more");

// What a label is given: its place, the size asked (or a font set on it),
// weight, wrapping and text.
struct LabelState {
    QString text;
    QSize place{150, 20};
    int size = 12;
    bool bold = false;
    bool wrap = false;
    int fontSet = 0; // a font of this pixel size set on the label itself
};

// The text last, so a label made afresh is fitted once, in this state.
void give(plat::StaticText &label, const LabelState &s)
{
    label.resize(s.place);
    label.setTextSize(s.size);
    label.setBold(s.bold);
    if (s.fontSet > 0)
        label.setFont(plat::ProgramFont(s.fontSet));
    label.setWordWrap(s.wrap);
    label.setText(s.text);
}

int shownSize(const plat::StaticText &label)
{
    return label.font().pixelSize();
}

// The size a label made and shown in the state shows.
int freshSize(const LabelState &s)
{
    QWidget window;
    window.resize(500, 100);
    auto *label = new plat::StaticText(&window);
    give(*label, s);
    window.show();
    return shownSize(*label);
}

struct FitCase {
    const char *what;
    LabelState from, to;
};

TEST(StaticTextFit, EachChangeShowsTheSizeAFreshLabelWouldShow)
{
    const LabelState longText{kLong};
    auto with = [](LabelState s, auto change) {
        change(s);
        return s;
    };
    const FitCase cases[] = {
        {"a long text, then a short one", longText, {kShort}},
        {"a short text, then a long one", {kShort}, longText},
        {"a narrow place made wide", with(longText, [](auto &s) { s.place = {60, 20}; }),
         with(longText, [](auto &s) { s.place = {400, 20}; })},
        {"a wide place made narrow", with(longText, [](auto &s) { s.place = {400, 20}; }),
         with(longText, [](auto &s) { s.place = {60, 20}; })},
        {"a place made lower", with(longText, [](auto &s) { s.place = {120, 40}; s.wrap = true; }),
         with(longText, [](auto &s) { s.place = {120, 14}; s.wrap = true; })},
        {"a smaller size asked", with(longText, [](auto &s) { s.size = 14; }),
         with(longText, [](auto &s) { s.size = 9; })},
        {"bold, then plain", with(longText, [](auto &s) { s.bold = true; }), longText},
        {"a font set on the label", with(longText, [](auto &s) { s.fontSet = 14; }),
         with(longText, [](auto &s) { s.fontSet = 10; })},
        {"wrapping turned on", with(longText, [](auto &s) { s.place = {120, 40}; }),
         with(longText, [](auto &s) { s.place = {120, 40}; s.wrap = true; })},
    };
    for (const FitCase &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(500, 100);
        auto *label = new plat::StaticText(&window);
        give(*label, c.from);
        window.show();
        const int first = shownSize(*label);
        ASSERT_EQ(first, freshSize(c.from));
        give(*label, c.to);
        // Wrapping is read when the label is shown or changes place.
        label->hide();
        label->show();
        EXPECT_EQ(shownSize(*label), freshSize(c.to)) << "shown first at " << first;
    }
}

TEST(StaticTextFit, TheCasesReachBelowTheSizeAsked)
{
    // The table above is only worth something where the long text does not
    // fit: at 12 pixels it needs more than 150, and far less than 400.
    EXPECT_LT(freshSize({kLong}), 12);
    EXPECT_EQ(freshSize({kLong, {400, 20}}), 12);
    EXPECT_EQ(freshSize({kShort}), 12);
}

} // namespace

namespace {

// A window's labels are given their place, text, size and wrapping one at
// a time while it is made; only the state a label is shown in is fitted.
// Hidden, a label carries the size asked for; shown, the size that fits;
// and a shown label is fitted again at once on each change.
TEST(StaticTextFit, AHiddenLabelIsFittedWhenShownAndAShownOneAtEachChange)
{
    QWidget window;
    window.resize(500, 100);
    auto *label = new plat::StaticText(&window);
    give(*label, {kLong});
    EXPECT_EQ(shownSize(*label), 12) << "fitted while hidden";

    window.show();
    const int fitted = freshSize({kLong});
    ASSERT_LT(fitted, 12);
    EXPECT_EQ(shownSize(*label), fitted);

    label->setText(kShort);
    EXPECT_EQ(shownSize(*label), 12);
    label->setText(kLong);
    EXPECT_EQ(shownSize(*label), fitted);
    label->resize(400, 20);
    EXPECT_EQ(shownSize(*label), 12);

    // Hidden again, it is fitted once more when shown.
    window.hide();
    label->resize(150, 20);
    EXPECT_EQ(shownSize(*label), 12);
    window.show();
    EXPECT_EQ(shownSize(*label), fitted);
}

} // namespace
