/*
 * Holds the variables meant for the packaging child process and derives some of their values from
 * the project settings and the working folder. The class is an ordered list of name and value
 * pairs that touches no real environment: for_child merges it into a copy. The free functions turn
 * setting codes into the words the packager reads, with one fallback for codes they do not test.
 */
#include "packaging/packager_environment.h"

#include <QDir>

#include "common/project_settings.h"

namespace qiv {

void PackagerEnvironment::set(const QString& name, const QString& value) {
    // Setting a name again changes its value but keeps its first place, so names stay unique and
    // in order of first use.
    for (auto& v : m_vars)
        if (v.first == name) { v.second = value; return; }
    m_vars.append({name, value});
}

QString PackagerEnvironment::value(const QString& name) const {
    for (const auto& v : m_vars)
        if (v.first == name) return v.second;
    // An unset name and one set to an empty value look the same here; contains tells them apart.
    return {};
}

bool PackagerEnvironment::contains(const QString& name) const {
    for (const auto& v : m_vars)
        if (v.first == name) return true;
    return false;
}

QStringList PackagerEnvironment::names() const {
    QStringList out;
    for (const auto& v : m_vars) out << v.first;
    return out;
}

QProcessEnvironment PackagerEnvironment::for_child(const QProcessEnvironment& base) const {
    QProcessEnvironment env = base;
    // insert replaces an existing entry, so these values win over the base's.
    for (const auto& v : m_vars) env.insert(v.first, v.second);
    return env;
}

QString packager_token() { return QStringLiteral("Qv7Zr2Kx"); }

namespace {
// The build's reading of a key: its default for a missing key, and for some an empty value.
QString prop(const IniFile& ini, ProjectKey key) { return read_project_setting(ini, key, ProjectReader::Build); }
}  // namespace

QString theme_style(const IniFile& ini, bool* delete_v21_styles) {
    const QString style = prop(ini, ProjectKey::Theme);
    // The flag is written whenever a pointer is given, true only for styles "1" and "2"; "4" and
    // "5" pick the same themes without it.
    if (delete_v21_styles) *delete_v21_styles = style == QStringLiteral("1") || style == QStringLiteral("2");
    if (style == QStringLiteral("1") || style == QStringLiteral("4")) return QStringLiteral("@style/WhiteTheme");
    if (style == QStringLiteral("2") || style == QStringLiteral("5")) return QStringLiteral("@style/BlackTheme");
    // Other styles depend on the window style: "3" gives the white theme, anything else the
    // classic one.
    return prop(ini, ProjectKey::WindowStyle) == QStringLiteral("3") ? QStringLiteral("@style/WhiteTheme") : QStringLiteral("@style/ClassicTheme");
}

QString screen_orientation(const IniFile& ini) {
    return prop(ini, ProjectKey::Orientation) == QStringLiteral("0") ? QStringLiteral("landscape") : QStringLiteral("portrait");
}
QString font_size_value(const IniFile& ini) {
    return prop(ini, ProjectKey::FontScaling) == QStringLiteral("0") ? QStringLiteral("false") : QStringLiteral("true");
}
QString chenjin_value(const IniFile& ini) {
    return prop(ini, ProjectKey::WindowStyle) == QStringLiteral("3") ? QStringLiteral("true") : QStringLiteral("false");
}
QString boot_start_value(const IniFile& ini) { return prop(ini, ProjectKey::StartAtBoot); }
QString version_code_value(const IniFile& ini) { return prop(ini, ProjectKey::VersionCode); }
QString version_name_value(const IniFile& ini) { return prop(ini, ProjectKey::VersionName); }
bool custom_manifest_whole(const IniFile& ini) { return prop(ini, ProjectKey::CustomManifest) == QStringLiteral("1"); }
bool custom_manifest_pieces(const IniFile& ini) { return prop(ini, ProjectKey::CustomManifest) == QStringLiteral("2"); }

QString native_library_value(const QString& work_folder) {
    for (const char* abi : {"armeabi", "armeabi-v7a", "arm64-v8a", "mips", "mips64", "x86", "x86_64"}) {
        const QDir dir(work_folder + QStringLiteral("/libs/") + QString::fromLatin1(abi));
        // One library is enough, and the result is the common libs folder, not the ABI's: a single
        // x86/liba.so gives <work>/libs. A missing folder lists as empty.
        if (!dir.entryList({QStringLiteral("*.so")}, QDir::Files).isEmpty()) return work_folder + QStringLiteral("/libs");
    }
    return QStringLiteral("0");
}

}  // namespace qiv
