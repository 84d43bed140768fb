#include <QtTest>

#include "build_fixture.h"
#include "common/tool_paths.h"
#include "common/zip_archive.h"
#include "support/android_tools.h"
#include "support/file_bytes.h"

using namespace qiv;

// The runtime library the build hands to the packager, and its failures.
namespace {
QStringList runtime_entries(const BuildFixture& f) { return list_archive_entries(f.work() + QStringLiteral("/runtime/QivRuntime.jar")); }
}  // namespace

class RuntimeLibraryTest : public QObject {
    Q_OBJECT
private slots:
    // The runtime library the packager gets, written in one go: every entry of the IDE's
    // library less the packages of the kinds no window uses (客户 and 活动栏 stay), with the R
    // class, the program folder's mainActivity in place of the library's, and the classes of
    // the interface functions, each entry once; the JDK reads the same names.
    void runtime_library_entries_data() {
        QTest::addColumn<bool>("interface_function");
        QTest::newRow("buttons alone") << false;
        QTest::newRow("with an interface function") << true;
    }
    void runtime_library_entries() {
        QFETCH(bool, interface_function);
        BuildFixture f;
        f.add_component(QStringLiteral("按钮1"), QStringLiteral("按钮"));
        if (interface_function)
            f.add_interface_function(QStringLiteral("工具类"), QStringLiteral("package com.qiv.runtime.api;\r\npublic final class 工具类 {}\r\n"));
        f.compile();
        QVERIFY2(f.prepared(), qPrintable(f.pane));
        const QString library = extension_jar_folder(f.program_folder()) + QStringLiteral("/QivRuntime.jar");
        const QString package = QStringLiteral("com/qiv/runtime/components/impl/android/n");
        QStringList expected;
        for (const QString& e : list_archive_entries(library)) {
            const QString kind = e.startsWith(package) ? e.mid(package.size()).section(QLatin1Char('/'), 0, 0) : QString();
            if (kind.isEmpty() || kind == QStringLiteral("1") || kind == QStringLiteral("37") || kind == QStringLiteral("79")) expected << e;
        }
        QVERIFY(expected.contains(QStringLiteral("com/qiv/runtime/android/mainActivity.class")));
        expected << QStringLiteral("com/qiv/runtime/R.class");
        if (interface_function) expected << QStringLiteral("com/qiv/runtime/api/") << QStringLiteral("com/qiv/runtime/api/工具类.class");
        QStringList entries = runtime_entries(f);
        entries.sort();
        expected.sort();
        QCOMPARE(entries, expected);
        const QString jar = f.work() + QStringLiteral("/runtime/QivRuntime.jar");
        QTemporaryDir out;
        QVERIFY(extract_archive(jar, out.path()));
        QCOMPARE(test::read_bytes(out.path() + QStringLiteral("/com/qiv/runtime/android/mainActivity.class")),
                 test::read_bytes(f.program_folder() + QStringLiteral("/resource/mainActivity.class")));
        const test::ToolOutput listed = test::run_program(jdk_tool(find_jdk_folder(f.program_folder()), QStringLiteral("jar")),
                                                          {QStringLiteral("-J-Dfile.encoding=UTF-8"), QStringLiteral("-J-Dsun.stdout.encoding=UTF-8"),
                                                           QStringLiteral("tf"), jar});
        QCOMPARE(listed.exit, 0);
        QStringList names = listed.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        names.sort();
        QCOMPARE(names, expected);
        QVERIFY(!f.exists(QStringLiteral("QivRuntime.jar")));
        QVERIFY(!f.exists(QStringLiteral("com")));
    }

    // The runtime update is checked: a broken project copy (left by an earlier build), or a
    // library that cannot be written, stops the build instead of reaching the packager.
    void a_failed_runtime_update_stops_data() {
        QTest::addColumn<QString>("file");  // under the work folder
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a broken project copy") << "QivRuntime.jar" << QByteArray("not a jar");
        QTest::newRow("the runtime folder is a file") << "runtime" << QByteArray("a file");
    }
    void a_failed_runtime_update_stops() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        BuildFixture f;
        QVERIFY(test_write(f.work() + QLatin1Char('/') + file, bytes));
        bool packager_reached = false;
        f.s().later.run_packager_and_parse_output = [&] { packager_reached = true; };
        f.compile();
        QVERIFY2(f.pane.endsWith(QStringLiteral("错误：更新运行库QivRuntime.jar失败编译停止\r\n")), qPrintable(f.pane));
        QVERIFY(!packager_reached);
        QVERIFY(!f.exists(QStringLiteral("runtime/QivRuntime.jar")));
        QVERIFY(!f.exists(QStringLiteral("QivRuntime.jar")));
        QVERIFY(!f.build_running);
    }
};

QTEST_MAIN(RuntimeLibraryTest)
#include "test_runtime_library.moc"
