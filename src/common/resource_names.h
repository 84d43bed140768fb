#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

// The name rules of the resource folders. Each looks at characters: an ASCII character is one
// byte in GBK, every other character two bytes whose lead is 0x81 or above, so no
// non-ASCII character ever matches an ASCII class.

// Letters of both cases, digits, "." and "_" (case-sensitive); the empty name passes.
bool is_resource_file_name(const QString& name);
// Lower-case letters, digits, "." and "_"; the empty name passes.
bool is_valid_res_name(const QString& name);
// The first character is a letter a-z, case ignored; false for the empty name.
bool starts_with_ascii_letter(const QString& name);
// Some character is outside ASCII (a double-byte character in GBK); false for the empty name.
bool has_double_byte_chars(const QString& name);
// The name of a res folder's file as the resource compiler and the R class take it, by the res
// pages' import rules: is_valid_res_name, starts_with_ascii_letter, a stem other than "null"
// and "new" (Java words).
bool is_buildable_res_name(const QString& name);
// Neither a picture nor a sound by its last three characters, compared with case.
bool is_other_resource_file(const QString& name);

// The text after the last "\" or "/" of a chosen path.
QString resource_file_name(const QString& path);
// The part before the first "."; empty for a name without ".".
QString resource_stem(const QString& name);
// "R." and the name less ".9.png", else less its last four characters.
QString resource_id(const QString& name);
// The name less its last four characters (empty when shorter).
QString name_less_extension(const QString& name);

// Whether the folder holds a file (or folder) of that name, case ignored as on Windows.
bool folder_holds_name(const QString& folder, const QString& name);
// The file of that name in the folder as it is spelled there, or folder + "/" + name.
QString folder_entry_path(const QString& folder, const QString& name);

// The files of the folder matching each wildcard pattern in turn (case ignored), each group
// sorted by name case-insensitively; a file is listed once, under its first pattern. "*.*"
// matches every file, as on Windows. A missing folder lists nothing.
QStringList list_folder_files(const QString& folder, const QStringList& patterns);

}  // namespace qiv
