// A drawn picture's finished image: each pixel keeps its colour and takes
// 255 minus the mask's grey as its alpha; asked for, pure white is
// transparent too. Making white transparent in a picture clears exactly the
// pixels whose colour is white, whatever their alpha.

#include "mainwindow/DrawnPicture.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawnPictureTest, TheMaskGivesTheAlphaAndWhiteMayBeTransparent)
{
    DrawnPicture p(4, 3);
    p.setPixel(0, 0, qRgb(10, 20, 30));
    p.setPixel(1, 0, qRgb(200, 100, 50));
    p.setPixel(3, 2, qRgb(254, 255, 255)); // nearly white: stays
    p.setMaskPixel(1, 0, qRgb(128, 128, 128));
    p.setMaskPixel(2, 1, qRgb(255, 255, 255));
    p.setMaskPixel(0, 2, qRgb(30, 60, 90)); // a colour counts by its grey

    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        const QImage out = p.image(transparent);
        ASSERT_EQ(out.format(), QImage::Format_ARGB32);
        ASSERT_EQ(out.size(), QSize(4, 3));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                const QRgb colour = p.pixel(x, y);
                int alpha = 255;
                if (x == 1 && y == 0)
                    alpha = 127;
                else if (x == 2 && y == 1)
                    alpha = 0;
                else if (x == 0 && y == 2)
                    alpha = 255 - qGray(30, 60, 90);
                if (transparent && colour == 0xFFFFFFFFu)
                    alpha = 0;
                EXPECT_EQ(out.pixel(x, y), (colour & 0x00FFFFFFu) | (QRgb(alpha) << 24)) << x << "," << y;
            }
        }
    }
}

TEST(DrawnPictureTest, WhiteBecomesTransparentInAnyFormat)
{
    QImage opaque(3, 1, QImage::Format_RGB32);
    opaque.setPixel(0, 0, qRgb(255, 255, 255));
    opaque.setPixel(1, 0, qRgb(255, 255, 254));
    opaque.setPixel(2, 0, qRgb(0, 0, 0));
    MakeWhiteTransparent(opaque);
    ASSERT_EQ(opaque.format(), QImage::Format_ARGB32);
    EXPECT_EQ(opaque.pixel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(opaque.pixel(1, 0), qRgb(255, 255, 254));
    EXPECT_EQ(opaque.pixel(2, 0), qRgb(0, 0, 0));

    QImage seeThrough(2, 1, QImage::Format_ARGB32);
    seeThrough.setPixel(0, 0, qRgba(255, 255, 255, 128));
    seeThrough.setPixel(1, 0, qRgba(10, 20, 30, 128));
    MakeWhiteTransparent(seeThrough);
    EXPECT_EQ(seeThrough.pixel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(seeThrough.pixel(1, 0), qRgba(10, 20, 30, 128));
}

} // namespace
