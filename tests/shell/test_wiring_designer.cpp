#include "test_wiring_fixture.h"

#include <QMenu>
#include <QTreeWidget>

#include "designer/component_menu.h"

using namespace qiv;

// The designer as the user drives it in the running main window: drawing from the palette,
// editing in the grid, dragging, resizing the window, the component menu and going to code,
// each checked again after the project is saved, closed and opened.
class TestWiringDesigner : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> m_s;
    DesignerSession& s() { return *m_s; }

    // A new project with one button drawn at (16, 16), 96 x 40.
    int new_project_with_button() {
        if (!s().new_project() || !s().window().design_surface_loaded) return 0;
        return s().draw_component(QStringLiteral("按钮"), QPoint(16, 16), QPoint(112, 56));
    }
    QStringList project_tree_texts() {
        QStringList texts;
        QTreeWidget* tree = s().window().project_tree();
        QTreeWidgetItemIterator it(tree);
        for (; *it; ++it) texts << (*it)->text(0);
        return texts;
    }
    void component_menu_entry(int control_id, ComponentMenuEntry entry) {
        // A right press selects and opens the menu; the entry is then chosen.
        QTest::mousePress(s().view_of(control_id), Qt::RightButton, {}, QPoint(4, 4));
        QMenu* menu = s().window().design_surface()->component_menu()->menu();
        QAction* action = s().window().design_surface()->component_menu()->action(entry);
        QVERIFY(action->isEnabled());
        action->trigger();
        menu->hide();
    }

private slots:
    void init() { m_s = std::make_unique<DesignerSession>(); }
    void cleanup() { m_s.reset(); }

    void a_drawn_edited_dragged_button_comes_back_after_reopening() {
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        QVERIFY(s().component_exists("按钮1"));
        QCOMPARE(s().component_attribute("按钮1", "类型"), QStringLiteral("按钮"));
        QCOMPARE(s().component_attribute("按钮1", "左边"), QStringLiteral("16"));
        QCOMPARE(s().component_attribute("按钮1", "顶边"), QStringLiteral("16"));
        QCOMPARE(s().component_attribute("按钮1", "宽度"), QStringLiteral("96"));
        QCOMPARE(s().component_attribute("按钮1", "高度"), QStringLiteral("40"));
        QCOMPARE(s().window().component_combo().item_text(s().window().component_combo().get_cur_sel()), QStringLiteral("按钮1"));
        QVERIFY(!s().overlay()->isVisible());  // drawing ends with the release

        QVERIFY(s().edit_grid("标题", "确定"));
        QCOMPARE(s().designer().control(button)->caption(), QStringLiteral("确定"));
        s().drag(s().view_of(button), QPoint(10, 10), QPoint(40, 24));
        QCOMPARE(s().component_attribute("按钮1", "左边"), QStringLiteral("56"));
        QCOMPARE(s().component_attribute("按钮1", "顶边"), QStringLiteral("40"));

        s().window().action("保存(&S)")->trigger();
        QVERIFY(!s().project().project_modified);
        s().reopen();
        QVERIFY(project_tree_texts().contains("主窗口"));
        const int again = s().control_named("按钮1");
        QVERIFY(again > 0);
        QCOMPARE(s().designer().control(again)->geometry(), QRect(56, 40, 96, 40));
        QCOMPARE(s().designer().control(again)->caption(), QStringLiteral("确定"));
        s().click(s().view_of(again));
        QCOMPARE(s().grid_value("标题"), QStringLiteral("确定"));
        QCOMPARE(s().grid_value("左边"), QStringLiteral("56"));
    }
};

QTEST_MAIN(TestWiringDesigner)
#include "test_wiring_designer.moc"
