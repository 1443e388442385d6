#include "store/exchangefile.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"

#include <QRegularExpression>

namespace ExchangeFile {

namespace {

using plat::db::FieldKind;

const QString kExchangeMarker = QStringLiteral("<BaseObjectDesc Name=\"xmltmp\"");
const QString kMainMarker = QStringLiteral("<DatabaseDesc Name=\"charts.vdb\">");
const QString kArchiveMarker = QStringLiteral("<DatabaseDesc Name=\"charts archi");

// Field indices of the format.
enum : int { A = 0, G = 6, H = 7, I = 8, J = 9, L = 11, M = 12 };

bool isEquityId(const QString &text)
{
    static const QRegularExpression id(QStringLiteral("^[0-9]{8}\\.[0-9]{6}$"));
    return id.match(text).hasMatch();
}

bool isMonth(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    const int month = text.toInt();
    return digits.match(text).hasMatch() && month >= 1 && month <= 12;
}

bool isYear(const QString &text)
{
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
    return year.match(text).hasMatch();
}

bool endsInMarket(const QString &text)
{
    return !text.isEmpty() && text.back() >= QLatin1Char('0') && text.back() <= QLatin1Char('7');
}

// Why a value the row's kind carries is wrong; empty when it is right.
QString valueFault(int field, const QString &value)
{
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
    auto rows = db.SqlSelect(QStringLiteral("select * from %1 order by rowid").arg(tableName));
    int row = 0;
    for (bool on = rows->FirstRecord(); on; on = rows->NextRecord()) {
        ++row;
        const bool month = IsMonthRow(rows->field(QStringLiteral("a")));
        const int first = month ? H : A;
        const int last = month ? L : H;
        for (int f = first; f <= last; ++f) {
            const QString name = QLatin1String(kFields[f].name);
            const QString reason = valueFault(f, rows->field(name));
            if (!reason.isEmpty())
                return Fault{row, name, reason};
        }
    }
    return std::nullopt;
}

void dropIfPresent(plat::db::Database &db, const QString &tableName)
{
    const plat::db::Table *t = db.table(tableName);
    if (t && t->database())
        db.DropTable(tableName);
}

} // namespace

bool IsMonthRow(const QString &fieldA)
{
    return fieldA.compare(kFiller, Qt::CaseInsensitive) == 0;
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
    return QStringLiteral("Row %1, field %2: %3.").arg(fault.row).arg(fault.field, fault.reason);
}

std::optional<Fault> Load(plat::db::Database &db, const QString &tableName, const QString &path)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(tableName).hasMatch())
        throw plat::OutOfBoundsException(QStringLiteral("Not a table name: ") + tableName);
    dropIfPresent(db, tableName);
    try {
        db.LoadTableDump(tableName, path, true);
    } catch (const plat::Exception &e) {
        return Fault{0, QString(), e.message()};
    }
    std::optional<Fault> fault;
    try {
        fault = fieldListFault(*db.table(tableName));
        if (!fault)
            fault = rowsFault(db, tableName);
    } catch (...) {
        dropIfPresent(db, tableName);
        throw;
    }
    if (fault)
        dropIfPresent(db, tableName);
    return fault;
}

} // namespace ExchangeFile
