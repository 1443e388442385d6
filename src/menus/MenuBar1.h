#pragma once
// The program's one set of menus: ten menus from "Database" to "Settings",
// one QAction per item (menu titles and submenu parents are the QMenus' own
// menu actions), shared by every window that shows a menu bar, so that a
// change of text, visibility, enabled state, check mark or icon shows in all
// of them. Items carry a name and, in an item array, an index; names are
// compared without regard to case ("fetchAuto" and "fetchauto" are one
// array). Code never keeps an item: it looks it up by name (and index) each
// time, since arrays grow and shrink while the program runs (the Graphs
// menu's chart items).

#include <QKeySequence>
#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class MenuBar1 {
public:
    // The one instance; the first call builds the ten menus.
    static MenuBar1 &instance();
    static bool exists();
    // A set of the ten menus as built, shown in no window and bound to no
    // refresh of its own (checks of the build itself).
    static std::unique_ptr<MenuBar1> buildSeparate();
    ~MenuBar1();

    // One item of the bar, in build order (which is the order shown).
    struct Item {
        QString name;
        int index = -1;       // -1: not a member of an item array
        QAction *action = nullptr;
        QMenu *menu = nullptr; // a menu title or submenu parent: its menu
        QMenu *parent = nullptr; // the menu it stands in; nullptr for titles
        QString shortcut;     // as written: "Cmd+Shift+G"
        int key = 0;          // the Qt key of the shortcut, 0 for none
        bool shift = false;
    };

    // The ten menus, left to right.
    const QList<QMenu *> &menus() const { return m_menus; }
    const std::vector<Item> &items() const { return m_items; }

    // Lookups; nullptr when the bar holds no such item. Without an index
    // the first item of that name is found, whatever its index.
    QAction *find(const QString &name) const;
    QAction *find(const QString &name, int index) const;
    const Item *itemOf(const QAction *action) const;

    // Puts the ten menus into a window's menu bar (the same QMenus and
    // QActions in every bar) and lets a press on it refresh the menus
    // before one opens.
    void installIn(QMenuBar *bar);
    static bool isMenuBar(const QWidget *w);

    // A new member of an array, shown after the array's last member, with
    // an index no living member of the array holds; text "-" as built.
    int addArrayItem(const QString &name);
    // Removes an item; nothing when there is none.
    void removeItem(const QString &name, int index);
    // Tests: new members of the array numbered from its highest index again.
    void restartIndexes(const QString &name) { m_nextIndex.erase(name.toLower()); }

    // Menus built one by one (Database ... Settings).
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();
    void Untitled6();
    void Untitled7();
    void Untitled8();
    void Untitled9();

    // The "Cmd+..." text as a Qt key sequence (Cmd is Ctrl).
    static QKeySequence sequenceOf(const QString &shortcut);

private:
    MenuBar1();
    QMenu *title(const QString &name, const QString &text);
    QMenu *submenu(QMenu *in, const QString &name, const QString &text);
    QAction *add(QMenu *in, const QString &name, int index, const QString &text,
                 const QString &shortcut = QString());
    void addSeparator(QMenu *in, const QString &name, int index);
    void record(Item item);

    QList<QMenu *> m_menus;
    std::vector<Item> m_items;
    std::map<QString, int> m_nextIndex;
};

// The declared document type: the XML exchange files.
namespace FileTypes {
struct FileType {
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;
};
extern FileType pText;
// Made at start-up, just before the menu bar.
void Create();
} // namespace FileTypes
