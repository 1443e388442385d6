#pragma once
// What a failing disk does to a database file: a page of one of its trees
// (a table or an index) holding garbage, which SQLite reads as "database
// disk image is malformed", or a flipped bit; and the plain SQLite access
// that finds the trees, changes a file behind the program's back or holds
// it as another program would.

#include "support/ModesBindRoot.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <utility>

namespace damaged {

inline void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error ? error : "");
}

struct Sqlite {
    sqlite3 *db = nullptr;
    explicit Sqlite(const QString &path)
    {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    }
    ~Sqlite() { sqlite3_close(db); }
};

// Each table and index of a database with the first page of its tree.
inline QList<std::pair<QString, int>> treesOf(const QString &path)
{
    Sqlite file(path);
    QList<std::pair<QString, int>> trees;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(file.db,
                       "select name, rootpage from sqlite_master where rootpage > 0 order by rootpage",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        trees.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))),
                      sqlite3_column_int(st, 1)});
    sqlite3_finalize(st);
    return trees;
}

// The first value a statement gives, as text; empty when it gives none.
inline QString firstValue(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const QString value = sqlite3_step(st) == SQLITE_ROW
        ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))
        : QString();
    sqlite3_finalize(st);
    return value;
}

inline int pageSizeOf(const QString &path)
{
    Sqlite file(path);
    return firstValue(file.db, "pragma page_size").toInt();
}

// The first page of the tree of that table or index; 0 when it has none.
inline int rootOf(const QString &path, const QString &name)
{
    for (const auto &[tree, page] : treesOf(path))
        if (tree == name)
            return page;
    return 0;
}

// A damaged page, as a failing disk leaves it: the page of a table's or an
// index's tree holds garbage, and SQLite reads it as "database disk image
// is malformed".
inline void damagePage(const QString &path, int page, int pageSize)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(qint64(page - 1) * pageSize));
    QByteArray garbage(pageSize, char(0xA5));
    for (int i = 0; i < pageSize; i += 7)
        garbage[i] = char(i * 31);
    ASSERT_EQ(file.write(garbage), pageSize);
}

// A damage that reads without an error: the root page of a table's tree,
// an interior page, names only its first child (and its right-most one),
// so a read of the table passes over the rows of the other children as if
// they were not there. Only SQLite's own check finds the pages nothing
// names any more.
inline void forgetChildrenOfRoot(const QString &path, int page, int pageSize)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 at = qint64(page - 1) * pageSize;
    ASSERT_TRUE(file.seek(at));
    const QByteArray header = file.read(5);
    ASSERT_EQ(header.size(), 5);
    ASSERT_EQ(header[0], char(0x05)) << "not an interior page of a table";
    const int cells = (uchar(header[3]) << 8) | uchar(header[4]);
    ASSERT_GT(cells, 2) << "too few children to forget some";
    // The cell count, big-endian, after the page type and the first free
    // block's offset.
    ASSERT_TRUE(file.seek(at + 3));
    ASSERT_EQ(file.write(QByteArray("\x00\x01", 2)), 2);
}

// The schema version, raised so that every connection reads the schema
// afresh at its next statement.
inline void bumpSchemaVersion(sqlite3 *db)
{
    const QByteArray next = "pragma schema_version = "
        + QByteArray::number(firstValue(db, "pragma schema_version").toInt() + 1);
    exec(db, next.constData());
}

