// Whole paints of a three-year chart canvas (set-up, value range, drawing)
// into an image, with its volume bars, title, icons, flag, cost and target
// lines and a price read-out, against plain QPainter drawing the same
// background, frames, polyline, grid lines, bars, dots, pictures and texts
// into an image of the same size. Prints each
// time per paint and the ratio ours / plain, and the share of a 60 Hz frame
// a paint takes.
//
// The chart window's three-year load: its paint preparation reads 36
// monthly price records of a temporary main database and unpacks them into
// the canvas's five day series, against SQLite's C API reading the same rows
// with one prepared statement and QString::split cutting their day texts
// into the same five lists. And a whole repaint of that chart window.
//
// The stochastic window's canvas repainted from its loaded 116-day history
// with the fast, slow and full views all on, against plain QPainter drawing
// the same frame, scale, grid, month lines and labels, day ticks, six
// polylines and title texts into an image of that size.

#include "BenchSupport.h"

#include "charts/GraphWindow.h"
#include "charts/stockCanvasClass.h"
#include "mainwindow/WindowOpeners.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Date.h"
#include "platform/ui/Screens.h"
#include "store/MyDB.h"
#include "store/currency.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "store/markets.h"
#include "store/months.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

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
        c->stockFlag = QImage(24, 15, QImage::Format_ARGB32);
        c->stockFlag.fill(QColor(0xCC, 0x22, 0x22));
        // A first paint gives the click its geometry; the click in the price
        // panel leaves a read-out that every later paint draws.
        QImage first(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        c->render(&first);
        c->Event_MouseDown(kWidth / 2, kHeight / 3);
        return c;
    }();
    return *canvas;
}

void BM_ChartCanvasPaint(benchmark::State &state)
{
    stockCanvasClass &c = chart();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // No fill first: the render paints the canvas's background over the
    // whole image, as the reference's one fill does.
    bench::timed(state, "ours", [&] { c.render(&image); });
    state.counters["days"] = double(c.stockValue.size());
}

