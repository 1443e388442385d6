// A list's row menu as assistive technology sees it. Qt leaves every popup
// out of the tree (its parent reads as the application, whose children are
// the windows that are no popups), so a screen reader that walks the tree
// never finds a menu a right-click opened. A menu made as the list's child
// is the list's child here too: while it is open the list lists it after
// its cells, and it names the list as its parent. Its items read as the menu
// shows them and are pressed as a person presses them, by the keyboard.

#include "platform/ui/AccessInterfaces.h"
#include "platform/ui/Listbox.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace plat {

namespace {

// An item's text without its shortcut marks; a doubled "&" is one.
QString spokenText(const QString &text)
{
    QString spoken;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        spoken += text[i];
    }
    return spoken.trimmed();
}

class MenuItemAccess : public LeafAccess, public QAccessibleActionInterface {
public:
    MenuItemAccess(QMenu *menu, QAction *item) : m_menu(menu), m_item(item) {}

    bool isValid() const override { return m_menu && m_item && m_menu->actions().contains(m_item.data()); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_menu.data()); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? spokenText(m_item->text()) : QString();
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
        s.invisible = !m_item->isVisible() || !m_menu->isVisible();
        s.focusable = !m_item->isSeparator();
        s.focused = s.hotTracked = m_menu->activeAction() == m_item;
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
        const QRect r = m_menu->actionGeometry(m_item);
        return QRect(m_menu->mapToGlobal(r.topLeft()), r.size());
    }

    QStringList actionNames() const override
    {
        if (!isValid() || m_item->isSeparator() || !m_item->isEnabled() || !m_menu->isVisible())
            return {};
        return {pressAction()};
    }
    // The item becomes the menu's current one and Return chooses it, so
    // the menu closes and hands it over as it does for a person.
    void doAction(const QString &name) override
    {
        if (!actionNames().contains(name))
            return;
        m_menu->setActiveAction(m_item);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(m_menu, &press);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

private:
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_item;
};

class RowMenuAccess : public QAccessibleWidget {
public:
    explicit RowMenuAccess(QMenu *menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}
    ~RowMenuAccess() override { dropItems(); }

    QMenu *menu() const { return static_cast<QMenu *>(widget()); }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(menu()->parentWidget());
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return spokenText(menu()->title());
        return QAccessibleWidget::text(t);
    }
    // The items, in the order the menu shows them (Qt's focus events on
    // the menu count them so).
    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAction *> items = menu()->actions();
        if (index < 0 || index >= items.size())
            return nullptr;
        QAction *item = items[index];
        dropItemsGone();
        if (auto it = m_items.constFind(item); it != m_items.cend())
            return QAccessible::accessibleInterface(*it);
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new MenuItemAccess(menu(), item));
        m_items.insert(item, id);
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
            if (QAccessible::accessibleInterface(*it) == child)
                return int(menu()->actions().indexOf(it.key()));
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAction *item = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return item ? child(int(menu()->actions().indexOf(item))) : nullptr;
    }

private:
    // Items come and go as the menu is filled anew for each row: the
    // interfaces of items no longer in it go (before a new item can take
    // an old one's address).
    void dropItemsGone() const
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
    void dropItems()
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
        m_items.clear();
    }
    mutable QHash<QAction *, QAccessible::Id> m_items;
};

} // namespace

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

} // namespace plat
