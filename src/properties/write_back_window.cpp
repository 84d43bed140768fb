/*
 * Gathers the designed window's size, caption and look from the surface state, stores them on the
 * window's node in the window tree, and builds the grid from those same values. A failed write
 * returns early with an error, leaving written false and the grid unfilled.
 */
#include "properties/write_back_parts.h"

#include "common/xml_tree.h"
#include "properties/property_rows.h"

namespace qiv {

WriteBackResult write_back_window(Project& project, const WindowSurfaceState& surface)
{
    WriteBackResult result;
    // The surface's tag holds 背景图片 and 可否滚动; a tag of another layout stores neither.
    const bool tag_matches = surface.tag.size() == 2;
    WrittenValues values;
    values.set(QStringLiteral("宽度"), QString::number(surface.width));
    values.set(QStringLiteral("高度"), QString::number(surface.height));
    values.set(node_text_key(), surface.caption);
    values.set(QStringLiteral("背景颜色"), format_colour_text(surface.grid_back_colour));
    values.set(QStringLiteral("背景图片"), tag_matches ? surface.tag.at(0) : QString());
    // With a one-field tag, 背景图片 is still written, as empty text, and 可否滚动 as 假.
    values.set(QStringLiteral("可否滚动"), tag_matches ? surface.tag.at(1) : QStringLiteral("假"));
    values.set(QStringLiteral("显示方式"), surface.picture_scaled ? QStringLiteral("1缩放图片") : QStringLiteral("2平铺图片"));

    XmlTree& tree = project.window_tree;
    const QString node = window_node_path(project.current_window_name);
    // A caption held as CDATA is written as CDATA again.
    if (!store_written_values(tree, node, values, tree.text_is_cdata(node))) {
        result.error = QStringLiteral("window node %1 cannot be written").arg(node);
        return result;
    }
    result.written = true;
    result.grid = written_grid(property_row_layout(component_kinds().window_row()), values, project.current_window_name);
    return result;
}

}  // namespace qiv
