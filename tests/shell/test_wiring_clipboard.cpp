#include "test_wiring_fixture.h"

#include <QMenu>
#include <QShortcut>
#include <QTreeWidget>

#include "designer/component_menu.h"
#include "designer/designer_hotkeys.h"
#include "designer/surface_menu_rules.h"

using namespace qiv;

// The component clipboard as the main window runs it: the 组件 menu's four entries, enabled by
// the press that opened the menu, and the designer's Ctrl+C and Ctrl+V.
class TestWiringClipboard : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> m_s;
    DesignerSession& s() { return *m_s; }

    ComponentMenu* menu() { return s().window().designer_host().design_surface()->component_menu(); }
    QWidget* grid() { return s().window().control(QStringLiteral("画板_网格")); }
    DesignerShortcuts* keys() { return s().window().control(QStringLiteral("画板_MDI容器"))->findChild<DesignerShortcuts*>(); }
    // A right press on a component or on the window's background, then the entry, if enabled.
    bool choose(QWidget* pressed, const QPoint& at, ComponentMenuEntry entry) {
        QTest::mousePress(pressed, Qt::RightButton, {}, at);
        QAction* action = menu()->action(entry);
        const bool enabled = action->isEnabled();
        if (enabled) action->trigger();
        menu()->menu()->hide();
        return enabled;
    }
    QStringList project_tree_texts() {
        QStringList texts;
        for (QTreeWidgetItemIterator it(s().window().project_tree()); *it; ++it) texts << (*it)->text(0);
        return texts;
    }
    // The texts of the rows under a group of the project tree (0: 窗口, 1: 代码).
    QStringList group_texts(int group) {
        QStringList texts;
        const QTreeWidgetItem* item = s().window().project_tree()->topLevelItem(0)->child(group);
        for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
        return texts;
    }

