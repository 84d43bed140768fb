/*
 * Judges a typed package name by cleaning it first and then stopping at the first rule it breaks,
 * so that the caller gets the cleaned name together with at most one refusal.
 */
#include "common/package_names.h"

#include "common/resource_names.h"
#include "common/text_helpers.h"

namespace qiv {

bool is_package_name_text(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.';
        if (!ok) return false;
    }
    return true;
}

// The same rule as a resource name's first letter.
bool starts_with_letter(const QString& text) { return starts_with_ascii_letter(text); }

PackageNameCheck check_package_name(const QString& typed) {
    // The rules see the cleaned name: "my app.1" is taken as "myapp.1" and passes, "n ew" is
    // refused as "new", and "1new" only for its first character.
    PackageNameCheck check{remove_blanks(typed), {}};
    const QString& name = check.name;
    if (name.isEmpty())
        check.refusal = QStringLiteral("英文包名不能为空！");
    else if (!is_package_name_text(name))
        check.refusal = QStringLiteral("英文包名非法，请检查并修改！");
    else if (name == QStringLiteral("new"))
        check.refusal = QStringLiteral("英文包名不能为new！");
    else if (!starts_with_letter(name))
        check.refusal = QStringLiteral("英文包名必须以字母开头！");
    return check;
}

}  // namespace qiv
