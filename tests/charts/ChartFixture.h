/*
 * Gives chart tests a canvas in a known state, ways to fill it with a period of data and ways to
 * read back what it draws. SetUp fixes the globals, screen and canvas; load then chooses the
 * trading days and fills the canvas's parallel lists; shot renders the result for columns and
 * inked to examine, while Wp, H and Bp turn the renderer's margins into plot sizes. The test
 * screens and networkState outlive a test, so TearDown resets them.
 */
#pragma once
// A chart canvas set up as a chart window sets it: a period's trading days
// (counted here with the trading-day test, day by day), prices, volumes and
// day ranges, on test screens and a fixed clock. Pixels are read from the
// canvas's own grab; margins and scales from its renderer.

#include "app/Reachability.h"
#include "charts/ChartSupport.h"
#include "charts/stockCanvasClass.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Screens.h"
#include "store/globalStuff.h"
#include "store/markets.h"
#include "store/months.h"
#include "support/FixedClock.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace charttest {

inline const QColor kAxis(0xFF, 0xC6, 0xBB);
inline const QColor kLine(0x07, 0x00, 0xC1);
inline const QColor kRed(0xFF, 0x00, 0x00);
inline const QColor kBlack(0x00, 0x00, 0x00);

inline plat::Date next(const plat::Date &d)
{
    plat::Date r = d;
    r.setTotalSeconds(d.TotalSeconds() + 86400);
    return r;
}

inline bool trading(const plat::Date &d, int market)
{
    return globalStuff::FilterDays(d.DayOfYear(), d.DayOfWeek(), d.Year(), market, QString());
}

// The trading days from first to last, both included.
inline std::vector<plat::Date> tradingDays(plat::Date first, const plat::Date &last, int market)
{
    std::vector<plat::Date> days;
    for (plat::Date d = first; d.TotalSeconds() <= last.TotalSeconds(); d = next(d))
        if (trading(d, market))
            days.push_back(d);
    return days;
}

// Trading days of one month.
inline int monthCount(int year, int month, int market)
{
    // Wrapping to month 1 keeps the date valid for December, which the next step replaces with 1
    // January of the following year. Going back one day then gives the month's last day: for
    // February 2024, 1 March less a day is 29 February.
    plat::Date last(year, month + 1 > 12 ? 1 : month + 1, 1);
    if (month == 12)
        last = plat::Date(year + 1, 1, 1);
    last.setTotalSeconds(last.TotalSeconds() - 86400);
    return int(tradingDays(plat::Date(year, month, 1), last, market).size());
}

struct ChartTest : ::testing::Test {
    // Declared before the canvas, so the clock is fixed while the canvas is built and until it is
    // destroyed.
    FixedClock clock{2024, 6, 12, 10, 0, 0}; // a Wednesday
    stockCanvasClass canvas;
    bool network = true;

    void SetUp() override
    {
        globalStuff::holidays = QStringLiteral("1");
        globalStuff::LoadHolidays();
        globalStuff::LoadMosDays();
        // The market suffixes, as the main window's editor loads them at
        // start-up: the information page of a London equity carries one.
        globalStuff::LoadMarkets();
        globalStuff::curSymbol = {QStringLiteral("$"), QString(), QStringLiteral("p")};
        globalStuff::noteicon = icon(12, 13);
        globalStuff::pageicon = icon(14, 13);
        globalStuff::infoicon = {icon(15, 15), icon(15, 15)};
        globalStuff::mSetyear = 2024;
        globalStuff::whichscreen = 0;
        globalStuff::KillFetch = true;
        globalStuff::qwkOn = globalStuff::InfoOn = false;
        setScreen(1600, 1000);
        // Reads the member at each call, so a test can switch network midway. The function is
        // static and holds this, which is why TearDown must replace it before the fixture goes.
        stockCanvasClass::networkState = [this] { return network; };
        QPalette pal = canvas.palette();
        pal.setColor(QPalette::Window, Qt::white);
        canvas.setPalette(pal);
        canvas.setObjectName(QStringLiteral("stockCanvas"));
        canvas.resize(1000, 500);
        canvas.grPixel = {1600, 1000, 0};
        canvas.winTitle = QStringLiteral("*ABC.UN - Abc Trust");
        canvas.properGrfDatatext = QStringLiteral("ABC.UN - Abc Trust");
        canvas.stockID = QStringLiteral("17");
        canvas.stockYear = QStringLiteral("2024");
        canvas.stockNote = QString();
        canvas.rowEX = 2;
        canvas.yLabel = QStringLiteral("American Dollars");
    }
    void TearDown() override
    {
        plat::ClearTestScreens();
        stockCanvasClass::networkState = [] { return Reachability::networkUp(); };
    }

    static QImage icon(int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(QColor(0x30, 0x90, 0x30));
        return image;
    }
    static void setScreen(int w, int h) { plat::SetTestScreens({QRect(0, 0, w, h)}, {QRect(0, 0, w, h)}); }

