/*
 * Exercises the splash window from outside: which keys and clicks close it, which labels open an
 * address, what the pointer does over them, and how the window and its texts look once painted.
 * The tests get the window from SplashWindow::instance(), send it synthetic key, mouse, enter and
 * leave events, and use exists() to tell whether it closed. Addresses the window opens land in the
 * fixture's list instead of a browser, so a click is judged by what was recorded. Painting is
 * judged on pixels grabbed from the widgets.
 */
#include "AppFixture.h"

#include "app/HelpRunner.h"
#include "platform/system/Browser.h"
#include "platform/system/Settings.h"

#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>

namespace {

struct SplashTest : AppFixture {
    QList<QUrl> opened;

    void SetUp() override
    {
        AppFixture::SetUp();
        plat::SetUrlOpener([this](const QUrl &url) { opened.append(url); });
    }
    void TearDown() override
    {
        // The opener's lambda holds this fixture's pointer, so it is taken out before the fixture
        // goes; an address opened later would otherwise be appended to a dead list.
        plat::SetUrlOpener({});
        AppFixture::TearDown();
    }

    // Sent straight to the widget, so the handler has run by the time this returns and the real
    // pointer's position plays no part.
    static void enter(QWidget *w)
    {
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(w, &e);
    }
    static void leave(QWidget *w)
    {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w, &e);
    }
};

TEST_F(SplashTest, AnyKeyClosesAndReturnOrEnterFirstOpenTheHelp)
{
    // The number is how many message boxes the key should leave: one from the help's failed
    // attempt, or none.
    const std::tuple<const char *, Qt::Key, int> cases[] = {
        {"Return", Qt::Key_Return, 1}, {"Enter", Qt::Key_Enter, 1},
        {"Esc", Qt::Key_Escape, 0},   {"letter", Qt::Key_A, 0},
        {"space", Qt::Key_Space, 0},
    };
    // No help book ships, so the help's attempt shows as its error box.
    for (const auto &[what, key, helps] : cases) {
        SCOPED_TRACE(what);
        // Clearing per key lets the size below count this key's boxes alone.
        messages.clear();
        QTest::keyClick(SplashWindow::instance(), key);
        EXPECT_FALSE(SplashWindow::exists());
        EXPECT_EQ(messages.texts().size(), helps);
        // With no box expected the list is empty, and last() would have nothing to return.
        if (helps) {
            EXPECT_TRUE(messages.last().contains(QStringLiteral("Unable to locate the help files.")));
        }
    }
}

TEST_F(SplashTest, LinkLabelsOpenTheirAddressesAndLeaveTheBoxOpen)
{
    SplashWindow *s = SplashWindow::instance();
    EXPECT_EQ(s->stA[1]->text(), QStringLiteral("www.example.com "));
    EXPECT_EQ(s->stA[2]->text(), QStringLiteral("Contact: info@....."));

    QTest::mouseClick(s->stA[1], Qt::LeftButton);
    QTest::mouseClick(s->stA[2], Qt::LeftButton);
    // None of the clicks from here to the group box may add an address or close the window; the
    // count of 2 and exists() below check both.
    for (int i : {0, 3, 4})
        QTest::mouseClick(s->stA[i], Qt::LeftButton);
    QTest::mouseClick(s->abtC[3], Qt::LeftButton);
    QTest::mouseClick(s->GroupBox1, Qt::LeftButton, {}, QPoint(5, 40));
    // Fatal on a mismatch, because the lines below index both entries.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].host(), QStringLiteral("www.example.com"));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("mailto:info@example.com")));
    EXPECT_TRUE(SplashWindow::exists());

    // A click on the artwork itself closes it.
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(150, 40));
    EXPECT_FALSE(SplashWindow::exists());
}

