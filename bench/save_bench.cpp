// The Save command over 200 fetched, checked equities, half of whose month
// already has a record: FetchPrices with the timer scale removing its
// pause, against the same reads and writes through SQLite's C API with
// statements prepared once, in one transaction, on a copy of the same file.
// The equity-list reload that ends a save is timed apart as well.
// Prints each time and the ratio ours / plain SQLite.

#include "BenchSupport.h"

#include "mainwindow/FetchCells.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Timer.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "store/months.h"

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

// Times the saving of one fetched day, 5 December 2008, for 200 equities, once through the main
// window and once through hand-written SQLite statements. The first call of window() builds the
// database, the message handler and the main window, so each benchmark calls it before anything
// else. The plain run works on a copy of that database file. resetPrices gives both the same
// starting rows, and main subtracts the reload time from the save time to compare the rest with
// plain SQLite.
constexpr int kEquities = 200;

// The folder is made on first use and deleted with its contents at program exit; main closes the
// database before that.
QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The number is padded to six digits, so idOf(7) is 20070101.000007 and the ids sort in the order
// of i.
QString idOf(int i)
{
    return QStringLiteral("20070101.%1").arg(i, 6, 10, QLatin1Char('0'));
}

// The stored month of an equity that has one: December 2008, days 1 to 4.
QString storedDays()
{
    // Each slot is a slash, a two-digit day and that day's content: /0111.00*100 is day 01 with
    // 11.00*100. Slots 05 to 32 are added empty, and the final slash closes the last one, so that
    // each slot ends at a slash, as Plain::withDay needs.
    QString s = QStringLiteral("/0111.00*100/0211.10*200/0311.20*300/0411.30*400");
    for (int d = 5; d <= 32; ++d)
        s += QStringLiteral("/%1").arg(d, 2, 10, QLatin1Char('0'));
    return s + QLatin1Char('/');
}

