/*
 * Installs the built APK, starts the app and follows the device log in the output pane until the
 * app ends or a stop is requested; it also copies files to the device and starts the emulator. A
 * debug run goes through install, activity start, log clear and log reading in that order, and a
 * device lost on the way requests the end of the log. The session's debug_log points to a record
 * on the stack of the running function, which is how a stop command reaches the reader. Each
 * function that sets this pointer puts the former one back before it returns.
 */
#include "packaging/device_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

#include "packaging/adb_messages.h"
#include "packaging/build_run.h"
#include "packaging/device_commands.h"
#include "common/gbk_codec.h"
#include "common/process_runner.h"
#include "common/resource_names.h"
#include "common/tool_paths.h"

namespace qiv {

namespace {

ToolRun bridge_run(const QString& adb, const QStringList& arguments) {
    return {adb, arguments, QFileInfo(adb).absolutePath(), std::nullopt};
}

// A bridge command whose output and result are not looked at (the activity start, the log
// clear), but for a device it cannot reach: the pane's line for that, and false.
bool run_adb_quietly(BuildSession& s, const QStringList& arguments) {
    // Pending window events are handled first, so a stop chosen in the meantime has requested the
    // log's end by the time the caller tests it for the next step.
    QCoreApplication::processEvents();
    const QString adb = find_adb(s.program_folder);
    // A missing bridge counts as no device problem here; run_logcat_to_output looks for it again
    // and names it in the pane, so it is reported once.
    if (adb.isEmpty()) return true;
    const BridgeRun run = run_bridge(bridge_run(adb, arguments), {});
    if (!run.device_problem.isEmpty()) s.append(run.device_problem);
    return run.device_problem.isEmpty();
}

}  // namespace

// The early returns leave install_succeeded as it was, so a caller that reads it has to clear it
// first, as start_app_on_device does.
void install_apk(BuildSession& s) {
    reread_project_names(s);
    if (!is_java_package_name(s.project.package_name)) {
        s.message(bad_package_name_message());
        return;
    }
    const QString apk = built_apk_path(s.project.project_work_folder, s.project.package_name);
    if (!QFileInfo(apk).isFile()) {
        s.message(QStringLiteral("编译失败无法安装APK！"));
        return;
    }
    if (s.ui.show_output_page) s.ui.show_output_page();
    if (s.ui.set_pane_text) s.ui.set_pane_text(QStringLiteral("开始安装……\r\n"));
    run_adb_and_translate(s, {QStringLiteral("install"), QStringLiteral("-r"), apk});
}

// The form is application id, slash, activity class. The class is written in full because it lies
// outside the app's own package: "demo.app" gives
// com.demo.app/com.qiv.runtime.android.mainActivity.
QString app_main_activity(const QString& package_name) {
    return QStringLiteral("com.") + package_name + QStringLiteral("/com.qiv.runtime.android.mainActivity");
}

QStringList logcat_arguments(bool debug_output_only) {
    // ActivityManager is shown from level info upwards and "*:S" silences every other tag. The
    // start and end lines that classify_log_line looks for come from that tag.
    if (debug_output_only) return {QStringLiteral("logcat"), QStringLiteral("ActivityManager:I"), QStringLiteral("*:S")};
    return {QStringLiteral("logcat")};
}

void start_app_on_device(BuildSession& s) {
    s.run_after_build = false;
    s.install_succeeded = false;
    install_apk(s);
    if (!s.install_succeeded) return;
    if (s.ui.set_pane_text) s.ui.set_pane_text(QStringLiteral("开始运行，正在启动……\r\n"));
    if (s.ui.set_debug_run_commands) s.ui.set_debug_run_commands(true);
    s.debug_run_active = true;

    // The log reader's end exists from here on, so a stop chosen while the app is being started
    // keeps the log from being read at all.
    DebugLogRun log;
    DebugLogRun* const outer = std::exchange(s.debug_log, &log);  // an older run may still read
    // A device gone since the install: the log is not read (its end is requested).
    if (!log.end.requested() && !run_adb_quietly(s, {QStringLiteral("shell"), QStringLiteral("am"), QStringLiteral("start"),
                                                     QStringLiteral("-n"), app_main_activity(s.project.package_name)}))
        log.end.end();
    // Empties the device's log buffer, so that lines about an earlier run are not taken for this
    // one's.
    if (!log.end.requested() && !run_adb_quietly(s, {QStringLiteral("logcat"), QStringLiteral("-c")})) log.end.end();
    if (s.ui.show_output_page) s.ui.show_output_page();
    // Called even when the end is already requested, because it also clears debug_run_active and
    // puts the commands back.
    run_logcat_to_output(s, logcat_arguments(s.ui.log_debug_output_only && s.ui.log_debug_output_only()));
    s.debug_log = outer;
}

// Works in two states kept by the caller in started. Until the app's first activity is displayed
// every line is dropped, even a forced stop; after that, lines are shown until one reports the end
// of the process.
LogLineStep classify_log_line(bool& started, const QString& line) {
    if (!started) {
        if (!line.contains(QStringLiteral("Displayed activity com."))) return {};
        started = true;
        return {QStringLiteral("APK启动成功\r\n"), false};
    }
    if (line.contains(QStringLiteral("Force stopping package com."))) return {QStringLiteral("APK被强制停止，运行完毕！\r\n"), true};
    if (line.contains(QStringLiteral("Process com."))) return {QStringLiteral("APK进程结束，运行完毕！\r\n"), true};
    QString shown = line;
    // The replaced prefix includes two padding spaces: "I/ActivityManager(  123): text" becomes
    // "输出(123): text". A line with other padding is shown unchanged.
    shown.replace(QStringLiteral("I/ActivityManager(  "), QStringLiteral("输出("));
    shown.replace(QStringLiteral("W/ActivityManager(  "), QStringLiteral("警告("));
    return {shown, false};
}

void run_logcat_to_output(BuildSession& s, const QStringList& arguments) {
    const QString adb = find_adb(s.program_folder);
    DebugLogRun own;
    // The caller's record is used when there is one, so a stop requested before the reading began
    // still counts; otherwise a local one makes this run stoppable too.
    DebugLogRun* const log = s.debug_log ? s.debug_log : &own;
    DebugLogRun* const outer = std::exchange(s.debug_log, log);
    if (adb.isEmpty()) {
        s.append(adb_not_found_text(s.program_folder));
    } else {
        ToolRun run = bridge_run(adb, arguments);
        run.utf8_output = true;
        run.own_process_group = true;
        run.hold_output_during_inner_runs = true;  // the stop's uninstall output comes first
        run.end = &log->end;
        const BridgeRun read = run_bridge(run, [&s, log](const QString& line) {
            const LogLineStep step = classify_log_line(log->started, line);
            if (!step.shown.isEmpty()) s.append(step.shown);
            if (step.ends) log->end.end();
        });
        if (!read.device_problem.isEmpty()) s.append(read.device_problem);
    }
    s.debug_log = outer;
    s.debug_run_active = false;
    if (s.ui.set_debug_run_commands) s.ui.set_debug_run_commands(false);
}

// The name is joined to the workspace folder and to /sdcard/, where "." and ".." would mean a
// folder instead of a file.
bool is_pushable_file_name(const QString& name) {
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") && is_resource_file_name(name);
}

namespace {
// The box's size as the edit box counts it: GBK bytes, every line end CR LF.
int box_bytes(const QString& text) {
    QString t = text;
    // Line ends are first brought to a single LF, then each is counted once more for its CR.
    // "a\r\nb" becomes three bytes plus one, which is four, and "a\nb" gives the same.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return gbk_length(t) + int(t.count(QLatin1Char('\n')));
}
}  // namespace

bool piece_overflows_box(const QString& box_text, const QString& piece, int limit) {
    // A piece that fills the box exactly still fits: with a limit of 10, sizes 6 and 4 pass, while
    // 6 and 5 overflow.
    return box_bytes(box_text) + box_bytes(piece) > limit;
}

void run_process_to_edit_box(BuildSession& s, const QString& program, const QStringList& arguments) {
    if (program.isEmpty()) return;
    const auto append = [&s](const QString& piece) {
        // On overflow the whole pane is emptied, not just its oldest lines, and the new piece then
        // starts it afresh.
        if (s.ui.pane_text && s.ui.set_pane_text && piece_overflows_box(s.ui.pane_text(), piece)) s.ui.set_pane_text(QString());
        s.append(piece);
    };
    const BridgeRun run = run_bridge({program, arguments, QFileInfo(program).absolutePath(), std::nullopt}, append);
    // A failed push shows the bridge's own words and no "done"; without a device, the line that
    // says so.
    if (!run.device_problem.isEmpty()) append(run.device_problem);
    if (run.result.ok()) append(QStringLiteral("复制完成"));
}

void copy_file_to_emulator(BuildSession& s) {
    if (!s.ui.choose_open_file) return;
    const QString chosen = s.ui.choose_open_file(QStringLiteral("打开文件"), QStringLiteral("所有文件(*.*)|*.*"));
    if (chosen.isEmpty()) return;
    const QString name = resource_file_name(chosen);
    if (!is_pushable_file_name(name)) {
        s.message(QStringLiteral("文件名称不能有中文，请更改文件名称后再进行操作！"));
        return;
    }
    if (!QFileInfo(chosen).isFile()) return;
    const QString workspace = s.program_folder + QStringLiteral("/workspace");
    const QString copy = workspace + QLatin1Char('/') + name;
    if (QFileInfo(chosen).absoluteFilePath() != QFileInfo(copy).absoluteFilePath()) {
        // QFile::copy creates no folders and replaces no file, so the folder is made and the older
        // copy removed beforehand.
        QDir().mkpath(workspace);
        QFile::remove(copy);
        if (!QFile::copy(chosen, copy)) {
            // Pushing would send an older file of that name, or none.
            s.message(QStringLiteral("复制文件失败，请重试！"));
            return;
        }
    }
    if (s.ui.show_output_page) s.ui.show_output_page();
    if (s.ui.set_pane_text) s.ui.set_pane_text(QStringLiteral("开始复制……\r\n"));
    const QString adb = find_adb(s.program_folder);
    if (adb.isEmpty()) return s.append(adb_not_found_text(s.program_folder));
    run_process_to_edit_box(s, adb, {QStringLiteral("push"), copy, QStringLiteral("/sdcard/") + name});
}

bool start_emulator(BuildSession& s) {
    const QString configured = emulator_path_setting(s.program_folder);
    // The AVD2.2 folder is searched only when no path is set; a set path that does not lead to a
    // file does not fall back to it.
    const QString program = configured.isEmpty()
                                ? QStandardPaths::findExecutable(QStringLiteral("AVD"), {s.program_folder + QStringLiteral("/AVD2.2")})
                                : configured;
    if (!program.isEmpty() && QFileInfo(program).isFile() && s.ui.start_program && s.ui.start_program(program)) return true;
    // Reached when no program was found, when the path is not a file, or when the start failed;
    // the flag tells the session that a path has to be asked for.
    s.emulator_path_prompt = true;
    return false;
}

}  // namespace qiv
