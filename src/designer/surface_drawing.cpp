// Drawing a new component: the palette arms a kind, a press on the drawing overlay starts a
// rubber band in steps of 8 that follows the mouse, the release hands it to the factory.
#include <QMouseEvent>
#include <QWidget>

#include "designer/component_factory.h"
#include "designer/component_view.h"
#include "designer/design_surface.h"
#include "designer/surface_marks.h"

namespace qiv {

// Lets the factory code accept the kind first; on refusal the overlay is left as it was and false
// is returned.
bool DesignSurface::arm_drawing(int kind, const QString& library_name)
{
    CreationSinks sinks;
    sinks.message_box = m_hooks.message_box;
    if (!arm_palette_kind(m_designer, kind, sinks, library_name))
        return false;
    // The overlay covers the whole surface and lies on top, so that presses reach it and not the
    // components below.
    m_overlay->setGeometry(m_w.surface->rect());
    m_overlay->setCursor(Qt::CrossCursor);
    m_overlay->raise();
    m_overlay->show();
    return true;
}

// Does nothing unless a kind is armed. The flag falls before the signal is emitted, so a listener
// that calls back in here returns at once.
void DesignSurface::cancel_draw_mode(bool clear_extension_palette)
{
    if (!m_designer.palette_draw_mode)
        return;
    m_designer.palette_draw_mode = false;
    m_overlay->unsetCursor();
    if (m_designer.rubber_band_active)
        erase_focus_rect();
    m_designer.rubber_band_active = false;
    m_gesture = Gesture::None;
    m_overlay->hide();
    emit palette_selection_cleared(clear_extension_palette);
}

bool DesignSurface::on_overlay_event(QEvent* event)
{
    // The cast holds because eventFilter passes on mouse events only.
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = surface_point(mouse->globalPosition().toPoint());
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
        cancel_draw_mode(false);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        // The band starts at the snapped point, and each later move is measured from there, not
        // from the raw press.
        m_press = snapped_press_point(at);
        m_designer.rubber_band_rect = QRect(m_press, QSize(0, 0));
        draw_focus_rect(surface_to_pane(Edges::of(m_designer.rubber_band_rect)));
        m_designer.rubber_band_active = true;
        m_gesture = Gesture::Band;
        return true;
    }
    if (event->type() == QEvent::MouseMove && m_designer.rubber_band_active) {
        // The pointer is held inside the surface, with 8 pixels to spare right and below.
        const QPoint held(qBound(0, at.x(), m_w.surface->width() + kGridStep),
                          qBound(0, at.y(), m_w.surface->height() + kGridStep));
        const Edges band = rubber_band_rect(m_press, held);
        m_designer.rubber_band_rect = band.to_rect();
        draw_focus_rect(surface_to_pane(band));
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        // A release without a band under way creates nothing.
        if (!m_designer.palette_draw_mode || !m_designer.rubber_band_active)
            return true;
        erase_focus_rect();
        m_gesture = Gesture::None;
        // The hook takes no arguments: the band from the last move is in
        // m_designer.rubber_band_rect, and both drawing flags are still set during the call.
        // Without a hook the id is 0 and no view is made.
        const int id = m_hooks.create_component_from_drawing ? m_hooks.create_component_from_drawing() : 0;
        m_designer.palette_draw_mode = false;
        m_designer.rubber_band_active = false;
        m_overlay->unsetCursor();
        m_overlay->hide();
        emit palette_selection_cleared(false);
        if (DesignControl* control = id > 0 ? m_designer.control(id) : nullptr) {
            // A view may exist already; a second one for the same control must not be made.
            ComponentView* view = view_of(id);
            if (!view) {
                view = new ComponentView(*control, m_w.surface);
                control->set_visible(true);
            }
            // A child added to a visible parent stays hidden until it is shown.
            view->show();
            view->raise();
            // eventFilter also calls attach_view when a child is polished, so the same view can
            // arrive there twice.
            attach_view(view);
            place_selection_handles(Edges::of(control->geometry()));
        }
        return true;
    }
    return true;
}

}  // namespace qiv
