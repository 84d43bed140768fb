/*
 * Checks what filling the property pane for one item does to the rows, event list and editors left
 * by the item before it. Trees builds the input XML and turns a kind and a name into a
 * PropertyGridFill; apply_property_grid_fill writes that into the widgets of a Pane, and the tests
 * read texts, colours and hidden flags back. They apply two or three fills in a row to the same
 * Pane, since leftovers can only show from the second fill on. The last test goes through
 * fill_property_grid instead, with a designer, a combo box and a catalogue in place of Trees.
 */
#include <QtTest>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "common/project_state.h"
#include "common/widgets/image_combo_box.h"
#include "common/xml_tree.h"
#include "designer/designer_state.h"
#include "editor/class_library_catalogue.h"
#include "properties/grid_colours.h"
#include "properties/grid_fill_view.h"
#include "properties/property_grid_fill.h"
#include "properties/property_grid_widget.h"
#include "fixtures/grid_input.h"

using namespace qiv;

namespace {

// The macro has to expand to a string literal, because QStringLiteral accepts nothing else; file
// names are appended with a leading slash.
const QString kFixtures = QStringLiteral(QIV_TEST_FIXTURES);

// The property pane as the main window lays it out: the grid, the event list and the five
// in-place editors over the grid.
struct Pane {
    // Stands first because the initialisers below pass its address as parent. As the Qt parent it
    // also deletes the grid, the event list and the editors, so the pointers here own nothing.
    QWidget root;
    PropertyGridWidget* grid = new PropertyGridWidget(&root);
    QComboBox* events = new QComboBox(&root);
    QList<QWidget*> editors;
    PropertyGridControls controls;

    // Names are given before the lookup at the end, which receives only root and has to find the
    // grid, the event list and the editors beneath it.
    Pane()
    {
        events->setObjectName(QStringLiteral("组合框_事件"));
        const auto editor = [&](QWidget* w, const char* name) {
            w->setObjectName(QString::fromUtf8(name));
            // Shown on purpose: a new widget counts as hidden, so without this the later isHidden
            // checks would pass even if a fill never touched the editors.
            w->show();
            editors.append(w);
        };
        editor(new QComboBox(grid->viewport()), "组合框_属性选项");
        editor(new QLabel(grid->viewport()), "标签_颜色选择器");
        editor(new QPushButton(grid->viewport()), "按钮_表格属性加入");
        editor(new QPushButton(grid->viewport()), "按钮_表格属性清除");
        editor(new QPushButton(grid->viewport()), "按钮_表格属性文本");
        root.show();
        controls = find_property_grid_controls(&root);
    }
    QString text(int row, int column) const
    {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    }
    // Unlike text(), this needs an existing item in the cell; normal() and locked() therefore need
    // both cells of the row.
    QColor colour(int row, int column) const { return grid->item(row, column)->foreground().color(); }
    // A row is normal only if it can be edited and both cells have their own usual colour. It is
    // not the opposite of locked(): a row with one grey cell is neither, so a half-finished reset
    // fails both checks.
    bool normal(int row) const
    {
        return !grid_value_read_only(*grid, row) && colour(row, 0) == colour_from_colorref(kGridLabelColour) &&
               colour(row, 1) == colour_from_colorref(kGridValueColour);
    }
    bool locked(int row) const
    {
        return grid_value_read_only(*grid, row) && colour(row, 0) == colour_from_colorref(kGridReadOnlyColour) &&
               colour(row, 1) == colour_from_colorref(kGridReadOnlyColour);
    }
};

// A window 主窗口 with one component of each kind the tests switch between.
struct Trees {
    XmlTree windows;
    XmlTree library;
    Trees()
    {
        // Parents come before children, since each later path leads through nodes made by an
        // earlier call.
        windows.create(QStringLiteral("窗口"));
        windows.add_child(QStringLiteral("窗口"), QStringLiteral("主窗口"), QStringLiteral("标题"));
        windows.add_attribute(QStringLiteral("窗口/主窗口"), QStringLiteral("宽度"), QStringLiteral("480"));
        windows.add_child(QStringLiteral("窗口/主窗口"), QStringLiteral("组件"));
        const QString parts = QStringLiteral("窗口/主窗口/组件");
        windows.add_child(parts, QStringLiteral("编辑框1"), QStringLiteral("内容"));
        windows.add_child(parts, QStringLiteral("图片框1"), QStringLiteral("a.png"));
        windows.add_child(parts, QStringLiteral("面板1"));
        // The two panels differ in their layout value, so the same kind can be filled in two ways.
        windows.add_attribute(parts + QStringLiteral("/面板1"), QStringLiteral("布局"), QStringLiteral("表格布局"));
        windows.add_child(parts, QStringLiteral("面板2"));
        windows.add_attribute(parts + QStringLiteral("/面板2"), QStringLiteral("布局"), QStringLiteral("绝对布局"));
        windows.add_child(parts, QStringLiteral("下拉刷新列表框1"));
        windows.add_child(parts, QStringLiteral("手机1"));
        windows.add_child(parts, QStringLiteral("高级表格1"));
        // Runs after the last component is added, so that all of them get the six shared
        // attributes; a component added below this loop would lack them.
        for (const QString& name : windows.child_names(parts))
            for (const QString& g : {QStringLiteral("左边"), QStringLiteral("顶边"), QStringLiteral("宽度"),
                                     QStringLiteral("高度"), QStringLiteral("背景颜色"), QStringLiteral("可视")})
                windows.add_attribute(parts + u'/' + name, g, QStringLiteral("1"));
        QVERIFY(library.load_file(kFixtures + QStringLiteral("/grid_library_tree.xml")));
    }
    // Only computes: no widget changes until the result is applied, so a test can keep the fill
    // and compare the grid with it.
    PropertyGridFill fill(int kind, const QString& name) const
    {
        return compute_property_grid_fill(grid_test::main_window_input(kind, name, windows, &library));
    }
};

}  // namespace

