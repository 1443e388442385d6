#include "platform/db/Database.h"

#include "platform/db/SqlSupport.h"
#include "platform/system/Timer.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cctype>

namespace plat::db {

using namespace detail;

Database::Database() = default;

Database::~Database()
{
    Close();
}

void Database::adoptTable(std::unique_ptr<Table> table)
{
    table->m_declared = true;
    m_tables.push_back(std::move(table));
}

void Database::requireOpen() const
{
    if (!m_handle)
        throwError(SQLITE_MISUSE, QStringLiteral("The database is not open"));
}

void Database::exec(const QString &sql)
{
    requireOpen();
    Statement stmt(m_handle, sql);
    while (stmt.step()) {
    }
}

// A connection to the file at path, set up as every connection of ours is;
// SQLite's result code. On failure handle may still need closing.
static int openConnection(const QString &path, int flags, sqlite3 *&handle)
{
    handle = nullptr;
    // A connection belongs to one Database object, which one thread uses:
    // SQLite need not lock the connection around each of its calls.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(handle, 1);
        constexpr int kBusyWaitMs = 2000;
        sqlite3_busy_timeout(handle, plat::Timer::scaled(kBusyWaitMs));
    }
    return rc;
}

sqlite3 *detail::openHandle(const QString &path, int flags)
{
    sqlite3 *handle = nullptr;
    const int rc = openConnection(path, flags, handle);
    if (rc != SQLITE_OK) {
        const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(handle);
        // The reason is the engine's words alone, here and below.
        throw plat::DatabaseException(rc, QStringLiteral("Cannot open the database %1: %2").arg(path, message),
                                      message);
    }
    // SQLite reads the file lazily: a file that is not a database shows
    // itself only at the first statement, so one runs here.
    sqlite3_stmt *probe = nullptr;
    int check = sqlite3_prepare_v2(handle, "PRAGMA schema_version", -1, &probe, nullptr);
    if (check == SQLITE_OK)
        check = sqlite3_step(probe) == SQLITE_ROW ? SQLITE_OK : sqlite3_extended_errcode(handle);
    sqlite3_finalize(probe);
    if (check != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_close_v2(handle);
        throw plat::DatabaseException(check, QStringLiteral("Cannot open the database %1: %2").arg(path, message),
                                      message);
    }
    try {
        registerFunctions(handle);
    } catch (...) {
        sqlite3_close_v2(handle);
        throw;
    }
    return handle;
}

void Database::bindHandle(sqlite3 *handle, const QString &path)
{
    static std::atomic<quint64> openings{0};
    m_opening = ++openings;
    m_handle = handle;
    m_path = path;
    m_transactionDepth = 0;
    m_rollbackOnly = false;
}

void Database::Create(const QString &path, int schemaVersion)
{
    Close();
    if (QFileInfo::exists(path))
        throwError(SQLITE_CANTOPEN, QStringLiteral("Cannot create the database %1: the file exists").arg(path));
    bindHandle(openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), path);
    try {
        Transaction tx(*this);
        for (const auto &table : m_tables) {
            table->m_db = this;
            table->createInFile();
        }
        // In the same commit: each commit waits for the disk several times.
        if (schemaVersion > 0)
            setSchemaVersion(schemaVersion);
        tx.commit();
    } catch (...) {
        Close();
        QFile::remove(path);
        throw;
    }
}

void Database::Open(const QString &path)
{
    Close();
    if (!QFileInfo(path).isFile())
        throwError(SQLITE_CANTOPEN, QStringLiteral("Cannot open the database %1: no such file").arg(path));
    bindHandle(openHandle(path, SQLITE_OPEN_READWRITE), path);
    try {
        syncTablesFromFile();
    } catch (...) {
        Close();
        throw;
    }
}

