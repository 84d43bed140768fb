/*
 * Ties menu commands to the tool windows, the nine-patch program and the about box. Each modeless
 * tool has a QPointer that its command handler holds through a shared_ptr, so the next click finds
 * the window still open, or null once it was destroyed. The nine-patch tool runs as a separate
 * process, and its launch depends on the java that find_java picks.
 */
#include "shell/wiring_tools.h"

#include <QFileInfo>
#include <QPointer>
#include <QProcessEnvironment>
#include <memory>

#include "common/process_runner.h"
#include "dialogs/about_dialog.h"
#include "dialogs/colour_picker_window.h"
#include "dialogs/drawable_maker_window.h"
#include "dialogs/drawable_ninepatch.h"
#include "dialogs/sqlite_editor_window.h"
#include "shell/main_window.h"
#include "shell/ide_session.h"
#include "shell/tool_paths.h"

namespace qiv {

namespace {

// Shows the tool window, making it first when none is open.
template <typename Window>
void show_tool_window(const std::shared_ptr<QPointer<Window>>& open, MainWindow& w) {
    if (!*open) *open = new Window(&w);
    (*open)->show();
    (*open)->raise();
    (*open)->activateWindow();
}

void run_ninepatch_tool(MainWindow& w) {
    const QString folder = w.ide().program_folder;
    const NinePatchLaunch launch = ninepatch_launch(folder, find_java(folder));
    // A missing piece is reported and ends here, so no process is started without it.
    if (!launch.missing.isEmpty()) {
        w.show_message(launch.missing, QStringLiteral("错误"));
        return;
    }
    QString error;
    if (!start_detached({launch.program, launch.arguments, launch.working_folder, QProcessEnvironment::systemEnvironment()}, nullptr, &error))
        w.show_message(QStringLiteral("9宫格图片制作器启动失败！\n") + error, QStringLiteral("错误"));
}

}  // namespace

QString find_java(const QString& program_folder) {
    const QString shipped = find_tool(program_folder, QStringLiteral("java"), {QStringLiteral("JDK6/bin")});
    const QString java_home = qEnvironmentVariable("JAVA_HOME");
    // The added slash keeps a sibling folder out: for /opt/ide, a java below /opt/ide2 does not
    // count as shipped. A java inside the program folder wins over JAVA_HOME.
    if (shipped.startsWith(program_folder + QLatin1Char('/')) || java_home.isEmpty()) return shipped;
    const QString home_java = java_home + QStringLiteral("/bin/java");
    // A stale JAVA_HOME, with no executable bin/java, falls back to what find_tool gave.
    return QFileInfo(home_java).isExecutable() ? home_java : shipped;
}

void wire_tools(IdeSession& session) {
    MainWindow& w = *session.window;
    // Shared by pointer, since a const lambda could not write to a QPointer of its own.
    auto database_editor = std::make_shared<QPointer<SqliteEditorWindow>>();
    w.bind_command(QStringLiteral("数据库编辑器(&S)"), [&w, database_editor] {
        if (!*database_editor) show_tool_window(database_editor, w);  // an open editor stays as it is
    });
    auto colour_picker = std::make_shared<QPointer<ColourPickerWindow>>();
    w.bind_command(QStringLiteral("屏幕取色(&C)"), [&w, colour_picker] { show_tool_window(colour_picker, w); });
    auto drawable_maker = std::make_shared<QPointer<DrawableMakerWindow>>();
    w.bind_command(QStringLiteral("背景图形制作器(&B)"), [&w, drawable_maker] { show_tool_window(drawable_maker, w); });
    w.bind_command(QStringLiteral("9宫格图片制作器(&N)"), [&w] { run_ninepatch_tool(w); });
    w.bind_command(QStringLiteral("关于(&A)"), [&w] {
        AboutDialog about(w.ide().ide_version, &w);
        about.exec();
    });
}

}  // namespace qiv
