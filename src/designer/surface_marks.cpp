#include "designer/surface_marks.h"

#include <QPainter>

#include "designer/surface_geometry.h"

namespace qiv {

Qt::CursorShape handle_cursor(int place)
{
    switch (place) {
    case kTopLeft:
    case kBottomRight: return Qt::SizeFDiagCursor;
    case kTopRight:
    case kBottomLeft: return Qt::SizeBDiagCursor;
    case kLeftMiddle:
    case kRightMiddle: return Qt::SizeHorCursor;
    case kTopMiddle:
    case kBottomMiddle: return Qt::SizeVerCursor;
    default: return Qt::ArrowCursor;
    }
}

SurfaceHandle::SurfaceHandle(int place, bool active, QWidget* parent)
    : QWidget(parent), m_place(place), m_active(active)
{
    setFixedSize(kHandleSize, kHandleSize);
    setProperty("tag", QString::number(place));
    if (active)
        setCursor(handle_cursor(place));
    hide();
}

void SurfaceHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), m_active ? QColor(0, 0, 0) : QColor(255, 255, 255));
}

SurfaceFocusFrame::SurfaceFocusFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("焦点框"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void SurfaceFocusFrame::show_at(const QRect& rect)
{
    m_rect = rect;
    // One pixel of slack on each side, so that an empty band still shows as a mark.
    setGeometry(rect.adjusted(0, 0, 1, 1));
    raise();
    show();
    update();
}

void SurfaceFocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(r);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(r);
}

SurfaceDrawOverlay::SurfaceDrawOverlay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("透明标签_画控件"));
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

}  // namespace qiv
