// The painted pages, read back from grabbed images: each key letter's
// underline and the place of each caption's first text (its width from the
// font's own metrics), the flag row following the measured names, and the
// help page's and stochastic title's fixed texts.

#include "PrefFixture.h"

#include "platform/ui/Graphics.h"

namespace {

struct Painted {
    int page;
    const char *canvas;
    const char *text; // the first text: drawn at (x, y)
    int x, y;
    QLine underline;  // a null line: none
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
        {G, "prefMvCBText0", "Use Flags to identify equities' Country of Origin", 0, 14, {22, 15, 27, 15}},
        {G, "prefMvCBText1", "Exclude...", 0, 9, {0, 10, 7, 10}},
        {G, "prefMvCBText2", "How long to Wait before", 21, 10, {83, 11, 90, 11}},
        {M, "prefMvCBText1", "Save...", 0, 9, {0, 10, 4, 10}},
        {M, "prefMvCBText2", "As a percentage of the monitor", 4, 10, {5, 21, 11, 21}},
        {M, "prefMVCanvas", "Default EXchange", 0, 14, {49, 15, 55, 15}},
        {U, "prefMvCBText1", "Set toolbar and fetch listbox icon", 0, 10, {11, 22, 16, 22}},
        {U, "prefMvCBText2", "Set number of days for", 12, 10, {5, 21, 11, 21}},
        {U, "prefMVCanvas", "Autofetch Delay", 0, 14, {0, 15, 6, 15}},
        {T, "prefMvCBText0", "Save XML As...or Load XML From...", 0, 14, {44, 15, 50, 15}},
        {T, "prefMvCBText1", "SynchroniZe height...(table)", 0, 9, {48, 10, 53, 10}},
        {T, "prefMvCBText2", "If set aboVe '0' the graph will", 7, 11, {53, 12, 57, 12}},
        {T, "prefMVCanvas", "Archive XML Menu Setting", 0, 14, {}},
        {T, "prefMVStoch", "Default StochastIc Setting", 15, 16, {95, 17, 98, 17}},
        {N, "prefMvCBText0", "Set How the Close Icon Functions", 0, 14, {63, 15, 69, 15}},
        {N, "prefMvCBText3", "Display HelpTags when mouse is over an oBject", 0, 49, {210, 50, 215, 50}},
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
        const int size = heading ? 12 : 11;
        // The text's ink lies between its x and its measured width, cut by
        // the canvas's edge (the rows above the baseline, clear of an
        // underline).
        const auto [first, last] = inkColumns(img, c.y - 8, c.y - 1);
        EXPECT_NEAR(first, c.x, 3);
        EXPECT_NEAR(last, std::min(img.width() - 1, c.x + textWidth(QLatin1String(c.text), size)), 3);
        if (!c.underline.isNull()) {
            const int mid = (c.underline.x1() + c.underline.x2()) / 2;
            EXPECT_TRUE(dark(img, mid, c.underline.y1()) || dark(img, mid, c.underline.y1() + 1))
                << "underline at " << mid << "," << c.underline.y1();
        }
    }
}

TEST_F(PrefTest, FlagsFollowTheMeasuredWidthsOfTheNames)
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
    auto leftmost = [&img](const QColor &colour) {
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (near(img.pixelColor(x, y), colour, 10))
                    return x;
        return -1;
    };
    EXPECT_EQ(leftmost(kMaple0), 0);
    EXPECT_EQ(leftmost(kStars0), us);
    EXPECT_EQ(leftmost(kAus0), aus);
    EXPECT_EQ(leftmost(kBrit0), brit);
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
