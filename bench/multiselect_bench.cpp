// Two commands over large lists. Adding 1,000 highlighted equities to an
// update list of 1,000 rows (each equity compared with every row, then a new
// checked row at the top), against the same comparisons over a
// std::vector<QStringList> and 1,000 top inserts into a 27-column
// QStandardItemModel (target 3). The daily export of 5,000 fetched rows,
// against the same lines built from the same cells and written through
// QTextStream (target 2). Prints both runs and the ratios.

#include "BenchSupport.h"

#include "app/App.h"
#include "mainwindow/EquityCells.h"
#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Settings.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Listbox.h"
#include "store/globalStuff.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Both sides of each ratio take their sizes from these constants. The labels printed in main
// repeat 1000 and 5000 as plain text, so a changed size needs a changed label there.
constexpr int kEquities = 1000;
constexpr int kUpdateRows = 1000;
constexpr int kExportRows = 5000;

// The two id series differ in their date part, 20080101.000007 against 20090101.000007 for i = 7,
// so no equity matches a starting update row. Every search therefore runs to the end of the list
// and every equity is added.
QString equityId(int i) { return QStringLiteral("20080101.%1").arg(i, 6, 10, QLatin1Char('0')); }
QString rowId(int i) { return QStringLiteral("20090101.%1").arg(i, 6, 10, QLatin1Char('0')); }

QStringList equityCells(int i)
{
    QStringList cells(EquityCell::Count);
    cells[EquityCell::Text] = QStringLiteral("S%1 - Company %1 .....$20.00.....$10.00").arg(i);
    cells[EquityCell::EquityId] = equityId(i);
    cells[EquityCell::Market] = QStringLiteral("2");
    cells[EquityCell::Target] = QStringLiteral("15");
    cells[EquityCell::SortKey] = QStringLiteral("kS%1 - Company %1").arg(i);
    cells[EquityCell::Dividend] = QStringLiteral("1.2");
    return cells;
}

QStringList updateCells(int i)
{
    QStringList cells(FetchCell::Count);
    cells[FetchCell::Text] = QStringLiteral("U%1 - Other %1... Last Trade: 1.00").arg(i);
    cells[FetchCell::EquityId] = rowId(i);
    return cells;
}

// Sets up one run of the add. The command leaves new rows in the update list, so both lists are
// emptied and refilled; otherwise a second run would meet equities that are already there.
void prepareLists()
{
    mainWindow *w = mainWindow::instance();
    plat::Listbox &equities = *w->equityLB;
    plat::Listbox &fetch = *w->fetchLB;
    equities.DeleteAllRows();
    fetch.DeleteAllRows();
    equities.setColumnCount(EquityCell::Count);
    fetch.setColumnCount(FetchCell::Count);
    // Comes before the loop because all the equities have to be selected at the same time.
    equities.setMultipleSelection(true);
    for (int i = 0; i < kEquities; ++i) {
        equities.AddRow(equityCells(i));
        equities.setSelected(i, true);
    }
    for (int i = 0; i < kUpdateRows; ++i)
        fetch.AddRow(updateCells(i));
    globalStuff::countRecords.clear();
}

void referenceAdd()
{
    std::vector<QStringList> rows;
    for (int i = 0; i < kUpdateRows; ++i)
        rows.push_back(updateCells(i));
    std::vector<QStringList> equities;
    for (int i = 0; i < kEquities; ++i)
        equities.push_back(equityCells(i));
    QStandardItemModel model(0, FetchCell::Count);
    const QString none = QStringLiteral("No information was found...");
    for (int e = 0; e < kEquities; ++e) {
        const QString &id = equities[size_t(e)][EquityCell::EquityId];
        bool found = false;
        // The id is tested first, so the text search runs only on a matching id. A row that has
        // the id but says that nothing was found does not count as a match, and the equity would
        // be added again.
        for (const QStringList &r : rows)
            if (r[FetchCell::EquityId] == id && !r[FetchCell::Text].contains(none)) {
                found = true;
                break;
            }
        // With these ids the skip is not taken. The searches cover 1000, 1001, up to 1999 rows,
        // 1,499,500 comparisons in all.
        if (found)
            continue;
        QStringList cells(FetchCell::Count);
        cells[FetchCell::Text] = equities[size_t(e)][EquityCell::Text] + QStringLiteral(" (yet to be fetched)");
        cells[FetchCell::EquityId] = id;
        QList<QStandardItem *> items;
        for (const QString &c : cells)
            items << new QStandardItem(c);
        // The model takes ownership of the items, so nothing is deleted here.
        model.insertRow(0, items);
        rows.push_back(cells); // later equities compare with it too
    }
    benchmark::DoNotOptimize(model.rowCount());
}

