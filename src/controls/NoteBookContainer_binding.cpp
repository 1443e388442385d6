// The page drawn as a sheet of a spiral-bound notebook, and the strip placed
// on the side opposite the binding.

#include "controls/NoteBookContainer.h"

#include "platform/ui/Graphics.h"

#include <QPainter>

void NoteBookContainer::placeStrip(int top)
{
    const int s = m_header->hdrMinimumWidth;
    const int left = m_header->hdrSpiral ? width() - s - 34 : 0;
    // The strip's panel is as high as the notebook, its tabs and arrows end
    // well above the panel's foot: placed lower by `top`, the strip ends
    // with the notebook rather than past it.
    m_header->setGeometry(left, top, s + 34, std::min(m_header->height(), height() - top));
}

void NoteBookContainer::drawBinding(QPainter &painter, int h)
{
    plat::Graphics g(painter, width(), h);
    g.setPenWidth(1);
    const int W = width(), s = m_header->hdrMinimumWidth;
    if (m_header->hdrSpiral) {
        const int X = W - s;
        g.DrawPolygon(QPolygon({{20, 0}, {X + 4, 0}, {X + 6, 2}, {X + 6, h - 14},
                                {X - 6, h - 1}, {7, h - 1}, {7, 12}}));
        for (int y = 18; y <= h - 13; y += 21) {
            g.DrawRect(15, y, 18, 11);
            g.DrawOval(0, y, 27, 9);
        }
        for (int i = 2; i <= 12; i += 2) {
            g.DrawLine(20 - i, i, X + 6 - i, i);
            g.DrawLine(X + 6 - i, i, X + 6 - i, h - 12 + i);
        }
        return;
    }
    const int M = s - 7;
    g.DrawPolygon(QPolygon({{M + 1, 0}, {W - 20, 0}, {W - 7, 12}, {W - 7, h - 1},
                            {M + 12, h - 1}, {M, h - 14}, {M, 2}}));
    for (int i = 2; i <= 12; i += 2) {
        g.DrawLine(W - 20 + i, i, M + i, i);
        g.DrawLine(M + i, i, M + i, h - 12 + i);
    }
    for (int y = 18; y <= h - 13; y += 21) {
        g.DrawRect(W - 33, y, 18, 11);
        g.DrawOval(W - 27, y, 27, 9);
    }
}
