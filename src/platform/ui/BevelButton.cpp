#include "platform/ui/BevelButton.h"

#include "platform/ui/Fitting.h"
#include "platform/ui/Graphics.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace plat {

namespace {
// Between the picture and the caption.
constexpr int kGap = 4;
} // namespace

BevelButton::BevelButton(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setTextSize(m_textSize);
}

void BevelButton::setPicture(const QIcon &picture)
{
    setIcon(picture);
    fit();
}

void BevelButton::setTextSize(int pixels)
{
    m_textSize = pixels;
    fit();
}

// Inside the bevel's edge, as the style draws it.
QRect BevelButton::inner() const
{
    const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    return rect().adjusted(edge, edge, -edge, -edge);
}

QRect BevelButton::captionRect() const
{
    const QRect in = inner();
    if (text().isEmpty())
        return QRect(in.left(), in.bottom() + 1, in.width(), 0);
    const int h = QFontMetrics(font()).height();
    return QRect(in.left(), in.bottom() + 1 - h, in.width(), h);
}

QRect BevelButton::pictureRect() const
{
    const QRect in = inner();
    const QRect caption = captionRect();
    const int bottom = caption.height() > 0 ? caption.top() - kGap - 1 : in.bottom();
    QSize size = icon().availableSizes().value(0);
    const QSize room(in.width(), std::max(0, bottom - in.top() + 1));
    if (size.isEmpty())
        return QRect(in.topLeft(), QSize(0, 0));
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    QRect r(QPoint(0, 0), size);
    // Centred across, and in the room left above the caption.
    r.moveCenter(QRect(in.topLeft(), room).center());
    return r;
}

void BevelButton::fit()
{
    QFont f = ProgramFont(m_textSize);
    f.setPixelSize(FittingTextSize(f, m_textSize, text(), QSize(inner().width(), height()),
                                   Qt::AlignCenter | Qt::TextShowMnemonic));
    if (font() != f)
        setFont(f);
    // The icon size is the size the picture is drawn at, for whoever asks
    // the button (its size hint, assistive technology, tests).
    const QSize drawn = pictureRect().size();
    if (!drawn.isEmpty() && iconSize() != drawn)
        setIconSize(drawn);
}

void BevelButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    fit();
}

bool BevelButton::event(QEvent *event)
{
    // A caption set after the size is fitted before the button first shows.
    if (event->type() == QEvent::Polish)
        fit();
    return QToolButton::event(event);
}

void BevelButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    // The bevel alone: the picture and the caption are placed here.
    opt.text.clear();
    opt.icon = QIcon();
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
    const QRect picture = pictureRect();
    if (!picture.isEmpty()) {
        const QSize own = icon().availableSizes().value(0);
        const QImage image = icon().pixmap(own, isEnabled() ? QIcon::Normal : QIcon::Disabled).toImage();
        p.save();
        Graphics g(p, width(), height());
        DrawPictureIn(g, image, picture);
        p.restore();
    }
    if (!caption.isEmpty())
        p.drawItemText(captionRect(), Qt::AlignCenter | Qt::TextShowMnemonic, opt.palette, isEnabled(), caption,
                       QPalette::ButtonText);
}

} // namespace plat
