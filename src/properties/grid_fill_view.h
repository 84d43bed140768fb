#pragma once
#include <QList>
#include <QPointer>
#include <QString>

class QComboBox;
class QTableWidget;
class QWidget;

namespace qiv {

class ClassLibraryCatalogue;
class ImageComboBox;
struct Designer;
struct Project;
struct PropertyGridFill;

// The widgets a fill writes to: the grid 高级表格_属性, the event list 组合框_事件 and the
// grid's five in-place editors (组合框_属性选项, 标签_颜色选择器, 按钮_表格属性加入,
// 按钮_表格属性清除, 按钮_表格属性文本), which every fill hides.
struct PropertyGridControls {
    QPointer<QTableWidget> grid;
    QPointer<QComboBox> event_list;
    QList<QPointer<QWidget>> editors;
};

// Finds the controls by their names under root; a missing one stays null and is skipped.
PropertyGridControls find_property_grid_controls(QWidget* root);

// Shows a computed fill. The read-only flag of a value cell is the absence of
// Qt::ItemIsEditable. Filling the event list raises no signal, so choosing an event's code
// does not run.
void apply_property_grid_fill(const PropertyGridFill& fill, const PropertyGridControls& controls);

// True when the row's value cell is read-only (the editors do not open on it).
bool grid_value_read_only(const QTableWidget& grid, int row);

// Shows the item selected in the designer: its name is component_combo's current item, its
// kind the designer's selected_component_kind. Sets selected_component_name. The class
// libraries come from the catalogue's records (program_folder is no longer read).
void fill_property_grid(Designer& designer, const ImageComboBox& component_combo, const Project& project,
                        const ClassLibraryCatalogue& catalogue, const QString& program_folder,
                        const PropertyGridControls& controls);

}  // namespace qiv
