// Loading of our XML dumps (the layout is described in XmlDump.cpp).
//
// A dump file is outside input: a restore reads whatever file lies under the
// backup's name. So the load accepts only what our own dump writes: no
// document type declaration, no entity references beyond XML's five, names
// and texts by the dump's own rules (XmlText.h), values within the size cap,
// and for a table that exists, field descriptions that its fields hold
// without loss (TableLoader::checkFieldsMatch).
// Anything else refuses the whole file; the load is one transaction, so a
// refusal leaves every row as it was.

#include "platform/db/Database.h"
#include "platform/db/SqlSupport.h"
#include "platform/db/XmlFileText.h"
#include "platform/db/XmlPullReader.h"
#include "platform/db/XmlText.h"

#include <algorithm>
#include <utility>

namespace plat::db {

using namespace detail;

namespace {

QString tooLarge()
{
    return QStringLiteral("a value is larger than %1 MB, the most a dump value may hold").arg(MaxValueBytes / (1024 * 1024));
}

struct FieldDesc {
    QString name;
    FieldKind kind = FieldKind::Text;
    int length = 0;
    bool indexed = false;
};

QString notReadable(const QString &path, std::pair<qsizetype, qsizetype> where, const QString &detail)
{
    return QStringLiteral("%1 is not a readable dump (line %2, column %3): %4")
        .arg(path)
        .arg(where.first)
        .arg(where.second)
        .arg(detail);
}

// The pull reader with the refusals every step of the load shares.
class DumpReader {
public:
    DumpReader(XmlFileText &file, const QString &path)
        : m_reader(file.inPieces() ? XmlPullReader(file) : XmlPullReader(file.text())), m_path(path)
    {
    }

    [[noreturn]] void fail(const QString &what) const
    {
        throwError(SQLITE_CORRUPT, notReadable(m_path, m_reader.position(), what.isEmpty() ? m_reader.faultDetail() : what));
    }

    QStringView name() const { return m_reader.name(); }
    XmlPullReader::Attributes attributes() const { return m_reader.attributes(); }

    // The next element inside the current one; false at the current one's end.
    bool nextStart()
    {
        for (;;) {
            const auto token = next(XmlPullReader::NoLimit, false);
            if (token == Token::StartElement)
                return true;
            if (token == Token::EndElement || token == Token::EndDocument)
                return false;
        }
    }

    void skipCurrent()
    {
        for (int depth = 1; depth > 0;) {
            const auto token = next(XmlPullReader::NoLimit, false);
            if (token == Token::StartElement)
                ++depth;
            else if (token == Token::EndElement)
                --depth;
            else if (token == Token::EndDocument)
                fail(QStringLiteral("the file ends inside an element"));
        }
    }

    // The text of the current element, which holds text only; the reader
    // then stands on its end. Refused beyond maxChars characters, checked as
    // the text is read. Valid until the next call. The reader's text lasts
    // only until its next token, and reading the end tag may refill its
    // window, which moves or frees the text a view of it shows: so the text
    // is copied first, into a buffer that keeps its room from value to value.
    QStringView text(qsizetype maxChars)
    {
        auto token = next(maxChars, true);
        m_textUnpaired = false;
        m_value.resize(0);
        if (token == Token::EndElement)
            return QStringView(u"", 0);
        m_value.append(m_reader.text());
        m_textUnpaired = m_reader.textHasUnpairedSurrogate();
        if (token == Token::Text)
            token = next(XmlPullReader::NoLimit, false);
        if (token != Token::EndElement)
            fail(QStringLiteral("a value holds an element"));
        return m_value;
    }

    // True when the last text() holds a surrogate without its pair.
    bool textHasUnpairedSurrogate() const { return m_textUnpaired; }

    // A name as the dump writes it: not empty, and one the next dump can
    // write again.
    QString checkedName(const QString &name, const QString &what) const
    {
        if (name.isEmpty())
            fail(QStringLiteral("%1 without a name").arg(what));
        if (!xmlCarries(name) || name.size() > MaxValueChars)
            fail(QStringLiteral("%1 has a name that a dump cannot hold").arg(what));
        return name;
    }

