/*
 * Feeds lines of Android debug bridge output and candidate package names to the packaging code and
 * compares the results with fixed expectations. Each test is a pair of slots: the one ending in
 * _data fills a table, and QtTest then calls its partner once per row, where QFETCH reads the
 * columns by name and type. The functions under test take plain strings and return their answer,
 * so the rows share no state and their order does not matter. A new wording of the bridge is
 * covered by adding a row, not a slot.
 */
#include <QtTest>

#include "packaging/adb_messages.h"
#include "packaging/build_session.h"

using namespace qiv;

class AdbMessagesTest : public QObject {
    Q_OBJECT
private slots:
    // Text around a match has to survive. In the first row two pieces are replaced separately,
    // "Failure" and the bracketed code, while the blank between them and the CR LF come through
    // untouched.
    void translates_each_row_in_place_data() {
        QTest::addColumn<QString>("bridge");
        QTest::addColumn<QString>("shown");
        QTest::newRow("failure and reason") << "Failure [INSTALL_FAILED_ALREADY_EXISTS]\r\n"
                                            << QStringLiteral("失败！ 应用已经存在，请先卸载再安装！\r\n");
        // Only the middle of the line is replaced: the leading "* " stays, and so does " on port
        // 5037 *", in English.
        QTest::newRow("daemon between words") << "* daemon not running. starting it now on port 5037 *"
                                              << QStringLiteral("* 连接器未运行，现在开始启动…… on port 5037 *");
        QTest::newRow("device list") << "List of devices attached" << QStringLiteral("已连接设备列表如下：");
        // Clashing certificates get the same advice as an app that is already installed, because
        // uninstalling it first is the way out in both cases.
        QTest::newRow("certificates") << "[INSTALL_PARSE_FAILED_INCONSISTENT_CERTIFICATES]" << QStringLiteral("应用已经存在，请先卸载再安装！");
        QTest::newRow("no certificates") << "[INSTALL_PARSE_FAILED_NO_CERTIFICATES]" << QStringLiteral("无效的签名证书文件！");
        QTest::newRow("storage") << "[INSTALL_FAILED_INSUFFICIENT_STORAGE]" << QStringLiteral("设备内存空间不够，无法安装！");
        QTest::newRow("two devices") << "error: more than one device and emulator"
                                     << QStringLiteral("错误：发现多余的设备！请拔除手机USB连接或者关闭模拟器！");
        QTest::newRow("offline") << "error: device offline" << QStringLiteral("错误：无法连接到设备！请重试或重启模拟器！");
        QTest::newRow("not found") << "error: device not found" << QStringLiteral("错误：没有发现可连接到的设备！请重试或重启模拟器！");
        QTest::newRow("no devices, today's wording") << "error: no devices/emulators found"
                                                     << QStringLiteral("错误：没有发现可连接到的设备！请重试或重启模拟器！");
        QTest::newRow("more than one, today's wording") << "error: more than one device/emulator"
                                                        << QStringLiteral("错误：发现多余的设备！请拔除手机USB连接或者关闭模拟器！");
        QTest::newRow("started") << "daemon started successfully" << QStringLiteral("连接器启动成功！");
        // In this wording the address goes with the replaced text, so nothing of "starting now at
        // tcp:5037" is left, but the leading "* " and the line end are.
        QTest::newRow("daemon, today's wording") << "* daemon not running; starting now at tcp:5037\r\n"
                                                 << QStringLiteral("* 连接器未运行，现在开始启动……\r\n");
        // Matching is case-sensitive: "Success" is translated in the next row, "success" is passed
        // through as it came.
        QTest::newRow("case matters") << "success" << "success";
        QTest::newRow("twice") << "Success Success" << QStringLiteral("完成！ 完成！");
        // The path is recognised only as work folder + /build/deploy/ + project name + .apk, here
        // /w/s1 and demo. The next row differs in the folder alone and must come back unchanged.
        QTest::newRow("built apk missing") << "can't find '/w/s1/build/deploy/demo.apk' to install"
                                           << QStringLiteral("没有找到apk文件，请重试！");
        QTest::newRow("another apk missing") << "can't find '/w/other/build/deploy/demo.apk' to install"
                                             << "can't find '/w/other/build/deploy/demo.apk' to install";
    }
    void translates_each_row_in_place() {
        QFETCH(QString, bridge);
        QFETCH(QString, shown);
        QCOMPARE(translate_adb_text(bridge, QStringLiteral("/w/s1"), QStringLiteral("demo")), shown);
    }

