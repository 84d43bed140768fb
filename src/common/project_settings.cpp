/*
 * Reads and writes single settings of a project's 工程.ini. Each access goes through one table,
 * indexed by the numeric value of ProjectKey, which supplies the section, the key name and the
 * defaults. Reads and writes come in two forms, one on an IniFile the caller already holds and one
 * that goes to the file in the working folder. The rest checks values read from there: the
 * keystore name and the resolution text.
 */
#include "common/project_settings.h"

#include <QFileInfo>
#include <array>

#include "common/ini_file.h"

namespace qiv {

namespace {

constexpr const char* kVersion = "工程版本";
constexpr const char* kProperties = "工程属性";
constexpr const char* kSigning = "签名证书";
constexpr const char* kBookmark = "保存书签";

// In the order of ProjectKey.
constexpr std::array<ProjectKeyInfo, 21> kKeys = {{
    {kVersion, "版本", "", "", false},
    {kProperties, "英文包名", "", "", false},
    {kProperties, "应用名称", "", "", false},
    {kProperties, "版本序号", "1", "1", true},
    {kProperties, "版本名称", "1.0", "1.0", true},
    {kProperties, "开机启动", "0", "0", true},
    {kProperties, "自动调整", "1", "1", false},
    {kProperties, "按需编译", "1", "1", false},
    {kProperties, "字体自适应", "1", "1", false},
    {kProperties, "自定义androidmanifest", "0", "0", false},
    {kProperties, "界面风格", "3", "3", false},
    {kProperties, "背景透明", "1", "1", false},
    {kProperties, "窗口方向", "1", "", false},
    {kProperties, "窗口风格", "0", "", false},
    {kProperties, "分辨率", "320×480", "320×480", false},
    {kProperties, "公用模块", "", "", false},
    {kProperties, "接口函数", "", "", false},
    {kSigning, "证书名称", "", "", false},
    {kSigning, "证书别名", "", "", false},
    {kSigning, "证书密码", "", "", false},
    {kBookmark, "现行选中项", "", "", false},
}};
// The enum value is the row index, so the two orders must match. This compares only the count,
// taking SelectedItem as the last enumerator; two swapped rows would still compile and read each
// other's settings.
static_assert(kKeys.size() == size_t(ProjectKey::SelectedItem) + 1, "one row per project key");

QString u(const char* text) { return QString::fromUtf8(text); }

}  // namespace

const ProjectKeyInfo& project_key_info(ProjectKey key) { return kKeys[size_t(key)]; }

QString project_ini_path(const QString& work_folder) { return work_folder + QStringLiteral("/工程.ini"); }

// The ini's fallback covers a missing key; the line after it covers a key that is present but
// empty, for the build only. With "版本序号=" the build gets "1" and the dialog gets "". A missing
// 窗口方向 is "1" for the dialog and empty for the build.
QString read_project_setting(const IniFile& ini, ProjectKey key, ProjectReader reader) {
    const ProjectKeyInfo& info = project_key_info(key);
    const QString fallback = u(reader == ProjectReader::Build ? info.build_fallback : info.fallback);
    const QString value = ini.read(u(info.section), u(info.key), fallback);
    if (reader == ProjectReader::Build && info.empty_is_default && value.isEmpty()) return fallback;
    return value;
}

// Applies the same default rules as the overload above, on a fresh read of the file; a change to
// one belongs in both.
QString read_project_setting(const QString& work_folder, ProjectKey key, ProjectReader reader) {
    const ProjectKeyInfo& info = project_key_info(key);
    const QString fallback = u(reader == ProjectReader::Build ? info.build_fallback : info.fallback);
    const QString value = ini_read(project_ini_path(work_folder), u(info.section), u(info.key), fallback);
    if (reader == ProjectReader::Build && info.empty_is_default && value.isEmpty()) return fallback;
    return value;
}

// Changes only the IniFile in memory.
void write_project_setting(IniFile& ini, ProjectKey key, const QString& value) {
    const ProjectKeyInfo& info = project_key_info(key);
    ini.write(u(info.section), u(info.key), value);
}

bool write_project_setting(const QString& work_folder, ProjectKey key, const QString& value, QString* error) {
    const ProjectKeyInfo& info = project_key_info(key);
    return ini_write(project_ini_path(work_folder), u(info.section), u(info.key), value, error);
}

// Compares code units with ASCII ranges rather than isLetter, so accented or Chinese letters are
// refused.
bool is_keystore_file_name(const QString& name) {
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
    for (const QChar c : name) {
        const char16_t x = c.unicode();
        const bool ok = (x >= 'a' && x <= 'z') || (x >= 'A' && x <= 'Z') || (x >= '0' && x <= '9') || x == '.' ||
                        x == '_' || x == '-';
        if (!ok) return false;
    }
    return true;
}

QString project_keystore_name(const QString& work_folder) {
    const QString name = read_project_setting(work_folder, ProjectKey::KeystoreName);
    // Checked before the name is joined to the folder, so a value holding a path cannot lead out
    // of the working folder.
    if (!is_bare_file_name(name)) return {};
    // A missing file and a folder of that name both count as no keystore.
    return QFileInfo(work_folder + QLatin1Char('/') + name).isFile() ? name : QString();
}

ResolutionParts split_resolution(const QString& text) {
    const qsizetype cut = text.indexOf(QChar(0x00D7));
    if (cut < 0) return {text, {}};
    const qsizetype next = text.indexOf(QChar(0x00D7), cut + 1);
    // Text from a second "×" on is dropped: "320×480×2" has cut 3 and next 7, so the height is the
    // 3 characters from 4, "480".
    return {text.left(cut), next < 0 ? text.mid(cut + 1) : text.mid(cut + 1, next - cut - 1)};
}

}  // namespace qiv
