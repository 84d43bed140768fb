#pragma once
#include <QString>

#include "common/text_helpers.h"  // is_bare_file_name

namespace qiv {

class IniFile;

// The keys of a project's 工程.ini, each with the section it lives in and the default its
// readers apply when it is missing. Values are read from the file at the moment of use, one key
// at a time, and written one key at a time.
enum class ProjectKey {
    Version,            // [工程版本] 版本
    PackageName,        // [工程属性] 英文包名, without "com."
    AppName,            // 应用名称
    VersionCode,        // 版本序号
    VersionName,        // 版本名称
    StartAtBoot,        // 开机启动
    AutoScale,          // 自动调整
    BuildOnDemand,      // 按需编译
    FontScaling,        // 字体自适应
    CustomManifest,     // 自定义androidmanifest
    Theme,              // 界面风格
    Transparent,        // 背景透明
    Orientation,        // 窗口方向
    WindowStyle,        // 窗口风格
    Resolution,         // 分辨率
    CommonModule,       // 公用模块
    InterfaceFunctions, // 接口函数
    KeystoreName,       // [签名证书] 证书名称
    KeyAlias,           // 证书别名
    KeyPassword,        // 证书密码 (only read: new saves keep it in the secret store)
    SelectedItem,       // [保存书签] 现行选中项
};

// Who reads a key: the defaults of a few keys differ between the build and the others.
enum class ProjectReader { Dialog, Build };

struct ProjectKeyInfo {
    const char* section;
    const char* key;
    const char* fallback;        // the default of the properties dialog and the designer
    const char* build_fallback;  // the default of the build
    bool empty_is_default;       // the build treats an empty value as missing
};
const ProjectKeyInfo& project_key_info(ProjectKey key);

// The 工程.ini of a working folder.
QString project_ini_path(const QString& work_folder);

QString read_project_setting(const QString& work_folder, ProjectKey key, ProjectReader reader = ProjectReader::Dialog);
// The same from a 工程.ini already read.
QString read_project_setting(const IniFile& ini, ProjectKey key, ProjectReader reader = ProjectReader::Dialog);
// Sets the key in a 工程.ini that the caller saves.
void write_project_setting(IniFile& ini, ProjectKey key, const QString& value);
// False when the file could not be written (the file on disk is then unchanged), with the save's
// reason in error when given.
bool write_project_setting(const QString& work_folder, ProjectKey key, const QString& value, QString* error = nullptr);

// The project's keystore file name: 证书名称 when it is a bare file name (no folder, not "."
// or "..") naming a file of the working folder, else empty (the project has none).
QString project_keystore_name(const QString& work_folder);
// A keystore name that keytool may be given: letters, digits, ".", "_" and "-" only.
bool is_keystore_file_name(const QString& name);

// The resolution text split at "×": width and height texts (height empty when there is none).
struct ResolutionParts {
    QString width;
    QString height;
};
ResolutionParts split_resolution(const QString& text);

}  // namespace qiv
