#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>

#include "packaging/adb_messages.h"
#include "packaging/build_run.h"
#include "packaging/build_session.h"
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "shell/menus.h"
#include "shell/wiring_build.h"
#include "support/closed_port.h"
#include "support/file_bytes.h"
#include "support/process_alive.h"
#include "test_wiring_fixture.h"

#include <signal.h>
#include <unistd.h>

using namespace qiv;
using qiv::test::process_alive;

namespace {

// The real debug bridge, with no device attached, on a server of this test program's own (its
// own port and home folder); the server is ended when the tests are over.
struct RealBridge {
    QString adb = QFileInfo(QStandardPaths::findExecutable(QStringLiteral("adb"))).canonicalFilePath();
    QTemporaryDir home;
    quint16 port = test::ClosedPort().port();
    // Runs it from the test itself (start-server, kill-server); its verdict does not matter.
    void run(const QString& command) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("ANDROID_ADB_SERVER_PORT"), QString::number(port));
        env.remove(QStringLiteral("ADB_SERVER_SOCKET"));
        env.remove(QStringLiteral("ANDROID_SERIAL"));
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(adb, {command});
        QVERIFY(p.waitForStarted());
        QVERIFY(p.waitForFinished(60000));
    }
    // The program the fake bridge hands a command to: the real one in its place (the same
    // process). With kept_output its output is also kept in bridge.out beside it, through a
    // relay that may hand on the last lines after the bridge has ended: only for commands that
    // wait for a device rather than end.
    QByteArray wrapper(bool kept_output) const {
        return "#!/bin/bash\nunset ADB_SERVER_SOCKET ANDROID_SERIAL\n" +
               QByteArray(kept_output ? "exec > >(exec tee -a \"${0%/*}/bridge.out\") 2>&1\n" : "") + "HOME='" +
               QFile::encodeName(home.path()) + "' ANDROID_ADB_SERVER_PORT=" + QByteArray::number(port) + " exec '" +
               QFile::encodeName(adb) + "' \"$@\"\n";
    }
};
RealBridge& real_bridge() {
    static RealBridge bridge;
    return bridge;
}

// The processes this test program started that have not ended.
QList<qint64> running_children() {
    QList<qint64> out;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (entry.toLongLong() <= 0 || !stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');  // state, parent, ...
        if (fields.size() > 1 && fields[0] != "Z" && fields[1].toLongLong() == ::getpid()) out << entry.toLongLong();
    }
    return out;
}

const QString kDisplayed = QStringLiteral(
    "I/ActivityManager(  61): Displayed activity com.com.qiv.demo/com.qiv.runtime.android.mainActivity: 812 ms\n");

