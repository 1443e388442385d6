// The naming helper and the factory of the platform's accessible interfaces.

#include "platform/ui/Access.h"

#include "platform/ui/AccessEvents.h"
#include "platform/ui/AccessInterfaces.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/UpDownArrows.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>

namespace plat {

QWidget *nameControl(QWidget *control, const QString &objectName, const QString &spokenName)
{
    control->setObjectName(objectName);
    if (!spokenName.isEmpty())
        control->setAccessibleName(spokenName);
    return control;
}

void linkLabel(QLabel *label, QWidget *field)
{
    label->setBuddy(field);
}

namespace {

std::function<void(QAccessibleEvent *)> &watcher()
{
    static std::function<void(QAccessibleEvent *)> w;
    return w;
}

QAccessibleInterface *platformFactory(const QString &, QObject *object)
{
    // Qt asks once per class up the object's hierarchy; the first answer
    // counts, so subclasses of the controls get the same interface.
    if (auto *list = qobject_cast<Listbox *>(object))
        return makeListboxAccess(list);
    if (auto *wheel = qobject_cast<ProgressWheel *>(object))
        return makeWheelAccess(wheel);
    if (auto *arrows = qobject_cast<UpDownArrows *>(object))
        return makeArrowsAccess(arrows);
    if (object && object->isWidgetType())
        return makePaintedAccess(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void sendAccessEvent(QAccessibleEvent *event)
{
    if (watcher())
        watcher()(event);
    QAccessible::updateAccessibility(event);
}

bool accessEventsHeard()
{
    return QAccessible::isActive() || bool(watcher());
}

void setAccessEventWatcher(std::function<void(QAccessibleEvent *)> w)
{
    watcher() = std::move(w);
}

void installAccessFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(platformFactory);
        return true;
    }();
    (void)installed;
}

} // namespace plat
