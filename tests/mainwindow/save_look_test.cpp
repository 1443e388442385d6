// The fetch panel while a save runs (greyed pictures and captions, the
// notice beside the bar), and one button's caption, checked on grabbed
// images.

#include "FetchListFixture.h"

#include "platform/ui/Canvas.h"

#include <QProgressBar>

class SaveLookTest : public FetchListTest {
protected:
    static constexpr QRgb kPicture = qRgb(200, 0, 0);

    void SetUp() override
    {
        FetchListTest::SetUp();
        // Plain red pictures: their greyed look is pale red on the white
        // panel, easy to tell from the grey captions.
        for (QImage &pic : globalStuff::buttonpic) {
            pic = QImage(22, 21, QImage::Format_ARGB32);
            pic.fill(kPicture);
        }
        w->fetchBkgrnd->resize(747, 86);
    }
    QImage panel() const { return w->fetchBkgrnd->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static bool reddish(const QColor &c) { return c.red() > c.green() + 40 && c.red() > c.blue() + 40; }
    static bool white(const QColor &c) { return c.red() > 250 && c.green() > 250 && c.blue() > 250; }
    // Pixels of the caption grey (150) in a rectangle.
    static int greyInk(const QImage &img, const QRect &r)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                n += std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12 && c.red() < 235;
            }
        return n;
    }
};

TEST_F(SaveLookTest, WithCaptionsSevenGreyedButtonsAndTheNotice)
{
    globalStuff::captionSet = QStringLiteral("1");
    globalStuff::FlagsOn = false; // the save look shows the market buttons anyway
    w->savedailyfetch = true;
    w->pbA->show();
    const QImage img = panel();
    for (const QPoint at : {QPoint(4, 4), QPoint(4, 32), QPoint(4, 60), QPoint(84, 4), QPoint(84, 32), QPoint(84, 60),
                            QPoint(174, 4)}) {
        const QColor c = img.pixelColor(at + QPoint(10, 10));
        EXPECT_TRUE(reddish(c) && c.red() > 220) << at.x() << "," << at.y() << " greyed, not full red";
    }
    // Captions in grey in their boxes: Auto Fetch, All Equities, British.
    for (const QRect box : {QRect(29, 4, 45, 28), QRect(29, 56, 45, 28), QRect(199, 4, 58, 28)})
        EXPECT_GT(greyInk(img, box), 10) << box.x() << "," << box.y();
    // The notice stands above the bar.
    const QRect notice(w->pbA->x(), 4, 240, 18);
    EXPECT_GT(greyInk(img, notice), 20);
    EXPECT_FALSE(w->savedailyfetch);

    // Without a save the panel shows the live strip and no notice.
    w->pbA->hide();
    const QImage idle = panel();
    EXPECT_EQ(idle.pixelColor(14, 70), QColor(kPicture));
    EXPECT_EQ(greyInk(idle, notice), 0);
}

TEST_F(SaveLookTest, WithoutCaptionsTheCompactArrangement)
{
    globalStuff::captionSet = QStringLiteral("0");
    w->pbA->show();
    const QImage img = panel();
    for (const QPoint at : {QPoint(4, 4), QPoint(30, 4), QPoint(30, 32), QPoint(30, 60), QPoint(56, 4)})
        EXPECT_TRUE(reddish(img.pixelColor(at + QPoint(10, 10)))) << at.x() << "," << at.y();
    // Nothing where the captions and the spread-out market buttons were.
    EXPECT_EQ(greyInk(img, QRect(84, 4, 170, 80)), 0);
    EXPECT_FALSE(reddish(img.pixelColor(94, 14)));
}

TEST_F(SaveLookTest, ACaptionClearsItsBoxAndLeavesTheStyleSet)
{
    plat::Canvas canvas;
    canvas.resize(120, 40);
    bool boldAfter = false;
    canvas.Paint = [&](plat::Graphics &g) {
        g.setForeColor(Qt::black);
        g.FillRect(0, 0, 120, 40);
        g.setForeColor(QColor(0, 0, 200));
        w->drawButtonText(g, true, 4, QStringLiteral("Auto"), QStringLiteral("Fetch"), 12, 24, 29, 45);
        boldAfter = g.font().bold();
    };
    globalStuff::captionSet = QStringLiteral("1");
    QImage img = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(boldAfter);
    int blue = 0, black = 0;
    for (int y = 4; y < 32; ++y)
        for (int x = 29; x < 74; ++x) {
            const QColor c = img.pixelColor(x, y);
            blue += c.blue() > 150 && c.red() < 100;
            black += c.red() < 30 && c.green() < 30 && c.blue() < 30;
        }
    EXPECT_GT(blue, 20);  // the text in the caller's colour
    EXPECT_EQ(black, 0);  // the box was filled white first
    EXPECT_TRUE(white(img.pixelColor(72, 30)));
    EXPECT_EQ(img.pixelColor(28, 10), QColor(Qt::black)); // outside the box

    // Captions hidden: the canvas stays as it was.
    globalStuff::captionSet = QStringLiteral("0");
    img = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(img.pixelColor(40, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(72, 30), QColor(Qt::black));
}
