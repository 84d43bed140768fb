/*
 * Supplies the about box's wording, with the version appended exactly as given.
 */
#include "dialogs/about_texts.h"

namespace qiv {

QString about_version_line(const QString& ide_version) { return QStringLiteral("Qiv中文编程 V") + ide_version; }

QString about_text() {
    return QStringLiteral(
        "Qiv的核心编译器和支持库扩展自谷歌开源的Simple项目，遵循Apache开源协议，根据该协议规定，后续修改者有权选择是否继续开源以及实行商业化。");
}

}  // namespace qiv
