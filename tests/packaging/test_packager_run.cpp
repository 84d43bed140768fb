/*
 * Tests how packager output is turned into pane text, error marks and a build verdict. The first
 * tests feed text straight to the line classifier, the path builder and the text helpers; the
 * later ones run a shell script in place of Java, so that real process output, exit codes and
 * files go through the runner. A fixture holds the build state, points it at the script and
 * records what the runner asks of the user interface. Such a test first puts the script's output,
 * APK and exit code in place, then runs the packager once, then looks at the pane, the flags, the
 * recorded calls and the disk.
 */
#include <QtTest>

#include <QThread>

#include "packaging/adb_messages.h"
#include "packaging/packager_run.h"
#include "build_fixture.h"

using namespace qiv;

namespace {

// Most classifier cases begin with this line, because ordinary output is dropped until a compile
// line has been seen.
const QString kCompile = QStringLiteral("正在编译代码：主窗口代码\r\n");

// A stand-in Java launcher: it notes its arguments, working folder and environment, prints the
// GBK bytes of out (then, after a pause, those of out2, so that a line arrives in two reads),
// leaves apk as the packager's APK, and exits with the code in code. With late it sleeps and
// then writes into the working folder's src folder, as a packager that was not ended would.
const char kFakeJava[] =
    "#!/bin/sh\n"
    "d=\"$FAKE_DIR\"\n"
    "printf '%s\\n' \"$@\" > \"$d/args\"\n"
    "pwd > \"$d/cwd\"\n"
    "env > \"$d/env\"\n"
    "[ -f \"$d/out\" ] && cat \"$d/out\"\n"
    "if [ -f \"$d/out2\" ]; then sleep 0.3; cat \"$d/out2\"; fi\n"
    "if [ -f \"$d/apk\" ]; then mkdir -p \"$PROJECT/build/deploy\"; cp \"$d/apk\" \"$PROJECT/build/deploy/$NAMETAG.apk\"; fi\n"
    "if [ -f \"$d/late\" ]; then sleep 2; touch \"$d/finished\"; mkdir -p \"$PROJECT/src\"; touch \"$PROJECT/src/late\"; fi\n"
    "exit $(cat \"$d/code\" 2>/dev/null || echo 0)\n";

// The callbacks set in the constructor capture this, so a fixture must stay where it was built and
// outlive the run. Each test or data row makes its own, which keeps recorded calls and left files
// from leaking into the next.
struct PackagerFixture : BuildFixture {
    QString fake;  // the fake's folder: its files and the JDK whose bin/java it is
    QStringList selected_modules;
    QList<int> marked_lines;
    QStringList shown_files;
    QStringList queued;
    int app_starts = 0;
    bool open_folder_ticked = false;
    bool encrypt_ticked = false;

