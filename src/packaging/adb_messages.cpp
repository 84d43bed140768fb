#include "packaging/adb_messages.h"

#include <QDir>
#include <QRegularExpression>

#include "common/tool_paths.h"

namespace qiv {

namespace {
// The debug bridge's English messages and the Chinese texts the output pane shows for them,
// applied in row order, each replacing every occurrence (case-sensitive).
struct AdbMessageRow {
    const char* bridge_text;  // UTF-8
    const char* shown_as;     // UTF-8
};
constexpr const char kNoDevice[] = "错误：没有发现可连接到的设备！请重试或重启模拟器！";
constexpr const char kNoConnection[] = "错误：无法连接到设备！请重试或重启模拟器！";
constexpr const char kMoreThanOne[] = "错误：发现多余的设备！请拔除手机USB连接或者关闭模拟器！";
constexpr AdbMessageRow kRows[] = {
    {"Success", "完成！"},
    {"Failure", "失败！"},
    {"error: device not found", kNoDevice},
    {"error: device offline", kNoConnection},
    {"error: more than one device and emulator", kMoreThanOne},
    // The same two messages as today's bridge words them.
    {"error: no devices/emulators found", kNoDevice},
    {"error: more than one device/emulator", kMoreThanOne},
    {"List of devices attached", "已连接设备列表如下："},
    {"daemon not running. starting it now", "连接器未运行，现在开始启动……"},
    {"daemon started successfully", "连接器启动成功！"},
    {"[INSTALL_FAILED_ALREADY_EXISTS]", "应用已经存在，请先卸载再安装！"},
    {"[INSTALL_PARSE_FAILED_INCONSISTENT_CERTIFICATES]", "应用已经存在，请先卸载再安装！"},
    {"[INSTALL_FAILED_INSUFFICIENT_STORAGE]", "设备内存空间不够，无法安装！"},
    {"[INSTALL_PARSE_FAILED_NO_CERTIFICATES]", "无效的签名证书文件！"},
};
static_assert(std::size(kRows) == 14, "fourteen fixed rows; the missing-APK row is built per project");

// The bridge's words for a command that cannot reach a device, older and today's, each within an
// "error: " or "adb: error: " line, and what the pane says for them.
constexpr AdbMessageRow kDeviceProblems[] = {
    {"no devices/emulators found", kNoDevice},
    {"device not found", kNoDevice},
    {"device offline", kNoConnection},
    {"device unauthorized", kNoConnection},  // "error: device unauthorized." and the advice lines after it
    {"more than one device/emulator", kMoreThanOne},
    {"more than one device and emulator", kMoreThanOne},
};
}  // namespace

QString adb_device_problem_text(const QString& line) {
    const QString text = line.trimmed();
    if (text == QStringLiteral("- waiting for device -")) return adb_no_device_text();
    if (!text.startsWith(QStringLiteral("error: ")) && !text.startsWith(QStringLiteral("adb: error: "))) return {};
    for (const AdbMessageRow& row : kDeviceProblems)
        if (text.contains(QString::fromUtf8(row.bridge_text))) return QString::fromUtf8(row.shown_as) + QStringLiteral("\r\n");
    return {};
}

QString adb_no_device_text() { return QString::fromUtf8(kNoDevice) + QStringLiteral("\r\n"); }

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
    // Today's bridge words the daemon's start so, with its address.
    static const QRegularExpression starting(QStringLiteral("daemon not running; starting now at \\S+"));
    out.replace(starting, QStringLiteral("连接器未运行，现在开始启动……"));
    out.replace(adb_missing_apk_text(work_folder, package_name), QStringLiteral("没有找到apk文件，请重试！"));
    return out;
}

}  // namespace qiv
