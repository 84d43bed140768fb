#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace qiv {

// One entry of the field-type list of a new table: the list text and its type id (the list
// position minus 1).
struct SqliteFieldType {
    const char* text;  // UTF-8
    int type_id;
};
inline constexpr int kSqliteFieldTypeCount = 12;
extern const SqliteFieldType kSqliteFieldTypes[kSqliteFieldTypeCount];
inline constexpr int kSqliteTextTypePosition = 10;  // 文本型, preselected

// The declaration that follows a column's name in CREATE TABLE for a type id: -1 is the
// auto-increment integer key, 0 ("--") declares no type; unknown ids declare none either.
QString sqlite_column_declaration(int type_id);

// An identifier in double quotes, double quotes inside doubled.
QString sqlite_quote_identifier(const QString& name);

// A field of a table to be created: its name, its type id and a third value that is always 0.
struct SqliteField {
    QString name;
    int type_id = 9;
    int reserved = 0;
};

// A prepared statement, finalised when it goes.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;

    bool ok() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    // Binds parameter index (from 1): a text, a 64-bit integer or NULL.
    bool bind_text(int index, const QString& text);
    bool bind_int64(int index, qint64 value);
    bool bind_null(int index);
    // One step: true while it gives a row (SQLITE_ROW); done() tells a clean end.
    bool step();
    bool done() const { return m_done; }
    bool failed() const { return m_failed; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_done = false;
    bool m_failed = false;
};

// The connection: at most one database file open at a time, closed when it goes.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens the file (created when allowed and missing), closing any open one first. A file
    // that is not an SQLite database is refused: the connection stays closed.
    bool open(const QString& path, bool create);
    void close();
    bool is_open() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }
    // SQLite's message and extended result code about the last failure (code 0: none, or not
    // SQLite's).
    QString last_error() const { return m_error; }
    int last_error_code() const { return m_error_code; }

    // The user tables in the database's order (SQLite's own sqlite_* tables are left out).
    QStringList table_names();
    // Whether a table or view of that name exists (names compare as SQLite compares them).
    bool table_exists(const QString& name);
    // CREATE TABLE with one column per field in order.
    bool create_table(const QString& name, const QList<SqliteField>& fields);
    bool drop_table(const QString& name);

    // Runs one statement that returns no rows; false with last_error set when it fails.
    bool execute(SqliteStatement& statement);
    SqliteStatement prepare(const QString& sql);
    void set_error_from_connection();

private:
    sqlite3* m_db = nullptr;
    QString m_error;
    int m_error_code = 0;
};

// Whether a result code says the file is damaged or no database at all.
bool sqlite_is_damage(int code);

// A grid shows at most this many characters of a cell; the rest is read when it is asked for.
inline constexpr int kSqliteShownCharacters = 1000;

// One cell as read from the database.
struct SqliteCell {
    QString text;         // the value as text; empty for NULL and BLOB
    bool is_null = false;
    bool is_blob = false;
    int blob_size = 0;
    bool is_cut = false;  // text holds only the first kSqliteShownCharacters characters
};

struct SqliteRecord {
    qint64 rowid = 0;
    QVector<SqliteCell> cells;
};

// The rows of one table, read in rowid order as they are asked for, and the writes that
// change one row at a time. Rows are named by their rowid; every value is bound.
class SqliteRecordSet {
public:
    // Reads the field names and the record count; false (and nothing open) for a table that
    // cannot be read or has no rowid.
    bool open(SqliteDatabase& database, const QString& table);
    void close();
    bool is_open() const { return m_db != nullptr; }
    QString table() const { return m_table; }
    int field_count() const { return m_fields.size(); }
    QStringList field_names() const { return m_fields; }
    QString last_error() const { return m_error; }
    int last_error_code() const { return m_error_code; }  // 0 when the failure was not SQLite's

    // The next records after the last one read, at most count of them; a read that fails
    // (a damaged file) ends the records, with last_error set.
    QList<SqliteRecord> fetch(int count);
    bool at_end() const { return m_at_end; }
    // The record as it is stored now.
    std::optional<SqliteRecord> read(qint64 rowid);
    // The whole text of one field of the record.
    std::optional<QString> read_text(qint64 rowid, int field);

    // Writes the given (field index, text) pairs into the row.
    bool update(qint64 rowid, const QList<std::pair<int, QString>>& cells);
    // Adds a row: fields with an empty text are left out, so they take NULL or their declared
    // default (an INTEGER PRIMARY KEY gets its next value). The stored record comes back.
    std::optional<SqliteRecord> insert(const QVector<QString>& cells);
    bool remove(qint64 rowid);

private:
    QString select_list() const;
    SqliteRecord record_from(SqliteStatement& statement) const;
    bool fail();

    SqliteDatabase* m_database = nullptr;
    sqlite3* m_db = nullptr;
    QString m_table;
    QString m_rowid;  // rowid, _rowid_ or oid: the first that no column hides
    QStringList m_fields;
    int m_record_count = 0;
    qint64 m_last_rowid = 0;
    bool m_fetched_any = false;
    bool m_at_end = false;
    QString m_error;
    int m_error_code = 0;
};

}  // namespace qiv
