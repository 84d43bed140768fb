#include <QApplication>
#include <QElapsedTimer>
#include <QDirIterator>
#include <QCheckBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cerrno>

#include "common/ini_file.h"
#include "common/zip_archive.h"
#include "dialogs/certificate_dialogs.h"
#include "dialogs/certificate_secrets.h"
#include "dialogs/resource_manager_dialog.h"
#include "dialogs/resource_sound_player.h"
#include "packaging/build_session.h"
#include "shell/project_services.h"
#include "shell/wiring_resources.h"
#include "test_wiring_fixture.h"

#include "support/android_tools.h"
#include "support/fake_secret_store.h"
#include "support/fake_sound_output.h"
#include "support/file_bytes.h"
#include "support/when_dialog.h"
using namespace qiv;

namespace {

QTreeWidgetItem* tree_item(QTreeWidget* tree, const QString& text) {
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        if ((*it)->text(0) == text) return *it;
    return nullptr;
}

// Runs check on the modal dialog that the action opens, then closes that dialog.
QString caption_of_dialog_opened_by(const std::function<void()>& action,
                                    const std::function<void(QDialog*)>& check = {}) {
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        caption = dialog->windowTitle();
        if (check) check(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    action();
    return caption;
}

using qiv::test::when_dialog;
using FakeService = qiv::test::FakeSecretService;

const QString kPropertiesCaption = QStringLiteral("工程属性(AndroidManifest)-----修改了设置后必须点击“保存修改”按钮才能生效");

// The new project's keystore shop.keystore with its alias in 工程.ini and its password kept by
// the service; the key it is kept under.
QString keystore_with_stored_password(DesignerSession& s, FakeService& service) {
    const QString ini = s.project().project_ini_path();
    qiv::test::write_bytes(s.project().project_work_folder + QStringLiteral("/shop.keystore"), "keystore-bytes");
    ini_write(ini, QStringLiteral("签名证书"), QStringLiteral("证书名称"), QStringLiteral("shop.keystore"));
    ini_write(ini, QStringLiteral("签名证书"), QStringLiteral("证书别名"), QStringLiteral("shop"));
    const QString key = project_keystore_secret(ini_read(ini, QStringLiteral("工程属性"), QStringLiteral("英文包名")),
                                                QStringLiteral("shop.keystore"));
    service.secrets.insert(key, QStringLiteral("Pw-stored"));
    return key;
}

// A secret store that hands every request to another and notes which it was asked.
struct RecordingStore : SecretStore {
    std::unique_ptr<SecretStore> inner;
    QStringList asked;
    explicit RecordingStore(std::unique_ptr<SecretStore> store) : inner(std::move(store)) {}
    std::optional<QString> read(const QString& key) override {
        asked << QStringLiteral("read");
        return inner->read(key);
    }
    bool write(const QString& key, const QString& value) override {
        asked << QStringLiteral("write");
        return inner->write(key, value);
    }
    bool remove(const QString& key) override {
        asked << QStringLiteral("remove");
        return inner->remove(key);
    }
    void read_later(const QString& key, std::function<void(const std::optional<QString>&)> done) override {
        asked << QStringLiteral("read");
        inner->read_later(key, std::move(done));
    }
};

}  // namespace

class TestWiringResources : public QObject {
    Q_OBJECT
private slots:
    // Every resource hook of the project services is bound.
    void hooks_bound() {
        DesignerSession s;
        ProjectServices& services = *s.session->services;
        QVERIFY(services.show_image_dialog);
        QVERIFY(services.show_sound_dialog);
        QVERIFY(services.show_other_dialog);
        QVERIFY(services.show_layout_dialog);
        QVERIFY(services.show_jar_dialog);
        QVERIFY(services.show_so_dialog);
        QVERIFY(services.show_project_properties);
        QVERIFY(s.window().property_host().property_editing()->choose_picture);
        for (const char* caption : {"制作签名证书(&K)", "查看签名证书信息(&I)"}) {
            QVERIFY2(s.window().has_command(QString::fromUtf8(caption)), caption);
            QVERIFY(s.window().action(QString::fromUtf8(caption))->isEnabled());
        }
    }

