#pragma once
// The search field of a window's toolbar: a line edit with its caption
// under it, placed once into the window's QToolBar. Return or Enter in it
// searches the list shown on the main window's tab and offers several
// matches as the field's menu under its magnifier. The field's events reach
// its owner as signals; the properties read and write the widgets.

#include "platform/ui/MacMenu.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;
class QWidget;
namespace plat {
class Listbox;
} // namespace plat

class SearchFieldToolbarItem : public QObject {
    Q_OBJECT
public:
    explicit SearchFieldToolbarItem(QObject *parent = nullptr);
    ~SearchFieldToolbarItem() override;

    // Places the item at the end of (or at `index` in) the toolbar of
    // `window`, once; a window without a toolbar leaves it with the object.
    void Append(QWidget *window);
    void Insert(QWidget *window, int index);

    // The field's menu of matches: set takes a holder of its own (null
    // removes the menu); get gives a new holder of the same menu each call,
    // null when there is none.
    void setMenu(const plat::MacMenu *menu);
    std::unique_ptr<plat::MacMenu> Menu() const;
    void SetFocus();

    QString Text() const;
    void setText(const QString &text);
    // The selection: setting one keeps the other (start + length = end).
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString Caption() const;
    void setCaption(const QString &caption);
    QString HelpTag() const;
    void setHelpTag(const QString &tag);
    bool Enabled() const;
    void setEnabled(bool on);
    QString DescriptiveText() const;
    void setDescriptiveText(const QString &text);
    // Our own cancel button, shown while the field holds text.
    bool CancelButton() const { return m_cancelButton; }
    void setCancelButton(bool on);
    // The leading magnifier; with a menu set it carries a drop-down mark
    // and a click pops the menu up under the field.
    bool SearchIcon() const { return m_searchIcon; }
    void setSearchIcon(bool on);
    // Where the item stands in its toolbar, and how wide it is.
    int Left() const;
    int Width() const;
    int MinWidth() const { return m_minWidth; }
    void setMinWidth(int pixels);
    int MaxWidth() const { return m_maxWidth; }
    void setMaxWidth(int pixels);
    bool OverflowMenuItemEnabled() const { return m_overflowEnabled; }
    void setOverflowMenuItemEnabled(bool on) { m_overflowEnabled = on; }

    // The widgets, for layout and tests.
    QWidget *item() const { return m_item; }
    QLineEdit *field() const { return m_field; }
    QAction *cancelAction() const { return m_cancel; }
    QAction *searchIconAction() const { return m_magnifier; }

    // The search of the main window's current list for `text` (trimmed,
    // not empty): the matching rows into globalStuff::SearchArray, then
    // the menu of matches and the first match selected.
    void SearchList(const QString &text);
    void loadMenu();

signals:
    void TextAccepted();
    void Cancel();
    void LostFocus();
    void GotFocus();
    void EnableMenuItems();
    // The menu (valid during the signal only) and the chosen item's number.
    void MenuItemSelected(plat::MacMenu *menu, int item);
    void OverflowMenuItemSelected();
    void TextChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(QWidget *window, int index);
    void textAccepted();
    void cancelClicked();
    void menuChosen(QAction *chosen);
    void popUpMenu();
    void showActions();
    // A reload or re-sort of the searched list: its numbers are stale.
    void forgetSearch();

    QPointer<QWidget> m_item;
    QLineEdit *m_field = nullptr;
    QLabel *m_caption = nullptr;
    QAction *m_cancel = nullptr;
    QAction *m_magnifier = nullptr;
    std::unique_ptr<plat::MacMenu> m_menu;
    QPointer<QToolBar> m_toolbar;
    QPointer<plat::Listbox> m_searchedList;
    bool m_placed = false;
    bool m_cancelButton = false;
    bool m_searchIcon = false;
    bool m_overflowEnabled = false;
    int m_minWidth = 100;
    int m_maxWidth = 100;
};
