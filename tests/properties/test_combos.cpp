/*
 * Checks the designer's colour list, the component list and the routine navigator. The colour
 * tests mostly drive the model alone: a cell's text preselects an entry, choosing an entry yields
 * the text to write, and the last entry then takes over the colour just handled. The widget tests
 * look at what the combo adds, which is its geometry, its late-made list and the order of its
 * callbacks. Component selection is traced through hooks that log their calls, and routine heads
 * are searched in GBK lines.
 */
#include <QtTest>
#include <QAbstractItemView>
#include <QLabel>

#include "designer/designer_state.h"
#include "editor/routine_combo.h"
#include "common/gbk_codec.h"
#include "properties/colour_combo.h"
#include "properties/component_combo.h"

using namespace qiv;

namespace {
// A colour dialog that answers as told and remembers where it started.
struct FakeDialog {
    bool confirm = true;
    qint32 answer = 0;
    // Stays -1 until the dialog has run, so a test can tell a start from black, which is 0.
    qint32 started_at = -1;
    // The function keeps a pointer to this object: answers set after fn() still count, and the
    // object must outlive every call.
    std::function<bool(qint32, qint32&)> fn() {
        return [this](qint32 initial, qint32& out) {
            started_at = initial;
            // On cancel the output is left untouched, so a caller that used it regardless would
            // not get the answer.
            if (confirm) out = answer;
            return confirm;
        };
    }
};
}  // namespace

