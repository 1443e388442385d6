// The canvas control hands its painting and its mouse to its owner's hooks.

#include "platform/ui/Canvas.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(CanvasTest, PaintDrawsThroughTheHookAndPressesReachItAtCanvasPositions)
{
    plat::Canvas canvas;
    canvas.resize(40, 20);
    canvas.Paint = [](plat::Graphics &g) {
        g.setForeColor(QColor(0x09, 0x66, 0x2D));
        // The fill covers x 0 to 19 of the 40 pixel width, so the pixel at x 5 must take the
        // colour and the one at x 30 must not.
        g.FillRect(0, 0, g.Width() / 2, g.Height());
    };
    const QImage shot = canvas.grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 10), QColor(0x09, 0x66, 0x2D));
    EXPECT_NE(shot.pixelColor(30, 10), QColor(0x09, 0x66, 0x2D));

    QPoint pressed, moved;
    canvas.MouseDown = [&](int x, int y) {
        pressed = {x, y};
        return true;
    };
    canvas.MouseMove = [&](int x, int y) { moved = {x, y}; };
    canvas.show();
    // The press at (7, 9) and the move to (12, 4) share no coordinate, so swapped axes, or a move
    // told to the press hook, would show in the two comparisons.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(7, 9));
    QTest::mouseMove(&canvas, QPoint(12, 4));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(12, 4));
    EXPECT_EQ(pressed, QPoint(7, 9));
    EXPECT_EQ(moved, QPoint(12, 4));
}

} // namespace