// Qt Test runs the private slots in order of declaration. The slot ending in _data is no test
// itself; it supplies the rows for the slot of the same name without that ending.
class TestGridView : public QObject {
    Q_OBJECT

private slots:
    void switching_leaves_no_stale_row_data();
    void switching_leaves_no_stale_row();
    void event_list_raises_no_signal();
    void kind_below_zero();
    void fill_from_the_designer();
};

void TestGridView::switching_leaves_no_stale_row_data()
{
    // The order of the columns is the order of the << values below, and the types must match those
    // in QFETCH.
    QTest::addColumn<int>("first_kind");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("second_kind");
    QTest::addColumn<QString>("second");
    // Counts the rows of the second item only; the first item's length is not checked.
    QTest::addColumn<int>("rows");
    // With 9 rows for 图片框1, rows 0 to 8 are compared with the fill and everything from row 9 down
    // must be blank.
    QTest::newRow("编辑框 then 图片框") << 2 << QStringLiteral("编辑框1") << 4 << QStringLiteral("图片框1") << 9;
    QTest::newRow("下拉刷新列表框 then 手机") << 84 << QStringLiteral("下拉刷新列表框1") << 9 << QStringLiteral("手机1") << 5;
    QTest::newRow("window then 高级表格") << 0 << QStringLiteral("主窗口") << 95 << QStringLiteral("高级表格1") << 17;
    QTest::newRow("panel then 下拉刷新列表框") << 22 << QStringLiteral("面板1") << 84 << QStringLiteral("下拉刷新列表框1") << 20;
    // Both items have kind 22, so here the difference in rows comes from the layout attribute and
    // not from a change of kind.
    QTest::newRow("grey panel then panel") << 22 << QStringLiteral("面板2") << 22 << QStringLiteral("面板1") << 12;
    // The reverse of the window row above: going from 17 rows to 10 leaves rows 10 to 16 to be
    // blanked, while growing from 10 to 17 tests rows that were empty before.
    QTest::newRow("高级表格 then window") << 95 << QStringLiteral("高级表格1") << 0 << QStringLiteral("主窗口") << 10;
}

