#include "common/package_names.h"

#include "common/resource_names.h"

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

}  // namespace qiv
