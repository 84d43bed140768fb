#pragma once
#include <QString>

namespace qiv {

// The package-name rules of the new-project window and the project properties.

// Every character is a letter A-Z or a-z, a digit or "."; the empty text passes.
bool is_package_name_text(const QString& text);
// The first character is a letter A-Z or a-z; false for the empty text.
bool starts_with_letter(const QString& text);

}  // namespace qiv
