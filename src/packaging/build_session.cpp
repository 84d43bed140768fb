/*
 * Checks a package name part by part and holds the text shown for a rejected one.
 */
#include "packaging/build_session.h"

namespace qiv {

bool is_java_package_name(const QString& text) {
    if (text.isEmpty()) return false;
    // split keeps empty parts, so "a..b", ".a" and "a." each yield one and are refused.
    for (const QString& part : text.split(QLatin1Char('.'))) {
        if (part.isEmpty()) return false;
        for (qsizetype i = 0; i < part.size(); ++i) {
            const char16_t u = part.at(i).unicode();
            const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
            const bool digit = u >= '0' && u <= '9';
            if (!letter && !(digit && i > 0)) return false;
        }
    }
    return true;
}

QString bad_package_name_message() { return QStringLiteral("英文包名非法，请检查并修改！"); }

}  // namespace qiv
