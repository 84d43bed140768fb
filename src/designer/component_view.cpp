#include "designer/component_view.h"

#include <QPainter>

#include "designer/component_kinds.h"
#include "designer/view_painting.h"

namespace qiv {

ComponentView::ComponentView(DesignControl& control, QWidget* parent) : QWidget(parent), m_control(&control)
{
    if (const KindRow* row = kind_row(); row && !row->overlay.isEmpty()) {
        m_overlay = new QWidget(this);
        m_overlay->setObjectName(row->overlay.toString());
        m_overlay->setAttribute(Qt::WA_NoSystemBackground);
    }
    connect(&control, &DesignControl::changed, this, &ComponentView::follow_model);
    // The view goes with its design control (a deleted component, a rebuilt surface).
    connect(&control, &QObject::destroyed, this, &QObject::deleteLater);
    follow_model();
}

const KindRow* ComponentView::kind_row() const
{
    if (!m_control)
        return nullptr;
    if (is_library_kind(m_control->kind_id()))
        return &component_kinds().library_row();
    return component_kinds().by_id(m_control->kind_id());
}

void ComponentView::set_work_folder(const QString& folder)
{
    m_work_folder = folder;
    update();
}

void ComponentView::follow_model()
{
    if (!m_control)
        return;
    setObjectName(m_control->name());
    setGeometry(m_control->geometry());
    setVisible(m_control->is_visible());
    if (m_overlay && m_control->has_overlay()) {
        m_overlay->setGeometry(m_control->overlay_geometry());
        m_overlay->show();
    }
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
