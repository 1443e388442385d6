/*
 * Wraps a QMenu as a menu whose items are counted from 1. The state is stored on the QMenu and its
 * actions as properties and data, so several MacMenu objects can hold one QMenu and see the same;
 * a reference count, also a property, decides when it is deleted. Item numbers are looked up with
 * itemAt(), and out of range the getters return an empty value and the setters do nothing. Show()
 * runs the menu and emits Action for a choice.
 */
#include "platform/ui/MacMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>

namespace plat {

namespace {
// The menu's own state, kept on the QMenu so every holder sees the same.
constexpr const char *kRefs = "macMenuRefs";
constexpr const char *kMenuID = "macMenuID";
// Kept on a parent menu: the number it last gave to a submenu. Unset it reads as 0, so the first
// submenu gets 1.
constexpr const char *kLastID = "macLastMenuID";
constexpr const char *kTextSize = "macTextSize";
// An item's state as the program set it; its text as set is the action's
// data, as the shown text may carry an indent and doubled ampersands.
constexpr const char *kIndent = "macIndent";
constexpr const char *kStyle = "macStyle";
constexpr const char *kIcon = "macIcon";

// Single bits, so that they combine: 5 is bold and underlined.
constexpr int kBold = 1;
constexpr int kItalic = 2;
constexpr int kUnderline = 4;

void retainMenu(QMenu *menu)
{
    menu->setProperty(kRefs, menu->property(kRefs).toInt() + 1);
}

void releaseMenu(QMenu *menu)
{
    const int refs = menu->property(kRefs).toInt() - 1;
    menu->setProperty(kRefs, refs);
    // The deletion waits for the event loop, so code still running on this menu up the call stack
    // can finish.
    if (refs <= 0)
        menu->deleteLater();
}

// The menu of the tree below `root` that lists `action`, or null.
QMenu *menuHolding(QMenu *root, QAction *action)
{
    if (root->actions().contains(action))
        return root;
    for (QAction *a : root->actions()) {
        if (QMenu *sub = a->menu()) {
            if (QMenu *found = menuHolding(sub, action))
                return found;
        }
    }
    return nullptr;
}

// A parent menu holds a reference to each submenu attached to it, given
// back when the parent goes.
void attach(QAction *item, QMenu *sub)
{
    retainMenu(sub);
    // setMenu() does not take ownership, hence the counted reference. The submenu is also the
    // context of the connection, so the call falls away if that menu is destroyed first.
    QObject::connect(item, &QObject::destroyed, sub, [sub] { releaseMenu(sub); });
    item->setMenu(sub);
}
} // namespace

MacMenu::MacMenu()
{
    auto *menu = new QMenu;
    menu->setProperty(kMenuID, kNewMenuID);
    hold(menu);
}

MacMenu::MacMenu(QMenu *handle)
{
    if (handle)
        hold(handle);
}

// Items are copied, but submenus are shared: the copy attaches the same QMenu and adds a reference
// to it. The shown text is taken over as it stands, since indent and doubled ampersands are
// already in it.
MacMenu::MacMenu(const MacMenu *source)
{
    if (!source || !source->m_ref)
        return;
    auto *copy = new QMenu;
    copy->setProperty(kMenuID, source->m_ref->property(kMenuID));
    copy->setProperty(kTextSize, source->m_ref->property(kTextSize));
    copy->setFont(source->m_ref->font());
    for (QAction *a : source->m_ref->actions()) {
        auto *item = copy->addAction(a->text());
        item->setData(a->data());
        for (const char *key : {kIndent, kStyle, kIcon})
            item->setProperty(key, a->property(key));
        item->setCheckable(a->isCheckable());
        item->setChecked(a->isChecked());
        item->setEnabled(a->isEnabled());
        item->setFont(a->font());
        if (QMenu *sub = a->menu())
            attach(item, sub);
    }
    hold(copy);
}

MacMenu::~MacMenu()
{
    if (m_ref)
        releaseMenu(m_ref);
}

// Does not give back a menu held before, so it may run only once for an object, as in the
// constructors; the destructor returns that one reference.
void MacMenu::hold(QMenu *handle)
{
    retainMenu(handle);
    m_ref = handle;
    emit Open();
}

QAction *MacMenu::itemAt(int item) const
{
    if (!m_ref || item < 1 || item > m_ref->actions().size())
        return nullptr;
    return m_ref->actions().at(item - 1);
}

namespace {
// The text an item shows: four blanks per indent level, and "&" doubled, as
// Qt reads "&" as a shortcut mark and the program's texts mean it plainly.
QString shownText(const QString &text, int indent)
{
    // With an indent of 1, "A & B" is shown as four blanks and "A && B".
    QString shown = text;
    if (shown.contains(QLatin1Char('&')))
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    return indent > 0 ? QString(4 * indent, QLatin1Char(' ')) + shown : shown;
}
} // namespace

// Starts from the text as set, not from the shown one, or each call would double the ampersands
// and add the blanks again.
void MacMenu::applyText(QAction *a) const
{
    a->setText(shownText(a->data().toString(), a->property(kIndent).toInt()));
}

int MacMenu::Count() const
{
    return m_ref ? int(m_ref->actions().size()) : 0;
}

void MacMenu::Append(const QString &text)
{
    Insert(Count() + 1, text);
}

void MacMenu::Insert(int item, const QString &text)
{
    if (!m_ref)
        return;
    // Items take the menu's font unless a style of their own is set.
    // A new item has no indent.
    auto *a = new QAction(m_ref);
    a->setData(text);
    a->setText(shownText(text, 0));
    // A number past the end finds no action, and insertAction() appends when given null; Append()
    // relies on this. With three items, 2 goes before the old second and 9 goes last.
    m_ref->insertAction(itemAt(std::max(item, 1)), a);
}

void MacMenu::Remove(int item)
{
    if (QAction *a = itemAt(item)) {
        m_ref->removeAction(a);
        // Deleting the action sends destroyed, on which the reference to an attached submenu is
        // given back.
        delete a;
    }
}

QString MacMenu::Text(int item) const
{
    const QAction *a = itemAt(item);
    return a ? a->data().toString() : QString();
}

void MacMenu::setText(int item, const QString &text)
{
    if (QAction *a = itemAt(item)) {
        a->setData(text);
        applyText(a);
    }
}

QString MacMenu::TextFont() const
{
    return m_ref ? m_ref->font().family() : QString();
}

void MacMenu::setTextFont(const QString &name)
{
    if (!m_ref)
        return;
    QFont f = m_ref->font();
    f.setFamily(name.isEmpty() ? QApplication::font(m_ref).family() : name);
    m_ref->setFont(f);
}

int MacMenu::TextSize() const
{
    return m_ref ? m_ref->property(kTextSize).toInt() : 0;
}

void MacMenu::setTextSize(int size)
{
    // 0 asks for the standard size; otherwise 9 to 24 is taken and any other number is ignored.
    if (!m_ref || (size != 0 && (size < 9 || size > 24)) || size == TextSize())
        return;
    m_ref->setProperty(kTextSize, size);
    // A standard font set in points reports a pixel size of -1, so its point size is used in that
    // case.
    const QFont standard = QApplication::font(m_ref);
    QFont f = m_ref->font();
    if (size > 0)
        f.setPixelSize(size);
    else if (standard.pixelSize() > 0)
        f.setPixelSize(standard.pixelSize());
    else
        f.setPointSizeF(standard.pointSizeF());
    m_ref->setFont(f);
}

MacMenu *MacMenu::Submenu(int item) const
{
    const QAction *a = itemAt(item);
    // Each call makes a new object, which the caller must delete; it shares the QMenu with the
    // parent item.
    return a && a->menu() ? new MacMenu(a->menu()) : nullptr;
}

void MacMenu::setSubmenu(int item, const MacMenu *menu)
{
    QAction *a = itemAt(item);
    if (!a || !menu || !menu->m_ref)
        return;
    attach(a, menu->m_ref);
    const int id = m_ref->property(kLastID).toInt() + 1;
    m_ref->setProperty(kLastID, id);
    menu->m_ref->setProperty(kMenuID, id);
}

bool MacMenu::Checked(int item) const
{
    const QAction *a = itemAt(item);
    return a && a->isChecked();
}

void MacMenu::setChecked(int item, bool on)
{
    if (QAction *a = itemAt(item)) {
        // Only a checkable action can be checked; it stays checkable after being turned off.
        a->setCheckable(true);
        a->setChecked(on);
    }
}

bool MacMenu::Enabled(int item) const
{
    const QAction *a = itemAt(item);
    return a && a->isEnabled();
}

void MacMenu::setEnabled(int item, bool on)
{
    if (QAction *a = itemAt(item))
        a->setEnabled(on);
}

int MacMenu::TextStyle(int item) const
{
    const QAction *a = itemAt(item);
    return a ? a->property(kStyle).toInt() : 0;
}

void MacMenu::SetTextStyle(int item, int bit, bool on)
{
    QAction *a = itemAt(item);
    if (!a)
        return;
    // From bold (1), turning italic on gives 3, and turning bold off then leaves 2. The font is
    // set from all three bits.
    const int style = on ? (TextStyle(item) | bit) : (TextStyle(item) & ~bit);
    a->setProperty(kStyle, style);
    QFont f = a->font();
    f.setBold(style & kBold);
    f.setItalic(style & kItalic);
    f.setUnderline(style & kUnderline);
    a->setFont(f);
}

bool MacMenu::Bold(int item) const { return TextStyle(item) & kBold; }
void MacMenu::setBold(int item, bool on) { SetTextStyle(item, kBold, on); }
bool MacMenu::Italic(int item) const { return TextStyle(item) & kItalic; }
void MacMenu::setItalic(int item, bool on) { SetTextStyle(item, kItalic, on); }
bool MacMenu::Underline(int item) const { return TextStyle(item) & kUnderline; }
void MacMenu::setUnderline(int item, bool on) { SetTextStyle(item, kUnderline, on); }

int MacMenu::Indent(int item) const
{
    const QAction *a = itemAt(item);
    return a ? a->property(kIndent).toInt() : 0;
}

void MacMenu::setIndent(int item, int level)
{
    if (QAction *a = itemAt(item)) {
        a->setProperty(kIndent, std::max(level, 0));
        applyText(a);
    }
}

QString MacMenu::Icon(int item) const
{
    const QAction *a = itemAt(item);
    return a ? a->property(kIcon).toString() : QString();
}

void MacMenu::setIcon(int item, const QString &code)
{
    if (QAction *a = itemAt(item))
        a->setProperty(kIcon, code);
}

int MacMenu::MenuID() const
{
    return m_ref ? m_ref->property(kMenuID).toInt() : 0;
}

void MacMenu::Show(int x, int y)
{
    if (!m_ref)
        return;
    QWidget *window = QApplication::activeWindow();
    // The point counts from the active window's corner, or is taken as a global one if no window
    // is active.
    const QPoint at = window ? window->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
    QAction *chosen = m_ref->exec(at, itemAt(1));
    if (!chosen)
        return;
    // exec() also returns items of submenus, so the menu that lists the chosen one has to be
    // searched for.
    const QMenu *holder = menuHolding(m_ref, chosen);
    if (!holder)
        return;
    const int id = holder->property(kMenuID).toInt();
    MacMenu *found = FindMenu(this, id);
    if (!found)
        return;
    // The number as the chosen item's own menu counts it.
    const int item = int(holder->actions().indexOf(chosen)) + 1;
    emit Action(found, item);
    // FindMenu() made this object unless it is the menu itself. It goes right after the signal, so
    // a receiver must not keep the pointer.
    if (found != this)
        delete found;
}

// Goes depth first and stops at the first menu with this ID. The result is the given object or a
// new one that the caller must delete.
MacMenu *MacMenu::FindMenu(MacMenu *menu, int id)
{
    if (menu->MenuID() == id)
        return menu;
    for (int item = 1; item <= menu->Count(); ++item) {
        MacMenu *sub = menu->Submenu(item);
        if (!sub)
            continue;
        MacMenu *found = FindMenu(sub, id);
        // A match further down is a separate object, so the one for this level can go; its QMenu
        // stays, held by the parent item.
        if (found != sub)
            delete sub;
        if (found)
            return found;
    }
    return nullptr;
}

} // namespace plat
