// The archive window's exchange file and mirror on an archive of 200
// equities with 20 years of months (the shared builder), each against a
// reference doing the same work with SQLite's own tools in the same run:
//  - the export of all 200 checked equities against sqlite3 FILE
//    ".dump aEquity aPrice";
//  - the import of that export against sqlite3 reading the dump back into
//    an empty file;
//  - the mirror of a main database of the same size against ATTACH and
//    INSERT ... SELECT through SQLite's C API.
// Target: at most 3 times the reference each.

#include "ArchiveBuilder.h"
#include "BenchSupport.h"
#include "MainDbBuilder.h"

#include "mainwindow/EquityCells.h"
#include "mainwindow/EquityRows.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticText.h"
#include "store/MyDB.h"
#include "store/databases.h"
#include "store/globalStuff.h"
#include "store/journal.h"
#include "store/months.h"
#include "windows/ArchiveWindow.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

using bench::work;

constexpr int kEquities = 200;

QString quoted(const QString &path) { return QLatin1Char('\'') + path + QLatin1Char('\''); }

int shell(const QString &command) { return std::system(command.toLocal8Bit().constData()); }

const QString &archiveSource()
{
    static const QString path = [] {
        const QString p = work(QStringLiteral("archive-source.vdb"));
        bench::buildArchive(p, kEquities);
        return p;
    }();
    return path;
}

QString exportFile() { return plat::DataFile(QStringLiteral("charts.xml")); }

// The archive window over a fresh copy of the archive, its dump made.
ArchiveWindow *freshWindow()
{
    if (ArchiveWindow::exists())
        ArchiveWindow::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString archive = plat::DataFile(globalStuff::kArchiveDbName);
    QFile::remove(archive);
    QFile::remove(plat::DataFile(QStringLiteral("charts archive.xml")));
    QFile::copy(archiveSource(), archive);
    return ArchiveWindow::instance();
}

void checkAll(ArchiveWindow &a)
{
    for (int row = 0; row < a.archLB->ListCount(); ++row)
        a.archLB->setCellCheck(row, 1, true);
}

// Both exports are timed warm: one untimed run each first, so neither side's
// first timed run pays for building the archive, reading its file from disk
// or a first file write, whichever order the interleaving picks.
void BM_Export(benchmark::State &state)
{
    ArchiveWindow *a = freshWindow();
    checkAll(*a);
    a->MakeXMLFile();
    bench::timed(state, "export", [&] { a->MakeXMLFile(); });
    state.counters["bytes"] = double(QFile(exportFile()).size());
}

void sqlite3Export(const QString &sql)
{
    if (shell(QStringLiteral("sqlite3 %1 \".dump aEquity aPrice\" > %2").arg(quoted(archiveSource()), quoted(sql))) != 0)
        std::fprintf(stderr, "sqlite3 .dump failed\n");
}

void BM_Sqlite3Export(benchmark::State &state)
{
    const QString sql = work(QStringLiteral("archive.sql"));
    sqlite3Export(sql);
    bench::timed(state, "sqlite3 export", [&] { sqlite3Export(sql); });
}

void BM_Import(benchmark::State &state)
{
    ArchiveWindow *a = freshWindow();
    if (!QFile::exists(exportFile())) {
        checkAll(*a);
        a->MakeXMLFile();
    }
    bench::timed(state, "import", [&] {
        a->LoadXMLFile();
        if (globalStuff::aDb->aEq->RecordCount() != kEquities)
            std::fprintf(stderr, "import failed\n");
    });
}

void BM_Sqlite3Import(benchmark::State &state)
{
    const QString sql = work(QStringLiteral("archive.sql"));
    if (!QFile::exists(sql))
        shell(QStringLiteral("sqlite3 %1 \".dump aEquity aPrice\" > %2").arg(quoted(archiveSource()), quoted(sql)));
    const QString target = work(QStringLiteral("sqlite-import.vdb"));
    bench::timed(
        state, "sqlite3 import", [&] { QFile::remove(target); },
        [&] {
            if (shell(QStringLiteral("sqlite3 %1 < %2").arg(quoted(target), quoted(sql))) != 0)
                std::fprintf(stderr, "sqlite3 load failed\n");
        });
}

