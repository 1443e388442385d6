#include "platform/db/Database.h"
#include "platform/db/SqlSupport.h"

#include <QHash>
#include <QStringDecoder>
#include <QRegularExpression>

namespace plat::db {

using namespace detail;

namespace {

// All rows of a select, read when it runs. A select of whole rows of one
// table also carries each row's rowid, through which the row is changed.
class SelectCursor final : public Cursor {
public:
    SelectCursor(Database *db, const QString &table) : m_db(db), m_table(table) {}

    void load(Statement &stmt, bool withRowid)
    {
        const int count = sqlite3_column_count(stmt.get());
        const int first = withRowid ? 1 : 0;
        QStringList lowered;
        for (int i = first; i < count; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(stmt.get(), i));
            m_names << name;
            lowered << name.toLower();
            m_index.insert(lowered.last(), i - first);
        }
        // Callers mostly ask by the column's own spelling: that finds its
        // column without lowering the name first. Only names that the lowered
        // lookup gives the same column are kept (of two spellings of one
        // name, the lowered lookup takes the later column).
        for (int i = 0; i < m_names.size(); ++i) {
            if (m_index.value(lowered[i]) == i)
                m_exact.insert(m_names[i], i);
        }
        m_width = count - first;
        while (stmt.step()) {
            if (withRowid)
                m_rowids.push_back(sqlite3_column_int64(stmt.get(), 0));
            for (int i = first; i < count; ++i)
                m_values.push_back(stmt.column(i));
            ++m_rowCount;
        }
    }

    int RecordCount() const override { return m_rowCount; }
    int position() const override { return onRow() ? m_current + 1 : 0; }
    bool eof() const override { return m_rowCount == 0 || m_current >= m_rowCount; }
    bool bof() const override { return m_rowCount == 0 || m_current < 0; }

    bool FirstRecord() override { return moveTo(0); }
    bool LastRecord() override { return moveTo(m_rowCount - 1); }
    bool NextRecord() override
    {
        if (m_current < m_rowCount)
            moveTo(m_current + 1);
        return onRow();
    }
    bool PrevRecord() override
    {
        if (m_current >= 0)
            moveTo(m_current - 1);
        return onRow();
    }
    bool setPosition(int position) override
    {
        if (position < 1 || position > m_rowCount)
            return false;
        return moveTo(position - 1);
    }

    bool hasField(const QString &name) const override { return m_index.contains(name.toLower()); }
    QStringList fieldNames() const override { return m_names; }

    QString field(const QString &name) const override
    {
        const int column = columnOf(name);
        if (!onRow())
            return {};
        const QVariant &value = cell(m_current, column);
        if (value.typeId() == QMetaType::Double)
            return QString::number(value.toDouble(), 'g', 15);
        return value.toString();
    }

    int intField(const QString &name) const override
    {
        const int column = columnOf(name);
        if (!onRow())
            return 0;
        const QVariant &value = cell(m_current, column);
        if (value.typeId() == QMetaType::QString)
            return value.toString().trimmed().toInt();
        return value.toInt();
    }

    void setField(const QString &name, const QString &value) override
    {
        const int column = writableColumn(name);
        const Field *f = tableField(column);
        m_pending[column] = f ? f->fitted(value) : value;
    }

    void setField(const QString &name, int value) override { m_pending[writableColumn(name)] = value; }

    void UpdateRecord() override
    {
        requireRow();
        if (m_pending.isEmpty())
            return;
        // In column order, so that one set of columns always reuses one
        // kept statement.
        QList<int> changed = m_pending.keys();
        std::sort(changed.begin(), changed.end());
        QStringList columns;
        for (int column : changed)
            columns << m_names[column];
        Statement &stmt = boundTable().updateStatement(columns);
        ResetAfterUse reset{stmt};
        int index = 0;
        for (int column : changed)
            stmt.bind(++index, m_pending.value(column));
        stmt.bind(++index, m_rowids[m_current]);
        stmt.step();
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
            cell(m_current, it.key()) = it.value();
        m_pending.clear();
    }

    void DeleteRecord() override
    {
        requireRow();
        Statement &stmt = boundTable().deleteStatement();
        ResetAfterUse reset{stmt};
        stmt.bind(1, m_rowids[m_current]);
        stmt.step();
        const auto row = m_values.begin() + qsizetype(m_current) * m_width;
        m_values.erase(row, row + m_width);
        --m_rowCount;
        m_rowids.erase(m_rowids.begin() + m_current);
        m_pending.clear();
    }

private:
    bool onRow() const { return m_current >= 0 && m_current < m_rowCount; }
    QVariant &cell(int row, int column) { return m_values[size_t(row) * size_t(m_width) + size_t(column)]; }
    const QVariant &cell(int row, int column) const
    {
        return m_values[size_t(row) * size_t(m_width) + size_t(column)];
    }

    bool moveTo(int index)
    {
        m_pending.clear();
        m_current = std::clamp(index, -1, m_rowCount);
        return onRow();
    }

    int columnOf(const QString &name) const
    {
        if (const auto exact = m_exact.constFind(name); exact != m_exact.cend())
            return exact.value();
        const auto it = m_index.constFind(name.toLower());
        if (it == m_index.cend())
            throw NilObjectException(QStringLiteral("The cursor has no field %1").arg(name));
        return it.value();
    }

