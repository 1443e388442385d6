/*
 * Carries text, values and errors between the database layer and SQLite's C interface. SQL and
 * names holding an unpaired surrogate are refused before SQLite sees them, while bound text and
 * the result of right_chars are repaired instead. A Statement is prepared once, then bound,
 * stepped, read and reset for each use; its bound text stays in buffers it owns, which SQLite
 * reads in place. Field kinds go into the file as declared type names and are recovered by parsing
 * those names. SQL that calls right( has to pass through renameFunctions and run on a connection
 * where registerFunctions has been called.
 */
#include "platform/db/SqlSupport.h"

#include <QRegularExpression>
#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::db::detail {

// Call this straight after the failing SQLite call: the code and message are the connection's
// latest, and another call on it may replace them.
void throwSqlError(sqlite3 *db, const QString &context)
{
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_ERROR;
    const QString engine = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no database");
    // The engine's own text is passed a second time without the context, so a handler need not cut
    // it out of the full message.
    throw DatabaseException(code, context.isEmpty() ? engine : context + QStringLiteral(": ") + engine, engine);
}

void throwError(int number, const QString &message)
{
    throw DatabaseException(number, message);
}

// Whether any unit of the block is a surrogate. Every bound text passes
// through here, so eight units are checked at once where the processor
// allows.
static bool anySurrogate(const char16_t *p, qsizetype n)
{
    // Both loops share this index. With SSE2, 20 units go as two blocks and i stops at 16, leaving
    // four for the plain loop; without it the plain loop takes the whole text.
    qsizetype i = 0;
#if defined(__SSE2__)
    // The top five bits are the same for D800 to DFFF and for nothing else: 0xDC41 & 0xF800 is
    // 0xD800, but 0xE000 & 0xF800 stays 0xE000.
    const __m128i mask = _mm_set1_epi16(short(0xF800));
    const __m128i surrogate = _mm_set1_epi16(short(0xD800));
    __m128i found = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        // An unaligned load, since a view may begin at any unit of a string.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        found = _mm_or_si128(found, _mm_cmpeq_epi16(_mm_and_si128(v, mask), surrogate));
    }
    if (_mm_movemask_epi8(found) != 0)
        return true;
#endif
    unsigned rest = 0;
    for (; i < n; ++i)
        rest |= unsigned((p[i] & 0xF800) == 0xD800);
    return rest != 0;
}

bool hasUnpairedSurrogate(QStringView text)
{
    // Text without surrogates is settled by the fast scan; only the rest needs the walk that tells
    // pairs from halves.
    const qsizetype n = text.size();
    if (!anySurrogate(text.utf16(), n))
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0xD800 || c > 0xDFFF)
            continue;
        // A low surrogate met here is unpaired, because the low half of a proper pair was skipped
        // along with its high half. A high one at the very end has no partner either.
        if (!QChar::isHighSurrogate(c) || i + 1 >= n || !QChar::isLowSurrogate(text[i + 1].unicode()))
            return true;
        ++i;
    }
    return false;
}

QString withoutUnpairedSurrogates(const QString &text)
{
    if (!hasUnpairedSurrogate(text))
        return text;
    QString out = text;
    // The length stays right throughout, since U+FFFD is one unit and replaces one unit.
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = out[i].unicode();
        if (c < 0xD800 || c > 0xDFFF)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(out[i + 1].unicode()))
            ++i;
        else
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

