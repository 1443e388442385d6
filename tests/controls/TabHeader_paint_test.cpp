#include "TabFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

class TabHeaderPaint : public TabStripTest {
protected:
    // The strip alone over a transparent picture: what lies outside its
    // shape stays transparent.
    QImage renderStrip()
    {
        QImage image(strip().size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        strip().render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    static bool near(const QColor &a, const QColor &b, int tolerance = 40)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue())
            <= tolerance;
    }
    int countNear(const QImage &image, const QRect &area, const QColor &colour)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixelColor(x, y).alpha() == 255 && near(image.pixelColor(x, y), colour, 30);
        return n;
    }
    const QColor kBlue = QColor(QRgb(0x3C7EEC));
};

} // namespace

TEST_F(TabHeaderPaint, SelectedTabIsBlueWithYellowTextAndTheCornersAreTransparent)
{
    addTabs({QStringLiteral("Ant"), QStringLiteral("Bee"), QStringLiteral("Cat")});
    strip().selectTab(1);
    const QImage image = renderStrip();
    const int a = tabLeft(1), w = strip().tabList.at(1)->labelMinWidth;
    EXPECT_EQ(image.pixelColor(a + 3, 3), kBlue);
    EXPECT_GT(countNear(image, QRect(a + 6, 4, w - 24, 16), QColor(QRgb(0xFFF72A))), 10);
    EXPECT_EQ(image.pixelColor(tabLeft(0) + 10, 3), QColor(Qt::white));
    // Outside the rounded shape: transparent; inside: opaque.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(strip().width() - 1, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(strip().width() / 2, 12).alpha(), 255);
    // The bottom row is the outline's.
    EXPECT_LT(image.pixelColor(a + w / 2, strip().height() - 1).lightness(), 80);
}

TEST_F(TabHeaderPaint, ArrowsAreOutlinesAtTheEndsAndFilledWhereTabsAreHidden)
{
    for (int i = 0; i < 14; ++i)
        addTab(QStringLiteral("Equity%1").arg(i));
    const int h = strip().height(), aw = strip().arrowWidth();
    // Inside each arrow's head: three quarters of the way from tip to back.
    const QPoint leftHead(int(std::ceil(0.25 * h)) + 3, int(std::ceil(0.377 * h)) + 2);
    const QPoint rightHead(int(std::ceil(0.42 * h)) + 4, int(std::ceil(0.377 * h)) + 2);
    struct Case {
        int left;
        bool leftFilled, rightFilled;
    };
    for (const Case &c : {Case{0, false, true}, Case{4, true, true}}) {
        strip().sethdrLeftTab(c.left);
        const QImage image = renderStrip();
        const int rightX = strip().width() - aw - 2;
        EXPECT_EQ(near(image.pixelColor(leftHead), kBlue), c.leftFilled) << c.left;
        EXPECT_EQ(near(image.pixelColor(rightHead + QPoint(rightX, 0)), kBlue), c.rightFilled) << c.left;
        if (!c.leftFilled) {
            EXPECT_EQ(image.pixelColor(leftHead), QColor(Qt::white));
        }
    }
    strip().sethdrRightTab(13);
    const QImage end = renderStrip();
    EXPECT_EQ(end.pixelColor(rightHead + QPoint(strip().width() - aw - 2, 0)), QColor(Qt::white));
    EXPECT_TRUE(near(end.pixelColor(leftHead), kBlue));
}

TEST_F(TabHeaderPaint, OnlyTheFilledRightArrowHasTheThickerLowerEdge)
{
    for (int i = 0; i < 14; ++i)
        addTab(QStringLiteral("Equity%1").arg(i));
    const int h = strip().height(), aw = strip().arrowWidth();
    // The head's back edge and its lower end; the thicker edge runs into
    // that corner and shows just beside the back edge, above the corner.
    const int y = int(std::ceil(0.698 * h)) + 2 - 1;
    const int rightBack = int(std::ceil(0.333 * h)) + 4, leftBack = int(std::ceil(0.333 * h)) + 3;
    struct Case {
        int leftTab, rightTab; // -1: leave as it is
        bool rightSide;
        int x;
        bool blue;
    };
    const Case cases[] = {
        {4, -1, true, rightBack - 1, true},   // filled right arrow: the extra line
        {4, -1, false, leftBack + 1, false},  // filled left arrow: none, mirrored
        {-1, 13, true, rightBack - 1, false}, // outline right arrow: none
    };
    for (const Case &c : cases) {
        if (c.leftTab >= 0)
            strip().sethdrLeftTab(c.leftTab);
        if (c.rightTab >= 0)
            strip().sethdrRightTab(c.rightTab);
        const QImage image = renderStrip();
        const int x = c.x + (c.rightSide ? strip().width() - aw - 2 : 0);
        EXPECT_EQ(near(image.pixelColor(x, y), kBlue), c.blue) << c.leftTab << c.rightTab << c.rightSide;
        if (!c.blue) {
            EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << c.leftTab << c.rightTab << c.rightSide;
        }
    }
}