    // Sets up the folders, the build state and the callbacks. NAMETAG has to equal package_name:
    // the script copies its APK to build/deploy/demo.apk, and the runner looks for the APK under
    // the package name.
    PackagerFixture() {
        fake = dir.path() + QStringLiteral("/fake");
        QDir().mkpath(fake + QStringLiteral("/bin"));
        QFile java(fake + QStringLiteral("/bin/java"));
        if (java.open(QIODevice::WriteOnly)) java.write(kFakeJava);
        java.close();
        // A newly written file has no execute permission, and without it the process could not be
        // started.
        java.setPermissions(java.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        QDir().mkpath(program_folder() + QStringLiteral("/sdk/tools/lib"));
        s().jdk_folder = fake;
        s().build_type = 1;
        // Set as if a build were under way, so that the tests can see the run clear it.
        s().build_running = true;
        project.package_name = QStringLiteral("demo");
        project.project_app_name = QStringLiteral("演示");
        s().environment.set(QStringLiteral("FAKE_DIR"), fake);
        s().environment.set(QStringLiteral("PROJECT"), work());
        s().environment.set(QStringLiteral("NAMETAG"), QStringLiteral("demo"));
        s().environment.set(QStringLiteral("STOREPASS"), QStringLiteral("0"));
        BuildUi& ui = s().ui;
        // Returning false for this one name plays a module that has no item to select, which lets
        // a test check that marking goes on regardless.
        ui.select_error_module = [this](const QString& m) { selected_modules << m; return m != QStringLiteral("无此模块"); };
        ui.mark_error_line = [this](int line) { marked_lines << line; };
        ui.show_file_in_explorer = [this](const QString& p) { shown_files << p; return true; };
        ui.open_apk_folder_ticked = [this] { return open_folder_ticked; };
        ui.encrypt_release_ticked = [this] { return encrypt_ticked; };
        ui.queue_apk_for_encryption = [this](const QString& a, const QString& b, const QString& k, const QString& p, const QString& al) {
            queued = {a, b, k, p, al};
            return true;
        };
        s().later.start_app_on_device = [this] { ++app_starts; };
        // These two folders are made so that their removal at the end of a run can be observed.
        QDir().mkpath(work() + QStringLiteral("/src"));
        QDir().mkpath(work() + QStringLiteral("/runtime"));
    }
    // QVERIFY returns only from this helper. A failed write is recorded as a test failure, but the
    // calling test carries on.
    void put(const char* name, const QByteArray& bytes) { QVERIFY(test_write(fake + QLatin1Char('/') + QString::fromUtf8(name), bytes)); }
    // Text is stored as GBK because the runner decodes the child's output as such. A non-empty
    // later part goes to out2, which the script prints 0.3 seconds after the first.
    void output(const QString& text, const QString& later = {}) {
        put("out", gbk_encode(text));
        if (!later.isEmpty()) put("out2", gbk_encode(later));
    }
    // The space after \x04 is needed: a hex escape takes in as many hex digits as follow, so the a
    // of apk would otherwise become part of it. The verdict test compares the delivered copy with
    // these same bytes.
    void leave_apk() { put("apk", "PK\x03\x04 apk"); }
    // A file that is missing gives an empty list, so a script that never ran fails the comparison
    // instead of passing unnoticed. Empty lines are skipped, so an empty argument would not show
    // up here.
    QStringList fake_file_lines(const char* name) const {
        QFile f(fake + QLatin1Char('/') + QString::fromUtf8(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    }
    // The app name is fixed here as the one the constructor sets, so the path does not follow a
    // test that changes project_app_name.
    QString delivered(const char* prefix) const {
        return project.project_file_folder + QLatin1Char('/') + QString::fromUtf8(prefix) + QStringLiteral("演示.apk");
    }
    void run() { run_packager_and_parse_output(s(), project.project_ini_path(), program_folder() + QStringLiteral("/sdk/tools/lib")); }
};

// A full run without errors: compiling, dexing, packaging, signing. It is only the text; the APK
// has to be left separately, and without one the same output counts as a failed build.
const QString kGood = kCompile + QStringLiteral("正在生成文件：classes.dex\n正在打包工程：demo\n正在执行签名：demo.apk\n");

}  // namespace

class PackagerRunTest : public QObject {
    Q_OBJECT
private slots:
    // The line rules, fed whole lines as the runner hands them on.
    void line_rules_data() {
        // Each row gives the lines in order and the whole text the pane should hold after them. A
        // phase line is followed by an extra line end, which is why the expected texts have a
        // blank line after dex, pack and sign.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("pane");
        const QString dex = QStringLiteral("正在生成文件：classes.dex\r\n");
        const QString pack = QStringLiteral("正在打包工程：demo\r\n");
        const QString sign = QStringLiteral("正在执行签名：demo.apk\r\n");
        QTest::newRow("before compiling only the phase lines")
            << QStringList{"Picked up JAVA_TOOL_OPTIONS: x\r\n", dex} << dex + "\r\n";
        QTest::newRow("compile lines and plain lines shown")
            << QStringList{kCompile, "note\r\n"} << kCompile + "note\r\n";
        // The length includes the line end: "a\r\n" is three characters and goes, "ab\r\n" is four
        // and stays.
        QTest::newRow("three bytes or fewer dropped")
            << QStringList{kCompile, "\r\r\n", "a\r\n", "ab\r\n"} << kCompile + "ab\r\n";
        // The extra carriage return is kept as it came, not trimmed to a normal line end.
        QTest::newRow("the child's own cr lf")
            << QStringList{kCompile, "ab\r\r\n"} << kCompile + "ab\r\r\n";
        // Between dex and pack both the class line and the repeated dex line vanish. After
        // signing, the classes.dex and lib/ lines are dropped as well, while "signed" is plain
        // text and comes through without an added blank line.
        QTest::newRow("each phase once, in order, the rest of dexing dropped")
            << QStringList{kCompile, dex, "processing x.class\r\n", dex, pack, sign, "=> classes.dex\r\n", "lib/armeabi/a.so\r\n", "signed\r\n"}
            << kCompile + dex + "\r\n" + pack + "\r\n" + sign + "\r\nsigned\r\n";
        QTest::newRow("a later marker before an earlier one is plain")
            << QStringList{kCompile, pack, dex} << kCompile + pack + "\r\n" + dex + "\r\n";
        // The error count that follows is left out of the pane, since the failure line has already
        // given the cause.
        QTest::newRow("dex failure is a phase line")
            << QStringList{kCompile, dex, QStringLiteral("错误：生成classes.dex文件失败\r\n"), QStringLiteral("错误个数：1\r\n")}
            << kCompile + dex + "\r\n" + QStringLiteral("错误：生成classes.dex文件失败\r\n\r\n");
        // The advice replaces the exception line altogether.
        QTest::newRow("crash advice") << QStringList{kCompile, "UNEXPECTED TOP-LEVEL EXCEPTION:\r\n"} << kCompile + packager_crash_advice();
        QTest::newRow("dx stack dropped") << QStringList{kCompile, "\tat com.android.dx.Main.run(Main.java:1)\r\n"} << kCompile;
        QTest::newRow("while working on block decoded")
            << QStringList{kCompile, "...while working on block \\u4e2d\\u6587\r\n"}
            << kCompile + QStringLiteral("...while working on block 中文\r\n");
        QTest::newRow("noise before dexing dropped")
            << QStringList{kCompile, "warning: Ignoring InnerClasses attribute\r\n", "broken compiler.)\r\n"} << kCompile;
        // While compiling, the count line is shown too; once dexing has begun it is not, as the
        // dex failure row shows.
        QTest::newRow("error lines shown")
            << QStringList{kCompile, QStringLiteral("错误：主窗口代码：第12行：缺少结束 事件\r\n"), QStringLiteral("错误个数：1\r\n")}
            << kCompile + QStringLiteral("错误：主窗口代码：第12行：缺少结束 事件\r\n错误个数：1\r\n");
        QTest::newRow("an exception before signing is shown")
            << QStringList{kCompile, "Exception in thread \"main\" x\r\n"} << kCompile + "Exception in thread \"main\" x\r\n";
        // The same exception text that is shown before signing is swallowed after the signing
        // line. The runner then puts its own message about the certificate in its place.
        QTest::newRow("signing failure ends the output")
            << QStringList{kCompile, dex, pack, sign, "Exception in thread \"main\" java.io.IOException\r\n"}
            << kCompile + dex + "\r\n" + pack + "\r\n" + sign + "\r\n";
    }
    // The classifier remembers the phase it has reached, so one object takes all lines of a row in
    // order, and a new object is made for each row.
    void line_rules() {
        QFETCH(QStringList, lines);
        QFETCH(QString, pane);
        PackagerOutput out(QStringLiteral("/w/build/deploy/demo.apk"));
        QString shown;
        for (const QString& line : lines) shown += out.classify(line).shown;
        QCOMPARE(shown, pane);
    }

    void flags_and_error_lines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("one error") << QStringLiteral("错误：主窗口代码：第12行：缺少结束") << QStringLiteral("主窗口代码") << QList<int>{12};
        QTest::newRow("two modules, first named, every line")
            << QStringLiteral("错误：主窗口代码：第3行：a 错误：窗口1代码：第7行：b") << QStringLiteral("主窗口代码") << QList<int>{3, 7};
        QTest::newRow("no module") << QStringLiteral("错误：文件缺失") << QString() << QList<int>{};
        // A line number that cannot be read does not lose the module: the module is still
        // reported, with no lines to mark.
        QTest::newRow("not a number") << QStringLiteral("错误：线程1：第x行：y") << QStringLiteral("线程1") << QList<int>{};
        // One leading space is enough for the line not to count as an error line, so neither
        // module nor number is taken from it.
        QTest::newRow("not at the start") << QStringLiteral(" 错误：主窗口代码：第2行：y") << QString() << QList<int>{};
    }
    void flags_and_error_lines() {
        QFETCH(QString, line);
        QFETCH(QString, module);
        QFETCH(QList<int>, numbers);
        PackagerOutput out(QStringLiteral("/w/build/deploy/demo.apk"));
        out.classify(kCompile);
        const PackagerLineAction a = out.classify(line + QStringLiteral("\r\n"));
        QCOMPARE(a.error_module, module);
        QCOMPARE(a.error_lines, numbers);
    }

    // The flag depends on the path given to the constructor. The same refusal for other.apk is
    // shown as plain text and leaves access_denied unset; for demo.apk the advice is added after
    // the line.
    void access_denied_names_the_apk() {
        PackagerOutput out(QStringLiteral("/w/build/deploy/demo.apk"));
        out.classify(kCompile);
        QVERIFY(out.classify(QStringLiteral("Failed to create '/w/build/deploy/other.apk' : 拒绝访问。\r\n")).shown.startsWith("Failed"));
        QVERIFY(!out.access_denied);
        const QString line = QStringLiteral("Failed to create '/w/build/deploy/demo.apk' : 拒绝访问。\r\n");
        QCOMPARE(out.classify(line).shown, line + QStringLiteral("\r\n没有文件操作权限，请重启Qiv！！！"));
        QVERIFY(out.access_denied);
    }

    // The APK the packager leaves: named by 英文包名 as stored (the app's package is "com." and
    // that name, so a stored "com.x" is the package com.com.x and its APK com.x.apk).
    void apk_path_data() {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("apk");
        QTest::newRow("plain") << "qiv.hello" << "/w/build/deploy/qiv.hello.apk";
        QTest::newRow("with com.") << "com.qiv.hello" << "/w/build/deploy/com.qiv.hello.apk";
        // Guards against treating a name that merely begins with the letters com as one that
        // begins with "com.".
        QTest::newRow("com without its point") << "community.x" << "/w/build/deploy/community.x.apk";
    }
    void apk_path() {
        QFETCH(QString, package);
        QFETCH(QString, apk);
        QCOMPARE(built_apk_path(QStringLiteral("/w"), package), apk);
    }

    void unicode_escapes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("one") << QStringLiteral("a\\u4e2db") << QStringLiteral("a中b");
        QTest::newRow("upper case, at the ends") << QStringLiteral("\\u4E2D\\u6587") << QStringLiteral("中文");
        QTest::newRow("none") << QStringLiteral("a\\b u4e2d") << QStringLiteral("a\\b u4e2d");
        QTest::newRow("too short or not hex kept") << QStringLiteral("x\\u12 \\uzzzz") << QStringLiteral("x\\u12 \\uzzzz");
    }
    void unicode_escapes() {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(decode_unicode_escapes(text), decoded);
    }