// Row count and a sum over every text of a table's rows: the main file's
// content and the archive's differ in both, so a mirror that copied nothing,
// or only part, does not pass for one that copied all.
struct Content {
    qint64 rows = -1;
    qint64 bytes = -1;
    bool operator==(const Content &) const = default;
};

Content contentOf(plat::db::Database &db, const QString &table, const QStringList &fields)
{
    QStringList lengths;
    for (const QString &f : fields)
        lengths << QStringLiteral("length(ifnull(%1, ''))").arg(f);
    auto c = db.SqlSelect(QStringLiteral("select count(*) as n, total(%1) as b from %2")
                              .arg(lengths.join(QLatin1Char('+')), table));
    if (!c->FirstRecord())
        return {};
    return {c->field(QStringLiteral("n")).toLongLong(), qint64(c->field(QStringLiteral("b")).toDouble())};
}

Content mainEquities()
{
    return contentOf(*globalStuff::mDb,
                     QStringLiteral("(select * from Equity where equityIDDB <> '%1')").arg(globalStuff::kJournalID),
                     {QStringLiteral("DescriptDB"), QStringLiteral("equityIDDB"), QStringLiteral("NoteDB")});
}

Content mainMonths()
{
    return contentOf(*globalStuff::mDb,
                     QStringLiteral("(select * from Price where priceIDDB <> '%1')").arg(globalStuff::kJournalID),
                     {QStringLiteral("DayStringDB"), QStringLiteral("DayStringhlDB"), QStringLiteral("priceIDDB")});
}

// Every equity of the main list and every month of them in the archive,
// and the window showing the mirror; a line on stderr says what is missing.
bool mirrored(ArchiveWindow &a)
{
    if (!globalStuff::aDb || !globalStuff::aDb->isOpen()) {
        std::fprintf(stderr, "mirror failed: the archive is not open\n");
        return false;
    }
    MyADB &db = *globalStuff::aDb;
    const Content equities =
        contentOf(db, QStringLiteral("aEquity"),
                  {QStringLiteral("DescriptA"), QStringLiteral("equityIDA"), QStringLiteral("NoteA")});
    const Content months =
        contentOf(db, QStringLiteral("aPrice"),
                  {QStringLiteral("DayStringA"), QStringLiteral("DayStringHLA"), QStringLiteral("priceIDA")});
    const Content wantEquities = mainEquities(), wantMonths = mainMonths();
    const bool ok = wantEquities.rows == kEquities && equities == wantEquities && months == wantMonths
                    && a.archLB->ListCount() == kEquities
                    && a.st2->text() == QStringLiteral("Working with Mirror of Brackwell database.");
    if (!ok)
        std::fprintf(stderr,
                     "mirror failed: %lld of %lld equities, %lld of %lld months copied (text %lld of %lld, "
                     "%lld of %lld bytes), %d listed, status \"%s\"\n",
                     equities.rows, wantEquities.rows, months.rows, wantMonths.rows, equities.bytes,
                     wantEquities.bytes, months.bytes, wantMonths.bytes, a.archLB->ListCount(),
                     a.st2->text().toLocal8Bit().constData());
    return ok;
}

void BM_Mirror(benchmark::State &state)
{
    ArchiveWindow *a = freshWindow();
    // Each run's copy is checked before the next one starts (untimed).
    bool ran = false, ok = true;
    bench::timed(
        state, "mirror",
        [&] {
            if (ran)
                ok = mirrored(*a) && ok;
            ran = true;
        },
        [&] { a->CreateMirror(); });
    ok = mirrored(*a) && ok;
    if (!ok) {
        bench::fail("mirror");
        state.SkipWithError("mirror failed");
    }
}