    // The bridge's lines that say no device can be reached, older and today's: the pane's line
    // for each; none for any other line, a device log's among them.
    void device_problems_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        // These expectations end in CR LF, unlike most rows of the table above: the answer is a
        // complete line for the pane.
        const QString none = QStringLiteral("错误：没有发现可连接到的设备！请重试或重启模拟器！\r\n");
        const QString no_connection = QStringLiteral("错误：无法连接到设备！请重试或重启模拟器！\r\n");
        const QString more = QStringLiteral("错误：发现多余的设备！请拔除手机USB连接或者关闭模拟器！\r\n");
        QTest::newRow("waiting") << "- waiting for device -\r\n" << none;
        QTest::newRow("none") << "error: no devices/emulators found\r\n" << none;
        // The same ending behind a longer prefix must give the same answer as the plain "error:"
        // line before it.
        QTest::newRow("none, feature set") << "adb: error: failed to get feature set: no devices/emulators found\r\n" << none;
        QTest::newRow("not found") << "error: device not found\r\n" << none;
        QTest::newRow("offline") << "error: device offline\r\n" << no_connection;
        QTest::newRow("offline, feature set") << "adb: error: failed to get feature set: device offline\r\n" << no_connection;
        // An unauthorized device has no text of its own and shares the one for an offline device.
        QTest::newRow("unauthorized") << "error: device unauthorized.\r\n" << no_connection;
        QTest::newRow("more than one") << "error: more than one device/emulator\r\n" << more;
        QTest::newRow("more than one, older") << "error: more than one device and emulator\r\n" << more;
        // Two known phrases occur in this line, yet the answer is empty. Searching for a phrase
        // anywhere in the line would therefore be too loose.
        QTest::newRow("a device log's line") << "I/Tag(  61): - waiting for device - no devices/emulators found\r\n" << QString();
        QTest::newRow("install goes on") << "Performing Push Install\r\n" << QString();
        // It starts with "adb: error:" like the feature set rows, so that prefix alone must not
        // count as a device problem.
        QTest::newRow("another error") << "adb: error: failed to read copy response\r\n" << QString();
    }
    void device_problems() {
        QFETCH(QString, line);
        QFETCH(QString, shown);
        // QString() and an empty string compare equal here, so a row with no problem passes with
        // either.
        QCOMPARE(adb_device_problem_text(line), shown);
    }

    // One part is enough, and digits and underscores may follow a letter. The refused rows each
    // show one reason: "abc..def" has an empty part between its dots, "abc." an empty last one,
    // and in "abc.2d" the second part starts with a digit.
    void package_names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::newRow("one part") << "demo" << true;
        QTest::newRow("two parts") << "abc.def_2" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("empty part") << "abc..def" << false;
        QTest::newRow("trailing dot") << "abc." << false;
        QTest::newRow("leading digit") << "abc.2d" << false;
        QTest::newRow("blank") << "ab c" << false;
        QTest::newRow("shell text") << "x;rm" << false;
        QTest::newRow("path") << "../x" << false;
        // Java itself allows such letters in identifiers, but this check refuses them.
        QTest::newRow("chinese") << QStringLiteral("演示") << false;
    }
    void package_names() {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QCOMPARE(is_java_package_name(name), ok);
    }
};

QTEST_GUILESS_MAIN(AdbMessagesTest)
#include "test_adb_messages.moc"
