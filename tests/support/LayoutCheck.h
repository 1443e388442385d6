#pragma once
// Whether a window's texts fit their controls: walks every shown control of
// a window and reports each text that its rectangle cuts in its own font
// (labels, buttons, check and radio boxes, group-box titles, tab labels),
// each picture a label cuts, whatever a canvas draws past its edges (its
// captions and pictures), each control cut by the edge of the control that
// holds it, each pair of shown controls that overlap, and each menu bar,
// tool bar or tab bar that shows its overflow or scroll buttons, and a
// window too narrow for its title in a desktop's title bar. Every text
// a control draws is recorded as it is drawn: one drawn below the smallest
// size a user can read, cut by the clip it is drawn in, or covered by a
// picture or another text a canvas draws over or under it is a fault too.
//
// Controls are measured as the style draws them (its frame, margins and
// indicator), in the font each control has, so a test run on the fonts CI
// installs checks what a user of those fonts sees.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

class QMenu;
class QWidget;

namespace testsupport {

struct DrawnText;

struct LayoutFault {
    QString widget; // the control's object name, or its class and text
    QString what;   // what does not fit, with the sizes measured
};

// Two controls the design stacks on purpose, and why: their overlap is no
// fault. Only the two are exempt, not what they hold nor anything else
// around them; an exemption without a reason is a fault of its own.
struct StackedPair {
    const QWidget *a = nullptr;
    const QWidget *b = nullptr;
    QString reason;
};

// Text sizes in pixels: a text drawn below kFloorTextSize is a fault, one
// below kListedTextSize is listed by smallTexts (fitting shrinks a text that
// does not fit its place, and a small text is worth a look).
constexpr int kFloorTextSize = 8;
constexpr int kListedTextSize = 9;

// Whether a text `w` drew shows whole: its ink, less a pixel of smoothed
// edge, inside the clip it was drawn in and inside `w`'s own rectangle.
// Empty when it does, else the fault. A text drawn in a clip wholly outside
// the control is one it hides on purpose. layoutFaults applies this rule to
// every text a control draws but a list's rows and a control that scrolls
// its text.
QString textCut(const QWidget *w, const DrawnText &t);

// The faults of every shown control of `window`. A control never overlaps
// the controls it holds, nor a frame (a group box, a plain panel) that holds
// it whole.
std::vector<LayoutFault> layoutFaults(QWidget *window, const std::vector<StackedPair> &stacked = {});

// Every text the shown controls of `window` draw below kListedTextSize: the
// window and the control in `widget`, the text and its size in `what`.
std::vector<LayoutFault> smallTexts(QWidget *window);

// The faults of the menus a window's menu bars hold, each menu opened from
// its bar as a person opens it and each submenu in it beside its item, as
// each draws itself: an item whose text or shortcut is not drawn whole,
// inside the menu and its clip, and any text a menu draws that is no
// item's (a separator draws none). A bar's menu that does not open is a
// fault too. Every menu is closed again.
std::vector<LayoutFault> menuFaults(QWidget *window);
// The same for one open menu, the faults named by `path`.
std::vector<LayoutFault> openMenuFaults(QMenu *menu, const QString &path);

// One line per fault, for a test's failure message.
QString describe(const std::vector<LayoutFault> &faults);

// Every top-level window shown while one exists (an application-wide
// filter on each window's Show), and which of them were checked: a test
// that must reach every window fails on a window it showed but never
// checked. Menus, tool tips and other pop-ups are parts of the windows
// that open them, not windows of their own.
class ShownWindows : public QObject {
public:
    ShownWindows();
    ~ShownWindows() override;
    ShownWindows(const ShownWindows &) = delete;
    ShownWindows &operator=(const ShownWindows &) = delete;

    // The recorder alive now, if any.
    static ShownWindows *current();
    void checked(QWidget *window);
    // Each window shown and not checked: its class, name and title.
    QStringList unchecked() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Seen {
        QPointer<QWidget> window;
        QString name;
        bool checked = false;
    };
    Seen &seen(QWidget *window);
    std::vector<Seen> m_seen;
};

} // namespace testsupport
