// The first run's sample import: a sample of 200 equities with 20 years of
// months each (48,000 month rows), written by the platform's table dump, is
// imported into a fresh main database. The reference does the same work by
// hand in the same run: one plain QXmlStreamReader pass over the same file,
// and SQLite's C API inserting the same rows into the same schema
// (statements prepared once, one transaction). Prints both and the ratio.

#include "BenchSupport.h"
#include "MainDbBuilder.h"

#include "platform/db/Database.h"
#include "store/MyDB.h"
#include "store/globalStuff.h"
#include "store/industries.h"
#include "store/sampleimport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>

namespace {

using bench::work;

// Compares the program's sample import with a hand-written import of the same XML file.
// writeSample produces the file once, and each benchmark's setup then creates a new main database
// at one shared target path. The program imports through globalStuff::mDb, the reference through
// an SQLite connection of its own, so freshTarget drops globalStuff::mDb before it replaces the
// file. Equity rows and month rows share one table of twelve columns and are told apart by the
// first column, which holds none in a month row.
const QString samplePath = work(QStringLiteral("samples.xml"));
const QString targetPath = work(QStringLiteral("target.vdb"));

// The sample file: per equity one equity row, then its months.
void writeSample()
{
    plat::db::Database db;
    db.Create(work(QStringLiteral("sample-source.db")));
    auto table = std::make_unique<plat::db::Table>(QStringLiteral("xmltmp"));
    // Fields are filled and read back by position, so this order must agree with referenceImport:
    // 0 to 6 hold equity values, 7 the equity's id, 8 and 9 month and year, 10 and 11 the two day
    // strings.
    const std::pair<const char *, int> fields[] = {{"a", 45}, {"b", 7},  {"c", 7}, {"d", 8},
                                                   {"e", 7},  {"f", 7},  {"g", 16}, {"h", 15},
                                                   {"i", 2},  {"j", 4},  {"k", 500}, {"l", 500}};
    for (const auto &[name, length] : fields)
        table->addField(QString::fromLatin1(name), plat::db::FieldKind::String, length);
    plat::db::Table *t = db.CreateTable(std::move(table));
    QRandomGenerator rng(42);
    const QString none = QStringLiteral("none");
    // One transaction spans all 48,200 rows, 200 equities and 48,000 months, so they are not
    // committed one by one.
    plat::db::Database::Transaction tx(db);
    for (int e = 0; e < 200; ++e) {
        // For e = 0 this gives 20040101.100000 and for e = 28, where the remainder wraps,
        // 20040101.100028. The part after the dot keeps ids distinct, and the 15 characters just
        // fill the id field.
        const QString id = QStringLiteral("2004%1.%2").arg(e % 28 + 101, 4, 10, QLatin1Char('0')).arg(100000 + e);
        const QStringList equity = {QStringLiteral("SYM%1.L - Company %1 plc").arg(e), "123.45", "99.5", "150",
                                    "2.5", "0", "aOutPerform7", id, none, none, none, none};
        t->SetBlank();
        for (int f = 0; f < 12; ++f)
            t->fields()[size_t(f)]->setString(equity[f]);
        t->AddRecord();
        for (int year = 2004; year < 2024; ++year)
            for (int month = 1; month <= 12; ++month) {
                t->SetBlank();
                for (int f = 0; f < 7; ++f)
                    t->fields()[size_t(f)]->setString(none);
                // A month row repeats its equity's id here; this is what ties the month to the
                // equity after the import.
                t->fields()[7]->setString(id);
                t->fields()[8]->setString(QString::number(month));
                t->fields()[9]->setString(QString::number(year));
                t->fields()[10]->setString(bench::dayString(rng, month, false));
                t->fields()[11]->setString(bench::dayString(rng, month, true));
                t->AddRecord();
            }
    }
    tx.commit();
    db.DumpTable(QStringLiteral("xmltmp"), samplePath);
}

// A fresh main database as a first run has it.
void freshTarget()
{
    // The previous run leaves the target open in mDb, so it is released before the file is
    // removed.
    globalStuff::mDb.reset();
    QFile::remove(targetPath);
    {
        // Closed again at the end of the scope: the file is left with its schema for whichever
        // importer opens it next.
        MyDB db;
        db.Create(targetPath);
    }
}

// Makes the fresh file the program's current database. The reference leaves this step out, since
// it writes the file through its own connection.
void openTarget()
{
    globalStuff::mDb = std::make_unique<MyDB>();
    globalStuff::mDb->Open(targetPath);
    globalStuff::holidays = QStringLiteral("1 0 0 0 0 0 1");
    globalStuff::windowsizeposition = QStringLiteral("5 0 0");
}

void BM_SampleImport(benchmark::State &state)
{
    bench::timed(
        state, "sample import",
        [] {
            freshTarget();
            openTarget();
        },
        [] {
            if (globalStuff::ImportSample(samplePath).outcome != globalStuff::SampleImport::Imported)
                std::fprintf(stderr, "sample import failed\n");
        });
    globalStuff::mDb.reset();
}

// The same rows by hand: one reader pass, prepared inserts, one transaction.
void referenceImport()
{
    sqlite3 *db = nullptr;
    sqlite3_open(targetPath.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *equity = nullptr, *price = nullptr;
    // BuyDB is a fixed '0', so eight columns take only seven parameters, with PerfDB as the sixth
    // and equityIDDB as the seventh.
    sqlite3_prepare_v2(db,
                       "INSERT INTO Equity (DescriptDB, HighDB, LowDB, TargDB, DivdDB, BuyDB, PerfDB, equityIDDB) "
                       "VALUES (?, ?, ?, ?, ?, '0', ?, ?)",
                       -1, &equity, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO Price (MonthDB, YearDB, DayStringDB, DayStringhlDB, priceIDDB) "
                       "VALUES (?, ?, ?, ?, ?)",
                       -1, &price, nullptr);
    // sqlite3_bind_text16 wants the length in bytes, two for each UTF-16 unit: a text of 3 units
    // passes 6. SQLITE_TRANSIENT makes SQLite copy the text, so the string may change afterwards.
    auto bind = [](sqlite3_stmt *s, int column, const QString &text) {
        sqlite3_bind_text16(s, column, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    };

    QFile file(samplePath);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&file);
    // Reused from row to row, which relies on each R element bringing its twelve V elements in
    // column order.
    std::array<QString, 12> values;
    // Inside an R element this is the index of the next value, from 0 to 11, and 12 once the row
    // is full; -1 means outside a row, where V elements are ignored.
    int column = -1;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("R"))
                column = 0;
            else if (column >= 0 && column < 12 && reader.name() == QLatin1String("V"))
                values[size_t(column++)] = reader.readElementText();
        } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("R")) {
            column = -1;
            // An equity has its description here, such as SYM0.L - Company 0 plc, while none in
            // any letter case marks a month.
            if (values[0].compare(QLatin1String("none"), Qt::CaseInsensitive) != 0) {
                for (int f = 0; f < 5; ++f)
                    bind(equity, f + 1, values[size_t(f)]);
                // values[5] is passed over because the statement already supplies BuyDB, so from
                // here parameter and array index are equal.
                bind(equity, 6, values[6]);
                bind(equity, 7, values[7]);
                sqlite3_step(equity);
                sqlite3_reset(equity);
            } else {
                sqlite3_bind_int(price, 1, values[8].toInt());
                sqlite3_bind_int(price, 2, values[9].toInt());
                bind(price, 3, values[10]);
                bind(price, 4, values[11]);
                bind(price, 5, values[7]);
                sqlite3_step(price);
                sqlite3_reset(price);
            }
        }
    }
    // Both statements must be finalized before sqlite3_close, which refuses to close a connection
    // that still has some.
    sqlite3_finalize(equity);
    sqlite3_finalize(price);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void BM_Reference(benchmark::State &state)
{
    // Only creating the empty database is setup; opening it, preparing the statements and
    // committing are part of the reference's time.
    bench::timed(state, "reader and C API", [] { freshTarget(); }, [] { referenceImport(); });
}

BENCHMARK(BM_SampleImport)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::PrivateHome home;
    QCoreApplication app(argc, argv);
    // Written once before the benchmarks, so both read the same file and its creation is not
    // timed.
    writeSample();
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    bench::printRatio("sample import", "sample import", "reader and C API", "reference", bench::Unit::Milliseconds,
                      "2");
    return 0;
}
