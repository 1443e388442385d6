/*
 * Paints a control onto a device that makes no pixels and keeps a list of what was drawn. Recorder
 * answers with the widget's size and resolution, and its RecordingEngine takes the painter's
 * calls, turning texts and pictures into entries of one Drawing. Both drawingOf functions build a
 * recorder, have it painted on and move the Drawing out once painting has ended.
 */
#include "support/DrawnTexts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

#include <climits>
#include <cmath>

namespace testsupport {

namespace {

class Recorder;

class RecordingEngine : public QPaintEngine {
public:
    // AllFeatures claims every capability, so the painter passes its calls on rather than
    // emulating some of them first.
    explicit RecordingEngine(Recorder *device) : QPaintEngine(QPaintEngine::AllFeatures), m_device(device) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { picture(r); }
    void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { picture(r); }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override;

    Drawing drawing;

private:
    // From the painter's coordinates to the control's.
    QTransform toControl() const;
    void picture(const QRectF &r) { drawing.pictures.push_back(toControl().mapRect(r)); }
    Recorder *m_device;
};

// The recorder is a device of two pixels per point: a painter then draws
// every text through the engine's text call, with its characters and font,
// rather than as prepared glyphs it would hand over without them.
class Recorder : public QPaintDevice {
public:
    static constexpr int kRatio = 2;
    explicit Recorder(const QWidget *w) : m_widget(w), m_engine(this) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    RecordingEngine &engine() const { return m_engine; }
    int dpiY() const { return m_widget->logicalDpiY(); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_widget->width();
        case PdmHeight: return m_widget->height();
        case PdmWidthMM: return m_widget->widthMM();
        case PdmHeightMM: return m_widget->heightMM();
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmPhysicalDpiX: return m_widget->logicalDpiX();
        case PdmDpiY: case PdmPhysicalDpiY: return m_widget->logicalDpiY();
        case PdmDevicePixelRatio: return kRatio;
        case PdmDevicePixelRatioScaled: return int(kRatio * QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    const QWidget *m_widget;
    // Mutable because paintEngine() is const but must give out an engine that painting changes.
    mutable RecordingEngine m_engine;
};

QTransform RecordingEngine::toControl() const
{
    // The combined transform includes the device's ratio of 2, so a point at 10 in the control
    // arrives as 20; the scaling by one half brings it back to 10.
    return painter()->combinedTransform() * QTransform::fromScale(1.0 / Recorder::kRatio, 1.0 / Recorder::kRatio);
}

void RecordingEngine::drawTextItem(const QPointF &p, const QTextItem &item)
{
    const QString text = item.text();
    if (text.trimmed().isEmpty())
        return;
    const QFont font = item.font();
    const QTransform t = toControl();
    // The size as drawn: the font's own, scaled as the painter scales it.
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_device->dpiY() / 72.0;
    // The determinant scales areas, so its root scales lengths: 1.5 both ways gives 2.25, and the
    // root 1.5. A mirrored painter makes it negative, hence the abs.
    const double scale = std::sqrt(std::abs(t.determinant()));
    DrawnText drawn;
    drawn.text = text;
    drawn.pixels = int(std::lround(size * scale));
    // The ink, measured here rather than by what fitted the text.
    drawn.ink = t.mapRect(QFontMetricsF(font).tightBoundingRect(text).translated(p));
    // The point p lies on the baseline, so the box starts one ascent above it.
    drawn.box = t.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
    if (painter()->hasClipping())
        drawn.clip = t.mapRect(painter()->clipBoundingRect());
    drawing.texts.push_back(drawn);
}

} // namespace

Drawing drawingOf(QWidget *w)
{
    Recorder device(w);
    // The empty flags replace the defaults, which would draw the child widgets too.
    w->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return std::move(device.engine().drawing);
}

Drawing drawingOf(const QWidget *w, const std::function<void(QPainter &)> &paint)
{
    Recorder device(w);
    {
        // The inner block ends the painter before the drawing is moved out.
        QPainter painter(&device);
        paint(painter);
    }
    return std::move(device.engine().drawing);
}

} // namespace testsupport
