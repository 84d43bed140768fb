#pragma once
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <functional>

#include "common/widgets/image_combo_box.h"
#include "common/widgets/image_list.h"

namespace qiv {

struct Designer;

// The combo above the property grid: item 0 the designed window, then every component with
// its kind's picture (image index = kind id) and its design control id as item data.

// The picture of a built-in kind (0 the window, 1 to 96) or, for -1, of a library without one.
QImage component_kind_picture(int kind_id);

// Fills the 16 × 16 kind pictures (0 to 96, then one per installed library from the second
// name on, from libs/<name>/属性区图标.bmp or the default picture) and makes the combo in host.
QComboBox* create_component_combo(QLabel* host, ImageComboBox& combo, ImageList& images,
                                  const QString& program_folder, const QStringList& installed_library_names);

// What choosing an item does beyond the selection state.
struct ComponentSelectionHooks {
    std::function<void()> show_window_handles;
    std::function<void(int control_id)> place_selection_handles;
    std::function<void()> fill_property_grid;
};

// Makes the item (index, its data) the designer's selection; a negative index does nothing,
// an id no design control has keeps the previous selection.
void select_component(Designer& designer, int index, qint64 data, const ComponentSelectionHooks& hooks);
void select_component_from_combo(const ImageComboBox& combo, Designer& designer, const ComponentSelectionHooks& hooks);

}  // namespace qiv
