/*
 * Opens SQLite files, creates and drops their tables, and pages through and edits one table's rows
 * by rowid. A connection is opened first and supplies the handle that statements are prepared on;
 * a record set borrows that handle and builds its SQL around the table's rowid name. Values travel
 * as bound parameters, while table and column names are quoted into the SQL text. Statements
 * finalize themselves when they go out of scope, and failures are kept as message and code, copied
 * from the connection before another call can replace them.
 */
#include "dialogs/sqlite_database.h"

#include "dialogs/sqlite_api.h"

#include <algorithm>

namespace qiv {

// Shown name, then type id. Ids 0 to 10 index the word list in sqlite_column_declaration; -1 is
// outside it and handled there on its own.
const SqliteFieldType kSqliteFieldTypes[kSqliteFieldTypeCount] = {
    {"整数型自增字段", -1}, {"--", 0},        {"字节型", 1},   {"短整数型", 2},
    {"整数型", 3},         {"长整数型", 4},   {"小数型", 5},   {"双精度小数型", 6},
    {"逻辑型", 7},         {"日期时间型", 8}, {"文本型", 9},   {"字节集型", 10},
};
static_assert(sizeof(kSqliteFieldTypes) / sizeof(kSqliteFieldTypes[0]) == kSqliteFieldTypeCount);

// Id 4 gives BIGINT. Id 0 and ids out of range both give an empty text, which create_table takes
// as a column without a declared type.
QString sqlite_column_declaration(int type_id) {
    // Words whose SQLite affinity matches the kind: integers, reals, numerics, text, blob.
    static const char* const words[] = {"", "TINYINT", "SMALLINT", "INTEGER", "BIGINT", "FLOAT",
                                        "DOUBLE", "BOOLEAN", "DATETIME", "TEXT", "BLOB"};
    // Tested before the range check, which would turn -1 away. SQLite accepts AUTOINCREMENT only
    // on a column declared exactly INTEGER PRIMARY KEY.
    if (type_id == -1) return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    if (type_id < 0 || type_id > 10) return {};
    return QString::fromLatin1(words[type_id]);
}

// Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, SQLITE_CORRUPT.
bool sqlite_is_damage(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// Names cannot be bound as parameters, so they go into the SQL text in quotes, with inner quotes
// doubled: a"b becomes "a""b".
QString sqlite_quote_identifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// ---- statement ---------------------------------------------------------------------------------

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    // The length passed is in UTF-8 bytes, not QString units. A null handle is caught first, so no
    // SQLite function is called for it.
    if (!db || sqlite().prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) {
        if (m_stmt) sqlite().finalize(m_stmt);
        m_stmt = nullptr;
        m_failed = true;
    }
}

SqliteStatement::~SqliteStatement() {
    if (m_stmt) sqlite().finalize(m_stmt);
}

// Taking the pointer out of the source leaves it null, so just one of the two objects finalizes
// the statement.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr)), m_done(other.m_done), m_failed(other.m_failed) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test a self-assignment would finalize the statement it is about to keep.
    if (this != &other) {
        if (m_stmt) sqlite().finalize(m_stmt);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_done = other.m_done;
        m_failed = other.m_failed;
    }
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone when this
// returns. Parameter indexes start at 1.
bool SqliteStatement::bind_text(int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return m_stmt && sqlite().bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool SqliteStatement::bind_int64(int index, qint64 value) {
    return m_stmt && sqlite().bind_int64(m_stmt, index, value) == SQLITE_OK;
}

bool SqliteStatement::bind_null(int index) { return m_stmt && sqlite().bind_null(m_stmt, index) == SQLITE_OK; }

bool SqliteStatement::step() {
    // Once finished, a statement is not stepped again: SQLite would reset it and run it anew, so
    // an INSERT would add a second row.
    if (!m_stmt || m_done || m_failed) return false;
    const int rc = sqlite().step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) m_done = true;
    else m_failed = true;
    return false;
}

// ---- connection --------------------------------------------------------------------------------

SqliteDatabase::~SqliteDatabase() { close(); }

bool SqliteDatabase::open(const QString& path, bool create) {
    close();
    m_error.clear();
    m_error_code = 0;
    // Must come before the first sqlite() call, which dereferences the function table.
    if (!sqlite_functions().get()) {
        m_error = sqlite_functions().error();
        return false;
    }
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int opened = sqlite().open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (opened != SQLITE_OK) {
        // A failed open usually still yields a handle. It carries the message and must be closed,
        // so both error values are read before the close; without a handle the return code is all
        // there is.
        m_error = db ? QString::fromUtf8(sqlite().errmsg(db)) : QStringLiteral("out of memory");
        m_error_code = db ? sqlite().extended_errcode(db) : opened;
        if (db) sqlite().close(db);
        return false;
    }
    sqlite().extended_result_codes(db, 1);
    // Opening reads nothing: a file that is no database shows only at its first read.
    if (sqlite().exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite().errmsg(db));
        m_error_code = sqlite().extended_errcode(db);
        sqlite().close(db);
        return false;
    }
    // Stored only after the trial read succeeded, so a failed open leaves the object closed.
    m_db = db;
    return true;
}