    // 制作签名证书(&K): keytool, told to speak Chinese, makes the keystore as a file of its
    // owner's alone from its first byte (a stand-in keytool notes its arguments and the mode its
    // keystore has as soon as it is written), and the saved keystore stays so.
    void a_made_keystore_is_private_from_its_first_byte() {
        DesignerSession s;
        const QString bin = s.folder.path() + QStringLiteral("/JDK6/bin");
        QVERIFY(QDir().mkpath(bin));
        const QString keytool = bin + QStringLiteral("/keytool");
        QVERIFY(qiv::test::write_bytes(keytool, "#!/bin/sh\n"
                                                "printf '%s\\n' \"$@\" > \"${0%/*}/arguments.txt\"\n"
                                                "for a; do [ \"$k\" ] && { echo made > \"$a\"; stat -c %a \"$a\" > \"${0%/*}/mode.txt\"; }; k=; [ \"$a\" = -keystore ] && k=1; done\n"
                                                "exit 0\n"));
        QFile::setPermissions(keytool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.path() + QStringLiteral("/mine.keystore");
        when_dialog(QStringLiteral("制作APK签名证书(请自行修改以下内容，全部使用英文)"), [&](QDialog* make) {
            when_dialog(QStringLiteral("保存签名证书文件"), [&](QDialog* files) {
                qobject_cast<QFileDialog*>(files)->selectFile(target);
                QMetaObject::invokeMethod(files, "accept");
            });
            for (const char* name : {"编辑框_密码", "编辑框_确认密码"})
                make->findChild<QLineEdit*>(QString::fromUtf8(name))->setText(QStringLiteral("secret123"));
            make->findChild<QPushButton*>(QStringLiteral("按钮_确定"))->click();
        });
        s.window().action(QStringLiteral("制作签名证书(&K)"))->trigger();
        QCOMPARE(s.messages, QStringList{QStringLiteral("生成签名证书成功！")});
        QFile mode(bin + QStringLiteral("/mode.txt"));
        QVERIFY(mode.open(QIODevice::ReadOnly));
        QCOMPARE(mode.readAll().trimmed(), QByteArray("600"));
        // It speaks Chinese, as javac does.
        QVERIFY(qiv::test::read_bytes(bin + QStringLiteral("/arguments.txt")).startsWith("-J-Duser.language=zh\n-J-Duser.region=CN\n"));
        QCOMPARE(QFileInfo(target).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFileDevice::Permissions());
    }

    // A sound imported through the main window: the tree's 声音 item, the dialog's import
    // button and its file dialog; the file lands in assets and the project is modified.
    void import_through_the_main_window() {
        DesignerSession s;
        QVERIFY(s.new_project());
        const QString assets = s.project().project_work_folder + QStringLiteral("/assets");
        QDir().mkpath(assets);
        QTemporaryDir sources;
        const QString sound = sources.path() + QStringLiteral("/ding.mp3");
        QFile(sound).open(QIODevice::WriteOnly);
        s.project().project_modified = false;
        QStringList listed;
        caption_of_dialog_opened_by([&] { emit s.window().project_tree()->itemActivated(tree_item(s.window().project_tree(), QStringLiteral("声音")), 0); },
                                    [&](QDialog* d) {
                                        QTimer::singleShot(0, [&] {
                                            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                                            QVERIFY(files);
                                            QCOMPARE(files->windowTitle(), QStringLiteral("选择声音"));
                                            files->selectFile(sound);
                                            QMetaObject::invokeMethod(files, "accept");
                                        });
                                        d->findChild<QPushButton*>(QStringLiteral("按钮_导入声音"))->click();
                                        auto* list = d->findChild<QTreeWidget*>(QStringLiteral("列表框1"));
                                        for (int r = 0; r < list->topLevelItemCount(); ++r) listed << list->topLevelItem(r)->text(0);
                                    });
        QCOMPARE(listed, QStringList{QStringLiteral("ding.mp3")});
        QVERIFY(QFile::exists(assets + QStringLiteral("/ding.mp3")));
        QVERIFY(s.project().project_modified);
    }

    // 播放声音 in the sound manager opened from the main window says when nothing is heard: the
    // system has no audio output device, or the sound fails once it began.
    void playing_a_sound_says_why_nothing_is_heard_data() {
        QTest::addColumn<bool>("device");
        QTest::addColumn<QString>("message");
        QTest::newRow("no audio device") << false << "播放失败：系统没有可用的音频输出设备！";
        QTest::newRow("fails once it began") << true << "播放失败：无法播放声音文件“ding.mp3”！\nResource error";
    }
    void playing_a_sound_says_why_nothing_is_heard() {
        QFETCH(bool, device);
        DesignerSession s;
        QVERIFY(s.new_project());
        const QString assets = s.project().project_work_folder + QStringLiteral("/assets");
        QVERIFY(QDir().mkpath(assets));
        QVERIFY(qiv::test::write_bytes(assets + QStringLiteral("/ding.mp3"), "ID3"));
        auto* player = s.window().findChild<ResourceSoundPlayer*>();
        QVERIFY(player);
        auto owned = std::make_unique<qiv::test::FakeSoundOutput>(device ? SoundStart::Started : SoundStart::NoAudioDevice);
        qiv::test::FakeSoundOutput* output = owned.get();
        player->use_output(std::move(owned));
        s.messages.clear();
        caption_of_dialog_opened_by([&] { emit s.window().project_tree()->itemActivated(tree_item(s.window().project_tree(), QStringLiteral("声音")), 0); },
                                    [&](QDialog* d) {
                                        d->findChild<QPushButton*>(QStringLiteral("按钮_播放声音"))->click();
                                        if (device) output->fail(QStringLiteral("Resource error"));
                                    });
        QFETCH(QString, message);
        QCOMPARE(s.messages, QStringList{message});
    }

    // 修改名称 in the managers opened from the project tree: a res picture's new name holds to
    // the import's rules (the build's resource compiler refuses the others), an empty name is
    // refused as a name, and a rename the file system refuses says why. The file keeps its name.
    void rename_refusals_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");  // the file system's, after the message
        const QString empty = QStringLiteral("文件名称不能为空，请重新修改文件名称！");
        const QString chars = QStringLiteral("res图片文件名只能由小写英文字母、数字、点号和下划线构成，\r\n请更改文件名称后再导入！");
        const QString letter = QStringLiteral("res图片文件名称必须以英文字母开头，\r\n请更改文件名称后再导入！");
        QTest::newRow("res upper case") << "drawable图片" << "res/drawable/a.png" << "Bg.png" << chars << QString();
        QTest::newRow("res leading digit") << "drawable图片" << "res/drawable/a.png" << "9a.png" << letter << QString();
        QTest::newRow("res leading underscore") << "drawable图片" << "res/drawable/a.png" << "_a.png" << letter << QString();
        QTest::newRow("res empty") << "drawable图片" << "res/drawable/a.png" << "" << empty << QString();
        QTest::newRow("assets empty") << "图片" << "assets/a.png" << "" << empty << QString();
        QTest::newRow("sound empty") << "声音" << "assets/a.mp3" << "" << empty << QString();
        QTest::newRow("other empty") << "其他" << "assets/a.txt" << "" << empty << QString();
        QTest::newRow("too long") << "声音" << "assets/a.mp3" << QString(300, QLatin1Char('a')) + QStringLiteral(".mp3")
                                  << "修改名称失败：无法重命名文件 a.mp3\n" << qt_error_string(ENAMETOOLONG);
    }
    void rename_refusals() {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(QString, typed);
        DesignerSession s;
        QVERIFY(s.new_project());
        const QString path = s.project().project_work_folder + QLatin1Char('/') + file;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(qiv::test::write_bytes(path, "x"));
        s.messages.clear();
        caption_of_dialog_opened_by([&] { emit s.window().project_tree()->itemActivated(tree_item(s.window().project_tree(), item), 0); },
                                    [&](QDialog* d) {
                                        auto* manager = qobject_cast<ResourceManagerDialog*>(d);
                                        QTreeWidget* list = manager->list(manager->current_page());
                                        list->setCurrentItem(list->topLevelItem(0));
                                        when_dialog(QStringLiteral("修改名称"), [&](QDialog* ask) {
                                            qobject_cast<QInputDialog*>(ask)->setTextValue(typed);
                                            ask->accept();
                                        });
                                        d->findChild<QPushButton*>(QStringLiteral("按钮_修改名称"))->click();
                                    });
        QFETCH(QString, message);
        QFETCH(QString, reason);
        QCOMPARE(s.messages.size(), 1);
        const QString shown = s.messages[0];
        QVERIFY2(reason.isEmpty() ? shown == message : shown.startsWith(message) && shown.endsWith(reason), qPrintable(shown));
        QVERIFY(QFile::exists(path));
    }

