#include "mainwindow/DrawnPicture.h"

#include "platform/ui/Graphics.h"

#include <QPainter>

namespace {
constexpr QRgb kWhite = 0xFFFFFFFFu;

void drawWith(QImage &target, const std::function<void(plat::Graphics &)> &steps)
{
    QPainter painter(&target);
    plat::Graphics g(painter, target.width(), target.height());
    g.setSmoothing(false);
    steps(g);
}
} // namespace

DrawnPicture::DrawnPicture(int width, int height)
    : m_pixels(width, height, QImage::Format_RGB32), m_mask(width, height, QImage::Format_RGB32)
{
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
    QImage out(m_pixels.size(), QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = m_pixels.pixel(x, y) | 0xFF000000u;
            int alpha = 255 - qGray(m_mask.pixel(x, y));
            if (transparent && c == kWhite)
                alpha = 0;
            out.setPixel(x, y, (c & 0x00FFFFFFu) | (QRgb(alpha) << 24));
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
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0x00FFFFFFu) == 0x00FFFFFFu)
                picture.setPixel(x, y, 0x00FFFFFFu);
}
