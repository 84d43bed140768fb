/*
 * Puts two Chinese font families behind the platform's own and drops those not installed.
 */
#include "shell/application_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace qiv {

QFont with_installed_families(QFont font) {
    QStringList installed;
    for (const QString& family : font.families())
        if (QFontDatabase::hasFamily(family)) installed << family;
    if (!installed.isEmpty()) font.setFamilies(installed);
    return font;
}

QFont application_font(const QFont& platform_font) {
    QFont ui = platform_font;
    // setFamilies replaces the whole list, so the platform's family is named again, first to keep
    // its preference.
    ui.setFamilies({ui.family(), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    return with_installed_families(ui);
}

}  // namespace qiv