QString quoteId(const QString &name)
{
    // The check comes before quoting, and the message shows the repaired name, so the error text
    // is itself well-formed.
    if (hasUnpairedSurrogate(name))
        throwError(SQLITE_MISUSE, QStringLiteral("The name \"%1\" holds a broken character (an unpaired UTF-16 surrogate)")
                                      .arg(withoutUnpairedSurrogates(name)));
    QString inner = name;
    // A name a"b becomes "a""b", which SQLite reads back as a"b.
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString declaredType(FieldKind kind, int maxLength)
{
    // Short drops maxLength, so parseDeclaredType gives 0 for it. The text kinds write even a
    // zero, as in TEXT(0), which reads back as no limit.
    switch (kind) {
    case FieldKind::String:
        return QStringLiteral("CHAR(%1)").arg(maxLength);
    case FieldKind::VarChar:
        return QStringLiteral("VARCHAR(%1)").arg(maxLength);
    case FieldKind::Text:
        return QStringLiteral("TEXT(%1)").arg(maxLength);
    case FieldKind::Short:
        return QStringLiteral("SMALLINT");
    }
    return QStringLiteral("TEXT");
}

void parseDeclaredType(const QString &declared, FieldKind &kind, int &maxLength)
{
    // The name is matched lazily so that spaces before the bracket stay out of it: "varchar ( 45
    // )" gives VARCHAR and 45. "DECIMAL(10,2)" does not match, so the whole string serves as the
    // name, the length is 0 and the kind ends up as Text.
    static const QRegularExpression re(QStringLiteral(R"(^\s*([A-Za-z ]+?)\s*(?:\(\s*(\d+)\s*\))?\s*$)"));
    const auto m = re.match(declared);
    const QString name = m.hasMatch() ? m.captured(1).toUpper() : declared.toUpper();
    // A type without a length has an empty second capture, which toInt turns into 0; so does a
    // number too large for an int.
    maxLength = m.hasMatch() ? m.captured(2).toInt() : 0;
    // The exact names are tried first, then INT anywhere in the name, which catches SMALLINT,
    // INTEGER and BIGINT. What remains counts as Text.
    if (name == QLatin1String("VARCHAR") || name == QLatin1String("CHARACTER VARYING"))
        kind = FieldKind::VarChar;
    else if (name == QLatin1String("CHAR") || name == QLatin1String("CHARACTER"))
        kind = FieldKind::String;
    else if (name.contains(QLatin1String("INT")))
        kind = FieldKind::Short;
    else
        kind = FieldKind::Text;
    if (kind == FieldKind::Short)
        maxLength = 0;
}

QString columnDefinition(const Field &field)
{
    // The default gives rows already in the table a 0 or an empty text, not NULL, when the column
    // is added by ALTER TABLE.
    const bool isShort = field.kind() == FieldKind::Short;
    return quoteId(field.name()) + QLatin1Char(' ') + declaredType(field.kind(), field.maxLength())
        + (isShort ? QStringLiteral(" DEFAULT 0") : QStringLiteral(" DEFAULT ''"));
}

QString indexName(const QString &table, const QString &field)
{
    // The result is a bare name; it has to go through quoteId before it enters SQL.
    return table + QLatin1Char('_') + field + QStringLiteral("_idx");
}

QString kindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::String: return QStringLiteral("String");
    case FieldKind::VarChar: return QStringLiteral("VarChar");
    case FieldKind::Text: return QStringLiteral("Text");
    case FieldKind::Short: return QStringLiteral("Short");
    }
    return QStringLiteral("Text");
}

bool kindFromName(const QString &name, FieldKind &kind)
{
    // Built on kindName, so the two directions cannot drift apart, but a new kind must be added to
    // this list too. On failure kind is left untouched.
    for (FieldKind k : {FieldKind::String, FieldKind::VarChar, FieldKind::Text, FieldKind::Short}) {
        if (name.compare(kindName(k), Qt::CaseInsensitive) == 0) {
            kind = k;
            return true;
        }
    }
    return false;
}