void SqliteDatabase::close() {
    // close_v2 accepts statements that are still alive and releases the connection when the last
    // of them is finalized; plain close would refuse.
    if (m_db) sqlite().close_v2(m_db);
    m_db = nullptr;
}

SqliteStatement SqliteDatabase::prepare(const QString& sql) {
    SqliteStatement s(m_db, sql);
    // The error is copied at once, since the next call on the connection may overwrite it.
    if (!s.ok()) set_error_from_connection();
    return s;
}

void SqliteDatabase::set_error_from_connection() {
    m_error = m_db ? QString::fromUtf8(sqlite().errmsg(m_db)) : QStringLiteral("no database is open");
    m_error_code = m_db ? sqlite().extended_errcode(m_db) : 0;
}

bool SqliteDatabase::execute(SqliteStatement& statement) {
    if (!statement.ok()) {
        // A message already recorded by prepare is kept.
        if (m_error.isEmpty()) set_error_from_connection();
        return false;
    }
    // Runs to the end and drops any rows; success means the statement reached SQLITE_DONE.
    while (statement.step()) {}
    if (statement.failed()) {
        set_error_from_connection();
        return false;
    }
    return true;
}

QStringList SqliteDatabase::table_names() {
    QStringList names;
    // An underscore is a wildcard in LIKE, so it is escaped; otherwise a user table such as
    // "sqlitebooks" would be hidden along with SQLite's own "sqlite_sequence".
    SqliteStatement s = prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    while (s.step()) names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite().column_text(s.get(), 0)));
    return names;
}

bool SqliteDatabase::table_exists(const QString& name) {
    // Views count too, as they share the tables' namespace, and case is ignored as SQLite does for
    // names: with "Orders" present, "orders" is found.
    SqliteStatement s = prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE"));
    s.bind_text(1, name);
    return s.step();
}

bool SqliteDatabase::create_table(const QString& name, const QList<SqliteField>& fields) {
    m_error.clear();
    QStringList columns;
    for (const SqliteField& f : fields) {
        const QString declaration = sqlite_column_declaration(f.type_id);
        columns << (declaration.isEmpty() ? sqlite_quote_identifier(f.name)
                                          : sqlite_quote_identifier(f.name) + QLatin1Char(' ') + declaration);
    }
    // Fields id (-1) and note (9) of table t give CREATE TABLE "t" ("id" INTEGER PRIMARY KEY
    // AUTOINCREMENT, "note" TEXT). Both texts go into one arg call, so a "%2" inside a table name
    // is not replaced.
    SqliteStatement s = prepare(QStringLiteral("CREATE TABLE %1 (%2)")
                                    .arg(sqlite_quote_identifier(name), columns.join(QStringLiteral(", "))));
    return execute(s);
}

