// A list's row menu as assistive technology sees it. Qt leaves every popup
// out of the tree (its parent reads as the application, whose children are
// the windows that are no popups), so a screen reader that walks the tree
// never finds a menu a right-click opened. A menu made as the list's child
// is the list's child here too: while it is open the list lists it after
// its cells, and it names the list as its parent. Its items read as the menu
// shows them and are pressed as a person presses them, by the keyboard.
//
// A window's menu bar reads its items here too: every window has a bar of
// its own over one shared set of menus, and each bar's items read where
// that bar shows them.

#include "platform/ui/Access.h"
#include "platform/ui/AccessInterfaces.h"
#include "platform/ui/Listbox.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <type_traits>

namespace plat {

namespace {

// An item of a menu or of a menu bar, read where that owner shows it. The
// bars of all windows share their items (one QAction each), so an item's
// interface belongs to the owner that lists it, never to the action alone:
// Qt's would read every bar's item where the first bar shows it.
template <class Owner>
class ItemAccess : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemAccess(Owner *owner, QAction *item) : m_owner(owner), m_item(item) {}

    bool isValid() const override { return m_owner && m_item && m_owner->actions().contains(m_item.data()); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_owner.data()); }
    // A bar's item holds its menu.
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && isValid() && m_item->menu() ? QAccessible::queryAccessibleInterface(m_item->menu())
                                                         : nullptr;
    }
    int childCount() const override { return isValid() && m_item->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *c) const override { return c && c == child(0) ? 0 : -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? shownItemText(m_item->text()) : QString();
    }
    QAccessible::Role role() const override
    {
        return isValid() && m_item->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.disabled = !m_item->isEnabled();
        s.invisible = !m_item->isVisible() || !m_owner->isVisible();
        s.focusable = !m_item->isSeparator();
        s.focused = s.hotTracked = m_owner->activeAction() == m_item;
        if (m_item->isCheckable()) {
            s.checkable = true;
            s.checked = m_item->isChecked();
        }
        return s;
    }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect r = m_owner->actionGeometry(m_item);
        return QRect(m_owner->mapToGlobal(r.topLeft()), r.size());
    }

    QStringList actionNames() const override
    {
        if (!isValid() || m_item->isSeparator() || !m_item->isEnabled() || !m_owner->isVisible())
            return {};
        return {m_item->menu() ? showMenuAction() : pressAction()};
    }
    // A menu's item becomes the menu's current one and Return chooses it,
    // so the menu closes and hands it over as it does for a person; a
    // bar's item opens its menu, or closes it when open.
    void doAction(const QString &name) override
    {
        if (!actionNames().contains(name))
            return;
        if constexpr (std::is_same_v<Owner, QMenuBar>) {
            if (m_item->menu() && m_item->menu()->isVisible())
                m_item->menu()->hide();
            else
                m_owner->setActiveAction(m_item);
        } else {
            m_owner->setActiveAction(m_item);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(m_owner, &press);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

private:
    QPointer<Owner> m_owner;
    QPointer<QAction> m_item;
};

// A menu or a menu bar: its items, in the order it shows them (Qt's focus
// events on it count them so), each with an interface of this owner's.
// Items come and go (a row menu is filled anew for each row, a chart's item
// in the Graphs menu): the interfaces of items no longer listed go, before
// a new item can take an old one's address.
template <class Owner>
class OwnerAccess : public QAccessibleWidget {
public:
    OwnerAccess(Owner *owner, QAccessible::Role role) : QAccessibleWidget(owner, role) {}
    ~OwnerAccess() override
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
    }

    Owner *owner() const { return static_cast<Owner *>(widget()); }

    int childCount() const override { return int(owner()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAction *> items = owner()->actions();
        if (index < 0 || index >= items.size())
            return nullptr;
        QAction *item = items[index];
        dropGone();
        if (auto it = m_items.constFind(item); it != m_items.cend())
            return QAccessible::accessibleInterface(*it);
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new ItemAccess<Owner>(owner(), item));
        m_items.insert(item, id);
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
            if (QAccessible::accessibleInterface(*it) == child)
                return int(owner()->actions().indexOf(it.key()));
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAction *item = owner()->actionAt(owner()->mapFromGlobal(QPoint(x, y)));
        return item ? child(int(owner()->actions().indexOf(item))) : nullptr;
    }

private:
    void dropGone() const
    {
        for (auto it = m_items.begin(); it != m_items.end();) {
            QAccessibleInterface *item = QAccessible::accessibleInterface(*it);
            if (item && item->isValid()) {
                ++it;
                continue;
            }
            if (item)
                QAccessible::deleteAccessibleInterface(*it);
            it = m_items.erase(it);
        }
    }
    mutable QHash<QAction *, QAccessible::Id> m_items;
};

class RowMenuAccess : public OwnerAccess<QMenu> {
public:
    explicit RowMenuAccess(QMenu *menu) : OwnerAccess(menu, QAccessible::PopupMenu) {}

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(owner()->parentWidget());
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return shownItemText(owner()->title());
        return QAccessibleWidget::text(t);
    }
};

} // namespace

QString shownItemText(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown.trimmed();
}

bool isRowMenu(const QObject *object)
{
    auto *menu = qobject_cast<const QMenu *>(object);
    return menu && qobject_cast<const Listbox *>(menu->parentWidget());
}

QList<QMenu *> openRowMenus(const Listbox *list)
{
    QList<QMenu *> open;
    for (QObject *child : list->children())
        if (auto *menu = qobject_cast<QMenu *>(child); menu && menu->isVisible())
            open << menu;
    return open;
}

QAccessibleInterface *makeRowMenuAccess(QMenu *menu) { return new RowMenuAccess(menu); }

// A window's menu bar: its items, the shared menus' titles, read where
// this bar shows them.
QAccessibleInterface *makeMenuBarAccess(QMenuBar *bar) { return new OwnerAccess<QMenuBar>(bar, QAccessible::MenuBar); }

} // namespace plat
