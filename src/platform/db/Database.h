#pragma once
// Database layer over SQLite with the model the program is written against:
// a database object declares its tables, each table its fields in order;
// reads go through cursors from SELECTs, changes through the cursor's rows,
// appends through the table objects. Every value reaches SQL as a bound
// parameter ("?" in the SQL text). Table and field names are matched without
// regard to case. Every change is committed before the call returns unless a
// Transaction is open, whose changes are committed or rolled back together.
// Errors come out as plat::DatabaseException. A statement that finds the
// file locked by another connection waits for it up to 2 s (under the
// timers' test scale, plat::Timer::scaled, as every connection opens) before
// it fails with SQLite's busy or locked number.

#include "platform/system/Exceptions.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace plat::db {

namespace detail {
class Statement;
}

enum class FieldKind {
    String,  // text of at most maxLength characters
    VarChar, // the same, stored at its actual length
    Text,    // text of any length (maxLength holds the segment size)
    Short,   // signed 16-bit integer
};

class Table;
class Database;

// The engine's number for a file it cannot open (SQLITE_CANTOPEN), for a
// caller's refusal of a file that no engine's error stands behind.
inline constexpr int kCannotOpen = 14;

// A file that fails its check (Database::RequireSound): the number is
// SQLite's for a damaged file, the message the reason as a plain fragment
// of a sentence ("wrong # of entries in index Price_priceIDDB_idx, and 2
// more problems", "table Price lacks the field DayStringDB").
class DamagedFileException : public plat::DatabaseException {
public:
    explicit DamagedFileException(const QString &reason);
    // Whether an engine's number says a file is damaged or no database
    // (SQLITE_CORRUPT, SQLITE_NOTADB), extended codes included.
    static bool isDamage(int number);
};

// A file that another connection (another program, as a rule) holds locked
// while the check or a dump must read it: SQLite's busy or locked number
// (SQLITE_BUSY, SQLITE_LOCKED or one of their extended codes), with the
// engine's words ("database is locked") as the message. Nothing is known
// of the file's soundness then, and nothing was changed; it is never a
// DamagedFileException.
class BusyFileException : public plat::DatabaseException {
public:
    BusyFileException(int number, const QString &reason);
    // Whether an engine's number is busy or locked, extended codes included.
    static bool isBusy(int number);
};

class Field {
public:
    Field(Table *table, const QString &name, FieldKind kind, int maxLength, bool indexed);

    QString name() const { return m_name; }
    FieldKind kind() const { return m_kind; }
    int maxLength() const { return m_maxLength; }
    bool indexed() const { return m_indexed; }
    // False for a declared field that the bound file does not have.
    bool inFile() const { return m_inFile; }

    // The value in the table's current record, used for appends. Texts longer
    // than the field are cut to its maximum length, unless the field keeps
    // its texts whole.
    void setString(const QString &value);
    void setInt(int value);
    QString stringValue() const;
    int intValue() const;

    // Changes the maximum length; on a bound table the file changes too.
    void setMaxLength(int length);

    // A field whose declared length is a habit of the file format rather
    // than a limit its readers rely on: texts written to it (appends, cursor
    // updates, loads) are stored whole instead of cut to the length.
    void setKeepWhole(bool keep) { m_keepWhole = keep; }
    bool keepWhole() const { return m_keepWhole; }
    // Whether the field cuts the texts written to it to its length: a
    // bounded text with a length, not kept whole.
    bool cutsTexts() const
    {
        return !m_keepWhole && (m_kind == FieldKind::String || m_kind == FieldKind::VarChar) && m_maxLength > 0;
    }
    // The text as this field stores it: cut to the length unless kept whole.
    QString fitted(const QString &value) const;
    QStringView fittedView(QStringView value) const;

private:
    friend class Table;
    friend class Database;
    Table *m_table;
    QString m_name;
    FieldKind m_kind;
    int m_maxLength;
    bool m_indexed;
    // The current record's value: unset (blank at the append), a text or a
    // number. Kept apart rather than in a QVariant: an import appends tens
    // of thousands of records, and each value passes through here.
    enum class ValueKind : unsigned char { Unset, Text, Number };
    ValueKind m_valueKind = ValueKind::Unset;
    QString m_text;
    int m_number = 0;
    // False for a declared field that the bound file lacks; appends skip it.
    bool m_inFile = true;
    bool m_keepWhole = false;
};

