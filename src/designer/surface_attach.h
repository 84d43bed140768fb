#pragma once
#include "designer/design_surface.h"

class QScrollBar;

namespace qiv {

class DesignerSurfaceView;

// The surface's widgets in the phone frame that opening a window builds: the frame is the
// container, its parent the designer pane.
SurfaceWidgets surface_widgets_of(DesignerSurfaceView& frame, QWidget* design_page = nullptr,
                                  QScrollBar* horizontal_bar = nullptr, QScrollBar* vertical_bar = nullptr);

}  // namespace qiv
