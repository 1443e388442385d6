#include "mainwindow/MyCarbonApplicationEventsMBS.h"

#include "mainwindow/FetchCells.h"
#include "mainwindow/HTTPSocket.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/mainWindow.h"
#include "platform/net/Http.h"
#include "platform/text/Text.h"
#include "platform/ui/Listbox.h"
#include "quotes/CFReadStream.h"
#include "store/globalStuff.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTimer>
#include <optional>

namespace {

bool dated(const plat::Listbox &list, int row)
{
    return !list.Cell(row, FetchCell::PostingDate).isEmpty();
}

bool errorRow(const plat::Listbox &list, int row)
{
    return plat::InStrB(list.Cell(row, FetchCell::Text), QStringLiteral("Error encountered")) > 0;
}

bool endsInDots(const plat::Listbox &list, int row)
{
    return list.Cell(row, FetchCell::Text).endsWith(QLatin1String("..."));
}

// One arrow press over the update list: `step` is +1 for Down, -1 for Up.
// Returns the key's result when the press ends here (an error row was
// entered), nothing when the detail refresh decides it.
std::optional<bool> stepSelection(plat::Listbox &list, int step)
{
    const int count = list.ListCount();
    const int last = count - 1;
    const int next = list.ListIndex() + step; // no selection: row 0 is below
    if (step < 0 && next < 0) {
        if (count > 0)
            list.setListIndex(0);
        return std::nullopt;
    }
    if (next > last)
        return std::nullopt;
    if (dated(list, next)) {
        list.setListIndex(next);
        return std::nullopt;
    }
    if (errorRow(list, next)) {
        list.setListIndex(next);
        return true;
    }
    const int edge = step > 0 ? last : 0;
    if (next == edge && endsInDots(list, next))
        return std::nullopt;
    // Pass over the rows still waiting for their quote; the walk stays in
    // the list and stops at its end when no fetched row lies beyond.
    int row = next;
    while (row != edge && !dated(list, row + step))
        row += step;
    list.setListIndex(row != edge ? row + step : row);
    return std::nullopt;
}

// Esc on the portfolio tab, or during the history run of the selected
// equities: the run stops at its next check, and the page or download on
// its way is dropped so a late reply changes nothing.
void cancelPortfolioFetch(mainWindow *w)
{
    globalStuff::KillFetch = true;
    CFReadStream::releaseCurrent();
    plat::net::AbortDownloads();
    globalStuff::setQuickFetch(false);
    w->quickGB->setTitle(QStringLiteral("Closing History"));
    globalStuff::EscapeFetch();
}

} // namespace

MyCarbonApplicationEventsMBS::MyCarbonApplicationEventsMBS() = default;

MyCarbonApplicationEventsMBS::~MyCarbonApplicationEventsMBS()
{
    Stop();
}

void MyCarbonApplicationEventsMBS::Listen()
{
    if (m_listening || !qApp)
        return;
    qApp->installEventFilter(this);
    m_listening = true;
}

void MyCarbonApplicationEventsMBS::Stop()
{
    if (m_listening && qApp)
        qApp->removeEventFilter(this);
    m_listening = false;
}

void WatcherRelease::operator()(MyCarbonApplicationEventsMBS *watcher) const
{
    watcher->Stop();
    watcher->deleteLater();
}

int MyCarbonApplicationEventsMBS::rawKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Escape:
        return kEscRawKey;
    case Qt::Key_Down:
        return kDownRawKey;
    case Qt::Key_Up:
        return kUpRawKey;
    default:
        return 0;
    }
}

bool MyCarbonApplicationEventsMBS::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        m_judged = nullptr;
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // The same press again on its way to a parent: judged already. A
        // consumed press never travels on, so the repeat passes.
        if (key == m_judged)
            return false;
        m_judged = key;
        // The press is over once control is back in the event loop; a later
        // event may reuse its address.
        QTimer::singleShot(0, this, [this, key] {
            if (m_judged == key)
                m_judged = nullptr;
        });
        const int raw = rawKeyOf(key->key());
        if (raw != 0 && Event_KeyboardRawKeyDown(raw))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool MyCarbonApplicationEventsMBS::Event_KeyboardRawKeyDown(int rawKey)
{
    if (rawKey != kEscRawKey && rawKey != kDownRawKey && rawKey != kUpRawKey)
        return false;
    if (!mainWindow::exists())
        return false;
    mainWindow *w = mainWindow::instance();
    if (!w->fetchRunning() && !globalStuff::blkrunning)
        return false;
    const bool portfolioTab = w->equityTP->currentIndex() == 0;
    if (rawKey == kEscRawKey && w->runAfetch) {
        if (portfolioTab || globalStuff::blkrunning) {
            cancelPortfolioFetch(w);
        } else {
            w->histSocket->Disconnect();
            w->endFetch();
        }
        return true;
    }
    plat::Listbox &list = *w->fetchLB;
    const bool listFetch = globalStuff::setupFetch || (globalStuff::localstream && !portfolioTab);
    if (rawKey != kEscRawKey && listFetch) {
        if (const std::optional<bool> ended = stepSelection(list, rawKey == kDownRawKey ? 1 : -1))
            return *ended;
    }
    const int selected = list.ListIndex();
    if (selected >= 0 && dated(list, selected)) {
        w->SetStText(selected);
        return true;
    }
    return false;
}