class Table {
public:
    explicit Table(const QString &name);
    virtual ~Table();
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;

    QString name() const { return m_name; }
    Database *database() const { return m_db; }

    // A temporary table lives in the open connection only: it is never
    // written to the file, no dump of the database holds it, and it is gone
    // when the file closes. Set before the table is created.
    void setTemporary(bool temporary) { m_temporary = temporary; }
    bool temporary() const { return m_temporary; }

    // Declares a field at the end of the table (table constructors use it).
    Field *addField(const QString &name, FieldKind kind, int maxLength = 0, bool indexed = false);
    // A field by name without regard to case; nullptr when there is none.
    Field *field(const QString &name) const;
    const std::vector<std::unique_ptr<Field>> &fields() const { return m_fields; }

    // Append: blank the current record, set fields, add.
    void SetBlank();
    void AddRecord();
    void Flush();

    // Schema changes on a bound table.
    void ChangeType(const QString &fieldName, FieldKind kind, int maxLengthOrSegment);
    Field *CreateStringField(const QString &name, int maxLength, bool indexed = false);

    void DeleteAllRecords();
    qint64 RecordCount() const;

    // Prepared statements of the cursors' row changes, kept per table like
    // the append's: an update of these columns by rowid, a delete by rowid.
    // Each is reset when the caller's step is done (ready for the next use).
    detail::Statement &updateStatement(const QStringList &columns);
    detail::Statement &deleteStatement();

private:
    friend class Database;
    friend class Field;
    void requireBound() const;
    QString quotedName() const;
    // "main." or "temp.": the schema of the table's PRAGMAs.
    QString schemaPrefix() const;
    // Reads the columns, their kinds and lengths and the indexes from the file.
    void syncFromFile();
    void createInFile();
    // Rewrites the table with one column's kind or length changed.
    void rebuildWith(const Field *changed, FieldKind kind, int maxLength);
    // Drops the kept statements: the fields or the file changed.
    void clearStatements();

    QString m_name;
    Database *m_db = nullptr;
    std::vector<std::unique_ptr<Field>> m_fields;
    bool m_declared = false; // declared by the database's constructor
    bool m_temporary = false;
    // A table created without fields exists in the file from its first field
    // on (a table needs a column).
    bool m_pendingCreate = false;
    // Preparing a statement costs as much as running it, and an import
    // appends tens of thousands of rows: the statements are kept.
    std::unique_ptr<detail::Statement> m_insert;
    std::unique_ptr<detail::Statement> m_delete;
    std::map<QStringList, std::unique_ptr<detail::Statement>> m_updates;
};

// A cursor over whole rows of one table, read when the select runs.
// Fields are reached by name without regard to case.
class Cursor {
public:
    virtual ~Cursor() = default;

    virtual int RecordCount() const = 0;
    virtual int position() const = 0; // 1-based; 0 when there is no row
    virtual bool eof() const = 0;      // past the last row (or no rows)
    virtual bool bof() const = 0;      // before the first row (or no rows)
    virtual bool FirstRecord() = 0;
    virtual bool LastRecord() = 0;
    virtual bool NextRecord() = 0;
    virtual bool PrevRecord() = 0;
    virtual bool setPosition(int position) = 0;

    virtual bool hasField(const QString &name) const = 0;
    virtual QStringList fieldNames() const = 0;
    // Values of the current row. A short field reads as its decimal text.
    virtual QString field(const QString &name) const = 0;
    virtual int intField(const QString &name) const = 0;

