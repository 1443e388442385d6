// The update list in a fetch run: appending 1,000 fetched-quote rows (27
// cells each, as the quote parsers write them) to fetchLB, and painting
// every row once, page by page, into an image through the window's cell
// painting (ovals, flags, backgrounds, note and column-1 icons). The
// reference does the same with a QTableView over a QStandardItemModel of 27
// columns (26 hidden) in the same run. Prints both times and the ratios.

#include "BenchSupport.h"
#include "mainwindow/Icons.h"

#include "mainwindow/FetchCells.h"
#include "mainwindow/SupportRoutines.h"
#include "mainwindow/mainWindow.h"
#include "platform/ui/Listbox.h"
#include "quotes/FetchList.h"
#include "store/globalStuff.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Both sides are filled from one cached set of rows, so the ratios compare the lists and not the
// data. The append benchmarks empty their list untimed, then fill it timed and leave it full; the
// paint benchmarks reuse those rows and refill a list whose count is not kRows.
constexpr int kRows = 1000;
const QSize kListSize(747, 230);

// The row's cells: text, then cells 2 to 26 as the quote parser fills them.
QStringList quoteCells(int i)
{
    // Picked by i % 4, so the rows mix a fall, a rise, no change at all (row 2) and another time
    // zone (row 3).
    static const char *endings[] = {"EDT Chng: -.25", "EDT Chng: +1.10", "EDT", "BST Chng: +3.50"};
    QStringList cells(FetchCell::Count);
    // Both %1 markers are filled by the single arg(i): row 7 reads SY7 Company number 7.
    cells[FetchCell::Text] = QStringLiteral("SY%1 Company number %1... Last Trade: $95.50 USD - Tue, Dec 5, 2006 4:00pm ")
                                 .arg(i)
        + QString::fromLatin1(endings[i % 4]);
    cells[FetchCell::EquityId] = QStringLiteral("20070101.1%1").arg(i, 5, 10, QLatin1Char('0'));
    cells[FetchCell::Market] = QString::number(i % 8);
    cells[FetchCell::PostingDate] = QStringLiteral("05DEC2006");
    for (int c = FetchCell::Last; c <= FetchCell::DayLow; ++c)
        cells[c] = QStringLiteral("%1.25").arg(90 + i % 17);
    cells[FetchCell::Note] = i % 5 == 0 ? QStringLiteral("a note") : QString();
    cells[FetchCell::Target] = i % 3 == 0 ? QStringLiteral("95.00") : QStringLiteral("-80.00");
    cells[FetchCell::SectorLetter] = QStringLiteral("t");
    cells[FetchCell::SortKey] = QStringLiteral("tSY%1").arg(i);
    cells[FetchCell::SectorName] = QStringLiteral("Technology");
    cells[FetchCell::ListRow] = QString::number(i + 1);
    cells[FetchCell::Fetched] = QStringLiteral("T");
    cells[FetchCell::DateTime] = QStringLiteral("Tue, Dec 5, 2006 4:00pm EDT");
    return cells;
}

const std::vector<QStringList> &allCells()
{
    static const std::vector<QStringList> rows = [] {
        std::vector<QStringList> made;
        for (int i = 0; i < kRows; ++i)
            made.push_back(quoteCells(i));
        return made;
    }();
    return rows;
}

// Sets up the window's own list on the first call and hands back the same one later. appendQuotes
// names no list of its own, so a benchmark must call this before it appends.
plat::Listbox &fetchList()
{
    static plat::Listbox *lb = [] {
        globalStuff::initAllFlags();
        globalStuff::initGraph();
        globalStuff::initInfo();
        globalStuff::initNote();
        globalStuff::initPage();
        globalStuff::FlagsOn = true;
        globalStuff::netconnected = true;
        globalStuff::setupFetch = true;
        mainWindow *w = mainWindow::instance();
        w->closeall = true;
        plat::Listbox *list = w->fetchLB;
        list->setHasHeading(true);
        // One width per column: with 27 cells, the first two entries are followed by 25 zeros,
        // which leave the data columns no room on screen.
        list->setColumnWidths(QStringLiteral("*,80") + QStringLiteral(",0").repeated(FetchCell::Count - 2));
        list->setColumnType(FetchCell::Check, plat::Listbox::TypeCheckBox);
        list->resize(kListSize);
        return list;
    }();
    return *lb;
}

