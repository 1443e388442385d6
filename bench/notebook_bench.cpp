// A NotePad notebook of 100 tabs with close boxes and scroll arrows: our
// layout routine (every tab re-measured) and the paint of the page (binding)
// and the strip into an image, against plain QPainter drawing the same
// binding, rounded tabs and labels into an image of that size, the labels
// measured likewise. Also the repaint after a pointer move over a close box,
// against a tenth of a 60 Hz frame. Prints both, and the ratio.

#include "BenchSupport.h"

#include "controls/NoteBookContainer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 413, kHeight = 700;

// Deleted in main while the application still exists.
NoteBookContainer *g_notebook = nullptr;

NoteBookContainer &notebook()
{
    NoteBookContainer *&nb = g_notebook;
    if (!nb) {
        nb = new NoteBookContainer;
        nb->resize(kWidth, kHeight);
        for (int i = 0; i < 100; ++i) {
            NoteBookHeader::TabArgs args;
            args.label = QStringLiteral("Equity number %1 Ltd").arg(i);
            args.id = QString::number(i);
            args.font = QStringLiteral("Helvetica");
            nb->addHdrTab(args);
        }
    }
    return *nb;
}

void BM_Ours(benchmark::State &state)
{
    NoteBookContainer &nb = notebook();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    bench::timed(state, "ours", [&] {
        nb.layoutPage();
        image.fill(Qt::white);
        nb.render(&image);
    });
}

void BM_PlainQPainter(benchmark::State &state)
{
    NoteBookContainer &nb = notebook();
    const NoteBookHeader &h = *nb.NBHeader();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(12);
    bench::timed(state, "plain", [&] {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        const QFontMetrics fm(font);
        int widest = 0;
        for (const auto &t : h.tabList)
            widest = std::max(widest, fm.horizontalAdvance(t->label) + 20);
        const int X = kWidth - widest - 20;
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPolygon(QPolygon({{20, 0}, {X + 4, 0}, {X + 6, 2}, {X + 6, kHeight - 14},
                                {X - 6, kHeight - 1}, {7, kHeight - 1}, {7, 12}}));
        for (int y = 18; y <= kHeight - 13; y += 21) {
            p.drawRect(15, y, 17, 10);
            p.drawEllipse(0, y, 26, 8);
        }
        for (int i = 2; i <= 12; i += 2) {
            p.drawLine(20 - i, i, X + 6 - i, i);
            p.drawLine(X + 6 - i, i, X + 6 - i, kHeight - 12 + i);
        }
        int y = 34;
        for (int i = h.hdrTopTab; i <= h.hdrBottomTab; ++i) {
            p.setBrush(i == h.hdrActiveTab ? QColor(0x3C, 0x7E, 0xEC) : QColor(Qt::white));
            p.drawRoundedRect(QRectF(X + 8, y, widest, 27), 6, 6);
            p.drawText(X + 20, y + 18, h.tabList[i]->label);
            p.setBrush(QColor(0xC0, 0xC0, 0xC0));
            p.drawEllipse(X + widest - 7, y + 8, 11, 11);
            y += 26;
        }
    });
}

void BM_HoverRepaint(benchmark::State &state)
{
    NoteBookContainer &nb = notebook();
    NoteBookHeader &h = *nb.NBHeader();
    QImage image(h.width(), h.height(), QImage::Format_ARGB32_Premultiplied);
    const QPointF at(h.width() - 5, 20 + 26 + 8);
    bench::timed(state, "hover", [&] {
        QMouseEvent move(QEvent::MouseMove, at, h.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&h, &move);
        h.render(&image);
    });
}

BENCHMARK(BM_Ours)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQPainter)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverRepaint)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const auto app = bench::application(argc, argv);
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    delete g_notebook;
    bench::printRatio("layout+paint", "ours", "plain", "plain QPainter", bench::Unit::Milliseconds, "<= 3");
    bench::printFrameShare("hover repaint", "hover");
    return 0;
}
