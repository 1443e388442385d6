#pragma once
// Small helpers over the SQLite C API shared by the database layer: a
// prepared statement that finalizes itself, error reporting as
// DatabaseException, identifier quoting and the mapping between our field
// kinds and SQLite declared types.

#include "platform/db/Database.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QVariant>

#include <vector>

namespace plat::db::detail {

[[noreturn]] void throwSqlError(sqlite3 *db, const QString &context);
[[noreturn]] void throwError(int number, const QString &message);

// A connection to the file at path, set up as every connection of ours is
// and shown to read a database; the engine's own reason when it cannot be.
sqlite3 *openHandle(const QString &path, int flags);

// SQLite's UTF-16 conversion takes a high surrogate with whatever unit
// follows it: a lone surrogate swallows the next character (in a name, the
// closing quote, which lets the rest of the text run as SQL). So no
// ill-formed UTF-16 ever reaches SQLite.
bool hasUnpairedSurrogate(QStringView text);
// The text with each unpaired surrogate replaced by U+FFFD.
QString withoutUnpairedSurrogates(const QString &text);

// "name" with inner quotes doubled, so any table or field name is one
// identifier in SQL text. A name with an unpaired surrogate is refused.
QString quoteId(const QString &name);

// Declared types keep TEXT affinity for every text kind (a type name with
// NUMERIC affinity would turn the stored text "1.50" into 1.5); the short
// kind gets INTEGER affinity, so a quoted number compares equal to it.
QString declaredType(FieldKind kind, int maxLength);
void parseDeclaredType(const QString &declared, FieldKind &kind, int &maxLength);
QString columnDefinition(const Field &field);
QString indexName(const QString &table, const QString &field);

QString kindName(FieldKind kind);
bool kindFromName(const QString &name, FieldKind &kind);

// The value as a field of this kind and length keeps it.
QString cutToField(const QString &value, FieldKind kind, int maxLength);

class Statement {
public:
    // SQL text with an unpaired surrogate is refused.
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }
    int parameterCount() const;
    void bind(int index, const QVariant &value); // 1-based
    void bindInt(int index, qint64 value);
    // Unpaired surrogates are bound as U+FFFD.
    void bindText(int index, QStringView value);
    void bindAll(const QVariantList &values);
    // Runs one step: true while a row is there, false when done.
    bool step();
    void reset();
    QVariant column(int index) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    // The bound texts in UTF-8, one buffer per parameter, held until the
    // parameter is bound again so that SQLite uses them in place. SQLite
    // would turn UTF-16 into its file's UTF-8 one character at a time and
    // into a fresh allocation; Qt's encoder copies runs of ASCII at once,
    // and the buffers keep their size from row to row.
    std::vector<QByteArray> m_texts;
    static constexpr qsizetype kKeptTextBuffer = 64 * 1024;
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

// Leaves a kept statement ready for its next use, however the use ended.
struct ResetAfterUse {
    Statement &statement;
    ~ResetAfterUse() { statement.reset(); }
};

// right(text, n): the last n characters of text. SQLite parses RIGHT as a
// keyword (of RIGHT JOIN), so the function is registered under another name
// and calls of right( in SQL text, outside quotes, are renamed to it.
void registerFunctions(sqlite3 *db);
QString renameFunctions(const QString &sql);

} // namespace plat::db::detail
