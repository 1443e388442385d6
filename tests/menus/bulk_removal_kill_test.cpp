// A bulk archive-and-remove run killed with SIGKILL in its middle loses no
// equity: each is whole in the main file, or gone from it and whole in the
// archive. The run goes on in a child process (this test program run again
// for the one child test below), which the parent kills once the main file
// shows that part of the equities are gone.

#include "MenuFixture.h"

#include "platform/system/Settings.h"
#include "store/MyDB.h"
#include "store/journal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kEquities = 400;
constexpr int kMonths = 12;
const char *kChildVariable = "BRACKWELL_BULK_KILL_CHILD";

QString idOf(int i) { return QStringLiteral("20080101.%1").arg(i, 6, 10, QLatin1Char('0')); }

// Equities left in a main file, read while the child writes it; -1 while
// the file is busy.
int equitiesIn(const QString &path)
{
    sqlite3 *db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "select count(*) from Equity", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            count = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return count;
}

struct Held {
    int rows = 0, months = 0;
};

Held held(plat::db::Database &db, const QString &equities, const QString &idField, const QString &prices,
          const QString &priceIdField, const QString &id)
{
    auto rows = db.SqlSelect(QStringLiteral("select * from %1 where %2 = ?").arg(equities, idField), {id});
    auto months = db.SqlSelect(QStringLiteral("select * from %1 where %2 = ?").arg(prices, priceIdField), {id});
    return {rows->RecordCount(), months->RecordCount()};
}

} // namespace

// The child's part: a portfolio, every equity highlighted, archive and
// remove. It tells the parent where its files are and when it starts.
TEST_F(MenuTest, BulkRemovalKillChild)
{
    if (qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP() << "runs only as the child of BulkRemovalSurvivesSigkill";
    plat::db::Database &db = *globalStuff::mDb;
    {
        plat::db::Database::Transaction tx(db);
        for (int i = 0; i < kEquities; ++i) {
            db.SqlExecute(QStringLiteral("insert into Equity (DescriptDB, HighDB, LowDB, TargDB, DivdDB, PerfDB, "
                                         "equityIDDB, BuyDB, NoteDB) values (?, '2', '1', '3', '0', 'kNot Rated0', ?, "
                                         "'0', '')"),
                          {QStringLiteral("E%1 - Equity %1").arg(i), idOf(i)});
            for (int m = 1; m <= kMonths; ++m)
                db.SqlExecute(QStringLiteral("insert into Price (MonthDB, YearDB, DayStringDB, DayStringhlDB, "
                                             "priceIDDB) values (?, 2008, '/011/', '/', ?)"),
                              {m, idOf(i)});
        }
        tx.commit();
    }
    globalStuff::GetBase();
    App::_mrsM_Action(0);
    App::_mrsM_Action(1);
    std::printf("DATA %s\nREADY\n", qPrintable(plat::DataFolder()));
    std::fflush(stdout);
    App::_mrsM_Action(4);
    std::printf("FINISHED\n");
    std::fflush(stdout);
}

TEST(BulkRemovalKillTest, BulkRemovalSurvivesSigkill)
{
    if (!qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP() << "the child runs only its own part";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MenuTest.BulkRemovalKillChild")});
    ASSERT_TRUE(child.waitForStarted());

    QString folder;
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains("READY\n") && clock.elapsed() < 60000 && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        out += child.readAllStandardOutput();
    }
    for (const QByteArray &line : out.split('\n'))
        if (line.startsWith("DATA "))
            folder = QString::fromLocal8Bit(line.mid(5));
    ASSERT_FALSE(folder.isEmpty()) << out.constData();
    const QString mainFile = folder + QStringLiteral("/") + globalStuff::kMainDbName;

    // Kill once some, not all, equities are gone from the main file, watched
    // in steps of 2 ms: a busy machine slows the child as much as the
    // watch, and a moment missed fails the test below.
    int left = kEquities;
    while (child.state() == QProcess::Running && clock.elapsed() < 120000) {
        left = equitiesIn(mainFile);
        if (left >= 0 && left < kEquities - 10)
            break;
        QThread::msleep(2);
    }
    child.kill();
    child.waitForFinished(10000);
    out += child.readAllStandardOutput();
    ASSERT_FALSE(out.contains("FINISHED")) << "the run ended before it could be killed";

    MyDB mainDb;
    mainDb.Open(mainFile);
    MyADB archive;
    archive.Open(folder + QStringLiteral("/") + globalStuff::kArchiveDbName);
    int removed = 0;
    for (int i = 0; i < kEquities; ++i) {
        const QString id = idOf(i);
        const Held m = held(mainDb, QStringLiteral("Equity"), QStringLiteral("equityIDDB"), QStringLiteral("Price"),
                            QStringLiteral("priceIDDB"), id);
        const Held a = held(archive, QStringLiteral("aEquity"), QStringLiteral("equityIDA"), QStringLiteral("aPrice"),
                            QStringLiteral("priceIDA"), id);
        const bool wholeInMain = m.rows == 1 && m.months == kMonths;
        const bool movedWhole = m.rows == 0 && m.months == 0 && a.rows == 1 && a.months == kMonths;
        EXPECT_TRUE(wholeInMain || movedWhole) << id.toStdString() << " main " << m.rows << "/" << m.months
                                               << " archive " << a.rows << "/" << a.months;
        removed += movedWhole ? 1 : 0;
    }
    EXPECT_GT(removed, 0);
    EXPECT_LT(removed, kEquities);
    mainDb.Close();
    archive.Close();
    QDir(folder).removeRecursively();
}