TEST_F(SplashTest, OnlyTheLinkLabelsShowThePointingHand)
{
    SplashWindow *s = SplashWindow::instance();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        enter(s->stA[i]);
        const bool link = i == 1 || i == 2;
        // cursor() on a widget without its own cursor reports an inherited one, so the attribute
        // is what shows whether the label set one itself.
        EXPECT_EQ(s->stA[i]->testAttribute(Qt::WA_SetCursor), link);
        if (link) {
            EXPECT_EQ(s->stA[i]->cursor().shape(), Qt::PointingHandCursor);
        }
    }
    // Leaving a label (not the credit line) sets the application's cursor
    // back to the standard arrow.
    for (int i = 1; i < 5; ++i) {
        // A wait cursor goes on first so that a change to the arrow can be seen; with no override
        // set, overrideCursor() returns null.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        leave(s->stA[i]);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        QGuiApplication::restoreOverrideCursor();
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    leave(s->stA[0]);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(SplashTest, WindowTakesTheOutlineOfItsArtworkAndNamesOurEngine)
{
    SplashWindow *s = SplashWindow::instance();
    EXPECT_EQ(s->size(), QSize(542, 293));
    EXPECT_TRUE(s->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(s->stA[0]->text(), QStringLiteral("Powered by     SQLite"));
    EXPECT_EQ(s->stA[3]->text(), QStringLiteral("version 4.3"));
    EXPECT_EQ(s->GroupBox1->title(), QStringLiteral("with thanks..."));

    ASSERT_FALSE(s->cgimage.isNull());
    // The corners lie outside the outline: transparent in the image.
    EXPECT_EQ(qAlpha(s->cgimage.pixel(0, 0)), 0);
    // The far corner of a 542 by 293 image is (541, 292); the next check takes its middle, (271,
    // 146), which must be opaque.
    EXPECT_EQ(qAlpha(s->cgimage.pixel(541, 292)), 0);
    EXPECT_EQ(qAlpha(s->cgimage.pixel(271, 146)), 255);

    // The image having clear corners is not enough: the window as painted must keep them clear
    // too.
    const QImage shown = s->grab().toImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(20, 150)), 255);
}

// The credit line is dark blue, the other texts black: as painted. Ink is
// what differs from the label's background (its commonest pixel), shades of
// the text's colour where the glyphs' edges blend.
TEST_F(SplashTest, TextsArePaintedInTheirColours)
{
    SplashWindow *s = SplashWindow::instance();
    struct Ink {
        int blue = 0, grey = 0, other = 0;
    };
    // Counts each colour in the grabbed label, takes the commonest as background, and sorts the
    // remaining pixels by how far each channel falls below it.
    const auto inkOf = [](QWidget *w) {
        const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        std::map<QRgb, int> counts;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ++counts[shown.pixel(x, y)];
        const QRgb background = std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) {
                                    return a.second < b.second;
                                })->first;
        Ink ink;
        for (const auto &[pixel, n] : counts) {
            // Mostly transparent pixels are left out, as their colour says little about the text.
            if (pixel == background || qAlpha(pixel) < 128)
                continue;
            const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
            const int br = qRed(background), bg = qGreen(background), bb = qBlue(background);
            // Darker than the background by the same amount in each channel
            // (black blended in), or as the credit's blue darkens it.
            const int dr = br - r, dg = bg - g, db = bb - b;
            // On a background of 240, 240, 240, half-blended black (120, 120, 120) drops 120 in
            // each channel and is grey; a dark blue (0, 0, 128) drops 240, 240, 112 and is blue. A
            // faint blue edge dropping 12, 12, 6 passes the tolerance and counts as grey, so grey
            // is not checked for the credit line.
            if (std::abs(dr - db) <= 12 && std::abs(dg - db) <= 12)
                ink.grey += n;
            else if (dr >= dg && dg >= db)
                ink.blue += n; // red drops the most, blue the least
            else
                ink.other += n;
        }
        return ink;
    };
    const Ink credit = inkOf(s->stA[0]);
    EXPECT_GT(credit.blue, 20);
    EXPECT_EQ(credit.other, 0);
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Ink text = inkOf(s->stA[i]);
        EXPECT_GT(text.grey, 20);
        EXPECT_EQ(text.blue, 0);
        EXPECT_EQ(text.other, 0);
    }
}

TEST_F(SplashTest, MakerAddressesComeFromTheSettings)
{
    plat::SetSetting(QStringLiteral("maker/web"), QStringLiteral("brackwell.example.org"));
    plat::SetSetting(QStringLiteral("maker/email"), QStringLiteral("help@brackwell.example.org"));
    SplashWindow *s = SplashWindow::instance();
    EXPECT_EQ(s->stA[1]->text(), QStringLiteral("brackwell.example.org "));
    EXPECT_EQ(s->stA[2]->text(), QStringLiteral("Contact: help@....."));
    QTest::mouseClick(s->stA[2], Qt::LeftButton);
    // The label shows a shortened address, but the click must open the whole one. value(0) gives
    // an empty URL if nothing was opened, which fails the check without indexing out of range.
    EXPECT_EQ(opened.value(0), QUrl(QStringLiteral("mailto:help@brackwell.example.org")));
    // Removing the group drops both keys under it, so later tests do not read these addresses. The
    // checks above are all non-fatal, so a failed one still reaches this cleanup.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brackwell"),
              QStringLiteral("Brackwell"))
        .remove(QStringLiteral("maker"));
}

} // namespace
