#pragma once
// A pop-up menu object over a QMenu that several holders share. Each
// MacMenu holds one reference to its menu; the menu goes when the last
// holder (a MacMenu, or a parent menu it is attached to as a submenu) lets
// go. Items are numbered from 1. Ref() is null when the object holds no
// menu (a null handle, an empty source), and the guarded operations then
// do nothing.
//
// Menu IDs: a new menu has ID 37; a menu attached as a submenu gets the
// parent's last assigned ID + 1, the counter kept on the parent QMenu so
// that every holder of it counts alike. Show finds the chosen item's menu
// by that ID, depth first, as the submenus hang.

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;

namespace plat {

class MacMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int kNewMenuID = 37;

    // A new, empty menu.
    MacMenu();
    // Takes a reference to an existing menu; null holds none.
    explicit MacMenu(QMenu *handle);
    // A copy of the source's menu (items, marks, states, submenus shared);
    // a null or empty source holds none.
    explicit MacMenu(const MacMenu *source);
    ~MacMenu() override;
    MacMenu(const MacMenu &) = delete;
    MacMenu &operator=(const MacMenu &) = delete;

    QMenu *Ref() const { return m_ref; }
    operator QMenu *() const { return m_ref; }

    int Count() const;
    void Append(const QString &text);
    // The new item takes number `item`; beyond the end it goes last.
    void Insert(int item, const QString &text);
    void Remove(int item);
    // The text as it was set (without the indent's blanks).
    QString Text(int item) const;
    void setText(int item, const QString &text);

    // The menu's font family; empty selects the standard one.
    QString TextFont() const;
    void setTextFont(const QString &name);
    // Pixel size; 0 the standard size. Only 0 and 9 to 24 are taken.
    int TextSize() const;
    void setTextSize(int size);

    // A new holder of the item's submenu, or null when it has none.
    MacMenu *Submenu(int item) const;
    void setSubmenu(int item, const MacMenu *menu);

    bool Checked(int item) const;
    void setChecked(int item, bool on);
    bool Enabled(int item) const;
    void setEnabled(int item, bool on);
    bool Bold(int item) const;
    void setBold(int item, bool on);
    bool Italic(int item) const;
    void setItalic(int item, bool on);
    bool Underline(int item) const;
    void setUnderline(int item, bool on);
    // Shown as four blanks per level before the text.
    int Indent(int item) const;
    void setIndent(int item, int level);
    // The system icon's four-character code, kept; Linux offers no icon by
    // code, so nothing shows.
    QString Icon(int item) const;
    void setIcon(int item, const QString &code);

    int MenuID() const;

    // Pops the menu up with its top left at (x, y) of the active window and
    // raises Action for a chosen item; a dismissed menu raises nothing.
    void Show(int x, int y);

signals:
    // The menu holding the chosen item (valid during the signal only) and
    // the item's number within it.
    void Action(plat::MacMenu *menu, int item);
    void Open();
    // Not raised: Qt's menus report no failures.
    void MacOSError(const QString &operation, const QString &function, int status);

private:
    QAction *itemAt(int item) const;
    void applyText(QAction *a) const;
    int TextStyle(int item) const;
    void SetTextStyle(int item, int bit, bool on);
    // The menu with the ID below `menu` (itself first), depth first; the
    // caller owns a returned object other than `menu`.
    static MacMenu *FindMenu(MacMenu *menu, int id);
    void hold(QMenu *handle);

    QPointer<QMenu> m_ref;
};

} // namespace plat