void Database::syncTablesFromFile()
{
    for (auto &table : m_tables) {
        table->clearStatements();
        if (!table->m_pendingCreate)
            table->m_db = nullptr;
    }
    // The file's tables, then the connection's temporary ones.
    for (const bool temporary : {false, true}) {
        Statement stmt(m_handle, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")
                                     .arg(temporary ? QStringLiteral("temp") : QStringLiteral("main")));
        while (stmt.step()) {
            const QString name = stmt.column(0).toString();
            Table *table = nullptr;
            for (auto &t : m_tables) {
                if (t->m_name.compare(name, Qt::CaseInsensitive) == 0 && t->m_temporary == temporary)
                    table = t.get();
            }
            if (!table) {
                m_tables.push_back(std::make_unique<Table>(name));
                table = m_tables.back().get();
                table->m_temporary = temporary;
            }
            table->m_db = this;
            table->m_pendingCreate = false;
            table->syncFromFile();
        }
    }
}

void Database::Close()
{
    // Statements must go before the connection they belong to.
    m_kept.clear();
    m_dataVersion.reset();
    for (auto &table : m_tables)
        table->clearStatements();
    if (m_handle)
        sqlite3_close_v2(m_handle);
    m_handle = nullptr;
    m_opening = 0;
    m_transactionDepth = 0;
    m_rollbackOnly = false;
    // Tables found in the file (not declared) belong to that file alone.
    std::erase_if(m_tables, [](const std::unique_ptr<Table> &t) { return !t->m_declared; });
    for (auto &table : m_tables) {
        table->m_db = nullptr;
        table->m_pendingCreate = false;
    }
}

void Database::Flush()
{
    requireOpen();
}

// The schema version a connection's file carries in its header.
static int userVersion(sqlite3 *handle)
{
    Statement stmt(handle, QStringLiteral("PRAGMA user_version"));
    return stmt.step() ? stmt.column(0).toInt() : 0;
}

int Database::SchemaVersion() const
{
    requireOpen();
    return userVersion(m_handle);
}

int Database::FileSchemaVersion(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return -1;
    // Opened as Open opens it (a journal left behind is rolled back), but
    // only the header's version is read.
    sqlite3 *handle = nullptr;
    int version = -1;
    if (openConnection(path, SQLITE_OPEN_READWRITE, handle) == SQLITE_OK) {
        try {
            version = userVersion(handle);
        } catch (const DatabaseException &) {
            // Not a database, or locked: no version to be read.
        }
    }
    sqlite3_close_v2(handle);
    return version;
}

void Database::setSchemaVersion(int version)
{
    exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// Whether the text, after blanks, may start with one of the (lower-case)
// letters: a look at one character that spares the patterns below for the
// inserts and updates that make up nearly every call. A character beyond
// ASCII is left to the pattern, which folds some of them to ASCII letters.
static bool startsWithOneOf(QStringView sql, const char *letters)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i].unicode() < 128 && std::isspace(sql[i].unicode()))
        ++i;
    if (i >= sql.size())
        return false;
    const char16_t c = sql[i].unicode();
    if (c >= 128)
        return true;
    for (const char *l = letters; *l; ++l)
        if (std::tolower(c) == *l)
            return true;
    return false;
}

