#pragma once
#include "common/lazy_library.h"

#include <sqlite3.h>

namespace qiv {

// The functions of SQLite the database editor calls, taken from libsqlite3 the first time a
// database is opened: the program does not link it, so start-up neither loads nor relocates it.
struct SqliteApi {
    decltype(&::sqlite3_open_v2) open_v2;
    decltype(&::sqlite3_close) close;
    decltype(&::sqlite3_close_v2) close_v2;
    decltype(&::sqlite3_extended_result_codes) extended_result_codes;
    decltype(&::sqlite3_exec) exec;
    decltype(&::sqlite3_errmsg) errmsg;
    decltype(&::sqlite3_extended_errcode) extended_errcode;
    decltype(&::sqlite3_last_insert_rowid) last_insert_rowid;
    decltype(&::sqlite3_prepare_v2) prepare_v2;
    decltype(&::sqlite3_finalize) finalize;
    decltype(&::sqlite3_bind_text) bind_text;
    decltype(&::sqlite3_bind_int64) bind_int64;
    decltype(&::sqlite3_bind_null) bind_null;
    decltype(&::sqlite3_step) step;
    decltype(&::sqlite3_column_count) column_count;
    decltype(&::sqlite3_column_name) column_name;
    decltype(&::sqlite3_column_type) column_type;
    decltype(&::sqlite3_column_text) column_text;
    decltype(&::sqlite3_column_bytes) column_bytes;
    decltype(&::sqlite3_column_int64) column_int64;
};

// The table, filled the first time sqlite_functions().get() is called (from any thread): nullptr
// when SQLite cannot be opened, and then error() names it. Tests reopen it through
// reopen_for_tests().
SystemFunctions<SqliteApi>& sqlite_functions();
// The functions, once get() gave them (every handle of SQLite's is made after).
inline const SqliteApi& sqlite() { return *sqlite_functions(); }

}  // namespace qiv
