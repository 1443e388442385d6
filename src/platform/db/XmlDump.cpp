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
#include "platform/db/XmlText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>

namespace plat::db {

using namespace detail;

namespace {

constexpr qsizetype FlushAt = 1 << 20; // characters buffered before a write

class Utf16Writer {
public:
    explicit Utf16Writer(const QString &path) : m_file(path)
    {
        // Unbuffered: the buffer here is the only one, and every write
        // says at once whether it reached the file.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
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
        QByteArray encoded;
        const char *bytes;
        qint64 size = m_buffer.size() * 2;
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            bytes = reinterpret_cast<const char *>(m_buffer.utf16());
        } else {
            QStringEncoder encoder(QStringEncoder::Utf16LE);
            encoded = encoder.encode(m_buffer);
            bytes = encoded.constData();
        }
        // A write that stops part-way (the disk filled up) says why only
        // when the next one fails at once: the rest goes until all of it is
        // written or a write fails. The reason is read before the writing
        // is cancelled, which replaces it with a text of its own.
        while (size > 0) {
            const qint64 written = m_file.write(bytes, size);
            if (written <= 0) {
                const QString reason = m_file.errorString();
                m_file.cancelWriting();
                throwError(SQLITE_IOERR, QStringLiteral("Cannot write %1: %2").arg(m_file.fileName(), reason));
            }
            bytes += written;
            size -= written;
        }
        m_buffer.resize(0);
    }

    QSaveFile m_file;
    QString m_buffer;
};

void appendAttribute(QString &out, const char *name, const QString &value)
{
    out += QLatin1Char(' ');
    out += QLatin1String(name);
    out += QLatin1String("=\"");
    if (value.size() > MaxValueChars || !appendEscaped(out, reinterpret_cast<const char16_t *>(value.utf16()), value.size()))
        throwError(SQLITE_ERROR, QStringLiteral("The name %1 cannot be written to XML").arg(value.left(80)));
    out += QLatin1Char('"');
}

// A value over the load's cap would give a dump that no load accepts: the
// backup would look made and fail only when it is needed. So the writer
// refuses it by the load's own measure (UTF-16 characters, however the value
// is written). UTF-8 never takes fewer bytes than UTF-16 takes characters,
// so the usual short value needs no conversion to be measured.
void checkValueSize(sqlite3_stmt *stmt, int column, const Table &table, const QString &field)
{
    if (sqlite3_column_bytes(stmt, column) <= MaxValueChars)
        return;
    const qsizetype units = sqlite3_column_bytes16(stmt, column) / 2;
    if (units <= MaxValueChars)
        return;
    throwError(SQLITE_TOOBIG, QStringLiteral("The field %1 of table %2 holds a value of %3 characters, larger than "
                                             "%4 MB, the most a dump value may hold; no dump was written")
                                  .arg(field, table.name())
                                  .arg(units)
                                  .arg(MaxValueBytes / (1024 * 1024)));
}

void appendValue(QString &out, sqlite3_stmt *stmt, int column, const Table &table, const QString &field)
{
    const int type = sqlite3_column_type(stmt, column);
    switch (type) {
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
    checkValueSize(stmt, column, table, field);
    out += QLatin1String("<V>");
    if (type == SQLITE_TEXT) {
        const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        if (appendEscapedAscii(out, utf8, sqlite3_column_bytes(stmt, column)) == AsciiEscape::Written) {
            out += QLatin1String("</V>");
            return;
        }
    }
    const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(stmt, column));
    const qsizetype units = sqlite3_column_bytes16(stmt, column) / 2;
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
    QStringList columns, names;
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
        names << f->name();
    }
    out += indent + QLatin1String("  </Fields>\n") + indent + QLatin1String("  <Records>\n");
    if (!columns.isEmpty()) {
        Statement select(handle, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                     .arg(columns.join(QStringLiteral(", ")), quoteId(table.name())));
        const QString rowIndent = indent + QLatin1String("    <R>");
        while (select.step()) {
            out += rowIndent;
            for (int i = 0; i < columns.size(); ++i)
                appendValue(out, select.get(), i, table, names[i]);
            out += QLatin1String("</R>\n");
            writer.flushIfFull();
        }
    }
    out += indent + QLatin1String("  </Records>\n") + indent + QLatin1String("</BaseObjectDesc>\n");
}

} // namespace

void Database::dumpTo(const QString &xmlPath, const Table *onlyTable, const std::function<void()> &beforeReplacing)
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
            if (table->m_db && !table->m_pendingCreate && !table->m_temporary)
                writeTable(writer, m_handle, *table, QStringLiteral("  "));
        }
        out += QLatin1String("</DatabaseDesc>\n");
    }
    if (beforeReplacing)
        beforeReplacing();
    writer.commit();
}

std::optional<QString> DumpHead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(kDumpHeadBytes);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // Taken as the writer writes them: little-endian, the byte-order mark
    // first (dropped from the text).
    QStringDecoder decoder(QStringDecoder::Utf16LE);
    return QString(decoder.decode(head.left(head.size() & ~qsizetype(1))));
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

} // namespace plat::db
