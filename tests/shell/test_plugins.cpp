// Plug-in tools and the outside launches' address checks.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <QMenu>
#include <QWidget>

#include "common/program_folder.h"
#include "common/shell_helpers.h"
#include "fixtures/project_fakes.h"
#include "shell/plugins.h"
#include "shell/project_commands.h"

using namespace qiv;
using namespace qiv::testing;

// Each slot builds its own temporary folder and PluginTools or ProjectCommands, so no ids or menu
// entries carry over from one test to the next.
class TestPlugins : public QObject {
    Q_OBJECT
    static void make(const QString& path, bool executable) {
        // The folder of path must exist already, since opening a file for writing creates no
        // folders. The menu test therefore makes "plugins" first.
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
        // A folder that does not exist must load like an empty one, giving no names and no
        // commands.
        tools.load(dir.path() + "/missing");
        QVERIFY(tools.plugin_names.isEmpty());
    }

    void executables_become_numbered_commands() {
        QTemporaryDir dir;
        make(dir.path() + "/a.exe", true);
        make(dir.path() + "/b", true);
        // The text file gets no execute permission and must not take a number, otherwise the count
        // below would be 3.
        make(dir.path() + "/notes.txt", false);
        PluginTools tools;
        tools.load(dir.path());
        // The shown name drops ".exe", while a file without an extension keeps its name whole.
        QCOMPARE(tools.plugin_names, (QStringList{"a", "b"}));
        const QList<PluginCommand> commands = tools.commands();
        QCOMPARE(commands.size(), 2);
        // Ids count up from 100001 in the order of plugin_names: "a" at index 0 gets 100001 and
        // "b" at index 1 gets 100002.
        QCOMPARE(commands[0].id, 100001);
        QCOMPARE(commands[1].id, 100002);
        QCOMPARE(tools.program_for(100002, dir.path()), dir.path() + "/b");
        // The way back from id to program restores the real file name, so 100001 leads to "a.exe"
        // and not to the shortened "a".
        QCOMPARE(tools.program_for(100001, dir.path()), dir.path() + "/a.exe");
        // Two tools are loaded, so 100003 is one past the last id and must give an empty path
        // instead of reading beyond the list.
        QCOMPARE(tools.program_for(100003, dir.path()), QString());
    }

    void menu_items_appear_once_after_the_placeholder() {
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/plugins");
        // Created in reverse, so the order a, b expected below can't simply follow the order of
        // creation.
        make(dir.path() + "/plugins/b.exe", true);
        make(dir.path() + "/plugins/a.exe", true);
        Project project;
        FakeDocuments docs;
        FakeUi ui;
        ProjectServices services;
        QWidget window;
        ProjectCommands commands(project, docs, ui, services, &window);
        commands.set_program_folder(dir.path());
        QMenu menu;
        menu.addAction(QStringLiteral("插件名称"));
        commands.load_plugin_tools(&menu);
        commands.build_plugins_menu();
        // The second build must add nothing. If it appended the tools again, the menu would hold
        // five entries instead of three.
        commands.build_plugins_menu();
        QStringList texts;
        QList<int> ids;
        for (QAction* a : menu.actions()) {
            texts << a->text();
            ids << a->data().toInt();
        }
        QCOMPARE(texts, (QStringList{"插件名称", "a", "b"}));
        // The placeholder action carries no data, and an invalid QVariant converts to 0, which is
        // why its id reads 0.
        QCOMPARE(ids, (QList<int>{0, 100001, 100002}));
        // Without a help file the manual command says so.
        commands.open_manual();
        // The whole message list is compared, so this also shows that loading the tools and
        // building the menu told the user nothing.
        QCOMPARE(ui.messages, QStringList{"使用手册不存在！"});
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
        // The scheme is accepted here but there is no host, so checking the scheme alone would not
        // be enough.
        QTest::newRow("no host") << "http://" << false;
    }
    void web_addresses() {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(is_web_address(address), accepted);
    }
};

QTEST_MAIN(TestPlugins)
#include "test_plugins.moc"
