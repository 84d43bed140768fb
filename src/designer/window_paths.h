#pragma once
#include <QString>

namespace qiv {

// Paths in the window tree: 窗口/<window>, its component list 窗口/<window>/组件 (whose first
// child is the placeholder) and a component's node 窗口/<window>/组件/<component>.
QString window_node_path(const QString& window_name);
QString components_node_path(const QString& window_name);
QString component_node_path(const QString& window_name, const QString& component_name);

}  // namespace qiv
