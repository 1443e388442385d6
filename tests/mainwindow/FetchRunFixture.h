#pragma once
// A shown main window on its update tab with a small portfolio in its equity
// list, every service host pointed at a local server that serves the
// portfolio's quote pages and the index pages, the clock fixed, and helpers
// that start a run and act while it waits for a page.

#include "MainWindowFixture.h"

#include "app/Reachability.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/SupportRoutines.h"
#include "menus/TBmain.h"
#include "platform/system/Timer.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "quotes/CFReadStream.h"
#include "quotes/QuoteUrls.h"
#include "store/globalStuff.h"
#include "support/FixedClock.h"
#include "support/LocalHttpServer.h"
#include "support/MessageRecorder.h"
#include "support/QuotePages.h"
#include "support/QuoteTables.h"
#include "support/TestHosts.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <memory>

// Rows of the test portfolio in the equity list.
enum RunRow { kEnergyRow = 0, kXyzRow = 1, kTechRow = 2, kIbmRow = 3, kVodRow = 4 };

class FetchRunTest : public MainWindowTest {
protected:
    static constexpr const char *kIbmPage = "/q?s=IBM";
    static constexpr const char *kXyzPage = "/q?s=XYZ.TO";
    static constexpr const char *kVodPage = "/q?s=VOD.L";
    static constexpr const char *kCompositePage = "/invest/investSQL/gx.symbol_rep";
    static constexpr const char *kDjiaPage = "/globe-investor/markets/indexes/summary/";

