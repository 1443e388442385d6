/*
 * Finds text sizes by trial, counting down one pixel at a time until a test accepts. The
 * FittingTextSize() overloads differ only in that test: each wraps its own measure of the text and
 * ends in FittingSize(). DrawPictureIn() does the like for pictures, but computes the scale
 * directly.
 */
#include "platform/ui/Fitting.h"

#include "platform/ui/Graphics.h"

#include <QStringList>

namespace plat {

int FittingSize(int pixels, const std::function<bool(int size)> &fits)
{
    for (int size = pixels; size > kSmallestTextSize; --size)
        if (fits(size))
            return size;
    // The smallest size is returned without asking `fits`: from 12, sizes 12 to 9 are tried, then
    // 8 is given. A request already below it, such as 6, comes back unchanged.
    return std::min(pixels, kSmallestTextSize);
}

namespace {

QFont atSize(const QFont &font, int pixels)
{
    QFont f = font;
    f.setPixelSize(pixels);
    return f;
}

bool linesFit(const QFontMetrics &fm, const QStringList &lines, int width)
{
    for (const QString &line : lines)
        if (fm.horizontalAdvance(line) > width)
            return false;
    return true;
}

} // namespace

int FittingTextSize(const QFont &font, int pixels, const std::function<bool(const QFontMetrics &)> &fits)
{
    return FittingSize(pixels, [&font, &fits](int size) { return fits(QFontMetrics(atSize(font, size))); });
}

bool TextFits(const QFont &font, int pixels, const QStringList &lines, int width)
{
    return linesFit(QFontMetrics(atSize(font, pixels)), lines, width);
}

int FittingTextSize(const QFont &font, int pixels, const QStringList &lines, int width)
{
    return FittingTextSize(font, pixels,
                           [&lines, width](const QFontMetrics &fm) { return linesFit(fm, lines, width); });
}

int FittingTextSize(const QFont &font, int pixels, const QString &text, const QSize &room, int flags)
{
    return FittingTextSize(font, pixels, [&](const QFontMetrics &fm) {
        // The rectangle needed can exceed the room, as when one word is wider than it, so both
        // sides are compared.
        const QSize needed = fm.boundingRect(QRect(QPoint(0, 0), room), flags, text).size();
        return needed.width() <= room.width() && needed.height() <= room.height();
    });
}

void DrawPictureIn(Graphics &g, const QImage &picture, const QRect &place)
{
    if (picture.isNull())
        return;
    const QSize own = picture.size();
    if (own.width() <= place.width() && own.height() <= place.height()) {
        g.DrawPicture(picture, place.x(), place.y());
        return;
    }
    // A 200 by 100 picture in a 50 by 50 place becomes 50 by 25. The proportions are settled here,
    // so the scaling below takes that size exactly.
    const QSize scaled = own.scaled(place.size(), Qt::KeepAspectRatio);
    g.DrawPicture(picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), place.x(), place.y());
}

} // namespace plat
