#pragma once
// Which keys are down right now, for the program's "is this key held" tests
// (a Space-bar chord, a letter held with it). One application-wide event
// filter follows every key press and release; auto-repeats change nothing.
// Keys are Qt's key codes (Qt::Key_A ... Qt::Key_Z, Qt::Key_Space).
//
// Handlers that must see a key after the held state knows of it (a chord's
// second key arrives while the first is down) register here instead of
// installing a filter of their own, so their order is fixed: state first,
// then the handlers, the latest registered first.

#include <QKeyEvent>
#include <functional>

class QObject;

namespace plat {

// Installs the filter on the application the first time; later calls do
// nothing. Needs a QCoreApplication.
void InstallHeldKeys();

// True while the key with that Qt key code is down.
bool AsyncKeyDown(int qtKey);

// Forgets every held key, for a window that lost the keyboard mid-chord.
void ReleaseHeldKeys();

// A key handler answers true when it used the key, which then goes no
// further. The id removes it again.
using KeyHandler = std::function<bool(QObject *target, QKeyEvent *event)>;
int AddKeyHandler(KeyHandler handler);
void RemoveKeyHandler(int id);

} // namespace plat
