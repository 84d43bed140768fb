#pragma once
// The project the designer benchmarks start from: one open project whose window tree holds the
// window list's own node and an empty 主窗口, which is the current window.
#include "common/project_state.h"
#include "common/xml_tree.h"

namespace qiv::bench {

inline void make_empty_window(Project& project)
{
    XmlTree& tree = project.window_tree;
    tree.create(QStringLiteral("窗口"));
    tree.add_child(QStringLiteral("窗口"), QStringLiteral("窗口"));
    tree.add_child(QStringLiteral("窗口"), QStringLiteral("主窗口"));
    tree.add_child(QStringLiteral("窗口/主窗口"), QStringLiteral("组件"));
    tree.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("组件"));
    project.current_window_name = QStringLiteral("主窗口");
    project.project_open = true;
}

}  // namespace qiv::bench
