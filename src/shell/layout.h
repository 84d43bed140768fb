#pragma once
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "shell/ide_context.h"

namespace qiv {

// The placement rules of the main window as pure functions of its client size, a few control
// sizes and the pane state. Each rectangle is relative to the control's container (the client
// area, a tab control including its tab strip, or a canvas) and keyed by the control's name.
// Nothing here guards against small windows: zero or negative sizes are passed on as they are.
struct LayoutInput {
    int W = 0;   // client width
    int H = 0;   // client height, status bar included
    int T = 41;  // height of the toolbar background 标签_工具条
    int S = 0;   // height of the status bar 状态条1
    PaneState panes;
    bool palette_shown = false;   // 选择夹_组件夹 visible at the moment of the layout
    int search_edit_height = 24;  // height of 编辑框_搜索内容
};

using Placement = QHash<QString, QRect>;

int left_splitter_x(const LayoutInput& in);   // L
int right_splitter_x(const LayoutInput& in);  // R

// The whole window: toolbar, splitters, both side panes, output pane and centre area.
Placement layout_main_window(const LayoutInput& in);
// The two partial layouts; L and R are the current lefts of the two vertical splitters.
void layout_output_pane(const LayoutInput& in, int L, int R, Placement& out);
void layout_centre_area(const LayoutInput& in, int L, Placement& out);

// The children of the design-and-code tab control of page size DW × DH (tabs at the bottom).
void layout_design_and_code(int DW, int DH, Placement& out);

// Both columns of the property grid share its width less 20 pixels.
int grid_column_width(int grid_width);

// Splitter drops: the clamp on the dragged position, and the pane value stored from it.
int clamp_left_splitter(int p);
int clamp_right_splitter(int p, int W);
int clamp_bottom_splitter(int p, int H);
void drop_left_splitter(PaneState& panes, int p);
void drop_right_splitter(PaneState& panes, int p, int W);
void drop_bottom_splitter(PaneState& panes, int p, int H, int S);

// Where the floating information label stands: centred on the main window's outer size.
QPoint info_label_position(QSize main_window, QSize label);

}  // namespace qiv

namespace qiv {

// The first place of the main window: the window's designed size (1024 × 768 client and frame
// together) shrunk to the screen's available area with the window frame around it, centred in
// that area. The result is the frame's top-left and the window's own (client) size.
struct FirstPlacement {
    QPoint frame_top_left;
    QSize size;
    bool operator==(const FirstPlacement&) const = default;
};
FirstPlacement first_window_placement(QSize designed, const QRect& available, int frame_width, int title_height);

// The frame of a window that the window manager has not framed yet, estimated generously: a
// border of 4 pixels and a title bar of the style's height, at least 30.
struct FrameEstimate {
    int border = 4;
    int title = 30;
    static FrameEstimate for_title_bar(int style_title_bar_height) { return {4, qMax(style_title_bar_height, 30)}; }
};

}  // namespace qiv
