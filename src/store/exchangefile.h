#pragma once
// The XML exchange file: the table dump of a table of text fields a to l,
// and m (the note) in the mirror-with-note mode, holding equity rows and
// month rows. A row whose field a is "none" (in any letter case) is a month
// row; every other row is an equity row. The archive's export writes it, the
// archive's import and the first run's sample import read it, each through
// a scratch table of its own name.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

namespace plat::db {
class Database;
class RowReader;
}

namespace ExchangeFile {

struct FormatField {
    const char *name;
    int length; // characters
};

// The format's fields in their order. The lengths are those of the archive
// fields they carry; i and j hold the month and the year as text.
inline constexpr FormatField kFields[] = {
    {"a", 45}, {"b", 7},  {"c", 7}, {"d", 8},    {"e", 7},    {"f", 7},   {"g", 16},
    {"h", 15}, {"i", 2},  {"j", 4}, {"k", 500},  {"l", 500},  {"m", 1024},
};
inline constexpr int kFieldCount = 13;
// Fields a to l; m is the optional last one.
inline constexpr int kPlainFieldCount = 12;

// What a row fills the fields it does not carry with.
inline const QString kFiller = QStringLiteral("none");

// A month row: field a is "none" in any letter case.
bool IsMonthRow(QStringView fieldA);

// The columns of a select of fields a to m in the format's order.
enum Column : int { A, B, C, D, E, F, G, H, I, J, K, L, M };

// The rows of a loaded table in the file's order, fields a to l (and m
// when withNote): a pass for copying them. The pass must end before the
// table is dropped.
std::unique_ptr<plat::db::RowReader> ReadRows(plat::db::Database &db, const QString &tableName, bool withNote);

// The first row of an equity (its id) or of a month (id, month, year) in a
// file wins; a copy asks here whether a row repeats one met before.
class Repeats {
public:
    // True when the id or month was met before; otherwise it is met now.
    bool equity(QStringView id);
    bool month(QStringView id, int month, int year);

private:
    QSet<QString> m_equities;
    // Months by equity id; a file's month rows come in runs of one id, so
    // the run's set is looked up once (a reference into the hash holds
    // until the next insertion, which only a new id makes).
    QHash<QString, QSet<qint64>> m_months;
    QString m_runId;
    QSet<qint64> *m_run = nullptr;
};

// What the first bytes of a file say it is.
enum class Kind {
    Exchange,    // an exchange file (its table description names "xmltmp")
    MainBackup,  // a dump of the main database
    ArchiveDump, // a dump of the archive database
    Other,       // anything else, or a file that cannot be read
};
// Reads exactly the first 135 bytes; the markers are searched without
// regard to case, the exchange file's first.
Kind FileKind(const QString &path);

// The first fault of a refused file: its row (1 for the first, 0 when the
// file as a whole is at fault) and field, and why.
struct Fault {
    int row = 0;
    QString field;
    QString reason;
};
// The fault in one sentence for the user.
QString FaultText(const Fault &fault);

// Reads the whole file into a new scratch table of this name in db (a
// temporary table, never written to the file), made from the file's own
// field list with texts kept whole, and checks it before the
// caller changes anything: the fields are a to l (and m), of text kinds, and
// every row holds within the format's lengths the values its kind carries
// (equity rows a to h: h an equity id, g ending in a market digit 0 to 7;
// month rows h to l: h an equity id, i a month 1 to 12, j a four-digit year).
// A good file answers nothing and leaves the table with the file's rows in
// its order, for the caller to read and drop. A faulty one answers its first
// fault and leaves db without the table. An earlier table of that name is
// dropped first. The table name is the program's own (letters, digits, _).
std::optional<Fault> Load(plat::db::Database &db, const QString &tableName, const QString &path);

} // namespace ExchangeFile
