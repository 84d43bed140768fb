/*
 * Installs a class library from a ZIP package into the program's libs folder and deletes installed
 * ones. An install checks the entry names first, then asks about an existing folder, unpacks into
 * a staging folder inside libs and only then renames the result into place, so a failed unpacking
 * leaves the installed library as it was. Removal treats each name separately and collects
 * successes and failures in one result.
 */
#include "editor/library_install.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/zip_archive.h"
#include "editor/class_library_catalogue.h"

namespace qiv {

namespace {

const QString kLibrarySuffix = QStringLiteral("类库");

// The message is the same for each failure; the particular cause goes into error.
LibraryInstallResult failed(const QString& folder, const QString& error) {
    return {LibraryInstallStatus::Failed, folder, kLibraryInstallFailedMessage, error};
}

// A colon is refused because on Windows it can mark a drive, as in "C:", or a file stream.
bool is_unsafe_step(const QString& step) {
    return step == QLatin1String("..") || step == QLatin1String(".") || step.contains(QLatin1Char(':'));
}

// A bare folder name: no separator, no "." or "..", nothing a path could be built from.
bool is_bare_folder_name(const QString& name) {
    // An empty name must fail too: appended to libs it would stand for the libs folder itself.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !is_unsafe_step(name);
}

// Moves the unpacked library into libs, putting an installed one aside until the move is done.
bool move_into_place(const QString& unpacked, const QString& target, const QString& staging, QString* error) {
    QDir dir;
    const QString old_copy = staging + QStringLiteral("/installed-before");
    const bool replacing = QFileInfo::exists(target);
    // The staging folder lies inside libs, so both renames stay within that folder and no files
    // need copying.
    if (replacing && !dir.rename(target, old_copy)) {
        *error = QStringLiteral("cannot move the installed library aside: ") + target;
        return false;
    }
    if (!dir.rename(unpacked, target)) {
        // Has to happen before returning, because the staging folder is deleted with everything in
        // it.
        if (replacing) dir.rename(old_copy, target);
        *error = QStringLiteral("cannot move the library into place: ") + target;
        return false;
    }
    return true;  // the staging folder, with the old copy, is removed by its owner
}

}  // namespace

QString library_overwrite_question(const QString& folder_name) {
    return QStringLiteral("类库“") + folder_name + QStringLiteral("”已经安装，是否覆盖？");
}

QString library_package_folder(const QStringList& entries, QString* error) {
    auto refuse = [error](const QString& why) {
        if (error) *error = why;
        return QString();
    };
    if (entries.isEmpty()) return refuse(QStringLiteral("the package is empty"));
    QString top;
    for (const QString& raw : entries) {
        // Backslashes count as separators, so "棋类库\..\x" splits into 棋类库, ".." and x and is
        // refused. raw stays unchanged for the message.
        const QString entry = QString(raw).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (entry.startsWith(QLatin1Char('/')))
            return refuse(QStringLiteral("absolute entry: ") + raw);
        const QStringList steps = entry.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString& step : steps)
            if (is_unsafe_step(step)) return refuse(QStringLiteral("entry leaves the library folder: ") + raw);
        if (steps.isEmpty()) return refuse(QStringLiteral("empty entry name"));
        // A single step is accepted only as a folder entry, with its trailing slash: "棋类库/"
        // passes, "a.txt" does not.
        if (steps.size() == 1 && !entry.endsWith(QLatin1Char('/')))
            return refuse(QStringLiteral("file outside the library folder: ") + raw);
        if (top.isEmpty()) top = steps.first();
        else if (steps.first() != top)
            return refuse(QStringLiteral("more than one top folder: ") + top + QStringLiteral(", ") + steps.first());
    }
    // The suffix alone is refused; at least one character must precede it.
    if (!top.endsWith(kLibrarySuffix) || top.size() == kLibrarySuffix.size())
        return refuse(QStringLiteral("the top folder is not named <library>类库: ") + top);
    return top;
}

LibraryInstallResult install_class_library(const QString& program_folder, const QString& package_path,
                                           const ConfirmLibraryOverwrite& confirm_overwrite) {
    bool readable = false;
    const QStringList entries = list_archive_entries(package_path, &readable);
    if (!readable) return failed({}, QStringLiteral("not a readable ZIP archive: ") + package_path);
    QString error;
    const QString folder = library_package_folder(entries, &error);
    if (folder.isEmpty()) return failed({}, error);

    const QString libs = QDir(program_folder).filePath(QStringLiteral("libs"));
    const QString target = libs + QLatin1Char('/') + folder;
    // Without a confirm function, an existing library counts as declined.
    if (QFileInfo::exists(target) && !(confirm_overwrite && confirm_overwrite(folder)))
        return {LibraryInstallStatus::Cancelled, folder, {}, {}};
    if (!QDir().mkpath(libs)) return failed(folder, QStringLiteral("cannot create ") + libs);

    // Removes itself and its contents on each return below, which clears a partial unpacking as
    // well as the old copy.
    QTemporaryDir staging(libs + QStringLiteral("/.installing-XXXXXX"));
    if (!staging.isValid()) return failed(folder, QStringLiteral("cannot create a staging folder in ") + libs);
    // A subfolder of its own keeps the package apart from "installed-before", which
    // move_into_place puts beside it.
    const QString unpacked_root = staging.path() + QStringLiteral("/package");
    if (!extract_archive(package_path, unpacked_root, &error)) return failed(folder, error);
    if (!move_into_place(unpacked_root + QLatin1Char('/') + folder, target, staging.path(), &error))
        return failed(folder, error);
    return {LibraryInstallStatus::Installed, folder, kLibraryInstalledMessage, {}};
}

QStringList list_installed_library_folders(const QString& program_folder) {
    return list_library_folders(program_folder);
}

LibraryRemovalResult uninstall_libraries(const QString& program_folder, const QStringList& folder_names) {
    LibraryRemovalResult result;
    const QString libs = QDir(program_folder).filePath(QStringLiteral("libs"));
    for (const QString& name : folder_names) {
        const QString path = libs + QLatin1Char('/') + name;
        const QFileInfo info(path);
        // Stays false for a name that is not bare, or that has neither link nor folder behind it;
        // such names are listed as failed.
        bool removed = false;
        // Links are tested first because isDir also holds for a link to a folder; this removes the
        // link and leaves the folder it points to.
        if (is_bare_folder_name(name) && info.isSymLink()) removed = QFile::remove(path);
        else if (is_bare_folder_name(name) && info.isDir()) removed = QDir(path).removeRecursively();
        (removed ? result.removed : result.failed).append(name);
    }
    result.message = result.ok() ? kLibraryUninstalledMessage
                                 : QStringLiteral("以下类库卸载失败：") + result.failed.join(QStringLiteral("、"));
    return result;
}

}  // namespace qiv
