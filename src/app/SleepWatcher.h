#pragma once
// The sleep watcher: stops a running fetch and suspends the automatic-fetch
// schedule before the system sleeps, and has the schedule and the network
// state restored four seconds after it wakes. The notices come from logind
// (PrepareForSleep on the system bus); while the program holds a delay
// inhibitor the system waits for the handler before it sleeps. Where there is
// no system bus, no notice ever comes.

#include <QDBusUnixFileDescriptor>
#include <QObject>

class SleepWatcher : public QObject {
    Q_OBJECT
public:
    // The power messages the handler knows, as signed 32-bit codes.
    static constexpr qint32 kCanSystemSleep = qint32(0xE0000270);
    static constexpr qint32 kSystemWillSleep = qint32(0xE0000280);
    static constexpr qint32 kSystemWillPowerOn = qint32(0xE0000300);
    static constexpr qint32 kSystemHasPoweredOn = qint32(0xE0000320);

    explicit SleepWatcher(QObject *parent = nullptr);
    ~SleepWatcher() override;

    // Subscribes to the system's sleep notices; false when there are none
    // to be had (no system bus or no logind).
    bool Start();

    // The handler of one power message. Answers false for every message:
    // the program never vetoes a sleep.
    bool Event_Sleep(qint32 message);

private slots:
    void PrepareForSleep(bool start);

private:
    void takeInhibitor();
    QDBusUnixFileDescriptor m_inhibitor;
};
