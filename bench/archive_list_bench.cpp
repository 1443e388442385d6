// The archive window's list: an archive of 2,000 equities with 20 years of
// months each, listed by LoadArchives, 100 equities opened into their
// months, and one grabbed paint of the list at its design size. The
// reference fills a QTreeWidget with the same rows (the same row texts, a
// check box in column 1, the id and market in hidden columns) read through
// SQLite's C API with statements prepared once, opens the same 100 equities
// and grabs it, in the same run. Prints both times and the ratio.

#include "ArchiveBuilder.h"
#include "BenchSupport.h"

#include "mainwindow/mainWindow.h"
#include "platform/ui/Listbox.h"
#include "store/ArchiveRows.h"
#include "store/globalStuff.h"
#include "store/months.h"
#include "windows/ArchiveWindow.h"

#include <QHeaderView>
#include <QImage>
#include <QTreeWidget>
#include <sqlite3.h>

namespace {

// Compares filling, expanding and painting the archive window's list with the same work on a plain
// QTreeWidget. Both benchmarks go through prepare(), which writes one archive file and leaves its
// path in archivePath(), where the reference picks it up. Each timed iteration reloads the whole
// list, which discards what the last one opened, then expands the chosen rows and grabs an image.
// The window, the tree and the prepared statements live across iterations, so creating them is not
// measured.
constexpr int kEquities = 2000;
// Every 20th equity is opened, the last first, so the rows above keep
// their places while months are added.
constexpr int kOpenStep = 20;
const QSize kListSize(552, 300);

QString &archivePath()
{
    static QString path;
    return path;
}

// Does its work once, whichever benchmark comes first, since both call it and their repetitions
// are shuffled. The archive has to be written before the window or the reference reads it.
void prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    archivePath() = bench::buildDataFolderArchive(kEquities);
    globalStuff::LoadMosDays();
    globalStuff::FlagsOn = true;
    for (auto *pair : {&globalStuff::mapleleaf, &globalStuff::starsstripes, &globalStuff::ausflag,
                       &globalStuff::britflag})
        for (QImage &img : *pair) {
            img = QImage(14, 10, QImage::Format_ARGB32);
            img.fill(Qt::darkBlue);
        }
    mainWindow::instance()->show();
    ArchiveWindow::instance();
}

void BM_ArchiveList(benchmark::State &state)
{
    prepare();
    ArchiveWindow *a = ArchiveWindow::instance();
    plat::Listbox &lb = *a->archLB;
    QImage shot;
    bench::timed(state, "archive list", [&] {
        a->LoadArchives();
        // Visits rows 1980, 1960 and so on down to 0, which makes 100 equities with 240 months
        // each.
        for (int row = kEquities - kOpenStep; row >= 0; row -= kOpenStep)
            lb.setExpanded(row, true);
        shot = lb.grab().toImage();
    });
    state.counters["rows"] = lb.ListCount();
}

struct Reference {
    sqlite3 *db = nullptr;
    sqlite3_stmt *equities = nullptr;
    sqlite3_stmt *months = nullptr;
    QTreeWidget tree;

    Reference()
    {
        // Read-only mode does not create a file, so prepare() must have built the archive and set
        // its path by now.
        sqlite3_open_v2(archivePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db, "select DescriptA, equityIDA, PerfA from aEquity ORDER by DescriptA", -1, &equities,
                           nullptr);
        sqlite3_prepare_v2(db, "select MonthA, YearA, priceIDA from aPrice where priceIDA = ? ORDER by YearA, MonthA",
                           -1, &months, nullptr);
        tree.setColumnCount(4);
        tree.setHeaderLabels({QString(), QStringLiteral(" "), QString(), QString()});
        tree.setColumnHidden(2, true);
        tree.setColumnHidden(3, true);
        tree.setUniformRowHeights(true);
        tree.resize(kListSize);
        // Integer arithmetic gives 529 pixels here and 23 for the check box column.
        tree.setColumnWidth(0, kListSize.width() * 96 / 100);
        tree.setColumnWidth(1, kListSize.width() * 43 / 1000);
    }
    ~Reference()
    {
        // sqlite3_close refuses a connection that still has unfinalized statements, so they go
        // first.
        sqlite3_finalize(equities);
        sqlite3_finalize(months);
        sqlite3_close(db);
    }
    // Copies the column into a QString at once, because SQLite's pointer holds only until the
    // statement steps again or is reset.
    static QString text(sqlite3_stmt *s, int column)
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, column)),
                                 sqlite3_column_bytes(s, column));
    }
    // The item has no parent yet; the tree takes ownership when the caller adds it. Setting a
    // check state is what makes the box appear in column 1.
    static QTreeWidgetItem *item(const QStringList &cells)
    {
        auto *it = new QTreeWidgetItem(cells);
        it->setCheckState(1, Qt::Unchecked);
        return it;
    }
    void load()
    {
        // This deletes the old items together with their months, so open() meets folders without
        // children and does not add the months twice.
        tree.clear();
        QList<QTreeWidgetItem *> rows;
        sqlite3_reset(equities);
        while (sqlite3_step(equities) == SQLITE_ROW) {
            const QString id = text(equities, 1);
            // The last character of PerfA is the market, so aOutPerform3 puts "3" in the hidden
            // column 3.
            QTreeWidgetItem *it
                = item({archiverows::EquityText(text(equities, 0), id), QString(), id, text(equities, 2).right(1)});
            // The months are added only when the row is opened, so the expander has to be forced
            // on while there are no children.
            it->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            rows << it;
        }
        tree.addTopLevelItems(rows);
        tree.setCurrentItem(tree.topLevelItem(0));
    }
    void open(int row)
    {
        QTreeWidgetItem *folder = tree.topLevelItem(row);
        const QByteArray id = folder->text(2).toUtf8();
        // Values cannot be bound while the statement is still active from the previous equity,
        // hence the reset before the bind.
        sqlite3_reset(months);
        sqlite3_bind_text(months, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        QList<QTreeWidgetItem *> children;
        while (sqlite3_step(months) == SQLITE_ROW)
            children << item({archiverows::MonthText(sqlite3_column_int(months, 0), sqlite3_column_int(months, 1)),
                              QString(), text(months, 2)});
        folder->addChildren(children);
        folder->setExpanded(true);
    }
};

void BM_TreeWidget(benchmark::State &state)
{
    prepare();
    // Built on the first call, after prepare() has set the path its constructor needs, and reused
    // by the later repetitions.
    static Reference r;
    QImage shot;
    bench::timed(state, "tree widget", [&] {
        r.load();
        for (int row = kEquities - kOpenStep; row >= 0; row -= kOpenStep)
            r.open(row);
        shot = r.tree.grab().toImage();
    });
    // Counts the equity rows alone; opened months are children and do not add to it.
    state.counters["rows"] = r.tree.topLevelItemCount();
}

// record() sums over the repetitions, so the printed mean covers 30 iterations.
BENCHMARK(BM_ArchiveList)->Iterations(10)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeWidget)->Iterations(10)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::PrivateHome home;
    const auto app = bench::application(argc, argv);
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    bench::printRatio("list, open, paint", "archive list", "tree widget", "QTreeWidget", bench::Unit::Milliseconds,
                      "<= 1.5");
    ArchiveWindow::destroyInstance();
    mainWindow::destroyInstance();
    globalStuff::aDb.reset();
    return 0;
}
