#pragma once
// The Esc key watcher of a fetch: an application-wide key filter, so Esc
// cancels the running fetch whichever window or control has the keyboard.
// The main window holds one in `aevents` from the start of a run until the
// run's entry returns; releasing it (the pointer set to nothing) stops it.

#include <QObject>
#include <memory>

class MyCarbonApplicationEventsMBS : public QObject {
    Q_OBJECT
public:
    // The raw key code of Esc.
    static constexpr int kEscRawKey = 53;

    MyCarbonApplicationEventsMBS();
    ~MyCarbonApplicationEventsMBS() override;

    // Starts the delivery of key-down events to Event_KeyboardRawKeyDown.
    void Listen();
    // Ends it (the watcher may still be deleted later).
    void Stop();

    // A key-down anywhere in the program; true when the key was acted on,
    // which consumes it.
    bool Event_KeyboardRawKeyDown(int rawKey);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_listening = false;
};

// Releases a watcher: it stops at once and is deleted once control is back
// in the event loop, since the release may come from inside its own handler.
struct WatcherRelease {
    void operator()(MyCarbonApplicationEventsMBS *watcher) const;
};
using EscWatcher = std::unique_ptr<MyCarbonApplicationEventsMBS, WatcherRelease>;
