#pragma once
// What a screen reader learns of the controls. Every window names its
// controls through nameControl where it creates them: the program's name of
// the control (its object name, by which code and tests find it) and the
// name a person hears. The owner-drawn controls (the list, canvases with
// painted buttons, the progress wheel) answer through interfaces of their
// own, which one factory hands to Qt; the controls install it themselves,
// and so does a menu bar (whose items other windows' bars share).

#include <QRect>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace plat {

// Sets the control's object name and its accessible name; an empty spoken
// name leaves the accessible name alone (a label or a button that reads
// its own text). Returns the control, so creation and naming are one line.
QWidget *nameControl(QWidget *control, const QString &objectName, const QString &spokenName);
template <class W>
W *nameControl(W *control, const QString &objectName, const QString &spokenName)
{
    nameControl(static_cast<QWidget *>(control), objectName, spokenName);
    return control;
}

// The label that captions a field, so a screen reader reads them together.
void linkLabel(QLabel *label, QWidget *field);

// Leaves a control that shows nothing and does nothing (an empty slot kept
// for its place) out of what a screen reader finds: its parent, a plain
// container such as a toolbar, no longer lists it among its children.
void leaveOutOfAccess(QWidget *control);

// A part a canvas paints that acts as a control (a painted button), or a
// text it paints that a person reads (a figure of a panel): what it is
// called (for a text, what it says), where it lies in the canvas, and its
// state.
struct AccessPart {
    QString name;
    // Empty while the part is out of view (a tab scrolled away): it reads
    // as off screen, and only press can reach it.
    QRect rect;
    bool enabled = true;
    // -1: a plain button; 0 or 1: a toggle, off or on.
    int checked = -1;
    // What a press does instead of a pointer press at the rect's centre;
    // for a part out of view, the only way to press it.
    std::function<void()> press = nullptr;
    // A painted text: it reads, and nothing presses it.
    bool readsOnly = false;
};

// A menu item's text as its menu shows it and a reader says it: without
// its shortcut marks, a doubled "&" as one "&", trimmed.
QString shownItemText(const QString &text);

// Registers the factory of the platform's own interfaces (done once, by the
// first owner-drawn control made).
void installAccessFactory();

} // namespace plat