    // A build stopped by a file whose name the resource compiler (upper case) or the R class
    // (a leading digit) refuses names the file in the pane.
    void the_build_names_a_refused_resource_file_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stop");
        QTest::newRow("refused by the resource compiler") << "Bg.png" << "错误：生成R.java文件失败";
        QTest::newRow("refused by the R class") << "9bg.png" << "错误：编译R文件失败(1)";
    }
    void the_build_names_a_refused_resource_file() {
        QFETCH(QString, name);
        QFETCH(QString, stop);
        DesignerSession s;
        const QString built = QStringLiteral(QIV_BUILT_PROGRAM_FOLDER);
        for (const QString& sub : {QStringLiteral("JDK6"), QStringLiteral("resource")})
            DesignerSession::copy_folder(built + QLatin1Char('/') + sub, s.folder.path() + QLatin1Char('/') + sub);
        QVERIFY(s.new_project());
        s.session->build->later.run_packager_and_parse_output = nullptr;  // R.java comes first
        const QString drawable = s.project().project_work_folder + QStringLiteral("/res/drawable/");
        QVERIFY(QFile::copy(drawable + QStringLiteral("icon.png"), drawable + name));
        s.window().action(QStringLiteral("编译(&C)"))->trigger();
        const QString pane = s.window().control<QPlainTextEdit>(QStringLiteral("编辑框_输出内容"))->toPlainText();
        const QString named = QStringLiteral("错误：资源文件名称无效：res/drawable/") + name;
        QVERIFY2(pane.contains(named) && pane.indexOf(named) < pane.indexOf(stop), qPrintable(pane));
        QVERIFY2(!pane.contains(QStringLiteral("icon.png")), qPrintable(pane));
    }

