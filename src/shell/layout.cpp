/*
 * Turns the window size and the pane state into rectangles keyed by control name, without touching
 * a widget. layout_main_window first derives L and R, the lefts of the two vertical splitters, and
 * hands them to the output pane and centre rules, which can also run alone. Children are computed
 * from the size of their container's rectangle, so the container comes first. The drop functions
 * go the other way: they turn a released splitter position into the pane size that the next layout
 * reads.
 */
#include "shell/layout.h"
#include "shell/control_names.h"

namespace qiv {

namespace {

// A caption bar's label and hide button sit at its right end.
void place_caption_bar(Placement& out, const QString& bar, const QString& label, const QString& button,
                       const QRect& bar_rect) {
    out[bar] = bar_rect;
    // For a bar 200 wide at x 0 the label covers 151 to 197 and the button the last 15 pixels of
    // it, from 182.
    const QRect l(bar_rect.left() + bar_rect.width() - 49, bar_rect.top() + 3, 46, 16);
    out[label] = l;
    out[button] = QRect(l.left() + 31, l.top(), 15, 15);
}

void layout_project_tabs(Placement& out, int PW, int PH, int E) {
    // The tree fills the space between the search row and the 24-pixel hint: with PH 600 and E 24
    // it starts at 47 and is 529 high, ending at 576, where the hint begins.
    out[QStringLiteral("树型框_类库")] = QRect(1, E + 23, PW - 2, PH - E - 47);
    for (const char* hint : {"标签_提示3", "标签_提示4", "标签_提示5"})
        out[QString::fromUtf8(hint)] = QRect(0, PH - 24, PW, 24);
    const QRect search(2, 23, PW - 2, 24);
    out[control::library_search_box] = search;
    out[QStringLiteral("按钮_搜索")] = QRect(PW - 64, search.top() + 1, 63, 22);
    out[QStringLiteral("树型框_工程")] = QRect(1, 23, PW - 2, PH - 48);
    const QRect list_label(1, 23, PW - 2, 20);
    out[QStringLiteral("标签_组件列表")] = list_label;
    out[QStringLiteral("图片框_组件列表")] = QRect(1, list_label.top() + 2, 16, 16);
    // 20 + 23 puts the combo at 43, right under the label; its 26 pixels end at 69, where the next
    // label starts.
    out[control::component_combo_host] = QRect(1, list_label.height() + 23, PW - 2, 26);
    out[QStringLiteral("标签_组件事件")] = QRect(1, 69, PW - 2, 20);
    out[QStringLiteral("图片框_组件事件")] = QRect(1, 71, 16, 16);
    out[control::event_list] = QRect(1, 89, PW - 2, 20);
    out[QStringLiteral("标签_组件属性")] = QRect(1, 109, PW - 2, 20);
    out[QStringLiteral("图片框_组件属性")] = QRect(1, 111, 16, 16);
    // The grid takes the remaining height and ends at PH - 25, one pixel above the hint.
    out[QStringLiteral("高级表格_属性")] = QRect(1, 129, PW - 2, PH - 154);
}

void layout_palette_tabs(Placement& out, int CW, int CH) {
    out[control::basic_palette] = QRect(1, 23, CW - 2, CH - 48);
    out[control::library_palette] = QRect(1, 23, CW - 2, CH - 48);
    out[QStringLiteral("标签_提示1")] = QRect(0, CH - 24, CW, 24);
    out[QStringLiteral("标签_提示2")] = QRect(0, CH - 24, CW, 24);
}

}  // namespace

int left_splitter_x(const LayoutInput& in) {
    // -7 puts the whole 7-pixel bar outside the left edge, and the centre, which starts at L + 6,
    // moves to -1.
    return in.panes.property_pane_visible ? in.panes.property_pane_width : -7;
}

int right_splitter_x(const LayoutInput& in) {
    // With W 1200 and a pane width of 200 the bar stands at 993; for a hidden pane it starts at W,
    // just out of sight.
    return in.panes.component_pane_visible ? in.W - in.panes.component_pane_width - 7 : in.W;
}

Placement layout_main_window(const LayoutInput& in) {
    Placement out;
    const int W = in.W, H = in.H, T = in.T, S = in.S;
    const int pw = in.panes.property_pane_width;
    out[QStringLiteral("标签_工具条")] = QRect(0, 0, W, T);
    out[QStringLiteral("图片框_线")] = QRect(0, T, W, 2);

    // H includes the status bar, hence the S taken off; the bar ends 2 pixels below the top of the
    // status bar.
    const QRect left(left_splitter_x(in), T, 7, H - T - S + 2);
    out[QStringLiteral("分隔条_左边")] = left;
    out[QStringLiteral("分隔条_右边")] = QRect(right_splitter_x(in), T, 7, left.height());
    const int L = left.left(), R = right_splitter_x(in);

    layout_output_pane(in, L, R, out);

    place_caption_bar(out, QStringLiteral("标签_属性区"), QStringLiteral("标签_属性区按钮"),
                      QStringLiteral("图形按钮_属性区"), QRect(0, T + 2, pw + 1, 22));
    // A hidden pane still gets rectangles from its stored width; hiding the widgets is up to the
    // caller.
    const QRect project_tabs(0, T + 23, pw + 1, H - T - S - 23);
    out[control::project_tabs] = project_tabs;
    layout_project_tabs(out, project_tabs.width(), project_tabs.height(), in.search_edit_height);

    place_caption_bar(out, QStringLiteral("标签_组件区"), QStringLiteral("标签_组件区按钮"),
                      QStringLiteral("图形按钮_组件区"), QRect(R + 6, T + 2, W - R - 6, 22));
    const QRect palette(R + 6, T + 23, W - R - 6, H - T - S - 23);
    out[control::palette_tabs] = palette;
    layout_palette_tabs(out, palette.width(), palette.height());

    layout_centre_area(in, L, out);
    return out;
}

void layout_output_pane(const LayoutInput& in, int L, int R, Placement& out) {
    const int W = in.W, H = in.H, S = in.S;
    // With H 800, S 24 and a pane height of 150 the splitter's top is 619 and the tabs end at 776,
    // the top of the status bar. A hidden pane starts there instead.
    const int top = in.panes.output_pane_visible ? H - in.panes.output_pane_height - 7 - S : H - S;
    const int width = in.palette_shown ? R - L - 5 : W - L - 5;
    out[QStringLiteral("分隔条_下边")] = QRect(L + 6, top, width, 8);
    const QRect bar(L + 6, top + 7, width, 22);
    place_caption_bar(out, QStringLiteral("标签_输出区"), QStringLiteral("标签_输出区按钮"),
                      QStringLiteral("图形按钮_输出区"), bar);
    const QRect tabs(L + 6, bar.top() + 21, width, H - top - S - 28);
    out[control::output_tabs] = tabs;
    for (const QString& box : {control::hint_box, control::output_box, control::search_results, control::global_search_results,
                               control::protection_queue_list})
        out[box] = QRect(1, 23, tabs.width() - 2, tabs.height() - 25);
}

void layout_centre_area(const LayoutInput& in, int L, Placement& out) {
    const int W = in.W, H = in.H, T = in.T, S = in.S;
    // With the palette shown this equals R - L - 5 for a visible component pane, the same width as
    // the output pane.
    const int width = in.palette_shown ? W - L - in.panes.component_pane_width - 12 : W - L - 6;
    const QRect strip(L + 6, T + 2, width, 22);
    out[control::designer_tabs] = strip;
    const int splitter_height = 8;
    // For H 800, T 41, S 24 and a pane height of 150 this gives 577, so the centre runs from 43 to
    // 620 and overlaps the splitter at 619 by one pixel.
    const int A = in.panes.output_pane_visible ? H - T - splitter_height - in.panes.output_pane_height - S
                                               : H - T - 2 - S;
    const QRect centre(strip.left(), T + 2, strip.width(), A);
    out[control::browse_design_tabs] = centre;
    const QRect page(0, 0, centre.width(), centre.height());
    out[QStringLiteral("外形框_网页")] = page;
    out[control::design_code_tabs] = page;
    out[QStringLiteral("图片框_网页")] = QRect(1, 1, page.width() - 2, page.height() - 2);

    layout_design_and_code(page.width(), page.height(), out);
}

void layout_design_and_code(int DW, int DH, Placement& out) {
    const QRect mdi(1, 1, DW - 2, DH - 24);
    out[control::designer_area] = mdi;
    const int MW = mdi.width(), MH = mdi.height();
    // Both bars stop 17 pixels short, which leaves the square corner that the label below fills.
    const QRect vbar(MW - 17, 0, 17, MH - 17);
    const QRect hbar(0, MH - 17, MW - 17, 17);
    out[QStringLiteral("纵向滚动条")] = vbar;
    out[QStringLiteral("横向滚动条")] = hbar;
    out[QStringLiteral("标签_MDI容器右下角")] = QRect(hbar.width(), vbar.height(), 17, 17);
    out[QStringLiteral("design_viewport")] = QRect(0, 0, hbar.width(), vbar.height());
    out[control::routine_combo_host] = QRect(1, 1, DW - 2, 26);
    // Starts under the 26-pixel combo and ends at DH - 23, level with the designer area.
    out[control::code_editor_host] = QRect(1, 27, DW - 2, DH - 50);
}

int grid_column_width(int grid_width) { return (grid_width - 20) / 2; }

int clamp_left_splitter(int p) { return p < 43 ? 43 : p; }
int clamp_right_splitter(int p, int W) { return p > W - 43 ? W - 43 : p; }
int clamp_bottom_splitter(int p, int H) { return p > H - 43 ? H - 43 : p; }

void drop_left_splitter(PaneState& panes, int p) { panes.property_pane_width = clamp_left_splitter(p); }

void drop_right_splitter(PaneState& panes, int p, int W) {
    // The inverse of right_splitter_x: a drop at 993 with W 1200 stores 200. A drop at 1190 is
    // first held at 1157 and stores 36.
    panes.component_pane_width = W - clamp_right_splitter(p, W) - 7;
}

void drop_bottom_splitter(PaneState& panes, int p, int H, int S) {
    panes.output_pane_height = H - clamp_bottom_splitter(p, H) - 8 - S;
}

QPoint info_label_position(QSize main_window, QSize label) {
    return {(main_window.width() - label.width()) / 2, (main_window.height() - label.height()) / 2};
}

}  // namespace qiv

namespace qiv {

FirstPlacement first_window_placement(QSize designed, const QRect& available, int frame_width, int title_height) {
    // The border counts on both sides, the title once. With border 4 and title 30, a 1024 × 768
    // window on a 1920 × 1080 area becomes 1032 × 806 outside and stands at (444, 137).
    const int extra_w = 2 * frame_width, extra_h = title_height + 2 * frame_width;
    const QSize size(qMax(1, qMin(designed.width(), available.width() - extra_w)),
                     qMax(1, qMin(designed.height(), available.height() - extra_h)));
    const QSize outer(size.width() + extra_w, size.height() + extra_h);
    // The lower bound of 0 keeps the title bar reachable when the frame is larger than the area.
    const QPoint top_left(available.x() + qMax(0, (available.width() - outer.width()) / 2),
                          available.y() + qMax(0, (available.height() - outer.height()) / 2));
    return {top_left, size};
}

}  // namespace qiv
