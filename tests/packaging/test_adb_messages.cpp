#include <QtTest>

#include "packaging/adb_messages.h"
#include "packaging/build_session.h"

using namespace qiv;

class AdbMessagesTest : public QObject {
    Q_OBJECT
private slots:
    void translates_each_row_in_place_data() {
        QTest::addColumn<QString>("bridge");
        QTest::addColumn<QString>("shown");
        QTest::newRow("failure and reason") << "Failure [INSTALL_FAILED_ALREADY_EXISTS]\r\n"
                                            << QStringLiteral("失败！ 应用已经存在，请先卸载再安装！\r\n");
        QTest::newRow("daemon between words") << "* daemon not running. starting it now on port 5037 *"
                                              << QStringLiteral("* 连接器未运行，现在开始启动…… on port 5037 *");
        QTest::newRow("device list") << "List of devices attached" << QStringLiteral("已连接设备列表如下：");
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
        QTest::newRow("case matters") << "success" << "success";
        QTest::newRow("twice") << "Success Success" << QStringLiteral("完成！ 完成！");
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
