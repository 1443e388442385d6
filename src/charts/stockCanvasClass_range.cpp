// The value range of the price panel and the top of the volume scale, from
// the series, today's quote, the cost and the target. Sorting works on
// copies: the renderer's series keep their date order.

#include "charts/stockCanvasClass.h"

#include "charts/ChartSupport.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<double> sorted(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

// The first non-zero element of an ascending copy, if any.
const double *lowestNonZero(const std::vector<double> &ascending)
{
    const auto it = std::find_if(ascending.begin(), ascending.end(), [](double v) { return v != 0; });
    return it == ascending.end() ? nullptr : &*it;
}

} // namespace

void stockCanvasClass::computeHighLow()
{
    graphClass &r = *grf;
    r.grafHighLow.resize(2);
    r.grafTickYHigh = 0;
    r.grafTickYLow = 0;
    const std::vector<double> prices = sorted(r.grafY);
    if (prices.empty()) {
        if (!r.grafMonths) {
            checkHighLow();
        } else {
            r.grafTickYHigh = 100;
            r.grafTickYLow = 0;
            r.grafTickZHigh = 100;
        }
        return;
    }
    r.grafHighLow[0] = prices.back();
    r.grafTickYHigh = prices.back() * 1.1;
    if (const double *low = lowestNonZero(prices)) {
        r.grafTickYLow = *low * 0.85;
        r.grafHighLow[1] = *low;
    }
    const std::vector<double> volumes = sorted(r.grafZ);
    r.grafTickZHigh = charts::px(charts::at(volumes, charts::last(volumes)) * 1.1);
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
        const std::vector<double> highs = sorted(r.grafL);
        if (!highs.empty() && r.grafTickYHigh <= highs.back())
            r.grafTickYHigh = highs.back() * 1.1;
        const std::vector<double> lows = sorted(r.grafH);
        if (const double *low = lowestNonZero(lows); low && *low <= r.grafTickYLow)
            r.grafTickYLow = *low * 0.85;
    }
    if (r.grafTickYHigh == 0 && r.grafTickYLow == 0)
        r.grafTickYHigh = 100;
    if (r.grafTickZHigh == 0)
        r.grafTickZHigh = 100;
}
