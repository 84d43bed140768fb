#pragma once
#include <QString>
#include <QStringList>

#include "packaging/build_session.h"

namespace qiv {

// 安装APK(&I): installs <work>/build/deploy/<package>.apk with the debug bridge ("install -r").
// The package name is re-read from 工程.ini and must be a Java package name; without the APK the
// message "编译失败无法安装APK！" is shown and nothing runs. The outcome is install_succeeded.
void install_apk(BuildSession& s);

// After a compile-and-run: installs the APK, starts its main activity, clears the device log and
// follows it in the pane (run_logcat_to_output) with the build commands locked (a debug run).
// Nothing more happens when the install did not succeed; a device gone before the log is read
// ends the run with the line that says so.
void start_app_on_device(BuildSession& s);

// The activity the debug run starts: com.<package>/com.qiv.runtime.android.mainActivity.
QString app_main_activity(const QString& package_name);

// The debug bridge's arguments for the device log: only the activity manager's informational
// lines when 只输出“调试输出”部分 is ticked, else the whole log.
QStringList logcat_arguments(bool debug_output_only);

// What one line of the device log does during a debug run: the text the pane gets (maybe
// empty) and whether the run ends with it. Before the first activity (started false) only the
// line that shows it counts, and it sets started.
struct LogLineStep {
    QString shown;
    bool ends = false;
    bool operator==(const LogLineStep&) const = default;
};
LogLineStep classify_log_line(bool& started, const QString& line);

// Reads the device log (the bridge run with these arguments, in its own folder, UTF-8, in a
// process group of its own) into the pane until an end line, until the reader ends by itself or
// until a stop before the first activity ends it, or a device that cannot be reached (the pane
// says so); then debug_run_active is cleared and the commands return to their idle states.
void run_logcat_to_output(BuildSession& s, const QStringList& arguments);

// 复制文件到模拟器(&P): the chosen file (its name letters, digits, "." and "_" only) copied to
// <program folder>/workspace/<name> and pushed to /sdcard/<name>.
void copy_file_to_emulator(BuildSession& s);

// A name that may be pushed: the resource-file rule, and neither empty nor "." or "..".
bool is_pushable_file_name(const QString& name);

// The size the output box may hold, in GBK bytes with its line ends counted as CR LF.
constexpr int kEditBoxByteLimit = 30000;
// Whether appending the piece would take the box's text past that size (the box is emptied first).
bool piece_overflows_box(const QString& box_text, const QString& piece, int limit = kEditBoxByteLimit);

// Runs the program with these arguments in its own folder, appending its output to the pane
// (emptied before a line that would take it past kEditBoxByteLimit) and "复制完成" when the run
// succeeded. A program that fails shows its own output only; one that cannot reach a device,
// the line that says so (run_bridge).
void run_process_to_edit_box(BuildSession& s, const QString& program, const QStringList& arguments);

// 启动安卓模拟器(&R): starts config.ini's [模拟器路径] 路径, or without one
// <program folder>/AVD2.2/AVD; true when started. Otherwise sets emulator_path_prompt for the
// dialog 安卓模拟器 that the caller opens.
bool start_emulator(BuildSession& s);

}  // namespace qiv
