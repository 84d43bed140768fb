#pragma once
#include "common/lazy_library.h"

#include <zip.h>

namespace qiv {

// The functions of libzip the archive code calls, taken from the library the first time an
// archive is read or written: the programs do not link it (nor what it pulls in: libcrypto and
// bzip2), so start-up neither loads nor relocates it. Each is named once, in this list.
#define QIV_LIBZIP_FUNCTIONS(F) \
    F(zip_, discard) \
    F(zip_, fclose) \
    F(zip_, error_init_with_code) \
    F(zip_, error_strerror) \
    F(zip_, error_fini) \
    F(zip_, get_error) \
    F(zip_, open) \
    F(zip_, get_name) \
    F(zip_, file_get_external_attributes) \
    F(zip_, get_num_entries) \
    F(zip_, error_init) \
    F(zip_, stat_init) \
    F(zip_, error_to_data) \
    F(zip_, source_make_command_bitmap) \
    F(zip_, error_set) \
    F(zip_, dir_add) \
    F(zip_, source_function_create) \
    F(zip_, source_file_create) \
    F(zip_, file_add) \
    F(zip_, source_free) \
    F(zip_, file_set_external_attributes) \
    F(zip_, set_file_compression) \
    F(zip_, fopen_index) \
    F(zip_, fread) \
    F(zip_, file_strerror) \
    F(zip_, stat_index) \
    F(zip_, close) \
    F(zip_, source_zip)

struct LibzipApi {
    QIV_LIBZIP_FUNCTIONS(QIV_FUNCTION_MEMBER)
};

// The table, filled the first time libzip_functions().get() is called (from any thread): nullptr
// when libzip cannot be opened, and then error() names it. Tests reopen it through
// reopen_for_tests().
SystemFunctions<LibzipApi>& libzip_functions();
// The functions, once get() gave them (every handle of libzip's is made after).
inline const LibzipApi& libzip() { return *libzip_functions(); }

}  // namespace qiv
