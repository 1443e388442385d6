// The value range of the price panel and the top of the volume scale, from
// the series, today's quote, the cost and the target. The series are only
// read, never sorted: the renderer's series keep their date order, and the
// top and the lowest non-zero value are what an ascending copy would give at
// its end and at its first non-zero element, found in one pass each.

#include "charts/stockCanvasClass.h"

#include "charts/ChartSupport.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The highest value; 0 for an empty series.
double highest(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// The lowest value other than 0, if any.
std::optional<double> lowestNonZero(const std::vector<double> &values)
{
    std::optional<double> low;
    for (double v : values)
        if (v != 0 && (!low || v < *low))
            low = v;
    return low;
}

} // namespace

void stockCanvasClass::computeHighLow()
{
    graphClass &r = *grf;
    r.grafHighLow.resize(2);
    r.grafTickYHigh = 0;
    r.grafTickYLow = 0;
    if (r.grafY.empty()) {
        if (!r.grafMonths) {
            checkHighLow();
        } else {
            r.grafTickYHigh = 100;
            r.grafTickYLow = 0;
            r.grafTickZHigh = 100;
        }
        return;
    }
    r.grafHighLow[0] = highest(r.grafY);
    r.grafTickYHigh = r.grafHighLow[0] * 1.1;
    if (const std::optional<double> low = lowestNonZero(r.grafY)) {
        r.grafTickYLow = *low * 0.85;
        r.grafHighLow[1] = *low;
    }
    r.grafTickZHigh = charts::px(highest(r.grafZ) * 1.1);
    if (!r.grafU.empty()) {
        if (r.grafTickYHigh < r.grafU[0] * 1.05)
            r.grafTickYHigh = r.grafU[0] * 1.05;
        if (double(r.grafTickZHigh) < charts::at(r.grafU, 1) * 1.05)
            r.grafTickZHigh = charts::px(charts::at(r.grafU, 1) * 1.05);
    }
    checkHighLow();
}

void stockCanvasClass::checkHighLow()
{
    graphClass &r = *grf;
    // The top moves as soon as a cost or target reaches it; the bottom only
    // when one lies a tenth or more below it.
    for (double mark : {stockCost, std::abs(stockTarget)}) {
        if (mark == 0)
            continue;
        if (r.grafTickYHigh <= mark)
            r.grafTickYHigh = mark * 1.1;
        if (mark <= r.grafTickYLow - r.grafTickYLow * 0.1)
            r.grafTickYLow = mark - mark * 0.1;
    }
    if (popChoice > 3 && r.grafTickYHigh != 0 && r.grafTickYLow != 0 && !r.grafY.empty()) {
        if (!r.grafL.empty() && r.grafTickYHigh <= highest(r.grafL))
            r.grafTickYHigh = highest(r.grafL) * 1.1;
        if (const std::optional<double> low = lowestNonZero(r.grafH); low && *low <= r.grafTickYLow)
            r.grafTickYLow = *low * 0.85;
    }
    if (r.grafTickYHigh == 0 && r.grafTickYLow == 0)
        r.grafTickYHigh = 100;
    if (r.grafTickZHigh == 0)
        r.grafTickZHigh = 100;
}