private slots:
    void init() { m_s = std::make_unique<DesignerSession>(); }
    void cleanup() { m_s.reset(); }

    void copy_and_paste_a_component_through_the_menu_and_keys() {
        QVERIFY(s().new_project());
        const QString clip = component_clipboard_path(s().folder.path());
        // No clipboard yet: the background's menu leaves component paste off.
        QVERIFY(!choose(grid(), QPoint(50, 90), ComponentMenuEntry::PasteComponent));
        QVERIFY(!menu()->action(ComponentMenuEntry::CopyComponent)->isEnabled());
        const int button = s().draw_component(QStringLiteral("按钮"), QPoint(16, 16), QPoint(112, 56));
        QVERIFY(button > 0);
        QVERIFY(s().edit_grid(QStringLiteral("标题"), QStringLiteral("确定")));
        QVERIFY(choose(s().view_of(button), QPoint(4, 4), ComponentMenuEntry::CopyComponent));
        QVERIFY(QFile::exists(clip));
        s().project().project_modified = false;

        // Pasted at the background point of the press, rounded down to 8.
        QVERIFY(choose(grid(), QPoint(50, 90), ComponentMenuEntry::PasteComponent));
        QVERIFY(s().component_exists(QStringLiteral("按钮2")));
        QCOMPARE(s().component_attribute(QStringLiteral("按钮2"), QStringLiteral("左边")), QStringLiteral("48"));
        QCOMPARE(s().component_attribute(QStringLiteral("按钮2"), QStringLiteral("顶边")), QStringLiteral("88"));
        QCOMPARE(s().component_attribute(QStringLiteral("按钮2"), QStringLiteral("宽度")), QStringLiteral("96"));
        QCOMPARE(s().project().window_tree.text(QStringLiteral("窗口/主窗口/组件/按钮2")), QStringLiteral("确定"));
        QVERIFY(s().project().project_modified);
        // The pasted control is the selection: shown, current in the combo, its rows in the grid.
        const int pasted = s().control_named(QStringLiteral("按钮2"));
        QVERIFY(s().view_of(pasted) && s().view_of(pasted)->isVisible());
        QCOMPARE(s().designer().selected_component_hwnd, pasted);
        QCOMPARE(s().designer().selected_component_kind, 1);
        QCOMPARE(s().window().component_combo().item_text(s().window().component_combo().get_cur_sel()), QStringLiteral("按钮2"));
        QCOMPARE(s().grid_value(QStringLiteral("名称")), QStringLiteral("按钮2"));
        // An edit goes to it.
        QVERIFY(s().edit_grid(QStringLiteral("标题"), QStringLiteral("取消")));
        QCOMPARE(s().project().window_tree.text(QStringLiteral("窗口/主窗口/组件/按钮2")), QStringLiteral("取消"));
        QCOMPARE(s().project().window_tree.text(QStringLiteral("窗口/主窗口/组件/按钮1")), QStringLiteral("确定"));

        // Ctrl+V pastes only while the window is the selection.
        emit keys()->shortcut(DesignerHotkey::PasteComponent)->activated();
        QVERIFY(!s().component_exists(QStringLiteral("按钮3")));
        s().click(grid(), QPoint(300, 300));
        QCOMPARE(s().designer().selected_component_kind, 0);
        emit keys()->shortcut(DesignerHotkey::PasteComponent)->activated();
        QVERIFY(s().component_exists(QStringLiteral("按钮3")));
        QCOMPARE(s().component_attribute(QStringLiteral("按钮3"), QStringLiteral("左边")), QStringLiteral("48"));
        // Ctrl+C copies the selected component.
        emit keys()->shortcut(DesignerHotkey::CopyComponent)->activated();
        XmlTree copied;
        QVERIFY(copied.load_file(clip));
        QCOMPARE(copied.child_names(QStringLiteral("组件")), QStringList{QStringLiteral("按钮3")});
        // The pasted components come back after the project is saved and opened again.
        s().window().action(QStringLiteral("保存(&S)"))->trigger();
        s().reopen();
        QVERIFY(s().control_named(QStringLiteral("按钮3")) > 0);
        QCOMPARE(s().component_attribute(QStringLiteral("按钮2"), QStringLiteral("顶边")), QStringLiteral("88"));
    }

    // Pasted controls answer presses like drawn ones: the password box and the bars (through
    // their overlay) are selected by a left press.
    void pasted_controls_are_selected_by_a_press() {
        QVERIFY(s().new_project());
        for (const QString& type : {QStringLiteral("密码编辑框"), QStringLiteral("进度条"), QStringLiteral("垂直滑块条")}) {
            XmlTree clip;
            clip.create(QStringLiteral("组件"));
            QVERIFY(clip.add_child(QStringLiteral("组件"), type + QStringLiteral("8")));
            clip.add_attribute(QStringLiteral("组件/") + type + QStringLiteral("8"), QStringLiteral("宽度"), QStringLiteral("96"));
            clip.add_attribute(QStringLiteral("组件/") + type + QStringLiteral("8"), QStringLiteral("高度"), QStringLiteral("96"));
            clip.add_attribute(QStringLiteral("组件/") + type + QStringLiteral("8"), QStringLiteral("类型"), type);
            QVERIFY(QDir().mkpath(s().folder.path() + QStringLiteral("/workspace")));
            QVERIFY(clip.save_file(component_clipboard_path(s().folder.path())));
            QVERIFY(choose(grid(), QPoint(200, 200), ComponentMenuEntry::PasteComponent));
            const int pasted = s().control_named(type + QStringLiteral("1"));
            QVERIFY(pasted > 0);
            s().click(grid(), QPoint(400, 600));
            QCOMPARE(s().designer().selected_component_kind, 0);
            QWidget* view = s().view_of(pasted);
            QWidget* target = view->childAt(10, 10) ? view->childAt(10, 10) : view;
            s().click(target, target->mapFrom(view, QPoint(10, 10)));
            QCOMPARE(s().designer().selected_component_hwnd, pasted);
            QCOMPARE(s().designer().selected_component_name, type + QStringLiteral("1"));
        }
    }

    void a_copy_that_cannot_be_written_says_so() {
        QVERIFY(s().new_project());
        const int button = s().draw_component(QStringLiteral("按钮"), QPoint(16, 16), QPoint(112, 56));
        QVERIFY(QDir().mkpath(component_clipboard_path(s().folder.path())));  // a folder stands there
        s().messages.clear();
        QVERIFY(choose(s().view_of(button), QPoint(4, 4), ComponentMenuEntry::CopyComponent));
        QCOMPARE(s().messages.size(), 1);
        QVERIFY(s().messages.first().contains(QStringLiteral("复制没有完成")));
    }

    void copy_and_paste_a_window() {
        QVERIFY(s().new_project());
        s().draw_component(QStringLiteral("标签"), QPoint(16, 16), QPoint(112, 56));
        QVERIFY(!choose(grid(), QPoint(300, 300), ComponentMenuEntry::PasteWindow));
        QVERIFY(choose(grid(), QPoint(300, 300), ComponentMenuEntry::CopyWindow));
        QVERIFY(choose(grid(), QPoint(300, 300), ComponentMenuEntry::PasteWindow));
        Project& p = s().project();
        QCOMPARE(p.current_window_name, QStringLiteral("窗口1"));
        QVERIFY(p.project_modified);
        QVERIFY(project_tree_texts().contains(QStringLiteral("窗口1")));
        QCOMPARE(s().window().project_tree()->currentItem()->text(0), QStringLiteral("窗口1"));
        // Opened in the designer with its components and a code module of its own.
        QVERIFY(s().control_named(QStringLiteral("标签1")) > 0);
        QCOMPARE(p.window_tree.attribute(QStringLiteral("窗口/窗口1"), QStringLiteral("代码")), QStringLiteral("窗口1代码"));
        QVERIFY(p.code_tree.exists(QStringLiteral("代码/窗口1代码")));
        QCOMPARE(p.window_tree.attribute(QStringLiteral("窗口/窗口1"), QStringLiteral("宽度")),
                 p.window_tree.attribute(QStringLiteral("窗口/主窗口"), QStringLiteral("宽度")));
        // Its rows: last of the windows and current, its module's last of the modules.
        QCOMPARE(group_texts(0), (QStringList{QStringLiteral("主窗口"), QStringLiteral("窗口1")}));
        QCOMPARE(group_texts(1), (QStringList{QStringLiteral("主窗口代码"), QStringLiteral("窗口1代码")}));
        QCOMPARE(s().window().project_tree()->currentItem(), s().window().project_tree()->topLevelItem(0)->child(0)->child(1));
        // Again: the next free name, its own module.
        QVERIFY(choose(grid(), QPoint(300, 300), ComponentMenuEntry::PasteWindow));
        QCOMPARE(p.current_window_name, QStringLiteral("窗口2"));
        QVERIFY(p.code_tree.exists(QStringLiteral("代码/窗口2代码")));
        QCOMPARE(group_texts(0), (QStringList{QStringLiteral("主窗口"), QStringLiteral("窗口1"), QStringLiteral("窗口2")}));
        QCOMPARE(group_texts(1), (QStringList{QStringLiteral("主窗口代码"), QStringLiteral("窗口1代码"), QStringLiteral("窗口2代码")}));
        QCOMPARE(s().window().project_tree()->currentItem()->text(0), QStringLiteral("窗口2"));

        // The pasted windows come back, with their components and modules, once the project is
        // saved and opened again.
        s().window().action(QStringLiteral("保存(&S)"))->trigger();
        s().reopen();
        QCOMPARE(group_texts(0), (QStringList{QStringLiteral("主窗口"), QStringLiteral("窗口1"), QStringLiteral("窗口2")}));
        QVERIFY(p.window_tree.exists(QStringLiteral("窗口/窗口2/组件/标签1")));
        QCOMPARE(p.window_tree.attribute(QStringLiteral("窗口/窗口2"), QStringLiteral("代码")), QStringLiteral("窗口2代码"));
    }

    // Each paste reads the clipboard file as it is then: a copy made since, or a file another
    // instance wrote, is what the next paste brings; a damaged one brings nothing.
    void a_window_paste_takes_the_clipboard_as_it_is_now() {
        QVERIFY(s().new_project());
        Project& p = s().project();
        s().draw_component(QStringLiteral("标签"), QPoint(16, 16), QPoint(112, 56));
        QVERIFY(choose(grid(), QPoint(300, 300), ComponentMenuEntry::CopyWindow));
        QVERIFY(choose(grid(), QPoint(300, 300), ComponentMenuEntry::PasteWindow));
        QCOMPARE(p.current_window_name, QStringLiteral("窗口1"));
        // 窗口1 gains a button and is copied: the next paste holds both.
        s().draw_component(QStringLiteral("按钮"), QPoint(16, 80), QPoint(112, 120));
        QVERIFY(choose(grid(), QPoint(300, 300), ComponentMenuEntry::CopyWindow));
        QVERIFY(choose(grid(), QPoint(300, 300), ComponentMenuEntry::PasteWindow));
        QCOMPARE(p.current_window_name, QStringLiteral("窗口2"));
        QVERIFY(p.window_tree.exists(QStringLiteral("窗口/窗口2/组件/标签1")));
        QVERIFY(p.window_tree.exists(QStringLiteral("窗口/窗口2/组件/按钮1")));

        // Another instance's copy of its own window 登录窗口.
        const QString clip = window_clipboard_path(s().folder.path());
        XmlTree other;
        other.create(QStringLiteral("窗口"));
        QVERIFY(other.add_child(QStringLiteral("窗口"), QStringLiteral("登录窗口")));
        QVERIFY(other.add_child(QStringLiteral("窗口/登录窗口"), QStringLiteral("组件")));
        QVERIFY(other.add_child(QStringLiteral("窗口/登录窗口/组件"), QStringLiteral("编辑框1")));
        QVERIFY(other.add_attribute(QStringLiteral("窗口/登录窗口/组件/编辑框1"), QStringLiteral("类型"), QStringLiteral("编辑框")));
        QVERIFY(other.save_file(clip));
        QVERIFY(choose(grid(), QPoint(300, 300), ComponentMenuEntry::PasteWindow));
        QCOMPARE(p.current_window_name, QStringLiteral("登录窗口"));
        QCOMPARE(p.window_tree.child_names(QStringLiteral("窗口/登录窗口/组件")), QStringList{QStringLiteral("编辑框1")});

        // A damaged file: nothing pasted, the open window and the tree as they were.
        QVERIFY(qiv::test::write_bytes(clip, "<窗口><登录窗口>"));
        const QStringList rows = group_texts(0);
        QVERIFY(choose(grid(), QPoint(300, 300), ComponentMenuEntry::PasteWindow));
        QCOMPARE(p.current_window_name, QStringLiteral("登录窗口"));
        QCOMPARE(group_texts(0), rows);
    }
};

QTEST_MAIN(TestWiringClipboard)
#include "test_wiring_clipboard.moc"
