#include "platform/db/Database.h"

#include "platform/db/SqlSupport.h"
#include "platform/system/Worker.h"

#include <QStringList>

#include <algorithm>
#include <exception>

namespace plat::db {

static_assert(kCannotOpen == SQLITE_CANTOPEN);

using namespace detail;

DamagedFileException::DamagedFileException(const QString &reason) : DatabaseException(SQLITE_CORRUPT, reason) {}

bool DamagedFileException::isDamage(int number)
{
    const int primary = number & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

BusyFileException::BusyFileException(int number, const QString &reason) : DatabaseException(number, reason) {}

bool BusyFileException::isBusy(int number)
{
    const int primary = number & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// An error of the check or the dump that says another connection holds
// the file, as the exception that says so; the caller rethrows any other.
static void throwIfBusy(const DatabaseException &error)
{
    if (BusyFileException::isBusy(error.number()))
        throw BusyFileException(error.number(), error.reason());
}

QString Database::Shortfall::text() const
{
    if (field.isEmpty())
        return QStringLiteral("there is no table %1").arg(table);
    if (held.isEmpty())
        return QStringLiteral("table %1 lacks the field %2").arg(table, field);
    return QStringLiteral("table %1 holds the field %2 as %3, not %4").arg(table, field, held, declared);
}

// Whether a field's length limits what it stores, so that a file that
// declares another length keeps other values than the declaration does.
static bool lengthCuts(const Field &field)
{
    return !field.keepWhole() && (field.kind() == FieldKind::String || field.kind() == FieldKind::VarChar);
}

std::vector<Database::Shortfall> Database::Shortfalls(const Database &declared) const
{
    requireOpen();
    std::vector<Shortfall> found;
    for (const auto &table : declared.tables()) {
        if (table->temporary())
            continue;
        // The file's columns of that name, their kinds and lengths; none
        // when the file has no such table (a table has at least one column).
        struct Column {
            QString name;
            FieldKind kind;
            int length;
        };
        std::vector<Column> columns;
        Statement info(m_handle, QStringLiteral("PRAGMA main.table_info(%1)").arg(quoteId(table->name())));
        while (info.step()) {
            Column column{info.column(1).toString(), FieldKind::Text, 0};
            parseDeclaredType(info.column(2).toString(), column.kind, column.length);
            columns.push_back(column);
        }
        if (columns.empty()) {
            found.push_back({table->name(), QString()});
            continue;
        }
        for (const auto &field : table->fields()) {
            const auto column = std::find_if(columns.begin(), columns.end(), [&field](const Column &c) {
                return c.name.compare(field->name(), Qt::CaseInsensitive) == 0;
            });
            if (column == columns.end()) {
                found.push_back({table->name(), field->name()});
                continue;
            }
            if (column->kind != field->kind() || (lengthCuts(*field) && column->length != field->maxLength()))
                found.push_back({table->name(), field->name(), declaredType(column->kind, column->length),
                                 declaredType(field->kind(), field->maxLength())});
        }
    }
    return found;
}

void Database::RequireSound(const Database &declared)
{
    requireOpen();
    QStringList problems;
    try {
        Statement stmt(m_handle, QStringLiteral("PRAGMA integrity_check"));
        while (stmt.step()) {
            // A row may hold several problems, one a line, under a line that
            // names the schema ("*** in database main ***").
            const QStringList lines = stmt.column(0).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString &line : lines)
                if (line != QStringLiteral("ok") && !line.startsWith(QStringLiteral("*** ")))
                    problems << line;
        }
        for (const Shortfall &shortfall : Shortfalls(declared))
            problems << shortfall.text();
    } catch (const DatabaseException &error) {
        // A file damaged where the check itself must read (its schema, say)
        // stops the check: that is the reason, in the engine's words alone.
        if (DamagedFileException::isDamage(error.number()))
            throw DamagedFileException(QStringLiteral("the integrity check could not run (%1)").arg(error.reason()));
        throwIfBusy(error);
        throw;
    }
    if (problems.isEmpty())
        return;
    const qsizetype others = problems.size() - 1;
    const QString more = others == 0 ? QString()
        : others == 1              ? QStringLiteral(", and 1 more problem")
                                   : QStringLiteral(", and %1 more problems").arg(others);
    throw DamagedFileException(problems.first() + more);
}

void Database::SoundDump(const QString &xmlPath, const Database &declared)
{
    requireOpen();
    const auto checkFirst = [&] {
        RequireSound(declared);
        try {
            dumpTo(xmlPath, nullptr);
        } catch (const DatabaseException &error) {
            throwIfBusy(error);
            throw;
        }
    };
    // A second connection sees the file as committed: with a transaction
    // open here, the dump's rows are not the ones it would check.
    if (m_transactionDepth > 0 || !sqlite3_get_autocommit(m_handle)) {
        checkFirst();
        return;
    }
    // Declared in this order so that the worker, which uses the checker's
    // connection, is joined before that connection closes.
    Database checker;
    std::exception_ptr checkFailed;
    Worker worker;
    bool beside = false;
    try {
        checker.bindHandle(openHandle(m_path, SQLITE_OPEN_READONLY), m_path);
        beside = worker.start([&] {
            try {
                checker.RequireSound(declared);
            } catch (...) {
                checkFailed = std::current_exception();
            }
        });
    } catch (const DatabaseException &error) {
        // Held by another connection: the check here would wait as long
        // and fail the same way.
        throwIfBusy(error);
    }
    if (!beside) {
        // No second connection or no thread: the check runs here first.
        checkFirst();
        return;
    }
    const auto checked = [&] {
        worker.join();
        if (checkFailed)
            std::rethrow_exception(checkFailed);
    };
    try {
        dumpTo(xmlPath, nullptr, checked);
    } catch (const DamagedFileException &) {
        throw;
    } catch (const BusyFileException &) {
        throw;
    } catch (const DatabaseException &error) {
        // A damaged file may fail the dump as well: the check's reason
        // is the one to give then.
        checked();
        throwIfBusy(error);
        throw;
    } catch (...) {
        checked();
        throw;
    }
}

} // namespace plat::db
