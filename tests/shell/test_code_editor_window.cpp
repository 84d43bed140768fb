// The code editor as the user meets it in the running main window: where the keyboard goes after
// a jump to code, the edit keys right after typing, the find windows, and the margins across a
// save.
#include "test_wiring_fixture.h"
#include "support/editor_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "designer/component_menu.h"
#include "designer/design_surface.h"
#include "editor/routine_combo.h"
#include "shell/project_tree_model.h"
#include "shell/wiring_language.h"

#include <Qsci/qsciscintillabase.h>

using namespace qiv;
using qiv::test::editor_text;

class TestCodeEditorWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> m_s;
    DesignerSession& s() { return *m_s; }
    EditorComponent& editor() { return s().window().code_editor(); }
    QsciScintillaBase* editor_widget() { return editor().editor_handle(); }
    QString text() { return QString::fromUtf8(editor_text(editor())); }

    // A new project with one button drawn, the main window shown and active.
    int new_project_with_button() {
        if (!s().new_project()) return 0;
        const int button = s().draw_component(QStringLiteral("按钮"), QPoint(16, 16), QPoint(112, 56));
        MainWindow& w = s().window();
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) return 0;
        return button;
    }
    // A key as the user types it: to whichever widget has the keyboard.
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, key, modifiers);
    }
    // Picks an entry of a combo's dropped list with the mouse, as the user does.
    void pick_in_combo(QComboBox* combo, int index) {
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(8, combo->height() / 2));
        QAbstractItemView* list = combo->view();
        QVERIFY(list->isVisible());
        QTest::qWait(QApplication::doubleClickInterval() + 10);  // a release right after the drop is ignored
        const QRect row = list->visualRect(list->model()->index(index, 0));
        QTest::mouseMove(list->viewport(), row.center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(!list->isVisible());
    }
    void run_dialog(const QString& command, const std::function<void(QDialog&)>& act) { s().run_dialog(command, act); }
    // Text typed into a box of a window as the user types it: clicked into, all of it selected,
    // the keys.
    static void type_into(QComboBox* box, const QString& text) {
        QLineEdit* edit = box->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    QTreeWidget* search_rows() { return s().window().control<QTreeWidget>(QStringLiteral("超级列表框_搜索结果")); }

private slots:
    void init() { m_s = std::make_unique<DesignerSession>(); }
    void cleanup() { m_s.reset(); }

    // A command that shows a place to type leaves the keyboard in the code editor, at the caret.
    void going_to_a_handler_gives_the_editor_the_keyboard_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("double-click on the component") << "double-click";
        QTest::newRow("查看代码") << "menu";
        QTest::newRow("an entry of 组件事件") << "event list";
    }
    void going_to_a_handler_gives_the_editor_the_keyboard() {
        QFETCH(QString, way);
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        if (way == "double-click") {
            s().double_click(s().view_of(button), QPoint(6, 6));
            QTest::mouseRelease(s().view_of(button), Qt::LeftButton, {}, QPoint(6, 6));
        } else if (way == "menu") {
            QTest::mousePress(s().view_of(button), Qt::RightButton, {}, QPoint(4, 4));
            QMenu* menu = s().window().designer_host().design_surface()->component_menu()->menu();
            QAction* view_code = s().window().designer_host().design_surface()->component_menu()->action(ComponentMenuEntry::ViewCode);
            QVERIFY(menu->isVisible());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(view_code).center());
        } else {
            pick_in_combo(s().window().control<QComboBox>("组合框_事件"), 1);
        }
        QCOMPARE(s().design_code_page(), 1);
        QCOMPARE(QApplication::focusWidget(), editor_widget());
        const int caret = editor().get_current_pos();
        type(Qt::Key_X);
        QCOMPARE(editor().get_current_pos(), caret + 1);
        QCOMPARE(editor().get_char_at(caret), 'x');
    }

    // Picking a routine in the navigator leaves the keyboard in the editor: what is typed goes
    // into the text and the arrows move the caret instead of picking another routine.
    void a_routine_picked_in_the_navigator_takes_the_keys() {
        QVERIFY(new_project_with_button() > 0);
        s().window().select_design_code_page(1, false);
        editor().set_text_bytes("函数 甲()\r\n结束 函数\r\n\r\n过程 乙()\r\n结束 过程\r\n\r\n函数 丙()\r\n结束 函数");
        QComboBox* routines = s().window().routine_combo().combo().hwnd();
        pick_in_combo(routines, 1);
        QCOMPARE(routines->currentIndex(), 1);
        QCOMPARE(editor().current_line(), 3);
        QCOMPARE(QApplication::focusWidget(), editor_widget());
        type(Qt::Key_X);
        QCOMPARE(QString::fromUtf8(editor().get_line(3)), QStringLiteral("x过程 乙()\r\n"));
        type(Qt::Key_Down);
        QCOMPARE(editor().current_line(), 4);
        type(Qt::Key_Up);
        type(Qt::Key_Up);
        QCOMPARE(editor().current_line(), 2);
        QCOMPARE(routines->currentIndex(), 1);
    }

    // The edit keys work right after typing, with no right click to bring the menu up to date;
    // the menu shows what the editor can do.
    void edit_keys_work_right_after_typing_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("undone");  // the typing undone first, as from the context menu
        QTest::newRow("undo") << "Ctrl+Z" << "" << "" << false;
        QTest::newRow("redo") << "Ctrl+Y" << "12" << "" << true;
        QTest::newRow("select all") << "Ctrl+A, 3" << "3" << "" << false;
        QTest::newRow("cut") << "Shift+Left, Ctrl+X" << "1" << "2" << false;
        QTest::newRow("copy") << "Shift+Left, Ctrl+C" << "12" << "2" << false;
        QTest::newRow("paste") << "Ctrl+V" << "12粘" << "粘" << false;
        QTest::newRow("delete") << "Left, Del" << "1" << "" << false;
    }
    void edit_keys_work_right_after_typing() {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        QFETCH(bool, undone);
        QVERIFY(new_project_with_button() > 0);
        s().window().select_design_code_page(1, false);
        editor().set_text_bytes("");
        editor().empty_undo_buffer();
        QApplication::clipboard()->setText(QStringLiteral("粘"));
        QTest::mouseClick(editor_widget()->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
        QCOMPARE(QApplication::focusWidget(), editor_widget());
        QTest::keyClicks(QApplication::focusWidget(), "12");
        QCOMPARE(this->text(), QStringLiteral("12"));
        if (undone) {
            editor().undo();
            QCOMPARE(this->text(), QString());
        }
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(keys));
        QCOMPARE(this->text(), text);
        QCOMPARE(QApplication::clipboard()->text(), clipboard.isEmpty() ? QStringLiteral("粘") : clipboard);
    }

    void the_edit_menu_follows_the_editor() {
        QVERIFY(new_project_with_button() > 0);
        s().window().select_design_code_page(1, false);
        editor().set_text_bytes("");
        editor().empty_undo_buffer();
        MainWindow& w = s().window();
        const auto enabled = [&w](const char* caption) { return w.action(QString::fromUtf8(caption))->isEnabled(); };
        w.update_edit_menu_state();
        QVERIFY(!enabled("撤销(&U)"));
        QTest::mouseClick(editor_widget()->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
        QTest::keyClicks(QApplication::focusWidget(), "12");
        QVERIFY(enabled("撤销(&U)"));
        QVERIFY(!enabled("重复(&R)"));
        QVERIFY(!enabled("复制(&C)"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
        QCoreApplication::processEvents();  // the editor has painted the selection
        QVERIFY(enabled("复制(&C)") && enabled("剪切(&T)") && enabled("删除(&D)"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!enabled("撤销(&U)"));
        QVERIFY(enabled("重复(&R)"));
        // The design page keeps them all disabled, whatever the editor does.
        w.select_design_code_page(0, false);
        editor().insert_text("3", 0);
        QVERIFY(!enabled("撤销(&U)"));
        QVERIFY(!enabled("重复(&R)"));
    }



    // Commands that leave the code page hidden do not send the keys to the hidden editor: the
    // arrows still nudge the selected component.
    void the_design_page_keeps_the_keys_after_a_save() {
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        s().click(s().view_of(button));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!s().project().project_modified);
        QCOMPARE(s().design_code_page(), 0);
        QVERIFY(QApplication::focusWidget() != editor_widget());
        type(Qt::Key_Right);
        QCOMPARE(s().component_attribute("按钮1", "左边"), QStringLiteral("17"));
    }


    // What is typed into the find, replace and global-search boxes is searched and inserted as
    // typed, though the box's history holds the same text in other letter case.
    void the_find_boxes_keep_what_was_typed_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("查找") << "查找(&F)" << "组合框_查找内容" << "按钮_查找" << "abc" << "ABC";
        QTest::newRow("替换") << "查找替换(&H)" << "组合框_替换内容" << "按钮_替换" << "xyz" << "XYZ";
        QTest::newRow("全局搜索") << "全局搜索(&G)" << "组合框_查找内容" << "按钮_开始搜索" << "abc" << "ABC";
    }
    void the_find_boxes_keep_what_was_typed() {
        QFETCH(QString, command);
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QVERIFY(new_project_with_button() > 0);
        s().window().select_design_code_page(1, false);
        editor().set_text_bytes("abc ABC");
        QApplication::clipboard()->setText(QStringLiteral("abc"));  // the find box starts with it
        QString typed;
        QStringList listed;
        for (const QString& text : {first, second}) {
            run_dialog(command, [&](QDialog& d) {
                if (text == second)
                    QTest::mouseClick(d.findChild<QCheckBox*>(QStringLiteral("选择框_区分大小写")), Qt::LeftButton);
                auto* combo = d.findChild<QComboBox*>(box);
                type_into(combo, text);
                QTest::keyClick(combo->lineEdit(), Qt::Key_Return);  // searches, but adds to no list itself
                editor().set_sel(text == first ? 0 : 4, text == first ? 3 : 7);
                QTest::mouseClick(d.findChild<QPushButton*>(button), Qt::LeftButton);
                typed = combo->currentText();
                listed.clear();
                for (int i = 0; i < combo->count(); ++i) listed << combo->itemText(i);
            });
            QCOMPARE(typed, text);
        }
        const FindState& find = s().session->language->find;
        const QStringList& history = command == "查找(&F)"       ? find.find_history
                                     : command == "查找替换(&H)" ? find.replace_history
                                                                 : find.global_search_history;
        QCOMPARE(history, QStringList({first, second}));
        QCOMPARE(listed, history);
        if (command == "查找(&F)") {
            QCOMPARE(editor().get_sel_text(), QByteArray("ABC"));
            QCOMPARE(editor().get_current_pos(), 7);
        } else if (command == "查找替换(&H)") {
            QCOMPARE(text(), QStringLiteral("xyz XYZ"));
        } else {
            QCOMPARE(search_rows()->topLevelItemCount(), 3);  // the first row, one match, the total
            QCOMPARE(search_rows()->topLevelItem(1)->text(2), QStringLiteral("4"));
        }
    }

    // The find window shows no part of the replace row it leaves out; the find-and-replace
    // window shows every control whole.
    void the_find_window_shows_its_controls_whole_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("replace_row");
        QTest::newRow("查找") << "查找(&F)" << false;
        QTest::newRow("查找替换") << "查找替换(&H)" << true;
    }
    void the_find_window_shows_its_controls_whole() {
        QFETCH(QString, command);
        QFETCH(bool, replace_row);
        QVERIFY(new_project_with_button() > 0);
        s().window().select_design_code_page(1, false);
        int controls = 0;
        run_dialog(command, [&](QDialog& d) {
            const QStringList replace_controls = {"标签2", "组合框_替换内容", "按钮_替换", "按钮_替换全部"};
            for (QWidget* child : d.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (child->objectName().isEmpty()) continue;
                ++controls;
                const bool shown = replace_row || !replace_controls.contains(child->objectName());
                const QRegion visible = child->visibleRegion();
                QVERIFY2(shown ? visible == QRegion(child->rect()) : visible.isEmpty(), qPrintable(child->objectName()));
            }
        });
        QCOMPARE(controls, 11);
    }

    // A match row of the global search is one line high, as the rows around it.
    void global_search_rows_are_one_line_high() {
        QVERIFY(new_project_with_button() > 0);
        s().window().select_design_code_page(1, false);
        editor().set_text_bytes("甲\r\n乙 甲\r\n");
        QApplication::clipboard()->setText(QStringLiteral("甲"));
        run_dialog(QStringLiteral("全局搜索(&G)"), [](QDialog& d) {
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("按钮_开始搜索")), Qt::LeftButton);
        });
        QTreeWidget* rows = search_rows();
        QCOMPARE(rows->topLevelItemCount(), 4);
        const int height = rows->visualItemRect(rows->topLevelItem(0)).height();
        QVERIFY(height > 0);
        for (int r = 1; r < 3; ++r)
            QCOMPARE(rows->visualItemRect(rows->topLevelItem(r)).height(), height);
        QCOMPARE(rows->topLevelItem(2)->text(4), s().project().current_code_module_name + QStringLiteral("：乙 甲"));
    }

    // A save reads every module's document; the shown one keeps its line-number margin, and
    // its text stays where it stood. Here a pasted text has made the shown module's numbers two
    // digits wide, and another module, of a few lines, has a folded routine whose highlight the
    // save clears.
    void the_line_number_margin_keeps_its_width_across_a_save() {
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        QWidget* grid = s().window().surface_view()->grid();
        for (ComponentMenuEntry entry : {ComponentMenuEntry::CopyWindow, ComponentMenuEntry::PasteWindow}) {
            QTest::mousePress(grid, Qt::RightButton, {}, QPoint(300, 300));
            s().window().designer_host().design_surface()->component_menu()->action(entry)->trigger();
            s().window().designer_host().design_surface()->component_menu()->menu()->hide();
        }
        QCOMPARE(s().project().current_window_name, QStringLiteral("窗口1"));
        s().window().select_design_code_page(1, false);
        editor().set_text_bytes("事件 窗口1.创建完毕()\r\n\t\r\n结束 事件");
        QWidget* view = editor_widget()->viewport();
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(200, 5));  // the fold levels
        const int fold_margin = editor().get_margin_width_n(0) + editor().get_margin_width_n(1) + 5;
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(fold_margin, 5));
        QVERIFY(!editor().get_fold_expanded(0));

        ProjectTreeModel& tree = s().commands().tree_model();
        tree.select(tree.find(tree_picture::code, QStringLiteral("主窗口代码"), 3));
        s().commands().model().view_code_module();
        QString code;
        for (int i = 0; i < 4; ++i) code += QStringLiteral("事件 主窗口.被单击%1()\r\n\t\r\n结束 事件\r\n").arg(i);
        QApplication::clipboard()->setText(code);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(200, 5));
        editor().set_sel(editor().get_length(), editor().get_length());
        type(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(editor().get_line_count() >= 10);
        const int width = editor().get_margin_width_n(1);
        QCOMPARE(width, 21);
        const int x = editor().point_from_position(0).x();
        for (int save = 0; save < 2; ++save) {
            s().window().action(QStringLiteral("保存(&S)"))->trigger();
            QVERIFY(!s().project().project_modified);
            QCOMPARE(editor().get_margin_width_n(1), width);
            QCOMPARE(editor().point_from_position(0).x(), x);
        }
    }
};

QTEST_MAIN(TestCodeEditorWindow)
#include "test_code_editor_window.moc"
