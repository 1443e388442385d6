// The portfolio tab's equity list: 1,000 equities in a temporary main
// database (twenty sector groups, some held or target-marked) loaded into
// equityLB by GetBase and painted once at the design size. The reference
// reads the same records, builds the same 13 cells per row with the same
// row-building function, sorts them on column 8, inserts the header rows,
// fills a QStandardItemModel and grabs a QTreeView of the same size, in the
// same run. Prints both times and the ratio.

#include "BenchSupport.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/EquityRows.h"
#include "mainwindow/mainWindow.h"
#include "platform/db/Database.h"
#include "platform/ui/Listbox.h"
#include "store/MyDB.h"
#include "store/currency.h"
#include "store/globalStuff.h"
#include "store/industries.h"
#include "store/journal.h"

#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>

namespace {

// Both benchmarks share one database and one main window, which prepare() sets up on the first
// call. Each timed pass starts from the database again, so reading, row building, sorting and
// painting all count, and only the set-up stays outside the clock. Results are kept under the
// names "equity list" and "tree view", which main pairs up for the ratio.
constexpr int kEquities = 1000;
const QSize kListSize(747, 230);

// Created on first use and kept until the process exits, so the database file outlives every
// benchmark run.
QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Sectors "a" to "s" and none; every 9th equity held, every 13th with a
// marked target; a note on every 4th.
void fillDatabase()
{
    globalStuff::mDb = std::make_unique<MyDB>();
    globalStuff::mDb->Create(workDir().filePath(QStringLiteral("charts.vdb")));
    plat::db::Database::Transaction all(*globalStuff::mDb);
    for (int i = 0; i < kEquities; ++i) {
        // i % 20 picks the rows without a sector (50 of 1,000) and i % 19 the letter, so row 19
        // has none and row 20 gets "b".
        const QString sector = i % 20 == 19 ? QString() : QString(QChar(u'a' + i % 19));
        // 10007 is prime, so the symbols of all 1,000 rows differ and come out of order: rows 0, 1
        // and 2 get S00000, S07919 and S05831.
        const QString symbol = QStringLiteral("S%1").arg((i * 7919) % 10007, 5, 10, QLatin1Char('0'));
        globalStuff::mDb->SqlExecute(
            QStringLiteral("insert into Equity (DescriptDB, HighDB, LowDB, TargDB, DivdDB, PerfDB, equityIDDB, "
                           "BuyDB, NoteDB) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {symbol + QStringLiteral(" - Company number ") + QString::number(i), QStringLiteral("%1.25").arg(40 + i % 60),
             QStringLiteral("%1.10").arg(10 + i % 30), i % 13 == 0 ? QStringLiteral("55y") : QStringLiteral("55"),
             QStringLiteral(".%1").arg(10 + i % 80), sector + QStringLiteral("Market Perform") + QString::number(i % 8),
             QStringLiteral("2008%1.000000").arg(i, 4, 10, QLatin1Char('0')),
             i % 9 == 0 ? QStringLiteral("1234.5") : QString(), i % 4 == 0 ? QStringLiteral("a note") : QString()});
    }
    // One commit covers all 1,000 inserts, and CreateJournal runs after it.
    all.commit();
    globalStuff::CreateJournal();
}

void prepare()
{
    // Both benchmarks call this, and each is entered again for its repetitions; the flag keeps the
    // database from being created and filled twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    fillDatabase();
    globalStuff::LoadCurrency();
    globalStuff::getIndustries();
    globalStuff::FlagsOn = true;
    globalStuff::netconnected = true;
    for (auto *pair : {&globalStuff::mapleleaf, &globalStuff::starsstripes, &globalStuff::ausflag,
                       &globalStuff::britflag, &globalStuff::infoicon})
        for (QImage &img : *pair) {
            img = QImage(12, 11, QImage::Format_ARGB32);
            // A QImage made from a size has undefined pixels until it is filled.
            img.fill(Qt::darkBlue);
        }
    for (QImage *img : {&globalStuff::noteicon, &globalStuff::pageicon, &globalStuff::graphicon}) {
        *img = QImage(12, 13, QImage::Format_ARGB32);
        img->fill(Qt::darkGreen);
    }
    mainWindow *w = mainWindow::instance();
    w->equityLB_Open();
}

void BM_EquityList(benchmark::State &state)
{
    prepare();
    plat::Listbox &lb = *mainWindow::instance()->equityLB;
    QImage shot;
    bench::timed(state, "equity list", [&] {
        // Reloading inside the timed part matches the reference, whose load() also reads the
        // database on each pass.
        globalStuff::GetBase();
        lb.resize(kListSize);
        shot = lb.grab().toImage();
    });
    state.counters["rows"] = lb.ListCount();
}

struct Reference {
    // Declared before the view, so it is destroyed after the view that shows it.
    QStandardItemModel model;
    QTreeView view;
    Reference()
    {
        view.setModel(&model);
        view.resize(kListSize);
        view.setRootIsDecorated(false);
        view.setUniformRowHeights(true);
        view.header()->setStretchLastSection(false);
    }
    void load()
    {
        // This drops the columns along with the items of the last pass, so the column count is set
        // here and the hidden columns and widths again at the end.
        model.clear();
        model.setColumnCount(EquityCell::Count);
        std::vector<QStringList> rows;
        auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select * from equity"));
        rs->FirstRecord();
        for (int i = 0; i != rs->RecordCount(); ++i) {
            const equityrows::Record r = equityrows::fromCursor(*rs);
            if (!equityrows::isJournal(r))
                rows.push_back(equityrows::buildRow(r));
            // Outside the if, so that a skipped journal record still moves the cursor on.
            rs->NextRecord();
        }
        // Stable, so rows with equal keys stay in the order the database returned them.
        std::stable_sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) {
            return a[EquityCell::SortKey].compare(b[EquityCell::SortKey], Qt::CaseInsensitive) < 0;
        });
        QStringList keys;
        for (const QStringList &r : rows)
            keys << r[EquityCell::SortKey];
        const std::vector<equityrows::Header> headers = equityrows::headerPlaces(keys);
        size_t next = 0;
        // "before" counts equity rows only, without headers. With headers before 0 and 50, the
        // second lands on model row 51, after one header and 50 equities. A single forward index
        // is enough while the places ascend.
        for (int i = 0; i < int(rows.size()); ++i) {
            if (next < headers.size() && headers[next].before == i)
                model.appendRow(new QStandardItem(equityrows::headerText(headers[next++].letter)));
            QList<QStandardItem *> items;
            items.reserve(EquityCell::Count);
            for (const QString &text : rows[size_t(i)])
                items << new QStandardItem(text);
            // The model takes ownership of the items, and the next clear() deletes them.
            model.appendRow(items);
        }
        for (int c = EquityCell::Unused; c < EquityCell::Count; ++c)
            view.setColumnHidden(c, true);
        view.setColumnWidth(EquityCell::Icons, 54);
        view.setColumnWidth(EquityCell::Cost, 70);
        // The text column gets 747 - 54 - 70 - 15 = 608 pixels.
        view.setColumnWidth(EquityCell::Text, kListSize.width() - 54 - 70 - 15);
    }
};

void BM_TreeView(benchmark::State &state)
{
    prepare();
    // Static, so the widget is built once and before the timing starts.
    static Reference r;
    QImage shot;
    bench::timed(state, "tree view", [&] {
        r.load();
        shot = r.view.grab().toImage();
    });
    // Counts the header rows as well as the equities.
    state.counters["rows"] = r.model.rowCount();
}

BENCHMARK(BM_EquityList)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeView)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const auto app = bench::application(argc, argv);
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    // The two names must match those passed to bench::timed.
    bench::printRatio("load and paint", "equity list", "tree view", "QTreeView", bench::Unit::Milliseconds, "<= 1.5");
    mainWindow::destroyInstance();
    // Closes the database before the temporary directory is removed at exit.
    globalStuff::mDb.reset();
    return 0;
}