// The same visible work with QPainter alone: background, both panels filled
// and framed, 36 month lines in both panels with the two year lines in red,
// 9 price and 4 volume grid lines with their labels set right against the
// plot (measured, as they must be to line up), 24 scale ticks, 36 month
// labels, 3 year labels, the two turned scale names, the closing line as one
// polyline and a dot at each end of its runs; a bar per day with a volume,
// the cost and target dots every 6 pixels, the title, the high and low
// texts, the three icons and the flag, and a rounded read-out box with its
// text.
void BM_PlainQPainter(benchmark::State &state)
{
    stockCanvasClass &c = chart();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const double left = 80, right = kWidth - 12, top = 16, bottom = 0.86 * kHeight - 31;
    const double band = 0.86 * kHeight - 12, low = 30, high = 70;
    const QColor grid(0xFF, 0xC6, 0xBB), blue(0x07, 0x00, 0xC1), red(0xFF, 0x00, 0x00);
    const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto rightAligned = [&](QPainter &p, double y, const QString &text) {
        p.drawText(QPointF(left - 3 - p.fontMetrics().horizontalAdvance(text), y + 4), text);
    };
    const auto turned = [](QPainter &p, double x, double y, const QString &text) {
        p.save();
        p.translate(x, y);
        p.rotate(-90);
        p.drawText(QPointF(-p.fontMetrics().horizontalAdvance(text) / 2.0, 4), text);
        p.restore();
    };
    bench::timed(state, "plain", [&] {
        image.fill(Qt::white);
        QPainter p(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        p.setFont(font);
        p.fillRect(QRectF(left, top, right - left, bottom - top), Qt::white);
        p.fillRect(QRectF(left, band, right - left, kHeight - band - 2), Qt::white);
        for (int m = 1; m < 36; ++m) {
            const double x = left + m * (right - left) / 36;
            p.setPen(m % 12 == 0 ? red : grid);
            p.drawLine(QPointF(x, top), QPointF(x, bottom));
            p.drawLine(QPointF(x, band), QPointF(x, kHeight - 3));
        }
        for (int i = 0; i <= 8; ++i) {
            const double y = top + i * (bottom - top) / 8;
            p.setPen(grid);
            p.drawLine(QPointF(left, y), QPointF(right, y));
            p.setPen(blue);
            rightAligned(p, y, QStringLiteral("$%1").arg(high - i * 5.0, 0, 'f', 2));
        }
        font.setBold(true);
        font.setPixelSize(9);
        p.setFont(font);
        for (int i = 0; i <= 4; ++i) {
            const double y = band + i * (kHeight - band) / 4;
            p.setPen(grid);
            if (i < 4)
                p.drawLine(QPointF(left, y), QPointF(right, y));
            p.setPen(blue);
            rightAligned(p, y, QString::number(90000 - i * 22500));
        }
        for (int i = 0; i < 8 * 3; ++i) {
            const double y = top + (i / 3) * (bottom - top) / 8 + (i % 3 + 1) * (bottom - top) / 32;
            p.drawLine(QPointF(left - (i % 3 == 1 ? 10 : 5), y), QPointF(left, y));
        }
        font.setBold(false);
        font.setPixelSize(12);
        p.setFont(font);
        for (int m = 0; m < 36; ++m)
            p.drawText(QPointF(left + m * (right - left) / 36 + 2, bottom + 15), months[m % 12]);
        for (int y = 0; y < 3; ++y)
            p.drawText(QPointF(left + y * (right - left) / 3 + 2, bottom - 3), QString::number(2022 + y));
        p.setPen(Qt::black);
        turned(p, 10, (top + bottom) / 2, QStringLiteral("American Dollars"));
        turned(p, 10, (band + kHeight) / 2, QStringLiteral("Vol(00)"));
        QPolygonF line;
        const size_t n = c.stockValue.size();
        const auto at = [&](size_t i) {
            return QPointF(left + double(i) * (right - left) / double(n - 1),
                           top + (high - c.stockValue[i]) * (bottom - top) / (high - low));
        };
        for (size_t i = 0; i < n; ++i)
            line << at(i);
        p.setPen(blue);
        p.drawPolyline(line);
        for (size_t i = 0; i < n; ++i) {
            const bool runEnd = c.stockValue[i] != 0
                && (i == 0 || i + 1 == n || c.stockValue[i - 1] == 0 || c.stockValue[i + 1] == 0);
            if (runEnd)
                p.fillRect(QRectF(at(i) - QPointF(1, 1), QSizeF(3, 3)), red);
        }
        const double zs = (kHeight - 1 - band) / 100000.0;
        for (size_t i = 0; i < n; ++i)
            if (c.volumeValue[i] != 0) {
                const double barTop = band + std::ceil((100000 - c.volumeValue[i]) * zs) - 3;
                p.fillRect(QRectF(at(i).x(), barTop, 3, kHeight - 1 - barTop), blue);
            }
        for (double x = left + 3; x <= right; x += 6) {
            p.fillRect(QRectF(x, top + 200, 2, 2), QColor(0x88, 0x88, 0x88));
            p.fillRect(QRectF(x, top + 215, 2, 2), QColor(0xA9, 0x2F, 0x35));
            p.fillRect(QRectF(x, top + 80, 2, 2), QColor(0x00, 0xFF, 0x00));
        }
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::black);
        const QString title = QStringLiteral("3 Year Graph");
        p.drawText(QPointF(left + (right - left - p.fontMetrics().horizontalAdvance(title)) / 2, 12), title);
        font.setBold(false);
        p.setFont(font);
        const QString high = QStringLiteral("High: 61.20");
        p.drawText(QPointF(left + 8, top + 15), high);
        p.drawText(QPointF(left + 8 + p.fontMetrics().horizontalAdvance(high)
                               + p.fontMetrics().horizontalAdvance(QStringLiteral("Low: ")), top + 15),
                   QStringLiteral("Low: 31.04"));
        p.drawImage(QPointF(kWidth - 31, bottom - 17), globalStuff::pageicon);
        p.drawImage(QPointF(kWidth - 51, bottom - 18), globalStuff::infoicon[0]);
        p.drawImage(QPointF(kWidth - 68, bottom - 17), globalStuff::noteicon);
        p.drawImage(QPointF(kWidth - 30, top + 6), c.stockFlag);
        p.setPen(Qt::black);
        p.drawRect(QRectF(left, top, right - left, bottom - top));
        p.drawRect(QRectF(left, band, right - left, kHeight - band - 2));
        const QString readOut = QStringLiteral("$48.27");
        const double boxW = p.fontMetrics().horizontalAdvance(readOut) + 8;
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(QColor(0xFF, 0xFF, 0xEE));
        p.drawRoundedRect(QRectF(kWidth / 2.0 - boxW, kHeight / 3.0 + 8, boxW, 18), 6, 6);
        p.setBrush(Qt::NoBrush);
        p.drawText(QPointF(kWidth / 2.0 - boxW + 3, kHeight / 3.0 + 22), readOut);
    });
}