    // Changes of the current row, written by UpdateRecord.
    virtual void setField(const QString &name, const QString &value) = 0;
    virtual void setField(const QString &name, int value) = 0;
    virtual void UpdateRecord() = 0;
    // Deletes the current row; the cursor then stands on the next one.
    virtual void DeleteRecord() = 0;
};

// A forward-only pass over the rows of a select, each row read when the
// pass reaches it: for passes over many rows (the check or the copy of a
// loaded file) that need no row count, no way back and no changes. Columns
// are reached by index, looked up once by name. A text is valid until the
// next row. The pass must end (the object go) before the schema changes.
class RowReader {
public:
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // Moves to the next row (the first on the first call); false after the
    // last.
    bool next();
    // The index of a column by name without regard to case; -1 when the
    // select has none.
    int column(const QString &name) const;
    // The current row's value as text (a number as its decimal text, NULL
    // as an empty text).
    QStringView text(int column);
    qint64 integer(int column) const;

private:
    friend class Database;
    RowReader(std::unique_ptr<detail::Statement> statement);

    std::unique_ptr<detail::Statement> m_statement;
    bool m_done = false;
    QStringList m_names;
    // One buffer per column, reused from row to row.
    std::vector<QString> m_texts;
};

// The bytes at the start of a dump file within which whatever identifies it
// (its root element and first table name) lies.
inline constexpr int kDumpHeadBytes = 135;

// Those bytes as text, decoded as the dump writes them (UTF-16 with a
// byte-order mark); a character cut by the end of the bytes is left out.
// Nothing when the file cannot be read.
std::optional<QString> DumpHead(const QString &path);

class Database {
public:
    Database();
    virtual ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Declares a table (database constructors use it); returns it.
    template <class T> T *addTable()
    {
        auto t = std::make_unique<T>();
        T *raw = t.get();
        adoptTable(std::move(t));
        return raw;
    }
    void adoptTable(std::unique_ptr<Table> table);

    // Creates the file with the declared tables (an existing file is an
    // error), and with schemaVersion as its schema version when that is
    // above 0: all in one commit, so a new file is either whole, version and
    // all, or not there. Open binds an existing file: declared tables are
    // matched to the file's, and tables the file has beyond them become
    // plain tables. Opening a file that is not a database is a
    // DatabaseException.
    void Create(const QString &path, int schemaVersion = 0);
    void Open(const QString &path);
    void Close();
    bool isOpen() const { return m_handle != nullptr; }
    QString path() const { return m_path; }
    void Flush();

    int SchemaVersion() const;
    void setSchemaVersion(int version);
    // What the open file lacks of the tables another database declares: a
    // table it does not have, or a field its table lacks or holds as
    // another kind or, where the length cuts what the field stores (String
    // and VarChar fields that do not keep their texts whole), of another
    // length. A Text field's length is a segment size and a field kept
    // whole stores any length, so theirs are not compared: they differ
    // harmlessly and cut nothing. The file's tables are read afresh,
    // whatever this object took them for when it opened.
    struct Shortfall {
        QString table;
        QString field; // empty: the file has no such table
        // When the file holds the field as another kind or length: its type
        // there and the declared one, as a file of ours declares them
        // ("VARCHAR(100)", "VARCHAR(500)"); empty when it lacks the field.
        QString held;
        QString declared;
        // "there is no table Price", "table Price lacks the field
        // DayStringDB", "table Price holds the field DayStringDB as
        // VARCHAR(100), not VARCHAR(500)"
        QString text() const;
    };
    std::vector<Shortfall> Shortfalls(const Database &declared) const;
    // Throws DamagedFileException unless the open file passes SQLite's full
    // integrity check ("PRAGMA integrity_check", which reads every page and
    // matches each index against its table) and holds every table and field
    // that declared declares, of the declared kinds and lengths
    // (Shortfalls). A damaged file can read without an error and yield
    // wrong rows, or keep a field shorter than its values, so nothing that
    // copies or rewrites a file from what it reads should start before
    // this passes. A check that cannot run throws by its error's number:
    // DamagedFileException (the error as the reason) for SQLite's damage
    // codes (SQLITE_CORRUPT, SQLITE_NOTADB), BusyFileException when another
    // connection holds the file, and the DatabaseException as it came for
    // any other error (a disk that cannot be read, say), which tells
    // nothing of the file's soundness either.
    void RequireSound(const Database &declared);
    // The schema version of the database file at path, read from its header
    // without opening it as a Database (its tables are not read); -1 when it
    // cannot be read (no such file, not a database, locked).
    static int FileSchemaVersion(const QString &path);

