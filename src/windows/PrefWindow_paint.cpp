// The painters of the preferences pages: the title art, the stochastic
// title, the group title or flag row, and the explanations beside the boxes
// and menus. Each works the page out from the controls (the first choice of
// prefMvMenu(0), the help box shown) and marks a setting's key letter with
// a line two pixels wide under it. They draw only; the page switch has
// placed and captioned the controls.

#include "windows/PrefWindow.h"

#include "app/Pictures.h"
#include "platform/ui/Access.h"
#include "platform/ui/Fitting.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

struct Line {
    int x, y;
    const char *text;
};

// The letter by which a setting is reached from the keyboard: its line and
// its place in that line, and the row of the two-pixel line drawn under it.
struct KeyLetter {
    int line = -1; // -1: no key letter
    int letter = 0;
    int y = 0;
};

struct Caption {
    const char *marker; // the page marker, or "" for the help page's test
    std::vector<Line> lines;
    KeyLetter key;
};

// The underline spans the key letter as drawn at the caption's size.
void underline(plat::Graphics &g, const Caption &c)
{
    if (c.key.line < 0)
        return;
    const Line &l = c.lines[size_t(c.key.line)];
    const QString text = QString::fromUtf8(l.text);
    const int from = l.x + g.StringWidth(text.left(c.key.letter));
    const int to = l.x + g.StringWidth(text.left(c.key.letter + 1)) - 1;
    // Two rows, the key row and the one above, and no wider than the
    // letter: a stroked line's caps would pass a letter at the left edge.
    g.FillRect(from, c.key.y - 1, to - from + 1, 2);
}

// A caption's lines keep their places; where one would pass the canvas's
// right edge at the asked size, the whole caption is drawn at the largest
// size at which every line ends inside.
void draw(plat::Graphics &g, const Caption &c)
{
    g.setTextSize(plat::FittingTextSize(g.font(), g.TextSize(), [&c, &g](const QFontMetrics &fm) {
        for (const Line &l : c.lines)
            if (l.x + fm.horizontalAdvance(QString::fromUtf8(l.text)) > g.Width())
                return false;
        return true;
    }));
    // A line whose letters would hang below the canvas (a last line at its
    // foot) is raised just enough to show them whole.
    const int descent = QFontMetrics(g.font()).descent();
    for (const Line &l : c.lines)
        g.DrawString(QString::fromUtf8(l.text), l.x, std::min(l.y, g.Height() - descent));
    underline(g, c);
}

bool isPage(const QString &marker, const char *page)
{
    return !marker.isEmpty() && marker.compare(QLatin1String(page), Qt::CaseInsensitive) == 0;
}

// The explanations of elements 0 to 2 by page marker; "" on element 0 is
// the help page (prefMvMenu(0) hidden), tested first.
const std::vector<Caption> &explanations(int element)
{
    static const std::vector<Caption> table[3] = {
        {{"", {{0, 14, "Set How the Close Icon Functions"}}, {0, 12, 15}},
         {"0", {{0, 14, "Save XML As...or Load XML From..."}}, {0, 6, 15}},
         {"15 secs", {{0, 14, "Use Flags to identify equities' Country of Origin"}}, {0, 4, 15}}},
        {{"0", {{0, 9, "SynchroniZe height...(table)"}, {0, 21, "to that of the Brackwell main window"}},
          {0, 9, 10}},
         {"15 secs", {{0, 9, "Exclude..."}, {0, 21, "Business Holidays from all Tables & Graphs"}}, {0, 0, 10}},
         {"95%", {{0, 9, "Save..."}, {0, 21, "Brackwell main window position on exit"}}, {0, 0, 10}},
         {"5 days", {{0, 10, "Set toolbar and fetch listbox icon"}, {0, 21, "caPtions to display or not"}},
          {1, 2, 22}}},
        {{"0",
          {{7, 11, "If set aboVe '0' the graph will"},
           {0, 21, "include a red line to denote this"},
           {16, 32, "percentage below cost"}},
          {0, 10, 12}},
         {"15 secs", {{21, 10, "How long to Wait before"}, {0, 21, "Brackwell cancels a 'Fetch'"}}, {0, 12, 11}},
         {"95%", {{4, 10, "As a percentage of the monitor"}, {5, 21, "Height (see Help for more info)"}},
          {1, 0, 21}},
         {"5 days", {{12, 10, "Set number of days for"}, {5, 21, "Retrieval of historical data"}}, {1, 0, 21}}},
    };
    return table[element];
}

// The explanation that holds on the page (the help page: menu 0 hidden).
const Caption *explanation(int element, const QString &marker, bool helpPage)
{
    for (const Caption &c : explanations(element)) {
        const bool holds = *c.marker == '\0' ? helpPage : isPage(marker, c.marker);
        if (holds)
            return &c;
    }
    return nullptr;
}