// A lost write: rows of a table gone while the table's index still lists
// them, as when the write of the table's pages reached the disk and the
// index's did not. Every page is sound on its own, so SQLite's quick check
// (which does not match indexes against their tables) passes; the full
// check reports "wrong # of entries in index". The index is hidden from
// SQLite while the rows go, so that the delete leaves it as it was.
inline void loseRowsKeptInIndex(const QString &path, const QString &index, const QString &deleteRows)
{
    QByteArray entry;
    {
        Sqlite file(path);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(file.db,
                           "select quote(type) || ', ' || quote(name) || ', ' || quote(tbl_name) || ', '"
                           " || rootpage || ', ' || quote(sql) from sqlite_master where name = ?",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, index.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            entry = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        ASSERT_FALSE(entry.isEmpty()) << "no index " << index.toStdString();
        exec(file.db, "pragma writable_schema = on");
        exec(file.db, ("delete from sqlite_master where name = '" + index.toUtf8() + "'").constData());
        bumpSchemaVersion(file.db);
    }
    {
        Sqlite file(path);
        exec(file.db, deleteRows.toUtf8().constData());
    }
    Sqlite file(path);
    exec(file.db, "pragma writable_schema = on");
    exec(file.db, ("insert into sqlite_master (type, name, tbl_name, rootpage, sql) values (" + entry + ")").constData());
    bumpSchemaVersion(file.db);
}

// One bit of the file flipped in the first place that holds the text (a
// column's definition in the schema, say): the bit of the mask in its
// character at the index ("\"DayStringDB\" VARCHAR(500)" with 0x04 at 22
// reads as VARCHAR(100)). SQLite keeps no checksum, so the file reads as
// if it had always been so.
inline void flipBitOf(const QString &path, const QByteArray &text, qsizetype index, char mask)
{
    ASSERT_TRUE(index >= 0 && index < text.size());
    ASSERT_TRUE(mask != 0 && (mask & (mask - 1)) == 0) << "not one bit";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf(text);
    ASSERT_GE(at, 0) << "no " << text.constData() << " in the file";
    const char flipped = char(bytes[at + index] ^ mask);
    ASSERT_TRUE(file.seek(at + index));
    ASSERT_EQ(file.write(&flipped, 1), 1);
}

// The text's last character one code higher or lower ("DayStringDB" as
// "DayStringDC").
inline void flipLastBitOf(const QString &path, const QByteArray &text)
{
    flipBitOf(path, text, text.size() - 1, 0x01);
}

// Another program at work on the file while the object lives, changing
// nothing: a connection of its own in an exclusive transaction, which
// keeps every other connection from reading or writing the file
// ("database is locked"), or in a read transaction, which lets others
// read but keeps them from writing.
struct HeldFile {
    enum Hold { Exclusive, Reading };
    Sqlite other;
    explicit HeldFile(const QString &path, Hold hold = Exclusive) : other(path)
    {
        if (hold == Exclusive) {
            exec(other.db, "begin exclusive");
        } else {
            exec(other.db, "begin");
            exec(other.db, "select count(*) from sqlite_master");
        }
    }
    ~HeldFile() { sqlite3_exec(other.db, "rollback", nullptr, nullptr, nullptr); }
};

// The schema of an open file changed behind its connection's back so
// that no statement can read it: the next statement of that connection
// (the check itself) stops with "malformed database schema (Price)".
inline void unreadablePriceSchema(const QString &path)
{
    Sqlite other(path);
    exec(other.db, "pragma writable_schema = on");
    exec(other.db, "update sqlite_master set sql = 'CREATE TABLE Price(' where name = 'Price'");
    bumpSchemaVersion(other.db);
}

// The declared length of Price's DayStringDB, 500, read as 100 ('5' as
// '1'): a value written from then on is cut to 100 characters, and a
// file built from a dump that declares it cuts every value.
inline void shortenDayStrings(const QString &path)
{
    flipBitOf(path, "\"DayStringDB\" VARCHAR(500)", 22, 0x04);
}

// The same field's type read as VARCHAS(500), which is no VARCHAR: a text
// of any length.
inline void retypeDayStrings(const QString &path)
{
    flipLastBitOf(path, "\"DayStringDB\" VARCHAR");
}

// The declared length of Equity's DescriptDB, 45, read as 05 ('4' as '0').
inline void shortenDescriptions(const QString &path)
{
    flipBitOf(path, "\"DescriptDB\" VARCHAR(45)", 21, 0x04);
}

// Damages of a closed file with the main database's Price table (its
// index Price_priceIDDB_idx, its field DayStringDB, more than two pages of
// rows) that read without an error, whether SQLite's quick check finds
// each, and what the reason of a full check names.
struct PriceDamage {
    const char *name;
    void (*apply)(const QString &path);
    bool quickCheckPasses;
    const char *reason;
};

inline const PriceDamage kPriceDamages[] = {
    {"pages of Price forgotten",
     [](const QString &path) { forgetChildrenOfRoot(path, rootOf(path, QStringLiteral("Price")), pageSizeOf(path)); },
     false, "more problems"},
    {"lost write: Price lacks 3 months its index lists",
     [](const QString &path) {
         loseRowsKeptInIndex(path, QStringLiteral("Price_priceIDDB_idx"),
                             QStringLiteral("delete from Price where rowid in "
                                            "(select rowid from Price order by rowid desc limit 3)"));
     },
     true, "wrong # of entries in index Price_priceIDDB_idx"},
    {"a flipped bit renames Price's DayStringDB", [](const QString &path) { flipLastBitOf(path, "DayStringDB"); },
     true, "table Price lacks the field DayStringDB"},
    {"a flipped bit shortens Price's DayStringDB to 100", shortenDayStrings, true,
     "table Price holds the field DayStringDB as VARCHAR(100), not VARCHAR(500)"},
    {"a flipped bit retypes Price's DayStringDB", retypeDayStrings, true,
     "table Price holds the field DayStringDB as TEXT(500), not VARCHAR(500)"},
};

// A file cut short, as a full disk or a stopped copy leaves it: only its
// first half is there.
inline void cutToHalf(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() / 2));
}

// A file the program may not read while this lives: no one has any right
// to it, and its modes stop the calling thread even as root (the tests may
// run as root, whom no file mode stops otherwise: ModesBindRoot), so what
// the test checks must run on that thread. The file's rights come back at
// the end.
class UnreadableFile {
public:
    explicit UnreadableFile(const QString &path) : m_path(path), m_rights(QFile::permissions(path))
    {
        EXPECT_TRUE(QFile::setPermissions(path, {}));
    }
    ~UnreadableFile()
    {
        if (QFile::exists(m_path))
            QFile::setPermissions(m_path, m_rights);
    }
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

private:
    QString m_path;
    QFile::Permissions m_rights;
    const ModesBindRoot m_bound;
};

} // namespace damaged
