/*
 * Holds a table's fields with their current values and keeps them in step with the table in the
 * file. A field's m_inFile flag says whether the file has that column, and inserts and rebuilds
 * use only flagged fields. Insert, update and delete statements are built on first use and kept,
 * so code that changes the columns has to drop them through clearStatements. A bound table without
 * fields waits with m_pendingCreate set until its first field arrives. Changing the type of a
 * stored column copies the table into a new shape, after which syncFromFile reads the result back
 * into the same Field objects.
 */
#include "platform/db/Database.h"
#include "platform/db/SqlSupport.h"

namespace plat::db {

using namespace detail;

Field::Field(Table *table, const QString &name, FieldKind kind, int maxLength, bool indexed)
    : m_table(table), m_name(name), m_kind(kind), m_maxLength(maxLength), m_indexed(indexed)
{
}

void Field::setString(const QString &value)
{
    m_valueKind = ValueKind::Text;
    m_text = fitted(value);
}

QString Field::fitted(const QString &value) const
{
    // With m_keepWhole set the text is stored uncut; AddRecord then decides through fittedView
    // what reaches the file.
    return m_keepWhole ? value : cutToField(value, m_kind, m_maxLength);
}

QStringView Field::fittedView(QStringView value) const
{
    // The result points into the caller's text and is valid only as long as that text is.
    return cutsTexts() && value.size() > m_maxLength ? value.left(m_maxLength) : value;
}

void Field::setInt(int value)
{
    m_valueKind = ValueKind::Number;
    // The old text is dropped, so the field holds one value in one form.
    m_text = QString();
    m_number = value;
}

QString Field::stringValue() const
{
    switch (m_valueKind) {
    case ValueKind::Text: return m_text;
    case ValueKind::Number: return QString::number(m_number);
    case ValueKind::Unset: break;
    }
    return QString();
}

int Field::intValue() const
{
    switch (m_valueKind) {
    // Text that is not a number gives 0, the same as an unset field.
    case ValueKind::Text: return QVariant(m_text).toInt();
    case ValueKind::Number: return m_number;
    case ValueKind::Unset: break;
    }
    return 0;
}

void Field::setMaxLength(int length)
{
    // Once the column exists in the file its declared type has to change too, which means copying
    // the whole table; hence the test for an unchanged length. Before that, the length is only a
    // note for createInFile.
    if (m_table && m_table->m_db && m_inFile && !m_table->m_pendingCreate) {
        if (length != m_maxLength)
            m_table->rebuildWith(this, m_kind, length);
    } else {
        m_maxLength = length;
    }
    // The current value is cut to the new limit as well. A larger limit does not bring back what
    // an earlier one cut off.
    if (m_valueKind == ValueKind::Text)
        m_text = fitted(m_text);
}

Table::Table(const QString &name) : m_name(name) {}

Table::~Table() = default;

void Table::clearStatements()
{
    // The kept statements name the columns of the moment they were built. References handed out by
    // updateStatement and deleteStatement are invalid after this.
    m_insert.reset();
    m_delete.reset();
    m_updates.clear();
}

Statement &Table::updateStatement(const QStringList &columns)
{
    requireBound();
    // The key is the list in its order, so (a, b) and (b, a) get separate statements. If preparing
    // throws, the entry stays empty and the next call tries again.
    auto &kept = m_updates[columns];
    if (!kept) {
        QStringList sets;
        // Values bind from 1 in list order and the rowid comes last: for two columns it is
        // parameter 3. The list needs at least one column to give a valid SET clause.
        for (const QString &column : columns)
            sets << quoteId(column) + QStringLiteral(" = ?");
        kept = std::make_unique<Statement>(m_db->handle(), QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                                               .arg(quotedName(), sets.join(QStringLiteral(", "))));
    }
    return *kept;
}

Statement &Table::deleteStatement()
{
    requireBound();
    if (!m_delete)
        m_delete = std::make_unique<Statement>(m_db->handle(), QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quotedName()));
    return *m_delete;
}

