/*
 * Turns a client size and an output height into pane rectangles by plain arithmetic, without
 * touching a widget. The left column and the output box derive from one pane height, while the
 * canvas starts from the code tabs' lower edge. Both ways of counting end at height -
 * output_height, where the output box begins.
 */
#include "libsmith/library_layout.h"

namespace qiv {

namespace {
constexpr int project_pane_top = 26;
constexpr int project_pane_width = 232;
constexpr int code_tabs_top = 27;
constexpr int code_tabs_height = 22;
constexpr int picture_width = 180;
constexpr int picture_height = 55;
constexpr int picture_top = 71;
constexpr int line_height = 24;
constexpr int output_box_height = 144;
}  // namespace

LibraryWindowLayout layout_library_tool_window(int width, int height, int output_height)
{
    LibraryWindowLayout l;
    // Measured from the panes' own top rather than the toolbar's height, which differs from it:
    // a taller toolbar left a strip of bare window under the output box.
    const int pane_height = height - project_pane_top - output_height;
    // With height 700 and output_height 144 the panes are 530 tall: the class list ends at 471 and
    // the search row starts at 477.
    l.project_tabs = QRect(0, project_pane_top, project_pane_width, pane_height);
    l.class_list = QRect(1, 1, project_pane_width - 2, pane_height - 60);
    l.class_column_width = l.class_list.width() - 30;
    l.search_top = pane_height - 53;
    l.command_list = QRect(1, 1, 199, pane_height - 24);
    l.project_tree = QRect(1, 1, 230, pane_height - 24);
    l.code_tabs = QRect(project_pane_width, code_tabs_top, width - project_pane_width, code_tabs_height);
    l.canvas = QRect(l.code_tabs.left(), code_tabs_top + code_tabs_height, l.code_tabs.width(),
                     height - code_tabs_top - code_tabs_height - output_height);
    l.editor = QRect(0, 0, l.canvas.width(), l.canvas.height());
    l.welcome_picture = QRect((l.canvas.width() - picture_width) / 2, picture_top, picture_width, picture_height);
    l.welcome_line = QRect(l.welcome_picture.left(), picture_top + picture_height, picture_width, line_height);
    // The box keeps its full 144 pixels whatever output_height is, so with 0 it starts at the
    // client area's bottom edge, out of view.
    l.output = QRect(0, project_pane_top + pane_height, width, output_box_height);
    return l;
}

}  // namespace qiv