    void readToEnd()
    {
        while (next(XmlPullReader::NoLimit, false) != Token::EndDocument) {
        }
    }

private:
    using Token = XmlPullReader::Token;

    Token next(qsizetype textLimit, bool keepText)
    {
        const auto token = m_reader.readNext(textLimit, keepText);
        if (token != Token::Invalid)
            return token;
        switch (m_reader.fault()) {
        case XmlPullReader::Fault::DocumentType:
            fail(QStringLiteral("the file holds a document type declaration, which a dump never has"));
        case XmlPullReader::Fault::EntityReference:
            fail(QStringLiteral("the file refers to the entity &%1;, which a dump never does").arg(m_reader.name()));
        case XmlPullReader::Fault::TooLong:
            fail(tooLarge());
        case XmlPullReader::Fault::CannotRead:
            throwError(SQLITE_CANTOPEN, QStringLiteral("Cannot read %1: %2").arg(m_path, m_reader.faultDetail()));
        default:
            fail({});
        }
    }

    XmlPullReader m_reader;
    QString m_path;
    QString m_value; // the last text()
    bool m_textUnpaired = false;
};

// Reads one BaseObjectDesc element (the reader stands on its start) into
// the table of the given name, creating the table when the database lacks it.
class TableLoader {
public:
    TableLoader(Database &db, DumpReader &reader, std::vector<Table *> &created, Database::NewTable made)
        : m_db(db), m_reader(reader), m_created(created), m_made(made)
    {
    }

    // The names of the fields described (none when the table had no
    // description).
    QStringList load(const QString &tableName)
    {
        std::vector<FieldDesc> descs;
        bool haveFields = false;
        while (m_reader.nextStart()) {
            const auto name = m_reader.name();
            if (name == QLatin1String("Fields")) {
                descs = readFields();
                haveFields = true;
            } else if (name == QLatin1String("Records")) {
                if (!haveFields)
                    m_reader.fail(QStringLiteral("records before the field descriptions"));
                readRecords(prepareTable(tableName, descs), descs);
            } else {
                m_reader.skipCurrent();
            }
        }
        if (haveFields && !m_prepared)
            prepareTable(tableName, descs);
        QStringList names;
        for (const FieldDesc &d : descs)
            names << d.name;
        return names;
    }

private:
    std::vector<FieldDesc> readFields()
    {
        std::vector<FieldDesc> descs;
        while (m_reader.nextStart()) {
            if (m_reader.name() != QLatin1String("FieldDesc")) {
                m_reader.skipCurrent();
                continue;
            }
            const auto attrs = m_reader.attributes();
            FieldDesc d;
            d.name = m_reader.checkedName(attrs.value(QLatin1String("Name")).toString(), QStringLiteral("a field"));
            bool lengthOk = false;
            d.length = attrs.value(QLatin1String("Length")).toInt(&lengthOk);
            d.indexed = attrs.value(QLatin1String("Indexed")) == QLatin1String("1");
            if (!lengthOk || d.length < 0 || !kindFromName(attrs.value(QLatin1String("Kind")).toString(), d.kind))
                m_reader.fail(QStringLiteral("a field description is incomplete"));
            for (const FieldDesc &other : descs) {
                if (other.name.compare(d.name, Qt::CaseInsensitive) == 0)
                    m_reader.fail(QStringLiteral("the field %1 is described twice").arg(d.name));
            }
            descs.push_back(d);
            m_reader.skipCurrent();
        }
        return descs;
    }

