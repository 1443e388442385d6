#include "platform/ui/ProgramStyle.h"

#include <QMainWindow>
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Columns are filled in pieces of at most this many rows: one fill of 96
// rows or more in a translucent colour goes to Qt's thread pool.
constexpr int kRowsAPiece = 64;

// The pixels a one-pixel pen puts on the outline of rect (Qt strokes a
// rectangle one pixel wider and taller than rect), each once.
void fillOutline(QPainter *painter, const QRect &rect, const QColor &colour)
{
    const int left = rect.left();
    const int right = rect.left() + rect.width();
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    painter->fillRect(QRect(QPoint(left, top), QPoint(right, top)), colour);
    if (bottom == top)
        return;
    painter->fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), colour);
    for (int y = top + 1; y < bottom; y += kRowsAPiece) {
        const int last = std::min(bottom - 1, y + kRowsAPiece - 1);
        painter->fillRect(QRect(QPoint(left, y), QPoint(left, last)), colour);
        if (right != left)
            painter->fillRect(QRect(QPoint(right, y), QPoint(right, last)), colour);
    }
}

// The colour the Fusion style gives buttons; it fills a tab panel's frame
// a shade lighter.
QColor fusionButtonColour(const QPalette &palette)
{
    QColor colour = palette.button().color();
    const int grey = qGray(colour.rgb());
    colour = colour.lighter(100 + std::max(1, (180 - grey) / 6));
    colour.setHsv(colour.hue(), int(colour.saturation() * 0.75), colour.value());
    return colour;
}

} // namespace

ProgramStyle::ProgramStyle() = default;

ProgramStyle::ProgramStyle(QStyle *base)
    : QProxyStyle(base)
{
}

bool ProgramStyle::fillsEdges(const QPainter *painter) const
{
    if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return false;
    if (painter->testRenderHint(QPainter::Antialiasing) || !painter->device()
        || painter->device()->devicePixelRatioF() != 1.0)
        return false;
    const QTransform t = painter->deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx())
        && t.dy() == std::floor(t.dy());
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option);
    // A frame too small to hold its inner line is left to the base style.
    if (element != PE_FrameTabWidget || !frame || option->rect.width() < 8
        || option->rect.height() < 8 || option->palette.window().style() == Qt::TexturePattern
        || !fillsEdges(painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QPalette &palette = option->palette;
    QRect rect = option->rect.adjusted(0, 0, -1, -1);
    painter->fillRect(rect, fusionButtonColour(palette).lighter(104));
    if (frame->shape != QTabBar::RoundedSouth) {
        // A faint shadow under the frame.
        rect.adjust(0, 0, 0, -1);
        const QRect &whole = option->rect;
        painter->fillRect(QRect(whole.bottomLeft(), whole.bottomRight()), QColor(0, 0, 0, 15));
    }
    fillOutline(painter, rect, palette.window().color().darker(140));
    fillOutline(painter, rect.adjusted(1, 1, -1, -1), QColor(255, 255, 255, 30));
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionToolBar *>(option);
    if (element != CE_ToolBar || !bar || !(option->state & State_Horizontal)
        || bar->toolBarArea != Qt::TopToolBarArea || !widget
        || !qobject_cast<const QMainWindow *>(widget->parentWidget()) || !fillsEdges(painter)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect &rect = option->rect;
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, option->palette.window().color().lighter(104));
    gradient.setColorAt(1, option->palette.window().color());
    painter->fillRect(rect, gradient);

    const QColor light(255, 255, 255, 90);
    const QColor shadow(0, 0, 0, 60);
    const auto row = [&](int y, const QColor &colour) {
        painter->fillRect(QRect(QPoint(rect.left(), y), QPoint(rect.right(), y)), colour);
    };
    if (bar->positionOfLine == QStyleOptionToolBar::End
        || bar->positionOfLine == QStyleOptionToolBar::OnlyOne) {
        // The last row of toolbars ends in a double line that meets the
        // window's content.
        row(rect.bottom(), light);
        row(rect.bottom() - 1, shadow);
    } else {
        row(rect.bottom(), shadow);
    }
    row(rect.top(), light);
}

} // namespace plat
