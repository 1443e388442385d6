// XML dump and load of a database or one table.
//
// Layout (UTF-16 little-endian with a byte-order mark, nothing before the
// root element, so that the root and the first table name lie within the
// first bytes of the file where other code looks for them):
//
//   <DatabaseDesc Name="charts.vdb">
//     <BaseObjectDesc Name="Equity">
//       <Fields>
//         <FieldDesc Name="DescriptDB" Kind="VarChar" Length="45" Indexed="1"/>
//       </Fields>
//       <Records>
//         <R><V>text</V><N/><B>base64</B></R>
//       </Records>
//     </BaseObjectDesc>
//   </DatabaseDesc>
//
// A table dump is one BaseObjectDesc as the root. In a record, V holds a
// value as text (line ends, tabs, quotes and markup characters written as
// references so the reader gives them back unchanged), N a missing value,
// and B a text holding characters XML cannot carry (control characters),
// as base64 of its UTF-16LE code units.

#include "platform/db/Database.h"
#include "platform/db/SqlSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <QSysInfo>
#include <QXmlStreamReader>

namespace plat::db {

using namespace detail;

namespace {

constexpr qsizetype FlushAt = 1 << 20; // characters buffered before a write

class Utf16Writer {
public:
    explicit Utf16Writer(const QString &path) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            throwError(SQLITE_CANTOPEN, QStringLiteral("Cannot write %1: %2").arg(path, m_file.errorString()));
        m_buffer.reserve(FlushAt + 4096);
        m_buffer.append(QChar(0xFEFF));
    }

    QString &buffer() { return m_buffer; }

    void flushIfFull()
    {
        if (m_buffer.size() >= FlushAt)
            flush();
    }

    void commit()
    {
        flush();
        if (!m_file.commit())
            throwError(SQLITE_IOERR, QStringLiteral("Cannot write %1: %2").arg(m_file.fileName(), m_file.errorString()));
    }

private:
    void flush()
    {
        qint64 written;
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            written = m_file.write(reinterpret_cast<const char *>(m_buffer.utf16()), m_buffer.size() * 2);
        } else {
            QStringEncoder encoder(QStringEncoder::Utf16LE);
            written = m_file.write(encoder.encode(m_buffer));
        }
        if (written != m_buffer.size() * 2) {
            m_file.cancelWriting();
            throwError(SQLITE_IOERR, QStringLiteral("Cannot write %1: %2").arg(m_file.fileName(), m_file.errorString()));
        }
        m_buffer.resize(0);
    }

    QSaveFile m_file;
    QString m_buffer;
};

// Characters that XML 1.0 cannot carry, not even as references.
bool xmlCannotCarry(char16_t c)
{
    return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF;
}

bool hasUnpairedSurrogate(const char16_t *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(p[i])) {
            if (i + 1 >= n || !QChar::isLowSurrogate(p[i + 1]))
                return true;
            ++i;
        } else if (QChar::isLowSurrogate(p[i])) {
            return true;
        }
    }
    return false;
}

// Appends the escaped text; false (and nothing appended) when XML cannot
// carry it.
bool appendEscaped(QString &out, const char16_t *p, qsizetype n)
{
    const qsizetype start = out.size();
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        const char *ref = nullptr;
        switch (c) {
        case u'&': ref = "&amp;"; break;
        case u'<': ref = "&lt;"; break;
        case u'>': ref = "&gt;"; break;
        case u'"': ref = "&quot;"; break;
        case u'\r': ref = "&#13;"; break;
        case u'\n': ref = "&#10;"; break;
        case u'\t': ref = "&#9;"; break;
        default:
            if (c >= 0xD800 && (c <= 0xDFFF || c >= 0xFFFE)) {
                if (xmlCannotCarry(c) || hasUnpairedSurrogate(p, n)) {
                    out.truncate(start);
                    return false;
                }
            } else if (c < 0x20) {
                out.truncate(start);
                return false;
            }
            continue;
        }
        out.append(reinterpret_cast<const QChar *>(p + run), i - run);
        out.append(QLatin1String(ref));
        run = i + 1;
    }
    out.append(reinterpret_cast<const QChar *>(p + run), n - run);
    return true;
}

void appendAttribute(QString &out, const char *name, const QString &value)
{
    out += QLatin1Char(' ');
    out += QLatin1String(name);
    out += QLatin1String("=\"");
    if (!appendEscaped(out, reinterpret_cast<const char16_t *>(value.utf16()), value.size()))
        throwError(SQLITE_ERROR, QStringLiteral("The name %1 cannot be written to XML").arg(value));
    out += QLatin1Char('"');
}