    // The period as the chart window loads it, with a price on every day
    // unless priceOf says otherwise.
    std::vector<plat::Date> load(int choice, int year, int month = 0,
                                 const std::function<double(int)> &priceOf = nullptr)
    {
        // Choices 0 to 2 cover that many extra years before the given one: choice 2 for 2024 runs
        // from 1 January 2022 to 31 December 2024. Choices 3 and 4 replace both dates below.
        plat::Date first(year - (choice < 3 ? choice : 0), 1, 1), last(year, 12, 31);
        if (choice == 3) {
            // The year up to the clock's month and day, with each end moved back to a trading day.
            // From 12 June 2024, 365 days back is 13 June 2023, as 29 February lies between.
            const plat::Date now = plat::Clock::now();
            last = plat::Date(year, now.Month(), now.Day());
            while (!trading(last, canvas.rowEX))
                last.setTotalSeconds(last.TotalSeconds() - 86400);
            first = last;
            first.setTotalSeconds(last.TotalSeconds() - 365 * 86400);
            while (!trading(first, canvas.rowEX))
                first.setTotalSeconds(first.TotalSeconds() - 86400);
        } else if (choice == 4) {
            first = plat::Date(year, month, 1);
            last = plat::Date(year, month, monthLength(year, month));
        }
        const std::vector<plat::Date> days = tradingDays(first, last, canvas.rowEX);
        canvas.popChoice = choice;
        canvas.monthLabel = choice != 4;
        canvas.align = choice == 3 ? 2 : 1;
        // Choices 0, 1 and 2 give 12, 24 and 36 segments, and choice 3 gives 12. A single month
        // gets the gaps between its days, so 21 trading days make 20.
        canvas.xSeg = choice < 3 ? 12 * (choice + 1) : choice == 3 ? 12 : int(days.size()) - 1;
        canvas.titleText = QStringLiteral("ABC.UN - Abc Trust");
        canvas.stockDate = last;
        canvas.stockValue.clear();
        canvas.volumeValue.clear();
        canvas.highValue.clear();
        canvas.lowValue.clear();
        canvas.stockDop.clear();
        canvas.daysofMonths.clear();
        for (size_t i = 0; i < days.size(); ++i) {
            // Without priceOf the price climbs from 10.0 to 19.5 in steps of 0.5 and starts again
            // after 20 days.
            const double price = priceOf ? priceOf(int(i)) : 10.0 + double(i % 20) / 2;
            canvas.stockValue.push_back(price);
            canvas.volumeValue.push_back(1000.0 + double(i));
            canvas.lowValue.push_back(price == 0 ? 0 : price + 1);
            canvas.highValue.push_back(price == 0 ? 0 : price - 1);
            canvas.stockDop.push_back(double(days[i].TotalSeconds()));
            if (choice == 4)
                canvas.daysofMonths << QString::number(days[i].Day());
        }
        return days;
    }

    // Counts down from 31 to the first valid day, so February 2023 gives 28. The month must be 1
    // to 12, or the loop finds no valid day; load's default of 0 therefore does not do for choice
    // 4.
    static int monthLength(int year, int month)
    {
        int d = 31;
        while (!plat::Date::isValidDate(year, month, d))
            --d;
        return d;
    }

    QImage shot() { return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    const graphClass &r() const { return *canvas.renderer(); }
    double Wp() const { return canvas.width() - r().grafMarginLeft - r().grafMarginRight; }
    double H() const { return 0.86 * canvas.height(); }
    double Bp() const { return H() - r().grafMarginBottom; }

    // Columns of a row that hold exactly the colour.
    static std::set<int> columns(const QImage &image, int y, const QColor &c, int from = 0, int to = -1)
    {
        std::set<int> xs;
        // The end column is exclusive, and a negative one stands for the image's full width.
        for (int x = from; x < (to < 0 ? image.width() : to); ++x)
            if (image.pixelColor(x, y) == c)
                xs.insert(x);
        return xs;
    }
    // Whether a box holds any pixel that is not white.
    static bool inked(const QImage &image, const QRect &box)
    {
        // The box's edges are included and its parts outside the image are skipped, so a box
        // wholly outside counts as empty.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (image.rect().contains(x, y) && image.pixelColor(x, y) != QColor(Qt::white))
                    return true;
        return false;
    }
    // The width of a text at a pixel size.
    static int textWidth(const QString &text, int size, bool bold = false)
    {
        // The image is only there to give Graphics a painter to measure with; nothing is drawn on
        // it.
        QImage scratch(10, 10, QImage::Format_RGB32);
        QPainter p(&scratch);
        plat::Graphics g(p, 10, 10);
        g.setTextSize(size);
        g.setBold(bold);
        return g.StringWidth(text);
    }
};

} // namespace charttest