// After any item, the next one shows exactly its own rows: nothing of the first item's texts
// and none of its locked rows survive.
void TestGridView::switching_leaves_no_stale_row()
{
    QFETCH(int, first_kind);
    QFETCH(QString, first);
    QFETCH(int, second_kind);
    QFETCH(QString, second);
    QFETCH(int, rows);
    Pane pane;
    Trees trees;
    // This first fill only leaves something behind; its own result is not examined.
    apply_property_grid_fill(trees.fill(first_kind, first), pane.controls);
    const PropertyGridFill fill = trees.fill(second_kind, second);
    apply_property_grid_fill(fill, pane.controls);

    QCOMPARE(fill.rows.size(), rows);
    QCOMPARE(pane.text(0, 1), second);
    // Texts are looked up by the row number stored in the entry, not by its position in the list.
    for (const GridFillRow& r : fill.rows) {
        QCOMPARE(pane.text(r.row, 0), r.label);
        QCOMPARE(pane.text(r.row, 1), r.value);
    }
    // Starting at the row count works because the rows of a fill are expected to run from 0
    // without gaps.
    for (int r = rows; r < PropertyGridWidget::row_count; ++r) {
        QCOMPARE(pane.text(r, 0), QString());
        QCOMPARE(pane.text(r, 1), QString());
    }
    // Blank rows are included: a lock left below the new item's last row fails here although its
    // text is gone. The row number serves as the failure message.
    for (int r = 0; r < PropertyGridWidget::row_count; ++r) {
        const GridRowState want = fill.state(r);
        QVERIFY2(want == kLockedRowState ? pane.locked(r) : pane.normal(r), qPrintable(QString::number(r)));
    }
    for (QWidget* editor : pane.editors)
        QVERIFY(editor->isHidden());
}

void TestGridView::event_list_raises_no_signal()
{
    Pane pane;
    Trees trees;
    // The spies are attached before the first fill and read once at the end, so their zero counts
    // cover all three fills.
    QSignalSpy index_changed(pane.events, &QComboBox::currentIndexChanged);
    QSignalSpy text_changed(pane.events, &QComboBox::currentTextChanged);
    QSignalSpy activated(pane.events, &QComboBox::activated);

    apply_property_grid_fill(trees.fill(0, QStringLiteral("主窗口")), pane.controls);
    QCOMPARE(pane.events->count(), 3);
    QCOMPARE(pane.events->itemText(0), QStringLiteral("  创建完毕"));
    QCOMPARE(pane.events->itemText(2), QStringLiteral("  被双击"));
    QCOMPARE(pane.events->currentIndex(), 0);

    // An item without events must empty the list of three and leave no current entry.
    apply_property_grid_fill(trees.fill(22, QStringLiteral("面板1")), pane.controls);
    QCOMPARE(pane.events->count(), 0);
    QCOMPARE(pane.events->currentIndex(), -1);

    // Filling a list that has just been emptied is the critical case, as QComboBox by itself makes
    // the first inserted entry current and emits its change signals.
    apply_property_grid_fill(trees.fill(4, QStringLiteral("图片框1")), pane.controls);
    QCOMPARE(pane.events->currentText(), QStringLiteral("  被单击"));
    QCOMPARE(index_changed.count(), 0);
    QCOMPARE(text_changed.count(), 0);
    QCOMPARE(activated.count(), 0);
}

