// TransferLog, which the cap tests read, nests: a log made while another
// lives leaves the other hearing every transfer, and gives it its watcher
// back when it goes.

#include "platform/net/Http.h"
#include "support/LocalHttpServer.h"
#include "support/TransferLog.h"

#include <gtest/gtest.h>
#include <type_traits>

static_assert(!std::is_copy_constructible_v<TransferLog> && !std::is_copy_assignable_v<TransferLog>);
static_assert(!std::is_move_constructible_v<TransferLog> && !std::is_move_assignable_v<TransferLog>);

TEST(TransferLog, ALogInsideAnotherLeavesItHearingAndSetsItsWatcherBack)
{
    LocalHttpServer server;
    server.serve(QStringLiteral("/a"), "alpha");
    server.serve(QStringLiteral("/b"), "beta");
    const auto fetch = [&](const char *path) {
        bool ok = false;
        plat::net::DownloadText(server.url(QString::fromLatin1(path)), 10000, plat::net::cap::Page, &ok);
        return ok;
    };
    const auto paths = [](const TransferLog &log) {
        QStringList out;
        for (const plat::net::TransferTaken &taken : log.all())
            out << taken.url.path();
        return out;
    };

    TransferLog outer;
    {
        TransferLog inner;
        ASSERT_TRUE(fetch("/a"));
        EXPECT_EQ(paths(inner), QStringList{"/a"});
    }
    ASSERT_TRUE(fetch("/b"));
    EXPECT_EQ(paths(outer), (QStringList{"/a", "/b"}));
    const QList<plat::net::TransferTaken> b = outer.to(QStringLiteral("/b"));
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].bytesRead, 4);
    EXPECT_FALSE(b[0].overCap);
}

TEST(TransferLog, TheLastLogLeavesNoWatcher)
{
    {
        TransferLog log;
        // The log's own watcher, taken out for a moment and put back.
        const auto logs = plat::net::setTransferWatcher({});
        EXPECT_TRUE(logs);
        EXPECT_FALSE(plat::net::setTransferWatcher(logs));
    }
    EXPECT_FALSE(plat::net::setTransferWatcher({}));
}
