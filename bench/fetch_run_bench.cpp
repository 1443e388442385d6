// A checked-equities run of 200 equities against a local server that
// answers at once, on the program's own thread: each equity's quote page and
// its trade-date answer, then the index row. The server times its own
// handlers; the program's time is the run's wall time less the server's.
// Prints the program's time per equity beside the server's time per request
// and the ratio (target: under 5 ms of program time per equity).

#include "BenchSupport.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "quotes/QuoteUrls.h"
#include "store/globalStuff.h"
#include "support/QuotePages.h"
#include "support/QuoteTables.h"

#include <QHash>
#include <QHostAddress>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

constexpr int kEquities = 200;

// Answers every request from a table of bodies (by path and query as sent,
// else by path) on the calling thread, timing its own handlers.
class TimedServer : public QObject {
public:
    TimedServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    void serve(const QByteArray &target, const QByteArray &body) { m_bodies.insert(target, body); }

    double seconds = 0;
    int requests = 0;

private:
    void onReadyRead(QTcpSocket *s)
    {
        const auto start = std::chrono::steady_clock::now();
        m_pending[s] += s->readAll();
        const QByteArray &in = m_pending[s];
        if (in.contains("\r\n\r\n")) {
            const QByteArray target = in.split(' ').value(1);
            QByteArray body = m_bodies.value(target);
            if (body.isNull())
                body = m_bodies.value(target.split('?').value(0));
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                     + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            s->disconnectFromHost();
            m_pending.remove(s);
            ++requests;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        seconds += took.count();
    }

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_bodies;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

TimedServer &server()
{
    static TimedServer s;
    return s;
}

QString symbol(int i)
{
    return QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'));
}

void preparePortfolio(mainWindow *w)
{
    plat::Listbox *e = w->equityLB;
    e->DeleteAllRows();
    e->setColumnCount(EquityCell::Count);
    const QByteArray page = pages::yahooPage(3);
    for (int i = 0; i < kEquities; ++i) {
        QStringList cells(EquityCell::Count);
        cells[EquityCell::Text] = symbol(i) + QStringLiteral(" - Company %1 .....   95.00").arg(i);
        cells[EquityCell::EquityId] = QStringLiteral("20070101.1%1").arg(i, 5, 10, QLatin1Char('0'));
        cells[EquityCell::Market] = QStringLiteral("2");
        cells[EquityCell::SortKey] = QStringLiteral("t") + cells[EquityCell::Text];
        cells[EquityCell::SectorLetter] = QStringLiteral("t");
        e->AddRow(cells);
        server().serve("/q?s=" + symbol(i).toLatin1(), page);
        server().serve("/d/quotes.csv?s=" + symbol(i).toLatin1() + "&f=sl1d1t1c1ohgv&e=.csv",
                       "\"" + symbol(i).toLatin1() + "\",1.00,\"6/15/2007\",\"4:00pm\",0.00,1.00,1.00,1.00,100\r\n");
    }
    server().serve("/globe-investor/markets/indexes/summary/", pages::djiaPage());
}

void BM_CheckedRun(benchmark::State &state)
{
    mainWindow *w = mainWindow::instance();
    const double serverStart = server().seconds;
    const int requestsStart = server().requests;
    bench::timed(
        state, "run",
        [&] {
            globalStuff::countRecords.clear();
            for (int i = 0; i < kEquities; ++i)
                globalStuff::countRecords.push_back(i);
            globalStuff::autofetch = false;
            w->dt->setText(QString());
        },
        [&] {
            w->DoSomeFetch();
            w->aevents.reset();
        });
    const double serverSeconds = server().seconds - serverStart;
    bench::record("server per request", serverSeconds, server().requests - requestsStart);
    bench::record("server per run", serverSeconds, double(state.iterations()));
    state.counters["rows"] = w->fetchLB->ListCount();
}

BENCHMARK(BM_CheckedRun)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::PrivateHome home;
    auto app = bench::application(argc, argv);
    using namespace quotes::urls;
    for (const char *key : {kQuotePageHost, kQuoteCsvHost, kInvestorHost, kInvestorQueryHost})
        plat::SetHost(QString::fromLatin1(key), server().baseUrl());
    // No box may wait for a click.
    plat::SetMessageHandler([](const QString &, int, const QString &) { return 1; });
    LoadQuoteTables();
    globalStuff::svInt = QStringLiteral("0");
    // Only time-outs would pause a run; scaled down they still never strike
    // against a server that answers at once.
    plat::Timer::setScale(0.1);
    mainWindow *w = mainWindow::instance();
    w->show();
    w->equityTP->setCurrentIndex(1);
    w->fetchLB->setColumnCount(FetchCell::Count);
    preparePortfolio(w);

    if (!bench::runBenchmarks(argc, argv))
        return 1;
    // Program time per equity: the run's wall time less the server's.
    const double run = bench::mean("run");
    const double serverRun = bench::mean("server per run");
    const double perRequest = bench::mean("server per request");
    if (run > 0 && perRequest > 0) {
        const double ours = (run - serverRun) / kEquities;
        std::printf("%-20s ours %9.3f ms   server %9.3f ms   ratio ours/server %.2f (target under 5 ms per "
                    "equity)\n",
                    "per equity:", ours * 1e3, perRequest * 1e3, ours / perRequest);
    }
    mainWindow::destroyInstance();
    return 0;
}