    // A release build without a keystore: 选择签名证书, then 使用现有签名证书; the build goes
    // on with the chosen keystore, which goes into the project, no password in clear.
    void release_keystore_choice() {
        DesignerSession s;
        QVERIFY(s.new_project());
        QTemporaryDir elsewhere;
        const QString keystore = elsewhere.path() + QStringLiteral("/shop.keystore");
        QFile f(keystore);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keystore");
        f.close();
        QList<SigningState> continued;
        QString first, second;
        when_dialog(QStringLiteral("选择签名证书"), [&](QDialog* choice) {
            first = choice->windowTitle();
            when_dialog(QStringLiteral("使用现有签名证书"), [&](QDialog* existing) {
                second = existing->windowTitle();
                existing->findChild<QLineEdit*>(QStringLiteral("编辑框_位置"))->setText(keystore);
                existing->findChild<QLineEdit*>(QStringLiteral("编辑框_别名"))->setText(QStringLiteral("shop"));
                existing->findChild<QLineEdit*>(QStringLiteral("编辑框_密码"))->setText(QStringLiteral("secret-9"));
                existing->findChild<QPushButton*>(QStringLiteral("按钮_确定"))->click();
            });
            choice->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
        });
        choose_release_keystore(*s.session, [&](const SigningState& state) { continued << state; });
        QCOMPARE(first, QStringLiteral("选择签名证书"));
        QCOMPARE(second, QStringLiteral("使用现有签名证书"));
        QCOMPARE(continued.size(), 1);
        QCOMPARE(continued[0].alias, QStringLiteral("shop"));
        QCOMPARE(continued[0].password, QStringLiteral("secret-9"));
        QVERIFY(QFile::exists(continued[0].keystore_path));
        const QString ini = s.project().project_ini_path();
        QCOMPARE(ini_read(ini, QStringLiteral("签名证书"), QStringLiteral("证书名称")), QStringLiteral("shop.keystore"));
        QCOMPARE(ini_read(ini, QStringLiteral("签名证书"), QStringLiteral("证书密码")), QString());
        QCOMPARE(ini_read(s.window().ide().config_path(), QStringLiteral("签名证书"), QStringLiteral("证书密码")), QString());
        QVERIFY(s.project().project_modified);
    }

    // The certificate entries open their dialogs; the toolbar's 图形按钮_证书 runs the same
    // command, with the project option off.
    void certificate_entries() {
        DesignerSession s;
        QCOMPARE(caption_of_dialog_opened_by([&] { s.window().action(QStringLiteral("查看签名证书信息(&I)"))->trigger(); }),
                 QStringLiteral("查看签名证书信息"));
        auto* button = s.window().control<QToolButton>(QStringLiteral("图形按钮_证书"));
        QVERIFY(button && button->isEnabled());
        bool into_project = true;
        QCOMPARE(caption_of_dialog_opened_by([&] { button->click(); },
                                             [&](QDialog* d) {
                                                 auto* box = d->findChild<QCheckBox*>(QStringLiteral("选择框1"));
                                                 into_project = box->isChecked() || box->isEnabled();
                                             }),
                 QStringLiteral("制作APK签名证书(请自行修改以下内容，全部使用英文)"));
        QVERIFY(!into_project);
    }

