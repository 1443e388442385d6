#include "platform/ui/Fitting.h"

#include "platform/ui/Graphics.h"

#include <QStringList>

namespace plat {

int FittingSize(int pixels, const std::function<bool(int size)> &fits)
{
    for (int size = pixels; size > kSmallestTextSize; --size)
        if (fits(size))
            return size;
    return std::min(pixels, kSmallestTextSize);
}

int FittingTextSize(const QFont &font, int pixels, const std::function<bool(const QFontMetrics &)> &fits)
{
    return FittingSize(pixels, [&font, &fits](int size) {
        QFont f = font;
        f.setPixelSize(size);
        return fits(QFontMetrics(f));
    });
}

int FittingTextSize(const QFont &font, int pixels, const QStringList &lines, int width)
{
    return FittingTextSize(font, pixels, [&lines, width](const QFontMetrics &fm) {
        for (const QString &line : lines)
            if (fm.horizontalAdvance(line) > width)
                return false;
        return true;
    });
}

int FittingTextSize(const QFont &font, int pixels, const QString &text, const QSize &room, int flags)
{
    return FittingTextSize(font, pixels, [&](const QFontMetrics &fm) {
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
    const QSize scaled = own.scaled(place.size(), Qt::KeepAspectRatio);
    g.DrawPicture(picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), place.x(), place.y());
}

} // namespace plat
