/*
 * Looks for a tool in the program's own subfolders, in the order given, and then on the PATH; the
 * result is empty when neither has it.
 */
#include "shell/tool_paths.h"

#include <QStandardPaths>

namespace qiv {

QString find_tool(const QString& program_folder, const QString& name, const QStringList& shipped_subfolders) {
    QStringList shipped;
    for (const QString& sub : shipped_subfolders) shipped << program_folder + QLatin1Char('/') + sub;
    // An empty list would make findExecutable search the PATH, which the last line does anyway.
    if (!shipped.isEmpty()) {
        const QString found = QStandardPaths::findExecutable(name, shipped);
        if (!found.isEmpty()) return found;
    }
    return QStandardPaths::findExecutable(name);
}

QString find_adb(const QString& program_folder) {
    return find_tool(program_folder, QStringLiteral("adb"), {QStringLiteral("sdk/tools/lib")});
}

}  // namespace qiv
