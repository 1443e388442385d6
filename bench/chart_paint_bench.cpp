// Whole paints of a three-year chart canvas (set-up, value range, drawing)
// into an image, against plain QPainter drawing the same polyline, grid lines
// and texts into an image of the same size. Prints each time per paint and
// the ratio ours / plain, and the share of a 60 Hz frame a paint takes.

#include "BenchSupport.h"

#include "charts/stockCanvasClass.h"
#include "platform/system/Date.h"
#include "store/globalStuff.h"
#include "store/markets.h"
#include "store/months.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 1450, kHeight = 530;
// A three-year daily series of 2022 to 2024 with a few days missing.
stockCanvasClass &chart()
{
    static stockCanvasClass *canvas = [] {
        auto *c = new stockCanvasClass;
        c->setObjectName(QStringLiteral("stockCanvas"));
        c->resize(kWidth, kHeight);
        c->grPixel = {1920, 1080, 0};
        c->popChoice = 2;
        c->xSeg = 36;
        c->align = 1;
        c->monthLabel = true;
        c->titleText = QStringLiteral("3 Year Graph");
        c->yLabel = QStringLiteral("American Dollars");
        c->rowEX = 2;
        c->stockCost = 42.5;
        c->stockTarget = 61;
        c->stockNote = QStringLiteral("held since 2019");
        c->stockDate = plat::Date(2024, 12, 31);
        double price = 40;
        for (plat::Date d(2022, 1, 1); d.Year() <= 2024; d.setTotalSeconds(d.TotalSeconds() + 86400)) {
            if (!globalStuff::FilterDays(d.DayOfYear(), d.DayOfWeek(), d.Year(), 2, QString()))
                continue;
            const size_t i = c->stockValue.size();
            price *= 1 + 0.015 * std::sin(double(i) * 0.7);
            const bool gap = i % 97 == 50;
            c->stockValue.push_back(gap ? 0 : price);
            c->volumeValue.push_back(gap ? 0 : 50000 + double(i % 23) * 1700);
            c->highValue.push_back(gap ? 0 : price * 0.98);
            c->lowValue.push_back(gap ? 0 : price * 1.02);
            c->stockDop.push_back(double(d.TotalSeconds()));
        }
        return c;
    }();
    return *canvas;
}

void BM_ChartCanvasPaint(benchmark::State &state)
{
    stockCanvasClass &c = chart();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    bench::timed(state, "ours", [&] {
        image.fill(Qt::white);
        c.render(&image);
    });
    state.counters["days"] = double(c.stockValue.size());
}

// The same visible work with QPainter alone: frame, 36 month lines in both
// panels, 9 price and 4 volume grid lines with their labels, 36 month
// labels, 3 year labels, the closing line as one polyline.
void BM_PlainQPainter(benchmark::State &state)
{
    stockCanvasClass &c = chart();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const double left = 80, right = kWidth - 12, top = 16, bottom = 0.86 * kHeight - 31;
    const double band = 0.86 * kHeight - 12, low = 30, high = 70;
    const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    bench::timed(state, "plain", [&] {
        image.fill(Qt::white);
        QPainter p(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        p.setFont(font);
        p.fillRect(QRectF(left, top, right - left, bottom - top), Qt::white);
        p.setPen(QColor(0xFF, 0xC6, 0xBB));
        for (int m = 1; m < 36; ++m) {
            const double x = left + m * (right - left) / 36;
            p.drawLine(QPointF(x, top), QPointF(x, bottom));
            p.drawLine(QPointF(x, band), QPointF(x, kHeight - 3));
        }
        for (int i = 0; i <= 8; ++i) {
            const double y = top + i * (bottom - top) / 8;
            p.setPen(QColor(0xFF, 0xC6, 0xBB));
            p.drawLine(QPointF(left, y), QPointF(right, y));
            p.setPen(QColor(0x07, 0x00, 0xC1));
            p.drawText(QPointF(20, y + 4), QStringLiteral("$%1").arg(high - i * 5.0, 0, 'f', 2));
        }
        for (int i = 0; i < 4; ++i) {
            const double y = band + i * (kHeight - band) / 4;
            p.setPen(QColor(0xFF, 0xC6, 0xBB));
            p.drawLine(QPointF(left, y), QPointF(right, y));
            p.setPen(QColor(0x07, 0x00, 0xC1));
            p.drawText(QPointF(20, y + 4), QString::number(90000 - i * 22500));
        }
        for (int m = 0; m < 36; ++m)
            p.drawText(QPointF(left + m * (right - left) / 36 + 2, bottom + 15), months[m % 12]);
        for (int y = 0; y < 3; ++y)
            p.drawText(QPointF(left + y * (right - left) / 3 + 2, bottom - 3), QString::number(2022 + y));
        QPolygonF line;
        const size_t n = c.stockValue.size();
        for (size_t i = 0; i < n; ++i)
            line << QPointF(left + double(i) * (right - left) / double(n - 1),
                            top + (high - c.stockValue[i]) * (bottom - top) / (high - low));
        p.setPen(QColor(0x07, 0x00, 0xC1));
        p.drawPolyline(line);
        p.setPen(Qt::black);
        p.drawRect(QRectF(left, top, right - left, bottom - top));
        p.drawRect(QRectF(left, band, right - left, kHeight - band - 2));
    });
}

BENCHMARK(BM_ChartCanvasPaint)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQPainter)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const auto app = bench::application(argc, argv);
    globalStuff::holidays = QStringLiteral("0");
    globalStuff::LoadHolidays();
    globalStuff::LoadMosDays();
    globalStuff::curSymbol = {QStringLiteral("$"), QString(), QStringLiteral("p")};
    globalStuff::pageicon = QImage(14, 13, QImage::Format_ARGB32);
    globalStuff::noteicon = QImage(12, 13, QImage::Format_ARGB32);
    plat::Clock::setFixed(plat::Date(2024, 6, 12, 10, 0, 0));

    if (!bench::runBenchmarks(argc, argv))
        return 1;
    std::printf("\n");
    bench::printRatio("whole chart paint", "ours", "plain", "plain QPainter", bench::Unit::Milliseconds, "<= 1.5");
    bench::printFrameShare("a paint", "ours");
    return 0;
}