const QString kChartID = QStringLiteral("20220103.000001");

// A main database with one equity and its 36 monthly records of 2022 to
// 2024, every day of a month with a close and volume and a low and high.
void fillPrices()
{
    static QTemporaryDir dir;
    globalStuff::mDb = std::make_unique<MyDB>();
    globalStuff::mDb->Create(dir.filePath(QStringLiteral("charts.vdb")));
    plat::db::Database::Transaction all(*globalStuff::mDb);
    globalStuff::mDb->SqlExecute(QStringLiteral("insert into Equity (DescriptDB, HighDB, LowDB, TargDB, DivdDB, PerfDB, "
                                                "equityIDDB, BuyDB) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {QStringLiteral("ABC - Abc Corp"), QStringLiteral("70.00"), QStringLiteral("30.00"),
                                  QStringLiteral("61"), QStringLiteral(".40"), QStringLiteral("aMarket Perform2"),
                                  kChartID, QStringLiteral("42.5")});
    double price = 40;
    for (int year = 2022; year <= 2024; ++year)
        for (int month = 1; month <= 12; ++month) {
            QString days = QStringLiteral("/"), ranges = QStringLiteral("/");
            for (int d = 1; plat::Date::isValidDate(year, month, d); ++d) {
                price *= 1 + 0.01 * std::sin(d * 0.7 + month);
                const QString dd = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
                days += dd + QStringLiteral("%1*%2/").arg(price, 0, 'f', 2).arg(50000 + d * 1700);
                ranges += dd + QStringLiteral("%1*%2/").arg(price * 0.98, 0, 'f', 2).arg(price * 1.02, 0, 'f', 2);
            }
            globalStuff::mDb->SqlExecute(QStringLiteral("insert into Price (MonthDB, YearDB, DayStringDB, "
                                                        "DayStringhlDB, priceIDDB) values (?, ?, ?, ?, ?)"),
                                         {month, year, days, ranges, kChartID});
        }
    all.commit();
}

// The chart window of that equity on its three-year view of 2022 to 2024,
// opened through SetGraph.
GraphWindow &window()
{
    static GraphWindow *g = [] {
        fillPrices();
        globalStuff::LoadCurrency();
        plat::SetTestScreens({QRect(0, 0, 1920, 1080)}, {QRect(0, 0, 1920, 1080)});
        mainWindow::instance()->show();
        globalStuff::GetBase();
        globalStuff::SetGraph(kChartID);
        GraphWindow *found = nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *w = qobject_cast<GraphWindow *>(t))
                found = w;
        found->PUMtime->setCurrentIndex(2);
        found->year->setText(QStringLiteral("2024"));
        return found;
    }();
    return *g;
}

// A paint reloads the series only when something it reads changed: each
// timed paint here follows a write to the database (untimed), so it reads
// and unpacks the 36 records every time.
void BM_ThreeYearLoad(benchmark::State &state)
{
    GraphWindow &g = window();
    const auto write = [] {
        globalStuff::mDb->SqlExecute(QStringLiteral("update Equity set NoteDB = NoteDB where equityIDDB = ?"),
                                     {kChartID});
    };
    bench::timed(state, "load", write, [&] { g.Event_Paint(); });
    state.counters["days"] = double(g.stockCanvas->stockValue.size());
}

// The same rows through one prepared statement, their day texts cut with
// QString::split into close, volume, low, high and the day's date.
void BM_SqliteSplit(benchmark::State &state)
{
    window();
    sqlite3 *db = globalStuff::mDb->handle();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "select MonthDB, DayStringDB, DayStringhlDB from Price where priceIDDB = ? and YearDB = ? "
                       "order by MonthDB",
                       -1, &st, nullptr);
    const QByteArray id = kChartID.toUtf8();
    std::array<std::vector<double>, 5> lists;
    const auto text = [](sqlite3_stmt *s, int col) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, col)),
                                 sqlite3_column_bytes(s, col));
    };
    bench::timed(state, "sqlite", [&] {
        for (auto &l : lists)
            l.clear();
        for (int year = 2022; year <= 2024; ++year) {
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, id.constData(), int(id.size()), SQLITE_STATIC);
            sqlite3_bind_int(st, 2, year);
            while (sqlite3_step(st) == SQLITE_ROW) {
                const int month = sqlite3_column_int(st, 0);
                const QStringList days = text(st, 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
                const QStringList ranges = text(st, 2).split(QLatin1Char('/'), Qt::SkipEmptyParts);
                for (qsizetype i = 0; i < days.size() && i < ranges.size(); ++i) {
                    const QStringList cv = days[i].mid(2).split(QLatin1Char('*'));
                    const QStringList lh = ranges[i].mid(2).split(QLatin1Char('*'));
                    lists[0].push_back(cv.value(0).toDouble());
                    lists[1].push_back(cv.value(1).toDouble());
                    lists[2].push_back(lh.value(0).toDouble());
                    lists[3].push_back(lh.value(1).toDouble());
                    lists[4].push_back(double(plat::Date(year, month, int(i) + 1).TotalSeconds()));
                }
            }
        }
    });
    sqlite3_finalize(st);
    state.counters["days"] = double(lists[0].size());
}

