#include "platform/db/Database.h"

#include "platform/db/SqlSupport.h"

#include <algorithm>
#include <vector>

namespace plat::db {

using namespace detail;

Database::LargeChange::LargeChange(Database &db, Pages pages) : m_db(db)
{
    db.requireOpen();
    // A bound in KiB (negative), reached only by as many pages as the
    // change reads and writes; beyond it SQLite writes out early as usual.
    // The temporary tables' cache too: a scratch table then stays in memory,
    // and its check, copy and drop never read it back from a file.
    constexpr qint64 kLargeCacheKiB = 256 * 1024;
    const std::vector<const char *> schemas =
        pages == Pages::All ? std::vector<const char *>{"main", "temp"} : std::vector<const char *>{"temp"};
    for (const char *schema : schemas) {
        Statement stmt(db.m_handle, QStringLiteral("PRAGMA %1.cache_size").arg(QLatin1String(schema)));
        m_caches.push_back({schema, stmt.step() ? stmt.column(0).toLongLong() : 0});
    }
    for (const char *schema : schemas)
        db.exec(QStringLiteral("PRAGMA %1.cache_size = %2").arg(QLatin1String(schema)).arg(-kLargeCacheKiB));
}

Database::LargeChange::~LargeChange()
{
    if (!m_db.m_handle)
        return;
    // Only settings of the connection: a failure here changes no data.
    for (const Cache &cache : m_caches) {
        const QByteArray sql =
            QStringLiteral("PRAGMA %1.cache_size = %2").arg(QLatin1String(cache.schema)).arg(cache.size).toUtf8();
        sqlite3_exec(m_db.m_handle, sql.constData(), nullptr, nullptr, nullptr);
    }
}

Database::KeptContentDelete::KeptContentDelete(Database &db) : m_db(db)
{
    db.requireOpen();
    Statement stmt(db.m_handle, QStringLiteral("PRAGMA main.secure_delete"));
    m_setting = stmt.step() ? stmt.column(0).toLongLong() : -1;
    db.exec(QStringLiteral("PRAGMA main.secure_delete = 0"));
}

Database::KeptContentDelete::~KeptContentDelete()
{
    if (!m_db.m_handle || m_setting < 0)
        return;
    // Only a setting of the connection: a failure here changes no data.
    const QByteArray sql = QStringLiteral("PRAGMA main.secure_delete = %1").arg(m_setting).toUtf8();
    sqlite3_exec(m_db.m_handle, sql.constData(), nullptr, nullptr, nullptr);
}

// Transactions nest by counting: only the outermost one talks to SQLite.
Database::Transaction::Transaction(Database &db) : m_db(db)
{
    db.requireOpen();
    if (db.m_transactionDepth == 0) {
        db.exec(QStringLiteral("BEGIN"));
        db.m_rollbackOnly = false;
        db.m_boundAtBegin.clear();
        for (const auto &table : db.m_tables)
            if (table->m_db)
                db.m_boundAtBegin.push_back(table.get());
    }
    ++db.m_transactionDepth;
}

Database::Transaction::~Transaction()
{
    if (m_done)
        return;
    m_done = true;
    try {
        m_db.finishTransaction(false);
    } catch (...) {
        // A destructor must not throw; the rollback has been tried.
    }
}

void Database::Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    m_db.finishTransaction(true);
}

// Tables created or changed inside the transaction are gone again.
void Database::rebindAfterRollback()
{
    try {
        syncTablesFromFile();
    } catch (const DatabaseException &) {
        // The schema cannot be read again while another connection holds
        // the file: the rollback left it as it was when the transaction
        // began, and so the tables are bound as they were then (a scratch
        // table made inside it is gone), to work once the file is free.
        for (auto &table : m_tables) {
            table->clearStatements();
            const bool bound = std::find(m_boundAtBegin.begin(), m_boundAtBegin.end(), table.get())
                != m_boundAtBegin.end();
            table->m_db = bound ? this : nullptr;
        }
        throw;
    }
}

void Database::finishTransaction(bool commit)
{
    if (!m_handle || m_transactionDepth <= 0)
        return;
    if (!commit)
        m_rollbackOnly = true;
    if (--m_transactionDepth > 0)
        return;
    const bool rollback = m_rollbackOnly;
    m_rollbackOnly = false;
    const bool active = !sqlite3_get_autocommit(m_handle);
    if (!rollback && active) {
        try {
            exec(QStringLiteral("COMMIT"));
        } catch (...) {
            // A commit that fails (another connection reads the file, say)
            // leaves the transaction open: its changes would show on this
            // connection, and the next commit would write them. They go.
            if (!sqlite3_get_autocommit(m_handle)) {
                try {
                    exec(QStringLiteral("ROLLBACK"));
                } catch (...) {
                    // The commit's error is the one to give.
                }
            }
            try {
                rebindAfterRollback();
            } catch (...) {
                // Likewise.
            }
            throw;
        }
        return;
    }
    if (active)
        exec(QStringLiteral("ROLLBACK"));
    rebindAfterRollback();
    if (commit)
        throwError(SQLITE_ABORT, rollback ? QStringLiteral("The changes were rolled back: a part of them failed")
                                          : QStringLiteral("The changes were rolled back by the database"));
}

} // namespace plat::db