    std::unique_ptr<Cursor> SqlSelect(const QString &sql, const QVariantList &params = {});
    // The rows of a select one at a time (RowReader).
    std::unique_ptr<RowReader> ReadRows(const QString &sql, const QVariantList &params = {});
    // "DEFRAGMENT" and "COMPACT" run VACUUM; "set PROPERTY WarningMode to
    // FALSE" is accepted and does nothing.
    void SqlExecute(const QString &sql, const QVariantList &params = {});

    // A table by name without regard to case; nullptr when there is none.
    Table *table(const QString &name) const;
    const std::vector<std::unique_ptr<Table>> &tables() const { return m_tables; }
    void DropTable(const QString &name);
    // Adds a table (its fields declared) to the open file.
    Table *CreateTable(std::unique_ptr<Table> table);

    // XML dump and load in our own layout, UTF-16 with a byte-order mark.
    // A database dump starts with <DatabaseDesc Name="FILE NAME">, a table
    // dump with <BaseObjectDesc Name="TABLE", both inside the first 135
    // bytes. A dump replaces an existing file only when complete; a load
    // replaces rows only when the whole file has been read.
    // A dump that cannot be written (a full disk, say) is a DatabaseException
    // with the system's reason.
    void Dump(const QString &xmlPath);
    // A dump only of a file that passes RequireSound(declared), which
    // throws as RequireSound does and leaves the old dump as it was. The
    // check runs on a second connection, on a thread of its own, while the
    // dump is written to its new file: each reads the whole file, and the
    // new file replaces the old dump only once the check has passed. It
    // runs first, on this connection, where a second one would not see
    // what this one dumps (a transaction is open here) or does not open
    // (no thread, or the file's name gone); a file held by another
    // connection, during the check or the dump, is a BusyFileException.
    void SoundDump(const QString &xmlPath, const Database &declared);
    // Loads a whole-database dump: a table the open file has takes the
    // dump's rows where each described field fits its own without loss
    // (the same kind, or a bounded text into a Text, and no longer than a
    // field that cuts its texts), so a dump never narrows or retypes a
    // field of a file created from a declaration; any other description
    // is refused. The other tables are made from the dump's descriptions.
    // Returns what the dump lacks of the tables this database declares: a table it has no description of, or
    // a field its table's description leaves out (Shortfall's table and
    // field), whose rows and values the load could not bring.
    std::vector<Shortfall> LoadDump(const QString &xmlPath);
    void DumpTable(const QString &tableName, const QString &xmlPath);
    // A table the load creates (the database has none of that name) is made
    // from the file's field descriptions, its texts cut to the described
    // lengths. As a scratch table it is temporary (Table::setTemporary),
    // without indexes, and its fields keep texts whole, so that a caller can
    // check them against lengths of its own.
    enum class NewTable { Described, Scratch };
    void LoadTableDump(const QString &tableName, const QString &xmlPath, NewTable made = NewTable::Described);

    // Changes that belong together: committed when commit() is called,
    // rolled back when the object goes away first. Nesting is allowed; only
    // the outermost one commits.
    class Transaction {
    public:
        explicit Transaction(Database &db);
        ~Transaction();
        void commit();