bool SqliteDatabase::drop_table(const QString& name) {
    m_error.clear();
    SqliteStatement s = prepare(QStringLiteral("DROP TABLE %1").arg(sqlite_quote_identifier(name)));
    return execute(s);
}

// ---- record set --------------------------------------------------------------------------------

bool SqliteRecordSet::open(SqliteDatabase& database, const QString& table) {
    // The members are set at the very end, so a failure on the way leaves the set closed with its
    // error filled in.
    close();
    m_error.clear();
    m_error_code = 0;
    if (!database.is_open()) {
        m_error = QStringLiteral("no database is open");
        return false;
    }
    sqlite3* db = database.handle();
    QStringList fields;
    {
        // Preparing alone gives the column names; no row is read. The block finalizes this
        // statement before the next ones are prepared.
        SqliteStatement columns(db, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(sqlite_quote_identifier(table)));
        if (!columns.ok()) {
            m_error = QString::fromUtf8(sqlite().errmsg(db));
            m_error_code = sqlite().extended_errcode(db);
            return false;
        }
        for (int k = 0; k < sqlite().column_count(columns.get()); ++k)
            fields << QString::fromUtf8(sqlite().column_name(columns.get(), k));
    }
    // A column may take the name rowid; SQLite keeps two other names for the same key.
    QString rowid;
    // With a column called "RowID" the choice falls on _rowid_. If all three names are taken,
    // rowid stays empty and the open is refused below.
    for (const char* candidate : {"rowid", "_rowid_", "oid"}) {
        if (!fields.contains(QLatin1String(candidate), Qt::CaseInsensitive)) {
            rowid = QLatin1String(candidate);
            break;
        }
    }
    // WITHOUT ROWID tables and views have no rowid to name a row by.
    if (!rowid.isEmpty() &&
        !SqliteStatement(db, QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(rowid, sqlite_quote_identifier(table))).ok())
        rowid.clear();
    SqliteStatement count(db, QStringLiteral("SELECT count(*) FROM %1").arg(sqlite_quote_identifier(table)));
    // An empty rowid is tested first, which spares the count a walk through the table.
    if (rowid.isEmpty() || !count.step()) {
        m_error = rowid.isEmpty() ? QStringLiteral("the table has no rowid") : QString::fromUtf8(sqlite().errmsg(db));
        m_error_code = rowid.isEmpty() ? 0 : sqlite().extended_errcode(db);
        return false;
    }
    m_database = &database;
    // Borrowed, not owned: the set must be closed or reopened before the database closes this
    // handle.
    m_db = db;
    m_table = table;
    m_rowid = rowid;
    m_fields = fields;
    m_record_count = int(sqlite().column_int64(count.get(), 0));
    // An empty table is at its end from the start, so fetch returns without a query.
    m_at_end = m_record_count == 0;
    return true;
}

void SqliteRecordSet::close() {
    m_database = nullptr;
    m_db = nullptr;
    m_table.clear();
    m_fields.clear();
    m_record_count = 0;
    m_last_rowid = 0;
    m_fetched_any = false;
    m_at_end = false;
}

// The rowid comes first, so field k of the table is result column k + 1 wherever this list is
// used.
QString SqliteRecordSet::select_list() const {
    return QStringLiteral("SELECT %1, * FROM %2").arg(m_rowid, sqlite_quote_identifier(m_table));
}