QStringList exportCells(int i)
{
    QStringList cells(FetchCell::Count);
    cells[FetchCell::Text] = QStringLiteral("S%1 - Company %1... Last Trade: 12.50").arg(i);
    cells[FetchCell::PostingDate] = QStringLiteral("15JUN2007");
    cells[FetchCell::DateTime] = QStringLiteral("Fri Jun 15 2007 4:05pm ET");
    cells[FetchCell::Last] = QStringLiteral("12.5");
    cells[FetchCell::DayLow] = QStringLiteral("12.25");
    cells[FetchCell::DayHigh] = QStringLiteral("12.75");
    cells[FetchCell::Volume] = QString::number(1000 + i);
    return cells;
}

void prepareExport()
{
    plat::Listbox &fetch = *mainWindow::instance()->fetchLB;
    fetch.DeleteAllRows();
    fetch.setColumnCount(FetchCell::Count);
    for (int i = 0; i < kExportRows; ++i) {
        fetch.AddRow(exportCells(i));
        // The loop index serves as the row number because the list was emptied first.
        fetch.setCellCheck(i, FetchCell::Check, true);
    }
}

// The same lines from the same cells, written through QTextStream.
void referenceExport(const std::vector<QStringList> &rows, const QString &path)
{
    static const QStringList months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // Declared after the file, so it is destroyed first and flushes its buffer while the file is
    // still open.
    QTextStream out(&file);
    out << "Symbol,SQLPostingDate,Time,Close,DailyLow,DailyHigh,Volume\n";
    for (const QStringList &c : rows) {
        const QString &posted = c[FetchCell::PostingDate];
        // "15JUN2007" gives "JUN", found at index 5, hence month 6 and the date 2007-06-15. An
        // unknown name gives -1 and so month 00.
        const int month = int(months.indexOf(posted.mid(2, 3).toUpper())) + 1;
        const QString date = QStringLiteral("20%1-%2-%3")
                                 .arg(posted.right(2))
                                 .arg(month, 2, 10, QLatin1Char('0'))
                                 .arg(posted.left(2));
        const QString &dt = c[FetchCell::DateTime];
        // Finds the blank before the year, which relies on the day in the test cells not being 20.
        // In "Fri Jun 15 2007 4:05pm ET" it is at 10; six further on skips the blank, four digits
        // and the next blank, leaving "4:05pmET".
        const qsizetype year = dt.indexOf(QStringLiteral(" 20"));
        const QString time = dt.mid(year + 6).remove(QLatin1Char(' '));
        // The symbol is the text before the first " - ", and the volume gets two zeros appended.
        // Row 7 becomes S7,2007-06-15,4:05pmET,12.50,12.25,12.75,100700.
        out << c[FetchCell::Text].left(c[FetchCell::Text].indexOf(QStringLiteral(" - "))) << ',' << date << ','
            << time << ',' << QString::number(c[FetchCell::Last].toDouble(), 'f', 2) << ','
            << QString::number(c[FetchCell::DayLow].toDouble(), 'f', 2) << ','
            << QString::number(c[FetchCell::DayHigh].toDouble(), 'f', 2) << ',' << c[FetchCell::Volume] << "00\n";
    }
}

void BM_OurAddToFetchList(benchmark::State &state)
{
    bench::timed(state, "ours add", prepareLists, [] { App::_mrsM_Action(8); });
}

void BM_ReferenceAdd(benchmark::State &state)
{
    bench::timed(state, "reference add", referenceAdd);
}

void BM_OurExport(benchmark::State &state)
{
    const QString path = plat::DataFile(QStringLiteral("ours daily.csv"));
    // Answers the save request with a fixed path, so the run needs no user. The path is captured
    // by value, and the chooser is reset after the runs so that it does not answer later saves.
    plat::SetSaveFileChooser([path](const plat::SaveFileRequest &) { return std::optional<QString>(path); });
    bench::timed(state, "ours export", prepareExport, [] { App::DailySave(); });
    plat::SetSaveFileChooser({});
}

void BM_ReferenceExport(benchmark::State &state)
{
    // Built ahead of the timed body, as prepareExport does for our side, so only formatting and
    // writing are measured.
    std::vector<QStringList> rows;
    for (int i = 0; i < kExportRows; ++i)
        rows.push_back(exportCells(i));
    const QString path = plat::DataFile(QStringLiteral("reference daily.csv"));
    bench::timed(state, "reference export", [&] { referenceExport(rows, path); });
}

// Manual time makes the library report the time handed to it instead of its own clock's. One
// iteration with five repetitions gives five separate samples.
BENCHMARK(BM_OurAddToFetchList)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceAdd)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurExport)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceExport)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Declared before the application, so it outlives it.
    bench::PrivateHome home;
    auto app = bench::application(argc, argv);
    plat::EnsureDataFolder();
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    // The run names must equal those given to bench::timed above.
    bench::printRatio("add 1000 to 1000", "ours add", "reference add", "vector+model", bench::Unit::Milliseconds,
                      "3");
    bench::printRatio("export 5000 rows", "ours export", "reference export", "QTextStream",
                      bench::Unit::Milliseconds, "2");
    // The window has to go while the application object still exists.
    mainWindow::destroyInstance();
    return 0;
}
