/*
 * Works out how the phone frame around a designed window looks and where its parts lie, as plain
 * values without touching a widget. The look read from the project settings goes into
 * compute_frame_layout, which picks pictures and colours by interface style and then stacks the
 * bars and the surface by window style. Separate functions choose the grid dots for a paint and
 * the scroll bar ranges. Nothing is kept between calls, so the result depends on the arguments
 * and, for the look, on the settings file.
 */
#include "designer/designer_frame.h"

#include "common/ini_file.h"
#include "common/project_settings.h"
#include "designer/colour_text.h"
#include "designer/display_limits.h"

namespace qiv {

namespace {

constexpr qint32 kLightGrey = colour_from_rgb(222, 222, 222);
constexpr qint32 kBlack = colour_from_rgb(0, 0, 0);
constexpr qint32 kWhite = colour_from_rgb(255, 255, 255);
// The top of a hidden bar. The tallest title bar is 50 high, so it ends just above row 0; a taller
// one would show at the top of the container.
constexpr int kOffScreen = -50;
constexpr int kCaptionIndent = 12;

// Step 4 of the look: the title bar, icon and caption by 界面风格.
void dress_title_bar(FrameLayout& f, const QString& style, int title_bar_width)
{
    const bool holo_icon = style == QLatin1String("1") || style == QLatin1String("2");
    const bool material = style == QLatin1String("4") || style == QLatin1String("5");
    if (!holo_icon && !material) {  // "3" and any other text: the classic look
        f.status_picture = FramePicture::ClassicStatusBar;
        f.title_picture = FramePicture::ClassicTitleBar;
        f.title_height = 25;
        f.icon_back_colour = kLightGrey;
        f.icon = QRect(0, 0, 0, 0);
        f.caption_back_colour = kLightGrey;
        f.caption_text_colour = kWhite;
        f.caption_picture = FramePicture::ClassicTitleBar;
        f.caption = QRect(0, 0, title_bar_width, 25);
        f.caption_indent = kCaptionIndent;
        return;
    }
    const bool dark = style == QLatin1String("2") || style == QLatin1String("5");
    // caption_picture keeps its None here, as only the classic look gives the caption a picture of
    // its own.
    f.status_picture = FramePicture::StatusBar;
    f.title_picture = dark ? FramePicture::DarkTitleBar : FramePicture::LightTitleBar;
    f.title_height = 50;
    f.icon_back_colour = dark ? kBlack : kLightGrey;
    // Material styles get a height of 0, which makes the icon rectangle empty.
    f.icon = QRect(0, 5, 40, holo_icon ? 40 : 0);
    f.caption_back_colour = dark ? kBlack : kLightGrey;
    f.caption_text_colour = dark ? kWhite : kBlack;
    // With a bar 320 wide the Holo caption covers x 50 to 314: ten pixels after the icon, five
    // before the right edge.
    f.caption = holo_icon ? QRect(50, 5, title_bar_width - 55, 40) : QRect(0, 0, title_bar_width, 40);
    // A caption from the bar's left edge keeps its text off the edge; after the Holo icon the
    // caption's own place leaves the gap.
    f.caption_indent = holo_icon ? 0 : kCaptionIndent;
}

}  // namespace

ProjectLook read_project_look(const QString& project_ini_path)
{
    const IniFile ini(project_ini_path);
    ProjectLook look;
    // These assignments replace the initial values of ProjectLook, so the default for a missing
    // key has to come out of read_project_setting.
    look.interface_style = read_project_setting(ini, ProjectKey::Theme);
    look.orientation = read_project_setting(ini, ProjectKey::Orientation);
    look.window_style = read_project_setting(ini, ProjectKey::WindowStyle);
    return look;
}

int shown_window_height(const ProjectLook& look, int stored_height)
{
    // Any text other than "0" counts as portrait.
    const int minimum = look.orientation == QLatin1String("0") ? 320 : 480;
    return qMax(displayed_size(stored_height), minimum);
}

FrameLayout compute_frame_layout(const ProjectLook& look, int width, int stored_height, int title_bar_width)
{
    FrameLayout f;
    // Has to run before title_height is read below, since the height is 0 until the style has set
    // it.
    dress_title_bar(f, look.interface_style, displayed_size(title_bar_width));
    const int w = displayed_size(width);
    const int h = shown_window_height(look, stored_height);
    const int t = f.title_height;
    const int status = FrameLayout::kStatusBarHeight;
    const QString& style = look.window_style;
    // A hidden bar gives its room to the surface. For a shown height of 480, styles 1 and 3 leave
    // 455 below the status bar, style 2 leaves all 480, and the last branch leaves 430 with a
    // classic title bar or 405 with a 50 pixel one.
    if (style == QLatin1String("1") || style == QLatin1String("3")) {
        f.status_bar = QRect(0, 0, w, status);
        f.title_bar = QRect(0, kOffScreen, w, t);
        f.title_bar_shown = false;
        f.surface = QRect(0, status, w, h - status);
    } else if (style == QLatin1String("2")) {
        f.status_bar = QRect(0, kOffScreen, w, status);
        f.status_bar_shown = false;
        f.title_bar = QRect(0, kOffScreen, w, t);
        f.title_bar_shown = false;
        f.surface = QRect(0, 0, w, h);
    } else {
        f.status_bar = QRect(0, 0, w, status);
        f.title_bar = QRect(0, status, w, t);
        f.surface = QRect(0, status + t, w, h - status - t);
    }
    f.grid = QRect(0, 0, w, f.surface.height());
    f.container = QRect(FrameLayout::kContainerMargin, FrameLayout::kContainerMargin, w, h);
    return f;
}

namespace {

// The first and last grid index whose dot lies in [low, high], within 0 .. size / 8.
std::pair<int, int> dot_span(int size, int low, int high)
{
    const int last = size / kGridPitch;
    // Rounds up to the first dot at or after low: 9 gives index 2, the dot at 16. The 64-bit sum
    // keeps a low near the int limit from overflowing.
    const int from = low <= 0 ? 0 : int((qint64(low) + kGridPitch - 1) / kGridPitch);
    // Division truncates towards zero, so a high of -3 would give index 0 and a dot outside the
    // range; -1 makes the span empty instead.
    const int to = high < 0 ? -1 : qMin(last, high / kGridPitch);
    return {from, to};
}

}  // namespace

QList<QPoint> grid_dot_positions(const QSize& grid_size, const QRect& exposed)
{
    QList<QPoint> dots;
    // A size of 0 passes and still has the dot at 0, while a negative one, as in a default QSize,
    // has none.
    if (grid_size.width() < 0 || grid_size.height() < 0 || exposed.isEmpty())
        return dots;
    // QRect's right() and bottom() are the last pixels inside, which fits the inclusive upper
    // bound of dot_span.
    const auto [first_column, last_column] = dot_span(grid_size.width(), exposed.left(), exposed.right());
    const auto [first_row, last_row] = dot_span(grid_size.height(), exposed.top(), exposed.bottom());
    // Checked before the reserve, whose count would be meaningless for an empty span.
    if (first_column > last_column || first_row > last_row)
        return dots;
    dots.reserve(qsizetype(last_column - first_column + 1) * (last_row - first_row + 1));
    for (int j = first_row; j <= last_row; ++j)
        for (int i = first_column; i <= last_column; ++i)
            dots.append(QPoint(kGridPitch * i, kGridPitch * j));
    return dots;
}

DesignerScrollState update_designer_scrollbars(const QSize& container, int surface_height, const QSize& pane)
{
    DesignerScrollState s;
    // A container 320 wide in a pane of 300 gives a range of 100; in a pane of 400 the result is
    // 0, so the bar stays disabled and the left edge is fixed at the margin.
    const int dx = container.width() + kScrollExtraRoom - pane.width();
    if (dx > 0)
        s.horizontal = {dx, 0, true};
    else
        s.container_left = FrameLayout::kContainerMargin;
    if (surface_height + kScrollExtraRoom - pane.height() > 0)
        s.vertical = {container.height() + kScrollExtraRoom - pane.height(), 0, true};
    else
        s.container_top = FrameLayout::kContainerMargin;
    return s;
}

int container_edge_for_scroll(int position)
{
    // Position 0 restores the margin the layout gave the container; position 30 puts the edge at
    // -30.
    return position == 0 ? FrameLayout::kContainerMargin : -position;
}

}  // namespace qiv
