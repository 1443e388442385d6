/*
 * Draws twelve spokes whose darkest one advances a place every 80 ms, a full turn in 960 ms. The
 * timer runs from show to hide; each tick moves the step and asks for a repaint that reads it.
 */
#include "platform/ui/ProgressWheel.h"

#include "platform/ui/Access.h"

#include <QPainter>

namespace plat {

namespace {
constexpr int kSpokes = 12;
}

ProgressWheel::ProgressWheel(QWidget *parent)
    : QWidget(parent)
{
    resize(16, 16);
    installAccessFactory();
    m_spin.setInterval(80);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
}

void ProgressWheel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the current step is darkest; the others fade behind it.
        const int age = (m_step - i + kSpokes) % kSpokes;
        QColor c(60, 60, 60);
        // Multiplied before dividing, so the integer steps stay even: age 0 gives 255, age 11
        // gives 255 - 183 = 72, still visible.
        c.setAlpha(255 - age * 200 / kSpokes);
        p.setPen(QPen(c, std::max(1.5, side / 10), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.45));
        p.rotate(360.0 / kSpokes);
    }
}

void ProgressWheel::showEvent(QShowEvent *)
{
    m_spin.start();
}

void ProgressWheel::hideEvent(QHideEvent *)
{
    m_spin.stop();
}

} // namespace plat
