#pragma once
#include <QString>
#include <functional>

#include "common/project_state.h"
#include "designer/designer_state.h"

namespace qiv {

// The parts of the main window that deleting a component updates; any may be left empty.
struct DeleteSinks {
    std::function<int()> current_combo_index;            // component_combo's current item
    std::function<QString(int)> combo_item_text;         // an item's text (the component name)
    std::function<void(int)> remove_combo_item;
    std::function<void(int)> select_combo_item;
    std::function<void()> show_window_handles;
    std::function<void()> fill_property_grid;
    // The completion's component catalogue follows component_combo by itself (component_catalogue_of
    // in shell/wiring_language.cpp): nothing here rebuilds it.
};

// Removes the selected component: its node under the open window, its design control (and with
// it the view and the overlay) with every registration, and its combo item; the window becomes
// the selection. Nothing happens while the window itself is selected. The window's code stays.
void delete_component(Project& project, Designer& designer, const DeleteSinks& sinks);

// The command "删除组件(Del)": marks the project modified and deletes the selected component.
void delete_component_command(Project& project, Designer& designer, const DeleteSinks& sinks);

}  // namespace qiv