    LocalHttpServer server;
    MessageRecorder messages;
    std::unique_ptr<TestHosts> hosts;
    std::unique_ptr<FixedClock> clock;
    plat::Listbox *lb = nullptr;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        using namespace quotes::urls;
        hosts = std::make_unique<TestHosts>(
            QStringList{kQuotePageHost, kQuotePageUkHost, kQuotePageCaHost, kQuoteCsvHost, kQuoteCsvUkHost,
                        kInvestorHost, kInvestorChartHost, kInvestorQueryHost, kQuoteDetailHost, kAsxHost,
                        kHistoryCsvHost},
            server.baseUrl());
        clock = std::make_unique<FixedClock>(2007, 6, 15, 16, 5); // a Friday, 4:05pm
        LoadQuoteTables();
        globalStuff::settimeperiod = 1;
        globalStuff::autotime = 1;
        globalStuff::svInt = QStringLiteral("0");
        w = mainWindow::instance();
        w->show();
        w->equityTP->setCurrentIndex(1);
        lb = w->fetchLB;
        lb->setColumnCount(FetchCell::Count);
        fillPortfolio();
        w->fetchLB->DeleteAllRows();
        w->dt->setText(QString());
        servePages();
    }

    void TearDown() override
    {
        Reachability::setTestNetworkUp(std::nullopt);
        CFReadStream::releaseCurrent();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w->aevents.reset();
        clock.reset();
        hosts.reset();
        MainWindowTest::TearDown();
    }

    void equity(const QString &text, const QString &id, const QString &market, const QString &sector,
                const QString &sortKey, const QString &target = QStringLiteral("0"))
    {
        QStringList cells(EquityCell::Count);
        cells[EquityCell::Text] = text;
        cells[EquityCell::EquityId] = id;
        cells[EquityCell::Market] = market;
        cells[EquityCell::Target] = target;
        cells[EquityCell::SortKey] = sortKey;
        cells[EquityCell::SectorLetter] = sector;
        w->equityLB->AddRow(cells);
    }

    void fillPortfolio()
    {
        plat::Listbox *e = w->equityLB;
        e->DeleteAllRows();
        e->setColumnCount(EquityCell::Count);
        e->AddRow(QStringLiteral("Energy Sector..."));
        equity("XYZ - Xyz Energy .....   12.00", "20070101.100001", "0", "e", "eXYZ - Xyz Energy", "14");
        e->AddRow(QStringLiteral("Technology Sector..."));
        equity("*IBM - Intl Business Machines .....   95.00", "20070101.100000", "2", "t",
               "*IBM - Intl Business Machines", "140.5");
        equity("VOD - Vodafone .....   5.00", "20070101.100003", "7", "t", "tVOD - Vodafone");
    }

    static QByteArray csv(const char *symbol, const char *date, const char *time)
    {
        return QStringLiteral("\"%1\",1.00,\"%2\",\"%3\",0.00,1.00,1.00,1.00,100\r\n")
            .arg(symbol, date, time)
            .toLatin1();
    }
    static QString csvTarget(const QString &encodedSymbol)
    {
        return QStringLiteral("/d/quotes.csv?s=") + encodedSymbol + QStringLiteral("&f=sl1d1t1c1ohgv&e=.csv");
    }

    void servePages()
    {
        server.serve(kIbmPage, pages::yahooPage(3));
        server.serve(csvTarget("IBM"), csv("IBM", "6/15/2007", "4:00pm"));
        server.serve(kXyzPage, pages::yahooPage(0));
        server.serve(csvTarget("XYZ.TO"), csv("XYZ.TO", "6/15/2007", "3:59pm"));
        server.serve(kVodPage, pages::yahooPage(7));
        server.serve(csvTarget("VOD.L"), "VOD.L,512.00,4:35pm,6/15/2007\r\n");
        // The index table of the run's day: a table of another year gives
        // error rows.
        server.serve(kCompositePage, pages::compositePage("Jun&nbsp;15,&nbsp;2007"));
        server.serve(kDjiaPage, pages::djiaPage());
    }

    // The checked equities of the next run, as equity-list rows.
    void check(const std::vector<int> &rows) { globalStuff::countRecords = rows; }

    // Runs `action` once, as soon as the server has received a request for
    // the target (a key without "?" matches any query of the path).
    void onRequest(const QString &target, std::function<void()> action)
    {
        auto fired = std::make_shared<bool>(false);
        QObject::connect(&server, &LocalHttpServer::requestReceived, w, [=, this](const QString &got) {
            const bool match = target.contains(QLatin1Char('?')) ? got == target : got.startsWith(target);
            if (*fired || !match)
                return;
            *fired = true;
            QTimer::singleShot(0, w, action);
        });
    }

    // Esc as the key watcher gets it, from whatever has the keyboard.
    void pressEscape() { QTest::keyClick(w->fetchLB, Qt::Key_Escape); }

    QString status() const { return w->dt->text(); }
    int rows() const { return lb->ListCount(); }
    QString text(int row) const { return lb->Cell(row, FetchCell::Text); }
    // Rows that stand for an equity (the section rows a grouping inserts
    // left out).
    int equityRows() const
    {
        int n = 0;
        for (int r = 0; r < lb->ListCount(); ++r)
            n += lb->Cell(r, FetchCell::EquityId).isEmpty() ? 0 : 1;
        return n;
    }
    bool anyChecked() const
    {
        for (int r = 0; r < lb->ListCount(); ++r)
            if (lb->CellCheck(r, FetchCell::Check))
                return true;
        return false;
    }
    int rowContaining(const QString &part) const
    {
        for (int r = 0; r < lb->ListCount(); ++r)
            if (lb->Cell(r, FetchCell::Text).contains(part))
                return r;
        return -1;
    }
    int rowsContaining(const QString &part) const
    {
        int n = 0;
        for (int r = 0; r < lb->ListCount(); ++r)
            n += lb->Cell(r, FetchCell::Text).contains(part) ? 1 : 0;
        return n;
    }
    // The rows' texts, one a line, for a failure's message.
    std::string listing() const
    {
        QStringList out;
        for (int r = 0; r < lb->ListCount(); ++r)
            out << lb->Cell(r, FetchCell::Text);
        return out.join('\n').toStdString();
    }
    // The requests of pages, in order: the trade-date lookups left out.
    QStringList pageRequests() const
    {
        QStringList out;
        for (const QString &t : server.requests())
            if (!t.startsWith(QLatin1String("/d/quotes.csv")))
                out << t;
        return out;
    }
};