    // 图形按钮_设置 is enabled with a project and opens 工程属性; its save to landscape resizes
    // the designed windows and the designer shows the new size.
    void project_properties() {
        DesignerSession s;
        auto* settings = s.window().control<QToolButton>(QStringLiteral("图形按钮_设置"));
        QVERIFY(settings && !settings->isEnabled());
        QVERIFY(s.new_project());
        QVERIFY(settings->isEnabled());
        const QString before = s.window_attribute(QStringLiteral("宽度"));
        s.project().project_modified = false;
        const QString caption = caption_of_dialog_opened_by([&] { settings->click(); }, [](QDialog* d) {
            d->findChild<QRadioButton*>(QStringLiteral("单选框_横屏"))->setChecked(true);
            d->findChild<QPushButton*>(QStringLiteral("按钮_保存修改"))->click();
        });
        QVERIFY(caption.startsWith(QStringLiteral("工程属性(AndroidManifest)")));
        QCOMPARE(before, QStringLiteral("320"));
        QCOMPARE(s.window_attribute(QStringLiteral("宽度")), QStringLiteral("480"));
        QCOMPARE(s.window_attribute(QStringLiteral("高度")), QStringLiteral("320"));
        QVERIFY(s.project().project_modified);
        QCOMPARE(ini_read(s.project().project_ini_path(), QStringLiteral("工程属性"), QStringLiteral("窗口方向")), QStringLiteral("0"));
        QVERIFY(QFileInfo(s.project().project_work_folder + QStringLiteral("/res/drawable/icon.png")).size() > 0);
        QCOMPARE(s.window().surface_view()->design_surface()->width(), 480);
        // Full screen: the frame loses both bars at once.
        QWidget* status = s.window().surface_view()->findChild<QWidget*>(QStringLiteral("图片框_状态栏"));
        QWidget* title = s.window().surface_view()->findChild<QWidget*>(QStringLiteral("画板_标题栏"));
        QVERIFY(status && title && status->isVisibleTo(s.window().surface_view()));
        caption_of_dialog_opened_by([&] { settings->click(); }, [](QDialog* d) {
            d->findChild<QRadioButton*>(QStringLiteral("单选框_全屏"))->setChecked(true);
            d->findChild<QPushButton*>(QStringLiteral("按钮_保存修改"))->click();
        });
        QVERIFY(!status->isVisibleTo(s.window().surface_view()));
        QVERIFY(!title->isVisibleTo(s.window().surface_view()));
        // The tree's 属性 item opens the same dialog.
        QCOMPARE(caption_of_dialog_opened_by([&] {
                     emit s.window().project_tree()->itemActivated(tree_item(s.window().project_tree(), QStringLiteral("属性")), 0);
                 }),
                 caption);
    }

    // 保存修改 leaves the main window on the page the user was on, whole: the page, the palette
    // that goes with it and the tree's item stay as they were, and the designed window, in its
    // new size, is the selection of the designer and the grid.
    void properties_save_keeps_the_page_shown_data() {
        QTest::addColumn<QString>("reached_by");  // how the user came to the page
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("tree_selection");
        QTest::newRow("design page") << QString() << 0 << QStringLiteral("主窗口");
        QTest::newRow("code page by its menu item") << QStringLiteral("切换到代码区(&T)") << 1 << QStringLiteral("主窗口代码");
        QTest::newRow("code page by the tree") << QStringLiteral("主窗口代码") << 1 << QStringLiteral("主窗口代码");
        QTest::newRow("design page again") << QStringLiteral("切换到设计区(&R)") << 0 << QStringLiteral("主窗口");
        QTest::newRow("common module") << QStringLiteral("公用模块") << 1 << QStringLiteral("公用模块");
    }
    void properties_save_keeps_the_page_shown() {
        QFETCH(QString, reached_by);
        QFETCH(int, page);
        QFETCH(QString, tree_selection);
        DesignerSession s;
        QVERIFY(s.new_project());
        MainWindow& w = s.window();
        QTreeWidget* tree = w.project_tree();
        // A component drawn on the window is the selection before the save.
        QVERIFY(s.draw_component(QStringLiteral("按钮"), QPoint(20, 20), QPoint(100, 60)) != 0);
        QVERIFY(s.designer().selected_component_kind != 0);
        if (reached_by.endsWith(QStringLiteral("&R)"))) w.action(QStringLiteral("切换到代码区(&T)"))->trigger();
        if (reached_by == QStringLiteral("公用模块")) s.commands().model().create_common_module();
        if (reached_by.contains(QLatin1Char('&')))
            w.action(reached_by)->trigger();
        else if (!reached_by.isEmpty())
            emit tree->itemActivated(tree_item(tree, reached_by), 0);
        const auto shown = [&] {
            return QStringList{QString::number(w.tabs(QStringLiteral("选择夹_设计与代码"))->current_index()),
                               w.control(QStringLiteral("选择夹_组件夹"))->isVisibleTo(&w) ? QStringLiteral("palette") : QStringLiteral("no palette"),
                               tree->currentItem() ? tree->currentItem()->text(0) : QString(),
                               w.tabs(QStringLiteral("选择夹_浏览与设计"))->tab_bar()->tabText(w.tabs(QStringLiteral("选择夹_浏览与设计"))->current_index()),
                               QString::number(s.session->documents->current_document(DocumentEditor::Code))};
        };
        const QStringList before = shown();
        QCOMPARE(before.mid(0, 3), (QStringList{QString::number(page), page == 0 ? QStringLiteral("palette") : QStringLiteral("no palette"), tree_selection}));
        when_dialog(kPropertiesCaption, [](QDialog* d) {
            d->findChild<QRadioButton*>(QStringLiteral("单选框_横屏"))->setChecked(true);
            d->findChild<QPushButton*>(QStringLiteral("按钮_保存修改"))->click();
        });
        w.control<QToolButton>(QStringLiteral("图形按钮_设置"))->click();
        QCOMPARE(shown(), before);
        if (reached_by != QStringLiteral("公用模块")) {  // a page of the window: it is shown anew, as the selection
            QCOMPARE(w.surface_view()->design_surface()->width(), 480);
            QCOMPARE(w.component_combo().get_cur_sel(), 0);
            QCOMPARE(s.designer().selected_component_kind, 0);
        }
        emit tree->itemActivated(tree_item(tree, QStringLiteral("主窗口")), 0);
        QCOMPARE(shown().mid(0, 3), (QStringList{QStringLiteral("0"), QStringLiteral("palette"), QStringLiteral("主窗口")}));
        QCOMPARE(w.surface_view()->design_surface()->width(), 480);
    }

