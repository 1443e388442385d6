// The record the stand-ins of windows not built yet write their calls into,
// so that what a click opened can be followed.

#include "charts/ChartOpeners.h"

QStringList &charts::openerCalls()
{
    static QStringList calls;
    return calls;
}
