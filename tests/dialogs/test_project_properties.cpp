/*
 * Checks how project properties are loaded, validated and saved, along with the dialog and the two
 * manifest editors built on them. Most tests make a Project, a temporary folder with a few
 * settings, a window tree and a fake secret store, and run one or more saves on it. They then look
 * at what a save leaves behind: the settings keys, the window sizes in the tree, the files in the
 * folder and the stored secrets. Several rules concern order, such as which values are already
 * written when a later check refuses the save.
 */
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/gbk_codec.h"
#include "common/manifest_template.h"
#include "common/xml_tree.h"
#include "dialogs/certificate_secrets.h"
#include "dialogs/manifest_editors.h"
#include "dialogs/project_properties_dialog.h"
#include "common/project_settings.h"

#include "support/fake_secret_store.h"
using namespace qiv;

namespace {

using FakeStore = qiv::test::FakeSecretStore;

// Gives the bytes of a plain red PNG of the wanted size, so the icon tests can choose square or
// oblong pictures without files on disk.
QByteArray png(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// A file that cannot be opened gives the same empty array as an empty file, so where existence
// matters the tests ask QFile::exists.
QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first. QVERIFY in a helper returns from the helper only: the test is
// marked as failed, but its next lines still run.
void write_bytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A working folder with a project's settings and a window tree of two windows.
struct Project {
    // The order of the members matters, as they are initialised from top to bottom: folder takes
    // its path from dir, and passwords is built on store. The folder is removed when the Project
    // goes.
    QTemporaryDir dir;
    QString folder = dir.path();
    XmlTree tree;
    // Shared, so a test can build a second KeystorePasswords on the same store and so act as the
    // next run of the program.
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    KeystorePasswords passwords{store};
    int modified = 0;
    // Only the package name and the app name are written. The other keys are absent, so a first
    // save shows the defaults that loading supplies.
    Project() {
        write_project_setting(folder, ProjectKey::PackageName, QStringLiteral("qiv.demo"));
        write_project_setting(folder, ProjectKey::AppName, QStringLiteral("演示"));
        tree.create(QStringLiteral("窗口"));
        // The first child has the same name as the root and is the placeholder at 窗口/窗口; the other
        // two are the real windows. All start at 320 by 480.
        for (const char* w : {"窗口", "主窗口", "窗口1"}) {
            tree.add_child(QStringLiteral("窗口"), QString::fromUtf8(w));
            tree.put_attribute(QStringLiteral("窗口/") + QString::fromUtf8(w), QStringLiteral("宽度"), QStringLiteral("320"));
            tree.put_attribute(QStringLiteral("窗口/") + QString::fromUtf8(w), QStringLiteral("高度"), QStringLiteral("480"));
        }
    }
    // The callback holds this and the services point to the passwords member, so the Project has
    // to outlive whatever receives them.
    ProjectPropertiesServices services() {
        ProjectPropertiesServices s;
        s.mark_modified = [this] { ++modified; };
        s.passwords = &passwords;
        return s;
    }
    // Runs one load, change and save. The form is read from the folder each time, so a save starts
    // from what the earlier ones stored, and change sets only what the test is about. The
    // resolution and orientation as loaded go along beside the form, which gives the save the old
    // values next to the new. 主窗口 is passed as the current window.
    ProjectPropertiesResult save(const std::function<void(ProjectPropertiesSave&)>& change) {
        const ProjectPropertiesLoad load = load_project_properties(folder);
        ProjectPropertiesSave input{load.form, KeystoreAction::None, {}, load.loaded_resolution, load.loaded_orientation};
        change(input);
        return save_project_properties(input, folder, tree, QStringLiteral("主窗口"), services());
    }
    QString read(ProjectKey key) { return read_project_setting(folder, key); }
    // The password 工程属性 shows when it opens with these passwords.
    QString shown_password(KeystorePasswords& known) {
        // The dialog is built but not shown, since its form is already filled after construction.
        // known replaces the Project's own passwords, so a caller can ask as the same session or
        // as a new one.
        ProjectPropertiesHooks hooks;
        hooks.services = services();
        hooks.services.passwords = &known;
        ProjectPropertiesDialog dialog(folder, tree, QStringLiteral("主窗口"), hooks, nullptr);
        return dialog.form().key_password;
    }
    // Gives the tree's size joined by a plain letter x, as in 320x480, whereas the Resolution
    // setting is written with the sign ×.
    QString size_of(const char* window) {
        const QString node = QStringLiteral("窗口/") + QString::fromUtf8(window);
        return tree.attribute(node, QStringLiteral("宽度")) + QLatin1Char('x') + tree.attribute(node, QStringLiteral("高度"));
    }
};

}  // namespace

// The tests that need a project build their own, so none relies on another having run before it.
class TestProjectProperties : public QObject {
    Q_OBJECT
private slots:
    // An empty message means the name is accepted. For refused names the stored value stays
    // qiv.demo, which the Project wrote at the start.
    void package_names_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("leading space") << " ab.c" << "" << "ab.c";
        QTest::newRow("inner space") << "a b.c" << "" << "ab.c";
        QTest::newRow("empty") << "" << "英文包名不能为空！" << "qiv.demo";
        // Tabs and the wide ideographic space are dropped like ordinary blanks, at the front or in
        // the middle.
        QTest::newRow("tab and ideographic space") << "\ta\u3000b" << "" << "ab";
        QTest::newRow("hyphen") << "a-b" << "英文包名非法，请检查并修改！" << "qiv.demo";
        QTest::newRow("chinese") << "a中" << "英文包名非法，请检查并修改！" << "qiv.demo";
        QTest::newRow("new") << "new" << "英文包名不能为new！" << "qiv.demo";
        // The rule against new is case-sensitive, so New passes.
        QTest::newRow("New") << "New" << "" << "New";
        // A digit is refused only in first place; Ab.c9 below is accepted.
        QTest::newRow("digit first") << "1a" << "英文包名必须以字母开头！" << "qiv.demo";
        QTest::newRow("dot first") << ".ab" << "英文包名必须以字母开头！" << "qiv.demo";
        QTest::newRow("upper first") << "Ab.c9" << "" << "Ab.c9";
        // The first character looks like a Latin letter but is outside ASCII, and it gets the
        // illegal-name message instead of the one about the first letter.
        QTest::newRow("full-width letter") << "ａb" << "英文包名非法，请检查并修改！" << "qiv.demo";
    }
    // Typed into 编辑框_英文包名 and saved with 保存修改: the dialog's rules need nothing bound.
    void package_names() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        Project p;
        ProjectPropertiesHooks hooks;
        hooks.services = p.services();
        QStringList told;
        hooks.tell = [&told](const QString& text) { told << text; };
        ProjectPropertiesDialog dialog(p.folder, p.tree, QStringLiteral("主窗口"), hooks, nullptr);
        dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_英文包名"))->setText(typed);
        dialog.findChild<QPushButton*>(QStringLiteral("按钮_保存修改"))->click();
        QCOMPARE(told, message.isEmpty() ? QStringList() : QStringList{message});
        // The dialog is never run with exec(), so after a refusal the result is still its starting
        // value, which equals Rejected.
        QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(p.read(ProjectKey::PackageName), stored);
        // An accepted save reports the change exactly once, a refused one not at all.
        QCOMPARE(p.modified, message.isEmpty() ? 1 : 0);
    }

    // The keys written by a first save, spaces removed where the key holds none.
    void first_save_writes_every_key() {
        Project p;
        // The form changes two texts only: My App loses its inner blank and " 2 " its outer ones.
        // The other keys checked below come from the defaults for a project that has not stored
        // them.
        QVERIFY(p.save([](ProjectPropertiesSave& s) {
                     s.form.app_name = QStringLiteral("My App");
                     s.form.version_code = QStringLiteral(" 2 ");
                 }).saved);
        QCOMPARE(p.read(ProjectKey::AppName), QStringLiteral("MyApp"));
        QCOMPARE(p.read(ProjectKey::VersionCode), QStringLiteral("2"));
        QCOMPARE(p.read(ProjectKey::BuildOnDemand), QStringLiteral("1"));
        QCOMPARE(p.read(ProjectKey::Theme), QStringLiteral("3"));
        QCOMPARE(p.read(ProjectKey::Transparent), QStringLiteral("1"));
        QCOMPARE(p.read(ProjectKey::Orientation), QStringLiteral("1"));
        QCOMPARE(p.read(ProjectKey::WindowStyle), QStringLiteral("0"));
        QCOMPARE(p.read(ProjectKey::Resolution), QStringLiteral("320×480"));
        QCOMPARE(p.read(ProjectKey::CustomManifest), QStringLiteral("0"));
        QCOMPARE(p.read(ProjectKey::FontScaling), QStringLiteral("1"));
        QCOMPARE(p.read(ProjectKey::StartAtBoot), QStringLiteral("0"));
    }

    // The icon: a missing one is never written as an empty file; a chosen one replaces it.
    void icon() {
        Project p;
        const QString icon = p.folder + QStringLiteral("/res/drawable/icon.png");
        QVERIFY(p.save([](ProjectPropertiesSave&) {}).saved);
        QVERIFY(!QFile::exists(icon));
        const QByteArray picture = png(64, 64);
        QVERIFY(p.save([&](ProjectPropertiesSave& s) { s.form.icon = picture; }).saved);
        // The chosen bytes are stored as they are; a picture that was decoded and encoded again
        // might differ.
        QCOMPARE(file_bytes(icon), picture);
        // A folder in the icon's place: the write fails and is reported, nothing after it is written.
        QFile::remove(icon);
        // mkpath makes a folder named icon.png, so opening that path for writing must fail.
        QDir().mkpath(icon);
        const ProjectPropertiesResult r = p.save([&](ProjectPropertiesSave& s) {
            s.form.icon = picture;
            s.form.app_name = QStringLiteral("别的");
        });
        QVERIFY(!r.saved && !r.message.isEmpty());
        // The refused save also carried a new app name, and the old one is still there.
        QCOMPARE(p.read(ProjectKey::AppName), QStringLiteral("演示"));
    }

    void icon_checks_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The JPEG picture is square, so its format is the only ground for refusing it.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        image.save(&jpeg, "JPEG");
        QTest::newRow("square") << png(300, 300) << "";
        QTest::newRow("not square") << png(64, 32) << "请使用宽高一致的PNG图片！";
        QTest::newRow("jpeg") << jpeg.data() << "请使用PNG格式图片！";
        // The first three bytes of the PNG signature, cut before the G. The hex escape ends at P
        // because P is no hex digit.
        QTest::newRow("three bytes") << QByteArray("\x89PN") << "请使用PNG格式图片！";
    }
    void icon_checks() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // An empty text means the picture is accepted.
        QCOMPARE(app_icon_refusal(bytes), message);
    }

    // The custom size: an empty width is refused after 窗口方向 and 窗口风格 were stored.
    void custom_size() {
        Project p;
        const ProjectPropertiesResult r = p.save([](ProjectPropertiesSave& s) {
            s.form.screen = ProjectPropertiesForm::Screen::Other;
            // Two blanks count as an empty width.
            s.form.width = QStringLiteral("  ");
            s.form.landscape = true;
            s.form.window_style = QStringLiteral("1");
        });
        QCOMPARE(r.message, QStringLiteral("分辨率宽度不能为空！"));
        // 0 is landscape and 1 portrait. The new orientation was stored although the save was
        // refused for its width.
        QCOMPARE(p.read(ProjectKey::Orientation), QStringLiteral("0"));
        QCOMPARE(p.read(ProjectKey::WindowStyle), QStringLiteral("1"));
        // The window sizes come after the check, so the refusal leaves them alone.
        QCOMPARE(p.size_of("主窗口"), QStringLiteral("320x480"));
        // With a width given, the check gets as far as the height and refuses that.
        QCOMPARE(p.save([](ProjectPropertiesSave& s) {
                     s.form.screen = ProjectPropertiesForm::Screen::Other;
                     s.form.width = QStringLiteral("640");
                     s.form.height = {};
                 }).message,
                 QStringLiteral("分辨率高度不能为空！"));
    }

    // Windows follow a new orientation or screen; components keep their place.
    void windows_follow_the_screen() {
        Project p;
        // This save stores the starting resolution and orientation, against which the next ones
        // count as a change.
        QVERIFY(p.save([](ProjectPropertiesSave&) {}).saved);
        QCOMPARE(p.size_of("窗口1"), QStringLiteral("320x480"));
        QVERIFY(p.save([](ProjectPropertiesSave& s) { s.form.landscape = true; }).saved);
        QCOMPARE(p.size_of("主窗口"), QStringLiteral("480x320"));
        QCOMPARE(p.size_of("窗口1"), QStringLiteral("480x320"));
        QCOMPARE(p.size_of("窗口"), QStringLiteral("320x480"));  // the placeholder stays
        // The form still says landscape, as the save before stored it, so the typed 640 by 960 is
        // turned and the windows become 960 by 640.
        QVERIFY(p.save([](ProjectPropertiesSave& s) {
                     s.form.screen = ProjectPropertiesForm::Screen::Other;
                     s.form.width = QStringLiteral("640");
                     s.form.height = QStringLiteral("960");
                 }).saved);
        QCOMPARE(p.size_of("窗口1"), QStringLiteral("960x640"));
        // Full screen, portrait and WVGA set the current window to 480 x 800 even unchanged.
        QVERIFY(p.save([](ProjectPropertiesSave& s) {
                     // Back to portrait with WVGA, the starting point for the full-screen check
                     // below.
                     s.form.landscape = false;
                     s.form.screen = ProjectPropertiesForm::Screen::WVGA;
                 }).saved);
        // Spoils the width in the tree only. The next save changes nothing but the window style,
        // to 2 for full screen, and the width must still come back as 480.
        p.tree.put_attribute(QStringLiteral("窗口/主窗口"), QStringLiteral("宽度"), QStringLiteral("1"));
        QVERIFY(p.save([](ProjectPropertiesSave& s) { s.form.window_style = QStringLiteral("2"); }).saved);
        QCOMPARE(p.size_of("主窗口"), QStringLiteral("480x800"));
    }

    // The keystore: import, replace, checks, delete; the password goes to the secret store,
    // never into 工程.ini.
    void keystore() {
        Project p;
        // The keystore to import lies outside the project folder, so the test can tell the source
        // from the copy.
        QTemporaryDir elsewhere;
        const QString source = elsewhere.path() + QStringLiteral("/release.keystore");
        write_bytes(source, "new keystore");
        // An older keystore and a password in clear text are already in the project. The import
        // has to remove the first and blank the second.
        write_bytes(p.folder + QStringLiteral("/old.keystore"), "old");
        write_project_setting(p.folder, ProjectKey::KeystoreName, QStringLiteral("old.keystore"));
        write_project_setting(p.folder, ProjectKey::KeyPassword, QStringLiteral("clear-secret"));
        // Makes one import with the given alias and password. The source path is captured by name,
        // so after the file is deleted further down the same call meets a missing source.
        auto import = [&](const QString& alias, const QString& password) {
            return p.save([&](ProjectPropertiesSave& s) {
                s.action = KeystoreAction::Import;
                s.import_source = source;
                s.form.keystore_name = QStringLiteral("release.keystore");
                s.form.key_alias = alias;
                s.form.key_password = password;
            });
        };
        // The refusals come in a fixed order: empty alias, empty password, password too short. A
        // refused import leaves the old keystore in place for the next try.
        QCOMPARE(import({}, QStringLiteral("123456")).message, QStringLiteral("证书别名不能为空！"));
        QCOMPARE(import(QStringLiteral("k"), {}).message, QStringLiteral("证书密码不能为空！"));
        QCOMPARE(import(QStringLiteral("k"), QStringLiteral("12345")).message, QStringLiteral("证书密码不能少于6位！"));
        // The length is counted in GBK bytes, not characters: three Chinese characters of two
        // bytes each just reach the minimum of six.
        QVERIFY(import(QStringLiteral("k"), QStringLiteral("密码啊")).saved);  // six GBK bytes
        QCOMPARE(file_bytes(p.folder + QStringLiteral("/release.keystore")), QByteArray("new keystore"));
        QVERIFY(!QFile::exists(p.folder + QStringLiteral("/old.keystore")));
        QCOMPARE(p.read(ProjectKey::KeystoreName), QStringLiteral("release.keystore"));
        QCOMPARE(p.read(ProjectKey::KeyAlias), QStringLiteral("k"));
        QCOMPARE(p.read(ProjectKey::KeyPassword), QString());
        // The settings file holds GBK text, so it is decoded before the search; the password's
        // UTF-8 bytes would not match it.
        QVERIFY(!gbk_decode(file_bytes(project_ini_path(p.folder))).contains(QStringLiteral("密码啊")));
        // The secret is filed under the package name together with the keystore name, so both are
        // needed to find it again.
        QCOMPARE(p.store->secrets.value(project_keystore_secret(QStringLiteral("qiv.demo"), QStringLiteral("release.keystore"))),
                 QStringLiteral("密码啊"));
        // The next opening finds the password in the store.
        KeystorePasswords fresh(p.store);
        // fresh has seen no save of its own, so the password can only come from the store.
        QCOMPARE(p.shown_password(fresh), QStringLiteral("密码啊"));

        // A failed copy keeps the stored keystore and its keys.
        QFile::remove(source);
        // Alias and password pass the checks here, so the refusal comes from the copy. Stored
        // alias and keystore file must be those of the last good import.
        QCOMPARE(import(QStringLiteral("other"), QStringLiteral("123456")).message, QStringLiteral("保存证书文件失败！"));
        QCOMPARE(p.read(ProjectKey::KeyAlias), QStringLiteral("k"));
        QVERIFY(QFile::exists(p.folder + QStringLiteral("/release.keystore")));

        QVERIFY(p.save([](ProjectPropertiesSave& s) { s.action = KeystoreAction::Delete; }).saved);
        QVERIFY(!QFile::exists(p.folder + QStringLiteral("/release.keystore")));
        QCOMPARE(p.read(ProjectKey::KeystoreName), QString());
    }

    // Where no secret service runs the password is kept for the session only.
    void no_secret_service() {
        Project p;
        // The fake store acts as if no secret service were there. The save must still succeed and
        // must not fall back to writing the password into the settings.
        p.store->running = false;
        write_bytes(p.folder + QStringLiteral("/a.keystore"), "k");
        write_project_setting(p.folder, ProjectKey::KeystoreName, QStringLiteral("a.keystore"));
        // No keystore action is set: the alias and password are edited for a keystore that is
        // already in the project.
        QVERIFY(p.save([](ProjectPropertiesSave& s) {
                     s.form.key_alias = QStringLiteral("a");
                     s.form.key_password = QStringLiteral("session");
                 }).saved);
        QCOMPARE(p.read(ProjectKey::KeyPassword), QString());
        // This is the same object the save used, so it still knows the password. next_run below is
        // built anew on the same store and finds nothing.
        QCOMPARE(p.shown_password(p.passwords), QStringLiteral("session"));
        KeystorePasswords next_run(p.store);
        QCOMPARE(p.shown_password(next_run), QString());
    }

    // The custom manifest is made from the template by the first save only.
    void custom_manifest_from_template() {
        Project p;
        auto choose_custom = [](ProjectPropertiesSave& s) { s.form.manifest_mode = QStringLiteral("1"); };
        QVERIFY(p.save(choose_custom).saved);
        const QString path = p.folder + QStringLiteral("/AndroidManifest.xml");
        const QString text = read_manifest_file(path);
        // The template puts com. in front of the package name, so qiv.demo becomes com.qiv.demo.
        QVERIFY(text.contains(QStringLiteral("package=\"com.qiv.demo\"")));
        QVERIFY(text.contains(QStringLiteral("android:label=\"演示\"")));
        // The manifest is UTF-8 on disk, unlike the GBK settings file.
        QVERIFY(file_bytes(path).contains(QStringLiteral("演示").toUtf8()));
        // Stands for the user's own edits, which a second save in the same mode must not replace
        // with the template.
        write_manifest_file(path, QStringLiteral("edited"));
        QVERIFY(p.save(choose_custom).saved);
        QCOMPARE(read_manifest_file(path), QStringLiteral("edited"));
    }

    void template_shape() {
        // The counts pin the marks and permissions of the template, so an edit that adds or loses
        // one fails here. The text must also fit GBK and, once filled, parse as XML.
        const QString t = manifest_template();
        QCOMPARE(t.count(QStringLiteral("★")), 3);
        QCOMPARE(t.count(QStringLiteral("◆")), 2);
        QCOMPARE(t.count(QStringLiteral("<uses-permission")), 8);
        QVERIFY(gbk_can_encode(t));
        XmlTree tree;
        QVERIFY(tree.load_bytes(fill_manifest_template(QStringLiteral("a"), QStringLiteral("b")).toUtf8()));
    }

    // The dialog shows what the file holds, with the fallbacks for unknown values.
    void dialog_loads() {
        Project p;
        // A resolution without the × sign is no known screen: the dialog ticks the custom choice,
        // takes 800 as the width and leaves the height empty.
        write_project_setting(p.folder, ProjectKey::Resolution, QStringLiteral("800"));
        write_project_setting(p.folder, ProjectKey::Theme, QStringLiteral("9"));
        // 7 matches none of the three manifest choices, so none is ticked and the form's mode is
        // empty. The save then leaves the stored 7 alone instead of overwriting it with a guess.
        write_project_setting(p.folder, ProjectKey::CustomManifest, QStringLiteral("7"));
        ProjectPropertiesHooks hooks;
        hooks.services = p.services();
        // The settings are read while the dialog is built, so they have to be written before this
        // line.
        ProjectPropertiesDialog d(p.folder, p.tree, QStringLiteral("主窗口"), hooks, nullptr);
        QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("单选框_其他"))->isChecked());
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("编辑框_宽度"))->text(), QStringLiteral("800"));
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("编辑框_高度"))->text(), QString());
        QVERIFY(d.findChild<QLineEdit*>(QStringLiteral("编辑框_宽度"))->isEnabled());
        QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("单选框_经典风格"))->isChecked());
        for (const char* m : {"单选框_不使用自定义AndroidManifest", "单选框_使用自定义AndroidManifest", "单选框_添加额外的AndroidManifest信息"})
            QVERIFY(!d.findChild<QRadioButton*>(QString::fromUtf8(m))->isChecked());
        QVERIFY(!d.findChild<QCheckBox*>(QStringLiteral("选择框_按需编译"))->isEnabled());
        // A fixed screen locks the size boxes again and gives the save a usable size, 320 by 480.
        d.findChild<QRadioButton*>(QStringLiteral("单选框_HVGA"))->click();
        QVERIFY(!d.findChild<QLineEdit*>(QStringLiteral("编辑框_宽度"))->isEnabled());
        QCOMPARE(d.form().manifest_mode, QString());
        QVERIFY(d.save());
        QCOMPARE(p.read(ProjectKey::CustomManifest), QStringLiteral("7"));  // none chosen: not written
        QCOMPARE(p.size_of("主窗口"), QStringLiteral("320x480"));
    }

    // The manifest editors: the filled template while there is no file, UTF-8 on disk, the
    // close question (Yes rewrites), and 取 消 without a question.
    void manifest_editors() {
        Project p;
        QString names;
        ManifestEditorHooks hooks;
        int asked = 0;
        // Answers yes to this one question and no to any other, and counts how often it is asked.
        // The same hooks serve all three editors, so the count runs on through the test.
        hooks.ask_yes_no = [&](const QString& q) {
            ++asked;
            return q == QStringLiteral("是否保存修改？");
        };
        hooks.names_read = [&](const QString& app, const QString& package) { names = app + QLatin1Char('/') + package; };
        {
            // Each editor has its own block and is gone before the next one opens, so the next has
            // to read its text from disk.
            CustomManifestEditor e(p.folder, hooks, nullptr);
            QVERIFY(e.text_box()->toPlainText().contains(QStringLiteral("com.qiv.demo.主窗口")));
            QCOMPARE(names, QStringLiteral("演示/qiv.demo"));
            // Opening the editor only shows the filled template; the file is first written on the
            // yes to the close question.
            QVERIFY(!QFile::exists(p.folder + QStringLiteral("/AndroidManifest.xml")));
            e.show();
            e.close();
            // The text was not changed, yet closing asks, and the yes writes the file.
            QCOMPARE(asked, 1);
            QVERIFY(file_bytes(p.folder + QStringLiteral("/AndroidManifest.xml")).contains(QStringLiteral("演示").toUtf8()));
        }
        {
            ManifestExtrasEditor e(p.folder, hooks, nullptr);
            // None of the three files exists yet, and a missing one shows as an empty box.
            for (int i = 0; i < 3; ++i) QCOMPARE(e.box(i)->toPlainText(), QString());
            e.box(2)->setPlainText(QStringLiteral("<intent-filter/>"));
            // Saving writes the files of empty boxes as well, so Manifest.xml exists afterwards
            // although nothing was typed for it.
            QVERIFY(e.save());
            QCOMPARE(file_bytes(p.folder + QStringLiteral("/Permission.xml")), QByteArray());
            QVERIFY(QFile::exists(p.folder + QStringLiteral("/Manifest.xml")));
            QCOMPARE(read_manifest_file(p.folder + QStringLiteral("/mainActivity.xml")), QStringLiteral("<intent-filter/>"));
        }
        {
            ManifestExtrasEditor e(p.folder, hooks, nullptr);
            QCOMPARE(e.box(2)->toPlainText(), QStringLiteral("<intent-filter/>"));
            e.show();
            e.box(2)->setPlainText(QStringLiteral("changed"));
            e.findChild<QPushButton*>(QStringLiteral("按钮2"))->click();
            // Still the one question from the first editor: neither the save in the second nor the
            // cancel here has asked. The changed text is dropped and the file keeps its saved
            // content.
            QCOMPARE(asked, 1);
            QCOMPARE(read_manifest_file(p.folder + QStringLiteral("/mainActivity.xml")), QStringLiteral("<intent-filter/>"));
        }
    }
};

// The dialogs and editors are widgets, so they too need the QApplication made here.
QTEST_MAIN(TestProjectProperties)
#include "test_project_properties.moc"
