/*
 * Hands out one shared table of libzip functions, with fill passed along to populate it.
 */
#include "common/zip_api.h"

namespace qiv {

namespace {

bool fill(LazyLibrary& library, LibzipApi& table) { return QIV_LIBZIP_FUNCTIONS(QIV_TAKE_FUNCTION) true; }

}  // namespace

SystemFunctions<LibzipApi>& libzip_functions() {
    // Concurrent first calls still construct this only once.
    static SystemFunctions<LibzipApi> f(QStringLiteral(QIV_LIBZIP_SONAME), fill);
    return f;
}

}  // namespace qiv