    // 工程属性 of a project whose keystore password the secret store does not give (the keyring's
    // prompt cancelled, no secret service at all): a save that changes only 版本名称 succeeds,
    // 工程.ini keeps its keystore keys and the stored password is left as it is: the store, in
    // either case, is asked for it and for nothing else.
    void properties_save_without_the_stored_password_data() {
        QTest::addColumn<bool>("service_runs");
        QTest::newRow("keyring prompt cancelled") << true;
        QTest::newRow("no secret service") << false;
    }
    void properties_save_without_the_stored_password() {
        QFETCH(bool, service_runs);
        DesignerSession s;
        QVERIFY(s.new_project());
        auto service = std::make_shared<FakeService>();
        service->answers = FakeService::Answers::Refused;
        const QString key = keystore_with_stored_password(s, *service);
        auto store = std::make_shared<RecordingStore>(
            service_runs ? make_waiting_secret_store(service) : make_system_secret_store(s.folder.path() + QStringLiteral("/no-keychain.so")));
        use_secret_store(*s.session, store);
        QString shown_password = QStringLiteral("?");
        bool closed = false;
        when_dialog(kPropertiesCaption, [&](QDialog* d) {
            shown_password = d->findChild<QLineEdit*>(QStringLiteral("编辑框_证书密码"))->text();
            d->findChild<QLineEdit*>(QStringLiteral("编辑框_版本名称"))->setText(QStringLiteral("2.0"));
            d->findChild<QPushButton*>(QStringLiteral("按钮_保存修改"))->click();
            closed = !d->isVisible();
            if (!closed) d->reject();
        });
        s.window().control<QToolButton>(QStringLiteral("图形按钮_设置"))->click();
        QCOMPARE(shown_password, QString());
        QCOMPARE(s.messages, QStringList());
        QVERIFY(closed);
        const QString ini = s.project().project_ini_path();
        QCOMPARE(ini_read(ini, QStringLiteral("工程属性"), QStringLiteral("版本名称")), QStringLiteral("2.0"));
        QCOMPARE(ini_read(ini, QStringLiteral("签名证书"), QStringLiteral("证书名称")), QStringLiteral("shop.keystore"));
        QCOMPARE(ini_read(ini, QStringLiteral("签名证书"), QStringLiteral("证书别名")), QStringLiteral("shop"));
        QCOMPARE(ini_read(ini, QStringLiteral("签名证书"), QStringLiteral("证书密码")), QString());
        // The store was asked for the password, and the save neither replaced nor removed it, nor
        // put an empty one in its place for the session.
        QCOMPARE(store->asked, QStringList{QStringLiteral("read")});
        QVERIFY(!s.session->keystore_passwords->read(key));
        if (!service_runs) return;
        QCOMPARE(service->secrets.value(key), QStringLiteral("Pw-stored"));
        for (FakeService::Request request : std::as_const(service->requests)) QCOMPARE(request, FakeService::Request::Read);
    }

