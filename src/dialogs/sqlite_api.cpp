#include "dialogs/sqlite_api.h"

namespace qiv {

namespace {

bool fill(LazyLibrary& l, SqliteApi& t) {
    return l.take(t.open_v2, "sqlite3_open_v2") && l.take(t.close, "sqlite3_close") &&
           l.take(t.close_v2, "sqlite3_close_v2") && l.take(t.extended_result_codes, "sqlite3_extended_result_codes") &&
           l.take(t.exec, "sqlite3_exec") && l.take(t.errmsg, "sqlite3_errmsg") &&
           l.take(t.extended_errcode, "sqlite3_extended_errcode") &&
           l.take(t.last_insert_rowid, "sqlite3_last_insert_rowid") && l.take(t.prepare_v2, "sqlite3_prepare_v2") &&
           l.take(t.finalize, "sqlite3_finalize") && l.take(t.bind_text, "sqlite3_bind_text") &&
           l.take(t.bind_int64, "sqlite3_bind_int64") && l.take(t.bind_null, "sqlite3_bind_null") &&
           l.take(t.step, "sqlite3_step") && l.take(t.column_count, "sqlite3_column_count") &&
           l.take(t.column_name, "sqlite3_column_name") && l.take(t.column_type, "sqlite3_column_type") &&
           l.take(t.column_text, "sqlite3_column_text") && l.take(t.column_bytes, "sqlite3_column_bytes") &&
           l.take(t.column_int64, "sqlite3_column_int64");
}

}  // namespace

SystemFunctions<SqliteApi>& sqlite_functions() {
    static SystemFunctions<SqliteApi> f(QStringLiteral(QIV_SQLITE_SONAME), fill);
    return f;
}

}  // namespace qiv
