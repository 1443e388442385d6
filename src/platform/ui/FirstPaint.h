#pragma once
// Ends the event loop once a window has painted for the first time. Whole
// starts are timed to the first paint this way: the program's own start and
// the bare window the start-up benchmark measures it against use the same
// signal, so both stop at the same point.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace plat {

class QuitAfterFirstPaint : public QObject {
public:
    // Watches every paint in the application (the window's children may
    // cover it, so it need not get a paint of its own) until one lands in
    // window; then ends the event loop with status 0.
    explicit QuitAfterFirstPaint(QWidget *window)
        : QObject(QCoreApplication::instance())
        , m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && m_window
            && static_cast<QWidget *>(watched)->window() == m_window) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: the paint under way is finished and put on the screen
            // first.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace plat
