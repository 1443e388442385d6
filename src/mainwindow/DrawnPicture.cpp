/*
 * Colours and mask are drawn separately, each into its own RGB32 picture, and joined only when
 * image() is called. Drawing goes through a short-lived painter without smoothing, so white stays
 * exactly white and can be tested for later. image() builds a new picture each time and leaves
 * both sources as they are, so drawing may go on afterwards.
 */
#include "mainwindow/DrawnPicture.h"

#include "platform/ui/Graphics.h"

#include <QPainter>

namespace {
constexpr QRgb kWhite = 0xFFFFFFFFu;

void drawWith(QImage &target, const std::function<void(plat::Graphics &)> &steps)
{
    // The painter ends with this function, so the picture is no longer being painted when the
    // caller reads or returns it.
    QPainter painter(&target);
    plat::Graphics g(painter, target.width(), target.height());
    g.setSmoothing(false);
    steps(g);
}
} // namespace

DrawnPicture::DrawnPicture(int width, int height)
    : m_pixels(width, height, QImage::Format_RGB32), m_mask(width, height, QImage::Format_RGB32)
{
    // A new QImage holds undefined pixels, so both pictures must be filled before anything is
    // drawn.
    m_pixels.fill(kWhite);
    m_mask.fill(Qt::black);
}

void DrawnPicture::draw(const std::function<void(plat::Graphics &)> &steps)
{
    drawWith(m_pixels, steps);
}

void DrawnPicture::drawMask(const QImage &maskPicture)
{
    QPainter painter(&m_mask);
    painter.drawImage(0, 0, maskPicture);
}

void DrawnPicture::setMaskPixel(int x, int y, QRgb grey)
{
    m_mask.setPixel(x, y, grey | 0xFF000000u);
}

QImage DrawnPicture::image(bool transparent) const
{
    // Line by line: both pictures are kept as RGB32 (the start draws a
    // dozen of these, a look-up per pixel was most of the work).
    QImage out(m_pixels.size(), QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(m_pixels.constScanLine(y));
        const auto *mask = reinterpret_cast<const QRgb *>(m_mask.constScanLine(y));
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // The top byte of an RGB32 pixel carries no meaning; it is set to 255 so that the
            // comparison with kWhite depends on the colour alone.
            const QRgb c = pixels[x] | 0xFF000000u;
            // The mask's grey is turned round into alpha: black 0 gives 255, grey 64 gives 191,
            // white 255 gives 0.
            int alpha = 255 - qGray(mask[x]);
            if (transparent && c == kWhite)
                alpha = 0;
            line[x] = (c & 0x00FFFFFFu) | (QRgb(alpha) << 24);
        }
    }
    return out;
}

QImage DrawnPicture::maskPicture(int width, int height, const std::function<void(plat::Graphics &)> &steps)
{
    QImage mask(width, height, QImage::Format_RGB32);
    mask.fill(kWhite);
    drawWith(mask, [&](plat::Graphics &g) {
        g.setForeColor(Qt::black);
        steps(g);
    });
    return mask;
}

void MakeWhiteTransparent(QImage &picture)
{
    // The loop writes 32-bit pixels with an alpha byte, so any other format is converted first.
    // White is then recognised whatever its alpha was.
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                line[x] = 0x00FFFFFFu;
    }
}
