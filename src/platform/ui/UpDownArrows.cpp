/*
 * Draws a box split at half its height with an arrow in each half, and calls the handler of the
 * half pressed, if one is set.
 */
#include "platform/ui/UpDownArrows.h"

#include "platform/ui/Access.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace plat {

UpDownArrows::UpDownArrows(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    installAccessFactory();
}

void UpDownArrows::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width(), h = height(), mid = h / 2;
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Button));
    p.drawRect(0, 0, w - 1, h - 1);
    p.drawLine(0, mid, w - 1, mid);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // The arrows are sized by the width: 16 wide and 30 high gives cx 8, half 5 and mid 15, so the
    // upper base is at y 12 with its tip at 6, the lower at 18 and 24.
    const int cx = w / 2, half = std::max(2, (w - 6) / 2);
    p.drawPolygon(QPolygon({QPoint(cx - half, mid - 3), QPoint(cx + half + 1, mid - 3), QPoint(cx, mid - 3 - half - 1)}));
    p.drawPolygon(QPolygon({QPoint(cx - half, mid + 3), QPoint(cx + half + 1, mid + 3), QPoint(cx, mid + 4 + half)}));
}

void UpDownArrows::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto &handler = event->position().y() < height() / 2.0 ? Up : Down;
    if (handler)
        handler();
}

} // namespace plat
