#pragma once
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace qiv {

// The phone frame around the designed window: status bar, title bar with the app icon and the
// caption, and the design surface below them, laid out after the project's look settings. All
// rectangles are inside the frame container (画板_模板窗口容器) except where said.

// [工程属性] of 工程.ini as the designer reads them; a missing key takes its default.
struct ProjectLook {
    QString interface_style = QStringLiteral("3");  // 界面风格: 1/2 Holo, 3 classic, 4/5 Material
    QString orientation = QStringLiteral("1");      // 窗口方向: 1 portrait, 0 landscape
    QString window_style = QStringLiteral("0");     // 窗口风格: 0 bars, 1/3 no title, 2 full screen
};
ProjectLook read_project_look(const QString& project_ini_path);

// The built-in pictures the frame shows.
enum class FramePicture { None, StatusBar, LightTitleBar, DarkTitleBar, ClassicStatusBar, ClassicTitleBar };

struct FrameLayout {
    static constexpr int kContainerMargin = 8;  // the container's place in its pane
    static constexpr int kStatusBarHeight = 25;

    QRect container;  // in the designer pane: (8, 8, W, shown height)
    // Status bar.
    FramePicture status_picture = FramePicture::None;
    QRect status_bar;
    bool status_bar_shown = true;
    // Title bar with the icon and the caption (those two inside the title bar).
    FramePicture title_picture = FramePicture::None;
    int title_height = 0;  // T
    QRect title_bar;
    bool title_bar_shown = true;
    qint32 icon_back_colour = 0;  // red in the low byte
    QRect icon;
    qint32 caption_back_colour = 0;
    qint32 caption_text_colour = 0;
    FramePicture caption_picture = FramePicture::None;
    QRect caption;
    int caption_indent = 0;  // pixels between the caption's left edge and its text
    // The design surface, and the grid covering it (in the surface's co-ordinates).
    QRect surface;
    QRect grid;
};

// The height the window is shown with: at least 480 in portrait, 320 in landscape. The stored
// height is never changed by this.
int shown_window_height(const ProjectLook& look, int stored_height);

// The frame of a window of the stored width and height; the caption's width is taken from
// title_bar_width (the loader passes the window's width).
FrameLayout compute_frame_layout(const ProjectLook& look, int width, int stored_height, int title_bar_width);

// The grid's dots, every 8 pixels from (0, 0) up to and including (8 * (w / 8), 8 * (h / 8)),
// row by row, of those only the ones inside the exposed rectangle: a paint draws what it
// shows, not the dots of a window thousands of pixels high.
inline constexpr int kGridPitch = 8;
QList<QPoint> grid_dot_positions(const QSize& grid_size, const QRect& exposed);

// The designer's scroll bars: the container scrolls when it does not fit its pane with 80
// pixels to spare. A disabled bar has maximum 0 and puts the container's edge at 8.
struct ScrollBarState {
    int maximum = 0;
    int position = 0;
    bool enabled = false;
};
struct DesignerScrollState {
    ScrollBarState horizontal;
    ScrollBarState vertical;
    // The container's left and top where a disabled bar fixes them; -1: left where it is.
    int container_left = -1;
    int container_top = -1;
};
inline constexpr int kScrollExtraRoom = 80;
DesignerScrollState update_designer_scrollbars(const QSize& container, int surface_height, const QSize& pane);
// The container's edge for a bar position: the margin at 0, minus the position otherwise.
int container_edge_for_scroll(int position);

}  // namespace qiv
