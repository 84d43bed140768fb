#pragma once
#include <QByteArray>
#include <QString>

namespace qiv {

class IniFile;

// The app's style files and strings, from 工程.ini [工程属性]. False when a file could not be
// written (error names it).
bool write_theme_resources(const QString& work_folder, const IniFile& ini, const QString& app_name, QString* error = nullptr);

// The texts written (CR LF line ends).
QString holo_styles(const QString& suffix);
QString material_styles(const QString& suffix);
QString base_styles(const QString& window_style, const QString& background_transparent);
// UTF-8 bytes; the app name escaped as an Android string resource.
QByteArray strings_resource(const QString& app_name);

// The manifest that serves only the R generation (UTF-8 bytes): the manifest template every
// project's own manifest starts from, app name and package escaped.
QByteArray build_manifest(const QString& package_name, const QString& app_name);

}  // namespace qiv
