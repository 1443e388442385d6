// The application-wide filter of the menus: Ctrl keys while a window with
// the menus (or the wait window) is in front, presses on a menu bar, and the
// changes of the front window. Keys go through the menus after a refresh, so
// the state at the moment of the key decides; the item fires on the key
// press, which the filter consumes. An editable text field keeps its own
// editing keys: Ctrl+C copies a note rather than clearing the fetched
// quotes.

#include "menus/MenuDispatch.h"

#include "menus/MenuBar1.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace {

bool editableField(const QWidget *w)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return !line->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    return qobject_cast<const QAbstractSpinBox *>(w) != nullptr;
}

// The keys a text field acts on itself.
bool fieldKey(const QKeyEvent *key)
{
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
        QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::Deselect,
        QKeySequence::DeleteEndOfLine, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteCompleteLine,
        QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
        QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
        QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
        QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
        QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine};
    for (QKeySequence::StandardKey k : keys)
        if (key->matches(k))
            return true;
    return false;
}

bool keyMatches(const MenuBar1::Item &item, const QKeyEvent *key)
{
    if (item.key == 0)
        return false;
    const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
    // "Cmd++": the plus key, typed with Shift or on the keypad.
    if (item.key == Qt::Key_Plus)
        return key->key() == Qt::Key_Plus;
    return key->key() == item.key && shift == item.shift;
}

// Shown and enabled, in a menu whose title and parents are enabled.
bool available(const MenuBar1::Item &item)
{
    if (!item.action->isEnabled() || !item.action->isVisible())
        return false;
    const MenuBar1 &bar = MenuBar1::instance();
    for (QMenu *m = item.parent; m; ) {
        const MenuBar1::Item *owner = bar.itemOf(m->menuAction());
        if (!owner || !owner->action->isEnabled() || !owner->action->isVisible())
            return false;
        m = owner->parent;
    }
    return true;
}

class MenuEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            return shortcutOverride(static_cast<QKeyEvent *>(event));
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonPress:
            // Before the menu opens: a title the refresh disables stays shut,
            // and the menus serve the window whose bar it is.
            if (auto *w = qobject_cast<QWidget *>(watched); w && MenuBar1::isMenuBar(w))
                menus::RefreshForWindow(w->window());
            return false;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::Close:
            // After the windows' own handlers, in whatever order the window
            // system reported the change: the menus serve the window now in
            // front, none of a closed one (a window without the menus, as
            // the manual price entry, counts as well).
            if (auto *w = qobject_cast<QWidget *>(watched);
                w && w->isWindow() && (menus::WindowWithMenus(w) || menus::FrontNumber(w) != menus::front::Unnumbered))
                QTimer::singleShot(0, qApp, [] { menus::RefreshForWindow(QApplication::activeWindow()); });
            return false;
        default:
            return false;
        }
    }

private:
    static bool menuKey(const QKeyEvent *key)
    {
        const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        return mods == Qt::ControlModifier && menus::WindowWithMenus(QApplication::activeWindow());
    }

    bool shortcutOverride(QKeyEvent *key)
    {
        m_pending.clear();
        m_pendingKey = 0;
        if (!menuKey(key) || key->isAutoRepeat())
            return false;
        if (editableField(QApplication::focusWidget()) && fieldKey(key))
            return false;
        bool carried = false;
        for (const MenuBar1::Item &item : MenuBar1::instance().items())
            carried = carried || keyMatches(item, key);
        if (!carried)
            return false;
        EnableMenuItems();
        for (const MenuBar1::Item &item : MenuBar1::instance().items())
            if (keyMatches(item, key) && available(item)) {
                m_pending = item.action;
                break;
            }
        m_pendingKey = key->key();
        key->accept();
        return true;
    }

    bool keyPress(QKeyEvent *key)
    {
        if (m_pendingKey == 0 || key->key() != m_pendingKey)
            return false;
        QPointer<QAction> item = m_pending;
        m_pending.clear();
        m_pendingKey = 0;
        if (item)
            item->trigger();
        return true;
    }

    QPointer<QAction> m_pending;
    int m_pendingKey = 0;
};

} // namespace

namespace menus {

void InstallMenuEvents()
{
    static QPointer<MenuEvents> filter;
    if (filter || !qApp)
        return;
    filter = new MenuEvents(qApp);
    qApp->installEventFilter(filter);
}

} // namespace menus
