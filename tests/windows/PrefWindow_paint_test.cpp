// The painted pages, read back from grabbed images: each key letter's
// underline and the place of each caption's first text (its width from the
// font's own metrics), the flag row following the measured names, and the
// help page's and stochastic title's fixed texts.

#include "PrefFixture.h"

#include "platform/ui/Graphics.h"

namespace {

// The key letter: its line (drawn at keyX), its place in it, and the row
// of its underline (0: no key letter).
struct Key {
    const char *line = nullptr; // nullptr: the first text
    int keyX = 0, letter = 0, row = 0;
};

struct Painted {
    int page;
    const char *canvas;
    const char *text; // the first text: drawn at (x, y)
    int x, y;
    Key key;
};

QImage grabbed(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool dark(const QImage &img, int x, int y)
{
    return img.valid(x, y) && img.pixelColor(x, y).lightness() < 100;
}

// The leftmost and rightmost inked columns in rows y0..y1.
std::pair<int, int> inkColumns(const QImage &img, int y0, int y1)
{
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = std::max(0, y0); y <= std::min(img.height() - 1, y1); ++y)
            if (img.pixelColor(x, y).lightness() < 160) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

int textWidth(const QString &text, int size)
{
    QImage scratch(10, 10, QImage::Format_RGB32);
    QPainter painter(&scratch);
    plat::Graphics g(painter, 10, 10);
    g.setTextFont(QStringLiteral("Helvetica"));
    g.setTextSize(size);
    return g.StringWidth(text);
}

} // namespace

TEST_F(PrefTest, CaptionsAndKeyLettersArePaintedPerPage)
{
    open();
    const Painted table[] = {
        {G, "prefMvCBText0", "Use Flags to identify equities' Country of Origin", 0, 14, {nullptr, 0, 4, 15}},
        {G, "prefMvCBText1", "Exclude...", 0, 9, {nullptr, 0, 0, 10}},
        {G, "prefMvCBText2", "How long to Wait before", 21, 10, {nullptr, 21, 12, 11}},
        {M, "prefMvCBText1", "Save...", 0, 9, {nullptr, 0, 0, 10}},
        {M, "prefMvCBText2", "As a percentage of the monitor", 4, 10, {"Height (see Help for more info)", 5, 0, 21}},
        {M, "prefMVCanvas", "Default EXchange", 0, 14, {nullptr, 0, 9, 15}},
        {U, "prefMvCBText1", "Set toolbar and fetch listbox icon", 0, 10, {"caPtions to display or not", 0, 2, 22}},
        {U, "prefMvCBText2", "Set number of days for", 12, 10, {"Retrieval of historical data", 5, 0, 21}},
        {U, "prefMVCanvas", "Autofetch Delay", 0, 14, {nullptr, 0, 0, 15}},
        {T, "prefMvCBText0", "Save XML As...or Load XML From...", 0, 14, {nullptr, 0, 6, 15}},
        {T, "prefMvCBText1", "SynchroniZe height...(table)", 0, 9, {nullptr, 0, 9, 10}},
        {T, "prefMvCBText2", "If set aboVe '0' the graph will", 7, 11, {nullptr, 7, 10, 12}},
        {T, "prefMVCanvas", "Archive XML Menu Setting", 0, 14, {}},
        {T, "prefMVStoch", "Default StochastIc Setting", 15, 16, {nullptr, 15, 16, 17}},
        {N, "prefMvCBText0", "Set How the Close Icon Functions", 0, 14, {nullptr, 0, 12, 15}},
        {N, "prefMvCBText3", "Display HelpTags when mouse is over an oBject", 0, 49, {nullptr, 0, 40, 50}},
        {N, "prefMvCBText4", "This pushbutton deletes the applications", 0, 9, {}},
        {N, "prefMVCanvas", "Setting Action of the Close Icon", 0, 14, {}},
    };
    for (const Painted &c : table) {
        SCOPED_TRACE(std::string(c.canvas) + " " + c.text);
        page(c.page);
        auto *canvas = p->findChild<QWidget *>(QLatin1String(c.canvas));
        ASSERT_FALSE(canvas->isHidden());
        const QImage img = grabbed(canvas);
        const bool heading = QLatin1String(c.canvas) == QLatin1String("prefMVCanvas");
        const int asked = heading ? 12 : 11;
        // The text's ink starts at its x and ends inside the canvas: a
        // caption too wide at the asked size is drawn at the size at which
        // all its lines fit (the rows above the baseline, clear of an
        // underline).
        const QString text = QLatin1String(c.text);
        const auto [first, last] = inkColumns(img, c.y - 8, c.y - 1);
        EXPECT_NEAR(first, c.x, 3);
        EXPECT_LT(last, img.width() - 1) << "cut by the canvas's edge";
        EXPECT_LE(last, c.x + textWidth(text, asked) + 3);
        // The size drawn: the one whose width best matches the ink.
        int size = asked;
        for (int s = asked; s >= 7; --s)
            if (std::abs(c.x + textWidth(text, s) - last) < std::abs(c.x + textWidth(text, size) - last))
                size = s;
        if (c.key.row != 0) {
            // The underline spans the key letter as drawn.
            const QString line = c.key.line ? QLatin1String(c.key.line) : text;
            const int from = c.key.keyX + textWidth(line.left(c.key.letter), size);
            const int to = c.key.keyX + textWidth(line.left(c.key.letter + 1), size) - 1;
            const int mid = (from + to) / 2;
            EXPECT_TRUE(dark(img, mid, c.key.row) || dark(img, mid, c.key.row + 1))
                << "underline at " << mid << "," << c.key.row;
            EXPECT_FALSE(dark(img, from - 3, c.key.row) && dark(img, from - 3, c.key.row + 1))
                << "underline before the letter at " << from - 3;
        }
    }
}

// Each flag follows the measured widths of the names before it, but stands
// clear of its own name: where the names are wider than the places were
// measured for, just before it.
TEST_F(PrefTest, FlagsFollowTheMeasuredWidthsOfTheNamesAndLeaveThemClear)
{
    open();
    const QImage img = grabbed(p->prefMVCanvas);
    QImage scratch(10, 10, QImage::Format_RGB32);
    QPainter painter(&scratch);
    plat::Graphics g(painter, 10, 10);
    g.setTextSize(9);
    const int us = g.StringWidth(QStringLiteral("Canada")) + 25;
    const int aus = us + g.StringWidth(QStringLiteral("USA")) + 25;
    const int brit = aus + g.StringWidth(QStringLiteral("Australia")) + 23;
    auto columns = [&img](const QColor &colour) {
        int first = -1, last = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (near(img.pixelColor(x, y), colour, 10)) {
                    first = first < 0 ? x : first;
                    last = x;
                }
        return std::pair{first, last};
    };
    // The test flags are 11 (maple leaf) and 12 pixels wide.
    const struct {
        const char *name;
        QColor colour;
        int measured, nameX, width;
    } flags[] = {{"Canada", kMaple0, 0, 14, 11},
                 {"USA", kStars0, us, 72, 12},
                 {"Australia", kAus0, aus, 113, 12},
                 {"England", kBrit0, brit, 176, 12}};
    for (const auto &f : flags) {
        SCOPED_TRACE(f.name);
        const auto [first, last] = columns(f.colour);
        EXPECT_EQ(first, std::min(f.measured, f.nameX - 2 - f.width));
        // The name's ink begins right of the flag.
        const auto [ink, inkEnd] = inkColumns(img.copy(f.nameX - 1, 0, 60, img.height()), 5, 15);
        ASSERT_GE(ink, 0);
        EXPECT_LT(last, f.nameX - 1 + ink);
    }
}

TEST_F(PrefTest, ThePageSwitchPlacesWhatThePaintersOnceMoved)
{
    open();
    page(T);
    EXPECT_FALSE(p->prefMvMenu[2]->isHidden());
    grabbed(p->prefMvCBText[1]); // a repaint changes no control
    EXPECT_EQ(inWindow(p->prefMvMenu[0]).top(), 398);
    page(M);
    grabbed(p->prefMvCBText[1]);
    EXPECT_TRUE(p->prefMvMenu[2]->isHidden());
    EXPECT_EQ(inWindow(p->prefMvMenu[0]).top(), 392);
    EXPECT_EQ(p->prefMvText[0]->text().left(30), QStringLiteral("Includes the Toronto Stock Exc"));
}
