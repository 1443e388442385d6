// The toolbar search over an equity list of 5,000 rows (sector headings
// among them) with 2,000 matches: the search of the list, its menu of
// matches, the first match selected. The reference runs a plain loop over
// the same texts with a case-blind contains and fills a QMenu with the
// matching texts. Each run also disposes of the menu the run before it
// made. Prints both and the ratio.

#include "BenchSupport.h"

#include "app/Reachability.h"
#include "mainwindow/mainWindow.h"
#include "menus/SearchFieldToolbarItem.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTabWidget>

namespace {

constexpr int kRows = 5000;
const QString kText = QStringLiteral("mining");

QStringList &texts()
{
    static QStringList t;
    return t;
}

// Every tenth row heads a sector; of the other rows, 2,000 read "Mining"
// in one letter case or another.
void setUp()
{
    Reachability::setTestNetworkUp(true);
    mainWindow *w = mainWindow::instance();
    w->equityTP->setCurrentIndex(0);
    for (int i = 0; i < kRows; ++i) {
        QString row;
        if (i % 10 == 0)
            row = QStringLiteral("Sector %1 Sector...").arg(i / 10);
        else if (i % 2 == 1 && i % 10 != 9) // four rows in ten
            row = QStringLiteral("SY%1 - %2 Company %1 .....12.00.....10.00.....1.20")
                      .arg(i)
                      .arg(i % 4 == 1 ? QStringLiteral("*MINING") : QStringLiteral("Gold Mining"));
        else
            row = QStringLiteral("SY%1 - Example Holdings %1 .....12.00.....10.00.....1.20").arg(i);
        w->equityLB->AddRow(row);
        texts() << row;
    }
}

void BM_Search(benchmark::State &state)
{
    SearchFieldToolbarItem *field = mainWindow::instance()->searchField;
    bench::timed(state, "search", [field] {
        field->SearchList(kText);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    if (globalStuff::SearchArray.size() != 2000)
        state.SkipWithError("expected 2,000 matches");
}

void BM_Plain(benchmark::State &state)
{
    QMenu *menu = nullptr;
    bench::timed(state, "plain", [&menu] {
        delete menu;
        menu = new QMenu;
        for (const QString &t : texts()) {
            if (t.contains(kText, Qt::CaseInsensitive))
                menu->addAction(t);
        }
    });
    delete menu;
}

BENCHMARK(BM_Search)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const auto app = bench::application(argc, argv);
    setUp();
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    bench::printRatio("search 5,000 rows", "search", "plain", "plain", bench::Unit::Milliseconds, "<= 1.5");
    mainWindow::destroyInstance();
    return 0;
}
