#pragma once
#include <QList>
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

// The most an extraction writes, whatever the archive and the disk allow.
inline constexpr qint64 max_extracted_bytes = qint64(4) << 30;

// Unpacks the archive into target_folder (created when missing), replacing files of the same name.
// Any entry that is absolute, has a drive letter, a ".." step or is a symbolic link, and two
// entries that land on the same path, make the whole extraction fail before anything is written.
// So does an archive whose entries declare more bytes than the limit: the smaller of size_limit
// (negative: max_extracted_bytes; never more than that) and the space free where the target
// lies; the bytes actually written are counted against it too. A damaged or too big archive
// leaves the target as it was (a target folder made by the call is removed again).
bool extract_archive(const QString& zip_path, const QString& target_folder, QString* error = nullptr,
                     qint64 size_limit = -1);

// compress_folder writes the archive first under a name of its own beside the target:
// <target>.part-<process id>-<random>. The id of the process that wrote such a file (0 when the
// name is no such part name), so that parts left by a killed save can be told apart.
inline const QString archive_part_marker = QStringLiteral(".part-");
qint64 archive_part_owner(const QString& file_name);

// The entry names of an archive ("a/b.txt", folders end with "/"); ok false when unreadable.
QStringList list_archive_entries(const QString& zip_path, bool* ok = nullptr);

// Java archives (jar) written as the JDK's tools write them: entry names in UTF-8 (flagged when
// they are not ASCII), folders as entries of their own.

// A folder whose files go into an archive under their paths from `folder` on, as the jar
// tool's "-C root folder" adds them: root/com/a/B.class becomes the entry "com/a/B.class".
struct JarFolder {
    QString root;
    QString folder;
};

// Writes `target` (which may be `source`) from the entries of `source`, copied as they are
// stored, less the entries at or below any of `removed_folders` ("a/b" takes "a/b/" and
// everything under it) and less those a file of `added` replaces, followed by the folders and
// files of `added`. The target is replaced only when the whole archive was written; false and
// an error text when anything failed.
bool update_java_archive(const QString& source, const QString& target, const QList<JarFolder>& added,
                         const QStringList& removed_folders, QString* error = nullptr);

}  // namespace qiv