    // An existing table takes the dump's values only when it has every
    // described field and each holds the described one's values without
    // loss: of the same kind, or a bounded text into a Text (a dump of an
    // older file whose text field was bounded), and no longer than the
    // field where the field cuts its texts (a shorter one fits). Checked
    // before its rows go.
    void checkFieldsMatch(const Table &table, const std::vector<FieldDesc> &descs)
    {
        for (const FieldDesc &d : descs) {
            const Field *f = table.field(d.name);
            if (!f || !f->inFile())
                m_reader.fail(QStringLiteral("the table %1 has no field %2").arg(table.name(), d.name));
            const bool bounded = d.kind == FieldKind::String || d.kind == FieldKind::VarChar;
            if (f->kind() != d.kind && !(f->kind() == FieldKind::Text && bounded))
                m_reader.fail(QStringLiteral("the field %1 of table %2 is of kind %3, the dump describes %4")
                                  .arg(d.name, table.name(), kindName(f->kind()), kindName(d.kind)));
            if (f->cutsTexts() && d.length > f->maxLength())
                m_reader.fail(QStringLiteral("the field %1 of table %2 holds %3 characters, the dump describes %4")
                                  .arg(d.name, table.name())
                                  .arg(f->maxLength())
                                  .arg(d.length));
        }
    }

    Table *prepareTable(const QString &tableName, const std::vector<FieldDesc> &descs)
    {
        m_prepared = true;
        Table *table = m_db.table(tableName);
        if (!table || !table->database()) {
            auto fresh = std::make_unique<Table>(tableName);
            // A scratch table is read once, in its order: an index would
            // only slow its load.
            const bool scratch = m_made == Database::NewTable::Scratch;
            fresh->setTemporary(scratch);
            for (const FieldDesc &d : descs)
                fresh->addField(d.name, d.kind, d.length, d.indexed && !scratch)->setKeepWhole(scratch);
            table = m_db.CreateTable(std::move(fresh));
            m_created.push_back(table);
        } else {
            checkFieldsMatch(*table, descs);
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
        for (const FieldDesc &d : descs) {
            const Field *f = table->field(d.name);
            targets.push_back(f);
            columns << quoteId(f->name());
            marks << QStringLiteral("?");
        }
        const QString sql = targets.empty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteId(table->name()))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteId(table->name()), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        Statement insert(m_db.handle(), sql);
        while (m_reader.nextStart()) {
            if (m_reader.name() != QLatin1String("R")) {
                m_reader.skipCurrent();
                continue;
            }
            readRecord(insert, targets);
        }
    }