// The IDE with a new project (package com.qiv.demo) and the fake debug bridge of
// tests/shell/fixtures/device in the program folder, where the tool-path layer looks first.
struct DeviceSession : DesignerSession {
    DeviceSession() {
        const QString lib = bridge_folder();
        QDir().mkpath(lib);
        QFile::remove(lib + QStringLiteral("/adb"));
        QVERIFY(QFile::copy(QStringLiteral(QIV_SOURCE_DIR) + QStringLiteral("/tests/shell/fixtures/device/adb"), lib + QStringLiteral("/adb")));
        QFile(lib + QStringLiteral("/adb")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(new_project());
    }
    QString bridge_folder() { return folder.path() + QStringLiteral("/sdk/tools/lib"); }
    // These commands go to the real bridge (logcat-c: the log's clearing). Without a device
    // the uninstall and the log's commands wait for one; the others end by themselves.
    void real_bridge_for(const QStringList& commands) {
        for (const QString& c : commands) {
            const QString path = bridge_folder() + QStringLiteral("/real.") + c;
            const bool waits = QStringList{"uninstall", "logcat", "logcat-c"}.contains(c);
            QVERIFY(test::write_bytes(path, real_bridge().wrapper(waits)));
            QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    // Where a command would wait for a device for ever, the real bridge that says it waits is
    // ended from here, so that the command comes back and its test fails on what it shows.
    void end_bridges_that_wait() {
        auto* timer = new QTimer(&window());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [this] {
            if (!test::read_bytes(bridge_folder() + QStringLiteral("/bridge.out")).contains("waiting for device")) return;
            for (qint64 pid : running_children())
                if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == real_bridge().adb) ::kill(pid_t(pid), SIGKILL);
        });
        timer->start();
    }
    // The packaging program's place in 编译并安装运行(&R): it leaves the APK and hands over as
    // the real run does.
    void fake_packager() {
        const QString built = QStringLiteral(QIV_BUILT_PROGRAM_FOLDER);
        for (const char* sub : {"JDK6", "resource"})
            DesignerSession::copy_folder(built + QLatin1Char('/') + QString::fromLatin1(sub), folder.path() + QLatin1Char('/') + QString::fromLatin1(sub));
        s().later.run_packager_and_parse_output = [this] {
            make_apk();
            s().build_succeeded = true;
            const bool run = s().run_after_build;  // end_build clears it
            end_build(s());
            if (run) s().later.start_app_on_device();
        };
    }
    BuildSession& s() { return *session->build; }
    QString pane() { return window().control<QPlainTextEdit>(QStringLiteral("编辑框_输出内容"))->toPlainText(); }
    QString apk() { return built_apk_path(project().project_work_folder, QStringLiteral("com.qiv.demo")); }
    void make_apk() {
        QDir().mkpath(QFileInfo(apk()).absolutePath());
        QVERIFY(test::write_bytes(apk(), "PK-apk"));
    }
    void reply(const char* name, const QByteArray& bytes) { QVERIFY(test::write_bytes(bridge_folder() + QLatin1Char('/') + QString::fromLatin1(name), bytes)); }
    // Each run of the bridge: its arguments.
    QList<QStringList> runs() {
        QList<QStringList> out;
        for (const QString& line : QString::fromUtf8(test::read_bytes(bridge_folder() + QStringLiteral("/adb.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QStringList args = line.split(QLatin1Char('|'));
            args.removeLast();
            out << args;
        }
        return out;
    }
    qint64 pid_of(const char* name) { return test::read_bytes(bridge_folder() + QLatin1Char('/') + QString::fromLatin1(name)).trimmed().toLongLong(); }
    QAction* action(const char* caption) { return window().action(QString::fromUtf8(caption)); }
    bool enabled(const char* caption) { return action(caption)->isEnabled(); }
    bool button_enabled(const char* name) { return window().control<QAbstractButton>(QString::fromUtf8(name))->isEnabled(); }
    void click(const char* button) {
        auto* b = window().control<QAbstractButton>(QString::fromUtf8(button));
        QVERIFY(b && b->isEnabled());
        b->click();
    }
    // The run states of the build commands, menu item and toolbar button alike.
    QString run_states() {
        QStringList out;
        for (const auto& [item, button] : {std::pair{"编译(&C)", "图形按钮_编译"}, {"编译并安装运行(&R)", "图形按钮_运行"}, {"停止并卸载(&S)", "图形按钮_停止"}}) {
            // The toolbar button follows its menu item; a mismatch shows as "?".
            out << QStringLiteral("%1=%2").arg(QString::fromUtf8(item)).arg(enabled(item) == button_enabled(button) ? QString::number(enabled(item)) : QStringLiteral("?"));
        }
        return out.join(QLatin1Char(' '));
    }
    // Runs `during` once, from inside the debug run's wait, when `ready` first holds.
    void when(std::function<bool()> ready, std::function<void()> during) {
        auto* timer = new QTimer(&window());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, ready, during] {
            if (!ready()) return;
            timer->stop();
            timer->deleteLater();
            during();
        });
        timer->start();
    }
};

}  // namespace

class DeviceCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() {
        if (!real_bridge().adb.isEmpty()) real_bridge().run(QStringLiteral("kill-server"));
    }
    // Every entry of the build menu, the device entries of the tools menu, the hardening pages
    // and the build settings are bound; so is the packager's hand-over to the debug run.
    void every_entry_is_bound() {
        DeviceSession d;
        QStringList captions;
        bool in_build_menu = false;
        for (const MenuEntry& e : menu_definition()) {
            if (e.depth == 0) in_build_menu = e.caption == QStringLiteral("编译(&C)");
            else if (in_build_menu && !e.caption.isEmpty()) captions << e.caption;
        }
        QCOMPARE(captions.size(), 9);
        for (const char* c : {"启动安卓模拟器(&R)", "查看已连接设备(&D)", "设置模拟器路径(&P)", "爱加密", "梆梆加固", "360加固保",
                              "编译后打开APK位置(&G)", "只输出“调试输出”部分", "输出系统全部输出信息"})
            captions << QString::fromUtf8(c);
        for (const QString& c : captions) QVERIFY2(d.window().has_command(c), qPrintable(c));
        QVERIFY(d.s().later.start_app_on_device);
        QVERIFY(d.s().ui.set_stop_command_enabled && d.s().ui.log_debug_output_only);
        // The device commands stay available without a project; the project's own do not.
        d.window().action(QStringLiteral("关闭(&C)"))->trigger();
        QVERIFY(!d.project().project_open);
        for (const char* c : {"复制文件到模拟器(&P)", "查看已连接设备(&D)", "启动安卓模拟器(&R)"}) QVERIFY2(d.enabled(c), c);
        QVERIFY(d.button_enabled("图形按钮_模拟器"));
        for (const char* b : {"图形按钮_编译", "图形按钮_运行", "图形按钮_安装", "图形按钮_卸载", "图形按钮_停止"}) QVERIFY2(!d.button_enabled(b), b);
    }