// The same copy by SQLite alone: the main file attached to a copy of the
// archive, its tables emptied and filled from the main tables in one
// transaction.
void BM_AttachCopy(benchmark::State &state)
{
    const QString target = work(QStringLiteral("attach-archive.vdb"));
    bench::timed(
        state, "attach copy",
        [&] {
            QFile::remove(target);
            QFile::copy(archiveSource(), target);
        },
        [&] {
            sqlite3 *db = nullptr;
            sqlite3_open(QFile::encodeName(target).constData(), &db);
            const QByteArray sql = QStringLiteral(
                                       "ATTACH %1 AS m; BEGIN; DELETE FROM aEquity; DELETE FROM aPrice;"
                                       "INSERT INTO aPrice (MonthA, YearA, DayStringA, DayStringHLA, priceIDA) "
                                       "SELECT MonthDB, YearDB, DayStringDB, DayStringhlDB, priceIDDB FROM m.Price "
                                       "WHERE priceIDDB IN (SELECT equityIDDB FROM m.Equity WHERE equityIDDB <> "
                                       "'00000000.000000');"
                                       "INSERT INTO aEquity (DescriptA, HighA, LowA, TargA, DivdA, PerfA, equityIDA, "
                                       "BuyA, NoteA) SELECT DescriptDB, HighDB, LowDB, TargDB, DivdDB, PerfDB, "
                                       "equityIDDB, BuyDB, NoteDB FROM m.Equity WHERE equityIDDB <> "
                                       "'00000000.000000'; COMMIT; DETACH m;")
                                       .arg(QStringLiteral("'") + plat::DataFile(globalStuff::kMainDbName)
                                            + QStringLiteral("'"))
                                       .toUtf8();
            char *error = nullptr;
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
                std::fprintf(stderr, "attach copy failed: %s\n", error);
                sqlite3_free(error);
                bench::fail("attach copy");
            }
            sqlite3_close(db);
        });
}

BENCHMARK(BM_Export)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3Export)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3Import)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mirror)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttachCopy)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void prepareMain()
{
    QDir().mkpath(plat::DataFolder());
    const QString main = plat::DataFile(globalStuff::kMainDbName);
    QFile::remove(main);
    QFile::copy(bench::sourceDb(), main);
    globalStuff::InDbName = globalStuff::kMainDbName;
    globalStuff::OpenOrCreate();
    globalStuff::LoadMosDays();
    // The list as the main window's opening loads it: every equity under its
    // sector's header row, which the mirror copies from.
    mainWindow::instance()->equityLB_Open();
    globalStuff::GetBase();
    const plat::Listbox &list = *mainWindow::instance()->equityLB;
    int listed = 0;
    for (int row = 0; row < list.ListCount(); ++row)
        listed += equityrows::isHeader(list.Cell(row, EquityCell::Text)) ? 0 : 1;
    if (listed != kEquities) {
        std::fprintf(stderr, "mirror failed: the main list holds %d equities, not %d\n", listed, kEquities);
        bench::fail("mirror");
    }
}

} // namespace

int main(int argc, char **argv)
{
    const bench::PrivateHome home;
    auto app = bench::application(argc, argv);
    plat::Timer::setScale(0);
    plat::SetMessageHandler([](const QString &text, int, const QString &) {
        std::fprintf(stderr, "message: %s\n", text.toLocal8Bit().constData());
        return 1;
    });
    globalStuff::saveload = QStringLiteral("0");
    // As the program's start does: the archive copy lists what it copies.
    ArchiveWindow::InstallListHook();
    prepareMain();
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    bench::printRatio("export", "export", "sqlite3 export", "sqlite3", bench::Unit::Milliseconds, "3");
    bench::printRatio("import", "import", "sqlite3 import", "sqlite3", bench::Unit::Milliseconds, "3");
    bench::printRatio("mirror", "mirror", "attach copy", "attach", bench::Unit::Milliseconds, "3");
    if (ArchiveWindow::exists())
        ArchiveWindow::destroyInstance();
    mainWindow::destroyInstance();
    globalStuff::aDb.reset();
    globalStuff::mDb.reset();
    return bench::anyFailed() ? 1 : 0;
}