void appendValue(QString &out, sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        out += QLatin1String("<N/>");
        return;
    case SQLITE_INTEGER:
        out += QLatin1String("<V>");
        out += QString::number(sqlite3_column_int64(stmt, column));
        out += QLatin1String("</V>");
        return;
    default:
        break;
    }
    const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(stmt, column));
    const qsizetype units = sqlite3_column_bytes16(stmt, column) / 2;
    out += QLatin1String("<V>");
    if (appendEscaped(out, text, units)) {
        out += QLatin1String("</V>");
        return;
    }
    out.chop(3);
    const QByteArray raw(reinterpret_cast<const char *>(text), units * 2);
    out += QLatin1String("<B>");
    out += QLatin1String(raw.toBase64());
    out += QLatin1String("</B>");
}

void writeTable(Utf16Writer &writer, sqlite3 *handle, const Table &table, const QString &indent)
{
    QString &out = writer.buffer();
    out += indent + QLatin1String("<BaseObjectDesc");
    appendAttribute(out, "Name", table.name());
    out += QLatin1String(">\n") + indent + QLatin1String("  <Fields>\n");
    QStringList columns;
    for (const auto &f : table.fields()) {
        // A declared field that the file lacks has no values to dump.
        if (!f->inFile())
            continue;
        out += indent + QLatin1String("    <FieldDesc");
        appendAttribute(out, "Name", f->name());
        appendAttribute(out, "Kind", kindName(f->kind()));
        appendAttribute(out, "Length", QString::number(f->maxLength()));
        appendAttribute(out, "Indexed", f->indexed() ? QStringLiteral("1") : QStringLiteral("0"));
        out += QLatin1String("/>\n");
        columns << quoteId(f->name());
    }
    out += indent + QLatin1String("  </Fields>\n") + indent + QLatin1String("  <Records>\n");
    if (!columns.isEmpty()) {
        Statement select(handle, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                     .arg(columns.join(QStringLiteral(", ")), quoteId(table.name())));
        const QString rowIndent = indent + QLatin1String("    <R>");
        while (select.step()) {
            out += rowIndent;
            for (int i = 0; i < columns.size(); ++i)
                appendValue(out, select.get(), i);
            out += QLatin1String("</R>\n");
            writer.flushIfFull();
        }
    }
    out += indent + QLatin1String("  </Records>\n") + indent + QLatin1String("</BaseObjectDesc>\n");
}

struct FieldDesc {
    QString name;
    FieldKind kind = FieldKind::Text;
    int length = 0;
    bool indexed = false;
};

[[noreturn]] void throwFormat(const QXmlStreamReader &reader, const QString &path, const QString &what)
{
    const QString detail = reader.hasError() ? reader.errorString() : what;
    throwError(SQLITE_CORRUPT, QStringLiteral("%1 is not a readable dump (line %2, column %3): %4")
                                   .arg(path)
                                   .arg(reader.lineNumber())
                                   .arg(reader.columnNumber())
                                   .arg(detail));
}

// Reads one BaseObjectDesc element (the reader stands on its start) into
// the table of the given name, creating the table when the database lacks it.
class TableLoader {
public:
    TableLoader(Database &db, QXmlStreamReader &reader, const QString &path, std::vector<Table *> &created)
        : m_db(db), m_reader(reader), m_path(path), m_created(created)
    {
    }

    void load(const QString &tableName)
    {
        std::vector<FieldDesc> descs;
        bool haveFields = false;
        while (m_reader.readNextStartElement()) {
            const auto name = m_reader.name();
            if (name == QLatin1String("Fields")) {
                descs = readFields();
                haveFields = true;
            } else if (name == QLatin1String("Records")) {
                if (!haveFields)
                    throwFormat(m_reader, m_path, QStringLiteral("records before the field descriptions"));
                readRecords(prepareTable(tableName, descs), descs);
            } else {
                m_reader.skipCurrentElement();
            }
        }
        if (m_reader.hasError())
            throwFormat(m_reader, m_path, {});
        if (haveFields && !m_prepared)
            prepareTable(tableName, descs);
    }

private:
    std::vector<FieldDesc> readFields()
    {
        std::vector<FieldDesc> descs;
        while (m_reader.readNextStartElement()) {
            if (m_reader.name() != QLatin1String("FieldDesc")) {
                m_reader.skipCurrentElement();
                continue;
            }
            const auto attrs = m_reader.attributes();
            FieldDesc d;
            d.name = attrs.value(QLatin1String("Name")).toString();
            bool lengthOk = false;
            d.length = attrs.value(QLatin1String("Length")).toInt(&lengthOk);
            d.indexed = attrs.value(QLatin1String("Indexed")) == QLatin1String("1");
            if (d.name.isEmpty() || !lengthOk || !kindFromName(attrs.value(QLatin1String("Kind")).toString(), d.kind))
                throwFormat(m_reader, m_path, QStringLiteral("a field description is incomplete"));
            descs.push_back(d);
            m_reader.skipCurrentElement();
        }
        if (m_reader.hasError())
            throwFormat(m_reader, m_path, {});
        return descs;
    }