    // A match ends at the first closing mark, so "[a]]" gives a and not "a]". It does not cross a
    // line end, and the brackets used as marks are taken literally although they have a meaning in
    // regular expressions.
    void texts_between_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("in order") << QStringLiteral("[a] x [b]") << QStringList{"a", "b"};
        QTest::newRow("shortest") << QStringLiteral("[a]]") << QStringList{"a"};
        QTest::newRow("within one line") << QStringLiteral("[a\nb]") << QStringList{};
        QTest::newRow("pattern characters literal") << QStringLiteral("[.*] (x)") << QStringList{".*"};
    }
    void texts_between() {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QCOMPARE(find_all_between(text, QStringLiteral("["), QStringLiteral("]")), found);
    }

    // 内存: 768 written when missing or empty, any other text used as it stands; the command
    // line, the working folder and the environment the packager gets.
    void memory_and_command_line_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("used");
        QTest::newRow("missing") << QString() << QStringLiteral("768");
        QTest::newRow("1024") << QStringLiteral("1024") << QStringLiteral("1024");
    }
    // When nothing is stored, the config file is left unwritten before the run, so reading 768
    // back afterwards proves that the run itself wrote the default.
    void memory_and_command_line() {
        QFETCH(QString, stored);
        QFETCH(QString, used);
        PackagerFixture f;
        const QString config = f.program_folder() + QStringLiteral("/config.ini");
        if (!stored.isEmpty()) QVERIFY(ini_write(config, QStringLiteral("编译"), QStringLiteral("内存"), stored));
        // A value found nowhere else, so that the checks below can tell that the password travels
        // in the environment and not in the arguments, which other processes may be able to list.
        f.s().environment.set(QStringLiteral("STOREPASS"), QStringLiteral("pw-only-here"));
        f.output(kGood);
        f.run();
        const QString tools = f.program_folder() + QStringLiteral("/sdk/tools/lib");
        // Java takes options only before the jar's name. What follows the name, here the project
        // file and the token, goes to the packager as its own arguments, so the order is part of
        // the check.
        QCOMPARE(f.fake_file_lines("args"), (QStringList{"-jar", "-Xms64m", "-Xmx" + used + "m", tools + "/jstat.exe",
                                                         f.project.project_ini_path(), packager_token()}));
        QCOMPARE(ini_read(config, QStringLiteral("编译"), QStringLiteral("内存")), used);
        // The script reports its folder with pwd, which may resolve symbolic links in the
        // temporary path, so the expected path is resolved too.
        QCOMPARE(f.fake_file_lines("cwd"), QStringList{QFileInfo(tools).canonicalFilePath()});
        QVERIFY(f.fake_file_lines("env").contains(QStringLiteral("STOREPASS=pw-only-here")));
        QVERIFY(!f.fake_file_lines("args").join(' ').contains(QStringLiteral("pw-only-here")));
    }

    // The outcome of a run: what the pane ends with, whether the APK is delivered.
    void verdicts_data() {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("out2");  // printed after a pause: the rest of a split line
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("apk");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QString>("pane_end");
        QTest::newRow("success") << kGood << QString() << 0 << true << true << QStringLiteral("正在执行签名：demo.apk\r\n\r\n");
        // Neither half is a compile line by itself. If reads were classified as they arrive, the
        // compile phase would never be recognised and the build would fail with the unknown-cause
        // message.
        QTest::newRow("compile line split between reads")
            << QStringLiteral("正在编译") << QStringLiteral("代码：主窗口代码\n正在生成文件：classes.dex\n") << 0 << true << true
            << QStringLiteral("classes.dex\r\n\r\n");
        // With no compile line and no error line seen, the cause is reported as unknown.
        QTest::newRow("nothing compiled") << QStringLiteral("Error: Unable to access jarfile\n") << QString() << 1 << false << false
                                          << QStringLiteral("编译失败，失败原因未知，请联系Qiv技术人员！");
        // Exit code 0 and an APK on disk do not outweigh a reported error: the count alone makes
        // the build fail. It arrives in two reads, so it also has to be joined before it is
        // recognised.
        QTest::newRow("error count, split between reads, with an apk left")
            << kCompile + QStringLiteral("错误：主窗口代码：第2行：x\n错误") << QStringLiteral("个数：1\n") << 0 << true << false
            << QStringLiteral("错误个数：1\r\n");
        QTest::newRow("dex failure") << kCompile + QStringLiteral("正在生成文件：classes.dex\n错误：生成classes.dex文件失败\n错误个数：1\n")
                                     << QString() << 1 << false << false << QStringLiteral("错误：生成classes.dex文件失败\r\n\r\n");
        // %W stands for the work folder, whose path is known only once the fixture exists; the
        // test body fills it in.
        QTest::newRow("access denied") << kCompile + QStringLiteral("正在执行签名：demo.apk\nFailed to create '%W/build/deploy/demo.apk' : 拒绝访问。\n")
                                       << QString() << 1 << false << false << QStringLiteral("没有文件操作权限，请重启Qiv！！！");
        // Each way the packager fails is said in the pane, its own error lines in every phase.
        QTest::newRow("an error line before compiling") << QStringLiteral("错误：打包程序的启动参数无效\n") << QString() << 2 << false << false
                                                        << QStringLiteral("错误：打包程序的启动参数无效\r\n");
        QTest::newRow("an error line after dexing")
            << kCompile + QStringLiteral("正在生成文件：classes.dex\n正在打包工程：demo\n错误：版本序号(versionCode)只能为整数：1.5\n错误个数：1\n")
            << QString() << 1 << false << false << QStringLiteral("正在打包工程：demo\r\n\r\n错误：版本序号(versionCode)只能为整数：1.5\r\n");
        // The count line is not shown after dexing, so without a message of the runner's own the
        // user would see a failed build with no reason.
        QTest::newRow("an error count alone after dexing") << kCompile + QStringLiteral("正在生成文件：classes.dex\n错误个数：1\n") << QString() << 1
                                                           << true << false << QStringLiteral("编译失败，打包程序报告了错误，但没有给出原因！");
        QTest::newRow("no error but no apk") << kGood << QString() << 0 << false << false
                                             << QStringLiteral("编译失败，打包程序没有生成APK文件！");
        // An exit code other than 0 fails the build even when the output looks good and the APK is
        // there; the code is named in the message.
        QTest::newRow("an apk but exit code 3") << kGood << QString() << 3 << true << false
                                                << QStringLiteral("编译失败，打包程序异常结束（退出代码：3）！");
    }
    // Runs one scripted outcome and checks the whole result together: pane, flags, app start,
    // clean-up and delivered file.
    void verdicts() {
        QFETCH(QString, out);
        QFETCH(QString, out2);
        QFETCH(int, code);
        QFETCH(bool, apk);
        QFETCH(bool, succeeded);
        QFETCH(QString, pane_end);
        PackagerFixture f;
        out.replace(QStringLiteral("%W"), f.work());
        f.output(out, out2);
        f.put("code", QByteArray::number(code));
        if (apk) f.leave_apk();
        // It serves both outcomes: a success has to replace a file that already exists, and a
        // failure has to leave it untouched.
        QVERIFY(test_write(f.delivered("调试版_"), "stale"));  // an earlier build's copy
        f.s().run_after_build = true;
        f.run();
        QVERIFY2(f.pane.endsWith(pane_end), qPrintable(f.pane));
        QCOMPARE(f.s().build_succeeded, succeeded);
        QCOMPARE(f.app_starts, succeeded ? 1 : 0);  // compile-and-run goes on only after a success
        // Both flags are cleared after success and failure alike, so a leftover run_after_build
        // cannot start the app after a later plain build.
        QVERIFY(!f.s().build_running && !f.s().run_after_build);
        QVERIFY(!f.exists(QStringLiteral("src")) && !f.exists(QStringLiteral("runtime")));
        QFile copy(f.delivered("调试版_"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), succeeded ? QByteArray("PK\x03\x04 apk") : QByteArray("stale"));
    }

    // On a signing failure the packager is ended and waited for before src and runtime go: it
    // never writes into them afterwards.
    void a_signing_failure_ends_the_packager_first() {
        PackagerFixture f;
        f.output(kGood + QStringLiteral("Exception in thread \"main\" java.io.IOException: Keystore was tampered with\n"));
        // The script tests only that this file exists. It then sleeps for 2 seconds and writes
        // into src, recreating the folder if it has been removed.
        f.put("late", "1");
        f.put("code", "1");
        f.run();
        QVERIFY(f.pane.endsWith(QStringLiteral("编译失败，签名证书信息有误，请检查相关信息！")));
        QVERIFY(!f.pane.contains(QStringLiteral("Keystore was tampered")));
        QVERIFY(!f.s().build_succeeded);
        // Longer than the script's 2 seconds, so a packager still alive would have written
        // finished and src/late by now. Checking sooner would prove nothing.
        QThread::sleep(3);
        QVERIFY(!f.exists(QStringLiteral("src")));
        QVERIFY2(!QFileInfo::exists(f.fake + QStringLiteral("/finished")), "the packager ran on to its end");
    }

    // Error lines go to the module (公用模块代码 is the item 公用模块) and mark every line, in
    // the document shown whether or not an item was found.
    void errors_select_and_mark() {
        PackagerFixture f;
        f.output(kCompile + QStringLiteral("错误：公用模块代码：第1行：a\n错误：无此模块：第4行：b 错误：主窗口代码：第9行：c\n错误：主窗口代码：第0行：d\n错误个数：4\n"));
        f.run();
        QCOMPARE(f.selected_modules, (QStringList{"公用模块", "无此模块", "主窗口代码"}));
        QCOMPARE(f.marked_lines, (QList<int>{0, 3, 8}));
        QVERIFY(!f.s().build_succeeded);
    }

    // The copy's name and what follows it: the file manager when ticked, the protection queue
    // for a release build when ticked, with the signing values of the build.
    void delivery_and_hand_over_data() {
        QTest::addColumn<int>("build_type");
        QTest::addColumn<bool>("open_folder");
        QTest::addColumn<bool>("encrypt");
        QTest::addColumn<QString>("copy_prefix");
        QTest::addColumn<bool>("queued");
        QTest::newRow("debug, nothing ticked") << 1 << false << false << QStringLiteral("调试版_") << false;
        // Encryption is for release builds: ticking it has no effect on a debug build, while the
        // folder is still shown.
        QTest::newRow("debug, both ticked") << 1 << true << true << QStringLiteral("调试版_") << false;
        QTest::newRow("release, both ticked") << 2 << true << true << QStringLiteral("发布版_") << true;
        QTest::newRow("release, encrypt not ticked") << 2 << false << false << QStringLiteral("发布版_") << false;
    }
    void delivery_and_hand_over() {
        QFETCH(int, build_type);
        QFETCH(bool, open_folder);
        QFETCH(bool, encrypt);
        QFETCH(QString, copy_prefix);
        QFETCH(bool, queued);
        PackagerFixture f;
        f.s().build_type = build_type;
        f.s().signing_keystore_path = QStringLiteral("/k/temp.keystore");
        f.s().signing_key_alias = QStringLiteral("别名");
        f.s().signing_key_password = QStringLiteral("pw");
        f.open_folder_ticked = open_folder;
        f.encrypt_ticked = encrypt;
        f.output(kGood);
        f.leave_apk();
        f.run();
        QVERIFY(f.s().build_succeeded);
        const QString copy = f.delivered(copy_prefix.toUtf8().constData());
        QVERIFY(QFileInfo(copy).isFile());
        QCOMPARE(f.shown_files, open_folder ? QStringList{copy} : QStringList{});
        // The queue gets the app name, the copy's path without its last four characters (.apk),
        // the keystore, the password and the alias, in that order. The order matters because all
        // five are plain strings and a swap would compile.
        QCOMPARE(f.queued, queued ? (QStringList{"演示", copy.chopped(4), "/k/temp.keystore", "pw", "别名"}) : QStringList{});
        QCOMPARE(f.app_starts, 0);  // 编译(&C): no start
    }

    // A copy that cannot be made is a failed build: the app name that would leave the folder,
    // a folder standing where the copy goes.
    void a_copy_that_cannot_be_made_fails_data() {
        QTest::addColumn<QString>("app_name");
        QTest::addColumn<bool>("folder_in_the_way");
        QTest::addColumn<QString>("pane_end");
        // Joined to the prefix, this name would contain a path separator and so point to another
        // folder. The run refuses it and names it in the pane.
        QTest::newRow("app name with a folder") << QStringLiteral("../演示") << false << QStringLiteral("应用名称不能用作文件名：../演示");
        QTest::newRow("a folder in the way") << QStringLiteral("演示") << true << QStringLiteral("调试版_演示.apk");
    }
    void a_copy_that_cannot_be_made_fails() {
        QFETCH(QString, app_name);
        QFETCH(bool, folder_in_the_way);
        QFETCH(QString, pane_end);
        PackagerFixture f;
        f.project.project_app_name = app_name;
        // The inner folder x makes the obstacle non-empty, so it cannot be cleared away by a
        // simple remove before copying.
        if (folder_in_the_way) QVERIFY(QDir().mkpath(f.delivered("调试版_") + QStringLiteral("/x")));
        f.output(kGood);
        f.leave_apk();
        // Asked for so that the count of 0 below means something: the packager itself succeeded,
        // and only the failed copy holds back the start.
        f.s().run_after_build = true;
        f.run();
        QVERIFY2(f.pane.endsWith(pane_end), qPrintable(f.pane));
        QVERIFY(!f.s().build_succeeded);
        QCOMPARE(f.app_starts, 0);
        QVERIFY(!QFileInfo::exists(f.project.project_file_folder + QStringLiteral("/../调试版_演示.apk")) ||
                QFileInfo(f.project.project_file_folder + QStringLiteral("/../调试版_演示.apk")).isDir());
    }

    // A packager that cannot start: the unknown-cause message, the build ended.
    void no_launcher() {
        // The JDK folder does not exist, so the process never starts and there is no output or
        // exit code to judge by. The run still has to finish the build and clear its flags, or the
        // program would go on believing that a build is running.
        PackagerFixture f;
        f.s().jdk_folder = f.dir.path() + QStringLiteral("/no-jdk");
        f.s().run_after_build = true;
        f.run();
        QVERIFY(f.pane.endsWith(QStringLiteral("编译失败，失败原因未知，请联系Qiv技术人员！")));
        QVERIFY(!f.s().build_succeeded && !f.s().build_running && !f.s().run_after_build);
    }
};

// The test class is declared in a cpp file, so the code moc generates for it has to be included
// here, after the class.
QTEST_MAIN(PackagerRunTest)
#include "test_packager_run.moc"
