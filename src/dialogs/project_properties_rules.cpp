/*
 * Moves the project's settings and app icon between disk and one form, and checks a picture
 * offered as the icon. Loading turns stored text the form has no choice for into a default, and
 * hands the raw resolution and orientation back beside the form so that the save can tell whether
 * they changed. Saving is one straight run of steps: package name, icon, names and versions,
 * keystore, then the options and the screen size. Its setting writes share one Writer, and nothing
 * is rolled back. Window sizes come last, in the tree in memory and not in the settings.
 */
#include "dialogs/project_properties_rules.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include "common/gbk_codec.h"
#include "common/manifest_template.h"
#include "common/package_names.h"
#include "common/xml_tree.h"
#include "dialogs/certificate_secrets.h"
#include "common/project_settings.h"

namespace qiv {

namespace {

using Screen = ProjectPropertiesForm::Screen;

// Takes out U+0020 wherever it stands, so "My App" becomes "MyApp"; tabs and full-width spaces
// stay.
QString no_spaces(QString text) { return text.remove(QLatin1Char(' ')); }

// These texts have to equal the ones load_project_properties compares with, down to the × sign;
// written with a letter x, a fixed size would come back as Other. Other would get the HVGA text
// here, so the save handles it before calling.
QString resolution_text(Screen screen) {
    switch (screen) {
    case Screen::QVGA: return QStringLiteral("240×320");
    case Screen::WVGA: return QStringLiteral("480×800");
    default: return QStringLiteral("320×480");
    }
}

// Load and save both take the path from here, but the save creates the folder from its own
// literal, so the two must change together.
QString icon_path(const QString& work_folder) { return work_folder + QStringLiteral("/res/drawable/icon.png"); }

const QString kWriteFailed = QStringLiteral("保存失败：无法写入工程设置文件！");

// Writes each key in turn; the first failed write ends the save, and reason says why.
struct Writer {
    // Keeps a reference to the caller's string and no copy, so that string must outlive the
    // writer.
    explicit Writer(const QString& work_folder) : folder(work_folder) {}
    const QString& folder;
    bool ok = true;
    QString reason;
    // After a failure the later calls do nothing and reason keeps the text of that first failure.
    // This lets callers issue several writes in a row and test ok once, before the next step that
    // is not a setting.
    void operator()(ProjectKey key, const QString& value) {
        if (ok) ok = write_project_setting(folder, key, value, &reason);
    }
    // The save's refusal when a write failed.
    QString refusal() const { return kWriteFailed + reason; }
};

// An empty result means the alias and password may be stored. The length is taken with gbk_length
// and not with QString's own count, so the limit of 6 follows the GBK form of the password.
QString password_refusal(const ProjectPropertiesForm& f) {
    if (f.key_alias.isEmpty()) return QStringLiteral("证书别名不能为空！");
    if (f.key_password.isEmpty()) return QStringLiteral("证书密码不能为空！");
    if (gbk_length(f.key_password) < 6) return QStringLiteral("证书密码不能少于6位！");
    return {};
}

// The alias goes into 工程.ini, the password into the secret store (and this session's memory);
// a clear password of an earlier version is removed from the file.
bool store_keystore_keys(Writer& write, const ProjectPropertiesForm& f, const QString& package,
                         const ProjectPropertiesServices& services, bool with_name) {
    // An import passes with_name as true because it may bring a new file name; for a keystore that
    // stays, the stored name is left alone.
    if (with_name) write(ProjectKey::KeystoreName, f.keystore_name);
    write(ProjectKey::KeyAlias, f.key_alias);
    write(ProjectKey::KeyPassword, QString());
    // The secret is found by package and keystore name together, so without a keystore name there
    // is nothing to file it under. The package is the checked name the save has just written, not
    // the raw text of the form.
    if (services.passwords && !f.keystore_name.isEmpty())
        services.passwords->keep(project_keystore_secret(package, f.keystore_name), f.key_password);
    return write.ok;
}

}  // namespace

QString app_icon_refusal(const QByteArray& bytes) {
    // The escape ends at P, which is no hex digit, so the literal is four bytes: 0x89 and the
    // letters PNG.
    if (bytes.size() < 4 || !bytes.startsWith("\x89PNG")) return QStringLiteral("请使用PNG格式图片！");
    QBuffer buffer;
    buffer.setData(bytes);
    // The reader opens the buffer by itself and learns the size without decoding the whole
    // picture.
    const QSize size = QImageReader(&buffer).size();
    // The validity test is needed beside the comparison: an unreadable picture gives -1 by -1,
    // which would pass as square. 512 by 512 is accepted, 512 by 500 refused.
    if (!size.isValid() || size.width() != size.height()) return QStringLiteral("请使用宽高一致的PNG图片！");
    return {};
}

ProjectPropertiesLoad load_project_properties(const QString& folder) {
    ProjectPropertiesLoad load;
    ProjectPropertiesForm& f = load.form;
    QFile icon(icon_path(folder));
    // A missing or unreadable icon leaves the bytes empty, which the save takes as "do not write
    // an icon".
    if (icon.open(QIODevice::ReadOnly)) f.icon = icon.readAll();
    f.package_name = read_project_setting(folder, ProjectKey::PackageName);
    f.app_name = read_project_setting(folder, ProjectKey::AppName);
    f.version_code = read_project_setting(folder, ProjectKey::VersionCode);
    f.version_name = read_project_setting(folder, ProjectKey::VersionName);
    f.keystore_name = read_project_setting(folder, ProjectKey::KeystoreName);
    f.key_alias = read_project_setting(folder, ProjectKey::KeyAlias);
    f.key_password = read_project_setting(folder, ProjectKey::KeyPassword);  // an earlier version's clear copy
    // Kept as raw text, since the save compares it with what is stored afterwards; the Screen
    // value alone could not tell two custom sizes apart.
    load.loaded_resolution = read_project_setting(folder, ProjectKey::Resolution);
    const QString& r = load.loaded_resolution;
    if (r == QStringLiteral("320×480")) f.screen = Screen::HVGA;
    else if (r == QStringLiteral("480×800")) f.screen = Screen::WVGA;
    else if (r == QStringLiteral("240×320")) f.screen = Screen::QVGA;
    else {
        // Any text but the three fixed sizes lands here, an empty one too, and the form's default
        // 640 and 960 are replaced by whatever split_resolution returns.
        f.screen = Screen::Other;
        const ResolutionParts parts = split_resolution(r);
        f.width = parts.width;
        f.height = parts.height;
    }
    const QString theme = read_project_setting(folder, ProjectKey::Theme);
    // "3" is missing from the list because it is the fallback: "3", an empty text and an unknown
    // "9" all end as "3". The window style below does the same with "0".
    f.theme = QStringList{"1", "2", "4", "5"}.contains(theme) ? theme : QStringLiteral("3");
    f.transparent = read_project_setting(folder, ProjectKey::Transparent) == QStringLiteral("2");
    const QString style = read_project_setting(folder, ProjectKey::WindowStyle);
    f.window_style = QStringList{"1", "2", "3"}.contains(style) ? style : QStringLiteral("0");
    load.loaded_orientation = read_project_setting(folder, ProjectKey::Orientation);
    // Exactly "0" means landscape; every other text, an empty one included, shows as portrait.
    f.landscape = load.loaded_orientation == QStringLiteral("0");
    f.start_at_boot = read_project_setting(folder, ProjectKey::StartAtBoot) == QStringLiteral("1");
    f.auto_scale = read_project_setting(folder, ProjectKey::AutoScale) == QStringLiteral("1");
    const QString manifest = read_project_setting(folder, ProjectKey::CustomManifest);
    // Unlike theme and style, an unknown value becomes empty, meaning no button is selected. The
    // save then skips the key, so the unknown value stays in the file instead of being replaced by
    // a guess.
    f.manifest_mode = QStringList{"0", "1", "2"}.contains(manifest) ? manifest : QString();
    // On unless the file says "0", whereas the automatic scaling above is on just for "1"; the two
    // tests are not interchangeable.
    f.font_scaling = read_project_setting(folder, ProjectKey::FontScaling) != QStringLiteral("0");
    f.build_on_demand = true;
    return load;
}

// The checks are not all made up front; each comes with its step. An empty custom width, for
// example, is refused when the icon, the names and the keystore have already been written, so a
// new check that must leave the project untouched belongs beside the package name's.
ProjectPropertiesResult save_project_properties(const ProjectPropertiesSave& save, const QString& folder,
                                                XmlTree& window_tree, const QString& current_window_name,
                                                const ProjectPropertiesServices& services) {
    ProjectPropertiesResult result;
    const ProjectPropertiesForm& f = save.form;
    auto fail = [&](const QString& message) {
        result.message = message;
        return result;
    };
    // The package name.
    const PackageNameCheck checked = check_package_name(f.package_name);
    // Leaves before the project is marked modified and before anything is written, so a refused
    // package name changes nothing.
    if (!checked.refusal.isEmpty()) return fail(checked.refusal);
    const QString& package = checked.name;
    // Marked ahead of the first write, because a later failure ends the save with some changes
    // already on disk.
    if (services.mark_modified) services.mark_modified();

    // The icon: written only when the picture box holds a picture, so a missing icon never
    // becomes an empty file.
    if (!f.icon.isEmpty()) {
        // QSaveFile does not create folders, and a project without an icon may lack this one;
        // mkpath succeeds when it already exists.
        QDir().mkpath(folder + QStringLiteral("/res/drawable"));
        QSaveFile icon(icon_path(folder));
        if (!icon.open(QIODevice::WriteOnly) || icon.write(f.icon) != f.icon.size() || !icon.commit())
            return fail(QStringLiteral("保存失败：无法写出应用图标 res/drawable/icon.png！"));
    }
    Writer write(folder);
    // Held in a variable because the manifest template further down must get the same text as the
    // setting.
    const QString app_name = no_spaces(f.app_name);
    write(ProjectKey::PackageName, package);
    write(ProjectKey::AppName, app_name);
    write(ProjectKey::VersionCode, no_spaces(f.version_code));
    write(ProjectKey::VersionName, no_spaces(f.version_name));
    if (!write.ok) return fail(write.refusal());

    // The keystore, by the pending action.
    const QString stored = read_project_setting(folder, ProjectKey::KeystoreName);
    if (save.action == KeystoreAction::Delete) {
        // The stored name is appended to the folder path, so it has to pass as a bare file name
        // before anything is removed by it. The file and the secret are both found through this
        // local copy, which survives the clearing of the settings below.
        if (is_bare_file_name(stored)) QFile::remove(folder + QLatin1Char('/') + stored);
        if (services.passwords && !stored.isEmpty()) services.passwords->forget(project_keystore_secret(package, stored));
        write(ProjectKey::KeystoreName, {});
        write(ProjectKey::KeyAlias, {});
        write(ProjectKey::KeyPassword, {});
        if (!write.ok) return fail(write.refusal());
    } else if (save.action == KeystoreAction::Import) {
        // Both refusals come before any file is touched, so a bad password or name leaves the
        // stored keystore in place.
        if (const QString refusal = password_refusal(f); !refusal.isEmpty()) return fail(refusal);
        if (!is_bare_file_name(f.keystore_name)) return fail(QStringLiteral("保存证书文件失败！"));
        const QString target = folder + QLatin1Char('/') + f.keystore_name;
        const QString temporary = target + QStringLiteral(".part");
        // QFile::copy does not overwrite, so a temporary file left by an interrupted import would
        // make this one fail.
        QFile::remove(temporary);
        // The chosen file replaces the stored one only once it is copied whole.
        bool copied = QFile::copy(save.import_source, temporary);
        // QFile::rename does not overwrite either, so the old target has to go first. The copy was
        // taken before that, which also lets the user choose the stored keystore itself as the
        // source.
        if (copied && QFileInfo::exists(target) && !QFile::remove(target)) copied = false;
        if (copied) copied = QFile::rename(temporary, target);
        if (!copied) {
            QFile::remove(temporary);
            return fail(QStringLiteral("保存证书文件失败！"));
        }
        // With "a.keystore" stored and "b.keystore" imported, the old file is removed here. When
        // both names are equal the rename has already replaced it, and removing it would delete
        // the new keystore.
        if (!stored.isEmpty() && stored != f.keystore_name && is_bare_file_name(stored))
            QFile::remove(folder + QLatin1Char('/') + stored);
        if (!store_keystore_keys(write, f, package, services, true)) return fail(write.refusal());
    } else if (save.password_unread && !f.keystore_name.isEmpty() && f.key_password.isEmpty()) {
        // Nothing typed over a password the store would not give: it stays as stored, and the
        // release build asks for it.
        if (f.key_alias.isEmpty()) return fail(QStringLiteral("证书别名不能为空！"));
        // Just the alias is written; the name and the password keep their stored values.
        write(ProjectKey::KeyAlias, f.key_alias);
        if (!write.ok) return fail(write.refusal());
    } else if (!f.keystore_name.isEmpty()) {
        // The keystore stays as it is, but its alias and password may have been edited, so they
        // pass the same check as an import and are stored again.
        if (const QString refusal = password_refusal(f); !refusal.isEmpty()) return fail(refusal);
        if (!store_keystore_keys(write, f, package, services, false)) return fail(write.refusal());
    }

    write(ProjectKey::StartAtBoot, f.start_at_boot ? QStringLiteral("1") : QStringLiteral("0"));
    write(ProjectKey::AutoScale, f.auto_scale ? QStringLiteral("1") : QStringLiteral("0"));
    if (!f.manifest_mode.isEmpty()) write(ProjectKey::CustomManifest, f.manifest_mode);
    // Tested here because the next step creates a file, which must not happen after a failed
    // write.
    if (!write.ok) return fail(write.refusal());
    if (f.manifest_mode == QStringLiteral("1")) {
        const QString manifest = folder + QStringLiteral("/AndroidManifest.xml");
        // An AndroidManifest.xml that exists is left alone, so the user's edits survive later
        // saves; the template fills in just a missing one.
        if (!QFileInfo::exists(manifest) && !write_manifest_file(manifest, fill_manifest_template(app_name, package)))
            return fail(QStringLiteral("保存失败：无法写出 AndroidManifest.xml！"));
    }
    write(ProjectKey::BuildOnDemand, f.build_on_demand ? QStringLiteral("1") : QStringLiteral("0"));
    write(ProjectKey::FontScaling, f.font_scaling ? QStringLiteral("1") : QStringLiteral("0"));
    write(ProjectKey::Theme, f.theme);
    // The pair is "2" and "1", not "1" and "0" as for the switches above; the load tests for "2".
    write(ProjectKey::Transparent, f.transparent ? QStringLiteral("2") : QStringLiteral("1"));
    write(ProjectKey::Orientation, f.landscape ? QStringLiteral("0") : QStringLiteral("1"));
    // With no style selected the resolution is skipped as well, and the stored size stays.
    if (!f.window_style.isEmpty()) {
        write(ProjectKey::WindowStyle, f.window_style);
        if (f.screen == Screen::Other) {
            const QString width = f.width.trimmed(), height = f.height.trimmed();
            // Looked at before the size checks, so an earlier write failure is reported as such
            // and not hidden behind a message about an empty box.
            if (!write.ok) return fail(write.refusal());
            if (width.isEmpty()) return fail(QStringLiteral("分辨率宽度不能为空！"));
            if (height.isEmpty()) return fail(QStringLiteral("分辨率高度不能为空！"));
            // A typed 320 and 480 is stored as "320×480", so the next load shows it as HVGA and
            // not as a custom size.
            write(ProjectKey::Resolution, width + QStringLiteral("×") + height);
        } else {
            write(ProjectKey::Resolution, resolution_text(f.screen));
        }
        // For this one combination the current window gets 480 by 800 even when neither
        // orientation nor resolution changed; the loop at the end runs just on a change.
        if (f.window_style == QStringLiteral("2") && !f.landscape && f.screen == Screen::WVGA &&
            !current_window_name.isEmpty()) {
            const QString node = QStringLiteral("窗口/") + current_window_name;
            window_tree.put_attribute(node, QStringLiteral("宽度"), QStringLiteral("480"));
            window_tree.put_attribute(node, QStringLiteral("高度"), QStringLiteral("800"));
        }
    }
    if (!write.ok) return fail(write.refusal());

    // The windows of the project follow a new orientation or screen.
    const QString resolution = read_project_setting(folder, ProjectKey::Resolution);
    // Both values are read back instead of taken from the form, because the resolution may have
    // been skipped above and the stored text is what counts.
    const QString orientation = read_project_setting(folder, ProjectKey::Orientation);
    if (orientation != save.loaded_orientation || resolution != save.loaded_resolution) {
        ResolutionParts size = split_resolution(resolution);
        // The resolution is stored in portrait order: "480×800" in landscape gives windows 800
        // wide and 480 high.
        if (orientation == QStringLiteral("0")) std::swap(size.width, size.height);
        for (const QString& window : window_tree.content_child_names(QStringLiteral("窗口"))) {
            const QString node = QStringLiteral("窗口/") + window;
            window_tree.put_attribute(node, QStringLiteral("宽度"), size.width);
            window_tree.put_attribute(node, QStringLiteral("高度"), size.height);
        }
    }
    result.saved = true;
    return result;
}

}  // namespace qiv