    void install_data() {
        QTest::addColumn<bool>("apk");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<bool>("succeeded");
        QTest::newRow("installed") << true << QByteArray() << QStringLiteral("开始安装……\nPerforming Streamed Install\n完成！\n") << true;
        QTest::newRow("no device") << true << QByteArray("error: device not found\n")
                                   << QStringLiteral("开始安装……\n错误：没有发现可连接到的设备！请重试或重启模拟器！\n") << false;
        // Today's bridge adds its advice below the line; none of it reaches the pane.
        QTest::newRow("unauthorized, with advice") << true
                                                   << QByteArray("adb: error: device unauthorized.\nThis adb server's $ADB_VENDOR_KEYS is not set\n"
                                                                 "Try 'adb kill-server' if that seems wrong.\n")
                                                   << QStringLiteral("开始安装……\n错误：无法连接到设备！请重试或重启模拟器！\n") << false;
        QTest::newRow("already there") << true << QByteArray("Failure [INSTALL_FAILED_ALREADY_EXISTS]\n")
                                       << QStringLiteral("开始安装……\n失败！ 应用已经存在，请先卸载再安装！\n") << false;
        QTest::newRow("no build yet") << false << QByteArray() << QString() << false;
    }
    // 安装APK(&I) through its toolbar button: the built APK installed with "install -r".
    void install() {
        QFETCH(bool, apk);
        QFETCH(QByteArray, reply);
        QFETCH(QString, pane);
        QFETCH(bool, succeeded);
        DeviceSession d;
        if (apk) d.make_apk();
        if (!reply.isEmpty()) d.reply("install.reply", reply);
        d.click("图形按钮_安装");
        QCOMPARE(d.pane(), pane);
        QCOMPARE(d.s().install_succeeded, succeeded);
        QCOMPARE(d.messages, apk ? QStringList() : QStringList{QStringLiteral("编译失败无法安装APK！")});
        const QList<QStringList> expected_runs = apk ? QList<QStringList>{{"install", "-r", d.apk()}} : QList<QStringList>();
        QCOMPARE(d.runs(), expected_runs);
    }

    // A 英文包名 that is no package name never reaches the bridge, nor a path.
    void install_refuses_a_bad_package_name() {
        DeviceSession d;
        d.make_apk();
        QVERIFY(ini_write(d.project().project_ini_path(), QStringLiteral("工程属性"), QStringLiteral("英文包名"), QStringLiteral("../../x")));
        d.window().action(QStringLiteral("安装APK(&I)"))->trigger();
        QVERIFY(d.runs().isEmpty());
        QCOMPARE(d.messages, QStringList{bad_package_name_message()});
    }

    // A debug run with either log filter: install, start, clear, the log; during it the build
    // commands are locked and stop is on; 图形按钮_停止 uninstalls, the device's forced stop ends
    // the run, and everything returns.
    void a_debug_run_and_its_stop_data() {
        QTest::addColumn<QString>("filter_item");
        QTest::addColumn<QStringList>("log_arguments");
        QTest::newRow("debug output only") << QStringLiteral("只输出“调试输出”部分") << QStringList{"logcat", "ActivityManager:I", "*:S"};
        QTest::newRow("whole log") << QStringLiteral("输出系统全部输出信息") << QStringList{"logcat"};
    }
    void a_debug_run_and_its_stop() {
        QFETCH(QString, filter_item);
        QFETCH(QStringList, log_arguments);
        DeviceSession d;
        d.window().action(filter_item)->trigger();
        d.make_apk();
        d.reply("logcat.lines", ("D/dalvikvm(  70): before\n" + kDisplayed + "I/ActivityManager(  61): Start proc\n" +
                                 QStringLiteral("I/System.out( 300): 你好\n")).toUtf8());
        QString states_during, pane_during;
        bool active_during = false;
        d.when([&] { return d.pane().contains(QStringLiteral("你好")); }, [&] {
            states_during = d.run_states();
            pane_during = d.pane();
            active_during = d.session->ide.debug_run_active;
            d.click("图形按钮_停止");
        });
        d.s().run_after_build = true;
        d.s().later.start_app_on_device();
        QCOMPARE(states_during, QStringLiteral("编译(&C)=0 编译并安装运行(&R)=0 停止并卸载(&S)=1"));
        QVERIFY(active_during);
        QCOMPARE(pane_during, QStringLiteral("开始运行，正在启动……\nAPK启动成功\n输出(61): Start proc\nI/System.out( 300): 你好\n"));
        QCOMPARE(d.pane(), QStringLiteral("开始卸载……\n完成！\nAPK被强制停止，运行完毕！\n"));
        QCOMPARE(d.run_states(), QStringLiteral("编译(&C)=1 编译并安装运行(&R)=1 停止并卸载(&S)=0"));
        QVERIFY(!d.session->ide.debug_run_active);
        QVERIFY(!d.s().run_after_build);
        QCOMPARE(d.window().tabs(QStringLiteral("选择夹_输出夹"))->current_index(), 1);
        const QList<QStringList> expected{{"install", "-r", d.apk()},
                                          {"shell", "am", "start", "-n", "com.com.qiv.demo/com.qiv.runtime.android.mainActivity"},
                                          {"logcat", "-c"},
                                          log_arguments,
                                          {"uninstall", "com.com.qiv.demo"}};
        QCOMPARE(d.runs(), expected);
        QTRY_VERIFY_WITH_TIMEOUT(!process_alive(d.pid_of("grandchild.pid")), 5000);
    }

