#include "packaging/adb_messages.h"

#include <QDir>

#include "common/tool_paths.h"

namespace qiv {

namespace {
// The debug bridge's English messages and the Chinese texts the output pane shows for them,
// applied in row order, each replacing every occurrence (case-sensitive).
struct AdbMessageRow {
    const char* bridge_text;  // UTF-8
    const char* shown_as;     // UTF-8
};
constexpr AdbMessageRow kRows[] = {
    {"Success", "完成！"},
    {"Failure", "失败！"},
    {"error: device not found", "错误：没有发现可连接到的设备！请重试或重启模拟器！"},
    {"error: device offline", "错误：无法连接到设备！请重试或重启模拟器！"},
    {"error: more than one device and emulator", "错误：发现多余的设备！请拔除手机USB连接或者关闭模拟器！"},
    // The same two messages as today's bridge words them.
    {"error: no devices/emulators found", "错误：没有发现可连接到的设备！请重试或重启模拟器！"},
    {"error: more than one device/emulator", "错误：发现多余的设备！请拔除手机USB连接或者关闭模拟器！"},
    {"List of devices attached", "已连接设备列表如下："},
    {"daemon not running. starting it now", "连接器未运行，现在开始启动……"},
    {"daemon started successfully", "连接器启动成功！"},
    {"[INSTALL_FAILED_ALREADY_EXISTS]", "应用已经存在，请先卸载再安装！"},
    {"[INSTALL_PARSE_FAILED_INCONSISTENT_CERTIFICATES]", "应用已经存在，请先卸载再安装！"},
    {"[INSTALL_FAILED_INSUFFICIENT_STORAGE]", "设备内存空间不够，无法安装！"},
    {"[INSTALL_PARSE_FAILED_NO_CERTIFICATES]", "无效的签名证书文件！"},
};
static_assert(std::size(kRows) == 14, "fourteen fixed rows; the missing-APK row is built per project");
}  // namespace

QString built_apk_path(const QString& work_folder, const QString& package_name) {
    return work_folder + QStringLiteral("/build/deploy/") + package_name + QStringLiteral(".apk");
}

QString adb_missing_apk_text(const QString& work_folder, const QString& package_name) {
    return QStringLiteral("can't find '") + built_apk_path(work_folder, package_name) + QStringLiteral("' to install");
}

QString adb_not_found_text(const QString& program_folder) {
    QString text = QStringLiteral("错误：没有找到adb（安卓调试桥），已在以下文件夹中查找：\r\n");
    for (const QString& folder : adb_search_folders(program_folder))
        text += QStringLiteral("  ") + QDir::toNativeSeparators(folder) + QStringLiteral("\r\n");
    return text;
}

QString translate_adb_text(const QString& text, const QString& work_folder, const QString& package_name) {
    QString out = text;
    for (const AdbMessageRow& row : kRows)
        out.replace(QString::fromUtf8(row.bridge_text), QString::fromUtf8(row.shown_as));
    out.replace(adb_missing_apk_text(work_folder, package_name), QStringLiteral("没有找到apk文件，请重试！"));
    return out;
}

}  // namespace qiv
