#pragma once
#include "common/lazy_library.h"

#include <sqlite3.h>

namespace qiv {

// The functions of SQLite the database editor calls, taken from libsqlite3 the first time a
// database is opened: the program does not link it, so start-up neither loads nor relocates it.
// Each is named once, in this list.
#define QIV_SQLITE_FUNCTIONS(F) \
    F(sqlite3_, open_v2) \
    F(sqlite3_, close) \
    F(sqlite3_, close_v2) \
    F(sqlite3_, extended_result_codes) \
    F(sqlite3_, exec) \
    F(sqlite3_, errmsg) \
    F(sqlite3_, extended_errcode) \
    F(sqlite3_, last_insert_rowid) \
    F(sqlite3_, prepare_v2) \
    F(sqlite3_, finalize) \
    F(sqlite3_, bind_text) \
    F(sqlite3_, bind_int64) \
    F(sqlite3_, bind_null) \
    F(sqlite3_, step) \
    F(sqlite3_, column_count) \
    F(sqlite3_, column_name) \
    F(sqlite3_, column_type) \
    F(sqlite3_, column_text) \
    F(sqlite3_, column_bytes) \
    F(sqlite3_, column_int64)

struct SqliteApi {
    QIV_SQLITE_FUNCTIONS(QIV_FUNCTION_MEMBER)
};

// The table, filled the first time sqlite_functions().get() is called (from any thread): nullptr
// when SQLite cannot be opened, and then error() names it. Tests reopen it through
// reopen_for_tests().
SystemFunctions<SqliteApi>& sqlite_functions();
// The functions, once get() gave them (every handle of SQLite's is made after).
inline const SqliteApi& sqlite() { return *sqlite_functions(); }

}  // namespace qiv
