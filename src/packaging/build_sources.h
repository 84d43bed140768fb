#pragma once
#include <QString>

namespace qiv {

// The block keywords the packaging program does not know, rewritten in every module text (as
// plain text, also inside strings and comments), in this order.
QString rewrite_block_keywords(QString text);

// Property trailers of the modules that are not windows.
QString common_module_trailer();
QString thread_trailer(const QString& name);
QString service_trailer(const QString& name);

// A module's build source: its rewritten text, CR LF, its trailer.
QString build_source_text(const QString& module_text, const QString& trailer);

// Writes <work>/src/<name>.cde as GBK bytes; false (error says why) when it fails or a
// character cannot be held in GBK.
bool write_build_source(const QString& work_folder, const QString& name, const QString& text, QString* error = nullptr);

}  // namespace qiv
