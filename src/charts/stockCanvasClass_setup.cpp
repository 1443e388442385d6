// Setting the renderer up for the canvas at each paint: drawing settings by
// canvas, screen and period, then the series and markers.

#include "charts/stockCanvasClass.h"

#include "charts/ChartSupport.h"
#include "mainwindow/mainWindow.h"
#include "store/globalStuff.h"

#include <QTabWidget>
#include <algorithm>

using charts::at;

// Fills a renderer with settings and then with data before each drawing. SetGraphPrefs replaces
// the renderer and sets sizes and colours from the canvas width, the screen and xSeg;
// LoadCoordinates then copies the series and markers into it and has computeHighLow work out the
// range. drawCanvasGraph skips the first step while a read-out is shown, because a new renderer
// would lose the clicked point, so LoadCoordinates must also work on one already filled.
void stockCanvasClass::SetGraphPrefs()
{
    grf = std::make_unique<graphClass>();
    const int w = width(), h = height();
    const bool smallScreen = grPixel[0] < 1200 || grPixel[1] < 900;

    grf->grafXSegment = xSeg;
    grf->grafXAxisColor = QColor(0xFF, 0xC6, 0xBB);
    grf->grafYAxisColor = QColor(0xFF, 0xC6, 0xBB);
    grf->grafTitle = titleText;
    if (xSeg == 36 && w > 1000)
        grf->grafTitleTextsize = 13;
    grf->grafTitleLocate = align;
    grf->grafTitleBold = true;
    grf->grafPlotColor = QColor(0x07, 0x00, 0xC1);
    grf->grafTickColor = QColor(0x07, 0x00, 0xC1);
    if (w < 800 || h < 300 || smallScreen)
        grf->grafTickXTextsize = 11;
    if (xSeg == 36 && w > 1000 && w < 1150)
        grf->grafTickXTextsize = 11;
    grf->grafXScaleLabel = QString();
    if (w < 800 || smallScreen)
        grf->grafTickYTextsize = 10;
    if (xSeg == 36 && w < 1000)
        grf->grafTickYTextsize = 10;
    grf->grafYScaleLabel = yLabel;
    grf->grafZScaleLabel = QStringLiteral("Vol(00)");
    grf->grafMonths = monthLabel;
    grf->grafTickYFormat = QStringLiteral("###.00");
}

void stockCanvasClass::LoadCoordinates()
{
    graphClass &r = *grf;
    r.grafSize = {grPixel[0], grPixel[1], width()};
    // Without this, a repaint during a read-out would append the points a second time.
    for (auto *series : {&r.grafX, &r.grafY, &r.grafZ, &r.grafH, &r.grafL, &r.grafDop})
        series->clear();
    r.grafDays.clear();
    r.grafDate = plat::Clock::now();

    if (popChoice == 3) {
        // The axis starts its month count at the first point's month. The day
        // stays inside that month, so 31 May never rolls into July.
        if (!stockDop.empty() && stockDate) {
            const int month = charts::dateAt(stockDop.front()).Month();
            const int year = stockDate->Year();
            // This changes the canvas's own stockDate, not a copy. With 31 March 2023 and a first
            // point in February it becomes 28 February 2023.
            stockDate->setDate(year, month, std::min(stockDate->Day(), charts::daysInMonth(year, month)));
        }
        r.grafStoch = true;
    }
    if (stockDate)
        r.grafDate->setTotalSeconds(stockDate->TotalSeconds());

    const int n = int(stockValue.size());
    for (int i = 0; i < n; ++i) {
        r.grafX.push_back(i);
        r.grafY.push_back(stockValue[size_t(i)]);
        r.grafZ.push_back(at(volumeValue, i));
        r.grafH.push_back(at(highValue, i));
        r.grafL.push_back(at(lowValue, i));
    }
    // No price stored on any day: no points, though the days stay counted.
    const auto [lo, hi] = std::minmax_element(stockValue.begin(), stockValue.end());
    // n is tested first because an empty series has no element for lo and hi to point at. Emptying
    // grafY sends computeHighLow to its default range.
    if (n > 0 && *lo == 0 && *hi == 0)
        for (auto *series : {&r.grafX, &r.grafY, &r.grafZ, &r.grafH, &r.grafL})
            series->clear();
    r.grafDays = daysofMonths;
    r.grafDop = stockDop;
    if (n > 0)
        r.grafTickXHigh = n - 1;

    r.grafU.clear();
    // computeHighLow uses the first two values to raise the tops of the price and volume scales.
    if (!updateValue.empty() && mainWindow::instance()->equityTP->currentIndex() == 1)
        for (int k = 0; k < 4; ++k)
            r.grafU.push_back(at(updateValue, k));

    r.grafCost = stockCost;
    r.grafTarget = stockTarget;
    r.grafFlag = stockFlag;
    r.grafEx = rowEX;
    r.grafChoice = popChoice;
    r.grafNote = stockNote.isEmpty() ? QImage() : globalStuff::noteicon;
    r.grafTable = globalStuff::pageicon;
    // Comes last because it reads the series, grafU and grafMonths set before it.
    computeHighLow();
}