Field *Table::addField(const QString &name, FieldKind kind, int maxLength, bool indexed)
{
    // Changes memory only. Each field is allocated on its own, so the returned pointer survives
    // later growth of the vector.
    m_fields.push_back(std::make_unique<Field>(this, name, kind, maxLength, indexed));
    return m_fields.back().get();
}

Field *Table::field(const QString &name) const
{
    for (const auto &f : m_fields) {
        // Case is ignored, as SQLite does for column names, so "name" and "NAME" are one field.
        if (f->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

void Table::requireBound() const
{
    if (!m_db || !m_db->isOpen())
        throwError(SQLITE_MISUSE, QStringLiteral("The table %1 is not in an open database").arg(m_name));
}

QString Table::quotedName() const
{
    return quoteId(m_name);
}

QString Table::schemaPrefix() const
{
    return m_temporary ? QStringLiteral("temp.") : QStringLiteral("main.");
}

void Table::createInFile()
{
    // The caller has bound the table to its database.
    clearStatements();
    sqlite3 *handle = m_db->handle();
    // SQLite has no tables without columns, so creation is put off; CreateStringField calls this
    // again when the first field is there.
    if (m_fields.empty()) {
        m_pendingCreate = true;
        return;
    }
    QStringList columns;
    for (const auto &f : m_fields)
        columns << columnDefinition(*f);
    // A VarChar field DescriptDB of length 45 in table Equity gives CREATE TABLE "Equity"
    // ("DescriptDB" VARCHAR(45) DEFAULT '').
    Statement create(handle, QStringLiteral("CREATE %1TABLE %2 (%3)")
                                 .arg(m_temporary ? QStringLiteral("TEMP ") : QString(), quotedName(),
                                      columns.join(QStringLiteral(", "))));
    create.step();
    for (const auto &f : m_fields) {
        f->m_inFile = true;
        if (!f->m_indexed)
            continue;
        // The table must exist by now, which is why indexes follow the create step.
        Statement index(handle, QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                    .arg(quoteId(indexName(m_name, f->m_name)), quotedName(), quoteId(f->m_name)));
        index.step();
    }
    // Cleared last, so a failure above leaves the table marked as still to be created.
    m_pendingCreate = false;
}

void Table::syncFromFile()
{
    clearStatements();
    sqlite3 *handle = m_db->handle();
    // Filled in the file's column order, with the fields the file lacks at the end.
    std::vector<std::unique_ptr<Field>> ordered;
    Statement info(handle, QStringLiteral("PRAGMA %1table_info(%2)").arg(schemaPrefix(), quotedName()));
    while (info.step()) {
        const QString name = info.column(1).toString();
        FieldKind kind;
        int length;
        parseDeclaredType(info.column(2).toString(), kind, length);
        // Entries already moved to the new list are null here, hence the test of f before its name
        // is read.
        auto it = std::find_if(m_fields.begin(), m_fields.end(), [&name](const std::unique_ptr<Field> &f) {
            return f && f->m_name.compare(name, Qt::CaseInsensitive) == 0;
        });
        std::unique_ptr<Field> field;
        if (it != m_fields.end()) {
            // The existing object is reused, so Field pointers held elsewhere stay valid and the
            // current value is kept.
            field = std::move(*it);
        } else {
            field = std::make_unique<Field>(this, name, kind, length, false);
        }
        // The file wins over what was declared in memory. The indexed flag starts at false and is
        // set again from the index list below.
        field->m_kind = kind;
        field->m_maxLength = length;
        field->m_indexed = false;
        field->m_inFile = true;
        ordered.push_back(std::move(field));
    }
    // Declared fields the file lacks stay reachable but are left out of writes.
    for (auto &f : m_fields) {
        if (f) {
            f->m_inFile = false;
            ordered.push_back(std::move(f));
        }
    }
    // This must come before the index part: field() searches m_fields and reads every entry it
    // passes, and the old list now holds nulls.
    m_fields = std::move(ordered);

    // A field is indexed when an index covers it alone.
    Statement indexes(handle, QStringLiteral("PRAGMA %1index_list(%2)").arg(schemaPrefix(), quotedName()));
    while (indexes.step()) {
        Statement columns(handle, QStringLiteral("PRAGMA %1index_info(%2)")
                                      .arg(schemaPrefix(), quoteId(indexes.column(1).toString())));
        QStringList names;
        while (columns.step())
            names << columns.column(2).toString();
        // An index over (a, b) marks neither a nor b as indexed.
        if (names.size() == 1) {
            if (Field *f = field(names.first()); f && f->m_inFile)
                f->m_indexed = true;
        }
    }
}

void Table::rebuildWith(const Field *changed, FieldKind kind, int maxLength)
{
    requireBound();
    sqlite3 *handle = m_db->handle();
    const QString temp = quoteId(m_name + QStringLiteral("_rebuild"));
    QStringList definitions, columns, sources;
    for (const auto &f : m_fields) {
        if (!f->m_inFile)
            continue;
        const bool isChanged = f.get() == changed;
        const FieldKind newKind = isChanged ? kind : f->m_kind;
        const int newLength = isChanged ? maxLength : f->m_maxLength;
        const QString column = quoteId(f->m_name);
        // The same form as columnDefinition, written out because the field object still has its
        // old kind and length at this point.
        definitions << column + QLatin1Char(' ') + declaredType(newKind, newLength)
                + (newKind == FieldKind::Short ? QStringLiteral(" DEFAULT 0") : QStringLiteral(" DEFAULT ''"));
        columns << column;
        // Only a change to a limited String or VarChar shortens stored text: with length 3,
        // 'abcdef' is copied as 'abc'. Other columns are copied as they are.
        const bool cuts = isChanged && (newKind == FieldKind::String || newKind == FieldKind::VarChar) && newLength > 0;
        sources << (cuts ? QStringLiteral("substr(%1, 1, %2)").arg(column).arg(newLength) : column);
    }
    // Read before the old table is dropped, because its indexes go with it. Indexes SQLite makes
    // itself for constraints have no SQL and are left out. The inner block finalizes the query
    // before the schema changes.
    QStringList indexSql;
    {
        Statement stmt(handle, QStringLiteral("SELECT sql FROM %1sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                              "AND tbl_name = ? COLLATE NOCASE")
                                   .arg(schemaPrefix()));
        stmt.bindText(1, m_name);
        while (stmt.step())
            indexSql << stmt.column(0).toString();
    }
    clearStatements();
    Database::Transaction tx(*m_db);
    // SQLite cannot change a column's type in place: copy the rows, rowids
    // included, into a table of the new shape and put it in the old one's place.
    m_db->exec(QStringLiteral("CREATE %1TABLE %2 (%3)")
                   .arg(m_temporary ? QStringLiteral("TEMP ") : QString(), temp, definitions.join(QStringLiteral(", "))));
    // Update and delete find rows by rowid, so the numbers have to be the same in the new table.
    m_db->exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %3 FROM %4")
                   .arg(temp, columns.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")), quotedName()));
    m_db->exec(QStringLiteral("DROP TABLE ") + quotedName());
    m_db->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(temp, quotedName()));
    // The saved SQL names the original table, so it can run only after the rename.
    for (const QString &sql : indexSql)
        m_db->exec(sql);
    tx.commit();
    // Brings the new kind and length into the Field objects, including the changed one, which
    // rebuildWith itself never modifies.
    syncFromFile();
}

void Table::SetBlank()
{
    // Touches memory only. A blanked Short field reads as "0", whereas an unset one reads as empty
    // text.
    for (auto &f : m_fields) {
        if (f->m_kind == FieldKind::Short) {
            f->m_valueKind = Field::ValueKind::Number;
            f->m_number = 0;
            f->m_text = QString();
        } else {
            f->m_valueKind = Field::ValueKind::Text;
            f->m_text = QString();
        }
    }
}

void Table::AddRecord()
{
    requireBound();
    if (m_pendingCreate)
        throwError(SQLITE_ERROR, QStringLiteral("The table %1 has no fields").arg(m_name));
    if (!m_insert) {
        QStringList columns, marks;
        // This loop and the binding loop below must skip the same fields in the same order. With A
        // and C in the file and B not, the SQL has two marks and C binds at 2.
        for (const auto &f : m_fields) {
            if (!f->m_inFile)
                continue;
            columns << quoteId(f->m_name);
            marks << QStringLiteral("?");
        }
        m_insert = std::make_unique<Statement>(m_db->handle(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                                   .arg(quotedName(), columns.join(QStringLiteral(", ")),
                                                                        marks.join(QStringLiteral(", "))));
    }
    Statement &insert = *m_insert;
    // Runs on an exception too, so a failed insert does not leave the kept statement busy or
    // holding old values.
    ResetAfterUse reset{insert};
    int index = 0;
    for (const auto &f : m_fields) {
        if (!f->m_inFile)
            continue;
        ++index;
        switch (f->m_valueKind) {
        case Field::ValueKind::Unset:
            // The column is named in the INSERT, so its declared default would not apply; the same
            // 0 or empty text is bound explicitly.
            if (f->m_kind == FieldKind::Short)
                insert.bindInt(index, 0);
            else
                insert.bindText(index, QStringView());
            break;
        case Field::ValueKind::Text:
            // Set texts are fitted already, unless the field stopped
            // keeping them whole since; the cut is a view, not a copy.
            insert.bindText(index, f->fittedView(f->m_text));
            break;
        case Field::ValueKind::Number:
            insert.bindInt(index, f->m_number);
            break;
        }
    }
    insert.step();
}

void Table::Flush()
{
    // There is nothing to write out, as AddRecord runs its insert at once; only the binding is
    // checked.
    requireBound();
}

void Table::ChangeType(const QString &fieldName, FieldKind kind, int maxLengthOrSegment)
{
    Field *f = field(fieldName);
    if (!f)
        throwError(SQLITE_ERROR, QStringLiteral("No field %1 in table %2").arg(fieldName, m_name));
    // A table still to be created has no column to convert; createInFile picks up the kind and
    // length from the field. Unlike setMaxLength, this rebuilds even when nothing differs.
    if (m_db && f->m_inFile && !m_pendingCreate) {
        rebuildWith(f, kind, maxLengthOrSegment);
    } else {
        f->m_kind = kind;
        f->m_maxLength = maxLengthOrSegment;
    }
}

Field *Table::CreateStringField(const QString &name, int maxLength, bool indexed)
{
    if (field(name))
        throwError(SQLITE_ERROR, QStringLiteral("The table %1 has a field %2 already").arg(m_name, name));
    // An unbound table only notes the field; the column is made when createInFile runs.
    if (!m_db)
        return addField(name, FieldKind::String, maxLength, indexed);
    // Checked before the field is added, so a closed database leaves the field list as it was.
    requireBound();
    Field *f = addField(name, FieldKind::String, maxLength, indexed);
    clearStatements();
    try {
        Database::Transaction tx(*m_db);
        // createInFile builds its SQL and indexes from m_fields, so the new field has to be in the
        // list already.
        if (m_pendingCreate)
            createInFile();
        else {
            m_db->exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quotedName(), columnDefinition(*f)));
            if (indexed)
                m_db->exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                               .arg(quoteId(indexName(m_name, name)), quotedName(), quoteId(name)));
        }
        tx.commit();
    } catch (...) {
        if (m_db) {
            // Takes the field out again, so a second attempt under the same name is not refused as
            // a duplicate. The pointer f is dead after this.
            std::erase_if(m_fields, [f](const std::unique_ptr<Field> &p) { return p.get() == f; });
        }
        throw;
    }
    return f;
}

void Table::DeleteAllRecords()
{
    requireBound();
    // A pending table has no counterpart in the file, so there is nothing to delete and the SQL
    // would fail.
    if (!m_pendingCreate)
        m_db->exec(QStringLiteral("DELETE FROM ") + quotedName());
}

qint64 Table::RecordCount() const
{
    requireBound();
    // A table not yet created counts as empty, in line with DeleteAllRecords.
    if (m_pendingCreate)
        return 0;
    Statement count(m_db->handle(), QStringLiteral("SELECT count(*) FROM ") + quotedName());
    return count.step() ? count.column(0).toLongLong() : 0;
}

} // namespace plat::db
