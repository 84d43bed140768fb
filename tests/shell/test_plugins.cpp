// Plug-in tools and the outside launches' address checks.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "shell/plugins.h"

using namespace qiv;

class TestPlugins : public QObject {
    Q_OBJECT
    static void make(const QString& path, bool executable) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
private slots:
    void empty_folder_gives_no_items() {
        QTemporaryDir dir;
        PluginTools tools;
        tools.load(dir.path());
        QVERIFY(tools.plugin_names.isEmpty());
        QVERIFY(tools.commands().isEmpty());
        tools.load(dir.path() + "/missing");
        QVERIFY(tools.plugin_names.isEmpty());
    }

    void executables_become_numbered_commands() {
        QTemporaryDir dir;
        make(dir.path() + "/a.exe", true);
        make(dir.path() + "/b", true);
        make(dir.path() + "/notes.txt", false);
        PluginTools tools;
        tools.load(dir.path());
        QCOMPARE(tools.plugin_names, (QStringList{"a", "b"}));
        const QList<PluginCommand> commands = tools.commands();
        QCOMPARE(commands.size(), 2);
        QCOMPARE(commands[0].id, 100001);
        QCOMPARE(commands[1].id, 100002);
        QCOMPARE(tools.program_for(100002, dir.path()), dir.path() + "/b");
        QCOMPARE(tools.program_for(100001, dir.path()), dir.path() + "/a.exe");
        QCOMPARE(tools.program_for(100003, dir.path()), QString());
    }

    void manual_missing() {
        QTemporaryDir dir;
        QVERIFY(!open_manual_file(dir.path()));
    }

    void web_addresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://example.org/blog" << true;
        QTest::newRow("http") << "http://example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("program") << "/usr/bin/xterm" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no host") << "http://" << false;
    }
    void web_addresses() {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(is_web_address(address), accepted);
    }
};

QTEST_GUILESS_MAIN(TestPlugins)
#include "test_plugins.moc"