class TestCombos : public QObject {
    Q_OBJECT
private slots:
    // ---- colour list
    // The combo over its host: the host's width, the height of the combo's own size hint.
    void the_colour_combo_takes_its_hosts_width_and_its_own_height() {
        QLabel host;
        host.resize(96, 20);
        ColourCombo* combo = create_colour_combo(&host, 96);
        // The combo starts two pixels above its host's top edge.
        QCOMPARE(combo->geometry(), QRect(0, -2, 96, combo->sizeHint().height()));
    }
    // Its dropped list is made when it first drops, its rows drawn by the combo's own delegate
    // (16 pixels high, the swatch beside the text).
    void the_colour_combo_makes_its_list_when_it_first_drops() {
        QLabel host;
        host.resize(96, 20);
        ColourCombo* combo = create_colour_combo(&host, 96);
        host.show();
        // The list can only become visible over a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(combo->findChild<QAbstractItemView*>(), nullptr);
        combo->showPopup();
        QAbstractItemView* list = combo->findChild<QAbstractItemView*>();
        QVERIFY(list);
        // Polled, as the popup may need a few turns of the event loop to appear.
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->sizeHintForIndex(list->model()->index(0, 0)).height(), 16);
        combo->hidePopup();
    }
    // The texts run alpha, red, green, blue. Only the first entry has alpha 00; the other rows
    // here are opaque.
    void choosing_an_entry_writes_its_colour_text_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("written");
        QTest::newRow("无色") << 0 << "&H00000000";
        QTest::newRow("白色") << 1 << "&HFFFFFFFF";
        QTest::newRow("蓝色") << 4 << "&HFF0000FF";
        QTest::newRow("天蓝") << 5 << "&HFF0088FF";
        QTest::newRow("嫩绿") << 7 << "&HFF80E000";
        QTest::newRow("黄褐") << 11 << "&HFFC06000";
        QTest::newRow("紫色") << 12 << "&HFF9000FF";
    }
    void choosing_an_entry_writes_its_colour_text() {
        QFETCH(int, entry);
        QFETCH(QString, written);
        ColourComboModel m;
        // An empty dialog function will do, since a fixed entry never asks for one.
        QCOMPARE(m.choose_entry(entry, {}), std::optional<QString>(written));
        // The list then shows 最近 with the colour just handled.
        QCOMPARE(m.current(), int(ColourComboModel::recent_entry));
        QCOMPARE(m.entries()[ColourComboModel::recent_entry].colour, m.entries()[entry].colour);
    }
    void recent_repeats_no_colour() {
        ColourComboModel m;
        m.choose_entry(0, {});
        // "No colour" must survive the trip through the last entry: were it kept as plain black,
        // the text here would be &HFF000000.
        QCOMPARE(m.choose_entry(ColourComboModel::recent_entry, {}), std::optional<QString>("&H00000000"));
    }
    void other_runs_the_dialog_from_its_colour() {
        ColourComboModel m;
        FakeDialog dialog;
        // No fixed entry has this colour, so the entry for other colours is chosen and takes the
        // colour over, ready for the dialog to start from.
        QCOMPARE(m.select_colour_entry("&HFF123456"), int(ColourComboModel::other_entry));
        dialog.answer = 0x00FF00;
        QCOMPARE(m.choose_entry(ColourComboModel::other_entry, dialog.fn()), std::optional<QString>("&HFF00FF00"));
        // The number holds red in its low byte: red 12, green 34 and blue 56 from the text become
        // 0x563412. Pure green reads the same in both orders.
        QCOMPARE(dialog.started_at, 0x563412);  // the colour the cell preselected
        QCOMPARE(m.entries()[ColourComboModel::other_entry].colour, 0x00FF00);
        QCOMPARE(m.current(), int(ColourComboModel::recent_entry));
    }
    void a_cancelled_dialog_writes_nothing() {
        ColourComboModel m;
        FakeDialog dialog;
        dialog.confirm = false;
        m.select_colour_entry("&HFF123456");
        // No value at all, as distinct from an empty text, tells the caller to leave the cell
        // alone.
        QCOMPARE(m.choose_entry(ColourComboModel::other_entry, dialog.fn()), std::nullopt);
        // 最近 takes the colour 其他 held all the same.
        QCOMPARE(m.entries()[ColourComboModel::recent_entry].colour, 0x563412);
        QCOMPARE(m.current(), int(ColourComboModel::recent_entry));
    }
    void cell_texts_preselect_their_entry_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("entry");
        QTest::newRow("no colour") << "&H00000000" << 0;
        // The prefix decides, and the remaining digits are ignored.
        QTest::newRow("anything starting &H00") << "&H00FFFFFF" << 0;
        QTest::newRow("grey") << "&HFF808080" << 3;
        QTest::newRow("red") << "&HFFFF0000" << 8;
        QTest::newRow("unnamed") << "&HFF123456" << 13;
    }
    void cell_texts_preselect_their_entry() {
        QFETCH(QString, text);
        QFETCH(int, entry);
        ColourComboModel m;
        QCOMPARE(m.select_colour_entry(text), entry);
    }
    void named_entries_win_over_other_and_recent() {
        ColourComboModel m;
        m.choose_entry(3, {});  // 最近 now holds grey as well
        // Entries 3 and 14 both hold grey at this point; the fixed one has to win.
        QCOMPARE(m.select_colour_entry("&HFF808080"), 3);
    }
    void the_widget_applies_the_choice() {
        QWidget host;
        // Declared after its parent, so it is destroyed first and the parent does not try to
        // delete an object on the stack.
        ColourCombo combo(&host, 96);
        // Thirteen fixed entries, 0 to 12, then 13 for other colours and 14 for the recent one.
        QCOMPARE(combo.count(), 15);
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(combo.itemText(13), QStringLiteral("其他"));
        QStringList calls;
        combo.handle_property_row_selected = [&] { calls << "row"; };
        combo.write_cell_and_apply = [&](const QString& t) { calls << t; };
        combo.choose(4);
        // The row is selected before the text is written, so the write lands in the right cell.
        QCOMPARE(calls, (QStringList{"row", "&HFF0000FF"}));
        QCOMPARE(combo.currentIndex(), 14);
        FakeDialog dialog;
        dialog.confirm = false;
        combo.choose_colour = dialog.fn();
        calls.clear();
        combo.choose(13);
        // A cancelled dialog skips even the row selection.
        QVERIFY(calls.isEmpty());
    }

    // ---- component combo
    void choosing_items_selects_components() {
        Designer designer;
        TemplateLook look;
        designer.add_control(1, look);
        // The second control, so that finding it takes its id and not just the first one in the
        // designer.
        const int progress = designer.add_control(14, look).control_id();
        QStringList calls;
        ComponentSelectionHooks hooks;
        hooks.show_window_handles = [&] { calls << "window handles"; };
        hooks.place_selection_handles = [&](int id) { calls << QString("handles %1").arg(id); };
        hooks.fill_property_grid = [&] { calls << "grid"; };
        select_component(designer, 2, progress, hooks);
        QCOMPARE(designer.selected_component_kind, 14);
        QCOMPARE(designer.selected_component_hwnd, progress);
        QCOMPARE(designer.current_design_control(14), designer.control(progress));
        QCOMPARE(calls, (QStringList{QString("handles %1").arg(progress), "grid"}));
        calls.clear();
        select_component(designer, 1, 99999, hooks);  // no such control: the selection stays
        // The hooks run again for the control that is still selected, which redraws its handles
        // and grid.
        QCOMPARE(designer.selected_component_hwnd, progress);
        QCOMPARE(calls, (QStringList{QString("handles %1").arg(progress), "grid"}));
        calls.clear();
        select_component(designer, 0, 0, hooks);
        QCOMPARE(designer.selected_component_kind, 0);
        // Entry 0 is the window itself: kind 0, and its own handles in place of a control's.
        QCOMPARE(calls, (QStringList{"window handles", "grid"}));
        calls.clear();
        // -1 is a combo without a current entry, and no hook may run.
        select_component(designer, -1, 0, hooks);
        QVERIFY(calls.isEmpty());
    }
    void kind_pictures_fill_the_image_list() {
        QWidget window;
        QLabel host(&window);
        host.resize(200, 26);
        ImageComboBox combo;
        ImageList images;
        QTemporaryDir dir;
        create_component_combo(&host, combo, images, dir.path(), {"取消选中类库", "地图类库"});
        // Two library names go in but only one adds a picture: 1 + 96 + 1 = 98.
        QCOMPARE(images.count(), 98);  // window, 96 kinds, one library with the default picture
        QCOMPARE(images.image_size(), QSize(16, 16));
        QCOMPARE(combo.hwnd()->width(), 200);
        QCOMPARE(qAlpha(images.pixmap(1).toImage().pixel(0, 0)), 0);  // magenta is transparent
    }

    // ---- routine navigator
    void routine_heads_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("heads");  // "line:image:text"
        // Picture 0 stands for 函数, 1 for 过程 and 2 for 事件, with or without 静态 in front. Leading
        // blanks are dropped from the text, but the line ending stays.
        QTest::newRow("kinds") << QStringList{"函数 求和(a为整数)\r\n", "  过程 刷新\r\n", "事件 按钮1.被单击()\r\n",
                                              "静态 事件 启动()\r\n", "静态 函数 f()\r\n", "静态 过程 p()\r\n"}
                               << QStringList{"0:0:函数 求和(a为整数)\r\n", "1:1:过程 刷新\r\n", "2:2:事件 按钮1.被单击()\r\n",
                                              "3:2:静态 事件 启动()\r\n", "4:0:静态 函数 f()\r\n", "5:1:静态 过程 p()\r\n"};
        QTest::newRow("a tab before the head is no head") << QStringList{"\t函数 a()\r\n", "变量 x 为 整数\r\n"} << QStringList{};
        // The keyword must open the line and be followed by a blank, so the line that closes a
        // routine is not taken for a head.
        QTest::newRow("no blank after the keyword") << QStringList{"函数a()\r\n", "结束 函数\r\n"} << QStringList{};
        QTest::newRow("document order, duplicates stay") << QStringList{"过程 b\r\n", "\r\n", "过程 b\r\n", "函数 a"}
                                                         << QStringList{"0:1:过程 b\r\n", "2:1:过程 b\r\n", "3:0:函数 a"};
    }
    void routine_heads() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, heads);
        QList<QByteArray> gbk;
        // The search works on the bytes of the source file's encoding, so the lines are encoded
        // first.
        for (const QString& l : lines) gbk << gbk_encode(l);
        QStringList found;
        for (const RoutineHead& h : find_routine_heads(gbk)) found << QString("%1:%2:%3").arg(h.line).arg(h.image).arg(h.text);
        QCOMPARE(found, heads);
    }
};

QTEST_MAIN(TestCombos)
#include "test_combos.moc"
