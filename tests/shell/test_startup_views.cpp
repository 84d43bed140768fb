/*
 * Drives a started IDE session through its own menu actions and widgets, then reads the outcome
 * back from the project trees, the code editor and the combos. Before each test a small project is
 * built in memory: one code module tied to one window by an attribute, with 400 lines of text in
 * the editor. The tests then switch between page 0 (design) and page 1 (code), which is where
 * scroll positions are stored and applied and where commands, palette and property grid change
 * state. Each test gets its own folder and session, so none relies on what another left behind.
 */
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QTableWidget>

#include "common/widgets/paged_tabs.h"
#include "editor/editor_component.h"
#include "editor/routine_combo.h"
#include "designer/designer_surface_view.h"
#include "designer/component_view.h"
#include "common/widgets/image_combo_box.h"
#include "properties/inplace_editors.h"
#include "properties/property_grid_widget.h"
#include "test_startup_fixture.h"

using namespace qiv;

// The design and code pages of an open project: 位置, the edit commands and the palette.
class TestStartupViews : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolderFixture> m_folder;
    // Declared after the folder, so even without cleanup() the session is destroyed first, while
    // its program folder still exists.
    std::unique_ptr<IdeSession> m_session;

    // Dereferences the session unchecked, as project() does: usable only between init() and
    // cleanup().
    MainWindow& window() { return *m_session->window; }
    Project& project() { return m_session->ide.project; }
    PagedTabs* design_code() { return window().tabs("选择夹_设计与代码"); }

