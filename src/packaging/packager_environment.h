#pragma once
#include <QList>
#include <QPair>
#include <QProcessEnvironment>
#include <QString>

namespace qiv {

class IniFile;

// The variables the packaging program reads, in the order the build sets them. They are set
// only in the environment of the one child that needs them (for_child), never in the IDE's own.
class PackagerEnvironment {
public:
    void set(const QString& name, const QString& value);
    QString value(const QString& name) const;  // empty when not set
    bool contains(const QString& name) const;
    QStringList names() const;
    // The base environment with these variables added.
    QProcessEnvironment for_child(const QProcessEnvironment& base = QProcessEnvironment::systemEnvironment()) const;

private:
    QList<QPair<QString, QString>> m_vars;
};

// The fixed 8-character token of DEZAVAR, also the packaging program's last argument.
QString packager_token();

// Values read from 工程.ini [工程属性] (defaults for missing keys).
QString theme_style(const IniFile& ini, bool* delete_v21_styles);
QString screen_orientation(const IniFile& ini);
QString font_size_value(const IniFile& ini);
QString chenjin_value(const IniFile& ini);
QString boot_start_value(const IniFile& ini);
QString version_code_value(const IniFile& ini);
QString version_name_value(const IniFile& ini);
bool custom_manifest_whole(const IniFile& ini);  // 自定义androidmanifest "1"
bool custom_manifest_pieces(const IniFile& ini); // 自定义androidmanifest "2"
// LIBSO: <W>/libs when one of the ABI folders of W/libs holds a .so, else "0".
QString native_library_value(const QString& work_folder);

}  // namespace qiv
