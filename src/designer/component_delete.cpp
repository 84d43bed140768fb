/*
 * Deletes the selected component from the window tree, the designer and the combo box, then makes
 * the window the selection. The combo box supplies the name of the node to remove, while the
 * designer's selected handle identifies the control.
 */
#include "designer/component_delete.h"

#include "common/xml_tree.h"
#include "designer/window_paths.h"

namespace qiv {

namespace {

template <typename F, typename... A>
void call(const F& f, A&&... args)
{
    if (f)
        f(std::forward<A>(args)...);
}

}  // namespace

void delete_component(Project& project, Designer& designer, const DeleteSinks& sinks)
{
    if (designer.selected_component_kind == kWindowKind)
        return;
    // Without a combo sink the index is -1, so no node or combo item is removed, though the
    // control still is.
    const int index = sinks.current_combo_index ? sinks.current_combo_index() : -1;
    // Item 0 is the window: a component is never taken from it.
    const QString name = index > 0 && sinks.combo_item_text ? sinks.combo_item_text(index) : QString();
    if (!name.isEmpty())
        project.window_tree.remove_node(component_node_path(project.current_window_name, name));
    // Must run before the selected handle is reset to 0 below, as that handle names the control.
    designer.remove_control(designer.selected_component_hwnd);
    if (index > 0)
        call(sinks.remove_combo_item, index);
    call(sinks.show_window_handles);
    call(sinks.select_combo_item, 0);
    designer.selected_component_kind = kWindowKind;
    designer.selected_component_hwnd = 0;
    designer.selected_component_name = project.current_window_name;
    call(sinks.fill_property_grid);
}

void delete_component_command(Project& project, Designer& designer, const DeleteSinks& sinks)
{
    if (designer.selected_component_kind == kWindowKind)
        return;
    project.project_modified = true;
    delete_component(project, designer, sinks);
}

}  // namespace qiv
