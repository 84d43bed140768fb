#include <QtTest>

#include <QPlainTextEdit>
#include <QTreeWidget>

#include "packaging/build_session.h"
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/tool_paths.h"
#include "online/apk_resign.h"
#include "online/protection_queue.h"
#include "shell/project_commands.h"
#include "shell/project_documents.h"
#include "shell/project_model.h"
#include "shell/wiring_build.h"
#include "shell/wiring_online.h"
#include "support/file_bytes.h"
#include "support/keystore_copies.h"
#include "test_wiring_fixture.h"

using namespace qiv;

namespace {

// A JDK in the program folder (where the tool-path layer looks first) whose javac and jar are
// the system's and whose java is a stand-in packager: it prints the GBK bytes of fake/out and
// leaves fake/apk as the packager's APK.
void write_fake_jdk(const QString& program_folder) {
    const QString jdk = program_folder + QStringLiteral("/JDK6");
    QDir().mkpath(jdk + QStringLiteral("/bin"));
    QDir().mkpath(jdk + QStringLiteral("/fake"));
    QDir().mkpath(program_folder + QStringLiteral("/sdk/tools/lib"));  // the packager's working folder
    const QString system_jdk = find_jdk_folder(QStringLiteral("/nonexistent"));
    QVERIFY(!system_jdk.isEmpty());
    for (const char* tool : {"javac", "jar"})
        QVERIFY(QFile::link(jdk_tool(system_jdk, QString::fromLatin1(tool)), jdk_tool(jdk, QString::fromLatin1(tool))));
    QFile java(jdk_tool(jdk, QStringLiteral("java")));
    QVERIFY(java.open(QIODevice::WriteOnly));
    java.write("#!/bin/sh\n"
               "d=\"$(dirname \"$0\")/../fake\"\n"
               "[ \"$6\" = \"$DEZAVAR\" ] || { echo refused; exit 2; }\n"
               "[ -f \"$d/out\" ] && cat \"$d/out\"\n"
               "[ -f \"$d/pause\" ] && sleep 1\n"
               "if [ -f \"$d/apk\" ]; then mkdir -p \"$PROJECT/build/deploy\"; cp \"$d/apk\" \"$PROJECT/build/deploy/${NAMETAG}.apk\"; fi\n"
               "exit 0\n");
    java.close();
    java.setPermissions(java.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

void copy_build_standins(DesignerSession& d) {
    const QString built = QStringLiteral(QIV_BUILT_PROGRAM_FOLDER);
    for (const char* sub : {"JDK6", "resource"})
        DesignerSession::copy_folder(built + QLatin1Char('/') + QString::fromLatin1(sub), d.folder.path() + QLatin1Char('/') + QString::fromLatin1(sub));
    write_fake_jdk(d.folder.path());
}

void packager_prints(DesignerSession& d, const QString& text, bool apk) {
    const QString fake = d.folder.path() + QStringLiteral("/JDK6/fake");
    QVERIFY(qiv::test::write_bytes(fake + QStringLiteral("/out"), gbk_encode(text)));
    if (apk) QVERIFY(qiv::test::write_bytes(fake + QStringLiteral("/apk"), "PK\x03\x04"));
}

const QString kGood = QStringLiteral("正在编译代码：主窗口代码\n正在生成文件：classes.dex\n正在打包工程：demo\n正在执行签名：demo.apk\n");

QString pane(DesignerSession& d) { return d.window().control<QPlainTextEdit>(QStringLiteral("编辑框_输出内容"))->toPlainText(); }

void compile(DesignerSession& d, const char* caption = "编译(&C)") {
    QAction* a = d.window().action(QString::fromUtf8(caption));
    QVERIFY(a && a->isEnabled());
    a->trigger();
}

bool has_error_marker(EditorComponent& editor, int line) { return editor.marker_get(line) & (1 << 1); }

}  // namespace

class BuildPackagerTest : public QObject {
    Q_OBJECT
private slots:
    // What the packager run needs of the window is bound by the shell.
    void the_packager_hooks_are_bound() {
        DesignerSession d;
        const BuildSession& s = *d.session->build;
        QVERIFY(s.ui.select_error_module && s.ui.mark_error_line && s.ui.open_apk_folder_ticked && s.ui.encrypt_release_ticked &&
                s.ui.queue_apk_for_encryption);
        QVERIFY(s.later.run_packager_and_parse_output);
        QVERIFY(s.library_tree);
        QVERIFY(s.later.start_app_on_device);
    }

    // 编译(&C) through the window: an error line selects its module in the project tree, shows
    // it in the code editor and marks the named lines; the build fails and delivers nothing.
    void error_lines_select_and_mark_the_module_data() {
        QTest::addColumn<QString>("errors");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<int>>("marked");
        QTest::newRow("window module, two lines")
            << QStringLiteral("错误：主窗口代码：第2行：缺少结束 事件\n错误：主窗口代码：第3行：x\n错误个数：2\n") << QStringLiteral("主窗口代码")
            << QList<int>{1, 2};
        QTest::newRow("common module") << QStringLiteral("错误：公用模块代码：第1行：x\n错误个数：1\n") << QStringLiteral("公用模块")
                                       << QList<int>{0};
        QTest::newRow("thread module") << QStringLiteral("错误：多线程操作1：第4行：x\n错误个数：1\n") << QStringLiteral("多线程操作1")
                                       << QList<int>{3};
    }
    void error_lines_select_and_mark_the_module() {
        QFETCH(QString, errors);
        QFETCH(QString, item);
        QFETCH(QList<int>, marked);
        DesignerSession d;
        copy_build_standins(d);
        QVERIFY(d.new_project());
        ProjectModel& model = d.commands().model();
        ProjectTreeModel& tree = model.tree();
        // The modules get four lines of code.
        model.create_common_module();
        d.window().code_editor().set_text(gbk_encode(QStringLiteral("' 1\r\n' 2\r\n' 3\r\n' 4")));
        model.create_thread_module();
        d.window().code_editor().set_text(gbk_encode(QStringLiteral("' 1\r\n' 2\r\n' 3\r\n' 4")));
        tree.select(tree.find(tree_picture::code, QStringLiteral("主窗口代码"), 3));
        model.view_code_module();
        d.window().code_editor().set_text(gbk_encode(QStringLiteral("' 1\r\n' 2\r\n' 3\r\n' 4")));
        // The other module is shown when the build starts, the window's item current.
        if (item == QStringLiteral("主窗口代码")) {
            tree.select(tree.find(tree_picture::common_module));
            model.view_common_module();
        }
        d.window().tabs(QStringLiteral("选择夹_输出夹"))->set_current_index(2);
        tree.select(tree.find(tree_picture::windows, QStringLiteral("主窗口"), 3));
        const quintptr other = d.session->documents->current_document(DocumentEditor::Code);
        packager_prints(d, QStringLiteral("正在编译代码：主窗口代码\n正在编译代码：公用模块代码\n正在编译代码：多线程操作1\n") + errors, true);
        compile(d);
        QVERIFY2(pane(d).contains(errors.section(QLatin1Char('\n'), 0, 0)), qPrintable(pane(d)));
        QVERIFY(tree.selected());
        QCOMPARE(tree.selected()->text, item);
        const QString module = item == QStringLiteral("公用模块") ? QStringLiteral("公用模块代码") : item;
        QVERIFY(other != d.project().module_documents.value(module));
        QCOMPARE(d.session->documents->current_document(DocumentEditor::Code), d.project().module_documents.value(module));
        EditorComponent& editor = d.window().code_editor();
        for (int line = 0; line < 4; ++line) QCOMPARE(has_error_marker(editor, line), marked.contains(line));
        BuildSession& s = *d.session->build;
        QVERIFY(!s.build_succeeded && !d.session->ide.build_running);
        QVERIFY(!QFileInfo::exists(d.projects.path() + QStringLiteral("/调试版_演示.apk")));
        QCOMPARE(d.window().tabs(QStringLiteral("选择夹_输出夹"))->current_index(), 1);
    }

    // A debug build that succeeds: the copy beside the project file, shown in the file manager
    // while 编译后打开APK位置(&G) is ticked, and no queue row (only release APKs are queued).
    void a_debug_build_delivers_and_shows_the_copy_data() {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("ticked") << true;
        QTest::newRow("not ticked") << false;
    }
    void a_debug_build_delivers_and_shows_the_copy() {
        QFETCH(bool, ticked);
        DesignerSession d;
        copy_build_standins(d);
        QVERIFY(d.new_project());
        QStringList shown;
        d.session->build->ui.show_file_in_explorer = [&](const QString& p) { shown << p; return true; };
        d.window().action(QStringLiteral("编译后打开APK位置(&G)"))->setChecked(ticked);
        d.window().action(QStringLiteral("编译发布版后自动加密APK(&E)"))->setChecked(true);
        packager_prints(d, kGood, true);
        compile(d);
        const QString copy = d.projects.path() + QStringLiteral("/调试版_演示.apk");
        QVERIFY2(QFileInfo(copy).isFile(), qPrintable(pane(d)));
        QVERIFY(d.session->build->build_succeeded);
        QCOMPARE(shown, ticked ? QStringList{copy} : QStringList{});
        QVERIFY(!pane(d).contains(QDir::toNativeSeparators(copy)));
        QVERIFY(d.session->online->queue().jobs().isEmpty());
        QVERIFY(!QFileInfo::exists(d.project().project_work_folder + QStringLiteral("/src")));
    }

    // A release build with 编译发布版后自动加密APK(&E) ticked: with a protection service address
    // the copy 发布版_<app>.apk goes to the protection queue with the build's signing values, and
    // its page is shown; without one nothing is queued, the pane says so and the APK stays as it
    // is. When the desktop cannot show the APK's folder, the pane names the APK's full path,
    // on a line of its own so that it can be copied alone.
    void a_release_build_is_queued_for_protection_data() {
        QTest::addColumn<QString>("service");
        QTest::newRow("service set") << QStringLiteral("http://127.0.0.1:9");
        QTest::newRow("no service address, no file manager") << QStringLiteral("  ");
    }
    void a_release_build_is_queued_for_protection() {
        QFETCH(QString, service);
        const bool configured = !service.trimmed().isEmpty();
        DesignerSession d;
        copy_build_standins(d);
        QVERIFY(d.new_project_with_release_keystore());
        d.window().action(QStringLiteral("编译后打开APK位置(&G)"))->setChecked(!configured);
        d.window().action(QStringLiteral("编译发布版后自动加密APK(&E)"))->setChecked(true);
        d.window().tabs(QStringLiteral("选择夹_输出夹"))->set_current_index(2);
        int page_at_hand_over = -1;
        ProtectionQueue& queue = d.session->online->queue();
        queue.settings.service_url = service;
        queue.wait_ms = 0;
        BuildSession& s = *d.session->build;
        s.ui.show_file_in_explorer = [](const QString&) { return false; };
        const auto queue_hook = s.ui.queue_apk_for_encryption;
        s.ui.queue_apk_for_encryption = [&](const QString& a, const QString& b, const QString& k, const QString& p, const QString& al) {
            const bool queued = queue_hook(a, b, k, p, al);
            if (page_at_hand_over < 0) page_at_hand_over = d.window().tabs(QStringLiteral("选择夹_输出夹"))->current_index();
            return queued;
        };
        queue.resign = [](const ResignRequest&) { return false; };
        packager_prints(d, kGood, true);
        compile(d);
        QVERIFY2(s.build_succeeded, qPrintable(pane(d)));
        const QString copy = d.projects.path() + QStringLiteral("/发布版_演示.apk");
        QVERIFY(QFileInfo(copy).isFile());
        QCOMPARE(pane(d).contains(QDir::toNativeSeparators(QFileInfo(copy).absoluteFilePath())), !configured);
        QCOMPARE(pane(d).contains(QStringLiteral("未配置APK加密服务")), !configured);
        if (!configured) {
            const QStringList lines = pane(d).split(QLatin1Char('\n'));
            QVERIFY2(lines.contains(QStringLiteral("无法打开APK所在的文件夹，APK文件位于：") +
                                    QDir::toNativeSeparators(QFileInfo(copy).absoluteFilePath())),
                     qPrintable(pane(d)));
            QVERIFY(lines.contains(QStringLiteral("未配置APK加密服务（config.ini [加密服务] 服务地址为空），APK未加密。")));
            QVERIFY(queue.jobs().isEmpty());
            QCOMPARE(page_at_hand_over, 1);
            QVERIFY(!pane(d).contains(QStringLiteral("启动加密引擎失败")));
            QCOMPARE(qiv::test::read_bytes(copy), QByteArray("PK\x03\x04"));
            return;
        }
        QCOMPARE(queue.jobs().size(), 1);
        QCOMPARE(queue.jobs().first().app_name, QStringLiteral("演示"));
        QCOMPARE(queue.jobs().first().base_path, copy.chopped(4));
        QCOMPARE(queue.jobs().first().store_password, QStringLiteral("pw"));
        QCOMPARE(queue.jobs().first().key_alias, QStringLiteral("alias"));
        QCOMPARE(page_at_hand_over, 4);
    }

    // The keystore copies (a release build's, the viewer's, the protection queue's) live in a
    // folder of the user's own in the runtime folder, closed to others; at start-up a copy left
    // by an IDE that no longer runs (a crash) is removed, also when its number now belongs to
    // another process, and one of an IDE still running stays.
    void stale_keystore_copies_go_at_start_up() {
        qiv::test::KeystoreCopiesLeft left;
        QVERIFY(left.made);
        QFile::setPermissions(left.folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        DesignerSession d;
        QVERIFY(!QFileInfo::exists(left.dead));
        QVERIFY(!QFileInfo::exists(left.reused));
        QVERIFY(QFileInfo::exists(left.running));
        QCOMPARE(QFileInfo(left.folder).permissions() & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther),
                 QFileDevice::Permissions());
    }

    // While the packager runs, the window's commands stay live: a second 编译(&C) is refused
    // and the running build goes on to its APK.
    void a_second_build_is_refused_while_the_packager_runs() {
        DesignerSession d;
        copy_build_standins(d);
        QVERIFY(d.new_project());
        packager_prints(d, kGood, true);
        QVERIFY(qiv::test::write_bytes(d.folder.path() + QStringLiteral("/JDK6/fake/pause"), "1"));
        bool nested = false;
        QTimer::singleShot(0, [&] {
            // Fires once the build waits for a tool; compile again from inside that wait.
            QTimer* poll = new QTimer(&d.window());
            QObject::connect(poll, &QTimer::timeout, [&, poll] {
                if (!d.session->ide.build_running || !pane(d).contains(QStringLiteral("正在编译代码："))) return;
                poll->stop();
                nested = true;
                d.window().action(QStringLiteral("编译(&C)"))->trigger();
            });
            poll->start(20);
        });
        compile(d);
        QVERIFY(nested);
        QCOMPARE(d.messages, QStringList{QStringLiteral("正在编译，请等待本次编译结束！")});
        QVERIFY(d.session->build->build_succeeded);
        QVERIFY(QFileInfo(d.projects.path() + QStringLiteral("/调试版_演示.apk")).isFile());
    }

    // A 版本序号 that is not an integer, built by the packaging program and its tools: the pane
    // says why the build failed, no APK is delivered, and the build commands are there again.
    void a_version_code_that_is_not_an_integer_is_named() {
        DesignerSession d;
        for (const char* sub : {"JDK6", "resource"})
            DesignerSession::copy_folder(QStringLiteral(QIV_BUILT_PROGRAM_FOLDER) + QLatin1Char('/') + QString::fromLatin1(sub),
                                         d.folder.path() + QLatin1Char('/') + QString::fromLatin1(sub));
        QVERIFY(d.new_project());
        QVERIFY(ini_write(d.project().project_ini_path(), QStringLiteral("工程属性"), QStringLiteral("版本序号"), QStringLiteral("1.5")));
        compile(d);
        QVERIFY2(pane(d).split(QLatin1Char('\n')).contains(QStringLiteral("错误：版本序号(versionCode)只能为整数：1.5")), qPrintable(pane(d)));
        QVERIFY(!d.session->build->build_succeeded && !d.session->ide.build_running);
        QVERIFY(!QFileInfo::exists(d.projects.path() + QStringLiteral("/调试版_演示.apk")));
        for (const char* command : {"编译(&C)", "编译并安装运行(&R)"}) QVERIFY(d.window().action(QString::fromUtf8(command))->isEnabled());
    }

    // 编译并安装运行(&R): the app is started only after a delivered APK, and the request does not
    // outlive the build that failed.
    void compile_and_run_starts_only_after_a_success() {
        DesignerSession d;
        copy_build_standins(d);
        QVERIFY(d.new_project());
        BuildSession& s = *d.session->build;
        int starts = 0;
        s.later.start_app_on_device = [&] { ++starts; };
        packager_prints(d, kGood, false);  // no error, but no APK either
        compile(d, "编译并安装运行(&R)");
        QVERIFY(pane(d).endsWith(QStringLiteral("编译失败，打包程序没有生成APK文件！")));
        QCOMPARE(starts, 0);
        QVERIFY(!s.run_after_build);
        packager_prints(d, kGood, true);
        compile(d);  // 编译(&C) after the failed run: no start
        QVERIFY(s.build_succeeded);
        QCOMPARE(starts, 0);
        compile(d, "编译并安装运行(&R)");
        QVERIFY(s.build_succeeded);
        QCOMPARE(starts, 1);
    }
};

QTEST_MAIN(BuildPackagerTest)
#include "test_build_packager.moc"
