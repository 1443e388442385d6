#pragma once
// The platform's own accessible interfaces, made by the one factory in
// Access.cpp. Internal to the platform's controls.

#include <QAccessibleInterface>
#include <QPointF>

class QMenu;
class QMenuBar;
class QWidget;

namespace plat {

class Canvas;
class Listbox;
class ProgressWheel;
class UpDownArrows;

// A part of a control that is no widget of its own (a cell, a painted
// button): no object and no children.
class LeafAccess : public QAccessibleInterface {
public:
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
};

// Drops the interface Qt made for the control so far, so that the next
// query asks the factory again (the control became one of the platform's).
void dropMadeAccess(QWidget *control);

// The press and release a pointer gives at a point of the widget, so an
// action runs the same handlers a click does.
void pressAt(QWidget *owner, QPointF at);

QAccessibleInterface *makeListboxAccess(Listbox *list);
// A canvas, or a widget that gave its painted parts; null for others.
QAccessibleInterface *makePaintedAccess(QWidget *owner);
QAccessibleInterface *makeWheelAccess(ProgressWheel *wheel);
QAccessibleInterface *makeArrowsAccess(UpDownArrows *arrows);
// A menu made as a list's child: the list's row menu.
bool isRowMenu(const QObject *object);
QAccessibleInterface *makeRowMenuAccess(QMenu *menu);
// A window's menu bar, whose items are read where this bar shows them.
QAccessibleInterface *makeMenuBarAccess(QMenuBar *bar);
// The list's row menus that are open now.
QList<QMenu *> openRowMenus(const Listbox *list);

// What the list tells its interface, which passes it on to assistive
// technology as Qt's events while accessibility is active.
namespace listboxAccess {
// Connects the list's own signals (selection, renumbering, user toggles).
void attach(Listbox *list);
void rowsInserted(Listbox *list, int first, int last);
void rowsRemoved(Listbox *list, int first, int last);
// Rows reordered, all gone, or columns changed: nothing kept holds.
void reset(Listbox *list);
void cellChanged(Listbox *list, int row, int column);
void checkChanged(Listbox *list, int row, int column);
} // namespace listboxAccess

} // namespace plat
