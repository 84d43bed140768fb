/*
 * Supplies the widgets that mark a selection: square handles, a focus frame built of four thin
 * edge widgets, and a transparent overlay. They start hidden and appear when their owner shows
 * them or calls show_at. The frame keeps its rectangle and shown flag itself, while its edges are
 * children of the parent widget, so show_at and hide need that parent alive.
 */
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
    // An inactive handle sets no pointer and so inherits its parent's.
    if (active)
        setCursor(handle_cursor(place));
    // An explicit hide keeps the handle hidden when its parent is shown, until someone calls show.
    hide();
}

void SurfaceHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // The inner 6 x 6 square leaves a black border of one pixel, so an inactive handle is a white
    // box and an active one solid black.
    painter.fillRect(rect().adjusted(1, 1, -1, -1), m_active ? QColor(0, 0, 0) : QColor(255, 255, 255));
}

namespace {

// One edge of the focus frame: a dotted black line on white.
class FrameEdge : public QWidget {
public:
    explicit FrameEdge(QWidget* parent) : QWidget(parent)
    {
        // Presses and moves on the edge go to the widget below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Promises Qt that paintEvent covers each pixel, which its white fill does.
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QPoint origin = mapTo(window(), QPoint(0, 0));
        // Every other pixel black, counted on the window so that the corners join.
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if ((origin.x() + x + origin.y() + y) % 2 == 0)
                    painter.fillRect(x, y, 1, 1, Qt::black);
    }
};

}  // namespace

SurfaceFocusFrame::SurfaceFocusFrame(QWidget* parent) : QObject(parent), m_parent(parent)
{
    setObjectName(QStringLiteral("焦点框"));
    for (QPointer<QWidget>& edge : m_edges)
        edge = new FrameEdge(parent);
}

SurfaceFocusFrame::~SurfaceFocusFrame()
{
    // The parent may have deleted the edges already; the QPointer is then null and delete does
    // nothing.
    for (const QPointer<QWidget>& edge : m_edges)
        delete edge.data();
}

void SurfaceFocusFrame::show_at(const QRect& r)
{
    m_rect = r;
    // An empty rectangle still gets one pixel, so the far edges never land before the near ones;
    // m_rect keeps the size as given.
    const int w = qMax(r.width(), 1);
    const int h = qMax(r.height(), 1);
    m_edges[0]->setGeometry(r.x(), r.y(), w, 1);
    m_edges[1]->setGeometry(r.x(), r.y() + h - 1, w, 1);
    m_edges[2]->setGeometry(r.x(), r.y(), 1, h);
    m_edges[3]->setGeometry(r.x() + w - 1, r.y(), 1, h);
    for (QWidget* edge : m_edges) {
        edge->raise();
        edge->show();
    }
    m_shown = true;
}

void SurfaceFocusFrame::hide()
{
    for (QWidget* edge : m_edges)
        edge->hide();
    // m_rect is kept, so frame_rect still returns the last place shown.
    m_shown = false;
}

SurfaceDrawOverlay::SurfaceDrawOverlay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("透明标签_画控件"));
    // With no background and no painting of its own, what lies below shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

}  // namespace qiv
