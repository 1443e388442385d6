/*
 * Downloads a price history to a file on disk and opens a StochWindow for it. OpenStochChart puts
 * the symbol and market in globalStuff, GetStochData fetches and checks the file, and its path
 * goes into globalStuff::stochFolder before the window is made. An empty path means no chart; the
 * user has by then heard a beep or seen a message.
 */
#include "charts/StochDownload.h"

#include "charts/StochWindow.h"
#include "platform/net/Http.h"
#include "platform/system/Date.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/system/Wait.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "store/globalStuff.h"
#include "update/HistoryUrls.h"

#include <QFile>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace charts {

namespace {

// 116 days of 86,400 seconds.
constexpr qint64 kHistorySeconds = 10022400;
// After a failed download the user waits this long before the message,
// as the service asks of clients that were refused.
constexpr double kFailurePauseSeconds = 10.0;

bool g_running = false;

// The internet time-out preference: 15, 30 or 45 seconds.
int timeoutMs()
{
    // The setting is a zero-based choice: 1 gives (1 + 1) * 15 = 30 seconds, so 30000 goes to the
    // timer's scaling.
    const int seconds = (plat::ToInt32(plat::Val(globalStuff::svInt)) + 1) * 15;
    return plat::Timer::scaled(seconds * 1000);
}

// Whether the first line of the file holds "html" (byte-exact).
bool firstLineIsPage(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened counts as no page, which leaves the rename in GetStochData to
    // report the failure.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.readLine().contains("html");
}

void retrievalFailed(const QString &symbol)
{
    plat::Pause(kFailurePauseSeconds);
    plat::MsgBox(plat::MessageText(QStringLiteral("Stochastic Retrieval Error"),
                                   {QStringLiteral("Brackwell was unable to retrieve the stochastic information for: ")
                                    + symbol}));
}

void noHistory()
{
    plat::MsgBox(plat::MessageText(QStringLiteral("History Retrieval Error"),
                                   {QStringLiteral("There is no stochastic information available for: ")
                                    + globalStuff::stochSymbol}));
}

// Clears the flag on every return from GetStochData; it stays set through the failure pause and
// the messages.
struct RunningFlag {
    RunningFlag() { g_running = true; }
    ~RunningFlag() { g_running = false; }
};

} // namespace

QString StochRequest(const QString &symbol, int market)
{
    const plat::Date end = plat::Clock::now();
    plat::Date start = end;
    start.setTotalSeconds(end.TotalSeconds() - kHistorySeconds);
    return update::HistoryCsvRequest(update::HistoryCsvSymbol(symbol, market), start, end);
}

bool StochDownloadRunning()
{
    return g_running;
}

QString GetStochData(const QString &symbol, int market)
{
    // Two downloads would share the one file name.
    if (g_running) {
        plat::Beep();
        return {};
    }
    const RunningFlag running;
    const QString file = plat::DataFile(QStringLiteral("stoch.cvs"));
    // The download lands under a second name, so the final name only receives a response that
    // passed the checks below.
    const QString part = file + QStringLiteral(".part");
    // Making the file invisible has no counterpart here.
    QFile::remove(part);
    int status = 0;
    const bool ok = plat::net::DownloadToFile(QUrl(StochRequest(symbol, market)), part, timeoutMs(),
                                             plat::net::cap::History, &status);
    // The status starts at 0, so a download that never sets one fails here too. The previous
    // chart's file goes as well.
    if (!ok || status < 200 || status > 299) {
        QFile::remove(part);
        QFile::remove(file);
        retrievalFailed(symbol);
        return {};
    }
    // A web page can arrive with a success status, so the content is checked too.
    if (firstLineIsPage(part)) {
        QFile::remove(part);
        QFile::remove(file);
        noHistory();
        return {};
    }
    // QFile::rename does not overwrite, so the old file must go first.
    QFile::remove(file);
    if (!QFile::rename(part, file)) {
        QFile::remove(part);
        retrievalFailed(symbol);
        return {};
    }
    return file;
}

void OpenStochChart(QWidget *requester, const QString &symbol, int market)
{
    if (!requester)
        return;
    // Tested before the globals change: noHistory in the running download still reads stochSymbol.
    if (g_running) {
        plat::Beep();
        return;
    }
    const QPointer<QWidget> asker(requester);
    const QPointer<QWidget> chart(requester->window());
    globalStuff::stochSymbol = symbol;
    globalStuff::stochMkt = market;
    const QString file = GetStochData(symbol, market);
    globalStuff::stochFolder = file;
    if (file.isEmpty())
        return;
    // Either widget may be destroyed before the download returns; its QPointer is then null.
    if (!asker || !chart) {
        QFile::remove(file);
        globalStuff::stochFolder.clear();
        return;
    }
    new StochWindow(chart);
}

} // namespace charts
