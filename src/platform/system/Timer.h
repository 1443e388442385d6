#pragma once
// A timer control, off, single (fires once) or multiple (every period). Tests
// may shorten every period through one scale factor; nothing else changes.

#include <QObject>
#include <QTimer>

namespace plat {

class Timer : public QObject {
    Q_OBJECT
public:
    enum Mode { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

    explicit Timer(QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    // Setting the mode or the period (re)starts the countdown unless off.
    void setMode(Mode mode);
    int period() const { return m_period; }
    void setPeriod(int milliseconds);
    void reset(); // restarts the countdown of a running timer

    static void setScale(double factor); // 1.0 normally
    static double scale();
    // A wait of the given length under the scale factor (at least 1 ms):
    // the one rule for every time-out a download or wait applies.
    static int scaled(int milliseconds);

signals:
    void Action();

private:
    void restart();
    QTimer m_timer;
    Mode m_mode = ModeOff;
    int m_period = 1000;
};

} // namespace plat
