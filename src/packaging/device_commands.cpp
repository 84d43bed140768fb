/*
 * Runs the device commands of the build menu through one chain: run_bridge ends a run at the first
 * line that reports a device problem, and run_adb_and_translate turns the other lines into pane
 * text. The outcome is left in the session, where install_succeeded depends on the exit code and
 * on the pane's whole text. A command therefore has to replace the pane's text before it runs the
 * bridge, or the "完成！" of an earlier command would count as its own. The service pages and the
 * emulator path come from config.ini in the program folder.
 */
#include "packaging/device_commands.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "packaging/adb_messages.h"
#include "packaging/build_run.h"
#include "common/shell_helpers.h"
#include "common/process_runner.h"
#include "common/ini_file.h"
#include "common/tool_paths.h"

namespace qiv {

BridgeRun run_bridge(ToolRun run, const OutputLineHandler& on_line) {
    ToolRunEnd own_end;
    // The line handler below needs an end to request, so a run given without one borrows a local
    // that lives until run_tool returns.
    if (!run.end) run.end = &own_end;
    BridgeRun out;
    out.result = run_tool(run, [&](const QString& line) {
        out.device_problem = adb_device_problem_text(line);
        if (!out.device_problem.isEmpty()) return run.end->end();  // no line follows
        if (on_line) on_line(line);
    });
    return out;
}

bool run_adb_and_translate(BuildSession& s, const QStringList& arguments, const OutputLineHandler& also) {
    // Cleared before the bridge is looked for, so the early return below cannot leave the success
    // of an earlier run standing.
    s.install_succeeded = false;
    const QString adb = find_adb(s.program_folder);
    if (adb.isEmpty()) {
        s.append(adb_not_found_text(s.program_folder));
        return false;
    }
    const BridgeRun run = run_bridge({adb, arguments, QFileInfo(adb).absolutePath(), std::nullopt}, [&](const QString& line) {
        if (line.contains(QStringLiteral("lib\\adb.exe"))) return;  // a command echo, not bridge output
        s.append(translate_adb_text(line, s.project.project_work_folder, s.project.package_name));
        if (also) also(line);
    });
    if (!run.device_problem.isEmpty()) s.append(run.device_problem);
    // The bridge's verdict is its exit code as well as its "Success".
    s.install_succeeded = run.result.ok() && s.ui.pane_text && s.ui.pane_text().contains(QStringLiteral("完成！"));
    // This tells whether a device was reached, not whether the command worked: an install the
    // device refuses gives true here with install_succeeded false.
    return run.device_problem.isEmpty();
}

namespace {
void show_output_with(BuildSession& s, const QString& first_line) {
    if (s.ui.show_output_page) s.ui.show_output_page();
    if (s.ui.set_pane_text) s.ui.set_pane_text(first_line);
}
}  // namespace

bool uninstall_apk(BuildSession& s) {
    show_output_with(s, QStringLiteral("开始卸载……\r\n"));
    reread_project_names(s);
    bool reached = true;
    // The project keeps its package name without the leading "com.", so "demo.app" is uninstalled
    // as com.demo.app. A refused name runs no bridge and leaves reached true.
    if (is_java_package_name(s.project.package_name))
        reached = run_adb_and_translate(s, {QStringLiteral("uninstall"), QStringLiteral("com.") + s.project.package_name});
    else
        s.message(bad_package_name_message());
    s.debug_run_active = false;
    return reached;
}

void stop_and_uninstall(BuildSession& s) {
    if (s.ui.set_stop_command_enabled) s.ui.set_stop_command_enabled(false);
    const bool reached = uninstall_apk(s);
    // Before the app's first activity the log reader drops the forced stop that would end it,
    // and a device the uninstall did not reach logs none: the reader is ended here, so none is
    // left running once the commands are back.
    if (s.debug_log && (!s.debug_log->started || !reached)) s.debug_log->end.end();
    if (s.ui.set_debug_run_commands) s.ui.set_debug_run_commands(false);
}

void install_other_apk(BuildSession& s) {
    if (!s.ui.choose_open_file) return;
    const QString chosen = s.ui.choose_open_file(QStringLiteral("打开APK文件"), QStringLiteral("APK文件(*.apk)|*.apk"));
    if (chosen.isEmpty()) return;
    const QString copy = s.program_folder + QStringLiteral("/workspace/temp.apk");
    // QFile::copy does not overwrite, so the old copy has to go first. When the chosen file is
    // temp.apk itself, that removal would delete the very file to install, so both steps are
    // skipped.
    if (QFileInfo(chosen).absoluteFilePath() != QFileInfo(copy).absoluteFilePath()) {
        QFile::remove(copy);
        QFile::copy(chosen, copy);
    }
    show_output_with(s, QStringLiteral("开始安装……\r\n"));
    run_adb_and_translate(s, {QStringLiteral("install"), QStringLiteral("-r"), copy});
}

QString output_apk_path(const QString& project_file_folder, int build_type, const QString& app_name) {
    return project_file_folder + QLatin1Char('/') + (build_type == 2 ? QStringLiteral("发布版_") : QStringLiteral("调试版_")) +
           app_name + QStringLiteral(".apk");
}

void view_built_apk(BuildSession& s) {
    // The app name is part of the file name looked for, so it is reread before the path is built.
    reread_project_names(s);
    const QString apk = output_apk_path(s.project.project_file_folder, s.build_type, s.project.project_app_name);
    if (QFileInfo(apk).isFile()) {
        if (s.ui.show_file_in_explorer && !s.ui.show_file_in_explorer(apk)) s.append(apk_not_shown_line(apk));
    } else {
        s.message(QStringLiteral("APK文件不存在！"));
    }
}

namespace {
// The hardening services of 工具(&T) > APK加密(&E) whose pages the build menu opens, with the
// address config.ini [APK加密] holds for each when it is not set.
struct HardeningService {
    // UTF-8 text that serves both as the menu caption and as the key in config.ini; changing it
    // also changes which setting is read.
    const char* menu_item;
    const char* default_address;
};
constexpr HardeningService kHardeningServices[] = {
    {"360加固保", "https://jiagu.360.cn/"},
    {"爱加密", "https://www.ijiami.cn/"},
    {"梆梆加固", "https://www.bangcle.com/"},
};
}  // namespace

QStringList hardening_page_items() {
    QStringList items;
    for (const HardeningService& h : kHardeningServices) items << QString::fromUtf8(h.menu_item);
    return items;
}

void open_web_setting(BuildSession& s, const QString& address) {
    if (!is_web_address(address)) return;
    if (s.ui.open_web_page) s.ui.open_web_page(QUrl(address.trimmed()).toString());
}

void open_hardening_page(BuildSession& s, const QString& menu_item) {
    for (const HardeningService& h : kHardeningServices) {
        if (QString::fromUtf8(h.menu_item) != menu_item) continue;
        open_web_setting(s, ini_read(s.program_folder + QStringLiteral("/config.ini"), QStringLiteral("APK加密"), menu_item,
                                     QString::fromUtf8(h.default_address)));
    }
}

QString emulator_download_page(const QString& program_folder) {
    return ini_read(program_folder + QStringLiteral("/config.ini"), QStringLiteral("模拟器路径"), QStringLiteral("下载地址"));
}

QString emulator_path_setting(const QString& program_folder) {
    return ini_read(program_folder + QStringLiteral("/config.ini"), QStringLiteral("模拟器路径"), QStringLiteral("路径"));
}

bool save_emulator_path(BuildSession& s, const QString& path) {
    if (path.isEmpty()) {
        s.message(QStringLiteral("模拟器路径不能为空！"));
        return false;
    }
    if (!ini_write(s.program_folder + QStringLiteral("/config.ini"), QStringLiteral("模拟器路径"), QStringLiteral("路径"), path)) {
        s.message(QStringLiteral("无法保存模拟器路径！"));
        return false;
    }
    // The result of the start is not looked at: true means that the path was stored.
    if (s.ui.start_program) s.ui.start_program(path);
    return true;
}

void list_connected_devices(BuildSession& s) {
    show_output_with(s, QString());
    bool listing = false, listed = false;
    const bool reached = run_adb_and_translate(s, {QStringLiteral("devices")}, [&](const QString& line) {
        // The order of these two steps matters: listed is worked out before listing is set, so the
        // heading does not count as a device. With the heading, "emulator-5554 device" and a blank
        // line, the second line sets listed; with the heading and a blank line, it stays false.
        listed = listed || (listing && !line.trimmed().isEmpty());
        listing = listing || line.contains(QStringLiteral("List of devices attached"));
    });
    // Without the heading the bridge gave no list, so nothing is said about devices.
    if (reached && listing && !listed) s.append(adb_no_device_text());
}

}  // namespace qiv