// As a parser writes a row: its text, then its cells one by one.
void appendQuotes()
{
    for (const QStringList &cells : allCells()) {
        quotes::ParsedRow r;
        r.text = cells[FetchCell::Text];
        for (int c = FetchCell::EquityId; c < FetchCell::Count; ++c)
            r.set(c, cells[c]);
        r.checked = true;
        quotes::lists::appendRow(r);
    }
}

void BM_FetchListAppend(benchmark::State &state)
{
    plat::Listbox &lb = fetchList();
    bench::timed(state, "append", [&] { lb.DeleteAllRows(); }, [&] { appendQuotes(); });
}

void BM_FetchListPaint(benchmark::State &state)
{
    plat::Listbox &lb = fetchList();
    // A filtered run may skip the append benchmark, so the list can still be empty here; filling
    // it stays outside the timing.
    if (lb.ListCount() != kRows) {
        lb.DeleteAllRows();
        appendQuotes();
    }
    QImage image(kListSize, QImage::Format_ARGB32_Premultiplied);
    bench::timed(state, "paint", [&] {
        const int page = lb.VisibleRowCount();
        // Each step moves by one page, so no row is skipped: with 10 visible rows, 100 renders
        // cover the 1,000.
        for (int first = 0; first < kRows; first += page) {
            lb.setScrollPosition(first);
            lb.render(&image);
        }
    });
}

// The view is declared after the model and so is destroyed before it, never outliving the data it
// shows.
struct Reference {
    QStandardItemModel model;
    QTableView view;
    Reference()
    {
        view.setModel(&model);
        view.resize(kListSize);
        view.verticalHeader()->hide();
        // The hidden header still sets the row height; BM_TableViewPaint divides by the same 20,
        // so change both together.
        view.verticalHeader()->setDefaultSectionSize(20);
        view.horizontalHeader()->setStretchLastSection(true);
        // Makes the scroll bar count rows instead of pixels, so that setValue(first) means a row
        // number.
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    }
    void append()
    {
        for (const QStringList &cells : allCells()) {
            QList<QStandardItem *> items;
            items.reserve(FetchCell::Count);
            for (const QString &text : cells)
                items << new QStandardItem(text);
            items[0]->setCheckable(true);
            items[0]->setCheckState(Qt::Checked);
            model.appendRow(items);
        }
        // clear() removes the columns and the first appended row creates them anew, so they must
        // be hidden again on each fill, and only once the rows are in.
        for (int c = 1; c < FetchCell::Count; ++c)
            view.setColumnHidden(c, true);
    }
};

Reference &reference()
{
    // Made on first use, because a widget needs the application object that main creates.
    static Reference r;
    return r;
}

void BM_TableViewAppend(benchmark::State &state)
{
    Reference &r = reference();
    bench::timed(state, "view append", [&] { r.model.clear(); }, [&] { r.append(); });
}

void BM_TableViewPaint(benchmark::State &state)
{
    Reference &r = reference();
    if (r.model.rowCount() != kRows) {
        r.model.clear();
        r.append();
    }
    QImage image(kListSize, QImage::Format_ARGB32_Premultiplied);
    bench::timed(state, "view paint", [&] {
        // Rounds down to whole rows: a header 25 high leaves 205, which gives 10. The lower bound
        // of 1 keeps the loop moving.
        const int page = std::max(1, (kListSize.height() - r.view.horizontalHeader()->height()) / 20);
        for (int first = 0; first < kRows; first += page) {
            r.view.verticalScrollBar()->setValue(first);
            r.view.render(&image);
        }
    });
}

BENCHMARK(BM_FetchListAppend)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableViewAppend)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchListPaint)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableViewPaint)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const auto app = bench::application(argc, argv);
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    bench::printRatio("append 1,000 rows", "append", "view append", "QTableView", bench::Unit::Milliseconds, "<= 1.5");
    bench::printRatio("paint every page", "paint", "view paint", "QTableView", bench::Unit::Milliseconds, "<= 1.5");
    // The window goes while the application object still exists, as Qt requires for widgets.
    mainWindow::destroyInstance();
    return 0;
}
