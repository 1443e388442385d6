#pragma once
// Counts the paint events a widget gets itself (its children's are their
// own): those the window system asks for while it is shown, and those a
// grab of it sends, with the part each one covered. A test waits for the
// paint it checks rather than for a time. A recorder that keeps more of
// each paint builds on it (CaptionPaints).

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace testsupport {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    PaintCounter(const PaintCounter &) = delete;
    PaintCounter &operator=(const PaintCounter &) = delete;

    // The paints since the counter was made or last reset.
    int paints() const { return int(m_regions.size()); }
    // The part each of them covered, in the widget's coordinates, in order.
    const std::vector<QRegion> &regions() const { return m_regions; }
    virtual void reset() { m_regions.clear(); }
    // Waits until the widget has had a paint since the counter was made or
    // last reset (at once if it has had one); false if none came within the
    // (generous) bound.
    bool waitForPaint(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([this] { return paints() > 0; }, timeoutMs);
    }
    // The same for a paint that reached `place` (QRegion::contains: the
    // part painted overlaps it).
    bool waitForPaintOver(const QRect &place, int timeoutMs = 10000)
    {
        return QTest::qWaitFor(
            [&] {
                return std::any_of(m_regions.begin(), m_regions.end(),
                                   [&](const QRegion &r) { return r.contains(place); });
            },
            timeoutMs);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            m_regions.push_back(static_cast<QPaintEvent *>(event)->region());
            painted();
        }
        return false;
    }

protected:
    // Called at each paint, after its region is recorded, before the widget
    // paints: what a recorder built on this one keeps of the moment.
    virtual void painted() {}
    QWidget *widget() const { return m_widget; }

private:
    QPointer<QWidget> m_widget;
    std::vector<QRegion> m_regions;
};

} // namespace testsupport
