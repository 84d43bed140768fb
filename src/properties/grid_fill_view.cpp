#include "properties/grid_fill_view.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTableWidget>

#include "common/project_state.h"
#include "common/widgets/image_combo_box.h"
#include "designer/designer_state.h"
#include "editor/class_library_catalogue.h"
#include "properties/property_grid_fill.h"

namespace qiv {

namespace {

QTableWidgetItem* cell(QTableWidget& grid, int row, int column)
{
    QTableWidgetItem* item = grid.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid.setItem(row, column, item);
    }
    return item;
}

void set_row_state(QTableWidget& grid, int row, const GridRowState& state)
{
    if (row >= grid.rowCount())
        return;
    QTableWidgetItem* value = cell(grid, row, 1);
    const Qt::ItemFlags flags = value->flags();
    value->setFlags(state.read_only ? flags & ~Qt::ItemIsEditable : flags | Qt::ItemIsEditable);
    cell(grid, row, 0)->setForeground(colour_from_colorref(state.label_colour));
    value->setForeground(colour_from_colorref(state.value_colour));
}

// Empties every text; flags and colours stay.
void clear_texts(QTableWidget& grid)
{
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < 2 && c < grid.columnCount(); ++c)
            if (QTableWidgetItem* item = grid.item(r, c))
                item->setText(QString());
}

void write_rows(QTableWidget& grid, const PropertyGridFill& fill)
{
    for (const GridFillRow& row : fill.rows) {
        if (row.row >= grid.rowCount())
            continue;
        cell(grid, row.row, 0)->setText(row.label);
        cell(grid, row.row, 1)->setText(row.value);
    }
}

void fill_event_list(QComboBox& list, const QStringList& items)
{
    const QSignalBlocker quiet(list);
    list.clear();
    list.addItems(items);
    list.setCurrentIndex(items.isEmpty() ? -1 : 0);
}

}  // namespace

PropertyGridControls find_property_grid_controls(QWidget* root)
{
    PropertyGridControls controls;
    if (!root)
        return controls;
    controls.grid = root->findChild<QTableWidget*>(QStringLiteral("高级表格_属性"));
    controls.event_list = root->findChild<QComboBox*>(QStringLiteral("组合框_事件"));
    for (const char* name : {"组合框_属性选项", "标签_颜色选择器", "按钮_表格属性加入", "按钮_表格属性清除", "按钮_表格属性文本"})
        controls.editors.append(root->findChild<QWidget*>(QString::fromUtf8(name)));
    return controls;
}

void apply_property_grid_fill(const PropertyGridFill& fill, const PropertyGridControls& controls)
{
    if (controls.grid)
        for (auto it = fill.states.cbegin(); it != fill.states.cend(); ++it)
            set_row_state(*controls.grid, it.key(), it.value());
    for (const QPointer<QWidget>& editor : controls.editors)
        if (editor)
            editor->hide();
    if (!fill.writes_texts)
        return;
    if (controls.grid) {
        clear_texts(*controls.grid);
        write_rows(*controls.grid, fill);
    }
    if (controls.event_list)
        fill_event_list(*controls.event_list, fill.event_items);
}

bool grid_value_read_only(const QTableWidget& grid, int row)
{
    const QTableWidgetItem* value = grid.item(row, 1);
    return value && !(value->flags() & Qt::ItemIsEditable);
}

void fill_property_grid(Designer& designer, const ImageComboBox& component_combo, const Project& project,
                        const ClassLibraryCatalogue& catalogue, const QString& /*program_folder*/,
                        const PropertyGridControls& controls)
{
    PropertyGridInput input;
    input.selected_component_kind = designer.selected_component_kind;
    input.item_name = component_combo.item_text(component_combo.get_cur_sel());
    input.current_window_name = project.current_window_name;
    input.window_tree = &project.window_tree;
    input.library_tree = &catalogue.library_tree();
    input.libraries = &catalogue.library_kinds();
    const PropertyGridFill fill = compute_property_grid_fill(input);
    designer.selected_component_name = fill.selected_name;
    apply_property_grid_fill(fill, controls);
}

}  // namespace qiv