QString cutToField(const QString &value, FieldKind kind, int maxLength)
{
    // Only String and VarChar are cut, and a length of 0 means no limit. The length counts UTF-16
    // units: with 3, "abcd" becomes "abc".
    const bool limited = kind == FieldKind::String || kind == FieldKind::VarChar;
    if (limited && maxLength > 0 && value.size() > maxLength)
        return value.left(maxLength);
    return value;
}

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db)
{
    if (!db)
        throwError(SQLITE_MISUSE, QStringLiteral("The database is not open"));
    if (hasUnpairedSurrogate(sql))
        throwError(SQLITE_MISUSE, QStringLiteral("The SQL text holds a broken character (an unpaired UTF-16 surrogate): %1")
                                      .arg(withoutUnpairedSurrogates(sql)));
    // The length is given in bytes, two per unit. No tail pointer is asked for, so only the first
    // statement in the text is compiled.
    const int rc = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &m_stmt, nullptr);
    // SQLite reports success with no statement when the text is empty or only a comment, hence the
    // second test. The handle is finalized here because the destructor does not run when a
    // constructor throws.
    if (rc != SQLITE_OK || !m_stmt) {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        if (rc == SQLITE_OK)
            throwError(SQLITE_MISUSE, QStringLiteral("No SQL statement in \"%1\"").arg(sql));
        throwSqlError(db, sql);
    }
    // One buffer per parameter, fixed from here on; parameter n uses entry n - 1.
    m_texts.resize(size_t(sqlite3_bind_parameter_count(m_stmt)));
}

Statement::~Statement()
{
    // This runs before the members are destroyed, so the text buffers outlive the statement that
    // points into them.
    sqlite3_finalize(m_stmt);
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

void Statement::bindText(int index, QStringView value)
{
    // The encoder writes each unpaired surrogate as U+FFFD, as
    // withoutUnpairedSurrogates does, so the text needs no look beforehand.
    if (index < 1 || size_t(index) > m_texts.size()) {
        // No such parameter: SQLite says so in its own words.
        sqlite3_bind_text(m_stmt, index, "", 0, SQLITE_STATIC);
        throwSqlError(m_db, QStringLiteral("bind"));
    }
    // SQLITE_STATIC below means SQLite keeps a pointer into this buffer, so it must not change
    // until the parameter is bound again or cleared.
    QByteArray &buffer = m_texts[size_t(index - 1)];
    // Grown, never shrunk while the statement is in use: the next row's
    // text of this parameter fits as it is.
    const qsizetype room = m_utf8.requiredSpace(value.size()) + 1;
    // Growing may move the buffer while the earlier binding still points at the old place; the
    // bind below replaces that pointer before the next step.
    if (buffer.size() < room)
        buffer.resize(room);
    const char *end = m_utf8.appendToBuffer(buffer.data(), value);
    // The length is what the encoder wrote, not the buffer's size, so a short text after a long
    // one brings no leftovers. An empty or null view binds as empty text, not NULL.
    if (sqlite3_bind_text(m_stmt, index, buffer.constData(), int(end - buffer.constData()), SQLITE_STATIC) != SQLITE_OK)
        throwSqlError(m_db, QStringLiteral("bind"));
}

void Statement::bindInt(int index, qint64 value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        throwSqlError(m_db, QStringLiteral("bind"));
}

void Statement::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    // An invalid QVariant becomes NULL, but a typed null number is still a number and binds as 0.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLite must copy the bytes, as this local array is gone before the statement runs.
        rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        // A null QString is stored as empty text, whereas a null of another type reaching this
        // branch becomes NULL. The remaining types, dates among them, are stored as their toString
        // text. bindText throws by itself, so rc stays SQLITE_OK.
        if (value.isNull() && value.typeId() != QMetaType::QString)
            rc = sqlite3_bind_null(m_stmt, index);
        else
            bindText(index, value.toString());
        break;
    }
    if (rc != SQLITE_OK)
        throwSqlError(m_db, QStringLiteral("bind"));
}

void Statement::bindAll(const QVariantList &values)
{
    const int wanted = parameterCount();
    // Checked up front because SQLite treats a parameter left unbound as NULL and would report
    // nothing.
    if (values.size() != wanted)
        throwError(SQLITE_RANGE, QStringLiteral("The statement takes %1 values, %2 given").arg(wanted).arg(values.size()));
    for (int i = 0; i < wanted; ++i)
        bind(i + 1, values.at(i));
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The SQL is copied before the reset. Resetting after a failed step keeps the error on the
    // connection, so throwSqlError still reads the right one.
    const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt));
    sqlite3_reset(m_stmt);
    throwSqlError(m_db, sql);
}

