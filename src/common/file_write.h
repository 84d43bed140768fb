#pragma once
#include <QByteArray>
#include <QString>

namespace qiv {

// Writes bytes to path through a temporary file beside it that is moved into place, so a reader
// (another instance included) sees the old file or the new one, never half of one. False, with
// the system's reason in error when given, when any step fails; the old file is then untouched.
bool write_file_atomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Copies source to target, replacing a file there, as a file only its owner may read or write
// from its first byte (a key's copy): through a temporary file beside target, made owner-only.
// False when any step fails; target is then as it was or gone.
bool copy_file_privately(const QString& source, const QString& target);

}  // namespace qiv