private slots:
    // Qt Test runs this before every test function. The session starts over a folder with empty
    // subfolders and no config.ini, and the project is filled in by hand instead of being opened
    // from disk.
    void init() {
        m_folder = std::make_unique<ProgramFolderFixture>();
        m_session = start_ide(m_folder->path());
        MainWindow& w = window();
        w.resize(1024, 768);
        w.tabs("选择夹_浏览与设计")->set_current_index(1);
        Project& p = project();
        // 窗口 on the module names the window it belongs to; switching to the design page relies on
        // that link. 位置 is left out on purpose, as the first test needs it absent.
        p.code_tree.create("代码");
        p.code_tree.add_child("代码", "主窗口代码", "代码");
        p.code_tree.add_attribute("代码/主窗口代码", "窗口", "主窗口");
        p.current_window_name = "主窗口";
        p.current_code_module_name = "主窗口代码";
        QByteArray text;
        for (int i = 0; i < 400; ++i) text += "变量 行" + QByteArray::number(i) + " 为 整数\r\n";
        w.code_editor().set_utf8_mode(true);
        w.code_editor().set_text(gbk_encode(QString::fromUtf8(text)));
        design_code()->set_current_index(0);  // before the project counts as open
        p.project_open = true;
        QCoreApplication::processEvents();
    }
    // The session goes before the folder, because destroying the fixture deletes the directory the
    // session was started on.
    void cleanup() {
        m_session.reset();
        m_folder.reset();
    }

    void the_code_page_starts_at_line_0_and_adds_the_attribute() {
        QVERIFY(!project().code_tree.has_attribute("代码/主窗口代码", "位置"));
        window().action("切换到代码区(&T)")->trigger();
        QCOMPARE(design_code()->current_index(), 1);
        QCOMPARE(project().code_tree.attribute("代码/主窗口代码", "位置"), QStringLiteral("0"));
        QCOMPARE(window().code_editor().get_first_visible_line(), 0);
        QVERIFY(window().control("选择夹_组件夹")->isHidden());  // no palette on the code page
        QVERIFY(!window().property_grid()->isEnabled());
    }

    void leaving_the_code_page_stores_the_first_visible_line() {
        window().action("切换到代码区(&T)")->trigger();
        window().code_editor().set_first_visible_line(120);
        window().action("切换到设计区(&R)")->trigger();
        QCOMPARE(project().code_tree.attribute("代码/主窗口代码", "位置"), QStringLiteral("120"));
        QVERIFY(!window().control("选择夹_组件夹")->isHidden());  // the palette shows on the design page
        QVERIFY(window().property_grid()->isEnabled());
        // Scrolled away while the design page is showing, so the 120 read after the switch can
        // only come from the stored 位置.
        window().code_editor().set_first_visible_line(0);
        window().action("切换到代码区(&T)")->trigger();
        QCOMPARE(window().code_editor().get_first_visible_line(), 120);
    }

    // Three different values tell the outcomes apart: 50 would mean 位置 was applied, 0 that the
    // view was reset, 300 that it stayed. The flag serves one switch and is cleared by it.
    void a_jump_to_a_handler_keeps_the_editor_where_it_is() {
        project().code_tree.put_attribute("代码/主窗口代码", "位置", "50");
        window().code_editor().set_first_visible_line(300);
        m_session->ide.keep_caret_on_code_view = true;
        window().action("切换到代码区(&T)")->trigger();
        QCOMPARE(window().code_editor().get_first_visible_line(), 300);
        QVERIFY(!m_session->ide.keep_caret_on_code_view);
    }

    void a_programmatic_switch_only_clears_its_flag() {
        project().code_tree.put_attribute("代码/主窗口代码", "位置", "50");
        window().select_design_code_page(1, true);
        QCOMPARE(design_code()->current_index(), 1);
        QVERIFY(!project().programmatic_tab_switch);
        QCOMPARE(window().code_editor().get_first_visible_line(), 0);  // 位置 not applied
    }

    void the_design_page_keeps_the_edit_commands_off() {
        window().bind_command("撤销(&U)", [] {}, true);
        window().action("切换到代码区(&T)")->trigger();
        window().code_editor().select_all();
        // 复制 needs the selection made just before. The state is recomputed by hand here, whereas
        // after the return to the design page no such call is made: the switch itself must disable
        // the commands.
        window().update_edit_menu_state();
        QVERIFY(window().action("复制(&C)")->isEnabled());
        QVERIFY(window().action("全选(&A)")->isEnabled());
        window().action("切换到设计区(&R)")->trigger();
        for (const char* c : {"撤销(&U)", "复制(&C)", "全选(&A)", "查找(&F)", "全局搜索(&G)"})
            QVERIFY2(!window().action(QString::fromUtf8(c))->isEnabled(), c);
    }

    void the_routine_navigator_fills_on_a_press_and_jumps() {
        MainWindow& w = window();
        w.code_editor().set_text(gbk_encode(QStringLiteral("变量 a 为 整数\r\n事件 主窗口.创建完毕()\r\n结束 事件\r\n")
                                            .repeated(1) + QStringLiteral("\r\n").repeated(200) +
                                            QStringLiteral("过程 刷新()\r\n结束 过程\r\n") + QStringLiteral("\r\n").repeated(200)));
        w.action("切换到代码区(&T)")->trigger();
        QComboBox* combo = w.routine_combo().combo().hwnd();
        QCOMPARE(combo->count(), 1);  // "点此查看全部子程序" until the first press
        QTest::mousePress(combo, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(combo->count(), 1);  // with Shift held the list is not refilled
        combo->hidePopup();
        QTest::mousePress(combo, Qt::LeftButton);
        combo->hidePopup();
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), QStringLiteral("过程 刷新()"));
        combo->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt sends only for a user's choice, so
        // the signal is emitted by hand.
        emit combo->activated(1);
        QCOMPARE(w.code_editor().get_first_visible_line(), 203);
        QCOMPARE(w.code_editor().current_line(), 203);
    }

    // The project model's call puts the designed window with its components on the design page.
    void a_window_opens_on_the_design_page() {
        MainWindow& w = window();
        Project& p = project();
        p.window_tree.create("窗口");
        p.window_tree.add_child("窗口", "主窗口", "主窗口");
        p.window_tree.add_attribute("窗口/主窗口", "宽度", "320");
        p.window_tree.add_attribute("窗口/主窗口", "高度", "480");
        p.window_tree.add_attribute("窗口/主窗口", "代码", "主窗口代码");
        p.window_tree.add_child("窗口/主窗口", "组件");
        p.window_tree.add_child("窗口/主窗口/组件", "组件", kPlaceholderText);  // the placeholder comes first
        p.window_tree.add_child("窗口/主窗口/组件", "按钮1", "按钮");
        for (const auto& [a, v] : {std::pair{"类型", "按钮"}, {"左边", "16"}, {"顶边", "24"}, {"宽度", "96"}, {"高度", "40"}})
            p.window_tree.add_attribute("窗口/主窗口/组件/按钮1", a, v);
        // Starting from the code page makes the later check for page 0 prove that loading the
        // window switched pages.
        w.action("切换到代码区(&T)")->trigger();
        w.designer_host().load_window_in_designer(0, 0);
        QVERIFY(w.design_surface_loaded);
        QCOMPARE(design_code()->current_index(), 0);
        // Entry 0 is the window and entry 1 the button; the placeholder component gets no entry,
        // although it comes first in the tree.
        QCOMPARE(w.component_combo().get_count(), 2);
        QCOMPARE(w.component_combo().item_text(0), QStringLiteral("主窗口"));
        QCOMPARE(w.component_combo().item_text(1), QStringLiteral("按钮1"));
        QCOMPARE(w.component_combo().item_image(1), 1);
        QCOMPARE(p.current_code_module_name, QStringLiteral("主窗口代码"));
        QVERIFY(w.surface_view());
        QVERIFY(w.designer_host().design_surface());
        // A press on the button selects it: the combo and the grid follow.
        const int button = m_session->ide.designer->design_control_kinds().front().control_id;
        QWidget* view = w.surface_view()->view_of(button);
        QVERIFY(view);
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(m_session->ide.designer->selected_component_kind, 1);
        QCOMPARE(w.component_combo().get_cur_sel(), 1);
        // The grid shows the button; an edited width reaches the design control and the tree.
        auto* grid = w.control<QTableWidget>("高级表格_属性");
        // Stays -1 if no row is named 宽度, which the check below rejects along with row 0. Cells
        // without an item are skipped, since item() returns null for them.
        int width_row = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0) && grid->item(r, 0)->text() == QStringLiteral("宽度")) width_row = r;
        QVERIFY(width_row > 0);
        QCOMPARE(grid->item(width_row, 1)->text(), QStringLiteral("96"));
        // These calls play an in-place edit in order: open the cell, note its start, put 128 in
        // the cell, end with the same text. Ending it carries the width from 96 to 128 in both the
        // tree and the view.
        w.property_host().property_editing()->begin_property_cell_edit(width_row, 1);
        w.property_host().property_editing()->edit_began(width_row);
        grid->item(width_row, 1)->setText("128");
        w.property_host().property_editing()->edit_ended(width_row, "128");
        QCOMPARE(p.window_tree.attribute("窗口/主窗口/组件/按钮1", "宽度"), QStringLiteral("128"));
        QCOMPARE(view->width(), 128);
        // Optional: with QIV_SCREENSHOT_DIR set, a picture of the window is written there. A
        // failed save does not fail the test.
        if (const QString shots = qEnvironmentVariable("QIV_SCREENSHOT_DIR"); !shots.isEmpty())
            w.grab().save(shots + "/designer.png");
        w.designer_host().clear_designer();
        QVERIFY(!w.design_surface_loaded);
        QCOMPARE(w.component_combo().get_count(), 0);
    }

    // The current window is 窗口2, but the current module's 窗口 attribute says 主窗口, and that decides
    // what the design page loads. The window tree is empty here, so the combo goes from 0 entries
    // to just the window.
    void the_owner_window_is_opened_when_another_was_shown() {
        window().action("切换到代码区(&T)")->trigger();
        project().current_window_name = "窗口2";
        QCOMPARE(window().component_combo().get_count(), 0);
        window().action("切换到设计区(&R)")->trigger();
        QCOMPARE(project().current_window_name, QStringLiteral("主窗口"));
        // The designer loaded the owner: the component combo holds its window.
        QCOMPARE(window().component_combo().get_count(), 1);
        QCOMPARE(window().component_combo().item_text(0), QStringLiteral("主窗口"));
    }
};

// Supplies main() with an application object. The .moc include below is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStartupViews)
#include "test_startup_views.moc"
