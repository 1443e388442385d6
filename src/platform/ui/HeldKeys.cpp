/*
 * Follows the keyboard through one event filter on the application, which keeps the set of keys
 * now down and the list of handlers. The free functions reach it through filter(), which makes it
 * on first use, so keys pressed before that are unknown. A fresh press enters the set before the
 * handlers run, so a handler that asks AsyncKeyDown already finds its own key down.
 */
#include "platform/ui/HeldKeys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <vector>

namespace plat {

namespace {

class HeldKeysFilter : public QObject {
public:
    QSet<int> held;
    std::vector<std::pair<int, KeyHandler>> handlers;
    // Starts at 1 because AddKeyHandler answers 0 when there is no application.
    int nextId = 1;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!key->isAutoRepeat()) {
                if (event->type() == QEvent::KeyPress)
                    held.insert(key->key());
                else
                    held.remove(key->key());
            }
            // Handlers get presses, auto-repeats included, but no releases.
            if (event->type() == QEvent::KeyPress && runHandlers(watched, key))
                return true;
            break;
        }
        // The release of a key let go in another application may not arrive here, and the key
        // would stay held.
        case QEvent::ApplicationDeactivate:
            held.clear();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

    bool runHandlers(QObject *watched, QKeyEvent *key)
    {
        // A copy, so that a handler may add or remove handlers.
        const auto current = handlers;
        // A handler removed during this walk is still asked about this key.
        for (auto it = current.rbegin(); it != current.rend(); ++it)
            if (it->second(watched, key))
                return true;
        return false;
    }
};

HeldKeysFilter *filter()
{
    // Parented to the application, so a guarded pointer: a later
    // application gets a filter of its own.
    static QPointer<HeldKeysFilter> instance;
    if (!instance && QCoreApplication::instance()) {
        instance = new HeldKeysFilter;
        instance->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(instance);
    }
    return instance;
}

} // namespace

void InstallHeldKeys() { filter(); }

bool AsyncKeyDown(int qtKey)
{
    HeldKeysFilter *f = filter();
    return f && f->held.contains(qtKey);
}

void ReleaseHeldKeys()
{
    // A key still down counts as up until it is pressed anew, since its auto-repeats are ignored.
    if (HeldKeysFilter *f = filter())
        f->held.clear();
}

int AddKeyHandler(KeyHandler handler)
{
    HeldKeysFilter *f = filter();
    if (!f)
        return 0;
    const int id = f->nextId++;
    f->handlers.emplace_back(id, std::move(handler));
    return id;
}

void RemoveKeyHandler(int id)
{
    HeldKeysFilter *f = filter();
    if (!f)
        return;
    std::erase_if(f->handlers, [id](const auto &h) { return h.first == id; });
}

} // namespace plat