    Table *prepareTable(const QString &tableName, const std::vector<FieldDesc> &descs)
    {
        m_prepared = true;
        Table *table = m_db.table(tableName);
        if (!table || !table->database()) {
            auto fresh = std::make_unique<Table>(tableName);
            for (const FieldDesc &d : descs)
                fresh->addField(d.name, d.kind, d.length, d.indexed);
            table = m_db.CreateTable(std::move(fresh));
            m_created.push_back(table);
        } else {
            table->DeleteAllRecords();
        }
        return table;
    }

    void readRecords(Table *table, const std::vector<FieldDesc> &descs)
    {
        // Each dumped field goes to the table's field of that name; the
        // table's other fields get their blank value.
        std::vector<const Field *> targets;
        QStringList columns, marks;
        for (const auto &f : table->fields()) {
            if (f->inFile())
                targets.push_back(f.get());
        }
        std::vector<int> slotOf(descs.size(), -1);
        std::vector<const Field *> used;
        for (size_t i = 0; i < descs.size(); ++i) {
            for (const Field *f : targets) {
                if (f->name().compare(descs[i].name, Qt::CaseInsensitive) == 0
                    && std::find(used.begin(), used.end(), f) == used.end()) {
                    slotOf[i] = int(used.size());
                    used.push_back(f);
                    columns << quoteId(f->name());
                    marks << QStringLiteral("?");
                    break;
                }
            }
        }
        std::unique_ptr<Statement> insert;
        if (!used.empty())
            insert = std::make_unique<Statement>(
                m_db.handle(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(quoteId(table->name()), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        else
            insert = std::make_unique<Statement>(m_db.handle(),
                                                 QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteId(table->name())));

        while (m_reader.readNextStartElement()) {
            if (m_reader.name() != QLatin1String("R")) {
                m_reader.skipCurrentElement();
                continue;
            }
            readRecord(*insert, used, slotOf);
        }
        if (m_reader.hasError())
            throwFormat(m_reader, m_path, {});
    }

    void readRecord(Statement &insert, const std::vector<const Field *> &used, const std::vector<int> &slotOf)
    {
        size_t index = 0;
        while (m_reader.readNextStartElement()) {
            const auto name = m_reader.name();
            const int slot = index < slotOf.size() ? slotOf[index] : -1;
            ++index;
            if (name == QLatin1String("N")) {
                m_reader.skipCurrentElement();
                if (slot >= 0)
                    sqlite3_bind_null(insert.get(), slot + 1);
                continue;
            }
            QString value = m_reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (m_reader.hasError())
                break;
            if (name == QLatin1String("B")) {
                const QByteArray raw = QByteArray::fromBase64(value.toLatin1());
                value = QString(reinterpret_cast<const QChar *>(raw.constData()), raw.size() / 2);
            } else if (name != QLatin1String("V")) {
                throwFormat(m_reader, m_path, QStringLiteral("unknown value element"));
            }
            if (slot < 0)
                continue;
            const Field *f = used[slot];
            if (f->kind() == FieldKind::Short) {
                bool ok = false;
                const qint64 number = value.toLongLong(&ok);
                if (ok) {
                    sqlite3_bind_int64(insert.get(), slot + 1, number);
                    continue;
                }
            }
            insert.bindText(slot + 1, cutToField(value, f->kind(), f->maxLength()));
        }
        if (m_reader.hasError())
            throwFormat(m_reader, m_path, {});
        if (index != slotOf.size())
            throwFormat(m_reader, m_path, QStringLiteral("a record has %1 values where %2 fields are described")
                                              .arg(index)
                                              .arg(slotOf.size()));
        insert.step();
        insert.reset();
    }

    Database &m_db;
    QXmlStreamReader &m_reader;
    QString m_path;
    std::vector<Table *> &m_created;
    bool m_prepared = false;
};

} // namespace

void Database::dumpTo(const QString &xmlPath, const Table *onlyTable)
{
    requireOpen();
    if (onlyTable && (!onlyTable->m_db || onlyTable->m_pendingCreate))
        throwError(SQLITE_ERROR, QStringLiteral("The table %1 is not in the database").arg(onlyTable->name()));
    // A read transaction gives one consistent picture of all tables. It is
    // not a Transaction: a failed dump changes nothing, so it must not make
    // a caller's open transaction roll back.
    const bool ownRead = m_transactionDepth == 0;
    if (ownRead)
        exec(QStringLiteral("BEGIN"));
    struct EndRead {
        sqlite3 *handle;
        bool active;
        ~EndRead()
        {
            if (active && !sqlite3_get_autocommit(handle))
                sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        }
    } endRead{m_handle, ownRead};
    Utf16Writer writer(xmlPath);
    if (onlyTable) {
        writeTable(writer, m_handle, *onlyTable, QString());
    } else {
        QString &out = writer.buffer();
        out += QLatin1String("<DatabaseDesc");
        appendAttribute(out, "Name", QFileInfo(m_path).fileName());
        out += QLatin1String(">\n");
        for (const auto &table : m_tables) {
            if (table->m_db && !table->m_pendingCreate)
                writeTable(writer, m_handle, *table, QStringLiteral("  "));
        }
        out += QLatin1String("</DatabaseDesc>\n");
    }
    writer.commit();
}

void Database::Dump(const QString &xmlPath)
{
    dumpTo(xmlPath, nullptr);
}

void Database::DumpTable(const QString &tableName, const QString &xmlPath)
{
    requireOpen();
    const Table *t = table(tableName);
    if (!t)
        throwError(SQLITE_ERROR, QStringLiteral("No table %1").arg(tableName));
    dumpTo(xmlPath, t);
}

void Database::loadFrom(const QString &xmlPath, const QString &tableName)
{
    requireOpen();
    QFile file(xmlPath);
    if (!file.open(QIODevice::ReadOnly))
        throwError(SQLITE_CANTOPEN, QStringLiteral("Cannot read %1: %2").arg(xmlPath, file.errorString()));
    // Read from the device: the reader then decodes the file piece by piece
    // (handing it the whole file at once is several times slower).
    QXmlStreamReader reader(&file);
    std::vector<Table *> created;
    try {
        // Everything is loaded in one transaction, which a fault anywhere in
        // the file rolls back.
        Transaction tx(*this);
        if (!reader.readNextStartElement())
            throwFormat(reader, xmlPath, QStringLiteral("no root element"));
        if (tableName.isNull()) {
            if (reader.name() != QLatin1String("DatabaseDesc"))
                throwFormat(reader, xmlPath, QStringLiteral("not a database dump"));
            while (reader.readNextStartElement()) {
                if (reader.name() != QLatin1String("BaseObjectDesc")) {
                    reader.skipCurrentElement();
                    continue;
                }
                const QString name = reader.attributes().value(QLatin1String("Name")).toString();
                if (name.isEmpty())
                    throwFormat(reader, xmlPath, QStringLiteral("a table without a name"));
                TableLoader(*this, reader, xmlPath, created).load(name);
            }
        } else {
            if (reader.name() != QLatin1String("BaseObjectDesc"))
                throwFormat(reader, xmlPath, QStringLiteral("not a table dump"));
            TableLoader(*this, reader, xmlPath, created).load(tableName);
        }
        while (!reader.atEnd() && !reader.hasError())
            reader.readNext();
        if (reader.hasError())
            throwFormat(reader, xmlPath, {});
        tx.commit();
    } catch (...) {
        // The rollback took the created tables out of the file; their
        // objects go too.
        std::erase_if(m_tables, [&created](const std::unique_ptr<Table> &t) {
            return std::find(created.begin(), created.end(), t.get()) != created.end();
        });
        throw;
    }
}

void Database::LoadDump(const QString &xmlPath)
{
    loadFrom(xmlPath, QString());
}

void Database::LoadTableDump(const QString &tableName, const QString &xmlPath)
{
    if (tableName.isEmpty())
        throwError(SQLITE_MISUSE, QStringLiteral("No table name given"));
    loadFrom(xmlPath, tableName);
}

} // namespace plat::db
