// 48,000 appends of monthly price records (200 equities, 20 years) in one
// transaction: through Table::AddRecord, and through SQLite's C API with one
// prepared statement, on the same rows in the same run. Prints both times
// and the ratio ours / C API.

#include "BenchSupport.h"
#include "MainDbBuilder.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <optional>

using namespace plat::db;

namespace {

// Measures appending price rows through the store's table layer against the same appends made
// directly on SQLite. Both benchmarks take their rows from one cached vector, recreate their own
// database file in an untimed step, and then time a single transaction from its start through its
// commit. The times are kept under the names "ours" and "C API", and main looks them up by those
// strings to print the ratio. The Price table here and the CREATE TABLE text in the reference
// describe one schema and have to change together.
struct Price : Table {
    Price() : Table(QStringLiteral("Price"))
    {
        month = addField(QStringLiteral("MonthDB"), FieldKind::Short);
        year = addField(QStringLiteral("YearDB"), FieldKind::Short);
        days = addField(QStringLiteral("DayStringDB"), FieldKind::VarChar, 500);
        daysHL = addField(QStringLiteral("DayStringhlDB"), FieldKind::VarChar, 500);
        id = addField(QStringLiteral("priceIDDB"), FieldKind::String, 15, true);
    }
    Field *month, *year, *days, *daysHL, *id;
};

struct PriceDb : Database {
    PriceDb() { prc = addTable<Price>(); }
    Price *prc;
};

struct Row {
    int month, year;
    QString days, daysHL, id;
};

// Generated on the first call and then kept, from a fixed seed so that the data repeats from one
// program run to the next. Both benchmarks call this before their timing starts, which keeps the
// generation out of the first measured iteration.
const std::vector<Row> &rows()
{
    static const std::vector<Row> all = [] {
        std::vector<Row> out;
        QRandomGenerator rng(42);
        for (int e = 0; e < 200; ++e) {
            // The ids are 14 characters long, within the column's 15: e = 199 adds 1,575,881 and
            // gives EQ100001575881.
            const QString id = QStringLiteral("EQ%1").arg(100000000000LL + e * 7919LL);
            for (int year = 2004; year < 2024; ++year) {
                // A day string stays below the 500 the columns declare: at most 23 weekdays of up
                // to 17 characters each, plus 3 for the month, make 394.
                for (int month = 1; month <= 12; ++month)
                    out.push_back({month, year, bench::dayString(rng, month, false), bench::dayString(rng, month, true), id});
            }
        }
        return out;
    }();
    return all;
}

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_AddRecord(benchmark::State &state)
{
    const QString path = workDir().filePath(QStringLiteral("ours.vdb"));
    rows();
    std::optional<PriceDb> db;
    bench::timed(
        state, "ours",
        [&] {
            // The previous iteration's database object is destroyed before its file is removed,
            // and a new one then creates an empty file, so rows do not pile up across iterations.
            db.reset();
            QFile::remove(path);
            db.emplace();
            db->Create(path);
        },
        [&] {
            Database::Transaction tx(*db);
            for (const Row &r : rows()) {
                db->prc->SetBlank();
                db->prc->month->setInt(r.month);
                db->prc->year->setInt(r.year);
                db->prc->days->setString(r.days);
                db->prc->daysHL->setString(r.daysHL);
                db->prc->id->setString(r.id);
                db->prc->AddRecord();
            }
            // The commit belongs to the timed work, as the reference's COMMIT does.
            tx.commit();
        });
    state.counters["rows"] = double(rows().size());
}

// SQLITE_DONE counts as success because sqlite3_step returns it for a finished INSERT. Another
// code is printed and the run goes on.
void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
}

// The length is in bytes, two for each UTF-16 unit. SQLITE_STATIC makes SQLite use the pointer
// without copying, so the text must stay alive and unchanged until the statement has stepped; the
// cached rows do.
void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
}

void BM_SqliteCApi(benchmark::State &state)
{
    const QString path = workDir().filePath(QStringLiteral("capi.vdb"));
    rows();
    sqlite3 *db = nullptr;
    // Setting db to null lets this run before the first open and again after the last iteration
    // without closing a handle twice.
    const auto close = [&] {
        if (db)
            sqlite3_close_v2(db);
        db = nullptr;
    };
    bench::timed(
        state, "C API",
        [&] {
            close();
            QFile::remove(path);
            check(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr),
                  db);
            // The same table, declared types and index as the layer makes.
            check(sqlite3_exec(db,
                               "CREATE TABLE \"Price\" (\"MonthDB\" SMALLINT DEFAULT 0, \"YearDB\" SMALLINT DEFAULT 0, "
                               "\"DayStringDB\" VARCHAR(500) DEFAULT '', \"DayStringhlDB\" VARCHAR(500) DEFAULT '', "
                               "\"priceIDDB\" CHAR(15) DEFAULT '');"
                               "CREATE INDEX \"Price_priceIDDB_idx\" ON \"Price\" (\"priceIDDB\")",
                               nullptr, nullptr, nullptr),
                  db);
        },
        [&] {
            check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
            sqlite3_stmt *insert = nullptr;
            check(sqlite3_prepare_v2(db,
                                     "INSERT INTO \"Price\" (\"MonthDB\", \"YearDB\", \"DayStringDB\", "
                                     "\"DayStringhlDB\", \"priceIDDB\") VALUES (?, ?, ?, ?, ?)",
                                     -1, &insert, nullptr),
                  db);
            for (const Row &r : rows()) {
                sqlite3_bind_int(insert, 1, r.month);
                sqlite3_bind_int(insert, 2, r.year);
                bindText(insert, 3, r.days);
                bindText(insert, 4, r.daysHL);
                bindText(insert, 5, r.id);
                check(sqlite3_step(insert), db);
                // A stepped statement must be reset before the next row's values can be bound to
                // it.
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        });
    close();
    state.counters["rows"] = double(rows().size());
}

BENCHMARK(BM_AddRecord)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteCApi)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    bench::printRatio("48,000 appends:", "ours", "C API", "C API");
    return 0;
}
