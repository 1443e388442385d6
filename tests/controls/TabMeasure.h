#pragma once
// Widths measured as the strips measure them: through the program's Graphics
// on a scratch picture, so expected positions follow the one font family.

#include "platform/ui/Graphics.h"

#include <QImage>
#include <QPainter>

namespace tabmeasure {

// A Graphics over a 1 by 1 picture, for measuring only.
struct Scratch {
    QImage image{1, 1, QImage::Format_ARGB32_Premultiplied};
    QPainter painter{&image};
    plat::Graphics g{painter, 1, 1};
};

// A text's width in the given family ("System" is the program's own), pixel
// size and boldness.
inline int textWidth(const QString &text, int size = 12, bool bold = false,
    const QString &font = QStringLiteral("System"))
{
    Scratch s;
    s.g.setTextFont(font);
    s.g.setTextSize(size);
    s.g.setBold(bold);
    return s.g.StringWidth(text);
}

// A tab's width as its strip measures it (Tab or NoteTab).
template <class TabType> int minWidth(TabType &tab)
{
    Scratch s;
    return tab.getMinWidth(s.g);
}

} // namespace tabmeasure
