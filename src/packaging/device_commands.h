#pragma once
#include <QString>
#include <QStringList>

#include "packaging/build_session.h"
#include "common/process_runner.h"

namespace qiv {

// A debug-bridge run that ends at the first line saying the command cannot reach a device:
// today's bridge goes on after it, or waits for a device for ever ("- waiting for device -").
// That line is not handed on; device_problem is the pane's line for it (empty when none came).
// The run ends through run.end when one is given.
struct BridgeRun {
    ToolRunResult result;
    QString device_problem;
};
BridgeRun run_bridge(ToolRun run, const OutputLineHandler& on_line);

// Runs the debug bridge (found by the tool-path layer) with these arguments in its own folder;
// shows its output in the pane line by line through the bridge message table and sets
// install_succeeded from whether the bridge ended with exit code 0 and the pane's whole text then
// holds "完成！". A bridge that cannot be found is named so in the pane with the folders looked
// in; one that cannot be started shows nothing more. Either leaves install_succeeded false.
// Without a device the pane gets the one line that says so and the run ends (run_bridge).
// also, when given, sees each line as the bridge printed it. False when no device could be
// reached, or no bridge found.
bool run_adb_and_translate(BuildSession& s, const QStringList& arguments, const OutputLineHandler& also = {});

// 卸载APK(&U): uninstalls com.<package> and ends a debug run. False when no device could be
// reached.
bool uninstall_apk(BuildSession& s);
// 停止并卸载(&S): the stop command off, the uninstall, the log reader of a debug run whose app
// has not shown its first activity ended, then the commands back to their idle states.
void stop_and_uninstall(BuildSession& s);
// 安装其他APK(&O): copies the chosen APK to workspace/temp.apk and installs it.
void install_other_apk(BuildSession& s);
// 查看APK(&F): shows the last built APK of the project file's folder in the file manager.
void view_built_apk(BuildSession& s);
// 查看已连接设备(&D): the bridge's device list; an empty one is followed by the no-device line.
void list_connected_devices(BuildSession& s);

// 360加固保, 爱加密 and 梆梆加固: the hardening service's page (config.ini [APK加密] <item>, each
// with a default), http or https only. hardening_page_items lists the three menu items.
void open_hardening_page(BuildSession& s, const QString& menu_item);
QStringList hardening_page_items();
// Opens an address from the settings in the browser when it is http or https; else nothing.
void open_web_setting(BuildSession& s, const QString& address);
// The emulator download page of the dialog 安卓模拟器: config.ini [模拟器路径] 下载地址 (empty
// when none is set).
QString emulator_download_page(const QString& program_folder);

// The emulator's path: config.ini [模拟器路径] 路径 (empty when none).
QString emulator_path_setting(const QString& program_folder);
// 保存 of the dialog 安卓模拟器: an empty path is refused with "模拟器路径不能为空！" (false);
// otherwise the path is stored and the emulator started.
bool save_emulator_path(BuildSession& s, const QString& path);

// The APK copy in the project file's folder: "调试版_" or "发布版_", the app name, ".apk".
QString output_apk_path(const QString& project_file_folder, int build_type, const QString& app_name);

}  // namespace qiv