    // The log's end: an app process ending, or the log reader ending by itself (no message);
    // what the reader started goes with it.
    void the_log_ends_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<bool>("ends_by_itself");
        QTest::addColumn<QString>("last");
        QTest::newRow("app process ended") << (kDisplayed + "I/ActivityManager(  61): Process com.com.qiv.demo (pid 400) has died.\nnever shown\n").toUtf8()
                                           << false << QStringLiteral("APK进程结束，运行完毕！\n");
        QTest::newRow("reader ended by itself") << kDisplayed.toUtf8() << true << QStringLiteral("APK启动成功\n");
    }
    void the_log_ends() {
        QFETCH(QByteArray, lines);
        QFETCH(bool, ends_by_itself);
        QFETCH(QString, last);
        DeviceSession d;
        d.make_apk();
        d.reply("logcat.lines", lines);
        if (ends_by_itself) d.reply("logcat.ends", "");
        QElapsedTimer clock;
        clock.start();
        d.s().later.start_app_on_device();
        QVERIFY(clock.elapsed() < 15000);  // not the fake's 30 s of waiting
        QVERIFY2(d.pane().endsWith(last), qPrintable(d.pane()));
        QVERIFY(!d.pane().contains(QStringLiteral("never shown")));
        QCOMPARE(d.run_states(), QStringLiteral("编译(&C)=1 编译并安装运行(&R)=1 停止并卸载(&S)=0"));
        QVERIFY(!d.session->ide.debug_run_active);
        QTRY_VERIFY_WITH_TIMEOUT(!process_alive(d.pid_of("grandchild.pid")), 5000);
        QVERIFY(!process_alive(d.pid_of("logcat.pid")));
    }

    // A stop before the app has shown its first activity: the log would never show the end, so
    // its reader is ended, and it is gone before the build commands come back.
    void a_stop_before_the_first_activity() {
        DeviceSession d;
        d.make_apk();
        d.reply("logcat.lines", "I/ActivityManager(  61): Start proc com.com.qiv.demo\n");
        bool reader_alive_when_enabled = true;
        bool seen_enabled = false;
        QObject::connect(d.action("编译(&C)"), &QAction::changed, &d.window(), [&] {
            if (!d.enabled("编译(&C)") || seen_enabled) return;
            seen_enabled = true;
            reader_alive_when_enabled = process_alive(d.pid_of("logcat.pid"));
        });
        d.when([&] { return d.pid_of("logcat.pid") > 0 && d.enabled("停止并卸载(&S)"); }, [&] { d.click("图形按钮_停止"); });
        QElapsedTimer clock;
        clock.start();
        d.s().later.start_app_on_device();
        QVERIFY(clock.elapsed() < 15000);
        QVERIFY(seen_enabled);
        QVERIFY(!reader_alive_when_enabled);
        QCOMPARE(d.pane(), QStringLiteral("开始卸载……\n完成！\n"));
        QCOMPARE(d.run_states(), QStringLiteral("编译(&C)=1 编译并安装运行(&R)=1 停止并卸载(&S)=0"));
        QVERIFY(!d.session->ide.debug_run_active);
        QTRY_VERIFY_WITH_TIMEOUT(!process_alive(d.pid_of("grandchild.pid")), 5000);
    }

    // Closing the project during a debug run asks; Yes stops the run, and the build commands
    // stay off without a project when the run then ends.
    void closing_the_project_during_a_debug_run() {
        DeviceSession d;
        d.make_apk();
        d.reply("logcat.lines", kDisplayed.toUtf8());
        QStringList asked;
        d.window().ask_question = [&](const QString& q) {
            asked << q;
            return Answer::Yes;
        };
        d.when([&] { return d.pane().contains(QStringLiteral("APK启动成功")); }, [&] { d.action("关闭(&C)")->trigger(); });
        d.s().later.start_app_on_device();
        QCOMPARE(asked.first(), QStringLiteral("工程正在调试运行，是否强制停止？"));
        QVERIFY(!d.project().project_open);
        QVERIFY(d.runs().contains(QStringList{"uninstall", "com.com.qiv.demo"}));
        QCOMPARE(d.run_states(), QStringLiteral("编译(&C)=0 编译并安装运行(&R)=0 停止并卸载(&S)=0"));
    }

    // 编译并安装运行(&R) through its button: a build that delivers its APK hands over to the run.
    void compile_and_run_hands_over() {
        DeviceSession d;
        d.reply("logcat.lines", kDisplayed.toUtf8());
        d.reply("logcat.ends", "");
        d.fake_packager();
        d.click("图形按钮_运行");
        QVERIFY2(d.pane().endsWith(QStringLiteral("APK启动成功\n")), qPrintable(d.pane()));
        QCOMPARE(d.runs().size(), 4);
        QVERIFY(!d.s().run_after_build);
    }

    // With no device attached, through the real bridge: each device command ends at once with
    // the line that says so and no English word of the bridge, the app is not started and no
    // bridge is left running (today's bridge says there is none and goes on, or waits for one
    // for ever).
    void without_a_device_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("server_running");
        QTest::addColumn<QString>("pane");
        const QString none = QStringLiteral("错误：没有发现可连接到的设备！请重试或重启模拟器！\n");
        QTest::newRow("uninstall") << "卸载APK(&U)" << true << QStringLiteral("开始卸载……\n") + none;
        QTest::newRow("install") << "安装APK(&I)" << true << QStringLiteral("开始安装……\n") + none;
        QTest::newRow("install another") << "安装其他APK(&O)" << true << QStringLiteral("开始安装……\n") + none;
        QTest::newRow("compile and run") << "编译并安装运行(&R)" << true << QStringLiteral("开始安装……\n") + none;
        QTest::newRow("copy to the emulator") << "复制文件到模拟器(&P)" << true << QStringLiteral("开始复制……\n") + none;
        QTest::newRow("connected devices") << "查看已连接设备(&D)" << true << QStringLiteral("已连接设备列表如下：\n\n") + none;
        QTest::newRow("connected devices, the server started")
            << "查看已连接设备(&D)" << false
            << QStringLiteral("* 连接器未运行，现在开始启动……\n* 连接器启动成功！\n已连接设备列表如下：\n\n") + none;
    }
    void without_a_device() {
        QFETCH(QString, command);
        QFETCH(bool, server_running);
        QFETCH(QString, pane);
        QVERIFY2(!real_bridge().adb.isEmpty(), "the debug bridge adb is needed");
        real_bridge().run(server_running ? QStringLiteral("start-server") : QStringLiteral("kill-server"));
        DeviceSession d;
        d.real_bridge_for({"install", "uninstall", "push", "devices", "shell", "logcat", "logcat-c"});
        d.make_apk();
        const QString chosen = d.projects.path() + QStringLiteral("/a.apk");
        QVERIFY(test::write_bytes(chosen, "PK-apk"));
        d.s().ui.choose_open_file = [&](const QString&, const QString&) { return chosen; };
        if (command == QStringLiteral("编译并安装运行(&R)")) d.fake_packager();
        d.end_bridges_that_wait();
        d.window().action(command)->trigger();
        QCOMPARE(d.pane(), pane);
        QVERIFY(d.messages.isEmpty());
        QVERIFY(!d.s().install_succeeded);
        QCOMPARE(running_children(), QList<qint64>());
        if (command == QStringLiteral("编译并安装运行(&R)")) QCOMPARE(d.runs(), (QList<QStringList>{{"install", "-r", d.apk()}}));
    }

    // A debug run whose device is gone when the app is started, when the log is cleared or
    // followed, or when the run is stopped: the pane says so, the run ends and no log reader is
    // left (one still reading when the build commands come back is ended at once, so the test
    // does not wait for it).
    void a_debug_run_without_its_device_data() {
        QTest::addColumn<QString>("real_command");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<int>("runs");
        const QString none = QStringLiteral("错误：没有发现可连接到的设备！请重试或重启模拟器！\n");
        QTest::newRow("gone before the start") << "shell" << QStringLiteral("开始运行，正在启动……\n") + none << 2;
        QTest::newRow("gone before the log is cleared") << "logcat-c" << QStringLiteral("开始运行，正在启动……\n") + none << 3;
        QTest::newRow("gone before the log is followed") << "logcat" << QStringLiteral("开始运行，正在启动……\n") + none << 4;
        QTest::newRow("gone when stopped") << "uninstall" << QStringLiteral("开始卸载……\n") + none << 5;
    }
    void a_debug_run_without_its_device() {
        QFETCH(QString, real_command);
        QFETCH(QString, pane);
        QFETCH(int, runs);
        QVERIFY2(!real_bridge().adb.isEmpty(), "the debug bridge adb is needed");
        real_bridge().run(QStringLiteral("start-server"));
        DeviceSession d;
        d.real_bridge_for({real_command});
        d.make_apk();
        d.reply("logcat.lines", kDisplayed.toUtf8());
        bool reader_left = false;
        QObject::connect(d.action("编译(&C)"), &QAction::changed, &d.window(), [&] {
            if (!d.enabled("编译(&C)") || !process_alive(d.pid_of("logcat.pid"))) return;
            reader_left = true;
            ::kill(pid_t(d.pid_of("logcat.pid")), SIGKILL);
        });
        d.when([&] { return d.pane().contains(QStringLiteral("APK启动成功")); }, [&] { d.click("图形按钮_停止"); });
        d.end_bridges_that_wait();
        d.s().later.start_app_on_device();
        QCOMPARE(d.pane(), pane);
        QVERIFY(!reader_left);
        QCOMPARE(d.runs().size(), runs);
        QCOMPARE(d.run_states(), QStringLiteral("编译(&C)=1 编译并安装运行(&R)=1 停止并卸载(&S)=0"));
        QVERIFY(!d.session->ide.debug_run_active);
        QCOMPARE(running_children(), QList<qint64>());
    }

    // 复制文件到模拟器(&P): the file copied to workspace/ and pushed to /sdcard/.
    void copy_to_emulator_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("push_exit");
        const QString refused = QStringLiteral("文件名称不能有中文，请更改文件名称后再进行操作！");
        QTest::newRow("pushed") << "a.txt" << QString() << QByteArray();
        QTest::newRow("space") << "a b.txt" << refused << QByteArray();
        QTest::newRow("hyphen") << "a-b.txt" << refused << QByteArray();
        QTest::newRow("chinese") << QStringLiteral("说明.txt") << refused << QByteArray();
        QTest::newRow("push fails") << "a.txt" << QString() << QByteArray("1");
    }
    void copy_to_emulator() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QByteArray, push_exit);
        DeviceSession d;
        if (!push_exit.isEmpty()) d.reply("push.exit", push_exit);
        const QString chosen = d.projects.path() + QLatin1Char('/') + name;
        QVERIFY(test::write_bytes(chosen, "file-bytes"));
        d.s().ui.choose_open_file = [&](const QString& title, const QString& filter) {
            return title == QStringLiteral("打开文件") && filter == QStringLiteral("所有文件(*.*)|*.*") ? chosen : QString();
        };
        d.action("复制文件到模拟器(&P)")->trigger();
        const QString copy = d.folder.path() + QStringLiteral("/workspace/") + name;
        if (!message.isEmpty()) {
            QCOMPARE(d.messages, QStringList{message});
            QVERIFY(d.runs().isEmpty());
            QVERIFY(!QFile::exists(copy));
            return;
        }
        QCOMPARE(test::read_bytes(copy), QByteArray("file-bytes"));
        QCOMPARE(d.runs(), (QList<QStringList>{{"push", copy, "/sdcard/" + name}}));
        const QString pushed = QStringLiteral("开始复制……\n") + copy + QStringLiteral(": 1 file pushed.\n");
        QCOMPARE(d.pane(), push_exit.isEmpty() ? pushed + QStringLiteral("复制完成") : pushed);
    }

    // A copy that cannot be made (a folder stands at its place) pushes nothing.
    void copy_to_emulator_without_its_copy() {
        DeviceSession d;
        const QString chosen = d.projects.path() + QStringLiteral("/a.txt");
        QVERIFY(test::write_bytes(chosen, "new"));
        QVERIFY(QDir().mkpath(d.folder.path() + QStringLiteral("/workspace/a.txt/inner")));
        d.s().ui.choose_open_file = [&](const QString&, const QString&) { return chosen; };
        d.action("复制文件到模拟器(&P)")->trigger();
        QCOMPARE(d.messages, QStringList{QStringLiteral("复制文件失败，请重试！")});
        QVERIFY(d.runs().isEmpty());
    }

    // A long push: the pane never holds more than 30000 bytes; it shows the latest output.
    void copy_to_emulator_keeps_the_pane_small() {
        DeviceSession d;
        QByteArray lines;
        for (int i = 0; i < 1200; ++i) lines += QByteArray("[") + QByteArray::number(i).rightJustified(4, '0') + "] " + QByteArray(32, 'x') + "\n";
        d.reply("push.lines", lines);  // 40 bytes a line, 48,000 in all
        const QString chosen = d.projects.path() + QStringLiteral("/a.txt");
        QVERIFY(test::write_bytes(chosen, "x"));
        d.s().ui.choose_open_file = [&](const QString&, const QString&) { return chosen; };
        int largest = 0;
        auto* box = d.window().control<QPlainTextEdit>(QStringLiteral("编辑框_输出内容"));
        QObject::connect(box, &QPlainTextEdit::textChanged, box, [&] {
            const QString t = box->toPlainText();
            largest = qMax(largest, gbk_length(t) + int(t.count(QLatin1Char('\n'))));
        });
        d.action("复制文件到模拟器(&P)")->trigger();
        QVERIFY2(largest <= 30000 && largest > 29000, qPrintable(QString::number(largest)));
        QVERIFY(!d.pane().startsWith(QStringLiteral("开始复制")));
        QVERIFY(d.pane().contains(QStringLiteral("[1199] ")));
        QVERIFY(d.pane().endsWith(QStringLiteral("1 file pushed.\n复制完成")));
    }

    // Without a debug bridge in the program folder or on PATH, each device command says so in
    // the pane and names every folder it looked in.
    void without_a_bridge_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("first_line");
        QTest::newRow("uninstall") << "卸载APK(&U)" << "开始卸载……";
        QTest::newRow("install") << "安装APK(&I)" << "开始安装……";
        QTest::newRow("install another") << "安装其他APK(&O)" << "开始安装……";
        QTest::newRow("copy to the emulator") << "复制文件到模拟器(&P)" << "开始复制……";
        QTest::newRow("connected devices") << "查看已连接设备(&D)" << QString();
    }
    void without_a_bridge() {
        QFETCH(QString, command);
        QFETCH(QString, first_line);
        DeviceSession d;
        QVERIFY(QFile::remove(d.bridge_folder() + QStringLiteral("/adb")));
        QTemporaryDir bin1, bin2;
        const QByteArray saved = qgetenv("PATH");
        const auto restore = qScopeGuard([&] { qputenv("PATH", saved); });
        qputenv("PATH", QFile::encodeName(bin1.path() + QLatin1Char(':') + bin2.path()));
        d.make_apk();
        const QString chosen = d.projects.path() + QStringLiteral("/a.apk");
        QVERIFY(test::write_bytes(chosen, "PK-apk"));
        d.s().ui.choose_open_file = [&](const QString&, const QString&) { return chosen; };
        d.window().action(command)->trigger();
        QVERIFY(d.messages.isEmpty());
        QStringList expected{QStringLiteral("错误：没有找到adb（安卓调试桥），已在以下文件夹中查找："),
                             QStringLiteral("  ") + d.bridge_folder(), QStringLiteral("  ") + bin1.path(), QStringLiteral("  ") + bin2.path()};
        if (!first_line.isEmpty()) expected.prepend(first_line);
        QCOMPARE(d.pane().split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
        QVERIFY(!d.s().install_succeeded);
    }

    // A debug run whose bridge is gone once the app is started (removed while the log was being
    // cleared): the log is not followed, the pane says the bridge was not found and names every
    // folder looked in, and the build commands come back.
    void a_bridge_gone_before_the_log_is_followed() {
        DeviceSession d;
        const QString adb = d.bridge_folder() + QStringLiteral("/adb");
        // Shell built-ins only, but for rm: PATH holds no tool while it runs.
        const QByteArray rm = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("rm")));
        QVERIFY(!rm.isEmpty());
        QVERIFY(test::write_bytes(adb, "#!/bin/sh\nline=\"\"\nfor a in \"$@\"; do line=\"$line$a|\"; done\n"
                                       "printf '%s\\n' \"$line\" >> \"${0%/*}/adb.log\"\n"
                                       "[ \"$1\" = install ] && printf 'Success\\n'\n"
                                       "[ \"$1 $2\" = \"logcat -c\" ] && '" + rm + "' -f \"$0\"\nexit 0\n"));
        QFile(adb).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QTemporaryDir bin1, bin2;
        const QByteArray saved = qgetenv("PATH");
        const auto restore = qScopeGuard([&] { qputenv("PATH", saved); });
        qputenv("PATH", QFile::encodeName(bin1.path() + QLatin1Char(':') + bin2.path()));
        d.make_apk();
        d.s().later.start_app_on_device();
        QVERIFY(d.messages.isEmpty());
        QCOMPARE(d.pane().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("开始运行，正在启动……"), QStringLiteral("错误：没有找到adb（安卓调试桥），已在以下文件夹中查找："),
                              QStringLiteral("  ") + d.bridge_folder(), QStringLiteral("  ") + bin1.path(), QStringLiteral("  ") + bin2.path()}));
        const QList<QStringList> expected{{"install", "-r", d.apk()},
                                          {"shell", "am", "start", "-n", "com.com.qiv.demo/com.qiv.runtime.android.mainActivity"},
                                          {"logcat", "-c"}};
        QCOMPARE(d.runs(), expected);
        QCOMPARE(d.run_states(), QStringLiteral("编译(&C)=1 编译并安装运行(&R)=1 停止并卸载(&S)=0"));
        QVERIFY(!d.session->ide.debug_run_active);
    }

    // 查看已连接设备(&D), also without a project: the translated list on the page 输出内容.
    void devices_are_listed() {
        DeviceSession d;
        d.action("关闭(&C)")->trigger();
        d.window().tabs(QStringLiteral("选择夹_输出夹"))->set_current_index(0);
        d.action("查看已连接设备(&D)")->trigger();
        QCOMPARE(d.pane(), QStringLiteral("已连接设备列表如下：\nemulator-5554\tdevice\n"));
        QCOMPARE(d.window().tabs(QStringLiteral("选择夹_输出夹"))->current_index(), 1);
        QCOMPARE(d.runs(), QList<QStringList>{{"devices"}});
    }

    // 图形按钮_模拟器: the configured emulator, else AVD2.2/AVD, else the dialog with its prompt;
    // a path saved there starts at once and from then on directly.
    void start_emulator_data() {
        QTest::addColumn<QString>("configured");  // "" none, "avd" the program, "missing" a path to nothing
        QTest::addColumn<bool>("shipped_avd");
        QTest::addColumn<QString>("started");     // "configured", "shipped" or "" (the dialog)
        QTest::newRow("configured") << "avd" << true << "configured";
        QTest::newRow("shipped") << "" << true << "shipped";
        QTest::newRow("none") << "" << false << "";
        QTest::newRow("configured path missing") << "missing" << true << "";
    }
    void start_emulator() {
        QFETCH(QString, configured);
        QFETCH(bool, shipped_avd);
        QFETCH(QString, started);
        DeviceSession d;
        const auto program = [](const QString& path) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QVERIFY(test::write_bytes(path, "#!/bin/sh\n"));
            QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        const QString own = d.projects.path() + QStringLiteral("/emulator/emu");
        const QString shipped = d.folder.path() + QStringLiteral("/AVD2.2/AVD");
        if (shipped_avd) program(shipped);
        if (configured == QStringLiteral("avd")) program(own);
        if (!configured.isEmpty())
            QVERIFY(ini_write(d.folder.config_path(), QStringLiteral("模拟器路径"), QStringLiteral("路径"),
                              configured == QStringLiteral("avd") ? own : d.projects.path() + QStringLiteral("/gone")));
        QStringList runs;
        d.s().ui.start_program = [&](const QString& p) { runs << p; return true; };
        const QString chosen = d.projects.path() + QStringLiteral("/chosen/avd");
        program(chosen);
        d.s().ui.choose_open_file = [&](const QString&, const QString&) { return chosen; };
        QString prompt;
        if (started.isEmpty()) {
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog && dialog->objectName() == QStringLiteral("安卓模拟器"));
                prompt = dialog->findChild<QLabel*>(QStringLiteral("标签1"))->text();
                dialog->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
                dialog->findChild<QPushButton*>(QStringLiteral("按钮2"))->click();
            });
        }
        d.click("图形按钮_模拟器");
        if (started.isEmpty()) {
            QCOMPARE(prompt, QStringLiteral("请选择您的模拟器路径"));
            QCOMPARE(runs, QStringList{chosen});
            d.click("图形按钮_模拟器");  // no dialog now
            QCOMPARE(runs, (QStringList{chosen, chosen}));
        } else {
            QCOMPARE(runs, QStringList{started == QStringLiteral("configured") ? own : shipped});
        }
        QVERIFY(!d.s().emulator_path_prompt);
    }

    // The hardening pages and the dialog's download link: addresses from config.ini, http and
    // https only.
    void web_pages_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("opened");
        QTest::newRow("爱加密 default") << QStringLiteral("爱加密") << QString() << "https://www.ijiami.cn/";
        QTest::newRow("梆梆加固 default") << QStringLiteral("梆梆加固") << QString() << "https://www.bangcle.com/";
        QTest::newRow("爱加密 set") << QStringLiteral("爱加密") << "http://example.org/a" << "http://example.org/a";
        QTest::newRow("梆梆加固 not a web page") << QStringLiteral("梆梆加固") << "file:///etc/passwd" << QString();
    }
    void web_pages() {
        QFETCH(QString, item);
        QFETCH(QString, setting);
        QFETCH(QString, opened);
        DeviceSession d;
        if (!setting.isEmpty()) QVERIFY(ini_write(d.folder.config_path(), QStringLiteral("APK加密"), item, setting));
        QStringList got;
        d.s().ui.open_web_page = [&](const QString& a) { got << a; return true; };
        d.window().action(item)->trigger();
        QCOMPARE(got, opened.isEmpty() ? QStringList() : QStringList{opened});
    }
    // The dialog 安卓模拟器 is a fixed window of 407 × 147 with its frame; its download sentence
    // is a link only when config.ini names a download page (a web address: no other is opened).
    void emulator_download_link_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("link");
        QTest::newRow("a download page") << "https://example.org/avd" << true;
        QTest::newRow("none") << "" << false;
        QTest::newRow("no web address") << "ftp://example.org/avd" << false;
    }
    void emulator_download_link() {
        QFETCH(QString, page);
        QFETCH(bool, link);
        DeviceSession d;
        if (!page.isEmpty())
            QVERIFY(ini_write(d.folder.config_path(), QStringLiteral("模拟器路径"), QStringLiteral("下载地址"), page));
        QStringList got;
        d.s().ui.open_web_page = [&](const QString& a) { got << a; return true; };
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            const auto close = qScopeGuard([dialog] { dialog->reject(); });
            QCOMPARE(dialog->minimumSize(), dialog->maximumSize());  // not resizable
            QVERIFY(dialog->width() < 407 && dialog->height() < 147);  // the frame is inside the designed size
            auto* sentence = dialog->findChild<QLabel*>(QStringLiteral("超级链接框1"));
            QVERIFY(sentence->text().contains(QStringLiteral("如果你没有安装安卓模拟器，请单击此处下载安装。")));
            QCOMPARE(sentence->isEnabled(), link);
            QCOMPARE(sentence->text().contains(QStringLiteral("<a ")), link);  // looks like a link
            if (link) emit sentence->linkActivated(QStringLiteral("#"));
            seen = true;
        });
        d.action("设置模拟器路径(&P)")->trigger();
        QVERIFY(seen);
        QCOMPARE(got, link ? QStringList{page} : QStringList());
    }

    // The 设置(&U) toggles: written to config.ini at once and read back at the next start.
    void settings_are_written_and_read_back_data() {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("open_folder");  // config.ini [编译后打开APK位置] 开启
        QTest::addColumn<QString>("output_mode");  // [输出内容] 输出方式
        QTest::newRow("open folder off") << QStringList{"编译后打开APK位置(&G)"} << QStringLiteral("假") << QString();
        QTest::newRow("open folder twice") << QStringList{"编译后打开APK位置(&G)", "编译后打开APK位置(&G)"} << QStringLiteral("真") << QString();
        QTest::newRow("whole log") << QStringList{"输出系统全部输出信息"} << QString() << "2";
        QTest::newRow("debug output chosen while ticked") << QStringList{"只输出“调试输出”部分"} << QString() << "1";
        QTest::newRow("whole log, then debug output") << QStringList{"输出系统全部输出信息", "只输出“调试输出”部分"} << QString() << "1";
    }
    void settings_are_written_and_read_back() {
        QFETCH(QStringList, chosen);
        QFETCH(QString, open_folder);
        QFETCH(QString, output_mode);
        DeviceSession d;
        for (const QString& c : chosen) d.window().action(c)->trigger();
        const QString config = d.folder.config_path();
        QCOMPARE(ini_read(config, QStringLiteral("编译后打开APK位置"), QStringLiteral("开启")), open_folder);
        QCOMPARE(ini_read(config, QStringLiteral("输出内容"), QStringLiteral("输出方式")), output_mode);
        const auto ticks = [](MainWindow& w) {
            return QStringLiteral("%1%2%3")
                .arg(w.action(QStringLiteral("编译后打开APK位置(&G)"))->isChecked())
                .arg(w.action(QStringLiteral("只输出“调试输出”部分"))->isChecked())
                .arg(w.action(QStringLiteral("输出系统全部输出信息"))->isChecked());
        };
        const QString before = ticks(d.window());
        QCOMPARE(before, QStringLiteral("%1%2%3").arg(open_folder != QStringLiteral("假")).arg(output_mode != QStringLiteral("2")).arg(output_mode == QStringLiteral("2")));
        d.session.reset();
        d.session = start_ide(d.folder.path());
        QCOMPARE(ticks(d.window()), before);
    }
};

QTEST_MAIN(DeviceCommandsTest)
#include "test_device_commands.moc"