    // With a keyring whose prompt stays open, 工程属性 opens at once and its password box is
    // filled when the answer comes. An answer that comes after the dialog closed reaches no
    // part of it, and serves the next opening.
    void properties_fill_the_password_when_the_store_answers() {
        DesignerSession s;
        QVERIFY(s.new_project());
        auto service = std::make_shared<FakeService>();
        service->answers = FakeService::Answers::Held;
        keystore_with_stored_password(s, *service);
        use_secret_store(*s.session, make_waiting_secret_store(service, 2000));
        auto* settings = s.window().control<QToolButton>(QStringLiteral("图形按钮_设置"));
        const auto password_box = [](QDialog* d) { return d->findChild<QLineEdit*>(QStringLiteral("编辑框_证书密码")); };
        QString at_opening = QStringLiteral("?"), after_answer;
        when_dialog(kPropertiesCaption, [&](QDialog* d) {
            at_opening = password_box(d)->text();
            service->answer_held({true, QStringLiteral("Pw-stored")});
            QCoreApplication::processEvents();
            after_answer = password_box(d)->text();
            d->reject();
        });
        settings->click();
        QCOMPARE(at_opening, QString());
        QCOMPARE(after_answer, QStringLiteral("Pw-stored"));

        use_secret_store(*s.session, make_waiting_secret_store(service, 2000));  // nothing known yet
        when_dialog(kPropertiesCaption, [&](QDialog* d) { d->reject(); });
        settings->click();
        QCOMPARE(service->held.size(), 1);
        service->answer_held({true, QStringLiteral("Pw-stored")});
        QCoreApplication::processEvents();
        QString reopened;
        when_dialog(kPropertiesCaption, [&](QDialog* d) {
            reopened = password_box(d)->text();
            d->reject();
        });
        settings->click();
        QCOMPARE(reopened, QStringLiteral("Pw-stored"));
        QVERIFY(service->held.isEmpty());  // not asked again
    }

