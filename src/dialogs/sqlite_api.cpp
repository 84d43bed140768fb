/*
 * Binds the SQLite function table to its shared library once, in a local static that callers
 * share.
 */
#include "dialogs/sqlite_api.h"

namespace qiv {

namespace {

bool fill(LazyLibrary& library, SqliteApi& table) { return QIV_SQLITE_FUNCTIONS(QIV_TAKE_FUNCTION) true; }

}  // namespace

SystemFunctions<SqliteApi>& sqlite_functions() {
    static SystemFunctions<SqliteApi> f(QStringLiteral(QIV_SQLITE_SONAME), fill);
    return f;
}

}  // namespace qiv