TEST_F(TabHeaderPaint, ALitCloseBoxIsBlackAndOthersGrey)
{
    addTabs({QStringLiteral("Ant"), QStringLiteral("Bee")});
    strip().selectTab(0);
    const int right = tabLeft(1) + strip().tabList.at(1)->labelMinWidth;
    hover(right - 12, 12);
    ASSERT_TRUE(strip().tabList.at(1)->labelCloseHilite);
    const QImage image = renderStrip();
    // Left part of each disc, away from the cross and the antialiased edge.
    const int s0 = stringWidth(QStringLiteral("Ant")), s1 = stringWidth(QStringLiteral("Bee"));
    EXPECT_TRUE(near(image.pixelColor(tabLeft(0) + s0 + 12, 11), QColor(QRgb(0xC0C0C0)), 30));
    EXPECT_TRUE(near(image.pixelColor(tabLeft(1) + s1 + 12, 11), QColor(Qt::black), 30));
}

TEST_F(TabHeaderPaint, NothingIsPaintedWhenTheTabAreaIsEmpty)
{
    // A single tab wider than the room: width 0, nothing painted.
    setPanelWidth(200);
    addTab(QString(40, QLatin1Char('W')));
    strip().recalcWidth(true);
    EXPECT_EQ(strip().width(), 0);
    // A paint that finds no tab draws nothing and empties the strip later,
    // which closes the window.
    strip().tabList.clear();
    strip().QWidget::resize(100, 24);
    const QImage image = renderStrip();
    EXPECT_EQ(image.pixelColor(50, 12).alpha(), 0);
    EXPECT_TRUE(window->isVisible());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
}

// The strip keeps its outline as a picture between paints. After each
// change of what drawing the outline reads (the tab area's width and
// height, the arrows beside it and their width), the shown strip is the one
// a strip brought to the same state and shown for the first time shows;
// among the changes, arrows that come and go while the strip's picture
// keeps its size.
TEST_F(TabHeaderPaint, AKeptOutlineFollowsEveryChangeOfWhatItsDrawingReads)
{
    using Step = std::function<void(TabPanelContainer &)>;
    // The arrows take 4 + 2 * arrowWidth pixels more than the tabs: with a
    // second tab that wide, a panel that holds the first tab alone between
    // arrows leaves the strip's picture as wide as both tabs made it.
    const int aw = strip().arrowWidth(), arrows = 4 + 2 * aw;
    QString second;
    for (int wide = 0; wide <= 4 && second.isEmpty(); ++wide)
        for (int round = 0; round <= 4 && second.isEmpty(); ++round)
            for (int thin = 0; thin <= 4 && second.isEmpty(); ++thin) {
                const QString label =
                    QString(wide, QLatin1Char('W')) + QString(round, QLatin1Char('o')) + QString(thin, QLatin1Char('i'));
                if (label.size() > 2 && tabWidth(label) == arrows)
                    second = label;
            }
    ASSERT_FALSE(second.isEmpty());
    const int alone = tabWidth(QStringLiteral("Ant")) + 60 + 2 * aw + 2;
    struct Change {
        const char *what;
        Step step;
        bool sameSize;
    };
    const Change changes[] = {
        {"two tabs",
            [&](TabPanelContainer &panel) {
                addTabTo(panel, QStringLiteral("Ant"));
                addTabTo(panel, second);
                panel.Header->selectTab(0);
            },
            false},
        {"arrows, the picture as wide", [&](TabPanelContainer &panel) { panel.setGeometry(0, 0, alone, 300); },
            true},
        {"no arrows, the picture as wide", [](TabPanelContainer &panel) { panel.setGeometry(0, 0, 500, 300); },
            true},
        {"a wider tab area", [](TabPanelContainer &panel) { addTabTo(panel, QStringLiteral("Cat")); }, false},
        {"taller, wider arrows", [](TabPanelContainer &panel) { panel.Header->setLabelSize(16); }, false},
        {"no close boxes", [](TabPanelContainer &panel) { panel.Header->setLabelClose(false); }, false},
        {"arrows, a narrower tab area",
            [](TabPanelContainer &panel) {
                for (int i = 0; i < 12; ++i)
                    addTabTo(panel, QStringLiteral("Equity%1").arg(i));
            },
            false},
        {"scrolled", [](TabPanelContainer &panel) { panel.Header->sethdrLeftTab(3); }, false},
    };
    QSize previous;
    for (size_t k = 0; k < std::size(changes); ++k) {
        SCOPED_TRACE(changes[k].what);
        changes[k].step(tp());
        const QImage kept = grabStrip();
        if (changes[k].sameSize) {
            ASSERT_EQ(strip().offScreenBuffer.size(), previous);
        }
        previous = strip().offScreenBuffer.size();
        const auto freshWindow = openWindow();
        for (size_t j = 0; j <= k; ++j)
            changes[j].step(*freshWindow->tp);
        const QImage fresh = freshWindow->tp->Header->grab().toImage();
        ASSERT_EQ(kept.size(), fresh.size());
        EXPECT_TRUE(kept == fresh);
    }
}

