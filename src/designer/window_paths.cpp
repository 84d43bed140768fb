/*
 * Builds the slash-separated paths into the window tree, each longer one from the shorter, so
 * their common prefix is spelled in one place.
 */
#include "designer/window_paths.h"

namespace qiv {

QString window_node_path(const QString& window_name) { return QStringLiteral("窗口/") + window_name; }

QString components_node_path(const QString& window_name)
{
    return window_node_path(window_name) + QStringLiteral("/组件");
}

QString component_node_path(const QString& window_name, const QString& component_name)
{
    return components_node_path(window_name) + QLatin1Char('/') + component_name;
}

}  // namespace qiv
