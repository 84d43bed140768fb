#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

class XmlTree;

// The stacking order of a window's components is the order of their nodes under
// 窗口/<window>/组件: the placeholder first, then the bottom component up to the top one. These
// moves keep every node's name, text and attributes (values and order) as they were.

// "到顶层": the component's node becomes the last one. False when the node is missing.
bool bring_component_to_top(XmlTree& window_tree, const QString& window_name, const QString& name);

// "到底层": the component's node goes right after the placeholder; the others keep their order,
// so the stored order is the order on the screen. False when the node is missing.
bool send_component_to_bottom(XmlTree& window_tree, const QString& window_name, const QString& name);

// The component names of the window in stacking order, bottom first.
QStringList stacking_order(const XmlTree& window_tree, const QString& window_name);

}  // namespace qiv
