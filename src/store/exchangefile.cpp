/*
 * Recognises, loads and checks exchange files before their rows are copied anywhere. Load fills a
 * scratch table from the file, checks its field list and then its rows, and keeps the table only
 * when both pass. The caller then walks it with ReadRows, tells the row kinds apart with
 * IsMonthRow and can skip duplicates with Repeats. FileKind looks at a file's head alone and needs
 * no database.
 */
#include "store/exchangefile.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace ExchangeFile {

namespace {

using plat::db::FieldKind;

const QString kExchangeMarker = QStringLiteral("<BaseObjectDesc Name=\"xmltmp\"");
const QString kMainMarker = QStringLiteral("<DatabaseDesc Name=\"charts.vdb\">");
// Stops inside the name, so it still matches when the head that was read ends before the name
// does.
const QString kArchiveMarker = QStringLiteral("<DatabaseDesc Name=\"charts archi");

// Takes ASCII digits only, where QChar's own isDigit would also take those of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// True for an empty text, so callers must check the size as well.
bool allDigits(QStringView text) { return std::all_of(text.begin(), text.end(), isDigit); }

// Eight digits, ".", six digits.
bool isEquityId(QStringView text)
{
    // The size test comes first because first(8), text[8] and last(6) need those characters to
    // exist; 8 + 1 + 6 makes 15.
    return text.size() == 15 && allDigits(text.first(8)) && text[8] == QLatin1Char('.') && allDigits(text.last(6));
}

// One or two digits, 1 to 12.
bool isMonth(QStringView text)
{
    if (text.isEmpty() || text.size() > 2 || !allDigits(text))
        return false;
    const int month = text.toInt();
    // "1" and "01" both pass; "0", "00" and "13" do not.
    return month >= 1 && month <= 12;
}

bool isYear(QStringView text) { return text.size() == 4 && allDigits(text); }

bool endsInMarket(QStringView text)
{
    return !text.isEmpty() && text.back() >= QLatin1Char('0') && text.back() <= QLatin1Char('7');
}

// Why a value the row's kind carries is wrong; empty when it is right.
QString valueFault(int field, QStringView value)
{
    // The field number indexes kFields directly, so the Column enum and that array must keep the
    // same order. Length counts UTF-16 units, so a character outside the basic plane counts as
    // two.
    if (value.size() > kFields[field].length)
        return QStringLiteral("the value is longer than %1 characters").arg(kFields[field].length);
    if (field == H && !isEquityId(value))
        return QStringLiteral("\"%1\" is not an equity id").arg(value);
    if (field == G && !endsInMarket(value))
        return QStringLiteral("\"%1\" does not end in a market digit from 0 to 7").arg(value);
    if (field == I && !isMonth(value))
        return QStringLiteral("\"%1\" is not a month from 1 to 12").arg(value);
    if (field == J && !isYear(value))
        return QStringLiteral("\"%1\" is not a four-digit year").arg(value);
    return {};
}

// The table's fields must be the format's a to l, and m at most, in order.
std::optional<Fault> fieldListFault(const plat::db::Table &table)
{
    const auto &fields = table.fields();
    const int count = int(fields.size());
    if (count != kPlainFieldCount && count != kFieldCount)
        return Fault{0, QString(), QStringLiteral("it has %1 fields instead of a to l").arg(count)};
    for (int i = 0; i < count; ++i) {
        const auto &f = *fields[size_t(i)];
        // The comparison respects case: a field named "A" does not pass for "a". Row 0 marks a
        // fault of the file as a whole.
        if (f.name() != QLatin1String(kFields[i].name))
            return Fault{0, QLatin1String(kFields[i].name),
                         QStringLiteral("the field is missing (\"%1\" stands in its place)").arg(f.name())};
        if (f.kind() == FieldKind::Short)
            return Fault{0, f.name(), QStringLiteral("the field is not a text field")};
    }
    return std::nullopt;
}

std::optional<Fault> rowsFault(plat::db::Database &db, const QString &tableName)
{
    auto rows = ReadRows(db, tableName, false);
    for (int row = 1; rows->next(); ++row) {
        const bool month = IsMonthRow(rows->text(A));
        // Field h is checked in both kinds. The others are left alone where the kind does not
        // carry them: "none" in field i of an equity row passes, while in a month row it is
        // refused as no month.
        const int first = month ? H : A;
        const int last = month ? L : H;
        for (int f = first; f <= last; ++f) {
            const QString reason = valueFault(f, rows->text(f));
            if (!reason.isEmpty())
                return Fault{row, QLatin1String(kFields[f].name), reason};
        }
    }
    return std::nullopt;
}

void dropIfPresent(plat::db::Database &db, const QString &tableName)
{
    // A table object that is not attached to a database has nothing to drop.
    const plat::db::Table *t = db.table(tableName);
    if (t && t->database())
        db.DropTable(tableName);
}

} // namespace

