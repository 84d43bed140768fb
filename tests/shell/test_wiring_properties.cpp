#include "test_wiring_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QLabel>
#include <QScrollBar>

#include "properties/colour_combo.h"
#include "properties/text_input_dialog.h"

using namespace qiv;

// The property pane and the designer's frame as the user meets them in the running main
// window: the event list's marks, the row descriptions, the component combo, the grid's
// highlight and the text dialog, and the designer's scroll bars after the panes move.
class TestWiringProperties : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> m_s;
    DesignerSession& s() { return *m_s; }
    MainWindow& w() { return s().window(); }

    // A new project with one button drawn at (16, 16), 96 x 40, on the 属性 page.
    int new_project_with_button() {
        if (!s().new_project() || !w().design_surface_loaded) return 0;
        w().select_project_tabs_page(2);
        return s().draw_component(QStringLiteral("按钮"), QPoint(16, 16), QPoint(112, 56));
    }
    void click_value_cell(const QString& label) {
        QTableWidget* grid = s().grid();
        const QRect cell = grid->visualRect(grid->model()->index(s().grid_row(label), 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();  // the in-place editors follow the cell's edit box
    }
    QComboBox* events() { return w().control<QComboBox>("组合框_事件"); }
    QScrollBar* vertical_bar() { return w().control<QScrollBar>("纵向滚动条"); }

private slots:
    void init() {
        m_s = std::make_unique<DesignerSession>();
        w().show();
    }
    void cleanup() { m_s.reset(); }

    // The list marks, as it drops down, the events whose handlers the code holds.
    void the_event_list_marks_handled_events_as_it_drops_down() {
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        s().double_click(s().view_of(button));  // the default handler 被单击 is written
        QCOMPARE(s().design_code_page(), 1);
        w().action("切换到设计区(&R)")->trigger();
        s().click(s().view_of(button));
        const int clicked = events()->findText("  被单击");
        QVERIFY(clicked >= 0);
        QTest::mousePress(events(), Qt::LeftButton);
        events()->hidePopup();
        QCOMPARE(events()->itemText(clicked), QStringLiteral("√被单击"));
        QVERIFY(events()->itemText(clicked == 0 ? 1 : 0).startsWith("  "));
    }

    // Editing a row shows its description from the class library on the hint page.
    void editing_a_row_shows_its_description_on_the_hint_page() {
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        PagedTabs* output = w().tabs("选择夹_输出夹");
        output->set_current_index(1);
        click_value_cell("标题");
        QCOMPARE(output->current_index(), 0);
        const QString text = w().control<QPlainTextEdit>("编辑框_提示信息")->toPlainText();
        QVERIFY2(text.startsWith("属性：标题") && text.contains("本属性指定或获取相应组件的标题"), qPrintable(text));
        QVERIFY(!text.contains("★"));
    }

    // A cell edit still open when the IDE goes commits as the window's children are torn down;
    // the property editing is cut off by then, so closing does not touch a destroyed host.
    void closing_with_a_cell_edit_open_is_safe() {
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        QVERIFY(s().edit_grid("左边", "100"));
        w().hide();
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        m_s.reset();  // a crash here is the fault
    }

    // Choosing an item of the combo selects it: handles, grid and event list follow.
    void choosing_in_the_component_combo_selects_the_item() {
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        s().click(w().surface_view()->grid());  // the window is the selection
        QCOMPARE(s().designer().selected_component_kind, 0);
        QComboBox* combo = w().component_combo().hwnd();
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(s().designer().selected_component_kind, 1);
        QCOMPARE(s().grid_value("名称"), QStringLiteral("按钮1"));
        QVERIFY(events()->findText("  被单击") >= 0);
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        QCOMPARE(s().designer().selected_component_kind, 0);
        QCOMPARE(s().grid_value("名称"), s().project().current_window_name);
    }

    // A value committed in the grid leaves the highlight on the row it went to, whichever way it
    // was committed: Enter in the cell, a choice in the option list, the text dialog, the clear
    // button or a picture.
    void the_highlight_stays_on_the_committed_row_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("value");
        QTest::newRow("Enter") << "按钮" << "标题" << "enter" << "OK";
        QTest::newRow("a list choice") << "按钮" << "可视" << "list" << "假";
        QTest::newRow("a colour choice") << "按钮" << "字体颜色" << "colour" << "<another>";
        QTest::newRow("the text dialog") << "按钮" << "标题" << "dialog" << "取消";
        QTest::newRow("the clear button") << "开关" << "关闭图片" << "clear" << "";
        QTest::newRow("a picture") << "开关" << "开启图片" << "picture" << "R.icon";
    }
    void the_highlight_stays_on_the_committed_row() {
        QFETCH(QString, kind);
        QFETCH(QString, label);
        QFETCH(QString, way);
        QFETCH(QString, value);
        QVERIFY(s().new_project() && w().design_surface_loaded);
        w().select_project_tabs_page(2);
        if (kind == "开关") QVERIFY(s().pick_palette_kind(QStringLiteral("进度条类组件")));
        QVERIFY(s().draw_component(kind, QPoint(16, 16), QPoint(112, 56)) > 0);
        const int row = s().grid_row(label);
        QVERIFY(row > 0);
        const QString before = s().grid_value(label);
        QVERIFY(before != value);
        click_value_cell(label);
        QCOMPARE(s().grid()->currentRow(), row);
        if (way == "enter") {
            auto* cell = s().grid()->viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(cell && cell->isVisible());
            QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(cell, value);
            QTest::keyClick(cell, Qt::Key_Return);
        } else if (way == "list") {
            auto* options = w().control<QComboBox>("组合框_属性选项");
            QVERIFY(options->isVisible());
            QTest::mouseClick(options, Qt::LeftButton);
            QAbstractItemView* list = options->view();
            QVERIFY(QTest::qWaitForWindowExposed(list->window()));
            const QModelIndex choice = list->model()->index(options->findText(value), 0);
            list->setCurrentIndex(choice);
            QTest::keyClick(list, Qt::Key_Return);
        } else if (way == "colour") {
            auto* colours = w().findChild<ColourCombo*>();
            QVERIFY(colours && colours->isVisible());
            QTest::mouseClick(colours, Qt::LeftButton);
            QAbstractItemView* list = colours->view();
            QVERIFY(QTest::qWaitForWindowExposed(list->window()));
            list->setCurrentIndex(list->model()->index(colours->currentIndex() == 1 ? 2 : 1, 0));
            QTest::keyClick(list, Qt::Key_Return);
        } else if (way == "dialog") {
            QTimer::singleShot(0, [value] {
                auto* dialog = qobject_cast<TextInputDialog*>(QApplication::activeModalWidget());
                if (!dialog) return;
                dialog->edit_box()->setText(value);
                QTest::mouseClick(dialog->confirm_button(), Qt::LeftButton);
            });
            QTest::mouseClick(w().control<QPushButton>("按钮_表格属性文本"), Qt::LeftButton);
        } else if (way == "clear") {
            QTest::mouseClick(w().control<QPushButton>("按钮_表格属性清除"), Qt::LeftButton);
        } else {
            w().property_host().property_editing()->choose_picture = [value](const QString&, int) { return value; };
            QTest::mouseClick(w().control<QPushButton>("按钮_表格属性加入"), Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        if (value == "<another>") QVERIFY(s().grid_value(label) != before);
        else QCOMPARE(s().grid_value(label), value);
        QCOMPARE(s().grid()->currentRow(), row);
        const QList<QTableWidgetItem*> highlighted = s().grid()->selectedItems();
        QVERIFY(!highlighted.isEmpty());
        for (const QTableWidgetItem* item : highlighted) QCOMPARE(item->row(), row);
    }

    // A highlighted row that the next item does not have is no longer highlighted.
    void no_empty_row_stays_highlighted_after_another_selection() {
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        click_value_cell("可视");  // row 15 of a button; the window has fewer rows
        const int row = s().grid_row("可视");
        QCOMPARE(s().grid()->currentRow(), row);
        s().click(w().surface_view()->grid());
        QVERIFY(s().grid()->item(row, 0)->text().isEmpty());
        QVERIFY(s().grid()->selectedItems().isEmpty());
        QCOMPARE(s().grid()->currentRow(), -1);
    }

    // The text dialog closed by its close box writes nothing, and the combo can be used again.
    void the_text_dialog_closed_unconfirmed_gives_the_combo_back() {
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        click_value_cell("标题");
        QWidget* host = w().control("标签_高级组合框_组件名");
        QVERIFY(!host->isEnabled());  // an edit is under way
        auto* text_button = w().control<QPushButton>("按钮_表格属性文本");
        QVERIFY(text_button->isVisible());
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TextInputDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown = dialog->edit_box()->text();
            dialog->edit_box()->setText("未确认");
            dialog->reject();
        });
        QTest::mouseClick(text_button, Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("按钮"));
        QVERIFY(host->isEnabled());
        QCOMPARE(s().grid_value("标题"), QStringLiteral("按钮"));
        QCOMPARE(s().project().window_tree.text(QStringLiteral("窗口/%1/组件/按钮1").arg(s().project().current_window_name)),
                 QStringLiteral("按钮"));
    }

    // A cell edit that ends without a change gives the combo back as well.
    void an_unchanged_cell_edit_gives_the_combo_back_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("Escape in the cell") << "escape";
        QTest::newRow("a press on the designed window") << "window";
        QTest::newRow("a press on the button") << "button";
    }
    void an_unchanged_cell_edit_gives_the_combo_back() {
        QFETCH(QString, ending);
        const int button = new_project_with_button();
        QVERIFY(button > 0);
        click_value_cell("透明度");
        QWidget* host = w().control("标签_高级组合框_组件名");
        QVERIFY(!host->isEnabled());
        if (ending == "escape") QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (ending == "window") s().click(w().surface_view()->grid());
        if (ending == "button") s().click(s().view_of(button));
        QCoreApplication::processEvents();
        QVERIFY(host->isEnabled());
        QCOMPARE(s().component_attribute("按钮1", "透明度"), QStringLiteral("255"));
    }

    // A wide landscape screen (WVGA, 800 across) shows the status-bar picture at its own size,
    // as the portrait frame does; the rest of the bar is the picture's ground.
    void the_status_bar_picture_keeps_its_size_in_landscape() {
        QVERIFY(s().new_project() && w().design_surface_loaded);
        QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            dialog->findChild<QRadioButton*>(QStringLiteral("单选框_横屏"))->setChecked(true);
            dialog->findChild<QRadioButton*>(QStringLiteral("单选框_WVGA"))->setChecked(true);
            dialog->findChild<QPushButton*>(QStringLiteral("按钮_保存修改"))->click();
        });
        w().control<QToolButton>("图形按钮_设置")->click();
        QCOMPARE(s().window_attribute(QStringLiteral("宽度")), QStringLiteral("800"));
        auto* status = w().surface_view()->findChild<QLabel*>(QStringLiteral("图片框_状态栏"));
        QVERIFY(status && status->isVisibleTo(w().surface_view()));
        QCOMPARE(status->width(), 800);
        const QImage picture = status->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), QSize(320, 25));
        const QImage painted = status->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(painted.size(), QSize(800, 25));
        QCOMPARE(painted.copy(0, 0, picture.width(), picture.height()), picture);
        const QRgb ground = picture.pixel(0, 0);
        for (int y = 0; y < painted.height(); ++y)
            for (int x = picture.width(); x < painted.width(); ++x)
                QVERIFY2(painted.pixel(x, y) == ground, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    }

    // After the main window, a splitter or a pane changes the canvas, the bars follow its size.
    void the_scroll_bars_follow_every_layout_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("the main window grows") << "grow";
        QTest::newRow("the bottom splitter goes down") << "splitter";
        QTest::newRow("the output pane is switched off") << "pane";
    }
    void the_scroll_bars_follow_every_layout() {
        QFETCH(QString, change);
        QVERIFY(s().new_project());
        w().resize(1024, 600);  // the 480-pixel window does not fit the canvas
        QCoreApplication::processEvents();
        QWidget* canvas = w().control("画板_MDI容器");
        QWidget* container = w().surface_view();
        QVERIFY(vertical_bar()->isEnabled());
        QCOMPARE(vertical_bar()->maximum(), container->height() + 80 - canvas->height());
        vertical_bar()->setValue(vertical_bar()->maximum());
        QVERIFY(container->y() < 0);
        if (change == "grow") w().resize(1024, 1100);
        if (change == "splitter") w().drop_splitter(Splitter::bottom, w().layout_input().H - 43);
        if (change == "pane") w().action("输出区")->trigger();
        QCoreApplication::processEvents();
        const int expected = container->height() + 80 - canvas->height();
        QCOMPARE(vertical_bar()->value(), 0);
        QCOMPARE(container->pos(), QPoint(8, 8));
        if (expected > 0) QCOMPARE(vertical_bar()->maximum(), expected);
        else QVERIFY(!vertical_bar()->isEnabled());
    }

    // The palette comes back with the design page and narrows the canvas: the bars follow, also
    // after the window was resized while the code page was shown.
    void the_scroll_bars_follow_the_design_page_coming_back() {
        QVERIFY(s().new_project());
        w().resize(770, 600);
        QCoreApplication::processEvents();
        QScrollBar* horizontal = w().control<QScrollBar>("横向滚动条");
        QWidget* canvas = w().control("画板_MDI容器");
        const int width = w().surface_view()->width();
        QVERIFY2(width + 80 > canvas->width(), qPrintable(QString::number(canvas->width())));
        QVERIFY(horizontal->isEnabled());
        w().action("切换到代码区(&T)")->trigger();
        w().resize(780, 600);
        QCoreApplication::processEvents();
        w().action("切换到设计区(&R)")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(s().design_code_page(), 0);
        QVERIFY(horizontal->isEnabled());
        QCOMPARE(horizontal->maximum(), width + 80 - canvas->width());
    }

    // A designed window larger than the canvas goes under neither bar, also scrolled: what
    // shows at each bar's middle is the bar itself.
    void the_designed_window_never_covers_the_scroll_bars() {
        QVERIFY(s().new_project());
        w().resize(700, 520);
        QCoreApplication::processEvents();
        QScrollBar* horizontal = w().control<QScrollBar>("横向滚动条");
        QWidget* canvas = w().control("画板_MDI容器");
        QVERIFY(w().surface_view()->height() > canvas->height());
        QVERIFY(w().surface_view()->width() + 8 > horizontal->width() / 2);
        for (int step : {0, 1}) {
            if (step == 1) vertical_bar()->setValue(vertical_bar()->maximum() / 2);
            QCoreApplication::processEvents();
            for (QScrollBar* bar : {horizontal, vertical_bar()}) {
                const QPoint middle = bar->geometry().center();
                QCOMPARE(canvas->childAt(middle), static_cast<QWidget*>(bar));
            }
            const QPoint handle_corner = horizontal->geometry().topLeft() + QPoint(10, 2);
            QCOMPARE(canvas->childAt(handle_corner), static_cast<QWidget*>(horizontal));
        }
    }

    // Closing the project puts both bars back at position 0.
    void closing_a_project_resets_the_scroll_bars() {
        QVERIFY(s().new_project());
        w().resize(700, 600);
        QCoreApplication::processEvents();
        QScrollBar* horizontal = w().control<QScrollBar>("横向滚动条");
        QVERIFY(vertical_bar()->isEnabled());
        vertical_bar()->setValue(20);
        if (horizontal->isEnabled()) horizontal->setValue(10);
        s().answer = Answer::No;
        w().action("关闭(&C)")->trigger();
        QVERIFY(!s().project().project_open);
        QCOMPARE(vertical_bar()->value(), 0);
        QCOMPARE(horizontal->value(), 0);
    }
};

QTEST_MAIN(TestWiringProperties)
#include "test_wiring_properties.moc"
