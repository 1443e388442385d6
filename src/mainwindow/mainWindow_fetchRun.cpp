// The batch fetch: its three entries (all equities, the checked equities,
// their histories) and the equity loops that request each equity's page in
// turn and wait for it.

#include "mainwindow/mainWindow.h"
#include "menus/MenuDispatch.h"

#include "app/App.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "platform/system/Date.h"
#include "platform/text/Text.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "update/History.h"

#include <QCoreApplication>
#include <QTabWidget>

namespace {

const QString kListHeading = QStringLiteral("List of Equities available for Update");

bool isSectorRow(const QString &text)
{
    return plat::Right(text, 9).compare(QStringLiteral("Sector..."), Qt::CaseInsensitive) == 0;
}

// Marks a run as under way for its scope, so that a timer tick or a click
// that comes while the run waits for a page starts no second run.
class RunScope {
public:
    explicit RunScope(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~RunScope() { m_flag = false; }
    RunScope(const RunScope &) = delete;
    RunScope &operator=(const RunScope &) = delete;

private:
    bool &m_flag;
};

EscWatcher listeningWatcher()
{
    EscWatcher watcher(new MyCarbonApplicationEventsMBS);
    watcher->Listen();
    return watcher;
}

void missing(const QString &sentence)
{
    plat::MsgBox(plat::MessageText(QStringLiteral("Missing Information"), {sentence}));
}

} // namespace

void mainWindow::DoAllFetch()
{
    if (m_runActive)
        return;
    RunScope run(m_runActive);
    aevents = listeningWatcher();
    fetchLB->setHeading(FetchCell::Text, kListHeading);
    equityTP->setCurrentIndex(1);
    fetchLB->DeleteAllRows();
    globalStuff::setupFetch = true;
    globalStuff::localstream = false;
    ChangeButtons(true);
    EnableMenuItems();
    fetchAll();
    fetchFinish();
}

// The Fetch command on the update tab.
void mainWindow::DoSomeFetch()
{
    if (m_runActive)
        return;
    RunScope run(m_runActive);
    aevents = listeningWatcher();
    if (!CheckOn()) {
        missing(QStringLiteral("There are no records selected (checked) to be fetched."));
        return;
    }
    runChecked();
}

// The run over the rows CheckOn collected, which the Fetch command on the
// update tab and the timed tick share.
void mainWindow::runChecked()
{
    RunScope run(m_runActive);
    aevents = listeningWatcher();
    ChangeButtons(true);
    globalStuff::setupFetch = false;
    globalStuff::localstream = true;
    fetchSetup();
    if (!globalStuff::gthist) {
        fetchLB->DeleteAllRows();
        fetchLB->setHeading(FetchCell::Text, kListHeading);
    }
    FetchTimer->setMode(plat::Timer::ModeOff);
    EnableMenuItems();
    fetchSome();
    fetchFinish();
}

// The second quote service, when the first one's page asked for it: a
// preferred share without a 52-week low has its row completed, any other
// equity gets its row from there.
static void askSecondService(mainWindow *w, int row)
{
    if (!globalStuff::checkGlobe)
        return;
    plat::Listbox *lb = w->fetchLB;
    const QString low = lb->ListCount() > 0 ? lb->Cell(lb->ListCount() - 1, FetchCell::Low52) : QString();
    if (plat::InStrB(globalStuff::eqsymbol, QStringLiteral(".PR.")) > 0 && plat::Val(low) == 0)
        globalStuff::testvar = false;
    globalStuff::done = false;
    w->FetchStream(row);
    w->FetchWait();
    globalStuff::testvar = true;
}

void mainWindow::fetchAll()
{
    fetchLB->DeleteAllRows();
    globalStuff::starTrack.clear();
    int n = 0;
    for (int row = 0; row < equityLB->ListCount(); ++row) {
        if (!isSectorRow(equityLB->Cell(row, EquityCell::Text)))
            ++n;
        QCoreApplication::processEvents();
    }
    dt->setText(App::cr + QStringLiteral("Fetching.... 1/ ") + QString::number(n));
    fetchSetup();
    int k = 0;
    for (int row = 0; row <= equityLB->ListCount() - 1; ++row) {
        const QString text = equityLB->Cell(row, EquityCell::Text);
        if (isSectorRow(text)) {
            fetchLB->AddRow(text);
            globalStuff::starTrack << QStringLiteral("#");
        } else {
            GetSymbol(row);
            globalStuff::starTrack << (text.startsWith(QLatin1Char('*')) ? QStringLiteral("*") : QStringLiteral("#"));
            globalStuff::testvar = true;
            globalStuff::checkGlobe = false;
            globalStuff::done = false;
            FetchYahooStream(row);
            FetchWait();
            askSecondService(this, row);
            if (!closeall)
                break;
            globalStuff::setupFetch = true;
            if (fetchLB->ListCount() == 0)
                break;
            DoTime(k, n);
            ++k;
            plat::WaitCursor();
        }
        QCoreApplication::processEvents();
    }
}

// The history parsers take the market suffix off a symbol without history:
// such an equity is not stored.
static bool keepsSuffix(const QString &symbol)
{
    const QString tail = plat::Right(symbol, 3);
    return symbol.contains(QLatin1Char('-')) || tail.contains(QLatin1String(".AX"))
        || tail.contains(QLatin1String(".L"));
}

void mainWindow::fetchSome()
{
    dt->setText(App::cr + QStringLiteral("Fetching.... 1/ ") + QString::number(countHowmany));
    bool anyHistory = false; // a history run's page held a history
    for (int k = 1; k <= int(globalStuff::howmany.size()) - 1; ++k) {
        const int r = globalStuff::howmany[size_t(k)];
        GetSymbol(r);
        globalStuff::checkGlobe = false;
        globalStuff::testvar = true;
        globalStuff::done = false;
        FetchYahooStream(r);
        FetchWait();
        askSecondService(this, r);
        if (!closeall)
            break;
        if (!globalStuff::gthist) {
            DoTime(k, 0);
        } else {
            // Only an equity whose page held a history writes its text; the
            // last one's is "Fetching of History Complete". A last equity
            // without one leaves the text of the last that had one, and a
            // run in which none had one still ends with the completion
            // rather than with "Fetching.... 1/ n".
            const bool history = keepsSuffix(globalStuff::eqsymbol);
            anyHistory = anyHistory || history;
            if (history || (k == countHowmany && !anyHistory))
                DoTime(k, 0);
            if (history)
                globalStuff::SaveSingleHistory(QString(), 0);
            if (size_t(k - 1) < archchecked.size()) {
                const int done = archchecked[size_t(k - 1)];
                fetchLB->setCellCheck(done, FetchCell::Check, false);
                fetchLB->setCell(done, FetchCell::Fetched, QString());
            }
        }
        QCoreApplication::processEvents();
    }
    if (!globalStuff::gthist)
        return;
    // The run's rows are checked again and form the check set once more.
    globalStuff::countRecords.clear();
    for (int j = 1; j <= int(globalStuff::howmany.size()) - 1 && size_t(j - 1) < archchecked.size(); ++j) {
        const int row = archchecked[size_t(j - 1)];
        fetchLB->setCellCheck(row, FetchCell::Check, true);
        fetchLB->setCell(row, FetchCell::Fetched, QStringLiteral("T"));
        globalStuff::countRecords.push_back(plat::ToInt32(plat::Val(fetchLB->Cell(row, FetchCell::ListRow))));
        QCoreApplication::processEvents();
    }
    globalStuff::howmany.clear();
}

namespace {

// Weekdays from 6:10 to 6:19 in the morning the history service prepares
// the day's data.
bool historyServiceBusy(const plat::Date &now)
{
    const int day = now.DayOfWeek();
    return day >= 2 && day <= 6 && now.Hour() == 6 && now.Minute() >= 10 && now.Minute() <= 19;
}

} // namespace

void mainWindow::GetHistories()
{
    if (m_runActive)
        return;
    RunScope run(m_runActive);
    HistOn = true;
    struct HistOff {
        bool &flag;
        ~HistOff() { flag = false; }
    } histOff{HistOn};

    if (!SaveOn()) {
        missing(QStringLiteral("Records must be previously 'fetched' to have their histories retrieved."));
        return;
    }
    CheckOn();
    archchecked.clear();
    if (globalStuff::howmany.empty())
        globalStuff::howmany.push_back(0);
    globalStuff::howmany[0] = 0;
    for (int row = 0; row < fetchLB->ListCount(); ++row) {
        if (fetchLB->Cell(row, FetchCell::Fetched) != QLatin1String("T") || bogus(1, row))
            continue;
        if (fetchLB->Cell(row, FetchCell::PostingDate).isEmpty()) {
            plat::MsgBox(plat::MessageText(QStringLiteral("Missing Information"),
                                           {QStringLiteral("There are one or more equities that have yet to be fetched."),
                                            QStringLiteral("Fetch before retrieving.")}));
            fetchLB->setListIndex(row);
            globalStuff::howmany[0] = 0;
            break;
        }
        ++globalStuff::howmany[0];
        archchecked.push_back(row);
    }
    if (globalStuff::howmany[0] == 0)
        return;
    const plat::Date now = plat::Clock::now();
    if (historyServiceBusy(now)) {
        plat::MsgBox(plat::MessageText(
            QStringLiteral("Information Unavailable"),
            {QStringLiteral("The Equity's history requested cannot be retrieved while the Globe & Mail's history "
                            "database is being prepared for today's business."),
             QStringLiteral("The time now is... ") + QString::number(now.Hour()) + QLatin1Char(':')
                 + plat::Format(now.Minute(), QStringLiteral("00"))
                 + QStringLiteral(" am.  Equity histories can be retrieved after 6:20 am")}));
        return;
    }
    aevents = listeningWatcher();
    globalStuff::gthist = true;
    globalStuff::setupFetch = false;
    globalStuff::localstream = true;
    fetchSetup();
    ChangeButtons(true);
    FetchTimer->setMode(plat::Timer::ModeOff);
    fetchSome();
    fetchFinish();
    aevents.reset();
}