    private:
        Database &m_db;
        bool m_done = false;
    };

    // A change of many rows (an import): while the object lives, SQLite
    // keeps the pages the change writes in memory until the commit, up to a
    // bound, instead of writing them out early, which each time first waits
    // for the journal to reach the disk. Durability is as without it.
    class LargeChange {
    public:
        // Which caches grow: the file's and the temporary tables', or only
        // the temporary tables' (a change that only reads the file and
        // writes a scratch table: the file's pages it reads pass through the
        // usual cache rather than each taking fresh memory).
        enum class Pages { All, Temporary };
        explicit LargeChange(Database &db, Pages pages = Pages::All);
        ~LargeChange();
        LargeChange(const LargeChange &) = delete;
        LargeChange &operator=(const LargeChange &) = delete;

    private:
        Database &m_db;
        // The caches grown and their sizes before.
        struct Cache {
            const char *schema;
            qint64 size;
        };
        std::vector<Cache> m_caches;
    };

    // A replacement of a table's whole content that is kept elsewhere (a
    // dump beside the file): while the object lives, pages a delete frees
    // are left as they are rather than overwritten with zeros first, which
    // wrote and journalled every old page once more; the rows that follow
    // overwrite them as they take them. The connection's setting comes back
    // after.
    class KeptContentDelete {
    public:
        explicit KeptContentDelete(Database &db);
        ~KeptContentDelete();
        KeptContentDelete(const KeptContentDelete &) = delete;
        KeptContentDelete &operator=(const KeptContentDelete &) = delete;

    private:
        Database &m_db;
        qint64 m_setting = -1;
    };

    sqlite3 *handle() const { return m_handle; }

    // A mark of the open file's committed contents: it differs whenever
    // they may have changed since it was taken, through this connection or
    // another, and between two opened files. None while no file is open or
    // a transaction is (its changes are not committed yet).
    struct ContentMark {
        quint64 opening = 0;
        quint64 version = 0;
        qint64 othersVersion = 0;
        qint64 changes = 0;
        bool operator==(const ContentMark &) const = default;
    };
    std::optional<ContentMark> contentMark();

private:
    friend class Table;
    friend class Field;
    void requireOpen() const;
    void exec(const QString &sql);
    void bindHandle(sqlite3 *handle, const QString &path);
    // Binds the table objects to the file's tables, adding plain ones.
    void syncTablesFromFile();
    void finishTransaction(bool commit);
    void rebindAfterRollback();
    Table *insertTable(std::unique_ptr<Table> table);
    // The prepared statement of an SQL text that SqlExecute or SqlSelect
    // ran lately, or a new one kept for the next time. Reset by the caller
    // when its use is done.
    detail::Statement &keptStatement(const QString &sql);
    // beforeReplacing runs once the new dump is written whole, before it
    // replaces the old one; what it throws leaves the old one as it was.
    void dumpTo(const QString &xmlPath, const Table *onlyTable, const std::function<void()> &beforeReplacing = {});
    // The tables the file described, each with its described fields.
    using Described = std::vector<std::pair<QString, QStringList>>;
    Described loadFrom(const QString &xmlPath, const QString &tableName, NewTable made = NewTable::Described);

    QString m_path;
    sqlite3 *m_handle = nullptr;
    // The opening's number, from one count of all the program's openings.
    quint64 m_opening = 0;
    std::unique_ptr<detail::Statement> m_dataVersion;
    int m_transactionDepth = 0;
    bool m_rollbackOnly = false;
    // The tables bound when the outermost transaction began, which a
    // rollback leaves the file with; compared, never dereferenced.
    std::vector<const Table *> m_boundAtBegin;
    std::vector<std::unique_ptr<Table>> m_tables;
    // A writer runs the same few statements month after month; preparing
    // one costs as much as running it. The most recently used come last.
    std::vector<std::pair<QString, std::unique_ptr<detail::Statement>>> m_kept;
};

} // namespace plat::db
