#include <QtTest>

#include "build_fixture.h"
#include "common/tool_paths.h"

using namespace qiv;

// The build's javac runs are judged by their exit codes as well as by what they leave and
// print: a tool that does its work, says nothing and exits with 1 stops the build. (The runtime
// library is written without the jar tool; its failures are the build-run tests'.)
namespace {

// A JDK in the program folder whose `failing` tool runs the real one and then exits with 1;
// the other tools are the system JDK's own.
void jdk_with_failing_tool(BuildFixture& f, const QString& failing) {
    const QString jdk = f.program_folder() + QStringLiteral("/JDK6");
    QVERIFY(QDir().mkpath(jdk + QStringLiteral("/bin")));
    const QString system_jdk = find_jdk_folder(QStringLiteral("/nonexistent"));
    QVERIFY(!system_jdk.isEmpty());
    for (const char* name : {"javac", "jar", "java"}) {
        const QString tool = QString::fromLatin1(name);
        const QString real = jdk_tool(system_jdk, tool);
        if (tool != failing) {
            QVERIFY(QFile::link(real, jdk_tool(jdk, tool)));
            continue;
        }
        QFile f(jdk_tool(jdk, tool));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\n'%1' \"$@\" > /dev/null 2>&1\nexit 1\n").arg(real).toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
}

}  // namespace

class ToolExitCodesTest : public QObject {
    Q_OBJECT
private slots:
    void a_silent_failing_exit_stops_the_build_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("interface_function");
        QTest::addColumn<QString>("pane_end");
        QTest::newRow("javac of the R class") << "javac" << false << QStringLiteral("错误：编译R文件失败(1)");
        QTest::newRow("javac of the interface functions") << "javac" << true << QStringLiteral("编译失败，请检查接口函数代码！");
    }
    void a_silent_failing_exit_stops_the_build() {
        QFETCH(QString, tool);
        QFETCH(bool, interface_function);
        QFETCH(QString, pane_end);
        BuildFixture f;
        jdk_with_failing_tool(f, tool);
        if (interface_function)
            f.add_interface_function(QStringLiteral("测试接口"), QStringLiteral("package com.qiv.runtime.android;\r\npublic final class 测试接口 {}\r\n"));
        bool packager_reached = false;
        f.s().later.run_packager_and_parse_output = [&] { packager_reached = true; };
        f.compile();
        QVERIFY2(f.pane.endsWith(pane_end), qPrintable(f.pane));
        QVERIFY(!packager_reached);
        QVERIFY(!f.build_running);
    }
};

QTEST_MAIN(ToolExitCodesTest)
#include "test_tool_exit_codes.moc"
