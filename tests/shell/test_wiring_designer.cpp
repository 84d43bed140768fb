/*
 * Drives a complete main window through simulated mouse input, triggered actions and emitted
 * signals, then compares the stored attributes with the live widgets, the property grid and the
 * code text. QtTest builds a fresh DesignerSession before a test or data row and destroys it
 * afterwards, so no project state passes from one to the next. Most tests start from one button of
 * known geometry, which makes the expected coordinates plain sums. Tests of persistence trigger
 * the save action before reopen() and then look components up by name, because the control ids
 * they held belong to the earlier load.
 */
#include "test_wiring_fixture.h"

#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>

#include "common/ini_file.h"
#include "designer/component_menu.h"
#include "designer/designer_hotkeys.h"
#include <QShortcut>
#include <QLabel>

using namespace qiv;

// The designer as the user drives it in the running main window: drawing from the palette,
// editing in the grid, dragging, resizing the window, the component menu and going to code,
// each checked again after the project is saved, closed and opened.
class TestWiringDesigner : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> m_s;
    // Goes through the pointer at each call, so it follows a test that replaces the session. A
    // reference taken from s() before such a replacement is left dangling.
    DesignerSession& s() { return *m_s; }

    // A new project with one button drawn at (16, 16), 96 x 40.
    int new_project_with_button() {
        // Returns 0 when the project or its design surface did not come up, otherwise the id of
        // the drawn control. Callers therefore test for a result above 0 before using it. The two
        // corners give the size: 112 - 16 = 96 wide and 56 - 16 = 40 high.
        if (!s().new_project() || !s().window().design_surface_loaded) return 0;
        return s().draw_component(QStringLiteral("按钮"), QPoint(16, 16), QPoint(112, 56));
    }
    // Collects the first column of the whole project tree. The iterator walks into nested items
    // too, so a caller can look for a name without knowing its depth.
    QStringList project_tree_texts() {
        QStringList texts;
        QTreeWidget* tree = s().window().project_tree();
        QTreeWidgetItemIterator it(tree);
        for (; *it; ++it) texts << (*it)->text(0);
        return texts;
    }
    // Has to return void because QVERIFY leaves the function with a bare return. A failed check
    // ends this helper and marks the test as failed, but the calling test goes on with its next
    // line. The press is sent straight to the component's view without hit testing, so a component
    // covered by another one can be addressed as well.
    void component_menu_entry(int control_id, ComponentMenuEntry entry) {
        // A right press selects and opens the menu; the entry is then chosen.
        QTest::mousePress(s().view_of(control_id), Qt::RightButton, {}, QPoint(4, 4));
        QMenu* menu = s().window().designer_host().design_surface()->component_menu()->menu();
        QAction* action = s().window().designer_host().design_surface()->component_menu()->action(entry);
        QVERIFY(action->isEnabled());
        // trigger() runs the connected slots before it returns, so the caller can check the result
        // at once. It does not close the popup, which is why the menu is hidden by hand
        // afterwards.
        action->trigger();
        menu->hide();
    }

