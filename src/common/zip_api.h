#pragma once
#include "common/lazy_library.h"

#include <zip.h>

namespace qiv {

// The functions of libzip the archive code calls, taken from the library the first time an
// archive is read or written: the programs do not link it (nor what it pulls in: libcrypto and
// bzip2), so start-up neither loads nor relocates it.
struct LibzipApi {
    decltype(&::zip_discard) discard;
    decltype(&::zip_fclose) fclose;
    decltype(&::zip_error_init_with_code) error_init_with_code;
    decltype(&::zip_error_strerror) error_strerror;
    decltype(&::zip_error_fini) error_fini;
    decltype(&::zip_get_error) get_error;
    decltype(&::zip_open) open;
    decltype(&::zip_get_name) get_name;
    decltype(&::zip_file_get_external_attributes) file_get_external_attributes;
    decltype(&::zip_get_num_entries) get_num_entries;
    decltype(&::zip_error_init) error_init;
    decltype(&::zip_stat_init) stat_init;
    decltype(&::zip_error_to_data) error_to_data;
    decltype(&::zip_source_make_command_bitmap) source_make_command_bitmap;
    decltype(&::zip_error_set) error_set;
    decltype(&::zip_dir_add) dir_add;
    decltype(&::zip_source_function_create) source_function_create;
    decltype(&::zip_source_file_create) source_file_create;
    decltype(&::zip_file_add) file_add;
    decltype(&::zip_source_free) source_free;
    decltype(&::zip_file_set_external_attributes) file_set_external_attributes;
    decltype(&::zip_set_file_compression) set_file_compression;
    decltype(&::zip_fopen_index) fopen_index;
    decltype(&::zip_fread) fread;
    decltype(&::zip_file_strerror) file_strerror;
    decltype(&::zip_stat_index) stat_index;
    decltype(&::zip_close) close;
    decltype(&::zip_source_zip) source_zip;
};

// The table, filled the first time libzip_functions().get() is called (from any thread): nullptr
// when libzip cannot be opened, and then error() names it. Tests reopen it through
// reopen_for_tests().
SystemFunctions<LibzipApi>& libzip_functions();
// The functions, once get() gave them (every handle of libzip's is made after).
inline const LibzipApi& libzip() { return *libzip_functions(); }

}  // namespace qiv