// A drawing kept as a picture and laid over any picture gives the pixels
// that drawing it there directly gives: opaque and untouched pixels exactly,
// smoothed ones (the outline's corners, blended twice) within one step of
// each channel. It is made again when the key, the size or the device's
// pixel ratio changes, kept otherwise, and only moves when its place does.
TEST(TabStripOverlay, LaysTheDrawingOverAsDrawingItThereWould)
{
    // A background of many colours, so a corner blended onto the wrong
    // colour shows.
    auto background = [](QSize size, qreal ratio, int seed) {
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37 + seed) % 256, (y * 53 + seed) % 256, (x * y + seed) % 256));
        return image;
    };
    struct Case {
        QSize area;
        QRect outline; // the drawing's place and size
        int pen;
        qreal ratio;
        bool made; // drawn anew rather than kept
    };
    const Case cases[] = {
        {QSize(300, 24), QRect(23, 0, 250, 24), 1, 1, true},
        {QSize(300, 24), QRect(23, 0, 250, 24), 1, 1, false}, // kept
        {QSize(300, 24), QRect(0, 0, 300, 24), 1, 1, true},   // new size
        {QSize(300, 24), QRect(0, 0, 300, 24), 2, 1, true},   // new key
        {QSize(120, 18), QRect(10, 2, 90, 14), 2, 1, true},   // smaller
        {QSize(120, 18), QRect(10, 2, 90, 14), 2, 2, true},   // a finer device
        {QSize(120, 18), QRect(12, 3, 90, 14), 2, 2, false},  // moved
        {QSize(120, 18), QRect(10, 2, 91, 14), 2, 1.5, true}, // a ratio between
        {QSize(120, 18), QRect(10, 2, 91, 14), 2, 1.5, false},
        {QSize(40, 30), QRect(0, 0, 40, 30), 1, 1, true}, // shorter than its corners
    };
    TabStrip::Overlay overlay;
    int seed = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(seed);
        bool made = false;
        auto make = [&](plat::Graphics &g) {
            made = true;
            g.setForeColor(QColor(QRgb(0x000000)));
            g.setPenWidth(c.pen);
            g.DrawRoundRect(0, 0, g.Width(), g.Height(), 12, 12);
        };
        const QImage under = background(c.area, c.ratio, seed);
        QImage direct = under, laid = under;
        {
            QPainter painter(&direct);
            painter.translate(c.outline.topLeft());
            plat::Graphics g(painter, c.outline.width(), c.outline.height());
            make(g);
        }
        {
            QPainter painter(&laid);
            made = false;
            overlay.draw(painter, c.outline.topLeft(), {c.pen}, c.outline.size(), make);
        }
        EXPECT_EQ(made, c.made);
        ASSERT_EQ(laid.size(), direct.size());
        int worst = 0, changed = 0;
        for (int y = 0; y < laid.height(); ++y)
            for (int x = 0; x < laid.width(); ++x) {
                const QRgb a = laid.pixel(x, y), b = direct.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b))});
                changed += b != under.pixel(x, y);
            }
        EXPECT_LE(worst, 1);
        // The outline was drawn at all.
        EXPECT_GT(changed, c.outline.width());
        seed += 71;
    }
}
