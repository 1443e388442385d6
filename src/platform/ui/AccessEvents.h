#pragma once
// Every event the platform's own controls send to assistive technology goes
// out through sendAccessEvent. A watcher, while set, sees each one as well:
// the offscreen platform has no accessibility bridge, and Qt drops events
// while no bridge is active, so tests watch here.

#include <functional>

class QAccessibleEvent;

namespace plat {

void sendAccessEvent(QAccessibleEvent *event);
void setAccessEventWatcher(std::function<void(QAccessibleEvent *)> watcher);

} // namespace plat
