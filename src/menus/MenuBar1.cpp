#include "menus/MenuBar1.h"

#include "menus/MenuDispatch.h"
#include "platform/ui/Access.h"
#include "platform/ui/BarFitting.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {
MenuBar1 *s_instance = nullptr;
constexpr char kBarMark[] = "MenuBar1";

// "Cmd+Shift+G" -> key G with Shift; 0 for an empty text.
void parseShortcut(const QString &shortcut, int &key, bool &shift)
{
    key = 0;
    shift = false;
    if (shortcut.isEmpty())
        return;
    QString rest = shortcut.mid(4); // after "Cmd+"
    if (rest.startsWith(QStringLiteral("Shift+")) && rest.size() > 6) {
        shift = true;
        rest = rest.mid(6);
    }
    const QChar c = rest.at(0);
    if (c.isLetter())
        key = Qt::Key_A + (c.toUpper().unicode() - 'A');
    else if (c == QLatin1Char(','))
        key = Qt::Key_Comma;
    else if (c == QLatin1Char('/'))
        key = Qt::Key_Slash;
    else if (c == QLatin1Char('+'))
        key = Qt::Key_Plus;
    else if (c == QLatin1Char('-'))
        key = Qt::Key_Minus;
}
} // namespace

MenuBar1 &MenuBar1::instance()
{
    if (!s_instance)
        s_instance = new MenuBar1; // lives as long as the program
    return *s_instance;
}

bool MenuBar1::exists() { return s_instance != nullptr; }

std::unique_ptr<MenuBar1> MenuBar1::buildSeparate()
{
    return std::unique_ptr<MenuBar1>(new MenuBar1);
}

MenuBar1::~MenuBar1()
{
    // Submenus and items belong to their menus.
    qDeleteAll(m_menus);
}

MenuBar1::MenuBar1()
{
    // The constructor's whole work: the ten menus in order.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
    Untitled7();
    Untitled8();
    Untitled9();
}

QKeySequence MenuBar1::sequenceOf(const QString &shortcut)
{
    int key = 0;
    bool shift = false;
    parseShortcut(shortcut, key, shift);
    if (key == 0)
        return {};
    const Qt::KeyboardModifiers mods = shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::KeyboardModifiers(Qt::ControlModifier);
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

void MenuBar1::record(Item item)
{
    parseShortcut(item.shortcut, item.key, item.shift);
    const QString key = item.name.toLower();
    m_byName.insert({key, item.index}, item.action);
    if (!m_firstByName.contains(key))
        m_firstByName.insert(key, item.action);
    m_position.insert(item.action, m_items.size());
    m_items.push_back(std::move(item));
}

void MenuBar1::reindex()
{
    m_byName.clear();
    m_firstByName.clear();
    m_position.clear();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item &item = m_items[i];
        const QString key = item.name.toLower();
        m_byName.insert({key, item.index}, item.action);
        if (!m_firstByName.contains(key))
            m_firstByName.insert(key, item.action);
        m_position.insert(item.action, i);
    }
}

QMenu *MenuBar1::title(const QString &name, const QString &text)
{
    auto *menu = plat::nameControl(new QMenu(text), name, text);
    menu->menuAction()->setObjectName(name);
    m_menus << menu;
    QObject::connect(menu, &QMenu::aboutToShow, [] { EnableMenuItems(); });
    record({name, -1, menu->menuAction(), menu, nullptr, {}, 0, false});
    return menu;
}

QMenu *MenuBar1::submenu(QMenu *in, const QString &name, const QString &text)
{
    auto *menu = plat::nameControl(new QMenu(text, in), name, text);
    menu->menuAction()->setObjectName(name);
    in->addMenu(menu);
    QObject::connect(menu, &QMenu::aboutToShow, [] { EnableMenuItems(); });
    record({name, -1, menu->menuAction(), menu, in, {}, 0, false});
    return menu;
}