SqliteRecord SqliteRecordSet::record_from(SqliteStatement& s) const {
    SqliteRecord r;
    r.rowid = sqlite().column_int64(s.get(), 0);
    r.cells.resize(m_fields.size());
    for (int k = 0; k < m_fields.size(); ++k) {
        SqliteCell& c = r.cells[k];
        // The type is asked before the text, because column_text may convert the value and leave
        // its type undefined.
        switch (sqlite().column_type(s.get(), k + 1)) {
        case SQLITE_NULL: c.is_null = true; break;
        case SQLITE_BLOB:
            c.is_blob = true;
            // Just the size of a blob is kept, not its bytes.
            c.blob_size = sqlite().column_bytes(s.get(), k + 1);
            break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite().column_text(s.get(), k + 1));
            // Asked after column_text, so that it counts the bytes of the UTF-8 text even where
            // the value was a number.
            const int bytes = sqlite().column_bytes(s.get(), k + 1);
            // A character takes at most four bytes: that many give the shown characters whole.
            constexpr int kEnough = 4 * (kSqliteShownCharacters + 1);
            // The byte limit may split a character, but the limit leaves room for one more than is
            // shown, so the damaged tail lies past the cut.
            c.text = QString::fromUtf8(text, std::min(bytes, kEnough));
            if (c.text.size() > kSqliteShownCharacters) {
                // If the last kept unit is the first half of a surrogate pair, it is dropped too:
                // were the limit 10, such a text would keep 9 units.
                c.text.truncate(c.text[kSqliteShownCharacters - 1].isHighSurrogate() ? kSqliteShownCharacters - 1
                                                                                     : kSqliteShownCharacters);
                c.is_cut = true;
            }
        }
        }
    }
    return r;
}

// Pages by key, not by offset: after a page ending at rowid 250, the next asks for rowids above
// 250. Rows deleted in between therefore shift nothing.
QList<SqliteRecord> SqliteRecordSet::fetch(int count) {
    QList<SqliteRecord> records;
    m_error.clear();
    m_error_code = 0;
    if (!m_db || m_at_end || count <= 0) return records;
    const QString order = QStringLiteral(" ORDER BY %1 LIMIT ?").arg(m_rowid);
    // A flag marks the first page because rowids may be zero or negative, so no value of
    // m_last_rowid could mean "none yet".
    SqliteStatement s = m_fetched_any
                            ? SqliteStatement(m_db, select_list() + QStringLiteral(" WHERE %1 > ?").arg(m_rowid) + order)
                            : SqliteStatement(m_db, select_list() + order);
    // The first page has one placeholder, the limit; later pages have the last rowid as 1 and the
    // limit as 2.
    int limit = 1;
    if (m_fetched_any) s.bind_int64(limit++, m_last_rowid);
    s.bind_int64(limit, count);
    records.reserve(count);
    while (s.step()) records.append(record_from(s));
    if (!records.isEmpty()) {
        m_last_rowid = records.last().rowid;
        m_fetched_any = true;
    }
    // A short page proves the end. With 200 rows and pages of 100 the second page is full, so a
    // third, empty fetch finds it.
    if (records.size() < count) m_at_end = true;
    if (!s.ok() || s.failed()) {
        // Ending here keeps a caller that loops until the end from repeating a failing query.
        m_at_end = true;
        fail();
    }
    return records;
}

// Uses its own statement and leaves the fetch position alone. Long texts come back cut, as in
// fetch; read_text gives the whole.
std::optional<SqliteRecord> SqliteRecordSet::read(qint64 rowid) {
    if (!m_db) return std::nullopt;
    SqliteStatement s(m_db, select_list() + QStringLiteral(" WHERE %1 = ?").arg(m_rowid));
    s.bind_int64(1, rowid);
    if (!s.step()) return std::nullopt;
    return record_from(s);
}

std::optional<QString> SqliteRecordSet::read_text(qint64 rowid, int field) {
    if (!m_db || field < 0 || field >= m_fields.size()) return std::nullopt;
    SqliteStatement s(m_db, select_list() + QStringLiteral(" WHERE %1 = ?").arg(m_rowid));
    s.bind_int64(1, rowid);
    if (!s.step()) {
        fail();
        return std::nullopt;
    }
    // Not shortened, unlike the cells of a record. A NULL cell gives an empty text in a filled
    // result, not nullopt.
    const auto* text = reinterpret_cast<const char*>(sqlite().column_text(s.get(), field + 1));
    return QString::fromUtf8(text, sqlite().column_bytes(s.get(), field + 1));
}

