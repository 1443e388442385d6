// The entry window's calendar: 1,000 redraws of a six-row month (August
// 2025) with today and a chosen day marked, through drawBufferedImage into
// a 188 x 176 image, against plain QPainter drawing the same picture (the
// masked background, the arrow outlines, the title, the weekday names, 31
// day circles with their numbers and the chosen day's disc) into a fresh
// off-screen image and copying it the same way. Prints both and the ratio.

#include "BenchSupport.h"

#include "app/Pictures.h"
#include "platform/system/Date.h"
#include "platform/ui/Graphics.h"
#include "windows/calendar.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRedraws = 1000;
const plat::Date kToday(2025, 8, 14, 10, 0); // a Thursday; August 2025 starts on a Friday
const plat::Date kChosen(2025, 8, 20);

calendar &cal()
{
    static std::unique_ptr<calendar> made = [] {
        auto c = std::make_unique<calendar>();
        c->Event_Open();
        // The entry window's settings.
        c->daySelect = true;
        c->useMetal = true;
        c->displaySelected = false;
        c->colorSelectedDate = QColor(255, 0, 0);
        c->colorToday = QColor(0, 0, 255);
        c->selectedDay = kChosen;
        return c;
    }();
    return *made;
}

void BM_Ours(benchmark::State &state)
{
    calendar &c = cal();
    QImage target(188, 176, QImage::Format_ARGB32_Premultiplied);
    bench::timed(state, "ours", [&] {
        for (int i = 0; i < kRedraws; ++i) {
            QPainter p(&target);
            plat::Graphics g(p, 188, 176);
            c.drawBufferedImage(g, kToday, false);
        }
    });
    state.counters["rows"] = c.dayClick().back().y;
}

// The same picture in plain QPainter calls, at the places the calendar
// computes (six rows of 22 pixels, circles of 19).
void drawPlain(QPainter &p, const QImage &background, const QFont &font)
{
    p.fillRect(0, 0, 188, 176, Qt::white);
    p.drawImage(0, 0, background);
    p.setFont(font);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygon({QPoint(4, 12), QPoint(13, 4), QPoint(13, 20)}));
    p.drawPolygon(QPolygon({QPoint(184, 12), QPoint(175, 4), QPoint(175, 20)}));
    const QFontMetrics fm(font);
    const QString title = QStringLiteral("Thu, August 14, 2025");
    p.drawText(94 - fm.horizontalAdvance(title) / 2 + 1, 18, title);
    static const char *const names[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 1; i <= 7; ++i) {
        const QString name = QString::fromLatin1(names[i - 1]);
        p.drawText(int(std::ceil(23.5 * i - 23.5 / 3 + 9 - fm.horizontalAdvance(name) / 2.0)), 34, name);
    }
    p.setRenderHint(QPainter::Antialiasing);
    int day = 1;
    for (int r = 1; r <= 6 && day <= 31; ++r) {
        for (int c = r == 1 ? 6 : 1; c <= 7 && day <= 31; ++c, ++day) {
            const int x = int(23 * c - 23 / 3.0 + 2), y = 22 * r + 18;
            const bool chosen = day == 20, today = day == 14;
            p.setPen(Qt::NoPen);
            p.setBrush(chosen ? QColor(255, 0, 0) : today ? QColor(0, 0, 255) : QColor(Qt::white));
            p.drawEllipse(QRectF(x, y, chosen ? 19 : 18, chosen ? 19 : 18));
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(x + 0.5, y + 0.5, 18, 18));
            const QString number = QString::number(day);
            p.setPen(chosen || today ? Qt::white : Qt::black);
            p.drawText(int(x + 9 - fm.horizontalAdvance(number) / 2.0 + 2), y + 14, number);
        }
    }
}

void BM_PlainQPainter(benchmark::State &state)
{
    QImage background = Pictures::orNull(Pictures::metalbgd());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    QImage target(188, 176, QImage::Format_ARGB32_Premultiplied);
    bench::timed(state, "plain", [&] {
        for (int i = 0; i < kRedraws; ++i) {
            QImage buffer(188, 176, QImage::Format_ARGB32_Premultiplied);
            {
                QPainter p(&buffer);
                drawPlain(p, background, font);
            }
            QPainter t(&target);
            t.drawImage(0, 0, buffer);
        }
    });
}

BENCHMARK(BM_Ours)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQPainter)->Iterations(5)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const bench::PrivateHome home;
    const auto app = bench::application(argc, argv);
    plat::Clock::setFixed(kToday);
    // Draw once first, so both sides start from the masked background.
    {
        QImage warm(188, 176, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&warm);
        plat::Graphics g(p, 188, 176);
        cal().drawBufferedImage(g, kToday, false);
    }
    if (!Pictures::metalbgd())
        std::printf("note: the background picture did not load\n");
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    bench::printRatio("calendar x1000", "ours", "plain", "plain QPainter", bench::Unit::Milliseconds, "<= 1.5");
    return 0;
}
