/*
 * Brings a computed property fill onto the screen. fill_property_grid gathers the selection, the
 * window tree and the class-library records, has compute_property_grid_fill work out the result,
 * and stores the selected name in the designer. apply_property_grid_fill then sets the row states
 * and hides the in-place editors, and replaces the texts and the event list only when the fill
 * asks for it.
 */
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

// Gives the item of a cell, creating it when the grid has none there; the grid owns the new item.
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
    // A state for a row beyond the grid's end is dropped before cell() would create items for it.
    if (row >= grid.rowCount())
        return;
    QTableWidgetItem* value = cell(grid, row, 1);
    const Qt::ItemFlags flags = value->flags();
    const Qt::ItemFlags wanted = state.read_only ? flags & ~Qt::ItemIsEditable : flags | Qt::ItemIsEditable;
    if (wanted != flags)  // every flag change repaints the cell, however small
        value->setFlags(wanted);
    cell(grid, row, 0)->setForeground(colour_from_colorref(state.label_colour));
    value->setForeground(colour_from_colorref(state.value_colour));
}

// Every text as the fill gives it, empty where it gives none; flags and colours stay. Each cell
// is written once, so that only the cells whose text changes are painted again.
void write_texts(QTableWidget& grid, const PropertyGridFill& fill)
{
    const int columns = qMin(2, grid.columnCount());
    // Two slots per row, label then value: row 3 uses indexes 6 and 7.
    QList<QString> texts(qsizetype(grid.rowCount()) * 2);
    QList<bool> filled(texts.size(), false);
    for (const GridFillRow& row : fill.rows) {
        if (row.row < 0 || row.row >= grid.rowCount())
            continue;
        texts[row.row * 2] = row.label;
        texts[row.row * 2 + 1] = row.value;
        filled[row.row * 2] = filled[row.row * 2 + 1] = true;
    }
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < columns; ++c) {
            const qsizetype at = qsizetype(r) * 2 + c;
            // A cell the fill does not name is cleared if it has an item, but no item is created
            // just to hold an empty text.
            QTableWidgetItem* item = filled[at] ? cell(grid, r, c) : grid.item(r, c);
            if (item && item->text() != texts[at])
                item->setText(texts[at]);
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
    // The QPointers become null when an editor is destroyed, so the test covers that case as well
    // as one that was not found.
    for (const QPointer<QWidget>& editor : controls.editors)
        if (editor)
            editor->hide();
    // A fill without texts ends here, with its states shown and the editors hidden but the cell
    // texts and the event list untouched.
    if (!fill.writes_texts)
        return;
    if (controls.grid) {
        write_texts(*controls.grid, fill);
    }
    if (controls.event_list)
        fill_event_list(*controls.event_list, fill.event_items);
}

bool grid_value_read_only(const QTableWidget& grid, int row)
{
    const QTableWidgetItem* value = grid.item(row, 1);
    // A row without a value item counts as editable.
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
    // The input points to the trees and records instead of copying them, so it is meant for use
    // within this call.
    input.window_tree = &project.window_tree;
    input.library_tree = &catalogue.library_tree();
    input.libraries = &catalogue.library_kinds();
    const PropertyGridFill fill = compute_property_grid_fill(input);
    // The name is stored whether or not the fill writes texts.
    designer.selected_component_name = fill.selected_name;
    apply_property_grid_fill(fill, controls);
}

}  // namespace qiv
