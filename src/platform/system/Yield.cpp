/*
 * One timer, shared by all callers, throttles event handling and restarts after each run.
 */
#include "platform/system/Yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace plat {

void YieldToEvents()
{
    static QElapsedTimer last;
    if (last.isValid() && last.elapsed() < kYieldIntervalMs)
        return;
    QCoreApplication::processEvents();
    last.start();
}

} // namespace plat
