/*
 * Prepares and runs the file choosers, and builds a few texts about paths and addresses. Filters
 * written as "description|patterns" pairs are converted to Qt's form before a dialog opens. Both
 * choosers share one remembered folder, which is read to pick the starting place and updated only
 * after the user has chosen something. It lives in memory for the length of the process.
 */
#include "common/shell_helpers.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace qiv {
namespace {

// "图片文件(*.bmp;*.jpg)" → "图片文件": the pattern list a description carries at its end.
QString without_trailing_pattern_list(const QString& description)
{
    const QString text = description.trimmed();
    if (!text.endsWith(u')'))
        return {};
    const qsizetype open = text.lastIndexOf(u'(');
    // A "(" at position 0 would leave no description, so this counts as having no list and the
    // caller keeps the whole text.
    return open > 0 ? text.left(open) : QString();
}

// Qt separates patterns with spaces: "*.bmp; *.jpg" becomes "*.bmp *.jpg".
QString qt_pattern_list(const QString& patterns)
{
    QStringList out;
    for (const QString& piece : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = piece.trimmed();
        if (pattern.isEmpty())
            continue;
        // Qt would match "*.*" only against names with a dot; "*" takes in every file.
        out.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    return out.join(u' ');
}

}  // namespace

QString qt_file_filter(const QString& product_filter)
{
    const QStringList pieces = product_filter.split(u'|');
    QStringList filters;
    // Pieces are read in pairs, so a last description without patterns is ignored.
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        const QString patterns = qt_pattern_list(pieces[i + 1]);
        if (patterns.isEmpty())
            continue;
        // The description's own list is cut off because Qt reads the patterns from the
        // parentheses: "图片(*.bmp;*.jpg)|*.bmp;*.jpg" becomes "图片(*.bmp *.jpg)".
        const QString bare = without_trailing_pattern_list(pieces[i]);
        if (!bare.isEmpty())
            filters.append(bare + u'(' + patterns + u')');
        else
            filters.append(pieces[i].trimmed() + QStringLiteral(" (") + patterns + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

// The scheme must be written out: a bare host name parses as a relative path with no host and is
// refused. Blanks around the address are ignored for this test only; the caller's text keeps them.
bool is_web_address(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}

// The path is made absolute so that the user can find the file whatever the current folder is.
QString not_shown_text(const QString& lead, const QString& path)
{
    return lead + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString apk_not_shown_line(const QString& apk_path)
{
    return not_shown_text(QStringLiteral("无法打开APK所在的文件夹，APK文件位于："), apk_path) + QStringLiteral("\r\n");
}

// Empty paths are dropped, so the joined text has no empty entries; an empty list gives an empty
// string.
QString join_chosen_files(const QStringList& paths)
{
    QStringList cleaned;
    cleaned.reserve(paths.size());
    for (const QString& path : paths)
        if (!path.isEmpty())
            cleaned.append(QDir::cleanPath(path));
    return cleaned.join(u';');
}

namespace {
// Returned by reference: remember_chosen_folder assigns through it. There is no lock, so it
// belongs to the GUI thread, as the dialogs do.
QString& last_chosen_folder()
{
    static QString folder;
    return folder;
}
}  // namespace

// Tries the caller's folder, then the last chosen one, then the home folder. Each is checked on
// disk, since a remembered folder may have been deleted meanwhile.
QString file_dialog_start_folder(const QString& start_folder)
{
    if (!start_folder.isEmpty() && QFileInfo(start_folder).isDir())
        return start_folder;
    const QString& last = last_chosen_folder();
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
}

void remember_chosen_folder(const QString& chosen_path)
{
    if (!chosen_path.isEmpty())
        last_chosen_folder() = QFileInfo(chosen_path).absolutePath();
}

QString choose_file(QWidget* owner, FileDialogMode mode, const QString& title, const QString& filter,
                    const QString& start_folder, const QString& default_name, const QString& suffix)
{
    const QString folder = file_dialog_start_folder(start_folder);
    QFileDialog dialog(owner, title, folder, qt_file_filter(filter));
    const bool save = mode == FileDialogMode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    // A relative name is placed in the starting folder; an absolute one is used as it is and may
    // point elsewhere.
    if (!default_name.isEmpty())
        dialog.selectFile(folder.isEmpty() || QFileInfo(default_name).isAbsolute() ? default_name
                                                                                    : folder + u'/' + default_name);
    // Cancelling returns an empty string and leaves the remembered folder as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().first();
    remember_chosen_folder(chosen);
    return chosen;
}

QString choose_files(QWidget* owner, const QString& title, const QString& filter,
                     const QString& initial_folder)
{
    const QString qt_filter = qt_file_filter(filter);
    // Preselects the first filter, the part before the first ";;".
    QString first_filter = qt_filter.section(QStringLiteral(";;"), 0, 0);
    const QStringList chosen = QFileDialog::getOpenFileNames(owner, title, file_dialog_start_folder(initial_folder),
                                                             qt_filter, &first_filter);
    if (!chosen.isEmpty())
        remember_chosen_folder(chosen.first());
    return join_chosen_files(chosen);
}

}  // namespace qiv
