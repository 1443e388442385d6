/*
 * Passes a widget's paint and mouse events on to hooks that may be left unset: without Paint
 * nothing is drawn, and without MouseDown a press is ignored.
 */
#include "platform/ui/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace plat {

Canvas::Canvas(QWidget *parent)
    : QWidget(parent)
{
    installAccessFactory();
}

void Canvas::paintEvent(QPaintEvent *)
{
    if (!Paint)
        return;
    QPainter p(this);
    Graphics g(p, width(), height());
    Paint(g);
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Stored before the hook runs, because MouseDown reads it through PressModifiers().
    m_pressModifiers = event->modifiers();
    if (MouseDown && MouseDown(at.x(), at.y()))
        event->accept();
    else
        event->ignore();
}

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (MouseMove)
        MouseMove(at.x(), at.y());
    event->ignore();
}

} // namespace plat
