// The naming helper and the factory of the platform's accessible interfaces.

#include "platform/ui/Access.h"

#include "platform/ui/AccessEvents.h"
#include "platform/ui/AccessInterfaces.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/UpDownArrows.h"
#include "platform/ui/WholeTextBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace plat {

QWidget *nameControl(QWidget *control, const QString &objectName, const QString &spokenName)
{
    control->setObjectName(objectName);
    if (!spokenName.isEmpty()) {
        control->setAccessibleName(spokenName);
        // A combo box's list, which a reader finds under it while it is
        // open, is the choice of the same thing.
        if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->view()->setAccessibleName(spokenName);
        // A static text named for what it shows (a status line) reads its
        // text with that name as its description: not as Qt's label.
        if (qobject_cast<StaticText *>(control))
            dropMadeAccess(control);
    }
    return control;
}

void linkLabel(QLabel *label, QWidget *field)
{
    label->setBuddy(field);
}

namespace {

// Set on a control left out, and on its parent, with the role the parent
// read as before.
const char *const kLeftOut = "plat_leftOutOfAccess";
const char *const kLeavesOutRole = "plat_leavesOutRole";

} // namespace

void leaveOutOfAccess(QWidget *control)
{
    installAccessFactory();
    QWidget *parent = control->parentWidget();
    control->setProperty(kLeftOut, true);
    if (!parent || parent->property(kLeavesOutRole).isValid())
        return;
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(parent);
    parent->setProperty(kLeavesOutRole, int(made ? made->role() : QAccessible::Client));
    dropMadeAccess(parent);
}

void dropMadeAccess(QWidget *control)
{
    // Qt makes and keeps a widget's interface as soon as anything about it
    // changes (naming it does), also while no assistive technology
    // listens: one made before the platform's applies goes.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(control))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

namespace {

// A static text named for what it shows (a status line): its text is what
// it says, so that is its name, and the name it was given tells what the
// text is. While it shows nothing, the given name stands.
class StatusTextAccess : public QAccessibleWidget {
public:
    explicit StatusTextAccess(StaticText *text) : QAccessibleWidget(text, QAccessible::StaticText) {}
    QString shown() const { return static_cast<QLabel *>(widget())->text().trimmed(); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return shown().isEmpty() ? widget()->accessibleName() : static_cast<QLabel *>(widget())->text();
        if (t == QAccessible::Description)
            return shown().isEmpty() ? QString() : widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
};

// The platform's own message box reads as Qt's does: an alert, named by
// its title, whose value is its text.
class WholeTextBoxAccess : public QAccessibleWidget {
public:
    explicit WholeTextBoxAccess(WholeTextBox *box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<WholeTextBox *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// A container with a child left out: Qt's children of it but that one, in
// their order.
class LeavingOutAccess : public QAccessibleWidget {
public:
    LeavingOutAccess(QWidget *container, QAccessible::Role role) : QAccessibleWidget(container, role) {}
    int childCount() const override { return int(kept().size()); }
    QAccessibleInterface *child(int index) const override { return kept().value(index); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(kept().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

private:
    QList<QAccessibleInterface *> kept() const
    {
        QList<QAccessibleInterface *> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface *c = QAccessibleWidget::child(i);
            if (c && !(c->object() && c->object()->property(kLeftOut).toBool()))
                children << c;
        }
        return children;
    }
};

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
    if (isRowMenu(object))
        return makeRowMenuAccess(static_cast<QMenu *>(object));
    if (auto *bar = qobject_cast<QMenuBar *>(object))
        return makeMenuBarAccess(bar);
    if (auto *box = qobject_cast<WholeTextBox *>(object))
        return new WholeTextBoxAccess(box);
    // Other static texts are Qt's labels.
    if (auto *text = qobject_cast<StaticText *>(object); text && !text->accessibleName().isEmpty())
        return new StatusTextAccess(text);
    if (const QVariant role = object ? object->property(kLeavesOutRole) : QVariant(); role.isValid())
        return new LeavingOutAccess(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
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