private slots:
    // QtTest calls init() and cleanup() by name around each test function, and for data-driven
    // tests around each row.
    void init() { m_s = std::make_unique<DesignerSession>(); }
    void cleanup() { m_s.reset(); }

    // The selection's handles stay over every component, also over one made after the selected
    // one that it is dragged onto, in a window loaded from its file.
    void the_handles_stay_over_the_components_a_drag_reaches() {
        QVERIFY(new_project_with_button() > 0);
        // The label is made after the button and so lies above it in the stacking order. It spans
        // x 160 to 256 at the button's height, clear of the button, which ends at 112.
        QVERIFY(s().draw_component(QStringLiteral("标签"), QPoint(160, 16), QPoint(256, 56)) > 0);
        s().window().action("保存(&S)")->trigger();
        s().reopen();
        const int first = s().control_named("按钮1");
        QVERIFY(first > 0);
        s().click(s().view_of(first));
        // Moves the button from 16 to 16 + 120 = 136. It now covers x 136 to 231 and runs under
        // the label from 160 on, which is the overlap the loop below needs.
        s().drag(s().view_of(first), QPoint(10, 10), QPoint(120, 0));
        QCOMPARE(s().component_attribute("按钮1", "左边"), QStringLiteral("136"));
        QWidget* surface = s().window().surface_view()->design_surface();
        const QRect moved = s().designer().control(first)->geometry();
        // Apart from the top left corner at x 136, these points lie inside the label's area: the
        // middle is at x 183 and the right edge at 231. A handle stacked below the label would be
        // hidden there.
        for (const QPoint& at : {moved.topLeft(), QPoint(moved.center().x(), moved.top()), moved.topRight(),
                                 QPoint(moved.right(), moved.center().y()), moved.bottomRight()}) {
            // childAt() gives the topmost visible child at the point, or null when there is none.
            // The class is compared by its full name with the namespace, so the handle's type need
            // not be known here.
            QWidget* top = surface->childAt(at);
            QVERIFY2(top && top->inherits("qiv::SurfaceHandle"),
                     qPrintable(QStringLiteral("%1,%2: %3").arg(at.x()).arg(at.y()).arg(top ? top->metaObject()->className() : "none")));
        }
    }

    void a_drawn_edited_dragged_button_comes_back_after_reopening() {
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        QVERIFY(s().component_exists("按钮1"));
        QCOMPARE(s().component_attribute("按钮1", "类型"), QStringLiteral("按钮"));
        QCOMPARE(s().component_attribute("按钮1", "左边"), QStringLiteral("16"));
        QCOMPARE(s().component_attribute("按钮1", "顶边"), QStringLiteral("16"));
        QCOMPARE(s().component_attribute("按钮1", "宽度"), QStringLiteral("96"));
        QCOMPARE(s().component_attribute("按钮1", "高度"), QStringLiteral("40"));
        // The component list has to follow the drawing: the new button is its current entry,
        // without a click on the button.
        QCOMPARE(s().window().component_combo().item_text(s().window().component_combo().get_cur_sel()), QStringLiteral("按钮1"));
        QVERIFY(!s().overlay()->isVisible());  // drawing ends with the release

        // The grid edit must reach the live control as well as the stored project, so the caption
        // is read from the control itself.
        QVERIFY(s().edit_grid("标题", "确定"));
        QCOMPARE(s().designer().control(button)->caption(), QStringLiteral("确定"));
        // The second point is a distance, not a target: 16 + 40 = 56 for the left edge and 16 + 24
        // = 40 for the top.
        s().drag(s().view_of(button), QPoint(10, 10), QPoint(40, 24));
        QCOMPARE(s().component_attribute("按钮1", "左边"), QStringLiteral("56"));
        QCOMPARE(s().component_attribute("按钮1", "顶边"), QStringLiteral("40"));

        s().window().action("保存(&S)")->trigger();
        // Saving clears the modified mark. The save must come before reopen(), or the checks below
        // would not be reading what was written to the file.
        QVERIFY(!s().project().project_modified);
        s().reopen();
        QVERIFY(project_tree_texts().contains("主窗口"));
        // The id is looked up again by name, since the one in button was handed out before the
        // project was closed.
        const int again = s().control_named("按钮1");
        QVERIFY(again > 0);
        QCOMPARE(s().designer().control(again)->geometry(), QRect(56, 40, 96, 40));
        QCOMPARE(s().designer().control(again)->caption(), QStringLiteral("确定"));
        // The grid shows the selected component, so the click has to come before its values are
        // read.
        s().click(s().view_of(again));
        QCOMPARE(s().grid_value("标题"), QStringLiteral("确定"));
        QCOMPARE(s().grid_value("左边"), QStringLiteral("56"));
    }

    // QtTest pairs this function with the test of the same name without _data and runs that test
    // once per row. The column by is how far the mouse moves, growth is the change in size
    // expected from it.
    void resize_handles_store_the_size_the_user_made_data() {
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QSize>("growth");
        QTest::newRow("bottom right") << "外形框_调节点_右下" << QPoint(40, 80) << QSize(40, 80);
        // A side handle works along one axis: the 30 pixels downwards are ignored, and the
        // negative distance shows that shrinking works too.
        QTest::newRow("right middle") << "外形框_调节点_右中" << QPoint(-48, 30) << QSize(-48, 0);
        // The 20 pixels sideways are ignored, and 43 downwards is stored as 40. The size moves in
        // steps coarser than a pixel, so an expected growth cannot simply be copied from the mouse
        // distance.
        QTest::newRow("bottom middle") << "外形框_调节点_中下" << QPoint(20, 43) << QSize(0, 40);
    }
    // The window's own write-back (here after its caption is edited) keeps the new size.
    void resize_handles_store_the_size_the_user_made() {
        QFETCH(QString, handle);
        QFETCH(QPoint, by);
        QFETCH(QSize, growth);
        QVERIFY(s().new_project());
        // toInt() gives 0 for a missing or unreadable attribute, which the check for positive
        // sizes below then catches before the sums are built on it.
        const QSize before(s().window_attribute("宽度").toInt(), s().window_attribute("高度").toInt());
        QVERIFY(before.width() > 0 && before.height() > 0);
        // A click on the empty grid selects the window itself, reported as kind 0. The outline
        // handles looked up next must be visible for that selection.
        s().click(s().window().surface_view()->grid());
        QCOMPARE(s().designer().selected_component_kind, 0);
        QWidget* h = s().window().findChild<QWidget*>(handle);
        QVERIFY(h && h->isVisible());
        // The press lands 2 pixels inside the handle, since a handle is small. For the bottom
        // right row the result is the old width + 40 and the old height + 80.
        s().drag(h, QPoint(2, 2), by);
        const QSize made = before + growth;
        // The new size must agree in three places: the stored attributes, the window's widget and
        // the property grid.
        QCOMPARE(s().window_attribute("宽度").toInt(), made.width());
        QCOMPARE(s().window_attribute("高度").toInt(), made.height());
        QCOMPARE(s().window().surface_view()->size(), made);
        QCOMPARE(s().grid_value("宽度"), QString::number(made.width()));
        QVERIFY(s().edit_grid("标题", "我的窗口"));
        QCOMPARE(s().window().surface_view()->caption_label()->text(), QStringLiteral("我的窗口"));
        QCOMPARE(s().window_attribute("宽度").toInt(), made.width());
        QCOMPARE(s().window_attribute("高度").toInt(), made.height());
        s().window().action("保存(&S)")->trigger();
        s().reopen();
        QCOMPARE(s().window().surface_view()->size(), made);
        QCOMPARE(s().window().surface_view()->caption_label()->text(), QStringLiteral("我的窗口"));
    }

    void the_component_menu_deletes_and_the_deletion_is_saved() {
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        // The label is drawn below the button, from y 80 where the button ends at 56, so the two
        // do not overlap.
        const int label = s().draw_component(QStringLiteral("标签"), QPoint(16, 80), QPoint(112, 112));
        QVERIFY(label > 0 && label != button);
        component_menu_entry(button, ComponentMenuEntry::DeleteComponent);
        // Objects passed to deleteLater() go away when their DeferredDelete event is delivered. No
        // event loop runs between these lines, so the events are flushed by hand before the
        // button's view is looked for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!s().component_exists("按钮1"));
        QVERIFY(s().component_exists("标签1"));
        QVERIFY(!s().view_of(button));
        // With the selected component gone the selection falls back to the window: kind 0 here,
        // and entry 0 in the component list below.
        QCOMPARE(s().designer().selected_component_kind, 0);
        QCOMPARE(s().window().component_combo().get_count(), 2);  // the window and 标签1
        QCOMPARE(s().window().component_combo().get_cur_sel(), 0);
        s().window().action("保存(&S)")->trigger();
        s().reopen();
        // control_named() answers 0 for a name that is not there, so 0 is the proof that the
        // deletion reached the file.
        QCOMPARE(s().control_named("按钮1"), 0);
        QVERIFY(s().control_named("标签1") > 0);
    }

    void stacking_and_centring_from_the_component_menu() {
        const int button = new_project_with_button();
        // The label gets the same rectangle as the button and covers it completely, so the two
        // differ in stacking order alone.
        const int label = s().draw_component(QStringLiteral("标签"), QPoint(16, 16), QPoint(112, 56));
        QVERIFY(button > 0 && label > 0);
        const QString components = QStringLiteral("窗口/主窗口/组件");
        // Reads the child names from the project tree anew at each call, so the order checked is
        // the stored one. Later names lie higher: bringing a component to the top moves its name
        // to the end, sending it to the bottom moves it to the front.
        auto order = [&] {
            QStringList names;
            for (const QString& n : s().project().window_tree.child_names(components)) names << n;
            return names.mid(1);  // the placeholder stays first
        };
        QCOMPARE(order(), QStringList({"按钮1", "标签1"}));
        component_menu_entry(button, ComponentMenuEntry::BringToTop);
        QCOMPARE(order(), QStringList({"标签1", "按钮1"}));
        component_menu_entry(button, ComponentMenuEntry::SendToBottom);
        QCOMPARE(order(), QStringList({"按钮1", "标签1"}));
        component_menu_entry(label, ComponentMenuEntry::CentreHorizontally);
        const int surface_width = s().window().surface_view()->design_surface()->width();
        const int left = s().component_attribute("标签1", "左边").toInt();
        // 48 is half the label's width of 96, so left + 48 is its centre. The tolerance of 1
        // absorbs integer halving: on a surface 321 wide, 321 / 2 is 160 and a left edge from 111
        // to 113 passes.
        QVERIFY(qAbs(left + 48 - surface_width / 2) <= 1);
    }

    // A right press on a component: copy on, component paste off whatever the clipboard holds.
    void the_clipboard_entries_follow_the_press() {
        const int button = new_project_with_button();
        // Puts an empty file of this name into the workspace as the copied component. With it
        // present, a disabled paste entry must come from the press on a component and not from an
        // absent copy.
        QFile marker(s().folder.path() + "/workspace/复制组件树.xml");
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        QTest::mousePress(s().view_of(button), Qt::RightButton, {}, QPoint(4, 4));
        // The entries are inspected while the menu is open and none is triggered, so this test
        // presses by itself instead of using component_menu_entry().
        ComponentMenu* menu = s().window().designer_host().design_surface()->component_menu();
        QVERIFY(menu->action(ComponentMenuEntry::DeleteComponent)->isEnabled());
        QVERIFY(menu->action(ComponentMenuEntry::CopyComponent)->isEnabled());
        QVERIFY(!menu->action(ComponentMenuEntry::PasteComponent)->isEnabled());
        QVERIFY(menu->action(ComponentMenuEntry::CopyWindow)->isEnabled());
        menu->menu()->hide();
    }

    void a_double_click_lands_in_the_default_handler_on_the_code_page() {
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        s().double_click(s().view_of(button), QPoint(6, 6));
        QCOMPARE(s().design_code_page(), 1);
        const QString code = s().code_text();
        // The handler is expected with CRLF line ends and a body line holding a single tab, which
        // is where the caret is looked for below.
        QVERIFY2(code.contains("事件 按钮1.被单击()\r\n\t\r\n结束 事件"), qPrintable(code));
        auto* events = s().window().control<QComboBox>("组合框_事件");
        // The mark in front of the name shows that the event has a handler in the code.
        QCOMPARE(events->currentText(), QStringLiteral("√被单击"));
        // The caret stands on the handler's empty line.
        EditorComponent& e = s().window().code_editor();
        QCOMPARE(QString::fromUtf8(e.get_line(e.line_from_position(e.get_current_pos()))), QStringLiteral("\t\r\n"));
        // Going there again finds the handler instead of adding another.
        s().window().action("切换到设计区(&R)")->trigger();
        QCOMPARE(s().design_code_page(), 0);
        s().double_click(s().view_of(button), QPoint(6, 6));
        QCOMPARE(s().code_text().count("事件 按钮1.被单击()"), 1);
    }

    void choosing_an_event_in_the_list_opens_its_handler() {
        QVERIFY(new_project_with_button() > 0);
        auto* events = s().window().control<QComboBox>("组合框_事件");
        // Guards the reads of entry 2 below, as itemText() returns an empty string for an index
        // out of range and does not fail.
        QVERIFY(events->count() > 2);
        // Drops the two characters in front of the event name. Once the handler exists the entry
        // reads as the single mark plus the same name, which the last check compares.
        const QString event = events->itemText(2).mid(2);
        // Setting the index from code does not emit activated(), which Qt reserves for a choice by
        // the user. Without the emit that follows no handler would be opened.
        events->setCurrentIndex(2);
        emit events->activated(2);  // what the list sends when the user picks an entry
        QCOMPARE(s().design_code_page(), 1);
        // The open parenthesis ends the match right after the event name, so a longer name with
        // the same beginning does not count, while the parameters are left open.
        QVERIFY2(s().code_text().contains("事件 按钮1." + event + "("), qPrintable(s().code_text()));
        QCOMPARE(events->itemText(2), "√" + event);
    }

    void a_double_click_on_the_window_opens_its_first_event() {
        QVERIFY(s().new_project());
        // The opened window is the selection: the grid and the event list show it.
        QCOMPARE(s().grid_value("名称"), QStringLiteral("主窗口"));
        QCOMPARE(s().window().control<QComboBox>("组合框_事件")->count(), 3);
        // The double click goes to the empty grid rather than to a component, so it addresses the
        // window.
        s().double_click(s().window().surface_view()->grid(), QPoint(30, 30));
        QCOMPARE(s().design_code_page(), 1);
        QVERIFY(s().code_text().contains("事件 主窗口."));
    }

    void a_rename_in_the_grid_reaches_the_code() {
        const int button = new_project_with_button();
        // Creates the handler under the old name first, so that the rename has code to change. The
        // action after it returns to the design page, where the button can be clicked and the grid
        // edited.
        s().double_click(s().view_of(button), QPoint(6, 6));
        s().window().action("切换到设计区(&R)")->trigger();
        s().click(s().view_of(button));
        QVERIFY(s().edit_grid("名称", "确定按钮"));
        QVERIFY(s().component_exists("确定按钮"));
        QVERIFY(!s().component_exists("按钮1"));
        const QString code = s().code_text();
        QVERIFY2(code.contains("事件 确定按钮.被单击()"), qPrintable(code));
        // No trace of the old name may stay anywhere in the code, not just in the handler's first
        // line.
        QVERIFY(!code.contains("按钮1"));
        QCOMPARE(s().window().component_combo().item_text(s().window().component_combo().get_cur_sel()),
                 QStringLiteral("确定按钮"));
    }

    void the_palette_folds_its_groups_and_cancels_drawing() {
        QVERIFY(s().new_project());
        auto* list = s().window().control<QListWidget>("列表框_基本组件");
        // Taken while the group is unfolded, as the reference for the folding checks at the end:
        // fewer rows after the first pick, the same number after the second.
        const int rows = list->count();
        QVERIFY(s().pick_palette_kind("按钮"));
        // The visible overlay is the sign that a kind is armed for drawing. The cancel row must
        // take back both the overlay and the palette_draw_mode flag.
        QVERIFY(s().overlay()->isVisible());
        QVERIFY(s().pick_palette_kind("取消选中"));
        QVERIFY(!s().overlay()->isVisible());
        QVERIFY(!s().designer().palette_draw_mode);
        QVERIFY(s().pick_palette_kind("文字类组件"));  // the unfolded group folds
        QVERIFY(list->count() < rows);
        QVERIFY(s().pick_palette_kind("文字类组件"));
        QCOMPARE(list->count(), rows);
    }

    // The palette holds three sorts of rows in one list: kinds, group headings and the cancel row.
    // One of each is tried.
    void the_palette_menu_opens_on_kind_rows_only_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("opens");
        QTest::newRow("kind row") << "按钮" << true;
        QTest::newRow("group row") << "文字类组件" << false;
        QTest::newRow("cancel row") << "取消选中" << false;
    }
    void the_palette_menu_opens_on_kind_rows_only() {
        QFETCH(QString, row);
        QFETCH(bool, opens);
        auto* list = s().window().control<QListWidget>("列表框_基本组件");
        auto* menu = s().window().findChild<QMenu*>("组件箱");
        QVERIFY(menu);
        for (int r = 0; r < list->count(); ++r) {
            if (list->item(r)->text().trimmed() != row) continue;
            // The signal carries a position in viewport coordinates, and visualItemRect() returns
            // just those, so the centre of the row can be passed on without mapping.
            emit list->customContextMenuRequested(list->visualItemRect(list->item(r)).center());
            break;
        }
        QCOMPARE(menu->isVisible(), opens);
        // The menu keeps its two entries whether or not it was opened, so they are not put in at
        // the moment of the request.
        QCOMPARE(menu->actions().size(), 2);
        menu->hide();
    }

    // 查看组件命令, from the palette's menu on a kind or a library row or from the component
    // menu, shows the kind's class in the class-library tree on its page.
    void component_commands_show_the_class_in_the_library_tree_data() {
        QTest::addColumn<QString>("from");  // the palette list, or "" for the component menu
        QTest::addColumn<QString>("row");
        QTest::newRow("basic palette") << "列表框_基本组件" << "按钮";
        QTest::newRow("extension palette") << "列表框_扩展组件" << "地图";
        QTest::newRow("component menu") << "" << "按钮";
    }
    void component_commands_show_the_class_in_the_library_tree() {
        QFETCH(QString, from);
        QFETCH(QString, row);
        // Replaces the session from init() by one with the map library. The new session is fully
        // built before the old one is destroyed, so both exist for a moment. References into the
        // session may be taken only after this line.
        m_s = std::make_unique<DesignerSession>(QStringList{QStringLiteral("地图类库")});
        MainWindow& w = s().window();
        if (from.isEmpty()) {
            const int button = new_project_with_button();
            QVERIFY(button > 0);
            component_menu_entry(button, ComponentMenuEntry::ViewCommands);
        } else {
            QVERIFY(s().new_project());
            const bool extension = from == QStringLiteral("列表框_扩展组件");
            // The component palettes sit on tabs: page 0 has the basic list and page 1 the
            // extension list. The page must match the list that the request is sent to.
            w.tabs("选择夹_组件夹")->set_current_index(extension ? 1 : 0);
            auto* list = w.control<QListWidget>(from);
            QListWidgetItem* item = nullptr;
            for (int r = 0; r < list->count() && !item; ++r)
                if (list->item(r)->text().trimmed() == row) item = list->item(r);
            QVERIFY(item);
            list->setCurrentItem(item);
            emit list->customContextMenuRequested(list->visualItemRect(item).center());
            auto* menu = w.findChild<QMenu*>("组件箱");
            QVERIFY(menu && menu->isVisible());
            QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("查看组件命令"));
            menu->actions().at(0)->trigger();
            menu->hide();
        }
        // Showing the class must also turn the project tabs to page 0, since selecting an entry on
        // a hidden page would not show it to the user.
        QCOMPARE(w.tabs("选择夹_工程夹")->current_index(), 0);
        auto* tree = w.findChild<QTreeWidget*>("树型框_类库");
        QVERIFY(tree && tree->currentItem());
        QCOMPARE(tree->currentItem()->text(0), row);
    }

    void a_class_library_component_is_drawn_from_the_extension_palette() {
        m_s = std::make_unique<DesignerSession>(QStringList{QStringLiteral("地图类库")});
        QVERIFY(s().new_project());
        auto* list = s().window().control<QListWidget>("列表框_扩展组件");
        int row = -1;
        for (int r = 0; r < list->count(); ++r)
            if (list->item(r)->text() == QStringLiteral("地图")) row = r;
        // Fails both when the library is missing from the list, with row still -1, and when its
        // entry stands in row 0.
        QVERIFY(row >= 1);
        s().window().tabs("选择夹_组件夹")->set_current_index(1);
        // Item views receive mouse events on their viewport, so the click goes there and not to
        // the list itself. It picks the kind; draw_band() then draws without naming one.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        s().draw_band(QPoint(16, 16), QPoint(64, 64));
        QVERIFY(s().component_exists("地图1"));
        QCOMPARE(s().component_attribute("地图1", "类型"), QStringLiteral("地图"));
        QCOMPARE(s().component_attribute("地图1", "版本"), QStringLiteral("3.1"));
        // The kind number is derived from the place in the extension list: 96 plus the row, so row
        // 1 gives 97. Moving the entry in the list changes its number.
        QCOMPARE(s().designer().kind_of(s().designer().selected_component_hwnd), 96 + row);
        QVERIFY(s().view_of(s().designer().selected_component_hwnd));
    }

    // A library whose first custom name is 左边: the grid never offers it, drawn or reopened,
    // and the component's place is never read as a custom value.
    void a_library_name_of_the_geometry_is_left_out_drawn_and_reopened() {
        // The callback gets the program folder and rewrites the library's project file, so that
        // custom name 1 collides with the left edge attribute while name 2 is an ordinary one. The
        // QVERIFY inside returns from the callback, not from the test.
        m_s = std::make_unique<DesignerSession>(QStringList{QStringLiteral("地图类库")}, [](const QString& program) {
            qiv::IniFile ini(program + QStringLiteral("/libs/地图类库/工程.ini"));
            ini.write(QStringLiteral("工程属性"), QStringLiteral("自定义属性名称1"), QStringLiteral("左边"));
            ini.write(QStringLiteral("工程属性"), QStringLiteral("自定义属性名称2"), QStringLiteral("城市"));
            QVERIFY(ini.save());
        });
        QVERIFY(s().new_project());
        auto* list = s().window().control<QListWidget>("列表框_扩展组件");
        QListWidgetItem* item = list->findItems(QStringLiteral("地图"), Qt::MatchExactly).value(0);
        QVERIFY(item);
        s().window().tabs("选择夹_组件夹")->set_current_index(1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        s().draw_band(QPoint(16, 16), QPoint(64, 64));
        QVERIFY(s().component_exists("地图1"));
        // Rows 5 and 6 of the grid hold the first two custom names. The colliding one leaves its
        // row blank and the next does not move up, so a row still matches its number in the
        // library.
        const QStringList drawn_labels = {s().grid()->item(5, 0)->text(), s().grid()->item(6, 0)->text()};
        QCOMPARE(drawn_labels, (QStringList{QString(), QStringLiteral("城市")}));
        QVERIFY(s().edit_grid("城市", "上海"));
        // 16 is the left edge of the drawn band. It would differ if the custom slot of the same
        // name had written over the geometry.
        QCOMPARE(s().component_attribute("地图1", "左边"), QStringLiteral("16"));
        QCOMPARE(s().component_attribute("地图1", "城市"), QStringLiteral("上海"));

        s().window().action("保存(&S)")->trigger();
        s().reopen();
        const int again = s().control_named("地图1");
        QVERIFY(again > 0);
        // The fields are the custom values in slot order followed by the kind number. The first
        // stays empty, so the stored left edge of 16 has not been loaded as a custom value, and
        // the second keeps its position.
        QCOMPARE(s().designer().control(again)->tag_fields(),
                 (QStringList{QString(), QStringLiteral("上海"), QString::number(s().designer().kind_of(again))}));
        s().click(s().view_of(again));
        QCOMPARE(s().grid()->item(5, 0)->text(), QString());
        QCOMPARE(s().grid_value("城市"), QStringLiteral("上海"));
        QCOMPARE(s().grid_value("左边"), QStringLiteral("16"));
    }

    void the_designer_keys_rest_on_the_code_page() {
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        QWidget* page = s().window().control("画板_MDI容器");
        // The shortcuts are found below the designer's pane. This pointer is used again after the
        // reopen and after the close, so the object has to outlive both.
        auto* keys = page->findChild<DesignerShortcuts*>();
        QVERIFY(keys);
        QVERIFY(keys->shortcut(DesignerHotkey::DeleteComponent)->isEnabled());
        s().window().action("切换到代码区(&T)")->trigger();
        QVERIFY(!keys->shortcut(DesignerHotkey::DeleteComponent)->isEnabled());
        s().window().action("切换到设计区(&R)")->trigger();
        QVERIFY(keys->shortcut(DesignerHotkey::DeleteComponent)->isEnabled());
        // After the project is opened again the keys serve the new surface.
        s().window().action("保存(&S)")->trigger();
        s().reopen();
        const int again = s().control_named("按钮1");
        s().click(s().view_of(again));
        // Emitting the signal runs the action without a key press, which would depend on the
        // window having the focus. It also bypasses the enabled state, which is why that is
        // checked separately. One step to the right moves the button by a pixel, from 16 to 17.
        emit keys->shortcut(DesignerHotkey::Right)->activated();
        QCOMPARE(s().component_attribute("按钮1", "左边"), QStringLiteral("17"));
        emit keys->shortcut(DesignerHotkey::DeleteComponent)->activated();
        QVERIFY(!s().component_exists("按钮1"));
        s().window().close();  // the IDE closes: the keys are released
        QVERIFY(!keys->shortcut(DesignerHotkey::DeleteComponent)->isEnabled());
    }

    // Projects written without 字体大小 (older ones, our examples) still show their captions.
    void a_button_stored_without_a_font_size_shows_a_readable_caption() {
        QVERIFY(new_project_with_button() > 0);
        // Takes the attribute out of the project in memory, so the save writes a project without
        // it and the reopen has to cope with its absence.
        QVERIFY(s().project().window_tree.remove_attribute("窗口/主窗口/组件/按钮1", "字体大小"));
        s().window().action("保存(&S)")->trigger();
        s().reopen();
        const DesignControl* button = s().designer().control(s().control_named("按钮1"));
        QVERIFY(button);
        // pixelSize() is -1 for a font set in points, so this also requires a size given in
        // pixels. The width check after it rules out a caption too small to read.
        QVERIFY(button->font().pixelSize() >= 12);
        QVERIFY(QFontMetrics(button->font()).horizontalAdvance(button->caption()) > 16);
    }

    void the_panes_stand_apart_with_several_components_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1600x900") << QSize(1600, 900);
    }
    // The designer with several components, then the code page: every pane shown where the
    // user expects it, none over another.
    void the_panes_stand_apart_with_several_components() {
        QFETCH(QSize, size);
        MainWindow& w = s().window();
        w.resize(size);
        // Lets the resize and the layout settle before anything is clicked or measured.
        QCoreApplication::processEvents();
        QVERIFY(new_project_with_button() > 0);
        // The parts stand in a column below the button, which ends at y 56, with a gap of 16
        // between neighbours. None covers another.
        const struct { const char* kind; QPoint from, to; } parts[] = {
            {"标签", {16, 72}, {208, 104}}, {"编辑框", {16, 120}, {288, 160}},
            {"选择框", {16, 176}, {160, 208}}, {"进度条", {16, 224}, {288, 248}}};
        // The progress bar's row is not available while its group is folded, so the group is
        // opened before the loop draws that kind.
        QVERIFY(s().pick_palette_kind("进度条类组件"));  // the folded group opens
        for (const auto& part : parts) QVERIFY2(s().draw_component(part.kind, part.from, part.to) > 0, part.kind);
        // The button and the four parts make 5.
        QCOMPARE(int(s().designer().design_control_kinds().size()), 5);
        // Maps a pane into main window coordinates, since panes with different parents could not
        // be compared otherwise. A missing or hidden pane gives an empty rectangle.
        const auto rect_of = [&w](const char* name) {
            QWidget* c = w.control(QString::fromUtf8(name));
            return c && c->isVisible() ? QRect(c->mapTo(&w, QPoint(0, 0)), c->size()) : QRect();
        };
        const QRect palette = rect_of("列表框_基本组件"), grid = rect_of("高级表格_属性"), pane = rect_of("画板_MDI容器");
        // Must come before the overlap checks: an empty rectangle intersects nothing, so a missing
        // pane would pass them unnoticed.
        QVERIFY(!palette.isEmpty() && !grid.isEmpty() && !pane.isEmpty());
        QVERIFY(!palette.intersects(pane) && !grid.intersects(pane) && !grid.intersects(palette));
        QVERIFY(pane.contains(rect_of("画板_模板窗口容器").topLeft()));
        for (const DesignControlRecord& r : s().designer().design_control_kinds())
            QVERIFY(s().view_of(r.control_id)->isVisible());
        // The phone's title bar shows its own picture, not the grey of the designer area.
        QWidget* title = w.surface_view()->title_bar();
        // Samples the pane's background 30 pixels in from its right edge and 30 down, for
        // comparison with a point in the middle of the title bar, 6 pixels above its lower edge.
        const QColor area = w.control("画板_MDI容器")->grab().toImage().pixelColor(w.control("画板_MDI容器")->width() - 30, 30);
        QVERIFY(title->isVisible());
        QVERIFY(title->grab().toImage().pixelColor(title->width() / 2, title->height() - 6) != area);
        // Taken before the switch to the code page, so the picture shows the designer. The size in
        // the name, as in designer-1024x768, keeps the rows from overwriting each other.
        s().save_picture(QStringLiteral("designer-%1x%2").arg(size.width()).arg(size.height()));
        s().double_click(s().view_of(s().control_named("按钮1")), QPoint(6, 6));
        QCOMPARE(s().design_code_page(), 1);
        // The code page takes the designer's place: the editor must leave the property grid free,
        // and the component palette must be gone.
        const QRect editor = rect_of("画板_脚本编辑框");
        QVERIFY(!editor.isEmpty() && !editor.intersects(grid));
        QVERIFY(!w.control("选择夹_组件夹")->isVisible());
        s().save_picture(QStringLiteral("code-%1x%2").arg(size.width()).arg(size.height()));
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The moc file has to be
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestWiringDesigner)
#include "test_wiring_designer.moc"
