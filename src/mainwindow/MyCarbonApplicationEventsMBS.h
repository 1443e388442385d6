#pragma once
// The key watcher of a fetch: an application-wide key filter, so that Esc
// cancels the running fetch whichever window or control has the keyboard,
// and the Up and Down arrows step through the update list's fetched rows
// while it fills. The main window holds one in `aevents`: installing stores
// a new watcher there (releasing the one held before) and calls Listen;
// removing stores nothing. A watcher left installed after its run lets every
// key pass, so it never takes Esc or the arrows from the windows at rest.

#include <QObject>
#include <memory>

class QKeyEvent;

class MyCarbonApplicationEventsMBS : public QObject {
    Q_OBJECT
public:
    // The raw key codes the watcher acts on.
    static constexpr int kEscRawKey = 53;
    static constexpr int kDownRawKey = 125;
    static constexpr int kUpRawKey = 126;

    MyCarbonApplicationEventsMBS();
    ~MyCarbonApplicationEventsMBS() override;

    // Starts the delivery of key-down events to Event_KeyboardRawKeyDown.
    void Listen();
    // Ends it (the watcher may still be deleted later).
    void Stop();
    bool listening() const { return m_listening; }

    // A key-down anywhere in the program, by its raw key code; true when the
    // key was dealt with here, which consumes it.
    bool Event_KeyboardRawKeyDown(int rawKey);

    // The raw code of a Qt key (0 for keys the watcher has no code for).
    static int rawKeyOf(int qtKey);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_listening = false;
    // The press judged last: an application filter sees one press again for
    // each parent widget it travels to, and it must be judged once.
    const QKeyEvent *m_judged = nullptr;
};

// Releases a watcher: it stops at once and is deleted once control is back
// in the event loop, since the release may come from inside its own handler.
struct WatcherRelease {
    void operator()(MyCarbonApplicationEventsMBS *watcher) const;
};
using EscWatcher = std::unique_ptr<MyCarbonApplicationEventsMBS, WatcherRelease>;
