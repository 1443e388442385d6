// The sample window's smooth resize: one corner or edge midpoint of a window
// stays put while its content takes a new size.

#include "windows/SampleWindow.h"

#include "platform/system/Timer.h"
#include "platform/system/Wait.h"
#include "platform/text/Text.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace {

// Long enough to be seen, short enough not to hold up the download.
constexpr int kSlideMs = 150;

} // namespace

SampleWindow::Placement SampleWindow::ResizedPlacement(const QRect &frame, const QPoint &origin, const QSize &current,
                                                       const QSize &target, int anchor)
{
    const int dW = target.width() - current.width();
    const int dH = target.height() - current.height();
    // Edges as the window system counts them: right and bottom lie just
    // past the frame. A half change is worked out in double precision and
    // cut to a whole pixel by the one conversion, for every edge alike.
    double top = frame.top(), left = frame.left();
    double bottom = frame.top() + frame.height(), right = frame.left() + frame.width();
    double oTop = origin.y(), oLeft = origin.x();
    const double hW = dW / 2.0, hH = dH / 2.0;
    switch (anchor) {
    case 0: bottom += dH; right += dW; break;
    case 1: left -= dW; bottom += dH; oLeft -= dW; break;
    case 2: top -= dH; right += dW; oTop -= dH; break;
    case 3: top -= dH; left -= dW; oTop -= dH; oLeft -= dW; break;
    case 4: left -= hW; bottom += dH; right += hW; oLeft -= hW; break;
    case 5: top -= hH; bottom += hH; right += dW; oTop -= hH; break;
    case 6: top -= dH; left -= hW; right += hW; oTop -= dH; oLeft -= hW; break;
    case 7: top -= hH; left -= dW; bottom += hH; oTop -= hH; oLeft -= dW; break;
    default: break;
    }
    const int t = plat::ToInt32(top), l = plat::ToInt32(left);
    return {QRect(l, t, plat::ToInt32(right) - l, plat::ToInt32(bottom) - t),
            QPoint(plat::ToInt32(oLeft), plat::ToInt32(oTop))};
}

void SampleWindow::SmoothResize(QWidget *w, int newWidth, int newHeight, int anchor)
{
    if (!w)
        return;
    QPointer<QWidget> guard(w);
    const QSize size(newWidth, newHeight);
    const Placement to = ResizedPlacement(w->frameGeometry(), w->geometry().topLeft(), w->size(), size, anchor);
    const QRect from = w->geometry();
    const QRect end(to.origin, size);

    // A fixed size is lifted while the window slides and set anew at the end.
    const bool fixed = w->minimumSize() == w->maximumSize();
    if (fixed) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (w->isVisible() && from != end) {
        QVariantAnimation slide;
        slide.setStartValue(from);
        slide.setEndValue(end);
        slide.setDuration(plat::Timer::scaled(kSlideMs));
        QObject::connect(&slide, &QVariantAnimation::valueChanged, w,
                         [w](const QVariant &value) { w->setGeometry(value.toRect()); });
        slide.start();
        // Events run meanwhile; the window may go away before the end.
        plat::WaitUntil([&] { return !guard || slide.state() == QAbstractAnimation::Stopped; });
    }
    if (!guard)
        return;
    if (fixed)
        w->setFixedSize(size);
    w->setGeometry(end);
    w->update();
}
