// The menu refresh on the update tab with 1,000 unfetched rows and 100
// open-graph items: one whole refresh (every item enabled, the rules, the
// front window's event). The reference replays, on the same QActions, the
// property values one refresh gave them (enabled, visible, text, check),
// after enabling every item, plus one pass over the rows reading what the
// refresh reads of them. Prints both and the ratio.

#include "BenchSupport.h"

#include "app/App.h"
#include "app/Reachability.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "menus/GraphsMenu.h"
#include "menus/MenuBar1.h"
#include "menus/MenuDispatch.h"
#include "menus/MenuItems.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QTabWidget>

namespace {

constexpr int kRows = 1000;
constexpr int kCharts = 100;

struct Recorded {
    QAction *action;
    bool enabled, visible, checked;
    QString text;
};

std::vector<Recorded> &recorded()
{
    static std::vector<Recorded> r;
    return r;
}

void setUp()
{
    Reachability::setTestNetworkUp(true);
    App::_ApplicationAddMenuHandlers();
    mainWindow *w = mainWindow::instance();
    w->equityTP->setCurrentIndex(1);
    for (int i = 0; i < kRows; ++i) {
        QStringList cells(FetchCell::Count);
        cells[FetchCell::Text] = QStringLiteral("SY%1 Company number %1 (yet to be fetched)").arg(i);
        cells[FetchCell::Fetched] = QStringLiteral("T");
        w->fetchLB->AddRow(cells);
        globalStuff::countRecords.push_back(i);
    }
    w->fetchLB->setListIndex(kRows / 2);
    for (int i = 0; i < kCharts; ++i) {
        const int index = GraphsMenu::instance().newItem();
        menus::AddThis(index)->setText(QStringLiteral("Company %1 Graph").arg(i));
        globalStuff::activeindex.push_back(index);
    }
    EnableMenuItems();
    for (const MenuBar1::Item &item : MenuBar1::instance().items())
        recorded().push_back({item.action, item.action->isEnabled(), item.action->isVisible(),
                              item.action->isChecked(), item.action->text()});
}

void BM_Refresh(benchmark::State &state)
{
    bench::timed(state, "refresh", [] { EnableMenuItems(); });
}

void BM_Replay(benchmark::State &state)
{
    const plat::Listbox *list = mainWindow::instance()->fetchLB;
    int found = 0;
    bench::timed(state, "replay", [&] {
        for (const Recorded &r : recorded())
            r.action->setEnabled(true);
        for (const Recorded &r : recorded()) {
            r.action->setEnabled(r.enabled);
            r.action->setVisible(r.visible);
            if (r.action->text() != r.text)
                r.action->setText(r.text);
            if (r.action->isCheckable())
                r.action->setChecked(r.checked);
        }
        for (int row = 0; row < list->ListCount(); ++row)
            found += list->Cell(row, FetchCell::PostingDate).isEmpty() ? 0 : 1;
    });
    benchmark::DoNotOptimize(found);
}

BENCHMARK(BM_Refresh)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Replay)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    const auto app = bench::application(argc, argv);
    setUp();
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    bench::printRatio("one menu refresh", "refresh", "replay", "replay", bench::Unit::Microseconds,
                      "<= 2, refresh under 1 ms");
    mainWindow::destroyInstance();
    return 0;
}
