#pragma once
#include <QByteArray>
#include <QString>

namespace qiv {

// Writes bytes to path through a temporary file beside it that is moved into place, so a reader
// (another instance included) sees the old file or the new one, never half of one. False, with
// the system's reason in error when given, when any step fails; the old file is then untouched.
bool write_file_atomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace qiv
