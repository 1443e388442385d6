#pragma once
// The network reachability watch. It follows the system's own view of the
// network (QNetworkInformation) and never probes an address. Where the
// system offers no network information, the network counts as up.

#include <QObject>

#include <optional>

class Reachability : public QObject {
    Q_OBJECT
public:
    explicit Reachability(QObject *parent = nullptr);

    // Starts the watch; false when the system offers no network
    // information (nothing is watched then).
    bool Start();
    bool started() const { return m_started; }

    // The change event, with the new reachability as a flag word: tells
    // the application (App::Flags) and, unless a sleep suspended the
    // schedule, re-reads the network state for the fetch controls.
    void Changed(int flags);

    // Whether the network is up: the system's answer, or true when it has
    // none.
    static bool networkUp();
    // Tests decide what networkUp() answers; none: the system's answer.
    static void setTestNetworkUp(std::optional<bool> up);

private:
    bool m_started = false;
};
