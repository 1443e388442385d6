#pragma once
// The main window on its equity tab with a small portfolio in the equity
// list, every service host pointed at a local server, the network up, the
// browser captured, message boxes recorded and waits shortened: the stage
// of every quick quote.

#include "support/GlobalState.h"
#include "support/LocalHttpServer.h"
#include "support/MessageRecorder.h"
#include "support/QuoteTables.h"
#include "support/TempDataFolder.h"
#include "support/TestHosts.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Browser.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "quotes/CFReadStream.h"
#include "quotes/QuoteUrls.h"
#include "store/globalStuff.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QUrl>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

// A page template with each placeholder replaced by its text.
inline QByteArray filledPage(QByteArray page, std::initializer_list<std::pair<const char *, const char *>> fills)
{
    for (const auto &[mark, text] : fills)
        page.replace(mark, text);
    return page;
}

// Rows of the portfolio in the equity list.
enum QuickRow { kQuickSector = 0, kQuickIbm = 1, kQuickAbc = 2, kQuickBhp = 3, kQuickVod = 4, kQuickFlagged = 5 };

class QuickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace quotes::urls;
        m_hosts = std::make_unique<TestHosts>(
            QStringList{kQuotePageHost, kQuotePageUkHost, kQuoteCsvHost, kQuoteCsvUkHost, kInvestorHost,
                        kInvestorQueryHost, kInvestorNewsHost, kQuoteDetailHost, kAsxHost, kQuoteSearchUkHost,
                        kAsxSearchHost, kCrossRateHost},
            server.baseUrl());
        w = mainWindow::instance();
        w->equityTP->setCurrentIndex(0);
        plat::Listbox *e = w->equityLB;
        e->DeleteAllRows();
        e->setColumnCount(EquityCell::Count);
        auto equity = [e](const QString &text, const QString &market, const QString &cost) {
            QStringList cells(EquityCell::Count);
            cells[EquityCell::Text] = text;
            cells[EquityCell::Cost] = cost;
            cells[EquityCell::Market] = market;
            e->AddRow(cells);
        };
        e->AddRow(QStringLiteral("Technology Sector..."));
        equity(QStringLiteral("IBM Intl Business Machines.....$110.00.....$90.00.....$95.00.....$1.60"), "2", "$80.00");
        equity(QStringLiteral("ABC Abc Mining.....$5.00.....$4.00.....$4.50.....$0.00"), "0", QString());
        equity(QStringLiteral("BHP Bhp Billiton.....$30.00.....$20.00.....$25.00.....$1.20"), "6", QString());
        equity(QStringLiteral("VOD Vodafone.....150p.....120p.....140p.....6.00p"), "7", QStringLiteral("1,200.00p"));
        equity(QStringLiteral("*XYZ Xyz Energy.....$10.00.....$8.00.....$9.00.....$0.40"), "1", QString());

        ResetGlobalStuff();
        LoadQuoteTables();
        globalStuff::quickVars[5] = QStringLiteral("delayed @ source");
        Reachability::setTestNetworkUp(true);
        plat::SetUrlOpener([this](const QUrl &url) { opened.append(url); });
        // The internet time-out (15 s) becomes 300 ms: short, yet room for a
        // process's first request, which loads the network plug-ins, on a
        // loaded machine with sanitizers.
        plat::Timer::setScale(0.02);
        w->fetchPW0->hide();
        w->fetchEsc0->hide();
        w->fetchPW1->hide();
        w->quickGB->setTitle(QStringLiteral("Quick Fetch"));
        w->ed[0]->clear();
        w->ed[1]->clear();
        // The market box holds the eight markets once the window has opened;
        // this window is never shown, so they are filled here.
        if (w->editCB[0]->count() == 0)
            w->editCB_Open(0);
        w->editCB[0]->setCurrentIndex(0);
    }

    void TearDown() override
    {
        CFReadStream::releaseCurrent();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w->FetchTimer->setMode(plat::Timer::ModeOff);
        w->internetTimer->setMode(plat::Timer::ModeOff);
        plat::SetUrlOpener({});
        Reachability::setTestNetworkUp(std::nullopt);
        plat::Timer::setScale(1.0);
    }

    void select(int row) { w->equityLB->setListIndex(row); }
    QString value(int entry) const { return globalStuff::quickVars.value(entry); }
    QString caption() const { return w->quickGB->title(); }
    bool dataFileExists(const char *name) const { return QFile::exists(plat::DataFile(QString::fromLatin1(name))); }
    // The last address handed to the browser, decoded.
    QString openedAddress() const
    {
        return opened.isEmpty() ? QString() : QUrl::fromPercentEncoding(opened.last().toEncoded());
    }
    // A page request the server saw, decoded, by its position.
    QString requested(int i) const { return QUrl::fromPercentEncoding(server.requests().value(i).toLatin1()); }
    // The end handler on a page, as the stream delivers it for the request
    // named by symbol.
    void endOfPage(const QString &symbol, const QByteArray &page)
    {
        globalStuff::eqsymbol = symbol;
        globalStuff::done = false;
        globalStuff::qwkOn = true;
        stream = CFReadStream::replaceCurrent();
        stream->htmltext = page;
        stream->eventEndFetchEncountered();
    }

    LocalHttpServer server;
    TempDataFolder data;
    MessageRecorder messages;
    QList<QUrl> opened;
    mainWindow *w = nullptr;
    CFReadStream *stream = nullptr; // the stream of the last endOfPage

private:
    std::unique_ptr<TestHosts> m_hosts;
};