void BM_WindowRepaint(benchmark::State &state)
{
    GraphWindow &g = window();
    QImage image(g.size(), QImage::Format_ARGB32_Premultiplied);
    // A repaint of a window already on screen: the window's first paints
    // (its style's pictures, the glyphs of its texts, and the reload that
    // follows the load benchmark's writes) come before the timing, as the
    // canvas benchmarks' first paint does.
    for (int i = 0; i < 3; ++i)
        g.render(&image);
    bench::timed(state, "window", [&] { g.render(&image); });
}

constexpr int kStochWidth = 390, kStochHeight = 163;

// A stochastic canvas that has read a 116-day history (80 trading days, so
// 67 points), every view on.
stockCanvasClass &stochastic()
{
    static QTemporaryDir dir;
    static stockCanvasClass *canvas = [] {
        auto *c = new stockCanvasClass;
        c->setObjectName(QStringLiteral("stochastic"));
        c->resize(kStochWidth, kStochHeight);
        c->openOnce();
        QByteArray csv = "Date,Open,High,Low,Close,Volume,Adj Close\n";
        plat::Date d(2024, 6, 11);
        for (int r = 0; r < 80; ++r) {
            const double mid = 40 + 5 * std::sin(r * 0.3);
            csv += QStringLiteral("%1,%2,%3,%4,%2,1000,%2\n")
                       .arg(d.SQLDate().left(10))
                       .arg(mid)
                       .arg(mid + 1 + r % 3)
                       .arg(mid - 1 - r % 2)
                       .toLatin1();
            d.setTotalSeconds(d.TotalSeconds() - 86400);
        }
        const QString file = dir.filePath(QStringLiteral("stoch.cvs"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(csv);
        f.close();
        globalStuff::stochFolder = file;
        c->stochCB = {true, true, true, false, false};
        QImage first(kStochWidth, kStochHeight, QImage::Format_ARGB32_Premultiplied);
        c->render(&first);
        return c;
    }();
    return *canvas;
}

void BM_StochCanvasPaint(benchmark::State &state)
{
    stockCanvasClass &c = stochastic();
    QImage image(kStochWidth, kStochHeight, QImage::Format_ARGB32_Premultiplied);
    bench::timed(state, "stoch", [&] { c.render(&image); });
    state.counters["points"] = double(c.renderer()->grafY.size());
}

// The same visible work with QPainter alone, from the same series.
void BM_StochPlainQPainter(benchmark::State &state)
{
    const graphClass &r = *stochastic().renderer();
    QImage image(kStochWidth, kStochHeight, QImage::Format_ARGB32_Premultiplied);
    const double left = r.grafMarginLeft, top = r.grafMarginTop, right = kStochWidth - r.grafMarginRight;
    const double PH = 0.86 * kStochHeight - r.grafMarginBottom, bottom = top + PH;
    const QColor grid(0xFF, 0xC6, 0xBB), blue(0x07, 0x00, 0xC1);
    const std::pair<const std::vector<double> *, QColor> lines[] = {
        {&r.grafY, blue}, {&r.grafH, QColor(0xFF, 0, 0)}, {&r.grafZ, QColor(0x0A, 0x90, 0x04)},
        {&r.grafH, QColor(0x00, 0x9F, 0xAB)}, {&r.grafU, QColor(0x5E, 0x5E, 0x5E)}, {&r.grafH, QColor(0xFF, 0, 0)}};
    const int n = int(r.grafY.size());
    const auto X = [&](int i) { return std::ceil(left + i * (right - left) / (n - 1)); };
    bench::timed(state, "stochPlain", [&] {
        image.fill(Qt::white);
        QPainter p(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.fillRect(QRectF(left, top, right - left + 4, PH), Qt::white);
        p.setPen(blue);
        for (int t = 0; t < 16; ++t)
            p.drawLine(QPointF(left - 2, top + t * PH / 16), QPointF(left + 2, top + t * PH / 16));
        for (int j = 1; j <= 3; ++j) {
            p.setPen(grid);
            p.drawLine(QPointF(left, top + j * PH / 4), QPointF(right + 2, top + j * PH / 4));
            p.setPen(blue);
            p.drawText(QPointF(left - 14, top + j * PH / 4 + 4), QString::number(100 - 25 * j));
        }
        p.drawText(QPointF(0, top + 6), QStringLiteral("100"));
        p.drawText(QPointF(left - 8, bottom), QStringLiteral("0"));
        QString month = r.grafDays.at(0).left(2);
        for (int i = 0; i < n; ++i) {
            if (r.grafDays.at(i).left(2) != month) {
                month = r.grafDays.at(i).left(2);
                p.setPen(grid);
                p.drawLine(QPointF(X(i), top), QPointF(X(i), bottom + 12));
                p.setPen(blue);
                p.drawText(QPointF(X(i) + 1, bottom + 12), globalStuff::monthDays[size_t(month.toInt() - 1)][0].left(3));
            }
            p.drawLine(QPointF(X(i), bottom - 4), QPointF(X(i), bottom - 1));
        }
        for (const auto &[series, colour] : lines) {
            QPolygonF line;
            for (int i = 0; i < n; ++i)
                line << QPointF(X(i), std::ceil((100 - (*series)[size_t(i)]) * PH / 102) + top);
            p.setPen(colour);
            p.drawPolyline(line);
        }
        p.setPen(Qt::black);
        p.drawRect(QRectF(left, top, right - left + 4, PH));
        font.setPixelSize(12);
        p.setFont(font);
        const QString title = QStringLiteral("Stochastic Chart");
        p.drawText(QPointF(left + (right - left - p.fontMetrics().horizontalAdvance(title)) / 2, 12), title);
        font.setPixelSize(10);
        font.setBold(false);
        p.setFont(font);
        p.drawText(QPointF(right - 60, 12), QStringLiteral("%1").arg(r.grafY.back(), 0, 'f', 2));
        p.drawText(QPointF(right - 28, 12), QStringLiteral("%1").arg(r.grafH.back(), 0, 'f', 2));
    });
}

// Ten rounds of 20 paints each, the rounds of both in a random order among
// each other: the printed means are over all 200 paints of each.
BENCHMARK(BM_ChartCanvasPaint)->Iterations(20)->Repetitions(10)->ReportAggregatesOnly()->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_PlainQPainter)->Iterations(20)->Repetitions(10)->ReportAggregatesOnly()->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_ThreeYearLoad)->Iterations(20)->Repetitions(10)->ReportAggregatesOnly()->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_SqliteSplit)->Iterations(20)->Repetitions(10)->ReportAggregatesOnly()->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_StochCanvasPaint)->Iterations(50)->Repetitions(10)->ReportAggregatesOnly()->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_StochPlainQPainter)->Iterations(50)->Repetitions(10)->ReportAggregatesOnly()->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_WindowRepaint)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly()->UseManualTime()->Unit(
    benchmark::kMillisecond);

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
    globalStuff::infoicon = {QImage(15, 15, QImage::Format_ARGB32), QImage(15, 15, QImage::Format_ARGB32)};
    globalStuff::FlagsOn = true;
    globalStuff::setgraphlow = 2;
    plat::Clock::setFixed(plat::Date(2024, 6, 12, 10, 0, 0));

    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    std::printf("\n");
    bench::printRatio("whole chart paint", "ours", "plain", "plain QPainter", bench::Unit::Milliseconds, "<= 1.5");
    bench::printFrameShare("a paint", "ours");
    bench::printRatio("three-year load", "load", "sqlite", "sqlite+split", bench::Unit::Milliseconds, "<= 2");
    bench::printFrameShare("a window repaint", "window");
    bench::printRatio("stochastic paint", "stoch", "stochPlain", "plain QPainter", bench::Unit::Milliseconds, "<= 1.5");
    bench::printFrameShare("a stochastic paint", "stoch");
    mainWindow::destroyInstance();
    globalStuff::mDb.reset();
    return 0;
}
