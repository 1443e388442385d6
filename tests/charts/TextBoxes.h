#pragma once
// A paint device that draws nothing and keeps the box of every text painted
// on it: the text's advance and its ascent and descent at the point it is
// drawn, in the device's coordinates, turned with the painter when the text
// is turned. For checking where a chart's texts land against each other.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTextItem>

#include <vector>

namespace charttest {

struct DrawnText {
    QString text;
    QRect box;
};

class TextBoxes : public QPaintDevice {
public:
    explicit TextBoxes(QSize size) : m_size(size) {}
    ~TextBoxes() override = default;

    const std::vector<DrawnText> &texts() const { return m_engine.texts; }

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    struct Engine : QPaintEngine {
        // Every feature, so the painter hands texts over as texts, turned
        // ones included, instead of as outlines.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        std::vector<DrawnText> texts;

        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        Type type() const override { return QPaintEngine::User; }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawRects(const QRectF *, int) override {}
        void drawRects(const QRect *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawPoints(const QPointF *, int) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            const QRectF local(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            texts.push_back({item.text(), painter()->worldTransform().mapRect(local).toAlignedRect()});
        }
    };
    QSize m_size;
    mutable Engine m_engine;
};

} // namespace charttest