bool IsMonthRow(QStringView fieldA)
{
    return fieldA.compare(kFiller, Qt::CaseInsensitive) == 0;
}

std::unique_ptr<plat::db::RowReader> ReadRows(plat::db::Database &db, const QString &tableName, bool withNote)
{
    QStringList columns;
    // Columns are selected in enum order, so that text(H) on the reader gives field h. The
    // explicit order by rowid keeps the rows in sequence, on which fault row numbers and "first
    // row wins" depend.
    for (int f = A; f <= (withNote ? M : L); ++f)
        columns << QLatin1String(kFields[f].name);
    return db.ReadRows(QStringLiteral("select %1 from %2 order by rowid").arg(columns.join(QStringLiteral(", ")), tableName));
}

bool Repeats::equity(QStringView id)
{
    const qsizetype before = m_equities.size();
    m_equities.insert(id.toString());
    // Inserting a value the set already holds leaves its size unchanged, which tells a repeat with
    // a single lookup.
    return m_equities.size() == before;
}

bool Repeats::month(QStringView id, int month, int year)
{
    if (!m_run || id != m_runId) {
        m_runId = id.toString();
        // Looks up the id's set or creates an empty one. An id that returns after another run gets
        // its earlier set back, so its repeats are still found. Inserting a new id may move the
        // sets, but m_run is replaced in the same step.
        m_run = &m_months[m_runId];
    }
    const qsizetype before = m_run->size();
    // Packs both numbers into one key, month in the upper half: month 3 of 2008 gives 3 *
    // 4294967296 + 2008. The unsigned cast keeps a negative year from overwriting the month's
    // bits.
    m_run->insert(qint64(month) << 32 | quint32(year));
    return m_run->size() == before;
}

Kind FileKind(const QString &path)
{
    const std::optional<QString> head = plat::db::DumpHead(path);
    if (!head)
        return Kind::Other;
    if (head->contains(kExchangeMarker, Qt::CaseInsensitive))
        return Kind::Exchange;
    if (head->contains(kMainMarker, Qt::CaseInsensitive))
        return Kind::MainBackup;
    if (head->contains(kArchiveMarker, Qt::CaseInsensitive))
        return Kind::ArchiveDump;
    return Kind::Other;
}

QString FaultText(const Fault &fault)
{
    if (fault.row == 0 && fault.field.isEmpty())
        return QStringLiteral("The file cannot be read: %1.").arg(fault.reason);
    if (fault.row == 0)
        return QStringLiteral("Field %1: %2.").arg(fault.field, fault.reason);
    // Field and reason go in through one arg call, so a "%1" inside a quoted value from the file
    // is not taken for a placeholder.
    return QStringLiteral("Row %1, field %2: %3.").arg(fault.row).arg(fault.field, fault.reason);
}

std::optional<Fault> Load(plat::db::Database &db, const QString &tableName, const QString &path)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // ReadRows puts the name into its select text as it stands. A name that does not fit throws,
    // since it comes from the program, while a bad file is answered with a Fault.
    if (!plainName.match(tableName).hasMatch())
        throw plat::OutOfBoundsException(QStringLiteral("Not a table name: ") + tableName);
    dropIfPresent(db, tableName);
    try {
        db.LoadTableDump(tableName, path, plat::db::Database::NewTable::Scratch);
    } catch (const plat::Exception &e) {
        // A file that cannot be loaded is an ordinary answer here, carrying the load's own message
        // as the reason.
        return Fault{0, QString(), e.message()};
    }
    std::optional<Fault> fault;
    try {
        // The field list must pass first, because rowsFault selects a to l by name.
        fault = fieldListFault(*db.table(tableName));
        if (!fault)
            fault = rowsFault(db, tableName);
    } catch (...) {
        // An error during the checks also takes the scratch table away before it goes on to the
        // caller. The row reader inside rowsFault has ended by then, as a drop requires.
        dropIfPresent(db, tableName);
        throw;
    }
    if (fault)
        dropIfPresent(db, tableName);
    return fault;
}

} // namespace ExchangeFile