QAction *MenuBar1::add(QMenu *in, const QString &name, int index, const QString &text,
                       const QString &shortcut)
{
    auto *a = new QAction(text, in);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        // Shown in the menus only: the keys reach the items through the
        // application's key filter, after a refresh, never through Qt's
        // own shortcut matching.
        a->setShortcut(sequenceOf(shortcut));
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setShortcutVisibleInContextMenu(true);
    }
    in->addAction(a);
    QObject::connect(a, &QAction::triggered, [a] { DispatchMenuItem(a); });
    record({name, index, a, nullptr, in, shortcut, 0, false});
    return a;
}

// The tables write a separator as "-"; in the menu it is a line and has no
// text (the style would draw one beside the line).
void MenuBar1::addSeparator(QMenu *in, const QString &name, int index)
{
    add(in, name, index, QString())->setSeparator(true);
}

QAction *MenuBar1::find(const QString &name) const
{
    return m_firstByName.value(name.toLower(), nullptr);
}

QAction *MenuBar1::find(const QString &name, int index) const
{
    return m_byName.value({name.toLower(), index}, nullptr);
}

const MenuBar1::Item *MenuBar1::itemOf(const QAction *action) const
{
    const auto it = m_position.constFind(action);
    return it == m_position.cend() ? nullptr : &m_items[*it];
}

void MenuBar1::installIn(QMenuBar *bar)
{
    bar->setProperty(kBarMark, true);
    // Each bar reads its own items where it shows them, though they are
    // the same actions in every window.
    plat::installAccessFactory();
    for (QMenu *menu : m_menus)
        bar->addMenu(menu);
    // A window narrower than the whole row of menus (the tables, the
    // NotePad) would hide the last ones behind the bar's overflow button.
    plat::KeepMenusOnBar(bar);
}

bool MenuBar1::isMenuBar(const QWidget *w)
{
    return w && w->property(kBarMark).toBool();
}

int MenuBar1::addArrayItem(const QString &name)
{
    int next = 0;
    const Item *last = nullptr;
    for (const Item &item : m_items)
        if (item.index >= 0 && item.name.compare(name, Qt::CaseInsensitive) == 0) {
            next = std::max(next, item.index + 1);
            last = &item;
        }
    if (!last)
        return -1;
    // Never a freed index either: a chart item keeps its number for life.
    int &counter = m_nextIndex[last->name.toLower()];
    next = std::max(next, counter);
    counter = next + 1;
    QMenu *in = last->parent;
    // After the array's last member in its menu.
    const QList<QAction *> shown = in->actions();
    const qsizetype at = shown.indexOf(last->action);
    QAction *before = at + 1 < shown.size() ? shown.at(at + 1) : nullptr;
    auto *a = new QAction(QStringLiteral("-"), in);
    a->setObjectName(last->name);
    in->insertAction(before, a);
    QObject::connect(a, &QAction::triggered, [a] { DispatchMenuItem(a); });
    record({last->name, next, a, nullptr, in, {}, 0, false});
    return next;
}

void MenuBar1::removeItem(const QString &name, int index)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (it->index == index && it->name.compare(name, Qt::CaseInsensitive) == 0) {
            QAction *a = it->action;
            m_items.erase(it);
            reindex();
            delete a;
            return;
        }
}

MenuBar1::Detached MenuBar1::detachItem(const QString &name, int index)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (it->index == index && it->name.compare(name, Qt::CaseInsensitive) == 0) {
            Detached d{*it, size_t(it - m_items.begin()), nullptr};
            const QList<QAction *> shown = it->parent->actions();
            const qsizetype at = shown.indexOf(it->action);
            d.before = at + 1 < shown.size() ? shown.at(at + 1) : nullptr;
            it->parent->removeAction(it->action);
            m_items.erase(it);
            reindex();
            return d;
        }
    return {};
}

void MenuBar1::restoreItem(const Detached &detached)
{
    if (!detached.item.action)
        return;
    detached.item.parent->insertAction(detached.before, detached.item.action);
    m_items.insert(m_items.begin() + qsizetype(std::min(detached.at, m_items.size())), detached.item);
    reindex();
}

namespace FileTypes {
FileType pText;

void Create()
{
    pText = {QStringLiteral("text"), QStringLiteral(".xml"), QStringLiteral("TEXT"), QStringLiteral("????")};
}
} // namespace FileTypes
