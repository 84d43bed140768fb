/*
 * Covers the parts of a device run that need no device. Four tables feed single functions: the log
 * line classifier, the logcat arguments, the file name check and the byte limit of the text box.
 * The remaining tests write a small shell script into a temporary folder and run it through
 * run_tool with a ToolRunEnd attached, whose end() is called from the line handler, before the
 * run, or not at all. The script reports the pid of its own background child, so the test can
 * watch that process disappear as well.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "packaging/device_run.h"
#include "common/process_runner.h"
#include "support/process_alive.h"

using namespace qiv;
using qiv::test::process_alive;

namespace {

// A shell script in the test's folder, made executable.
QString write_script(const QTemporaryDir& dir, const QByteArray& body) {
    // The name is fixed, so a folder holds one script at a time and a second call replaces the
    // first.
    const QString path = dir.path() + QStringLiteral("/child.sh");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write("#!/bin/sh\n" + body);
    f.close();
    // The script is started directly as the run's program, so it needs the owner's execute bit as
    // well as the #!/bin/sh line.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Takes the first line that begins with the label and a space: "grandchild 123\r\n" loses 11
// characters in front and its line end in trimmed(), giving 123. The result is 0 both when no such
// line came and when the rest is no number, so a check for > 0 covers both.
qint64 pid_in(const QStringList& lines, const QString& label) {
    for (const QString& line : lines)
        if (line.startsWith(label + QLatin1Char(' '))) return line.mid(label.size() + 1).trimmed().toLongLong();
    return 0;
}

}  // namespace

class DeviceRunTest : public QObject {
    Q_OBJECT
private slots:
    // The device log of a debug run, line by line: nothing before the first activity, that line
    // replaced, the activity manager's lines renamed, an end line closing the run.
    void log_lines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("ends_at");  // index of the line that ends the run, -1 none
        const QString displayed = QStringLiteral("I/ActivityManager(  61): Displayed activity com.x/com.qiv.runtime.android.mainActivity: 900 ms\r\n");
        // The second line here would end a run that had started; before the first activity it must
        // neither show nor end anything.
        QTest::newRow("nothing before the first activity")
            << QStringList{"D/dalvikvm(  70): GC\r\n", "I/ActivityManager(  61): Process com.x (pid 9) has died.\r\n"} << QString() << -1;
        QTest::newRow("first activity") << QStringList{"junk\r\n", displayed} << QStringLiteral("APK启动成功\r\n") << -1;
        // The padding after the bracket goes with the name: "I/ActivityManager(  61)" turns into
        // "输出(61)". Lines of other tags keep theirs, as the System.out line shows.
        QTest::newRow("informational and warning lines renamed")
            << QStringList{displayed, "I/ActivityManager(  61): Start proc\r\n", "W/ActivityManager(  61): Slow\r\n",
                           QStringLiteral("I/System.out( 300): 你好\r\n")}
            << QStringLiteral("APK启动成功\r\n输出(61): Start proc\r\n警告(61): Slow\r\nI/System.out( 300): 你好\r\n") << -1;
        QTest::newRow("every occurrence renamed")
            << QStringList{displayed, "I/ActivityManager(  1) I/ActivityManager(  2)\r\n"}
            << QStringLiteral("APK启动成功\r\n输出(1) 输出(2)\r\n") << -1;
        QTest::newRow("forced stop ends")
            << QStringList{displayed, "I/ActivityManager(  61): Force stopping package com.x uid=1\r\n", "after\r\n"}
            << QStringLiteral("APK启动成功\r\nAPK被强制停止，运行完毕！\r\n") << 1;
        // The package that dies is not the com.x that was started, so the package name is not
        // compared with the running one.
        QTest::newRow("any com. process ending ends")
            << QStringList{displayed, "I/ActivityManager(  61): Process com.android.browser (pid 5) has died.\r\n"}
            << QStringLiteral("APK启动成功\r\nAPK进程结束，运行完毕！\r\n") << 1;
        QTest::newRow("a second first-activity line is shown as it is")
            << QStringList{displayed, displayed} << QStringLiteral("APK启动成功\r\n") + QString(displayed).replace(QStringLiteral("I/ActivityManager(  "), QStringLiteral("输出(")) << -1;
    }
    void log_lines() {
        QFETCH(QStringList, lines);
        QFETCH(QString, shown);
        QFETCH(int, ends_at);
        // The flag outlives the single line: it is handed to each call in turn, and the
        // classifier's answer depends on whether the first activity was already seen.
        bool started = false;
        QString pane;
        int ended = -1;
        // Feeding stops at the line that ends the run, as a reader would, so "after" in the forced
        // stop row never reaches the pane.
        for (int i = 0; i < lines.size() && ended < 0; ++i) {
            const LogLineStep step = classify_log_line(started, lines[i]);
            pane += step.shown;
            if (step.ends) ended = i;
        }
        QCOMPARE(pane, shown);
        QCOMPARE(ended, ends_at);
    }

    void log_filter_data() {
        QTest::addColumn<bool>("debug_only");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("debug output only") << true << QStringList{"logcat", "ActivityManager:I", "*:S"};
        QTest::newRow("whole log") << false << QStringList{"logcat"};
    }
    void log_filter() {
        QFETCH(bool, debug_only);
        QFETCH(QStringList, arguments);
        QCOMPARE(logcat_arguments(debug_only), arguments);
    }

    // Only letters, digits, "." and "_" reach the device as a file name.
    void pushable_names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "a.txt" << true;
        QTest::newRow("underscore and digits") << "My_File2.DB" << true;
        QTest::newRow("space") << "a b.txt" << false;
        QTest::newRow("hyphen") << "a-b.txt" << false;
        QTest::newRow("leading hyphen") << "-rf" << false;
        QTest::newRow("chinese") << QStringLiteral("图片.png") << false;
        // This character counts as a letter in Unicode, so a check built on QChar::isLetter would
        // let it through; the row pins the rule to ASCII letters.
        QTest::newRow("full-width letter") << QStringLiteral("ａ.txt") << false;
        QTest::newRow("empty") << "" << false;
        // "." and ".." consist of permitted characters only, so they have to be refused as whole
        // names.
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("semicolon") << "a;b" << false;
    }
    void pushable_names() {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QCOMPARE(is_pushable_file_name(name), ok);
    }

    // The box's 30000 bytes: GBK bytes, line ends as CR LF.
    void box_limit_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("piece");
        QTest::addColumn<bool>("overflows");
        // Leaves room for two bytes: "ab" reaches exactly 30000, "abc" makes 30001, and "a\n" also
        // makes 30001 because the line end is counted as CR LF.
        const QString full = QString(29998, QLatin1Char('x'));
        QTest::newRow("exactly full") << full << "ab" << false;
        QTest::newRow("one past") << full << "abc" << true;
        QTest::newRow("a line end counts two") << full << "a\n" << true;
        QTest::newRow("cr lf counts two") << full << "\r\n" << false;
        QTest::newRow("a chinese character counts two") << full << QStringLiteral("好") << false;
        QTest::newRow("chinese past") << full << QStringLiteral("好a") << true;
        // 15000 characters of two GBK bytes each fill the 30000 already, so counting characters
        // instead of bytes would miss this overflow.
        QTest::newRow("chinese box") << QString(15000, QChar(0x4F60)) << "a" << true;
    }
    void box_limit() {
        QFETCH(QString, box);
        QFETCH(QString, piece);
        QFETCH(bool, overflows);
        QCOMPARE(piece_overflows_box(box, piece), overflows);
    }

    // The log reader's child and what it started end together: when the line handler ends the
    // run, and when the child ends by itself. Its UTF-8 comes out whole.
    void a_child_group_ends_with_the_run_data() {
        QTest::addColumn<bool>("end_from_handler");
        QTest::newRow("ended from the handler") << true;
        QTest::newRow("child ends by itself") << false;
    }
    void a_child_group_ends_with_the_run() {
        QFETCH(bool, end_from_handler);
        QTemporaryDir dir;
        // $! is the pid of the background sleep, and the octal escapes are the UTF-8 bytes of 你好.
        // The sleep inherits the script's output, so the pipe stays open after the script exits.
        const QString script = write_script(dir, QByteArray("sleep 300 &\necho \"grandchild $!\"\nprintf '\\344\\275\\240\\345\\245\\275\\n'\necho end\n") +
                                                     (end_from_handler ? "sleep 300\n" : "exit 0\n"));
        ToolRunEnd end;
        ToolRun run{script, {}, dir.path(), std::nullopt};
        run.utf8_output = true;
        run.own_process_group = true;
        run.end = &end;
        QStringList lines;
        QElapsedTimer clock;
        clock.start();
        const ToolRunResult result = run_tool(run, [&](const QString& line) {
            lines << line;
            // The script writes a bare LF, but the handler receives the line with CR LF, so the
            // comparison needs both.
            if (end_from_handler && line == QStringLiteral("end\r\n")) end.end();
        });
        // Both sleeps last 300 seconds, so staying under 60 shows that the run waited for neither
        // of them.
        QVERIFY(clock.elapsed() < 60000);
        // The first line carries a pid that differs on each run and is checked separately below.
        QCOMPARE(lines.mid(1), (QStringList{QStringLiteral("你好\r\n"), "end\r\n"}));
        QCOMPARE(result.ended_early, end_from_handler);
        QCOMPARE(result.ok(), !end_from_handler);
        const qint64 grandchild = pid_in(lines, QStringLiteral("grandchild"));
        QVERIFY(grandchild > 0);
        // A killed process may take a moment to vanish, so this polls for up to five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!process_alive(grandchild), 5000);
        QVERIFY(!end.running());
    }

    // An end requested before the run: the child is never started.
    void an_end_before_the_run_starts_nothing() {
        QTemporaryDir dir;
        const QString marker = dir.path() + QStringLiteral("/ran");
        const QString script = write_script(dir, "touch \"" + marker.toUtf8() + "\"\n");
        ToolRunEnd end;
        end.end();
        ToolRun run{script, {}, dir.path(), std::nullopt};
        run.end = &end;
        const ToolRunResult result = run_tool(run, {});
        // Being ended early does not imply having started: the two flags are independent, and ok()
        // is false here too.
        QVERIFY(!result.started && result.ended_early && !result.ok());
        QVERIFY(!QFile::exists(marker));
    }
};

QTEST_GUILESS_MAIN(DeviceRunTest)
#include "test_device_run.moc"
