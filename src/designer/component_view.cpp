#include "designer/component_view.h"

#include <QPainter>

#include "designer/component_kinds.h"
#include "designer/view_painting.h"

namespace qiv {

ComponentView::ComponentView(DesignControl& control, QWidget* parent) : QWidget(parent)
{
    bind(control);
    place(true);
}

const KindRow* ComponentView::kind_row() const
{
    if (!m_control)
        return nullptr;
    if (is_library_kind(m_control->kind_id()))
        return &component_kinds().library_row();
    return component_kinds().by_id(m_control->kind_id());
}

void ComponentView::bind(DesignControl& control)
{
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_control = &control;
    const KindRow* row = kind_row();
    const QString overlay = row ? row->overlay.toString() : QString();
    if (m_overlay && m_overlay->objectName() != overlay) {
        delete m_overlay;
        m_overlay = nullptr;
    }
    if (!m_overlay && !overlay.isEmpty()) {
        m_overlay = new QWidget(this);
        m_overlay->setObjectName(overlay);
        m_overlay->setAttribute(Qt::WA_NoSystemBackground);
        if (isVisible())
            m_overlay->show();  // as it shows with a view shown after making it
    }
    m_connections = {
        connect(&control, &DesignControl::changed, this, &ComponentView::follow_model),
        // The view goes with its design control (a deleted component, a rebuilt surface).
        connect(&control, &QObject::destroyed, this, &QObject::deleteLater),
    };
}

bool ComponentView::show_control(DesignControl& control)
{
    // A picture named in the tag is read from its file on every paint: the file may have changed.
    const KindRow* before = kind_row();
    const bool same = before && before->painted_picture == PaintedPicture::None && m_control->paints_like(control);
    bind(control);
    place(false);
    return !same;
}

void ComponentView::set_work_folder(const QString& folder)
{
    if (m_work_folder == folder)
        return;
    m_work_folder = folder;
    update();
}

void ComponentView::follow_model() { place(true); }

void ComponentView::place(bool repaint)
{
    if (!m_control)
        return;
    // A view that comes into sight is painted for that: asking again would only add work.
    const bool shown = isVisible();
    setObjectName(m_control->name());
    setGeometry(m_control->geometry());
    setVisible(m_control->is_visible());
    if (m_overlay && m_control->has_overlay()) {
        m_overlay->setGeometry(m_control->overlay_geometry());
        m_overlay->show();
    }
    if (repaint && shown)
        update();
}

void ComponentView::paintEvent(QPaintEvent*)
{
    if (!m_control)
        return;
    QPainter painter(this);
    paint_design_control(painter, *m_control, kind_row(), m_work_folder);
}

}  // namespace qiv
