/*
 * Drives a complete designer session to check one child window: its own edit menu, and how key
 * presses made in it are divided between the main window's actions and the Java editor. Before
 * each case init() builds a fresh session, makes a project and creates an interface function, so
 * the cases find the window open with text in its editor. The session belongs to the fixture and
 * lives for one case.
 */
#include "test_wiring_fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <Qsci/qsciscintillabase.h>

#include "editor/editor_component.h"
#include "shell/project_services.h"
#include "shell/project_tree_model.h"
#include "shell/wiring_language.h"
#include "support/editor_text.h"

using namespace qiv;
using qiv::test::editor_text;

// The window 接口 as the user meets it: its menu 编辑 follows the Java editor's state and acts on
// it; typing marks the project modified.
class TestInterfaceWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> m_s;
    DesignerSession& s() { return *m_s; }

    // Compares the whole caption, mnemonic included, so "剪切(&T)" matches and "剪切" does not. The
    // captions are UTF-8 bytes and are decoded before the comparison. An unknown caption gives
    // nullptr, which the callers don't test for.
    QAction* item(QMenu* menu, const char* caption) {
        for (QAction* a : menu->actions())
            if (a->text() == QString::fromUtf8(caption)) return a;
        return nullptr;
    }

private slots:
    void init() {
        m_s = std::make_unique<DesignerSession>();
        QVERIFY(s().new_project());
        // Answers any question for a text at once, so that no dialog waits for input. It has to be
        // in place before the command below that creates the function.
        s().session->language->ask_text = [](const QString&, const QString&, const QString&) -> std::optional<QString> {
            return QStringLiteral("网络");
        };
        ProjectTreeModel& tree = s().commands().tree_model();
        tree.select(tree.group(tree_picture::interfaces));
        s().session->services->interface_menu_command(QStringLiteral("创建接口函数"));
    }
    // Ends the session before the next init(). Without this, make_unique would build the new
    // session while the old one still existed.
    void cleanup() { m_s.reset(); }

    void the_edit_menu_follows_the_editor() {
        auto* window = s().window().findChild<QWidget*>(QStringLiteral("接口"));
        QVERIFY(window && window->isVisible());
        auto* bar = window->findChild<QMenuBar*>();
        QVERIFY(bar && bar->actions().size() == 1);
        QMenu* menu = bar->actions().first()->menu();
        QCOMPARE(menu->title(), QStringLiteral("编辑"));
        EditorComponent& e = s().window().interface_editor();
        // The text the new function starts with; the undo below has to bring back exactly these
        // bytes.
        const QByteArray made = editor_text(e);
        // Cleared so that the check after the key press can only be satisfied by the typing, not
        // by the creation of the function.
        s().project().project_modified = false;

        QTest::keyClicks(e.editor_handle(), QStringLiteral("x"));
        // Lets pending events run before the menu's state is read; the same is done before each
        // later check of an enabled item.
        QCoreApplication::processEvents();
        QVERIFY(s().project().project_modified);
        QVERIFY(item(menu, "撤销(&U)")->isEnabled());
        QVERIFY(!item(menu, "剪切(&T)")->isEnabled());  // nothing selected
        item(menu, "全选(&A)")->trigger();
        QCoreApplication::processEvents();
        for (const char* caption : {"剪切(&T)", "复制(&C)", "删除(&D)"}) QVERIFY2(item(menu, caption)->isEnabled(), caption);
        item(menu, "撤销(&U)")->trigger();
        QCOMPARE(editor_text(e), made);
        QCoreApplication::processEvents();
        QVERIFY(item(menu, "重复(&R)")->isEnabled());
        item(menu, "重复(&R)")->trigger();
        // The redo puts back the single typed "x", one byte more than the text as made.
        QCOMPARE(editor_text(e).size(), made.size() + 1);
    }

    // The project's save and build keys work in the window 接口 as in the main window; its
    // editing keys stay the editor's own (Ctrl+Z undoes in the Java editor, not in the code).
    void project_keys_reach_the_main_window_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("runs_it");
        QTest::newRow("save") << QKeySequence(Qt::CTRL | Qt::Key_S) << QStringLiteral("保存(&S)") << true;
        QTest::newRow("build") << QKeySequence(Qt::CTRL | Qt::Key_F7) << QStringLiteral("编译(&C)") << true;
        QTest::newRow("build and run") << QKeySequence(Qt::Key_F5) << QStringLiteral("编译并安装运行(&R)") << true;
        QTest::newRow("undo") << QKeySequence(Qt::CTRL | Qt::Key_Z) << QStringLiteral("撤销(&U)") << false;
        QTest::newRow("select all") << QKeySequence(Qt::CTRL | Qt::Key_A) << QStringLiteral("全选(&A)") << false;
    }
    void project_keys_reach_the_main_window() {
        QFETCH(QKeySequence, key);
        QFETCH(QString, item);
        QFETCH(bool, runs_it);
        auto* window = s().window().findChild<QWidget*>(QStringLiteral("接口"));
        QVERIFY(window && window->isVisible());
        // Key sequences are matched against the active window, so the case waits until this one
        // has the activation.
        QVERIFY(QTest::qWaitForWindowActive(window));
        EditorComponent& e = s().window().interface_editor();
        QAction* action = s().window().action(item);
        QVERIFY(action);
        // A disabled action would ignore its key, and the rows that expect no run would then pass
        // for the wrong reason.
        action->setEnabled(true);
        // The command itself is not run here: only which item the key reaches.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        int runs = 0;
        // Connected after the disconnect above, which would otherwise remove this counter along
        // with the command.
        connect(action, &QAction::triggered, this, [&runs] { ++runs; });
        // Gives the undo row something to take back.
        QTest::keyClicks(e.editor_handle(), QStringLiteral("x"));
        const QByteArray typed = editor_text(e);
        // Sent to the editor's widget, not to the main window, since the focus being in the editor
        // is the situation under test.
        QTest::keySequence(e.editor_handle(), key);
        QCOMPARE(runs, runs_it ? 1 : 0);
        if (key == QKeySequence(Qt::CTRL | Qt::Key_Z)) QVERIFY(editor_text(e) != typed);  // the editor undid
    }
};

QTEST_MAIN(TestInterfaceWindow)
#include "test_interface_window.moc"
