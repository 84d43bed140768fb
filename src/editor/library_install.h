#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace qiv {

inline const QString kLibraryInstalledMessage =
    QStringLiteral("类库安装成功，请重启Qiv！安装的类库组件将在扩展库列表中显示。");
inline const QString kLibraryInstallFailedMessage = QStringLiteral("类库安装失败！");
inline const QString kLibraryUninstalledMessage = QStringLiteral("卸载成功，请重启Qiv！");

enum class LibraryInstallStatus { Installed, Failed, Cancelled };

struct LibraryInstallResult {
    LibraryInstallStatus status = LibraryInstallStatus::Failed;
    QString folder_name;  // the package's top folder ("地图类库") when it could be read
    QString message;      // what the user is told; empty when cancelled
    QString error;        // why it failed, for the log
};

// Asked with the folder name when that library is installed already; true replaces it.
using ConfirmLibraryOverwrite = std::function<bool(const QString& folder_name)>;

// The question put before a library is installed over an existing one.
QString library_overwrite_question(const QString& folder_name);

// Checks a package's entry names: every entry lies inside one top folder whose name ends in
// 类库 (and has a name before it), and no entry is absolute or steps out with "..". Returns
// the top folder, or empty with the reason in error.
QString library_package_folder(const QStringList& entries, QString* error = nullptr);

// Installs a .qtb package into <program folder>/libs: the package is checked, the user is asked
// before an installed library is replaced, and it is unpacked into a staging folder first, so a
// failed or refused package leaves libs as it was. The catalogue of the running program is not
// changed: the library appears at the next start.
LibraryInstallResult install_class_library(const QString& program_folder, const QString& package_path,
                                           const ConfirmLibraryOverwrite& confirm_overwrite);

// The library folders under <program folder>/libs in catalogue order.
QStringList list_installed_library_folders(const QString& program_folder);

struct LibraryRemovalResult {
    QStringList removed;
    QStringList failed;  // folders that could not be deleted or are no library folder
    QString message;
    bool ok() const { return failed.isEmpty(); }
};

// Deletes the named library folders (bare folder names under libs) with all they hold.
LibraryRemovalResult uninstall_libraries(const QString& program_folder, const QStringList& folder_names);

}  // namespace qiv
