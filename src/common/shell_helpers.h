#pragma once
#include <QString>

class QWidget;

namespace qiv {

// A multi-select open-file dialog. filter is "desc|pat;pat|desc|pat" as the product writes it.
// Result: the chosen full paths joined by ";", or empty when cancelled.
QString choose_files(QWidget* owner, const QString& title, const QString& filter,
                     const QString& initial_folder = {});

// The "desc|pat|desc|pat" filter turned into Qt's "desc (pat pat);;desc (pat)".
QString qt_file_filter(const QString& product_filter);

// Shows the file selected in the desktop's file manager (else opens its folder).
bool show_file_in_explorer(const QString& path);

// Registry roots that read_registry_text accepts.
enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };
// The value's text, or empty (always empty where there is no registry).
QString read_registry_text(RegistryRoot root, const QString& key_path, const QString& value_name);

}  // namespace qiv
