// Saving the sector list: 5,000 equities over 25 sectors, the last sector
// dragged to the top, through the preferences window's SaveIndustrySectors
// (table Industry rewritten, every equity's letter moved, the dictionary
// and the editor's sector box rebuilt); against SQLite's C API doing the
// same statements, prepared once, in one transaction, on a copy of the same
// file. Prints both and the ratio; the target is 2.

#include "BenchSupport.h"
#include "MainDbBuilder.h"

#include "mainwindow/mainWindow.h"
#include "platform/system/Settings.h"
#include "platform/ui/Listbox.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "store/industries.h"
#include "store/markets.h"
#include "windows/PrefWindow.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kEquities = 5000;
constexpr int kSectors = 25;

QString letter(int i) { return QString(QChar(u'a' + i)); }

const QString &templateMain()
{
    static const QString path = [] {
        const QString p = bench::work(QStringLiteral("sectors main.vdb"));
        MyDB db;
        db.Create(p);
        plat::db::Database::Transaction tx(db);
        for (int s = 0; s < kSectors; ++s) {
            db.mInd->SetBlank();
            db.mInd->dbidescript->setString(QStringLiteral("Sector %1").arg(s));
            db.mInd->dbLetter->setString(letter(s));
            db.mInd->AddRecord();
        }
        for (int e = 0; e < kEquities; ++e) {
            db.mEq->SetBlank();
            db.mEq->dbdescript->setString(QStringLiteral("SYM%1 - Company %1").arg(e));
            // Every 26th equity has no sector.
            db.mEq->dbperf->setString((e % 26 == 25 ? QStringLiteral("z") : letter(e % 26))
                                      + QStringLiteral("OutPerform3"));
            db.mEq->dbequityID->setString(QStringLiteral("2004%1.000000").arg(e, 4, 10, QLatin1Char('0')));
            db.mEq->AddRecord();
        }
        tx.commit();
        db.Close();
        return p;
    }();
    return path;
}

void copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    QFile::copy(from, to);
}

PrefWindow *window = nullptr;

// The program on a fresh copy, its preferences window open with the last
// sector moved to the top as a drag leaves it.
void openWindow()
{
    PrefWindow::destroyInstance();
    globalStuff::mDb.reset();
    copyFile(templateMain(), plat::DataFile(globalStuff::kMainDbName));
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    globalStuff::getIndustries();
    mainWindow::instance();
    window = PrefWindow::instance();
    plat::Listbox &list = *window->prefMVList;
    const int last = list.ListCount() - 1;
    const QStringList moved = {list.Cell(last, 0), list.Cell(last, 1), list.Cell(last, 2)};
    list.RemoveRow(last);
    list.InsertRow(0, moved);
    for (int r = 0; r < list.ListCount(); ++r)
        list.setCell(r, 1, letter(r));
    window->industryChanged = 1;
}

struct Statement {
    sqlite3_stmt *s = nullptr;
    Statement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
};

// The same work through the C API: the table emptied and refilled, every
// equity's letter moved by the same map.
void referenceSave(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "delete from Industry", nullptr, nullptr, nullptr);
    QHash<QString, QString> moves;
    {
        Statement add(db, "insert into Industry (Descript, Letter) values (?, ?)");
        for (int r = 0; r < kSectors; ++r) {
            const int old = r == 0 ? kSectors - 1 : r - 1;
            moves.insert(letter(old), letter(r));
            const QByteArray name = QStringLiteral("Sector %1").arg(old).toUtf8();
            const QByteArray l = letter(r).toUtf8();
            sqlite3_bind_text(add.s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(add.s, 2, l.constData(), int(l.size()), SQLITE_TRANSIENT);
            sqlite3_step(add.s);
            sqlite3_reset(add.s);
        }
        Statement read(db, "select rowid, PerfDB from Equity");
        Statement write(db, "update Equity set PerfDB = ? where rowid = ?");
        while (sqlite3_step(read.s) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(read.s, 0);
            const QString perf = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(read.s, 1)));
            const QString to = moves.value(perf.left(1), QStringLiteral("z"));
            const QByteArray value = (to + perf.mid(1)).toUtf8();
            sqlite3_bind_text(write.s, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(write.s, 2, rowid);
            if (sqlite3_step(write.s) != SQLITE_DONE)
                std::fprintf(stderr, "reference: %s\n", sqlite3_errmsg(db));
            sqlite3_reset(write.s);
        }
    }
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void BM_OurSectorSave(benchmark::State &state)
{
    bench::timed(state, "ours", openWindow, [] { window->SaveIndustrySectors(); });
}

void BM_SqliteSectorSave(benchmark::State &state)
{
    const QString copy = bench::work(QStringLiteral("ref sectors.vdb"));
    bench::timed(
        state, "sqlite", [&] { copyFile(templateMain(), copy); }, [&] { referenceSave(copy); });
}

BENCHMARK(BM_OurSectorSave)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteSectorSave)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::PrivateHome home;
    auto app = bench::application(argc, argv);
    plat::EnsureDataFolder();
    globalStuff::LoadMarkets();
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    bench::printRatio("sector save 5000", "ours", "sqlite", "SQLite C API", bench::Unit::Milliseconds, "2");
    PrefWindow::destroyInstance();
    mainWindow::destroyInstance();
    globalStuff::mDb.reset();
    return 0;
}
