#pragma once
#include <QString>

namespace qiv {

// The package-name rules of the new-project window and the project properties.

// Every character is a letter A-Z or a-z, a digit or "."; the empty text passes.
bool is_package_name_text(const QString& text);
// The first character is a letter A-Z or a-z; false for the empty text.
bool starts_with_letter(const QString& text);

// The package name as both windows take it: the typed text with every blank removed, and the
// refusal of the first rule it breaks (empty when it passes), in this order: empty, a character
// other than letters, digits and ".", "new", a first character that is no letter.
struct PackageNameCheck {
    QString name;
    QString refusal;
};
PackageNameCheck check_package_name(const QString& typed);

}  // namespace qiv
