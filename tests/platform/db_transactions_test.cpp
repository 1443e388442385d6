// Transactions, and the settings a large change or a kept content delete gives back.

#include "DbTestFixture.h"

#include "platform/system/Timer.h"
#include "support/DamagedPages.h"

#include <optional>

using namespace plat::db;
using namespace dbtest;

namespace {

TEST_F(DbTest, TransactionsCommitOnlyWhenTheOutermostCommits)
{
    createSample();
    {
        Database::Transaction outer(db);
        addEquity(db, QStringLiteral("T1"), QStringLiteral("kept?"));
        {
            Database::Transaction inner(db);
            addEquity(db, QStringLiteral("T2"), QStringLiteral("kept?"));
            inner.commit();
        }
        EXPECT_EQ(db.eq->RecordCount(), 4);
    } // no commit: everything goes
    EXPECT_EQ(db.eq->RecordCount(), 2);

    {
        Database::Transaction outer(db);
        addEquity(db, QStringLiteral("T3"), QStringLiteral("lost"));
        { Database::Transaction inner(db); } // an inner part failed
        EXPECT_THROW(outer.commit(), plat::DatabaseException);
    }
    EXPECT_EQ(db.eq->RecordCount(), 2);

    {
        Database::Transaction outer(db);
        addEquity(db, QStringLiteral("T4"), QStringLiteral("kept"));
        outer.commit();
    }
    db.Close();
    db.Open(path());
    EXPECT_EQ(db.eq->RecordCount(), 3);
}

// Another program takes the file while a transaction is open: the change
// fails, and the rollback cannot read the file's schema again while that
// program holds it. The table objects stay bound as they were, so once it
// is done they work as before.
TEST_F(DbTest, ARollbackWhileAnotherProgramHoldsTheFileLeavesTheTablesBound)
{
    createSample();
    // Opened again under a small timer scale: SQLite's wait for the lock,
    // 2 s, comes down to 10 ms.
    plat::Timer::setScale(0.005);
    db.Close();
    db.Open(path());
    {
        std::optional<damaged::HeldFile> held;
        {
            Database::Transaction tx(db);
            held.emplace(path());
            EXPECT_THROW(addEquity(db, QStringLiteral("T1"), QStringLiteral("lost")), plat::DatabaseException);
        } // rolled back while the file is held
    }
    plat::Timer::setScale(1.0);
    ASSERT_NE(db.table(QStringLiteral("Equity")), nullptr);
    EXPECT_EQ(db.eq->RecordCount(), 2);
    addEquity(db, QStringLiteral("T2"), QStringLiteral("kept"));
    EXPECT_EQ(db.eq->RecordCount(), 3);
}

// A commit that another program's read stops ("database is locked"): the
// transaction's changes go, on this connection too, and the next
// transaction commits only its own.
TEST_F(DbTest, ACommitThatFailsRollsTheChangesBack)
{
    createSample();
    plat::Timer::setScale(0.01);
    {
        damaged::HeldFile held(path(), damaged::HeldFile::Reading);
        Database::Transaction tx(db);
        addEquity(db, QStringLiteral("T1"), QStringLiteral("lost"));
        EXPECT_THROW(tx.commit(), plat::DatabaseException);
        EXPECT_EQ(db.eq->RecordCount(), 2);
    }
    plat::Timer::setScale(1.0);
    {
        Database::Transaction tx(db);
        addEquity(db, QStringLiteral("T2"), QStringLiteral("kept"));
        tx.commit();
    }
    db.Close();
    db.Open(path());
    EXPECT_EQ(db.eq->RecordCount(), 3);
}

TEST_F(DbTest, DroppingAFullTableGoesOrStaysWithItsTransaction)
{
    createSample();
    {
        Database::Transaction tx(db);
        db.DropTable(QStringLiteral("Price"));
        EXPECT_EQ(db.table(QStringLiteral("Price")), nullptr);
    } // rolled back: the table and its rows are back
    ASSERT_NE(db.table(QStringLiteral("Price")), nullptr);
    EXPECT_EQ(db.prc->RecordCount(), 8);

    db.DropTable(QStringLiteral("Price"));
    db.Close();
    db.Open(path());
    EXPECT_EQ(db.table(QStringLiteral("Price")), nullptr);
    EXPECT_EQ(db.eq->RecordCount(), 2);
}

TEST_F(DbTest, ALargeChangeGivesTheCacheBackAsItWas)
{
    createSample();
    const auto cache = [this](const char *schema) {
        auto c = db.SqlSelect(QStringLiteral("PRAGMA %1.cache_size").arg(QLatin1String(schema)));
        return c->field(c->fieldNames().first());
    };
    db.SqlExecute(QStringLiteral("PRAGMA cache_size = -3000"));
    const QString temp = cache("temp");
    {
        Database::LargeChange large(db);
        EXPECT_NE(cache("main"), QStringLiteral("-3000"));
        EXPECT_NE(cache("temp"), temp);
        {
            Database::LargeChange nested(db);
        }
        EXPECT_NE(cache("main"), QStringLiteral("-3000"));
    }
    EXPECT_EQ(cache("main"), QStringLiteral("-3000"));
    EXPECT_EQ(cache("temp"), temp);
    // One that writes only temporary tables leaves the file's cache alone.
    {
        Database::LargeChange scratch(db, Database::LargeChange::Pages::Temporary);
        EXPECT_EQ(cache("main"), QStringLiteral("-3000"));
        EXPECT_NE(cache("temp"), temp);
    }
    EXPECT_EQ(cache("main"), QStringLiteral("-3000"));
    EXPECT_EQ(cache("temp"), temp);
}

TEST_F(DbTest, AKeptContentDeleteLeavesFreedPagesAndGivesTheSettingBack)
{
    createSample();
    const auto secureDelete = [this] {
        auto c = db.SqlSelect(QStringLiteral("PRAGMA main.secure_delete"));
        return c->field(c->fieldNames().first());
    };
    db.SqlExecute(QStringLiteral("PRAGMA main.secure_delete = 1"));
    {
        Database::KeptContentDelete kept(db);
        EXPECT_EQ(secureDelete(), QStringLiteral("0"));
        db.eq->DeleteAllRecords();
        addEquity(db, QStringLiteral("NEW1"), QStringLiteral("New"));
    }
    EXPECT_EQ(secureDelete(), QStringLiteral("1"));
    EXPECT_EQ(db.eq->RecordCount(), 1);
}

} // namespace
