/*
 * Produces the theme, string and manifest resources of an app as text and writes all but the
 * manifest into the working folder. The themes have two layers: the values folder defines the
 * themes with their window flags, and these inherit from two base themes that the versioned
 * folders define again under the same names. Android picks each style from the best matching
 * folder, so a newer device gets a newer base under an unchanged theme. The base names must
 * therefore stay the same in every styles file.
 */
#include "packaging/theme_resources.h"

#include <QDir>
#include <QFile>

#include "packaging/manifest_pieces.h"
#include "common/ini_file.h"
#include "common/manifest_template.h"
#include "common/project_settings.h"

namespace qiv {

namespace {
// The suffix goes onto both parents: with ".NoActionBar.TranslucentDecor" the white one becomes
// android:Theme.Holo.Light.NoActionBar.TranslucentDecor.
QString two_styles(const char* white_parent, const char* black_parent, const QString& suffix) {
    return QStringLiteral("<resources>\r\n"
                          "    <style name=\"WhiteBaseTheme\" parent=\"%1%3\"></style>\r\n"
                          "    <style name=\"BlackBaseTheme\" parent=\"%2%3\"></style>\r\n"
                          "</resources>\r\n")
        .arg(QString::fromLatin1(white_parent), QString::fromLatin1(black_parent), suffix);
}

// A short write counts as a failure, and the flush brings out errors that buffering would hide
// until closing. The old content is gone once the file is open, so a failure can leave it
// incomplete. The error pointer may be null.
bool write(const QString& path, const QByteArray& bytes, QString* error) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush()) return true;
    if (error) *error = path + QStringLiteral(": ") + f.errorString();
    return false;
}
}  // namespace

QString holo_styles(const QString& suffix) { return two_styles("android:Theme.Holo.Light", "android:Theme.Holo", suffix); }
QString material_styles(const QString& suffix) { return two_styles("android:Theme.Material.Light", "android:Theme.Material", suffix); }

// The arguments select among fixed texts and are never inserted themselves. Styles "1" and "3"
// drop the title, "2" drops the title and goes fullscreen, and other values leave both flags
// false.
QString base_styles(const QString& window_style, const QString& background_transparent) {
    QString no_title = QStringLiteral("false"), fullscreen = QStringLiteral("false");
    if (window_style == QStringLiteral("1") || window_style == QStringLiteral("3")) no_title = QStringLiteral("true");
    if (window_style == QStringLiteral("2")) no_title = fullscreen = QStringLiteral("true");
    const QString translucent = background_transparent == QStringLiteral("2")
        ? QStringLiteral("        <item name=\"android:windowIsTranslucent\">true</item>\r\n"
                         "        <item name=\"android:windowBackground\">@android:color/transparent</item>\r\n")
        : QString();
    QString themed;
    // The first two entries carry a closing quote and a parent attribute, so that filling
    // name="%1" yields name="WhiteTheme" parent="WhiteBaseTheme". They must go in unescaped. The
    // last entry has no parent.
    const QString themes[] = {QStringLiteral("WhiteTheme\" parent=\"WhiteBaseTheme"), QStringLiteral("BlackTheme\" parent=\"BlackBaseTheme"),
                              QStringLiteral("ClassicTheme")};
    for (const QString& theme : themes) {
        themed += QStringLiteral("    <style name=\"%1\">\r\n").arg(theme);
        themed += translucent;
        themed += QStringLiteral("        <item name=\"android:windowNoTitle\">%1</item>\r\n"
                                 "        <item name=\"android:windowFullscreen\">%2</item>\r\n"
                                 "    </style>\r\n").arg(no_title, fullscreen);
    }
    // Both base themes share one parent here, so they differ just on devices that take them from a
    // versioned folder.
    return QStringLiteral("<resources>\r\n"
                          "    <style name=\"WhiteBaseTheme\" parent=\"android:Theme.Light\"></style>\r\n"
                          "    <style name=\"BlackBaseTheme\" parent=\"android:Theme.Light\"></style>\r\n") +
           themed +
           QStringLiteral("    <style name=\"StartTheme\">\r\n"
                          "        <item name=\"android:windowIsTranslucent\">true</item>\r\n"
                          "        <item name=\"android:windowBackground\">@android:color/transparent</item>\r\n"
                          "        <item name=\"android:windowNoTitle\">true</item>\r\n"
                          "        <item name=\"android:windowFullscreen\">false</item>\r\n"
                          "    </style>\r\n"
                          "</resources>\r\n");
}

// Encoded as UTF-8 because an app name may hold Chinese text; the styles are plain ASCII, so
// Latin-1 is enough for them.
QByteArray strings_resource(const QString& app_name) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<resources>\r\n"
                           "    <string name=\"app_name\">%1</string>\r\n</resources>\r\n")
                .arg(android_string_escaped(app_name)))
        .toUtf8();
}

QByteArray build_manifest(const QString& package_name, const QString& app_name) {
    // The template takes the app name first, the reverse of this function's own order. Both are
    // escaped because they end up inside XML.
    return fill_manifest_template(xml_escaped(app_name), xml_escaped(package_name)).toUtf8();
}

bool write_theme_resources(const QString& work_folder, const IniFile& ini, const QString& app_name, QString* error) {
    const QString res = work_folder + QStringLiteral("/res/");
    for (const char* folder : {"values", "values-v11", "values-v19", "values-v21"}) QDir().mkpath(res + QString::fromLatin1(folder));
    const QString window_style = read_project_setting(ini, ProjectKey::WindowStyle, ProjectReader::Build);
    // Style "3" needs the translucent system bar themes, which Android has from API level 19. That
    // is why values-v11 gets no suffix whatever the style is.
    const QString suffix = window_style == QStringLiteral("3") ? QStringLiteral(".NoActionBar.TranslucentDecor") : QString();
    const QString transparent = read_project_setting(ini, ProjectKey::Transparent, ProjectReader::Build);
    // The chain stops at the first failure, so error names that file and the ones after it are not
    // written.
    return write(res + QStringLiteral("values-v11/styles.xml"), holo_styles(QString()).toLatin1(), error) &&
           write(res + QStringLiteral("values-v19/styles.xml"), holo_styles(suffix).toLatin1(), error) &&
           write(res + QStringLiteral("values-v21/styles.xml"), material_styles(suffix).toLatin1(), error) &&
           write(res + QStringLiteral("values/styles.xml"), base_styles(window_style, transparent).toLatin1(), error) &&
           write(res + QStringLiteral("values/qiv_strings.xml"), strings_resource(app_name), error);
}

}  // namespace qiv
