/*
 * Checks for the tool's jar first and java second, stops at the first one missing, and fills in
 * the command only when both are there.
 */
#include "dialogs/drawable_ninepatch.h"

#include "common/tool_paths.h"

#include <QFileInfo>

namespace qiv {

QString ninepatch_jar_path(const QString& program_folder) {
    return sdk_tool_folder(program_folder) + QStringLiteral("/draw9patch.jar");
}

NinePatchLaunch ninepatch_launch(const QString& program_folder, const QString& java_program) {
    NinePatchLaunch launch;
    const QString jar = ninepatch_jar_path(program_folder);
    if (!QFileInfo(jar).isFile()) {
        launch.missing = QStringLiteral("9宫格图片制作器不存在！\n") + jar;
        return launch;
    }
    // A bare name such as java is looked up in the current folder, not in PATH, so a path is
    // needed.
    if (java_program.isEmpty() || !QFileInfo(java_program).isExecutable()) {
        launch.missing = QStringLiteral("没有找到Java运行环境，无法启动9宫格图片制作器！");
        return launch;
    }
    launch.program = java_program;
    launch.arguments = {QStringLiteral("-jar"), jar};
    launch.working_folder = program_folder;
    return launch;
}

}  // namespace qiv