    int writableColumn(const QString &name) const
    {
        if (m_table.isEmpty())
            throwError(SQLITE_READONLY, QStringLiteral("Only a cursor over whole rows of one table can change them"));
        return columnOf(name);
    }

    // Every table of the open file has its object, which keeps the
    // statements that change its rows.
    Table &boundTable() const
    {
        Table *t = m_db->table(m_table);
        if (!t || !t->database())
            throwError(SQLITE_ERROR, QStringLiteral("No table %1").arg(m_table));
        return *t;
    }

    const Field *tableField(int column) const
    {
        const Table *t = m_db->table(m_table);
        return t ? t->field(m_names[column]) : nullptr;
    }

    void requireRow() const
    {
        if (m_table.isEmpty())
            throwError(SQLITE_READONLY, QStringLiteral("Only a cursor over whole rows of one table can change them"));
        if (!m_db->isOpen())
            throwError(SQLITE_MISUSE, QStringLiteral("The database is not open"));
        if (!onRow())
            throw OutOfBoundsException(QStringLiteral("The cursor stands on no row"));
    }

    Database *m_db;
    QString m_table;
    QStringList m_names;
    QHash<QString, int> m_index;   // by lowered name
    QHash<QString, int> m_exact;   // by the column's own spelling
    // The rows' values one row after the other, m_width to a row: one
    // allocation for all rather than one for each row.
    std::vector<QVariant> m_values;
    int m_width = 0;
    int m_rowCount = 0;
    std::vector<qint64> m_rowids;
    QHash<int, QVariant> m_pending;
    int m_current = 0;
};

} // namespace

RowReader::RowReader(std::unique_ptr<Statement> statement) : m_statement(std::move(statement))
{
    const int count = sqlite3_column_count(m_statement->get());
    for (int i = 0; i < count; ++i)
        m_names << QString::fromUtf8(sqlite3_column_name(m_statement->get(), i));
    m_texts.resize(size_t(count));
}

RowReader::~RowReader() = default;

bool RowReader::next()
{
    // SQLite would start the select over on a step after its end.
    if (m_done)
        return false;
    m_done = !m_statement->step();
    return !m_done;
}

int RowReader::column(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringView RowReader::text(int column)
{
    if (column < 0 || size_t(column) >= m_texts.size())
        throw OutOfBoundsException(QStringLiteral("The select has no column %1").arg(column));
    sqlite3_stmt *stmt = m_statement->get();
    // SQLite's own conversion to UTF-16 allocates for every value; the
    // column's buffer keeps its size from row to row instead.
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    const qsizetype bytes = sqlite3_column_bytes(stmt, column);
    if (bytes == 0)
        return {};
    // A leading U+FEFF is a character of the text, not a mark to drop.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString &buffer = m_texts[size_t(column)];
    if (const qsizetype room = decoder.requiredSpace(bytes); buffer.size() < room)
        buffer.resize(room);
    const QChar *end = decoder.appendToBuffer(buffer.data(), QByteArrayView(utf8, bytes));
    return QStringView(buffer.constData(), end - buffer.constData());
}

qint64 RowReader::integer(int column) const
{
    if (column < 0 || size_t(column) >= m_texts.size())
        throw OutOfBoundsException(QStringLiteral("The select has no column %1").arg(column));
    return sqlite3_column_int64(m_statement->get(), column);
}

std::unique_ptr<RowReader> Database::ReadRows(const QString &sql, const QVariantList &params)
{
    requireOpen();
    // A statement of its own: a kept one may be in use by an outer pass.
    auto stmt = std::make_unique<Statement>(m_handle, renameFunctions(sql));
    stmt->bindAll(params);
    return std::unique_ptr<RowReader>(new RowReader(std::move(stmt)));
}

std::unique_ptr<Cursor> Database::SqlSelect(const QString &sql, const QVariantList &params)
{
    requireOpen();
    // "select * from T ..." becomes "select rowid, * from T ..." so that each
    // row can be written back.
    static const QRegularExpression wholeRows(
        QStringLiteral(R"re(^\s*select\s+\*\s+from\s+(?:"((?:[^"]|"")+)"|\[([^\]]+)\]|([A-Za-z_][A-Za-z0-9_]*)))re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression moreTables(
        QStringLiteral(R"(^\s*(,|join\b|natural\b|inner\b|left\b|cross\b))"), QRegularExpression::CaseInsensitiveOption);
    const auto match = wholeRows.match(sql);
    QString table;
    QString run = sql;
    if (match.hasMatch() && !moreTables.match(sql.mid(match.capturedEnd())).hasMatch()) {
        table = match.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        if (table.isEmpty())
            table = match.captured(2);
        if (table.isEmpty())
            table = match.captured(3);
        run = QStringLiteral("SELECT rowid, ") + sql.mid(sql.indexOf(QLatin1Char('*')));
    }
    auto cursor = std::make_unique<SelectCursor>(this, table);
    Statement &stmt = keptStatement(renameFunctions(run));
    ResetAfterUse reset{stmt};
    stmt.bindAll(params);
    cursor->load(stmt, !table.isEmpty());
    return cursor;
}

} // namespace plat::db
