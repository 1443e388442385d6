#pragma once
// The stochastic download's world: an empty data folder, the history host
// pointed at a local server, the timers scaled down (so the failure's pause
// and the time-out pass in milliseconds), the message recorder and a fixed
// clock. Helpers write the service's CSV of a chosen number of days.

#include "support/FixedClock.h"
#include "support/LocalHttpServer.h"
#include "support/MessageRecorder.h"
#include "support/TempDataFolder.h"
#include "support/TestHosts.h"

#include "app/Reachability.h"
#include "charts/StochDownload.h"
#include "charts/StochWindow.h"
#include "charts/stockCanvasClass.h"
#include "platform/system/Timer.h"
#include "quotes/QuoteUrls.h"
#include "store/globalStuff.h"
#include "store/markets.h"
#include "store/months.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace stochtest {

// A day line of the service's CSV: date, open, high, low, close, volume.
inline QByteArray dayLine(const plat::Date &d, double high, double low, double close)
{
    return QStringLiteral("%1-%2-%3,%4,%5,%6,%7,1000,%7\n")
        .arg(d.Year())
        .arg(d.Month(), 2, 10, QLatin1Char('0'))
        .arg(d.Day(), 2, 10, QLatin1Char('0'))
        .arg(close)
        .arg(high)
        .arg(low)
        .arg(close)
        .toLatin1();
}

inline const QByteArray kHeader = "Date,Open,High,Low,Close,Volume,Adj Close\n";

// A CSV of n days, newest first, one calendar day apart back from the
// newest; each day's values from a function of its row (0 the newest).
struct Day {
    double high, low, close;
};
inline QByteArray historyCsv(int n, const plat::Date &newest, const std::function<Day(int)> &day)
{
    QByteArray csv = kHeader;
    plat::Date d = newest;
    for (int r = 0; r < n; ++r) {
        const Day v = day(r);
        csv += dayLine(d, v.high, v.low, v.close);
        d.setTotalSeconds(d.TotalSeconds() - 86400);
    }
    return csv;
}

// Every day the same range 10 to 20, the close walking through it.
inline Day walking(int r)
{
    return {20.0, 10.0, 10.0 + (r * 7 % 11)};
}

// The stochastic windows open now, one line "StochWindow|symbol|market"
// each, the symbol and market the opener last set.
inline QStringList openedStochWindows()
{
    QStringList lines;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<StochWindow *>(w) && w->isVisible())
            lines << QStringLiteral("StochWindow|%1|%2").arg(globalStuff::stochSymbol).arg(globalStuff::stochMkt);
    return lines;
}

inline void closeStochWindows()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<StochWindow *>(w))
            delete w;
}

// A history service on a local server that answers every request with 20
// days, for tests of what opens the stochastic window; the windows it led to
// go with it.
struct StochService {
    LocalHttpServer server;
    TestHosts hosts{QStringList{quotes::urls::kHistoryCsvHost}, server.baseUrl()};
    StochService() { server.serve(QStringLiteral("/table.csv"), historyCsv(20, plat::Date(2024, 6, 11), walking)); }
    ~StochService() { closeStochWindows(); }
};

class StochTest : public ::testing::Test {
protected:
    TempDataFolder data;
    LocalHttpServer server;
    std::unique_ptr<TestHosts> hosts;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<FixedClock> clock;

    void SetUp() override
    {
        hosts = std::make_unique<TestHosts>(QStringList{quotes::urls::kHistoryCsvHost}, server.baseUrl());
        messages = std::make_unique<MessageRecorder>();
        clock = std::make_unique<FixedClock>(2007, 3, 10, 12, 0);
        globalStuff::LoadMosDays();
        globalStuff::LoadMarkets();
        // 45 s and the 10 s pause scaled to 450 and 100 ms.
        globalStuff::svInt = QStringLiteral("2");
        globalStuff::stochFolder.clear();
        globalStuff::stochSymbol.clear();
        globalStuff::setStoch = 0;
        plat::Timer::setScale(0.01);
        Reachability::setTestNetworkUp(true);
    }
    void TearDown() override
    {
        closeStochWindows();
        Reachability::setTestNetworkUp(std::nullopt);
        plat::Timer::setScale(1.0);
        clock.reset();
        messages.reset();
        hosts.reset();
    }

    static QList<StochWindow *> stochWindows()
    {
        QList<StochWindow *> list;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *s = qobject_cast<StochWindow *>(w); s && s->isVisible())
                list << s;
        return list;
    }
};

} // namespace stochtest
