#include "common/zip_api.h"

namespace qiv {

namespace {

bool fill(LazyLibrary& l, LibzipApi& t) {
    return l.take(t.discard, "zip_discard") &&
           l.take(t.fclose, "zip_fclose") &&
           l.take(t.error_init_with_code, "zip_error_init_with_code") &&
           l.take(t.error_strerror, "zip_error_strerror") &&
           l.take(t.error_fini, "zip_error_fini") &&
           l.take(t.get_error, "zip_get_error") &&
           l.take(t.open, "zip_open") &&
           l.take(t.get_name, "zip_get_name") &&
           l.take(t.file_get_external_attributes, "zip_file_get_external_attributes") &&
           l.take(t.get_num_entries, "zip_get_num_entries") &&
           l.take(t.error_init, "zip_error_init") &&
           l.take(t.stat_init, "zip_stat_init") &&
           l.take(t.error_to_data, "zip_error_to_data") &&
           l.take(t.source_make_command_bitmap, "zip_source_make_command_bitmap") &&
           l.take(t.error_set, "zip_error_set") &&
           l.take(t.dir_add, "zip_dir_add") &&
           l.take(t.source_function_create, "zip_source_function_create") &&
           l.take(t.source_file_create, "zip_source_file_create") &&
           l.take(t.file_add, "zip_file_add") &&
           l.take(t.source_free, "zip_source_free") &&
           l.take(t.file_set_external_attributes, "zip_file_set_external_attributes") &&
           l.take(t.set_file_compression, "zip_set_file_compression") &&
           l.take(t.fopen_index, "zip_fopen_index") &&
           l.take(t.fread, "zip_fread") &&
           l.take(t.file_strerror, "zip_file_strerror") &&
           l.take(t.stat_index, "zip_stat_index") &&
           l.take(t.close, "zip_close") &&
           l.take(t.source_zip, "zip_source_zip");
}

}  // namespace

SystemFunctions<LibzipApi>& libzip_functions() {
    static SystemFunctions<LibzipApi> f(QStringLiteral(QIV_LIBZIP_SONAME), fill);
    return f;
}

}  // namespace qiv