    // The value of a V or B element as a text, by the dump's rules; valid
    // until the next value is read.
    QStringView readValue(bool base64)
    {
        if (!base64) {
            const QStringView value = m_reader.text(MaxValueChars);
            // The dump writes a text XML cannot carry in base64 only. The
            // reader refused every other character XML cannot carry.
            if (m_reader.textHasUnpairedSurrogate())
                m_reader.fail(QStringLiteral("a value holds a character a dump writes in base64 only"));
            return value;
        }
        const QStringView encoded = m_reader.text(MaxValueBytes / 3 * 4 + 4);
        const auto decoded = QByteArray::fromBase64Encoding(encoded.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        const QByteArray &raw = decoded.decoded;
        if (!decoded || raw.size() % 2 != 0)
            m_reader.fail(QStringLiteral("a base64 value is broken"));
        if (raw.size() > MaxValueBytes)
            m_reader.fail(tooLarge());
        m_decoded = QString(reinterpret_cast<const QChar *>(raw.constData()), raw.size() / 2);
        return m_decoded;
    }

    void readRecord(Statement &insert, const std::vector<const Field *> &targets)
    {
        size_t index = 0;
        while (m_reader.nextStart()) {
            const auto name = m_reader.name();
            if (index >= targets.size())
                m_reader.fail(QStringLiteral("a record has more values than fields are described"));
            const int column = int(index) + 1;
            const Field *f = targets[index++];
            if (name == QLatin1String("N")) {
                m_reader.skipCurrent();
                sqlite3_bind_null(insert.get(), column);
                continue;
            }
            if (name != QLatin1String("V") && name != QLatin1String("B"))
                m_reader.fail(QStringLiteral("unknown value element"));
            const QStringView value = readValue(name == QLatin1String("B"));
            if (f->kind() == FieldKind::Short) {
                bool ok = false;
                const qint64 number = value.toLongLong(&ok);
                if (ok) {
                    sqlite3_bind_int64(insert.get(), column, number);
                    continue;
                }
            }
            insert.bindText(column, f->fittedView(value));
        }
        if (index != targets.size())
            m_reader.fail(QStringLiteral("a record has %1 values where %2 fields are described")
                              .arg(index)
                              .arg(targets.size()));
        insert.step();
        insert.reset();
    }

    Database &m_db;
    DumpReader &m_reader;
    std::vector<Table *> &m_created;
    Database::NewTable m_made;
    bool m_prepared = false;
    QString m_decoded;
};

} // namespace

Database::Described Database::loadFrom(const QString &xmlPath, const QString &tableName, NewTable made)
{
    requireOpen();
    XmlFileText source;
    switch (source.open(xmlPath)) {
    case XmlFileText::Result::CannotOpen:
        throwError(SQLITE_CANTOPEN, QStringLiteral("Cannot read %1: %2").arg(xmlPath, source.error()));
    case XmlFileText::Result::CannotDecode:
        throwError(SQLITE_CORRUPT,
                   notReadable(xmlPath, lineAndColumn(source.text(), source.errorOffset()), source.error()));
    case XmlFileText::Result::Ok:
        break;
    }
    DumpReader reader(source, xmlPath);
    std::vector<Table *> created;
    Described described;
    try {
        // Everything is loaded in one transaction, which a fault anywhere in
        // the file rolls back.
        const LargeChange large(*this);
        Transaction tx(*this);
        if (!reader.nextStart())
            reader.fail(QStringLiteral("no root element"));
        if (tableName.isNull()) {
            if (reader.name() != QLatin1String("DatabaseDesc"))
                reader.fail(QStringLiteral("not a database dump"));
            if (const auto name = reader.attributes().value(QLatin1String("Name")); !name.isEmpty())
                reader.checkedName(name.toString(), QStringLiteral("the database"));
            while (reader.nextStart()) {
                if (reader.name() != QLatin1String("BaseObjectDesc")) {
                    reader.skipCurrent();
                    continue;
                }
                const QString name = reader.checkedName(reader.attributes().value(QLatin1String("Name")).toString(),
                                                        QStringLiteral("a table"));
                described.emplace_back(name, TableLoader(*this, reader, created, NewTable::Described).load(name));
            }
        } else {
            if (reader.name() != QLatin1String("BaseObjectDesc"))
                reader.fail(QStringLiteral("not a table dump"));
            if (const auto name = reader.attributes().value(QLatin1String("Name")); !name.isEmpty())
                reader.checkedName(name.toString(), QStringLiteral("the table"));
            const QString name = reader.checkedName(tableName, QStringLiteral("the table"));
            described.emplace_back(name, TableLoader(*this, reader, created, made).load(name));
        }
        reader.readToEnd();
        tx.commit();
    } catch (...) {
        // The rollback took the created tables out of the file; their
        // objects go too.
        std::erase_if(m_tables, [&created](const std::unique_ptr<Table> &t) {
            return std::find(created.begin(), created.end(), t.get()) != created.end();
        });
        throw;
    }
    return described;
}

std::vector<Database::Shortfall> Database::LoadDump(const QString &xmlPath)
{
    const Described described = loadFrom(xmlPath, QString());
    std::vector<Shortfall> lacking;
    for (const auto &table : m_tables) {
        if (!table->m_declared || table->m_temporary)
            continue;
        const auto found = std::find_if(described.begin(), described.end(), [&table](const auto &d) {
            return d.first.compare(table->m_name, Qt::CaseInsensitive) == 0;
        });
        if (found == described.end()) {
            lacking.push_back({table->m_name, QString()});
            continue;
        }
        for (const auto &field : table->m_fields)
            if (!found->second.contains(field->name(), Qt::CaseInsensitive))
                lacking.push_back({table->m_name, field->name()});
    }
    return lacking;
}

void Database::LoadTableDump(const QString &tableName, const QString &xmlPath, NewTable made)
{
    if (tableName.isEmpty())
        throwError(SQLITE_MISUSE, QStringLiteral("No table name given"));
    loadFrom(xmlPath, tableName, made);
}

} // namespace plat::db
