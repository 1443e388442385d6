// The four-year history merge at twenty years' size: a daily CSV of about
// 5,000 lines for one equity merged into an empty Price table, and merged
// again over the months it made, against plain SQLite inserting the same
// finished monthly rows (one prepared statement, one transaction).
// Prints each time and the ratio ours / plain SQLite.

#include "BenchSupport.h"

#include "update/HistoryCsv.h"

#include "platform/system/Date.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "store/months.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// One generated CSV feeds everything: merge() puts it into the main database that openMain
// creates, and finishedRows reads the resulting months back so that plain SQLite inserts the same
// data. Each benchmark opens the database and prepares its own starting rows, so none relies on
// another having run first.
const QString kId = QStringLiteral("20070101.100000");

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Weekdays from the last day of 2008 back to the start of 1989, newest
// first, as the quote service writes them.
const QString &csvFile()
{
    static const QString path = [] {
        const QString p = workDir().filePath(QStringLiteral("history.csv"));
        QByteArray text = "Date,Open,High,Low,Close,Volume,Adj Close\n";
        // The fixed seed gives the same prices on each run.
        QRandomGenerator rng(7);
        double price = 40;
        // Goes back one day of 86,400 seconds at a time; with weekends left out, the 20 years give
        // 5,218 lines.
        for (plat::Date d(2008, 12, 31); d.Year() >= 1989; d.setTotalSeconds(d.TotalSeconds() - 86400)) {
            if (d.DayOfWeek() == 1 || d.DayOfWeek() == 7)
                continue;
            // The factor runs from 0.98 up to but not including 1.02: a price of 40 moves to
            // between 39.20 and 40.80.
            price *= 0.98 + rng.bounded(0.04);
            text += d.SQLDate().toLatin1() + ',' + QByteArray::number(price, 'f', 2) + ','
                + QByteArray::number(price * 1.02, 'f', 2) + ',' + QByteArray::number(price * 0.98, 'f', 2) + ','
                + QByteArray::number(price, 'f', 2) + ',' + QByteArray::number(100000 + rng.bounded(9000000)) + ','
                + QByteArray::number(price, 'f', 2) + '\n';
        }
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return p;
    }();
    return path;
}

void openMain()
{
    if (globalStuff::mDb)
        return;
    globalStuff::LoadMosDays();
    globalStuff::mDb = std::make_unique<MyDB>();
    globalStuff::mDb->Create(workDir().filePath(QStringLiteral("charts.vdb")));
}

void merge()
{
    if (!update::MergeHistoryCsv(csvFile(), kId))
        std::fprintf(stderr, "the reply was refused\n");
}

void BM_MergeIntoEmpty(benchmark::State &state)
{
    openMain();
    // Writes the file now, so that the first timed merge does not pay for generating it.
    csvFile();
    bench::timed(state, "merge into empty", [] { globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price")); }, merge);
    state.counters["months"] = double(globalStuff::mDb->mPrc->RecordCount());
}

void BM_MergeAgain(benchmark::State &state)
{
    openMain();
    // Makes the months before timing starts; the empty preparation step below then leaves them in
    // place for each run.
    merge();
    bench::timed(state, "merge again", [] {}, merge);
}

struct FinishedRow {
    int month, year;
    QByteArray days, daysHL;
};

// The rows our merge finished, to be inserted as they are.
std::vector<FinishedRow> finishedRows()
{
    openMain();
    // Clears and merges afresh, so the rows are one merge's result whatever ran before.
    globalStuff::mDb->SqlExecute(QStringLiteral("delete from Price"));
    merge();
    std::vector<FinishedRow> rows;
    auto rs = globalStuff::mDb->SqlSelect(QStringLiteral("select * from Price"));
    for (bool on = rs->FirstRecord(); on; on = rs->NextRecord())
        rows.push_back({rs->intField(QStringLiteral("MonthDB")), rs->intField(QStringLiteral("YearDB")),
                        rs->field(QStringLiteral("DayStringDB")).toUtf8(),
                        rs->field(QStringLiteral("DayStringhlDB")).toUtf8()});
    return rows;
}

void BM_PlainSqliteInsert(benchmark::State &state)
{
    const std::vector<FinishedRow> rows = finishedRows();
    sqlite3 *db = nullptr;
    sqlite3_open(workDir().filePath(QStringLiteral("plain.db")).toUtf8().constData(), &db);
    // The index makes the plain side pay for keeping the id column indexed. Both statements accept
    // a file that already has the table and index, as when this function is entered again.
    sqlite3_exec(db, "create table if not exists Price (MonthDB integer, YearDB integer, DayStringDB text, "
                     "DayStringhlDB text, priceIDDB text); create index if not exists p_id on Price(priceIDDB);",
                 nullptr, nullptr, nullptr);
    const QByteArray id = kId.toUtf8();
    bench::timed(state, "plain insert", [db] { sqlite3_exec(db, "delete from Price", nullptr, nullptr, nullptr); },
          [&] {
              sqlite3_stmt *stmt = nullptr;
              // One transaction for the whole set, so SQLite commits once and not for each row.
              sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
              sqlite3_prepare_v2(db, "insert into Price values (?, ?, ?, ?, ?)", -1, &stmt, nullptr);
              for (const FinishedRow &r : rows) {
                  sqlite3_bind_int(stmt, 1, r.month);
                  sqlite3_bind_int(stmt, 2, r.year);
                  // SQLITE_STATIC makes SQLite use these bytes without copying them, so rows and
                  // id must outlive the step; both are locals of the enclosing function.
                  sqlite3_bind_text(stmt, 3, r.days.constData(), int(r.days.size()), SQLITE_STATIC);
                  sqlite3_bind_text(stmt, 4, r.daysHL.constData(), int(r.daysHL.size()), SQLITE_STATIC);
                  sqlite3_bind_text(stmt, 5, id.constData(), int(id.size()), SQLITE_STATIC);
                  sqlite3_step(stmt);
                  // A stepped statement must be reset before new values can be bound to it.
                  sqlite3_reset(stmt);
              }
              sqlite3_finalize(stmt);
              // The commit is inside the timing, so writing to the file counts.
              sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
          });
    sqlite3_close(db);
    state.counters["months"] = double(rows.size());
}

BENCHMARK(BM_MergeIntoEmpty)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeAgain)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSqliteInsert)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    // The second and third names must match those given to bench::timed; both merges share one
    // reference.
    bench::printRatio("merge into empty", "merge into empty", "plain insert", "plain SQLite",
                      bench::Unit::Milliseconds, "<= 3");
    bench::printRatio("merge again", "merge again", "plain insert", "plain SQLite", bench::Unit::Milliseconds,
                      "<= 3");
    // Closes the database before the static temporary directory is removed at exit.
    globalStuff::mDb.reset();
    return 0;
}
