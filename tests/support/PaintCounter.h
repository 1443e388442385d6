#pragma once
// Counts the paint events a widget gets itself (its children's are their
// own): those the window system asks for while it is shown, and those a
// grab of it sends. A test waits for the paint it checks rather than for a
// time.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QWidget>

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
    int paints() const { return m_paints; }
    void reset() { m_paints = 0; }
    // Waits until the widget has had a paint since the counter was made or
    // last reset (at once if it has had one); false if none came within the
    // (generous) bound.
    bool waitForPaint(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([this] { return m_paints > 0; }, timeoutMs);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        m_paints += event->type() == QEvent::Paint;
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    int m_paints = 0;
};

} // namespace testsupport