// The heading over the group's first row, by page; none on the flags page,
// which draws its row of flags instead.
const Caption *heading(const QString &marker, bool helpPage)
{
    static const Caption help = {"", {{0, 14, "Setting Action of the Close Icon"}}, {}};
    static const Caption pages[] = {{"0", {{0, 14, "Archive XML Menu Setting"}}, {}},
                                    {"5 days", {{0, 14, "Autofetch Delay"}}, {0, 0, 15}},
                                    {"95%", {{0, 14, "Default EXchange"}}, {0, 9, 15}}};
    if (helpPage)
        return &help;
    for (const Caption &c : pages)
        if (isPage(marker, c.marker))
            return &c;
    return nullptr;
}

// A caption's lines as one text.
QString spoken(const Caption &c)
{
    QStringList lines;
    for (const Line &l : c.lines)
        lines << QString::fromUtf8(l.text);
    return lines.join(QLatin1Char(' '));
}

// The least room between a flag of the flag row and its name.
constexpr int kFlagGap = 2;

const Caption kStochastic = {"", {{15, 16, "Default StochastIc Setting"}}, {0, 16, 17}};
const Caption kHelpTags = {"", {{0, 49, "Display HelpTags when mouse is over an oBject"}}, {0, 40, 50}};
const Caption kCleanButton = {"",
                              {{0, 9, "This pushbutton deletes the applications"},
                               {0, 20, "folder /Charts and all its subfolders including"},
                               {0, 31, "the database and xml files and their."},
                               {0, 42, "subfolders.  This information was moved"},
                               {0, 53, "to /Application Support during installation."}},
                              {}};

} // namespace

void PrefWindow::prefNBTitle_Paint(plat::Graphics &g)
{
    if (const QImage *title = Pictures::preftitle())
        plat::DrawPictureIn(g, *title, QRect(36, 0, g.Width() - 36, g.Height()));
}

void PrefWindow::prefMVStoch_Paint(plat::Graphics &g)
{
    g.setTextFont(QStringLiteral("Helvetica"));
    g.setTextSize(11);
    draw(g, kStochastic);
}

void PrefWindow::prefMVCanvas_Paint(plat::Graphics &g)
{
    const QString marker = pageMarker();
    if (const Caption *h = heading(marker, !prefMVHelp->isHidden())) {
        g.setTextFont(QStringLiteral("Helvetica"));
        g.setTextSize(12);
        draw(g, *h);
    } else if (isPage(marker, "15 secs")) {
        g.setTextSize(9);
        // The names stand at fixed places; the flags follow the measured
        // widths of the names before them (the last gap is 23), but never
        // reach their own name: where the names are wider than the places
        // were measured for, a flag stands just before its name.
        const int us = g.StringWidth(QStringLiteral("Canada")) + 25;
        const int aus = us + g.StringWidth(QStringLiteral("USA")) + 25;
        const int brit = aus + g.StringWidth(QStringLiteral("Australia")) + 23;
        auto flagAt = [&g](const std::vector<QImage> &flags, int x, int y, int name) {
            if (flags.empty() || flags[0].isNull())
                return;
            g.DrawPicture(flags[0], std::min(x, name - kFlagGap - flags[0].width()), y);
        };
        flagAt(globalStuff::mapleleaf, 0, 2, 14);
        g.DrawString(QStringLiteral("Canada"), 14, 14);
        flagAt(globalStuff::starsstripes, us, 4, 72);
        g.DrawString(QStringLiteral("USA"), 72, 14);
        flagAt(globalStuff::ausflag, aus, 4, 113);
        g.DrawString(QStringLiteral("Australia"), 113, 14);
        flagAt(globalStuff::britflag, brit, 4, 176);
        g.DrawString(QStringLiteral("England"), 176, 14);
    }
}

void PrefWindow::prefMvCBText_Paint(int index, plat::Graphics &g)
{
    g.setTextFont(QStringLiteral("Helvetica"));
    g.setTextSize(11);
    if (index == 3) {
        draw(g, kHelpTags);
        return;
    }
    if (index == 4) {
        draw(g, kCleanButton);
        return;
    }
    if (index < 0 || index > 2)
        return;
    if (const Caption *c = explanation(index, pageMarker(), prefMvMenu[0]->isHidden()))
        draw(g, *c);
}

void PrefWindow::nameByCaptions()
{
    // Each box and menu is named by the text painted beside or over it on
    // this page; the first menu by its section's title.
    const auto name = [](QWidget *control, const QString &text) {
        plat::nameControl(control, control->objectName(), text);
    };
    for (int i = 0; i < 2; ++i)
        if (const Caption *c = explanation(i, pageMarker(), prefMvMenu[0]->isHidden()))
            name(prefMvCB[size_t(i)], spoken(*c));
    name(prefMvMenu[0], prefMvText[2]->text());
    if (const Caption *h = heading(pageMarker(), !prefMVHelp->isHidden()))
        name(prefMvMenu[1], spoken(*h));
    name(prefMvMenu[2], spoken(kStochastic));
    name(prefMVHelp, spoken(kHelpTags));
}
