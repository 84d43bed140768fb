#pragma once
#include <QString>

#include <functional>

class QDBusConnection;
class QUrl;

namespace qiv::platform {

// Showing a file in the desktop's file manager. The Linux back end asks the freedesktop file
// manager service (org.freedesktop.FileManager1.ShowItems) to open the file's folder with the
// file selected; where no session bus or no such service answers, it opens the folder with the
// desktop's default program instead.

using FolderOpener = std::function<bool(const QUrl& folder)>;

enum class ShowOutcome {
    Selected,      // the file manager shows the folder with the file selected
    FolderOpened,  // the folder was handed to the desktop's default program
    Failed,
};

// Asks the file manager service on bus to select the file (path made absolute). True when the
// service answered without an error.
bool ask_file_manager_to_select(const QDBusConnection& bus, const QString& path);

// Tries the service on bus, then open_folder with the file's folder.
ShowOutcome show_in_file_manager(const QString& path, const QDBusConnection& bus,
                                 const FolderOpener& open_folder);

// The same on the session bus with QDesktopServices as the folder opener.
ShowOutcome show_in_file_manager(const QString& path);

}  // namespace qiv::platform
