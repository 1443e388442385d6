#pragma once
// A chart window open on the test equity, the network up, the history host
// pointed at a local server and the timers scaled down: the set-up of the
// tests that drive the window's keys and its contextual menu. Stochastic
// windows a test opened are closed afterwards.

#include "WindowFixture.h"

#include "StochFixture.h"

#include <memory>

namespace charttest {

class OpenChartTest : public ChartWindowTest {
protected:
    GraphWindow *g = nullptr;
    LocalHttpServer server;
    std::unique_ptr<TestHosts> hosts;

    void SetUp() override
    {
        ChartWindowTest::SetUp();
        hosts = std::make_unique<TestHosts>(QStringList{quotes::urls::kHistoryCsvHost}, server.baseUrl());
        plat::Timer::setScale(0.01);
        globalStuff::svInt = QStringLiteral("2");
        Reachability::setTestNetworkUp(true);
        g = open(kAbc);
        ASSERT_NE(g, nullptr);
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<StochWindow *>(w))
                delete w;
        Reachability::setTestNetworkUp(std::nullopt);
        plat::Timer::setScale(1.0);
        hosts.reset();
        ChartWindowTest::TearDown();
    }
};

} // namespace charttest
