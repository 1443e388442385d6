#pragma once
// A main window on the update tab with a small portfolio in its equity
// list, the module's reference tables filled, every service host pointed at
// a local server, and a requester that starts one page and waits for it.

#include "support/QuotePages.h"

#include "support/GlobalState.h"
#include "support/LocalHttpServer.h"
#include "support/MessageRecorder.h"
#include "support/QuoteTables.h"
#include "support/TempDataFolder.h"
#include "support/TestHosts.h"

#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/system/Wait.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "quotes/CFReadStream.h"
#include "quotes/QuoteUrls.h"
#include "store/globalStuff.h"
#include "store/markets.h"
#include "store/months.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

// Rows of the test portfolio in the equity list as the fixture fills it;
// a change to the update tab reloads and sorts the list, and equityRow()
// finds an equity after that.
enum PortfolioRow { kSectorRow = 0, kIbmRow = 1, kXyzRow = 2, kBhpRow = 3, kVodRow = 4, kAbcRow = 5, kPrefRow = 6 };

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace quotes::urls;
        m_hosts = std::make_unique<TestHosts>(
            QStringList{kQuotePageHost, kQuoteCsvHost, kQuoteCsvUkHost, kInvestorHost, kQuoteDetailHost, kAsxHost},
            server.baseUrl());
        plat::SetSetting(QStringLiteral("pages/imageHostA"), QString::fromLatin1(pages::kImageHostA));
        plat::SetSetting(QStringLiteral("pages/imageHostB"), QString::fromLatin1(pages::kImageHostB));

        w = mainWindow::instance();
        w->equityTP->setCurrentIndex(1);
        w->fetchLB->DeleteAllRows();
        w->fetchLB->setColumnCount(FetchCell::Count);
        w->fetchLB->setColumnAlignment(FetchCell::Text, plat::Listbox::AlignCenter);
        w->dt->setText(QString());
        plat::Listbox *e = w->equityLB;
        e->DeleteAllRows();
        e->setColumnCount(13);
        auto equity = [e](const QString &text, const QString &id, const QString &market, const QString &sector,
                          const QString &dividend) {
            QStringList cells(13);
            cells[0] = text;
            cells[4] = id;
            cells[5] = market;
            cells[9] = sector;
            cells[11] = dividend;
            e->AddRow(cells);
        };
        e->AddRow(QStringLiteral("Technology Sector..."));
        equity("IBM Intl Business Machines", "20070101.100000", "2", "t", "1.60");
        equity("XYZ Xyz Energy", "20070101.100001", "0", "e", "0.40");
        equity("BHP Bhp Billiton", "20070101.100002", "6", "m", "0");
        equity("VOD Vodafone", "20070101.100003", "7", "t", "0");
        equity("ABC Abc Mining", "20070101.100004", "0", "m", "0.84");
        equity("BCE.PR.A Bce Preferred", "20070101.100005", "0", "q", "1.10");

        // A fresh run's state, then what the tests' portfolio and pages need.
        ResetGlobalStuff();
        LoadQuoteTables();
        globalStuff::starTrack = QStringList{"#", "#", "#", "#", "#", "#", "#"};
        globalStuff::testvar = true;
    }

    void TearDown() override
    {
        CFReadStream::releaseCurrent();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plat::Timer::setScale(1.0);
    }

    // The equity (row of the equity list) the next page belongs to.
    void forEquity(int row, const QString &symbol, const QString &name)
    {
        globalStuff::archlbrow = row;
        globalStuff::eqsymbol = symbol;
        globalStuff::archlbname = name;
    }

    // A requester's protocol: done cleared, a new stream, the page, the wait.
    bool request(const QString &url, int timeoutMs = 5000)
    {
        globalStuff::done = false;
        CFReadStream::replaceCurrent()->fetchUrl(url);
        return plat::WaitUntil([] { return globalStuff::done; }, timeoutMs);
    }

    // The equity-list row whose text starts with the symbol and a blank;
    // -1 when none does.
    int equityRow(const QString &symbol) const
    {
        const plat::Listbox *e = w->equityLB;
        for (int r = 0; r < e->ListCount(); ++r)
            if (e->Cell(r, 0).startsWith(symbol + QLatin1Char(' ')))
                return r;
        return -1;
    }

    plat::Listbox *list() const { return w->fetchLB; }
    int rows() const { return w->fetchLB->ListCount(); }
    QString last(int cell) const { return w->fetchLB->Cell(w->fetchLB->ListCount() - 1, cell); }
    QString csvAnswer(const char *symbol, const char *date, const char *time) const
    {
        return QStringLiteral("\"%1\",1.00,\"%2\",\"%3\",0.00,1.00,1.00,1.00,100\r\n").arg(symbol, date, time);
    }
    void serveCsv(const char *symbol, const char *date, const char *time)
    {
        server.serve(QStringLiteral("/d/quotes.csv"), csvAnswer(symbol, date, time).toLatin1());
    }

    LocalHttpServer server;
    TempDataFolder data;
    MessageRecorder messages;
    mainWindow *w = nullptr;

private:
    std::unique_ptr<TestHosts> m_hosts;
};
