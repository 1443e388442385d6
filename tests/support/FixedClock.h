#pragma once
// Fixes the program's clock (plat::Clock) to a date for the helper's
// lifetime. When the clock was already fixed (a helper inside another),
// the earlier date comes back at the end; otherwise the clock runs again.

#include "platform/system/Date.h"

class FixedClock {
public:
    explicit FixedClock(const plat::Date &date)
        : m_wasFixed(plat::Clock::isFixed())
    {
        if (m_wasFixed)
            m_previous = plat::Clock::now();
        plat::Clock::setFixed(date);
    }
    FixedClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
        : FixedClock(plat::Date(year, month, day, hour, minute, second))
    {
    }
    ~FixedClock()
    {
        if (m_wasFixed)
            plat::Clock::setFixed(m_previous);
        else
            plat::Clock::clearFixed();
    }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;

    void set(const plat::Date &date) { plat::Clock::setFixed(date); }
    // Moves the fixed time on (or back, when negative) by whole seconds.
    void advance(qint64 seconds)
    {
        plat::Date d = plat::Clock::now();
        d.setTotalSeconds(d.TotalSeconds() + seconds);
        plat::Clock::setFixed(d);
    }

private:
    bool m_wasFixed;
    plat::Date m_previous{1904, 1, 1};
};
