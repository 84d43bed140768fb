/*
 * Restacks a window's components by moving their nodes, and keeps no order of its own. Both moves
 * refuse the placeholder, because the window loader skips the first child by position: a component
 * moved there would not be loaded.
 */
#include "designer/z_order.h"

#include "common/xml_tree.h"
#include "designer/window_paths.h"

namespace qiv {

namespace {

// The placeholder is the list's first child; a list without one has nothing to go below.
QString placeholder_name(const XmlTree& tree, const QString& parent)
{
    const QStringList names = tree.child_names(parent);
    return names.isEmpty() ? QString() : names.first();
}

}  // namespace

bool bring_component_to_top(XmlTree& window_tree, const QString& window_name, const QString& name)
{
    const QString parent = components_node_path(window_name);
    if (name.isEmpty() || name == placeholder_name(window_tree, parent))
        return false;
    return window_tree.move_child_to_end(parent, name);
}

bool send_component_to_bottom(XmlTree& window_tree, const QString& window_name, const QString& name)
{
    const QString parent = components_node_path(window_name);
    const QString placeholder = placeholder_name(window_tree, parent);
    if (name.isEmpty() || placeholder.isEmpty() || name == placeholder || !window_tree.exists(parent + u'/' + name))
        return false;
    // From placeholder, A, B, C, sending C down gives placeholder, C, A, B.
    return window_tree.move_child_after(parent, name, placeholder);
}

QStringList stacking_order(const XmlTree& window_tree, const QString& window_name)
{
    return window_tree.content_child_names(components_node_path(window_name));
}

}  // namespace qiv
