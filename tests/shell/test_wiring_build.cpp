/*
 * Runs the build commands of a live main window and checks what they leave behind: the output
 * pane, the messages, the files of the working folder and the arguments given to the bridge. Each
 * test makes its own DesignerSession, so program folder, projects and settings are not shared
 * between tests. The usual order is to lay out the files a command needs, open a project, replace
 * the hooks in build->ui or build->later, trigger the menu action and then read the results. Hooks
 * have to be replaced before the trigger, because the command calls them while it runs.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include "packaging/build_session.h"
#include "common/ini_file.h"
#include "common/zip_archive.h"
#include "shell/project_services.h"
#include "shell/project_tree_model.h"
#include "shell/wiring_build.h"
#include "shell/wiring_language.h"
#include "support/file_bytes.h"
#include "test_wiring_fixture.h"

using namespace qiv;

namespace {
// A fake debug bridge in the program folder, where the tool-path layer looks first: it notes
// its arguments and answers each command with a canned reply.
void write_fake_adb(const QString& program_folder) {
    // QFile creates a missing file but not its missing folders, so the folder has to exist before
    // the open below.
    const QString folder = program_folder + QStringLiteral("/sdk/tools/lib");
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/adb"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The script rewrites adb.args on each call, one argument per line, so the file holds the last
    // call alone. The install branch prints a failure yet exits with 0, which makes the printed
    // text the sole sign of it. The uninstall branch prints Success and exits with 1 for
    // com.exit.one, which makes the exit code the sole sign there.
    f.write("#!/bin/sh\n"
            "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/adb.args\"\n"
            "case \"$1\" in\n"
            "  uninstall) printf 'Success\\n'; if [ \"$2\" = com.exit.one ]; then exit 1; fi ;;\n"
            "  install) printf 'Performing Streamed Install\\nFailure [INSTALL_FAILED_ALREADY_EXISTS]\\n' ;;\n"
            "  devices) printf 'List of devices attached\\nemulator-5554\\tdevice\\n' ;;\n"
            "esac\n");
    // Closing writes out the buffered script. Linux also refuses to run a file that is still open
    // for writing.
    f.close();
    // A new file has no execute bit, and without it the script could not be started. The other
    // permissions stay as they were.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}
QStringList adb_args(const QString& program_folder) {
    QFile f(program_folder + QStringLiteral("/sdk/tools/lib/adb.args"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The stand-ins the build needs beside sdk/: the extension jars and the resource folder.
void copy_build_standins(DesignerSession& d) {
    // Each session gets its own copy, so a test can remove a jar from it, as the release build
    // test does, without harming the folder the other tests copy from.
    const QString built = QStringLiteral(QIV_BUILT_PROGRAM_FOLDER);
    for (const char* sub : {"JDK6", "resource"})
        DesignerSession::copy_folder(built + QLatin1Char('/') + QString::fromLatin1(sub), d.folder.path() + QLatin1Char('/') + QString::fromLatin1(sub));
}
// Sources written by the build are GBK, so they are decoded before being compared with QString
// literals.
QString read_gbk(const QString& path) { return qiv::gbk_decode(qiv::test::read_bytes(path)); }
QStringList jar_entries(const QString& jar) { return qiv::list_archive_entries(jar); }
}  // namespace

// Qt Test runs each private slot as a test, with a slot of the same name ending in _data supplying
// its rows. The two static helpers stand outside the slots so that they are not run as tests.
class WiringBuildTest : public QObject {
    Q_OBJECT
    static QString pane(DesignerSession& d) {
        // toPlainText separates lines with a bare \n, which is why the expected pane texts use \n
        // while the generated files are compared with \r\n.
        return d.window().control<QPlainTextEdit>(QStringLiteral("编辑框_输出内容"))->toPlainText();
    }
    static void trigger(DesignerSession& d, const char* caption) {
        QAction* a = d.window().action(QString::fromUtf8(caption));
        // Triggering a disabled action does nothing, so the check turns a silent no-op into a
        // failure. A failing QVERIFY returns from this helper alone: the failure is recorded, but
        // the calling test goes on.
        QVERIFY(a && a->isEnabled());
        a->trigger();
    }

private slots:
    // Every hook the build needs of the window is bound: the certificate dialogs and the secret
    // store of a release build, and the WeChat entry classes of the second half.
    void every_window_hook_is_bound() {
        DesignerSession d;
        const BuildUi& ui = d.session->build->ui;
        // A hook converts to true once something is bound to it. The hooks are tested here but not
        // called, so no dialog opens and no program starts.
        QVERIFY(ui.show_output_page && ui.set_pane_text && ui.append_to_pane && ui.pane_text && ui.show_message);
        QVERIFY(ui.choose_open_file && ui.show_file_in_explorer && ui.release_selected && ui.code_text && ui.interface_text);
        QVERIFY(ui.set_debug_run_commands && ui.clear_error_markers && ui.open_web_page && ui.start_program);
        QVERIFY(ui.choose_keystore && ui.stored_keystore_password && ui.keep_keystore_password);
        QVERIFY(d.session->build->later.compile_wechat_entry_class);
        QVERIFY(d.window().has_command(QStringLiteral("编译(&C)")) && d.window().has_command(QStringLiteral("编译并安装运行(&R)")));
        QVERIFY(!d.window().action(QStringLiteral("编译(&C)"))->isEnabled());  // no project open
        QVERIFY(d.new_project());
        QVERIFY(d.window().action(QStringLiteral("编译(&C)"))->isEnabled());
    }

    void uninstall_runs_the_bridge_and_translates() {
        DesignerSession d;
        write_fake_adb(d.folder.path());
        QVERIFY(d.new_project());
        // Set by hand so that the check at the end proves the command cleared it.
        d.session->ide.debug_run_active = true;
        trigger(d, "卸载APK(&U)");
        // The command puts "com." before the project's 英文包名. A setting of com.qiv.demo therefore
        // reaches the bridge as com.com.qiv.demo.
        QCOMPARE(adb_args(d.folder.path()), (QStringList{"uninstall", "com.com.qiv.demo"}));
        QCOMPARE(pane(d), QStringLiteral("开始卸载……\n完成！\n"));
        QVERIFY(d.session->build->install_succeeded);
        QVERIFY(!d.session->ide.debug_run_active);
        QCOMPARE(d.window().tabs(QStringLiteral("选择夹_输出夹"))->current_index(), 1);
    }

    // A 英文包名 that is no Java package name never reaches the bridge.
    void a_bad_package_name_is_refused() {
        DesignerSession d;
        write_fake_adb(d.folder.path());
        QVERIFY(d.new_project());
        // The setting changes on disk after the project was opened, so the refusal shows that the
        // command reads the file when it runs. A semicolon cannot stand in a Java identifier,
        // which makes demo;reboot an illegal name.
        QVERIFY(ini_write(d.project().project_ini_path(), QStringLiteral("工程属性"), QStringLiteral("英文包名"),
                          QStringLiteral("demo;reboot")));
        trigger(d, "卸载APK(&U)");
        // The fake bridge writes adb.args on any call, so an empty list means it was not started
        // at all.
        QVERIFY(adb_args(d.folder.path()).isEmpty());
        QCOMPARE(d.messages, QStringList{QStringLiteral("英文包名非法，请检查并修改！")});
        QVERIFY(!d.session->build->install_succeeded);
    }

    // "Success" from a bridge that then exits with 1 is no success.
    void the_bridge_exit_code_counts() {
        DesignerSession d;
        write_fake_adb(d.folder.path());
        QVERIFY(d.new_project());
        // With the prefix this becomes com.exit.one, the one package for which the fake bridge
        // exits with 1.
        QVERIFY(ini_write(d.project().project_ini_path(), QStringLiteral("工程属性"), QStringLiteral("英文包名"), QStringLiteral("exit.one")));
        trigger(d, "卸载APK(&U)");
        // The pane translates the printed Success, while install_succeeded also depends on the
        // exit code, so the two differ here.
        QCOMPARE(pane(d), QStringLiteral("开始卸载……\n完成！\n"));
        QVERIFY(!d.session->build->install_succeeded);
    }

    // No project is opened: this command has to be enabled and work without one.
    void install_other_apk_copies_and_installs() {
        DesignerSession d;
        write_fake_adb(d.folder.path());
        const QString apk = d.projects.path() + QStringLiteral("/其他.apk");
        QFile f(apk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("PK-apk");
        f.close();
        // The path comes back only for the exact title and filter. Any other request gets an empty
        // string, which counts as a cancelled choice, so a wrong caption shows up below as a
        // missing copy.
        d.session->build->ui.choose_open_file = [&](const QString& title, const QString& filter) {
            return title == QStringLiteral("打开APK文件") && filter == QStringLiteral("APK文件(*.apk)|*.apk") ? apk : QString();
        };
        trigger(d, "安装其他APK(&O)");
        const QString copy = d.folder.path() + QStringLiteral("/workspace/temp.apk");
        QCOMPARE(qiv::test::read_bytes(copy), QByteArray("PK-apk"));
        // The bridge is given the copy in workspace, not the chosen file, and -r asks it to
        // replace an installed app.
        QCOMPARE(adb_args(d.folder.path()), (QStringList{"install", "-r", copy}));
        // The progress line passes through unchanged, while the Failure line is replaced by its
        // Chinese explanation.
        QCOMPARE(pane(d), QStringLiteral("开始安装……\nPerforming Streamed Install\n失败！ 应用已经存在，请先卸载再安装！\n"));
        QVERIFY(!d.session->build->install_succeeded);
        // Cancelled: nothing happens, the pane is untouched.
        d.session->build->ui.choose_open_file = [](const QString&, const QString&) { return QString(); };
        trigger(d, "安装其他APK(&O)");
        QVERIFY(pane(d).startsWith(QStringLiteral("开始安装……")));
    }

    void devices_are_listed() {
        DesignerSession d;
        write_fake_adb(d.folder.path());
        trigger(d, "查看已连接设备(&D)");
        // The bridge's English heading gives way to a Chinese one. The device row keeps its tab
        // between serial number and state.
        QCOMPARE(pane(d), QStringLiteral("已连接设备列表如下：\nemulator-5554\tdevice\n"));
    }

    // 查看APK(&F) looks for the 调试版_ file before the first build and says so when missing.
    void view_apk_without_a_build() {
        DesignerSession d;
        QVERIFY(d.new_project());
        bool shown = false;
        QString shown_path;
        // Returning true tells the command that the folder was shown. The flag is kept apart from
        // the path so that a call with an empty path would be noticed too.
        d.session->build->ui.show_file_in_explorer = [&](const QString& p) { shown = true; shown_path = p; return true; };
        trigger(d, "查看APK(&F)");
        QVERIFY(!shown);
        QCOMPARE(d.messages, QStringList{QStringLiteral("APK文件不存在！")});
        // The file is expected beside the project, named 调试版_ plus the app name: 演示 gives
        // 调试版_演示.apk. An empty file is enough, since the command needs it to exist and does not
        // read it.
        const QString debug_apk = d.projects.path() + QStringLiteral("/调试版_演示.apk");
        QFile f(debug_apk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        trigger(d, "查看APK(&F)");
        QVERIFY(shown);
        QCOMPARE(shown_path, debug_apk);
        QVERIFY(!pane(d).contains(QStringLiteral("无法打开APK所在的文件夹")));

        // Without a file manager to show it, the pane names where the APK is.
        d.session->build->ui.show_file_in_explorer = [](const QString&) { return false; };
        trigger(d, "查看APK(&F)");
        QVERIFY2(pane(d).contains(QStringLiteral("无法打开APK所在的文件夹，APK文件位于：") + QDir::toNativeSeparators(debug_apk)),
                 qPrintable(pane(d)));
    }


    // 编译(&C) on a new project: the packager's inputs in the working folder, the pane saying
    // what was done, the build over.
    void compile_prepares_the_working_folder() {
        DesignerSession d;
        copy_build_standins(d);
        QVERIFY(d.new_project());
        // The first half alone: without the packager run, what it hands over stays to be seen.
        d.session->build->later.run_packager_and_parse_output = nullptr;
        const QString w = d.project().project_work_folder;
        trigger(d, "编译(&C)");
        const QString text = pane(d);
        // The last pane line names the working folder. The whole pane text is printed on failure,
        // because it tells how far the build came.
        QVERIFY2(text.endsWith(QStringLiteral("打包程序的输入已准备好：") + w + QLatin1Char('\n')), qPrintable(text));
        QVERIFY(text.startsWith(QStringLiteral("正在生成文件：R.java\n")));
        QVERIFY(!d.session->ide.build_running);
        const QString window_source = read_gbk(w + QStringLiteral("/src/主窗口.cde"));
        // The window's properties stand before its code with \r\n line ends, and the closing lines
        // checked next must end the file without a line break after them.
        QVERIFY2(window_source.contains(QStringLiteral("\r\n$属性\r\n$资源 $窗口\r\n$定义 主窗口 $为 窗口\r\n")), qPrintable(window_source));
        QVERIFY(window_source.endsWith(QStringLiteral("$结束 $定义\r\n$结束 $属性")));
        QVERIFY(QFile::exists(w + QStringLiteral("/res/values/styles.xml")));
        // The folders follow the prefixed package name: com.com.qiv.demo becomes com/com/qiv/demo.
        const QString r_java = read_gbk(w + QStringLiteral("/build/com/com/qiv/demo/R.java"));
        QVERIFY(r_java.contains(QStringLiteral("icon")));
        const QStringList entries = jar_entries(w + QStringLiteral("/runtime/QivRuntime.jar"));
        QVERIFY(entries.contains(QStringLiteral("com/qiv/runtime/R.class")));
        // The library takes in the n37 component classes and leaves out the n2 ones, so finding
        // the one and missing the other proves that a choice was made.
        QVERIFY(entries.contains(QStringLiteral("com/qiv/runtime/components/impl/android/n37/Component.class")));
        QVERIFY(!entries.contains(QStringLiteral("com/qiv/runtime/components/impl/android/n2/Component.class")));
        // The finished library is in runtime and R.java is under build. Neither may be left at the
        // top of the working folder.
        QVERIFY(!QFile::exists(w + QStringLiteral("/QivRuntime.jar")));
        QVERIFY(!QFile::exists(w + QStringLiteral("/R.java")));
        BuildSession& s = *d.session->build;
        QCOMPARE(s.build_type, 1);
        QCOMPARE(s.environment.value(QStringLiteral("KEYLOCATION")), QStringLiteral("0"));
        // Each source name is followed by a bar, so a single window gives "主窗口|", not "主窗口".
        QCOMPARE(s.environment.value(QStringLiteral("SOURCELIST")), QStringLiteral("主窗口|"));
        // The packager's variables are kept in the session's environment object. The process's own
        // environment must stay unchanged, or one build's values would reach the next.
        QVERIFY(!qEnvironmentVariableIsSet("SOURCELIST"));
    }

    // An interface function made in the interface window: the build writes the interface
    // editor's text of that function as the GBK file javac compiles, and its class reaches the
    // working folder's runtime library, beside the runtime's own classes.
    void compile_with_an_interface_function() {
        DesignerSession d;
        copy_build_standins(d);
        QVERIFY(d.new_project());
        LanguageServices* language = d.session->language.get();
        QVERIFY(language);
        // Answers the name question in place of a dialog, which would block the test. The answer
        // becomes the name of the new function.
        language->ask_text = [](const QString&, const QString&, const QString&) -> std::optional<QString> { return QStringLiteral("问候工具"); };
        ProjectTreeModel& tree = d.commands().tree_model();
        tree.select(tree.group(tree_picture::interfaces));
        d.session->services->interface_menu_command(QStringLiteral("创建接口函数"));
        QCOMPARE(d.project().interface_tree.content_child_names(QStringLiteral("接口")), QStringList{QStringLiteral("问候工具")});
        // javac wants a public class in a file of the same name, so the class has to be called
        // 问候工具, like the function. Its package decides the entry com/qiv/runtime/api/问候工具.class
        // looked for below.
        const QString source = QStringLiteral(
            "package com.qiv.runtime.api;\r\n\r\n"
            "import com.qiv.runtime.annotations.SimpleFunction;\r\nimport com.qiv.runtime.annotations.SimpleObject;\r\n\r\n"
            "@SimpleObject\r\npublic final class 问候工具 {\r\n    @SimpleFunction\r\n"
            "    public static String 问候(String 名字) {\r\n        return \"你好，\" + 名字;\r\n    }\r\n}\r\n");
        // The editor takes UTF-8 bytes while the file for javac must be GBK, so the byte
        // comparison below covers the conversion as well as the \r\n line ends.
        d.window().interface_editor().set_text_bytes(source.toUtf8());
        d.session->build->later.run_packager_and_parse_output = nullptr;  // the first half alone
        trigger(d, "编译(&C)");
        const QString text = pane(d);
        const QString w = d.project().project_work_folder;
        // Interface functions are compiled first: the pane starts with this line, where a project
        // without them starts with R.java.
        QVERIFY2(text.startsWith(QStringLiteral("正在编译代码：问候工具\n")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("打包程序的输入已准备好：") + w + QLatin1Char('\n')), qPrintable(text));
        QCOMPARE(qiv::test::read_bytes(w + QStringLiteral("/api/问候工具.java")), gbk_encode(source));
        const QStringList entries = jar_entries(w + QStringLiteral("/runtime/QivRuntime.jar"));
        QVERIFY2(entries.contains(QStringLiteral("com/qiv/runtime/api/问候工具.class")), qPrintable(entries.join(QLatin1Char(' '))));
        QVERIFY(entries.contains(QStringLiteral("com/qiv/runtime/annotations/SimpleObject.class")));
        QVERIFY(entries.contains(QStringLiteral("com/qiv/runtime/R.class")));
        // The class file has to end up in the library, with no package folders left beside the
        // source.
        QVERIFY(!QFileInfo::exists(w + QStringLiteral("/api/com")));
        QVERIFY(!d.session->ide.build_running);
    }

    // A class library's manifest pieces are GBK texts, as libsmith writes them: each component
    // drawn from the library puts its own 频道 (the library's first custom property) where the
    // piece has "★", and a piece without it comes through once, its Chinese intact.
    void class_library_pieces_take_each_component_value() {
        DesignerSession d({QStringLiteral("地图类库")}, [](const QString& program) {
            const QString library = program + QStringLiteral("/libs/地图类库");
            // The two pieces differ on purpose: this one holds "★" and must appear once per
            // component, while the permission piece has none and must appear once in total.
            QVERIFY(qiv::test::write_bytes(library + QStringLiteral("/Manifest.xml"),
                                           gbk_encode(QStringLiteral("<meta-data android:name=\"MAP_CHANNEL\" android:value=\"★\"/><!-- 地图频道 -->"))));
            QVERIFY(qiv::test::write_bytes(library + QStringLiteral("/Permission.xml"),
                                           gbk_encode(QStringLiteral("<uses-permission android:name=\"android.permission.ACCESS_FINE_LOCATION\"/><!-- 定位 -->"))));
        });
        copy_build_standins(d);
        QVERIFY(d.new_project());
        auto* list = d.window().control<QListWidget>(QStringLiteral("列表框_扩展组件"));
        d.window().tabs(QStringLiteral("选择夹_组件夹"))->set_current_index(1);
        // The ampersand in the first value tests the escaping: it has to reach the manifest as
        // &amp;.
        const QStringList channels = {QStringLiteral("华东&一"), QStringLiteral("华北二")};
        for (int i = 0; i < channels.size(); ++i) {
            // value(0) gives a null pointer when nothing is found, where first() on an empty list
            // would be undefined, so the check below can report it.
            QListWidgetItem* item = list->findItems(QStringLiteral("地图"), Qt::MatchExactly).value(0);
            QVERIFY(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            // The second band starts 64 pixels lower, so the two do not overlap: the first covers
            // y 16 to 64, the second y 80 to 128.
            d.draw_band(QPoint(16, 16 + 64 * i), QPoint(64, 64 + 64 * i));
            QVERIFY(d.component_exists(QStringLiteral("地图%1").arg(i + 1)));
            // The grid shows the selected component, so the value has to be set right after
            // drawing, before the next component takes the selection.
            QVERIFY(d.edit_grid(QStringLiteral("频道"), channels[i]));
        }
        d.session->build->later.run_packager_and_parse_output = nullptr;  // the first half alone
        trigger(d, "编译(&C)");
        QVERIFY2(pane(d).contains(QStringLiteral("打包程序的输入已准备好：")), qPrintable(pane(d) + d.messages.join(QLatin1Char('\n'))));
        const PackagerEnvironment& e = d.session->build->environment;
        // Builds the expected text for one component. The \r\n at its end is not in the library's
        // file: the build adds it after each piece.
        const auto piece = [](const QString& channel) {
            return QStringLiteral("<meta-data android:name=\"MAP_CHANNEL\" android:value=\"%1\"/><!-- 地图频道 -->\r\n").arg(channel);
        };
        // The component drawn last comes first, so 华北二 stands before 华东&amp;一.
        QCOMPARE(e.value(QStringLiteral("MANIFEST")), piece(QStringLiteral("华北二")) + piece(QStringLiteral("华东&amp;一")));
        QCOMPARE(e.value(QStringLiteral("PERMISSION")),
                 QStringLiteral("<uses-permission android:name=\"android.permission.ACCESS_FINE_LOCATION\"/><!-- 定位 -->\r\n"));
    }

    // F7 on the design page compiles while 编译(&C) is enabled.
    void f7_on_the_design_page_compiles() {
        DesignerSession d;
        copy_build_standins(d);
        QVERIFY(d.new_project());
        d.session->build->later.run_packager_and_parse_output = nullptr;  // the first half alone
        QVERIFY(d.window().design_surface_loaded);
        d.window().show();
        // Shortcuts work only in an active window, so the key is not sent before the window has
        // become active.
        QVERIFY(QTest::qWaitForWindowActive(&d.window()));
        QWidget* surface = d.window().surface_view()->design_surface();
        surface->setFocus();
        QTest::keyClick(surface, Qt::Key_F7);
        QVERIFY2(pane(d).contains(QStringLiteral("打包程序的输入已准备好：")), qPrintable(pane(d)));
        // The action is disabled by hand and the pane emptied, so any text found after the second
        // F7 could come only from a build that should not have started.
        d.window().action(QStringLiteral("编译(&C)"))->setEnabled(false);
        d.window().control<QPlainTextEdit>(QStringLiteral("编辑框_输出内容"))->clear();
        QTest::keyClick(surface, Qt::Key_F7);
        QVERIFY(pane(d).isEmpty());
    }

    // A release build copies the project's keystore privately and deletes the copy at the end;
    // a missing jar stops the build with its code.
    void release_build_keystore_and_missing_jar() {
        DesignerSession d;
        copy_build_standins(d);
        QVERIFY(d.new_project_with_release_keystore());
        const QString w = d.project().project_work_folder;
        QVERIFY(QFile::remove(d.folder.path() + QStringLiteral("/JDK6/jre/lib/ext/zxing.jar")));
        BuildSession& s = *d.session->build;
        QFile::Permissions copy_permissions;
        QString copy;
        // The private copy exists only while the build runs, so its path and permissions are taken
        // here, at the moment of the message. This replaces the session's own hook, so the text
        // has to be added to d.messages by hand.
        s.ui.show_message = [&](const QString& text) {
            d.messages << text;
            copy = s.signing_keystore_path;
            copy_permissions = QFile(copy).permissions();
        };
        trigger(d, "编译(&C)");
        QCOMPARE(d.messages, QStringList{QStringLiteral("编译失败，库文件丢失，请重新安装Qiv！错误代码：0007")});
        // No read or write bit for group or others may be set, which leaves the key file to its
        // owner.
        QCOMPARE(copy_permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
        QVERIFY(copy_permissions & QFile::ReadOwner);
        // The path must be known to be non-empty, because an empty one would also count as not
        // existing and the deletion would go unproved.
        QVERIFY(!copy.isEmpty() && !QFile::exists(copy));
        QVERIFY(pane(d).endsWith(QStringLiteral("编译停止\n")));
        // The missing jar is noticed before any source is written, so the working folder has no
        // src.
        QVERIFY(!QFileInfo::exists(w + QStringLiteral("/src")));
        // A release build is type 2, where the debug build above is type 1.
        QCOMPARE(s.build_type, 2);
        QCOMPARE(s.signing_key_alias, QStringLiteral("alias"));
        QVERIFY(!d.session->ide.build_running);
    }

    // The hardening page comes from config.ini, and only an http or https address is opened.
    void hardening_page_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("opened");
        // An empty setting leaves config.ini untouched, so the built-in address is used. An empty
        // second column means that nothing may be opened.
        QTest::newRow("default") << QString() << "https://jiagu.360.cn/";
        QTest::newRow("set") << "http://example.org/x" << "http://example.org/x";
        QTest::newRow("not a web page") << "file:///etc/passwd" << QString();
    }
    void hardening_page() {
        QFETCH(QString, setting);
        QFETCH(QString, opened);
        DesignerSession d;
        if (!setting.isEmpty())
            QVERIFY(ini_write(d.folder.config_path(), QStringLiteral("APK加密"), QStringLiteral("360加固保"), setting));
        // Stays empty if the hook is not called, which matches the empty expectation of the
        // refused address.
        QString got;
        d.session->build->ui.open_web_page = [&](const QString& a) { got = a; return true; };
        trigger(d, "360加固保");
        QCOMPARE(got, opened);
    }

    // 设置模拟器路径(&P): the dialog with its prompt; an empty path is refused, a chosen one is
    // stored and started.
    void emulator_path_dialog() {
        DesignerSession d;
        // An earlier path is stored first, so that the dialog can be seen to open with it.
        QVERIFY(ini_write(d.folder.config_path(), QStringLiteral("模拟器路径"), QStringLiteral("路径"), QStringLiteral("/old/avd")));
        BuildSession& s = *d.session->build;
        QString started;
        s.ui.start_program = [&](const QString& p) { started = p; return true; };
        s.ui.choose_open_file = [](const QString& title, const QString&) {
            return title == QStringLiteral("打开AVD Manager") ? QStringLiteral("/opt/emulator/emu") : QString();
        };
        QString prompt, shown_path;
        // The trigger below blocks in the dialog's own event loop, so the steps are queued
        // beforehand and run inside it. The captured locals stay alive, since the trigger returns
        // only after the dialog has closed.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog && dialog->objectName() == QStringLiteral("安卓模拟器"));
            prompt = dialog->findChild<QLabel*>(QStringLiteral("标签1"))->text();
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("编辑框1"));
            shown_path = edit->text();
            edit->clear();
            dialog->findChild<QPushButton*>(QStringLiteral("按钮2"))->click();  // empty: refused, stays
            // 按钮1 fills in the path from the file chooser, and the second press of 按钮2 then stores
            // it, starts the program and closes the dialog. If that press were refused too, the
            // dialog would stay open and the trigger would not return.
            dialog->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
            dialog->findChild<QPushButton*>(QStringLiteral("按钮2"))->click();
        });
        trigger(d, "设置模拟器路径(&P)");
        QCOMPARE(prompt, QStringLiteral("请选择您的模拟器路径"));
        QCOMPARE(shown_path, QStringLiteral("/old/avd"));
        QCOMPARE(d.messages, QStringList{QStringLiteral("模拟器路径不能为空！")});
        QCOMPARE(started, QStringLiteral("/opt/emulator/emu"));
        QCOMPARE(ini_read(d.folder.config_path(), QStringLiteral("模拟器路径"), QStringLiteral("路径")), QStringLiteral("/opt/emulator/emu"));
        // The session must not hold on to the prompt once the dialog has closed.
        QVERIFY(!s.emulator_path_prompt);
    }

    // A bridge found nowhere is named so, with the folders looked in.
    void a_missing_bridge_is_named() {
        DesignerSession d;
        QVERIFY(d.new_project());
        BuildSession& s = *d.session->build;
        // This folder does not exist, so the first place looked in holds no bridge.
        s.program_folder = d.folder.path() + QStringLiteral("/nowhere");
        const QByteArray path = qgetenv("PATH");
        // Keeps a bridge installed on the test machine from being found through PATH.
        qputenv("PATH", "/nonexistent");
        trigger(d, "卸载APK(&U)");
        // Restored before the checks, because a failing check leaves the test at once and later
        // tests would run with the changed PATH.
        qputenv("PATH", path);
        // The folders appear in the order searched, the program's own before those of PATH, each
        // on its own line and indented by two spaces.
        QCOMPARE(pane(d), QStringLiteral("开始卸载……\n错误：没有找到adb（安卓调试桥），已在以下文件夹中查找：\n  ") + s.program_folder +
                              QStringLiteral("/sdk/tools/lib\n  /nonexistent\n"));
        QVERIFY(!s.install_succeeded);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it, or
// the program would not link.
QTEST_MAIN(WiringBuildTest)
#include "test_wiring_build.moc"