    // A password typed into 工程属性 and saved while the keyring's prompt is still open is the
    // one kept: the prompt's answer, coming after, neither puts the old password back nor keeps
    // the new one from the keyring.
    void properties_saved_while_the_keyring_asks() {
        DesignerSession s;
        QVERIFY(s.new_project());
        auto service = std::make_shared<FakeService>();
        service->answers = FakeService::Answers::Held;
        const QString key = keystore_with_stored_password(s, *service);
        use_secret_store(*s.session, make_waiting_secret_store(service, 2000));
        bool closed = false;
        when_dialog(kPropertiesCaption, [&](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("编辑框_证书密码"))->setText(QStringLiteral("Pw-typed"));
            d->findChild<QPushButton*>(QStringLiteral("按钮_保存修改"))->click();
            closed = !d->isVisible();
            if (!closed) d->reject();
        });
        s.window().control<QToolButton>(QStringLiteral("图形按钮_设置"))->click();
        QVERIFY(closed);
        QCOMPARE(s.messages, QStringList());
        service->answers = FakeService::Answers::Soon;
        service->answer_held({true, QStringLiteral("Pw-stored")});
        QTRY_COMPARE(service->secrets.value(key), QStringLiteral("Pw-typed"));
        QCOMPARE(s.session->keystore_passwords->read(key), std::optional<QString>(QStringLiteral("Pw-typed")));
    }

    // 查看签名证书信息 runs keytool in Chinese whatever locale Qiv itself runs in: a wrong
    // password is told in keytool's Chinese words, its output shown whole.
    void the_keystore_viewer_speaks_chinese() {
        DesignerSession s;
        QTemporaryDir elsewhere;
        const QString keystore = elsewhere.path() + QStringLiteral("/k.keystore");
        QVERIFY(qiv::test::make_keystore(keystore, QStringLiteral("k"), QStringLiteral("right-pw-1"), QStringLiteral("Viewer Test")));
        const QByteArray saved = qgetenv("LC_ALL");
        qputenv("LC_ALL", "C");
        const auto restore = qScopeGuard([&] { saved.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", saved); });
        QString output;
        when_dialog(QStringLiteral("查看签名证书信息"), [&](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("编辑框_位置"))->setText(keystore);
            d->findChild<QLineEdit*>(QStringLiteral("编辑框_密码"))->setText(QStringLiteral("wrong-pw-1"));
            d->findChild<QPushButton*>(QStringLiteral("按钮_确定"))->click();
            output = d->findChild<QPlainTextEdit*>(QStringLiteral("编辑框_信息"))->toPlainText();
            d->reject();
        });
        s.window().action(QStringLiteral("查看签名证书信息(&I)"))->trigger();
        QVERIFY2(output.contains(QStringLiteral("keytool 错误")), qPrintable(output));
        QVERIFY2(!output.contains(QStringLiteral("keytool error")), qPrintable(output));
    }

    // A manifest editor's 保存修改 is a change of the project: quitting asks to save, and Yes
    // writes the new text into the project file. An editor left without saving changes nothing.
    void manifest_editor_save_is_kept_at_quit_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("leave");  // 保存修改, 取 消, or the close box answered No
        QTest::addColumn<bool>("kept");
        const QString pieces = QStringLiteral("按钮_修改额外AndroidManifest");
        const QString custom = QStringLiteral("按钮_修改自定义AndroidManifest");
        QTest::newRow("pieces saved") << pieces << "Permission.xml" << "保存修改" << true;
        QTest::newRow("custom manifest saved") << custom << "AndroidManifest.xml" << "保存修改" << true;
        QTest::newRow("pieces cancelled") << pieces << "Permission.xml" << "取 消" << false;
        QTest::newRow("custom manifest closed unsaved") << custom << "AndroidManifest.xml" << "No" << false;
    }
    void manifest_editor_save_is_kept_at_quit() {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(QString, leave);
        QFETCH(bool, kept);
        DesignerSession s;
        QVERIFY(s.new_project());
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        QVERIFY(!s.project().project_modified);
        QStringList asked;
        s.window().ask_question = [&](const QString& question) {
            asked << question;
            return s.answer;
        };
        const QString typed = QStringLiteral("<!-- 新加的 -->");
        bool edited = false;
        caption_of_dialog_opened_by([&] { s.window().control<QToolButton>(QStringLiteral("图形按钮_设置"))->click(); },
                                    [&](QDialog* properties) {
            QTimer::singleShot(0, [&] {
                auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!editor || editor == properties) return;
                auto* box = editor->findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"));
                box->moveCursor(QTextCursor::End);
                box->insertPlainText(typed);
                edited = true;
                if (leave == QStringLiteral("No")) editor->reject();  // the close box; s.answer is No
                else editor->findChild<QPushButton*>(leave == QStringLiteral("取 消") ? QStringLiteral("按钮2")
                                                                                     : QStringLiteral("按钮1"))->click();
            });
            properties->findChild<QPushButton*>(button)->click();
        });
        QVERIFY(edited);
        s.answer = Answer::Yes;
        asked.clear();
        QVERIFY(s.window().close());
        QCOMPARE(asked, kept ? QStringList{QStringLiteral("是否保存修改？")} : QStringList{});
        QTemporaryDir saved;
        QVERIFY(extract_archive(s.project_path(), saved.path()));
        QCOMPARE(qiv::test::read_bytes(saved.path() + QLatin1Char('/') + file).contains(typed.toUtf8()), kept);
    }

    // Activating each resource item of the project tree opens its dialog over the working folder.
    void tree_items_open_their_dialogs_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("page");
        QTest::newRow("assets pictures") << "图片" << "图片资源" << 0;
        QTest::newRow("drawable pictures") << "drawable图片" << "图片资源" << 1;
        QTest::newRow("sounds") << "声音" << "声音资源" << 0;
        QTest::newRow("others") << "其他" << "其他资源" << 0;
        QTest::newRow("layouts") << "layout布局" << "layout布局" << 0;
        QTest::newRow("jars") << "JAR包" << "JAR包" << 0;
        QTest::newRow("native libraries") << "SO库" << "SO库" << 0;
    }
    void tree_items_open_their_dialogs() {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(int, page);
        DesignerSession s;
        QVERIFY(s.new_project());
        QTreeWidget* tree = s.window().project_tree();
        QTreeWidgetItem* node = tree_item(tree, item);
        QVERIFY(node);
        int shown_page = -1;
        const QString opened = caption_of_dialog_opened_by([&] { emit tree->itemActivated(node, 0); }, [&](QDialog* d) {
            if (auto* r = qobject_cast<ResourceManagerDialog*>(d)) shown_page = r->current_page();
        });
        QCOMPARE(opened, caption);
        QCOMPARE(shown_page, page);
    }

    // The grid's picture button opens the picture manager as the picker: the chosen row's
    // name becomes the property's value and reaches the window tree.
    void picture_button_picks() {
        DesignerSession s;
        QVERIFY(s.new_project());
        const QString assets = s.project().project_work_folder + QStringLiteral("/assets");
        QDir().mkpath(assets);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(assets + QStringLiteral("/bg.jpg")));
        s.project().project_modified = false;
        const int row = s.grid_row(QStringLiteral("背景图片"));
        QVERIFY(row >= 0);
        PropertyGridEditing* editing = s.window().property_host().property_editing();
        editing->begin_property_cell_edit(row, 1);
        editing->edit_began(row);
        const QString caption = caption_of_dialog_opened_by([&] { editing->pick_property_picture(); }, [](QDialog* d) {
            auto* use = d->findChild<QPushButton*>(QStringLiteral("按钮_使用图片"));
            QVERIFY(use && use->isEnabled());
            use->click();
        });
        QCOMPARE(caption, QStringLiteral("图片资源"));
        QCOMPARE(s.grid_value(QStringLiteral("背景图片")), QStringLiteral("bg.jpg"));
        QCOMPARE(s.window_attribute(QStringLiteral("背景图片")), QStringLiteral("bg.jpg"));
        QVERIFY(s.project().project_modified);
    }
};

QTEST_MAIN(TestWiringResources)
#include "test_wiring_resources.moc"
