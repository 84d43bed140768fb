#pragma once
#include <QByteArray>
#include <QString>

namespace qiv {

// The built-in AndroidManifest.xml a project's own manifest starts from: "★" stands for the
// app name (three times), "◆" for the package name without "com." (twice).
const QString& manifest_template();
QString fill_manifest_template(const QString& app_name, const QString& package_name);

// The project's manifest files: UTF-8 without a byte-order mark on disk.
QString read_manifest_file(const QString& path);  // empty when missing
// Replaces the file at once (temporary file, then rename); false when it failed.
bool write_manifest_file(const QString& path, const QString& text);

}  // namespace qiv
