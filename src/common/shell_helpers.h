#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace qiv {

// The programs' open and save file dialogs, one routine for all: the filter as qt_file_filter
// gives it; the dialog starts in start_folder (the project's folder, say) when that is a folder,
// else in the folder last chosen from in any of them, else at home, and a save dialog proposes
// default_name there. A save
// dialog adds suffix (without the dot) to a name typed without one. Empty when cancelled.
enum class FileDialogMode { Open, Save };
QString choose_file(QWidget* owner, FileDialogMode mode, const QString& title, const QString& filter,
                    const QString& start_folder = {}, const QString& default_name = {}, const QString& suffix = {});
// The folder a file dialog starts in, as choose_file picks it; remember_chosen_folder records
// the folder of a chosen path.
QString file_dialog_start_folder(const QString& start_folder);
void remember_chosen_folder(const QString& chosen_path);

// A multi-select open-file dialog. filter is "desc|pat;pat|desc|pat" as the product writes it; the
// first filter is selected and no file is preselected.
// Result: the chosen full paths joined by ";", or empty when cancelled.
QString choose_files(QWidget* owner, const QString& title, const QString& filter,
                     const QString& initial_folder = {});

// The chosen paths as choose_files returns them: joined by ";" with none after the last, each
// path cleaned (no doubled separator where the folder is a root); empty for no paths.
QString join_chosen_files(const QStringList& paths);

// The "desc|pat|desc|pat" filter turned into Qt's "desc (pat pat);;desc (pat)". A description that
// ends with its own pattern list in brackets keeps its text with the list in Qt's form; "*.*"
// (every file on Windows) becomes "*". A description without a pattern list after it is dropped.
QString qt_file_filter(const QString& product_filter);

// Shows the file selected in the desktop's file manager (else opens its folder). True when the
// file manager or the desktop accepted the request. Implemented by the platform layer
// (qiv_platform, platform/file_manager.h).
bool show_file_in_explorer(const QString& path);

// Whether an address from a setting or the network is a web page (http or https, with a host):
// the only addresses the IDE hands to the browser.
bool is_web_address(const QString& address);

// The text after lead that names where a file or folder is when the file manager could not show
// it (the path alone at the end, to be copied).
QString not_shown_text(const QString& lead, const QString& path);
// The output line (with its end) that names where an APK is when its folder could not be shown.
QString apk_not_shown_line(const QString& apk_path);

// Registry roots that read_registry_text accepts.
enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };
// The value's text, or empty (always empty where there is no registry). Implemented by the
// platform layer (qiv_platform, platform/registry.h).
QString read_registry_text(RegistryRoot root, const QString& key_path, const QString& value_name);

}  // namespace qiv
