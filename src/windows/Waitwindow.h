#pragma once
// The wait window. Plain form: "Please Wait..." with a red message while a
// long database command runs (not modal). Removal-choice form: a title bar
// and a toolbar of four choices for how the selected equity leaves the
// portfolio; the choice is left as a mark on globalStuff::EditRecID
// (unchanged = remove, "*" = archive then remove, "^" = archive only,
// "" = cancel). The window exists at most once and is destroyed when it
// closes, so each use starts from the design values.

#include "menus/TBRemove.h"
#include "platform/ui/SingleWindow.h"

#include <QDialog>

class QAction;
namespace plat {
class StaticText;
}

class Waitwindow : public QDialog, public plat::SingleWindow<Waitwindow, plat::WhenMade::Shown> {
    Q_OBJECT
    friend class plat::SingleWindow<Waitwindow, plat::WhenMade::Shown>;

public:
    // instance() creates (and shows) the window when none exists.

    plat::StaticText *st1 = nullptr;
    TBRemove *TBRemove1 = nullptr;

    // The size of the content below the toolbar, as the window's design
    // gives it (431 x 115); st1 follows it on all four edges.
    int contentWidth() const { return m_width; }
    int contentHeight() const { return m_height; }
    void setContentWidth(int width);
    void setContentHeight(int height);
    // Places the window: left and top of its content, in screen pixels.
    void setLeftTop(int left, int top);
    int left() const { return m_left; }
    int top() const { return m_top; }
    // st1's top edge within the content.
    void setSt1Top(int top);

    // Shows the window modally, as wide as its toolbar and title need;
    // returns when it has closed.
    void ShowModal();

    // Handlers.
    void TBRemove1_Action(QAction *item);
    // key: the character code (27 Esc, 3 Enter, 13 Return).
    bool Event_KeyDown(int key);
    // The menus while the wait window is in front: the captions switch
    // only among the settings, no multiple-selection utilities.
    void Event_EnableMenuItems();

    // The text size of st1 on a screen of the given available size.
    static int textSizeFor(const QSize &available);
    // The width a title bar takes to show the title whole.
    static int titleRoom(const QString &title);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Waitwindow();
    void st1_Open();
    void Event_Open();
    void Event_Close();
    void applyGeometry();

    int m_width = 431;
    int m_height = 115;
    int m_left = 0;
    int m_top = 0;
    int m_st1Top = 26;
};
