#pragma once
#include <QRect>

namespace qiv {

// Where the panes of the libsmith main window go for a client area of width by height and an
// output box of output_height. The panes start under the toolbar at a fixed top (they overlap
// its lower edge a little), and the output box ends at the client area's bottom. Whole-number
// divisions truncate; a client area smaller than the fixed parts gives negative sizes, which
// the window clamps.
struct LibraryWindowLayout {
    QRect project_tabs;        // 选择夹_工程
    QRect class_list;          // 列表框_类库列表 and 列表框_搜索结果
    int class_column_width = 0;
    int search_top = 0;        // 编辑框_搜索 and 按钮_搜索 keep their left and size
    QRect command_list;        // 超级列表框_类库命令
    QRect project_tree;        // 树型框_工程数据
    QRect code_tabs;           // 选择夹_代码
    QRect canvas;              // 画板1
    QRect editor;              // the template and the editor on show, inside the canvas
    QRect welcome_picture;     // 图片框1, inside the canvas
    QRect welcome_line;        // 标签1, inside the canvas
    QRect output;              // 编辑框_输出信息
};

LibraryWindowLayout layout_library_tool_window(int width, int height, int output_height);

}  // namespace qiv
