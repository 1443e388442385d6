#include "platform/system/Timer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat {

namespace {
double g_scale = 1.0;
}

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    // Periods run to minutes; a coarse timer could fire seconds early.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // A single-shot timer is off before its handler runs, so the handler
        // may arm it again.
        if (m_mode == ModeSingle) {
            m_mode = ModeOff;
            m_timer.stop();
        }
        emit Action();
    });
}

void Timer::setMode(Mode mode)
{
    m_mode = mode;
    restart();
}

void Timer::setPeriod(int milliseconds)
{
    m_period = milliseconds;
    restart();
}

void Timer::reset() { restart(); }

void Timer::setScale(double factor) { g_scale = factor; }
double Timer::scale() { return g_scale; }

int Timer::scaled(int milliseconds)
{
    const double ms = std::round(double(milliseconds) * g_scale);
    return int(std::clamp(ms, 1.0, double(std::numeric_limits<int>::max())));
}

void Timer::restart()
{
    if (m_mode == ModeOff) {
        m_timer.stop();
        return;
    }
    const double scaled = std::round(double(m_period) * g_scale);
    m_timer.setSingleShot(m_mode == ModeSingle);
    m_timer.start(int(std::clamp(scaled, 1.0, double(std::numeric_limits<int>::max()))));
}

} // namespace plat

// The meta-object code is compiled here rather than in the library's shared
// moc unit, so linking the timer does not pull in every other QObject class.
#include "moc_Timer.cpp"