// Price rows as every run starts: a December 2008 record for the even
// equities, none for the odd ones.
void resetPrices(sqlite3 *db)
{
    // This also removes what the previous run wrote, such as the new months of the odd equities.
    sqlite3_exec(db, "delete from Price", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "insert into Price (MonthDB, YearDB, DayStringDB, DayStringhlDB, priceIDDB) "
                           "values (12, 2008, ?, ?, ?)", -1, &stmt, nullptr);
    // The same string goes into both day columns, so day 5 is empty in either one when a save
    // begins.
    const QByteArray days = storedDays().toUtf8();
    for (int i = 0; i < kEquities; i += 2) {
        const QByteArray id = idOf(i).toUtf8();
        sqlite3_bind_text(stmt, 1, days.constData(), int(days.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, days.constData(), int(days.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
}

mainWindow *window()
{
    // The static runs this setup once, on the first call. The equities and prices go in before the
    // main window is made and GetBase loads the list from them.
    static mainWindow *w = [] {
        globalStuff::LoadMosDays();
        globalStuff::mDb = std::make_unique<MyDB>();
        globalStuff::mDb->Create(workDir().filePath(QStringLiteral("charts.vdb")));
        for (int i = 0; i < kEquities; ++i)
            globalStuff::mDb->SqlExecute(QStringLiteral("insert into Equity (DescriptDB, equityIDDB, PerfDB) "
                                                        "values (?, ?, 'cOutPerform4')"),
                                         {QStringLiteral("SYM%1 - Company %1").arg(i), idOf(i)});
        // Uses the connection that MyDB already holds, so no second one competes for the file.
        resetPrices(globalStuff::mDb->handle());
        plat::Timer::setScale(0);
        // Answers 1 to each message, so a save never stops to wait for a user.
        plat::SetMessageHandler([](const QString &, int, const QString &) { return 1; });
        mainWindow *m = mainWindow::instance();
        globalStuff::GetBase();
        return m;
    }();
    return w;
}

// The update list: one fetched, checked row per equity, posted 5 Dec 2008.
void checkAll(mainWindow &w)
{
    plat::Listbox &lb = *w.fetchLB;
    // The rows are built once and kept for later runs, which only renew the marks set further
    // down.
    if (lb.ListCount() != kEquities) {
        lb.DeleteAllRows();
        for (int i = 0; i < kEquities; ++i) {
            // The prices, volume and sector letter below reappear as literals in Plain::saveRow.
            // Change both together, or the two sides no longer save the same data.
            QStringList cells(FetchCell::Count);
            cells[FetchCell::Text] = QStringLiteral("SYM%1 Company... Last Trade: $12.50").arg(i);
            cells[FetchCell::EquityId] = idOf(i);
            cells[FetchCell::Market] = QStringLiteral("2");
            cells[FetchCell::PostingDate] = QStringLiteral("05DEC2008");
            cells[FetchCell::Last] = QStringLiteral("12.50");
            cells[FetchCell::Volume] = QStringLiteral("340");
            cells[FetchCell::High52] = QStringLiteral("15.00");
            cells[FetchCell::Low52] = QStringLiteral("9.50");
            cells[FetchCell::DayHigh] = QStringLiteral("12.80");
            cells[FetchCell::Dividend] = QStringLiteral("0.42");
            cells[FetchCell::DayLow] = QStringLiteral("12.10");
            cells[FetchCell::SectorLetter] = QStringLiteral("f");
            cells[FetchCell::ListRow] = QString::number(i);
            lb.AddRow(cells);
        }
    }
    // Emptied first, since the loop appends the indices 0 to 199 on each run and they would
    // otherwise pile up.
    globalStuff::countRecords.clear();
    for (int i = 0; i < kEquities; ++i) {
        lb.setCellCheck(i, FetchCell::Check, true);
        lb.setCell(i, FetchCell::Fetched, QStringLiteral("T"));
        globalStuff::countRecords.push_back(i);
    }
}

void BM_Save(benchmark::State &state)
{
    mainWindow &w = *window();
    bench::timed(
        state, "save",
        [&] {
            // Back to 100 stored months, so each run again meets equities both with and without a
            // December record.
            resetPrices(globalStuff::mDb->handle());
            checkAll(w);
        },
        [&] {
            if (!w.FetchPrices())
                std::fprintf(stderr, "the save was refused\n");
        });
}

void BM_Reload(benchmark::State &state)
{
    // Called for its setup alone: GetBase needs the open database and the main window.
    window();
    bench::timed(state, "reload", [] { globalStuff::GetBase(); });
}

// The plain reference: per row the equity read, the month read, the day
// put in (an edit of the stored string or a new frame), the month and the
// equity written.
struct Plain {
    sqlite3 *db = nullptr;
    // Starting from null lets the destructor run even when a statement failed to prepare, as
    // sqlite3_finalize ignores a null pointer.
    sqlite3_stmt *equity = nullptr, *month = nullptr, *update = nullptr, *insert = nullptr, *perf = nullptr;

    explicit Plain(const QString &path)
    {
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_prepare_v2(db, "select rowid, PerfDB from Equity where equityIDDB = ?", -1, &equity, nullptr);
        sqlite3_prepare_v2(db, "select rowid, DayStringDB, DayStringhlDB from Price where priceIDDB = ? and "
                               "MonthDB = ? and YearDB = ?", -1, &month, nullptr);
        sqlite3_prepare_v2(db, "update Price set DayStringDB = ?, DayStringhlDB = ? where rowid = ?", -1, &update,
                           nullptr);
        sqlite3_prepare_v2(db, "insert into Price (MonthDB, YearDB, DayStringDB, DayStringhlDB, priceIDDB) "
                               "values (?, ?, ?, ?, ?)", -1, &insert, nullptr);
        sqlite3_prepare_v2(db, "update Equity set HighDB = ?, LowDB = ?, DivdDB = ?, PerfDB = ? where rowid = ?", -1,
                           &perf, nullptr);
    }
    ~Plain()
    {
        // Statements go before the connection, because sqlite3_close refuses while some are still
        // open.
        for (sqlite3_stmt *s : {equity, month, update, insert, perf})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
    // Replaces the content of day 5 and leaves the other days alone. In /0411.30*400/05/06/ the
    // slot starts at 12 and its content at 15, where the next slash already stands, so an empty
    // range becomes 12.50*340 and the result is /0411.30*400/0512.50*340/06/. The string must
    // contain /05 and a later slash.
    static std::string withDay(std::string s, const std::string &content)
    {
        const size_t p = s.find("/05");
        const size_t q = s.find('/', p + 3);
        return s.replace(p + 3, q - p - 3, content);
    }
    // Builds a month with no prices, /01/02/ and so on to /32/, in the same shape as storedDays,
    // so withDay works on either.
    static std::string frame()
    {
        std::string s = "/";
        char dd[4];
        for (int d = 1; d <= 32; ++d) {
            std::snprintf(dd, sizeof dd, "%02d", d);
            s += dd;
            s += '/';
        }
        return s;
    }
    static void text(sqlite3_stmt *s, int i, const std::string &t)
    {
        // SQLite has to copy the text: callers pass temporaries such as the result of withDay,
        // which are gone before the statement is stepped.
        sqlite3_bind_text(s, i, t.data(), int(t.size()), SQLITE_TRANSIENT);
    }
    void saveRow(const std::string &id)
    {
        text(equity, 1, id);
        // An id without an equity record is skipped, and nothing is written for it.
        if (sqlite3_step(equity) != SQLITE_ROW) {
            sqlite3_reset(equity);
            return;
        }
        const sqlite3_int64 equityRow = sqlite3_column_int64(equity, 0);
        // Copied into a string before the reset, which invalidates the pointer that
        // sqlite3_column_text returned.
        std::string old = reinterpret_cast<const char *>(sqlite3_column_text(equity, 1));
        sqlite3_reset(equity);

        text(month, 1, id);
        sqlite3_bind_int(month, 2, 12);
        sqlite3_bind_int(month, 3, 2008);
        if (sqlite3_step(month) == SQLITE_ROW) {
            const sqlite3_int64 rowid = sqlite3_column_int64(month, 0);
            // withDay takes its string by value, so the column text is copied before the reset
            // below ends its life.
            const std::string days = withDay(reinterpret_cast<const char *>(sqlite3_column_text(month, 1)), "12.50*340");
            const std::string hl = withDay(reinterpret_cast<const char *>(sqlite3_column_text(month, 2)), "12.10*12.80");
            sqlite3_reset(month);
            text(update, 1, days);
            text(update, 2, hl);
            sqlite3_bind_int64(update, 3, rowid);
            sqlite3_step(update);
            sqlite3_reset(update);
        } else {
            // Reset on this branch too, since the same statement is bound again for the next
            // equity.
            sqlite3_reset(month);
            sqlite3_bind_int(insert, 1, 12);
            sqlite3_bind_int(insert, 2, 2008);
            // There is no record for the month yet, so the day goes into an empty frame and a
            // whole row is inserted.
            text(insert, 3, withDay(frame(), "12.50*340"));
            text(insert, 4, withDay(frame(), "12.10*12.80"));
            text(insert, 5, id);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        text(perf, 1, "15.00");
        text(perf, 2, "9.50");
        text(perf, 3, "0.42");
        // Only the first letter changes, to the sector letter of the fetched row: cOutPerform4
        // becomes fOutPerform4. A second run gives the same text again, and an empty value becomes
        // just f.
        text(perf, 4, "f" + old.substr(old.empty() ? 0 : 1));
        sqlite3_bind_int64(perf, 5, equityRow);
        sqlite3_step(perf);
        sqlite3_reset(perf);
    }
};

void BM_PlainSqlite(benchmark::State &state)
{
    window();
    const QString copy = workDir().filePath(QStringLiteral("plain.vdb"));
    // QFile::copy fails if the target exists, so an earlier copy is removed first.
    QFile::remove(copy);
    QFile::copy(workDir().filePath(QStringLiteral("charts.vdb")), copy);
    Plain plain(copy);
    // The ids are converted ahead of time, which keeps building them out of the measured part.
    std::vector<std::string> ids;
    for (int i = 0; i < kEquities; ++i)
        ids.push_back(idOf(i).toStdString());
    bench::timed(
        state, "plain", [&] { resetPrices(plain.db); },
        [&] {
            // One transaction holds all 200 rows; without it SQLite would commit after each update
            // and insert.
            sqlite3_exec(plain.db, "begin", nullptr, nullptr, nullptr);
            for (const std::string &id : ids)
                plain.saveRow(id);
            sqlite3_exec(plain.db, "commit", nullptr, nullptr, nullptr);
        });
}

BENCHMARK(BM_Save)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reload)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSqlite)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    auto app = bench::application(argc, argv);
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    bench::printRatio("save of 200", "save", "plain", "plain SQLite", bench::Unit::Milliseconds, "< 3");
    // A save reloads the equity list twice (after writing, and before the
    // toolbar is set); the reload alone:
    if (bench::mean("reload") > 0)
        std::printf("%-20s %9.3f ms, twice in every save\n", "equity-list reload", bench::mean("reload") * 1e3);
    // Takes two reloads off the save: with a save of 10 ms, a reload of 2 ms and a plain run of 3
    // ms, 6 ms remain and the ratio is 2.00. The means are in seconds, hence the factor 1e3, and
    // the test for a positive plain mean also rules out a division by zero.
    if (bench::mean("save") > 0 && bench::mean("plain") > 0 && bench::mean("reload") > 0)
        std::printf("%-20s ours %9.3f ms   ratio ours/plain SQLite %.2f\n", "save less reloads",
                    (bench::mean("save") - 2 * bench::mean("reload")) * 1e3,
                    (bench::mean("save") - 2 * bench::mean("reload")) / bench::mean("plain"));
    // The window goes first and the database after it, both while the application object still
    // exists.
    mainWindow::destroyInstance();
    globalStuff::mDb.reset();
    return 0;
}
