/*
 * Keeps the windows in order of last activation through an event filter on the application, and
 * answers count and index from that order. An activation moves a window to the front, while a show
 * adds only one not yet in the order. A hidden window keeps its place and is skipped when the list
 * is read. The list is built afresh at each call, so an index may mean another window after an
 * activation, show or hide.
 */
#include "platform/ui/WindowList.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace plat {

namespace {

bool isListed(const QWidget *widget)
{
    return widget && widget->isWindow() && !widget->testAttribute(Qt::WA_DontShowOnScreen)
        && widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip
        && widget->windowType() != Qt::Desktop;
}

class WindowListFilter : public QObject {
public:
    std::vector<QPointer<QWidget>> order; // front-most first

    void toFront(QWidget *window)
    {
        // Taken out first so that a window stands in the order once: A, B, C becomes C, A, B when
        // C is activated.
        forget(window);
        order.insert(order.begin(), window);
    }

    void forget(QObject *object)
    {
        // The entry of a deleted window has turned null and goes as well, so forget(nullptr) drops
        // just those.
        std::erase_if(order, [object](const QPointer<QWidget> &w) { return !w || w == object; });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            switch (event->type()) {
            case QEvent::WindowActivate:
                if (isListed(widget))
                    toFront(widget);
                break;
            case QEvent::Show:
                if (isListed(widget)
                    && std::find(order.begin(), order.end(), widget) == order.end())
                    toFront(widget);
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

    // The ordered windows, then any window shown before the filter was
    // installed, in the application's order.
    std::vector<QWidget *> windows()
    {
        forget(nullptr);
        std::vector<QWidget *> result;
        for (const auto &w : order)
            if (isListed(w) && w->isVisible())
                result.push_back(w);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (isListed(w) && w->isVisible()
                && std::find(result.begin(), result.end(), w) == result.end())
                result.push_back(w);
        return result;
    }
};

WindowListFilter *filter()
{
    // The application owns the filter and deletes it with itself. The pointer then reads null, so
    // a later application gets a new filter, and without an application the callers get null.
    static QPointer<WindowListFilter> instance;
    if (!instance && QCoreApplication::instance()) {
        instance = new WindowListFilter;
        instance->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(instance);
    }
    return instance;
}

} // namespace

void InstallWindowList() { filter(); }

int WindowCount()
{
    WindowListFilter *f = filter();
    return f ? int(f->windows().size()) : 0;
}

QWidget *WindowAt(int index)
{
    WindowListFilter *f = filter();
    if (!f || index < 0)
        return nullptr;
    const auto list = f->windows();
    return index < int(list.size()) ? list[size_t(index)] : nullptr;
}

} // namespace plat
