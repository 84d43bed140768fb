#pragma once
#include <QString>

namespace qiv {

// The about box's product line: "Qiv中文编程 V" and the version, with no blank between.
QString about_version_line(const QString& ide_version);
// The text of its box, with the statement on the origin of the compiler.
QString about_text();

}  // namespace qiv
