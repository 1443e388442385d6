// The table window's tab strip with 100 tabs (close boxes and note hooks,
// scroll arrows shown): the container's display paint (which re-measures
// every tab) with the strip's paint into an image, and a resize pass,
// against plain QPainter drawing the same shown tabs' rounded rectangles,
// labels and close discs into an image of the strip's size. Also the hover
// repaint alone (the strip's paint), against a 60 Hz frame's tenth.
// Prints each time and the ratio ours / plain QPainter.

#include "BenchSupport.h"

#include "controls/TabPanelContainer.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

TabPanelContainer &panel()
{
    static std::unique_ptr<TabPanelContainer> tp = [] {
        auto made = std::make_unique<TabPanelContainer>();
        made->setGeometry(0, 0, 900, 400);
        made->Header->resize(900);
        for (int i = 0; i < 100; ++i)
            made->addHdrTab(QStringLiteral("SYM%1 Company %1").arg(i), QStringLiteral("id%1").arg(i),
                QStringLiteral("content"), QStringLiteral("Helvetica"), false, false, false, true, 1,
                QColor(QRgb(0xFFF72A)), QColor(QRgb(0x000000)));
        made->Header->sethdrLeftTab(40);
        made->Header->selectTab(42);
        return made;
    }();
    return *tp;
}

void BM_OurPaintAndResize(benchmark::State &state)
{
    TabPanelContainer &tp = panel();
    QImage image(tp.size(), QImage::Format_ARGB32_Premultiplied);
    bench::timed(state, "ours", [&] {
        image.fill(Qt::white);
        tp.render(&image); // the display's paint (hdrWidth) and the strip's
        tp.Header->resize(900);
    });
    state.counters["shown"] = tp.Header->hdrRightTab - tp.Header->hdrLeftTab + 1;
}

void BM_OurHoverRepaint(benchmark::State &state)
{
    TabHeader &strip = *panel().Header;
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    bench::timed(state, "hover", [&] {
        image.fill(Qt::transparent);
        strip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    });
}

void BM_PlainQPainter(benchmark::State &state)
{
    TabHeader &strip = *panel().Header;
    std::vector<QString> labels;
    for (int i = strip.hdrLeftTab; i <= strip.hdrRightTab; ++i)
        labels.push_back(strip.tabList.at(i)->label);
    const int h = strip.height();
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    bench::timed(state, "plain", [&] {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(font);
        int x = h;
        for (const QString &label : labels) {
            const int w = p.fontMetrics().horizontalAdvance(label) + 40;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(QRgb(0x3C7EEC)));
            p.drawRoundedRect(QRectF(x, 0, w, h - 1), 6, 6);
            p.setPen(Qt::black);
            p.drawText(x + 19, h - h / 3, label);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(QRgb(0xC0C0C0)));
            p.drawEllipse(QRectF(x + w - 17, (h - 10) / 2 - 1, 11, 11));
            x += w;
        }
    });
}

BENCHMARK(BM_OurPaintAndResize)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurHoverRepaint)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainQPainter)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    const auto app = bench::application(argc, argv);
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    bench::printRatio("paint+resize", "ours", "plain", "plain QPainter", bench::Unit::Microseconds, "<= 3");
    bench::printFrameShare("hover repaint", "hover");
    return 0;
}