// Returns false so that callers can end with "return fail()". Call it before anything else uses
// the connection, or the message may be another call's.
bool SqliteRecordSet::fail() {
    m_error = m_db ? QString::fromUtf8(sqlite().errmsg(m_db)) : QStringLiteral("no table is open");
    m_error_code = m_db ? sqlite().extended_errcode(m_db) : 0;
    return false;
}

bool SqliteRecordSet::update(qint64 rowid, const QList<std::pair<int, QString>>& cells) {
    m_error.clear();
    if (!m_db) return fail();
    if (cells.isEmpty()) return true;
    QStringList sets;
    for (const auto& [field, text] : cells) sets << sqlite_quote_identifier(m_fields.value(field)) + QStringLiteral(" = ?");
    SqliteStatement s(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(sqlite_quote_identifier(m_table), sets.join(QStringLiteral(", ")), m_rowid));
    if (!s.ok()) return fail();
    int index = 1;
    // Placeholders follow the order of the SET list, with the rowid last: two cells take 1 and 2,
    // the rowid 3. Values are bound as text, and the column's affinity converts them, so "12" in
    // an INTEGER column is stored as a number.
    for (const auto& cell : cells) s.bind_text(index++, cell.second);
    s.bind_int64(index, rowid);
    while (s.step()) {}
    return s.failed() ? fail() : true;
}

std::optional<SqliteRecord> SqliteRecordSet::insert(const QVector<QString>& cells) {
    m_error.clear();
    if (!m_db) {
        fail();
        return std::nullopt;
    }
    QStringList names, marks;
    QStringList values;
    for (int k = 0; k < m_fields.size() && k < cells.size(); ++k) {
        // Empty cells are left out, so their columns take the default, or the next number for an
        // autoincrement key.
        if (cells[k].isEmpty()) continue;
        names << sqlite_quote_identifier(m_fields[k]);
        marks << QStringLiteral("?");
        values << cells[k];
    }
    const QString table = sqlite_quote_identifier(m_table);
    // SQL allows no empty column list, so a row without any typed value needs the DEFAULT VALUES
    // form.
    SqliteStatement s = names.isEmpty()
                            ? SqliteStatement(m_db, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table))
                            : SqliteStatement(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                        .arg(table, names.join(QStringLiteral(", ")),
                                                             marks.join(QStringLiteral(", "))));
    if (!s.ok()) {
        fail();
        return std::nullopt;
    }
    for (int i = 0; i < values.size(); ++i) s.bind_text(i + 1, values[i]);
    while (s.step()) {}
    if (s.failed()) {
        fail();
        return std::nullopt;
    }
    // Read directly after the insert, since a later insert on this connection would replace it.
    const qint64 rowid = sqlite().last_insert_rowid(m_db);
    ++m_record_count;
    // Reading the row back brings in defaults, generated keys and converted values that the typed
    // cells lack.
    std::optional<SqliteRecord> stored = read(rowid);
    if (!stored) {  // a trigger took it away again: the row is there as typed, as far as we know
        SqliteRecord r;
        r.rowid = rowid;
        for (const QString& text : cells) r.cells.append(SqliteCell{text, text.isEmpty(), false, 0});
        stored = r;
    }
    return stored;
}

bool SqliteRecordSet::remove(qint64 rowid) {
    m_error.clear();
    if (!m_db) return fail();
    SqliteStatement s(m_db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(sqlite_quote_identifier(m_table), m_rowid));
    if (!s.ok()) return fail();
    s.bind_int64(1, rowid);
    while (s.step()) {}
    if (s.failed()) return fail();
    // Changed after the delete has succeeded and held at zero or above. The fetch position needs
    // no change, as it is a rowid and not a row number.
    if (m_record_count > 0) --m_record_count;
    return true;
}

}  // namespace qiv
