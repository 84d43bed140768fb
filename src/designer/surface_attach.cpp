/*
 * Collects the widgets a design surface works with from one phone frame, adding the page and
 * scroll bars as given, null included.
 */
#include "designer/surface_attach.h"

#include "designer/designer_surface_view.h"

namespace qiv {

SurfaceWidgets surface_widgets_of(DesignerSurfaceView& frame, QWidget* design_page, QScrollBar* horizontal_bar,
                                  QScrollBar* vertical_bar)
{
    SurfaceWidgets w;
    // Read at the time of the call, so the frame must already have been put into its pane.
    w.pane = frame.parentWidget();
    w.container = &frame;
    w.surface = frame.design_surface();
    w.grid = frame.grid();
    w.status_bar = frame.status_bar();
    w.title_bar = frame.title_bar();
    w.design_page = design_page;
    w.horizontal_bar = horizontal_bar;
    w.vertical_bar = vertical_bar;
    return w;
}

}  // namespace qiv
