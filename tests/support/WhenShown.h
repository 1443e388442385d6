#pragma once
// Runs an action on the first widget of a kind that is shown (a pop-up menu
// or a sheet that runs its own event loop), from the event loop's next turn
// after the show: the moment the user would act on it, whenever that comes.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>

namespace testsupport {

template <class T>
class WhenShown : public QObject {
public:
    explicit WhenShown(std::function<void(T *)> action) : m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }
    ~WhenShown() override { qApp->removeEventFilter(this); }
    // Whether such a widget was shown.
    bool shown() const { return m_shown; }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (m_shown || event->type() != QEvent::Show)
            return false;
        if (auto *widget = qobject_cast<T *>(object); widget && widget->isWindow())
            take(widget);
        return false;
    }
    // For a widget shown before this was made: acted on as if shown now.
    void take(T *widget)
    {
        if (m_shown)
            return;
        m_shown = true;
        QTimer::singleShot(0, this, [this, target = QPointer<T>(widget)] {
            if (target)
                m_action(target);
        });
    }

private:
    std::function<void(T *)> m_action;
    bool m_shown = false;
};

} // namespace testsupport
