#include <QtTest>

#include <QComboBox>
#include <QPlainTextEdit>

#include "packaging/build_session.h"
#include "packaging/packager_run.h"
#include "common/ini_file.h"
#include "shell/project_commands.h"
#include "shell/wiring_build.h"
#include "support/android_tools.h"
#include "test_wiring_fixture.h"

using namespace qiv;

// The examples built through the main window with the stand-in packaging program and the real
// Android tools: 编译(&C) leaves a signed APK beside the project file that aapt and apksigner
// accept, as a debug build and as a release build.
namespace {

using qiv::test::run_program;
using qiv::test::ToolOutput;

// Wrappers in front of the packager's tools (it takes them from QIV_<TOOL>): each run notes
// its arguments, so a password on any tool's command line is seen.
const QStringList kTools = {"aapt", "zipalign", "apksigner", "smali", "keytool"};
void wrap_tools(const QString& folder) {
    for (const QString& name : kTools) {
        QFile f(folder + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1/args.log'\nexec '%2' \"$@\"\n")
                    .arg(folder, QStandardPaths::findExecutable(name))
                    .toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        qputenv(("QIV_" + name.toUpper()).toLatin1().constData(), f.fileName().toUtf8());
    }
}

QString pane(DesignerSession& d) { return d.window().control<QPlainTextEdit>(QStringLiteral("编辑框_输出内容"))->toPlainText(); }

}  // namespace

class BuildEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    // The examples as shipped: each stores its 英文包名 without "com.", as the new-project
    // window does, and the APK's package puts "com." in front.
    void hello_world_data() {
        QTest::addColumn<QString>("example");
        QTest::addColumn<bool>("release");
        QTest::addColumn<QString>("app_name");
        QTest::addColumn<QString>("package");
        QTest::newRow("debug") << "初级例程/你好世界" << false << "你好世界" << "qiv.hello";
        QTest::newRow("release") << "初级例程/你好世界" << true << "你好世界" << "qiv.hello";
        QTest::newRow("windows and modules") << "中级例程/窗口与模块" << false << "窗口与模块" << "qiv.modules";
    }
    void hello_world() {
        QFETCH(QString, example);
        QFETCH(bool, release);
        QFETCH(QString, app_name);
        QFETCH(QString, package);
        const QString built = qiv::test::built_program_folder();
        // The shipped config.ini: its version opens the example.
        DesignerSession d({}, [](const QString& folder) { qiv::test::copy_shipped_config(folder); });
        QVERIFY2(QFileInfo(built + QStringLiteral("/sdk/tools/lib/jstat.exe")).isFile(), "the packaging program is not built");
        for (const char* sub : {"JDK6", "resource"})
            DesignerSession::copy_folder(built + QLatin1Char('/') + QString::fromLatin1(sub), d.folder.path() + QLatin1Char('/') + QString::fromLatin1(sub));
        QTemporaryDir tools;
        wrap_tools(tools.path());
        const QString project = d.projects.path() + QLatin1Char('/') + example.section(QLatin1Char('/'), -1) + QStringLiteral(".qiv");
        QVERIFY(QFile::copy(qiv::test::shipped_file(QStringLiteral("examples/") + example + QStringLiteral(".qiv")), project));
        d.commands().model().open_project(project, 1);
        QVERIFY2(d.project().project_open, qPrintable(d.messages.join('\n')));
        d.window().action(QStringLiteral("编译后打开APK位置(&G)"))->setChecked(false);
        d.window().action(QStringLiteral("编译发布版后自动加密APK(&E)"))->setChecked(false);

        const QString password = qiv::test::random_password();
        if (release) {
            QVERIFY(qiv::test::make_keystore(d.project().project_work_folder + QStringLiteral("/发布.keystore"), QStringLiteral("qivrelease"),
                                             password, QStringLiteral("Qiv Release Test")));
            QVERIFY(d.choose_release_keystore(QStringLiteral("发布.keystore"), QStringLiteral("qivrelease"), password));
        }
        // The shipped settings choose the debug build: a release build here would stop at its dialogs.
        QCOMPARE(d.window().control<QComboBox>(QStringLiteral("组合框_编译类型"))->currentIndex(), release ? 1 : 0);
        QAction* compile = d.window().action(QStringLiteral("编译(&C)"));
        QVERIFY(compile && compile->isEnabled());
        compile->trigger();

        BuildSession& s = *d.session->build;
        QVERIFY2(s.build_succeeded, qPrintable(pane(d) + d.messages.join('\n')));
        QVERIFY(!d.session->ide.build_running);
        const QString apk = d.projects.path() + (release ? QStringLiteral("/发布版_") : QStringLiteral("/调试版_")) +
                            d.project().project_app_name + QStringLiteral(".apk");
        QVERIFY2(QFileInfo(apk).isFile(), qPrintable(apk));
        QCOMPARE(d.project().project_app_name, app_name);
        const QString text = pane(d);
        QVERIFY2(text.contains(QStringLiteral("正在编译代码：主窗口代码")) && text.contains(QStringLiteral("正在执行签名：")), qPrintable(text));

        const ToolOutput badging = run_program(QStandardPaths::findExecutable(QStringLiteral("aapt")), {"dump", "badging", apk});
        QCOMPARE(d.project().package_name, package);
        QVERIFY2(badging.text.contains(QStringLiteral("package: name='com.") + package + QLatin1Char('\'')), qPrintable(badging.text));
        QVERIFY2(badging.text.contains(QStringLiteral("application-label:'") + app_name + QLatin1Char('\'')), qPrintable(badging.text));
        QVERIFY2(badging.text.contains(QStringLiteral("launchable-activity: name='com.qiv.runtime.android.mainActivity'")),
                 qPrintable(badging.text));
        const ToolOutput verified = run_program(QStandardPaths::findExecutable(QStringLiteral("apksigner")),
                                                {"verify", "--print-certs", "--min-sdk-version", "8", apk});
        QVERIFY2(verified.exit == 0, qPrintable(verified.text));
        if (release) QVERIFY2(verified.text.contains(QStringLiteral("CN=Qiv Release Test")), qPrintable(verified.text));

        // The password reached no command line and no output.
        QFile log(tools.path() + QStringLiteral("/args.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray args = log.readAll();
        QVERIFY(args.contains("sign"));
        QVERIFY(!args.contains(password.toUtf8()));
        QVERIFY(!text.contains(password));
        QVERIFY(!QFileInfo::exists(d.project().project_work_folder + QStringLiteral("/src")));
        for (const QString& name : kTools) qunsetenv(("QIV_" + name.toUpper()).toLatin1().constData());
    }
};

QTEST_MAIN(BuildEndToEndTest)
#include "test_build_end_to_end.moc"
