#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

// ZIP archives (.qiv, .qtb, .qtp): entry names are written as GBK without the UTF-8 flag and read
// as UTF-8 when the flag is set, else as GBK. Backslashes in stored names (old Windows archives)
// are folder separators.

// Packs the folder's content (files and empty folders, relative paths, no enclosing folder entry)
// into zip_path, replacing it. The archive is written beside zip_path and moved over it only when
// complete; a file that cannot be read fails the whole call and leaves zip_path as it was.
// False and an error text when anything failed.
bool compress_folder(const QString& folder, const QString& zip_path, QString* error = nullptr);

// Unpacks the archive into target_folder (created when missing), replacing files of the same name.
// Any entry that is absolute, has a drive letter, a ".." step or is a symbolic link makes the
// whole extraction fail before anything is written; a damaged archive fails too and leaves the
// target as it was (a target folder made by the call is removed again).
bool extract_archive(const QString& zip_path, const QString& target_folder, QString* error = nullptr);

// The entry names of an archive ("a/b.txt", folders end with "/"); ok false when unreadable.
QStringList list_archive_entries(const QString& zip_path, bool* ok = nullptr);

}  // namespace qiv
