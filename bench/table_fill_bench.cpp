// The price table of a whole year: FillBoxETP reading 13 monthly records
// (holiday exclusion on) while the update tab shows 1,000 update-list rows
// with today's quote last among them, and one paint of the day list, against
// SQLite's C API reading the same records with one prepared statement,
// QString::split building the same rows into a QStandardItemModel and a
// QTableView of the same size grabbed once. Prints both and the ratio.

#include "BenchSupport.h"

#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/db/Database.h"
#include "platform/system/Date.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Screens.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "store/markets.h"
#include "store/months.h"
#include "windows/TableWindow.h"

#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>

namespace {

// The one id both sides look up: fillPrices stores it in all 13 Price records, fillUpdateList
// gives it to the last update row, and both benchmarks query it. A change to one use alone would
// leave a side with no rows to fill.
const QString kID = QStringLiteral("20220103.000001");

// 13 monthly records, June 2023 to June 2024, every day of a month with a
// close and volume and a low and high.
void fillPrices()
{
    // Static because the open database keeps its file in this folder after the function returns; a
    // local QTemporaryDir would remove the folder on the way out.
    static QTemporaryDir dir;
    globalStuff::mDb = std::make_unique<MyDB>();
    globalStuff::mDb->Create(dir.filePath(QStringLiteral("charts.vdb")));
    plat::db::Database::Transaction all(*globalStuff::mDb);
    double price = 40;
    for (int k = 0; k < 13; ++k) {
        // k 0 to 6 gives June to December 2023 and k 7 to 12 gives January to June 2024, so the
        // price carries on from month to month in date order.
        const int year = k < 7 ? 2023 : 2024, month = k < 7 ? 6 + k : k - 6;
        QString days = QStringLiteral("/"), ranges = QStringLiteral("/");
        int d = 1;
        // The first invalid date ends the loop, which leaves d one past the month's last day (31
        // after June); the closing entry below uses that value.
        for (; plat::Date::isValidDate(year, month, d); ++d) {
            price *= 1 + 0.01 * std::sin(d * 0.7 + month);
            const QString dd = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
            // An entry is a two-digit day, the close, a star and the volume. 1 June 2023 gives
            // 0140.16*517 here and 0139.36*40.97 in the ranges.
            days += dd + QStringLiteral("%1*%2/").arg(price, 0, 'f', 2).arg(500 + d * 17);
            ranges += dd + QStringLiteral("%1*%2/").arg(price * 0.98, 0, 'f', 2).arg(price * 1.02, 0, 'f', 2);
        }
        // Each string closes with a bare day number and no prices, so a split yields one part more
        // than the month has days.
        days += QStringLiteral("%1/").arg(d, 2, 10, QLatin1Char('0'));
        ranges += QStringLiteral("%1/").arg(d, 2, 10, QLatin1Char('0'));
        globalStuff::mDb->SqlExecute(QStringLiteral("insert into Price (MonthDB, YearDB, DayStringDB, DayStringhlDB, "
                                                    "priceIDDB) values (?, ?, ?, ?, ?)"),
                                     {month, year, days, ranges, kID});
    }
    all.commit();
}

// The update tab with 1,000 rows, the equity's fetched quote the last one.
void fillUpdateList()
{
    mainWindow *w = mainWindow::instance();
    w->show();
    w->equityTP->setCurrentIndex(1);
    for (int r = 0; r < 1000; ++r) {
        QStringList cells(FetchCell::Count);
        cells[FetchCell::Text] = QStringLiteral("SYM%1 Some Equity").arg(r);
        // Rows 0 to 998 get distinct ids that differ from kID, so a search from the top would pass
        // 999 rows before it meets the match.
        cells[FetchCell::EquityId] = r == 999 ? kID : QStringLiteral("20200101.%1").arg(r, 6, 10, QLatin1Char('0'));
        // The same day as the clock fixed in main; move the two together, or the quote is no
        // longer today's.
        cells[FetchCell::PostingDate] = QStringLiteral("12JUN2024");
        cells[FetchCell::Last] = QStringLiteral("41.25");
        cells[FetchCell::Volume] = QStringLiteral("1234");
        cells[FetchCell::DayLow] = QStringLiteral("40.10");
        cells[FetchCell::DayHigh] = QStringLiteral("42.00");
        w->fetchLB->AddRow(cells);
    }
}

// Built once, on the first call, by whichever benchmark runs first. Both call it ahead of their
// timed part, so the set-up stays out of the figures. The pointer is kept, so don't call this
// after main destroys the window.
TableWindow &window()
{
    static TableWindow *t = [] {
        fillPrices();
        plat::SetTestScreens({QRect(0, 0, 1920, 1080)}, {QRect(0, 0, 1920, 1080)});
        fillUpdateList();
        return TableWindow::instance();
    }();
    return *t;
}

void BM_TableFill(benchmark::State &state)
{
    TableWindow &t = window();
    QImage image(t.alb()->size(), QImage::Format_ARGB32_Premultiplied);
    bench::timed(state, "ours", [&] {
        t.FillBoxETP(kID, QStringLiteral("2024"), 2);
        t.alb()->render(&image);
    });
    state.counters["rows"] = double(t.alb()->ListCount());
}

// The same records through one prepared statement, split into the same
// rows of a model shown by a table view of the list's size.
void BM_SqliteModelView(benchmark::State &state)
{
    // This call also fills the database, so it must come before handle() is read, even when this
    // benchmark runs alone.
    TableWindow &t = window();
    sqlite3 *db = globalStuff::mDb->handle();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "select YearDB, MonthDB, DayStringDB, DayStringhlDB from Price where priceIDDB = ? and YearDB "
                       "between ? and ? order by YearDB, MonthDB",
                       -1, &st, nullptr);
    // Bound below with SQLITE_STATIC, which makes no copy, so these bytes must outlive every step
    // of the statement.
    const QByteArray id = kID.toUtf8();
    const auto text = [](sqlite3_stmt *s, int col) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, col)),
                                 sqlite3_column_bytes(s, col));
    };
    QStandardItemModel model(0, 4);
    QTableView view;
    view.setModel(&model);
    view.resize(t.alb()->size());
    view.verticalHeader()->hide();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    int rows = 0;
    bench::timed(state, "reference", [&] {
        model.removeRows(0, model.rowCount());
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset comes first in each pass.
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, id.constData(), int(id.size()), SQLITE_STATIC);
        sqlite3_bind_int(st, 2, 2023);
        sqlite3_bind_int(st, 3, 2024);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int year = sqlite3_column_int(st, 0), month = sqlite3_column_int(st, 1);
            const QStringList days = text(st, 2).split(QLatin1Char('/'), Qt::SkipEmptyParts);
            const QStringList ranges = text(st, 3).split(QLatin1Char('/'), Qt::SkipEmptyParts);
            // Stops one short of the end to leave out the closing entry: June splits into 31 parts
            // and gives 30 rows.
            for (qsizetype i = 0; i + 1 < days.size() && i + 1 < ranges.size(); ++i) {
                const QStringList cv = days[i].mid(2).split(QLatin1Char('*'));
                const QStringList lh = ranges[i].mid(2).split(QLatin1Char('*'));
                // The day comes from the position, not from the two digits cut off above; this
                // holds because fillPrices writes every day from 1 without a gap.
                const plat::Date date(year, month, int(i) + 1);
                QList<QStandardItem *> row{new QStandardItem(date.SQLDate()),
                                           new QStandardItem(QStringLiteral("$") + cv.value(0)),
                                           new QStandardItem(cv.value(1) + QStringLiteral("00")),
                                           new QStandardItem(lh.value(0) + QStringLiteral(" - ") + lh.value(1))};
                model.appendRow(row);
            }
            // One blank row follows each month, so the 396 days and 13 months make 409 rows.
            model.appendRow(QList<QStandardItem *>{new QStandardItem()});
        }
        view.render(&image);
        rows = model.rowCount();
    });
    // Finalized here because the connection belongs to globalStuff::mDb, which main closes later.
    sqlite3_finalize(st);
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_TableFill)->Iterations(20)->Repetitions(10)->ReportAggregatesOnly()->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_SqliteModelView)->Iterations(20)->Repetitions(10)->ReportAggregatesOnly()->UseManualTime()->Unit(
    benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const auto app = bench::application(argc, argv);
    globalStuff::holidays = QStringLiteral("0");
    globalStuff::LoadHolidays();
    globalStuff::LoadMosDays();
    globalStuff::curSymbol = {QStringLiteral("$"), QString(), QStringLiteral("p")};
    globalStuff::infoicon = {QImage(15, 15, QImage::Format_ARGB32), QImage(15, 15, QImage::Format_ARGB32)};
    // Fixed before any benchmark runs, so the result doesn't depend on the day of the run. The
    // date falls inside the last stored month, whose record runs on to 30 June.
    plat::Clock::setFixed(plat::Date(2024, 6, 12, 10, 0, 0));

    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    std::printf("\n");
    bench::printRatio("year table fill", "ours", "reference", "sqlite+model+view", bench::Unit::Milliseconds,
                      "<= 2");
    // The windows go first, then the database, all while the application object still exists; the
    // temporary folder is removed only at exit, after the file is closed.
    TableWindow::destroyInstance();
    mainWindow::destroyInstance();
    globalStuff::mDb.reset();
    return 0;
}
