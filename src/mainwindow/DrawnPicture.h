#pragma once
// A picture as the icon and button routines make it: colours on an
// all-white ground, drawn pixel-exact (no smoothed edges), and a mask whose
// grey gives each pixel's transparency (black opaque, white transparent,
// grey partly). The program draws the finished QImage, ARGB32, whose alpha
// the mask has set.

#include <QImage>

#include <functional>

namespace plat {
class Graphics;
}

class DrawnPicture {
public:
    // A new picture: white, with a mask that hides nothing.
    DrawnPicture(int width, int height);

    int width() const { return m_pixels.width(); }
    int height() const { return m_pixels.height(); }

    // Draws on the colours; the drawing surface starts black with a 1 x 1
    // pen, without smoothing.
    void draw(const std::function<void(plat::Graphics &)> &steps);
    // Draws a mask picture into the mask at (0, 0), at its own size.
    void drawMask(const QImage &maskPicture);
    void setMaskPixel(int x, int y, QRgb grey);

    QRgb pixel(int x, int y) const { return m_pixels.pixel(x, y) | 0xFF000000u; }
    void setPixel(int x, int y, QRgb colour) { m_pixels.setPixel(x, y, colour | 0xFF000000u); }

    // The finished picture; with transparent, pure white pixels are
    // transparent as well, wherever it is drawn.
    QImage image(bool transparent = false) const;

    // A mask picture of that size: white, with the silhouette the steps
    // draw (in black unless they choose otherwise).
    static QImage maskPicture(int width, int height, const std::function<void(plat::Graphics &)> &steps);

private:
    QImage m_pixels;
    QImage m_mask;
};

// Makes pure white pixels of the image transparent, in place (the setting
// lasts: every later drawing of it leaves them out).
void MakeWhiteTransparent(QImage &picture);
