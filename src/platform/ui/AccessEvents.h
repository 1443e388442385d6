#pragma once
// Every event the platform's own controls send to assistive technology goes
// out through sendAccessEvent. A watcher, while set, sees each one as well:
// the offscreen platform has no accessibility bridge, and Qt drops events
// while no bridge is active, so tests watch here.

#include <functional>

class QAccessibleEvent;

namespace plat {

void sendAccessEvent(QAccessibleEvent *event);
// True while an event would reach anyone: an active bridge or a watcher.
// Qt makes a widget's interface as soon as anything about it changes, so
// an interface that exists says nothing about whether anyone listens.
bool accessEventsHeard();
void setAccessEventWatcher(std::function<void(QAccessibleEvent *)> watcher);

} // namespace plat