// A kind below 0 only resets the cell states and hides the editors.
void TestGridView::kind_below_zero()
{
    Pane pane;
    Trees trees;
    apply_property_grid_fill(trees.fill(0, QStringLiteral("主窗口")), pane.controls);
    // Makes sure there is a lock to undo; otherwise the check for normal rows below would prove
    // nothing.
    QVERIFY(pane.locked(3));
    // The first fill has hidden the editors, so they are shown again to see the second one hide
    // them.
    for (QWidget* editor : pane.editors)
        editor->show();
    // The name passed here must be ignored: row 0 still reads 主窗口 afterwards, and the three events
    // stay.
    apply_property_grid_fill(trees.fill(-1, QStringLiteral("图片框1")), pane.controls);
    QCOMPARE(pane.text(0, 1), QStringLiteral("主窗口"));
    QCOMPARE(pane.text(3, 1), QStringLiteral("480"));
    QCOMPARE(pane.text(9, 0), QStringLiteral("可否滚动"));
    QCOMPARE(pane.events->count(), 3);
    // Covers the window's rows 0 to 9 and the blank row after them.
    for (int r = 0; r <= 10; ++r)
        QVERIFY(pane.normal(r));
    for (QWidget* editor : pane.editors)
        QVERIFY(editor->isHidden());
}

// The whole road: the name from component_combo's current item, the kind from the designer,
// the library's rows and events from the installed libraries of the program folder.
void TestGridView::fill_from_the_designer()
{
    Pane pane;
    Project project;
    QVERIFY(project.window_tree.load_file(kFixtures + QStringLiteral("/grid_windows.xml")));
    project.current_window_name = QStringLiteral("主窗口");
    const QString program = kFixtures + QStringLiteral("/grid_program");
    ClassLibraryCatalogue catalogue;
    catalogue.load(program);
    // The kind of a library component is not a fixed number but is asked from the catalogue after
    // loading; it has to lie at or above kFirstLibraryKind.
    const int map_kind = catalogue.library_kind(QStringLiteral("地图"));
    QVERIFY(map_kind >= kFirstLibraryKind);

    ImageComboBox combo;
    combo.create(&pane.root, 0, nullptr, 0, 0, 200, 300);
    combo.add_item(QStringLiteral("主窗口"), 0);
    combo.add_item(QStringLiteral("图片框1"), 4);
    combo.add_item(QStringLiteral("地图1"), map_kind);
    Designer designer;

    // Selection and kind are set separately, and both must be in place before the call: index 2
    // yields the name 地图1, while the kind comes from the designer.
    combo.set_cur_sel(2);
    designer.selected_component_kind = map_kind;
    fill_property_grid(designer, combo, project, catalogue, program, pane.controls);
    // The fill also stores the name it took from the combo box in the designer.
    QCOMPARE(designer.selected_component_name, QStringLiteral("地图1"));
    QCOMPARE(pane.text(0, 1), QStringLiteral("地图1"));
    QCOMPARE(pane.text(5, 0), QStringLiteral("频道"));
    QCOMPARE(pane.text(5, 1), QStringLiteral("c1"));
    QCOMPARE(pane.text(6, 0), QStringLiteral("级别"));
    QCOMPARE(pane.text(6, 1), QStringLiteral("5"));
    QCOMPARE(pane.events->count(), 1);
    QCOMPARE(pane.events->itemText(0), QStringLiteral("  定位完毕"));

    // Rows 5 and 6 held the map's 频道 and 级别 a moment ago and must now show the window's entries.
    combo.set_cur_sel(0);
    designer.selected_component_kind = 0;
    fill_property_grid(designer, combo, project, catalogue, program, pane.controls);
    QCOMPARE(pane.text(5, 1), QStringLiteral("主窗口标题"));
    QCOMPARE(pane.text(6, 0), QStringLiteral("背景颜色"));
    QVERIFY(pane.locked(1));
    QVERIFY(pane.normal(5));

    // With nothing selected the name becomes empty, yet the rows of kind 4 are still filled in, as
    // row 7 shows. Row 1, locked by the window just before, must be normal again.
    combo.set_cur_sel(-1);
    designer.selected_component_kind = 4;
    fill_property_grid(designer, combo, project, catalogue, program, pane.controls);
    QCOMPARE(designer.selected_component_name, QString());
    QCOMPARE(pane.text(0, 1), QString());
    QCOMPARE(pane.text(7, 1), QStringLiteral("1缩放图片"));
    QVERIFY(pane.normal(1));
}

// Supplies a main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestGridView)
#include "test_grid_view.moc"