void Database::SqlExecute(const QString &sql, const QVariantList &params)
{
    const QString command = sql.trimmed();
    static const QRegularExpression warningMode(QStringLiteral(R"(^set\s+property\s+warningmode\s+to\s+false$)"),
                                                QRegularExpression::CaseInsensitiveOption);
    // The engine we replace had a warning mode; ours has none to switch off.
    if (startsWithOneOf(command, "s") && warningMode.match(command).hasMatch())
        return;
    if (command.compare(QLatin1String("DEFRAGMENT"), Qt::CaseInsensitive) == 0
        || command.compare(QLatin1String("COMPACT"), Qt::CaseInsensitive) == 0) {
        exec(QStringLiteral("VACUUM"));
        return;
    }
    requireOpen();
    // Statements may change the schema; keep the table objects in step.
    static const QRegularExpression schemaChange(QStringLiteral(R"(^\s*(create|drop|alter)\b)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    if (startsWithOneOf(sql, "cda") && schemaChange.match(sql).hasMatch()) {
        // A kept statement names the columns of the schema it was made for.
        m_kept.clear();
        {
            Statement stmt(m_handle, renameFunctions(sql));
            stmt.bindAll(params);
            while (stmt.step()) {
            }
        }
        syncTablesFromFile();
        return;
    }
    Statement &stmt = keptStatement(renameFunctions(sql));
    ResetAfterUse reset{stmt};
    stmt.bindAll(params);
    while (stmt.step()) {
    }
}

std::optional<Database::ContentMark> Database::contentMark()
{
    if (!m_handle || m_transactionDepth > 0 || !sqlite3_get_autocommit(m_handle))
        return std::nullopt;
    // Reading the pragma starts a read of the file, which brings the
    // connection's own data version up to date with other connections'
    // commits; that version also counts this connection's commits, schema
    // changes included.
    qint64 others = 0;
    try {
        if (!m_dataVersion)
            m_dataVersion = std::make_unique<Statement>(m_handle, QStringLiteral("PRAGMA data_version"));
        ResetAfterUse reset{*m_dataVersion};
        if (!m_dataVersion->step())
            return std::nullopt;
        others = sqlite3_column_int64(m_dataVersion->get(), 0);
    } catch (const plat::Exception &) {
        return std::nullopt;
    }
    unsigned int version = 0;
    if (sqlite3_file_control(m_handle, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return std::nullopt;
    return ContentMark{m_opening, version, others, sqlite3_total_changes64(m_handle)};
}

Statement &Database::keptStatement(const QString &sql)
{
    requireOpen();
    const auto found = std::find_if(m_kept.begin(), m_kept.end(), [&sql](const auto &kept) { return kept.first == sql; });
    if (found != m_kept.end()) {
        std::rotate(found, found + 1, m_kept.end());
        return *m_kept.back().second;
    }
    auto stmt = std::make_unique<Statement>(m_handle, sql);
    // A text built around its values would fill the list with statements
    // that never come back; a few dozen cover the writers that repeat.
    constexpr size_t kKept = 24;
    if (m_kept.size() >= kKept)
        m_kept.erase(m_kept.begin());
    m_kept.emplace_back(sql, std::move(stmt));
    return *m_kept.back().second;
}

Table *Database::table(const QString &name) const
{
    for (const auto &t : m_tables) {
        if (t->m_name.compare(name, Qt::CaseInsensitive) == 0 && (!isOpen() || t->m_db))
            return t.get();
    }
    return nullptr;
}

void Database::DropTable(const QString &name)
{
    requireOpen();
    Table *target = table(name);
    if (!target)
        throwError(SQLITE_ERROR, QStringLiteral("No table %1").arg(name));
    target->clearStatements();
    if (!target->m_pendingCreate) {
        // Emptied first: SQLite empties a table of many rows in one sweep,
        // while its DROP TABLE also keeps a statement journal of every page
        // it frees (a scratch table of 48,000 rows: milliseconds against a
        // tenth of a second). Both go or stay together.
        Transaction tx(*this);
        exec(QStringLiteral("DELETE FROM ") + target->quotedName());
        exec(QStringLiteral("DROP TABLE ") + target->quotedName());
        tx.commit();
    }
    if (target->m_declared) {
        target->m_db = nullptr;
        target->m_pendingCreate = false;
    } else {
        std::erase_if(m_tables, [target](const std::unique_ptr<Table> &t) { return t.get() == target; });
    }
}

Table *Database::insertTable(std::unique_ptr<Table> table)
{
    // An object left behind by a dropped table of that name gives way.
    std::erase_if(m_tables, [&table](const std::unique_ptr<Table> &t) {
        return !t->m_declared && !t->m_db && t->m_name.compare(table->m_name, Qt::CaseInsensitive) == 0;
    });
    m_tables.push_back(std::move(table));
    return m_tables.back().get();
}

Table *Database::CreateTable(std::unique_ptr<Table> table)
{
    requireOpen();
    if (!table)
        throwError(SQLITE_MISUSE, QStringLiteral("No table given"));
    if (Table *existing = this->table(table->name()); existing && existing->m_db)
        throwError(SQLITE_ERROR, QStringLiteral("The table %1 exists already").arg(table->name()));
    Table *raw = insertTable(std::move(table));
    try {
        Transaction tx(*this);
        raw->m_db = this;
        raw->createInFile();
        tx.commit();
    } catch (...) {
        std::erase_if(m_tables, [raw](const std::unique_ptr<Table> &t) { return t.get() == raw; });
        throw;
    }
    return raw;
}


} // namespace plat::db