void Statement::reset()
{
    // The order matters: SQLite refuses to change bindings on a running statement, and once they
    // are cleared nothing points into the buffers released below.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    // A kept statement that once bound a very long text does not hold its
    // encoding for good.
    for (QByteArray &buffer : m_texts) {
        // Room is reserved for the worst case of three bytes per unit, so a text of 30,000 units
        // takes about 90,000 bytes and is let go, while one of 10,000 is kept.
        if (buffer.size() > kKeptTextBuffer)
            buffer = QByteArray();
    }
}

QVariant Statement::column(int index) const
{
    // The type is asked first, since it is no longer defined after SQLite has converted the value.
    // Results are copied out, because SQLite's pointers last only until the next step or reset.
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, index));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, index)),
                                   sqlite3_column_bytes(m_stmt, index)));
    default: {
        // The file keeps its texts as UTF-8: decoded here, they need neither
        // SQLite's conversion into a buffer of its own nor a copy from it.
        // A text that is not well-formed UTF-8 takes SQLite's conversion, and
        // a leading U+FEFF stays a character, so the text is the same.
        const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
        // The byte count is asked after the text, so that it belongs to the UTF-8 form just
        // fetched; the UTF-16 pair below keeps the same order.
        const int bytes = sqlite3_column_bytes(m_stmt, index);
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString decoded = decoder.decode(QByteArrayView(utf8, bytes));
        if (!decoder.hasError())
            return QVariant(std::move(decoded));
        const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(m_stmt, index));
        const int units = sqlite3_column_bytes16(m_stmt, index) / 2;
        return QVariant(QString(reinterpret_cast<const QChar *>(text), units));
    }
    }
}

static void rightFunction(sqlite3_context *context, int, sqlite3_value **args)
{
    // NULL gives NULL. Otherwise ('abcdef', 2) gives 'ef', a count beyond the length gives the
    // whole text, and a negative count gives an empty one.
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(args[0]));
    const int units = sqlite3_value_bytes16(args[0]) / 2;
    const QString value(reinterpret_cast<const QChar *>(text), units);
    // A cut through a surrogate pair leaves half of it.
    const QString tail = withoutUnpairedSurrogates(value.right(qMax(0, sqlite3_value_int(args[1]))));
    // SQLite copies the result, because tail is destroyed on return.
    sqlite3_result_text16(context, tail.utf16(), int(tail.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

void registerFunctions(sqlite3 *db)
{
    // The registration holds for this connection only, so each new handle needs its own. The
    // deterministic flag also lets SQLite accept the function in index expressions.
    if (sqlite3_create_function_v2(db, "right_chars", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                                   rightFunction, nullptr, nullptr, nullptr) != SQLITE_OK)
        throwSqlError(db, QStringLiteral("right()"));
}

QString renameFunctions(const QString &sql)
{
    static const QString call = QStringLiteral("right");
    // A cheap way out for the usual SQL; the scan below would return such text unchanged anyway.
    if (!sql.contains(call, Qt::CaseInsensitive))
        return sql;
    QString out;
    out.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        // Quoted parts are copied as they stand. A doubled quote needs no special case: 'it''s' is
        // taken as two quoted runs side by side, which gives the same output.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            while (j < n && sql.at(j) != close)
                ++j;
            // Without a closing quote j stops at n, so the length is capped and i becomes n + 1,
            // which ends the loop.
            out += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            // Only a look ahead: the spaces are copied by later rounds, so Right (a, 2) becomes
            // right_chars (a, 2). In RIGHT JOIN the next character is no bracket and the word
            // stays.
            qsizetype k = j;
            while (k < n && sql.at(k).isSpace())
                ++k;
            if (word.compare(call, Qt::CaseInsensitive) == 0 && k < n && sql.at(k) == QLatin1Char('('))
                out += QLatin1String("right_chars");
            else
                out += word;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace plat::db::detail
