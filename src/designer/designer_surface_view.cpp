#include "designer/designer_surface_view.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>
#include <utility>

#include "designer/component_view.h"
#include "designer/designer_frame.h"
#include "designer/load_builtin_pictures.h"
#include "designer/picture_painting.h"
#include "designer/view_painting.h"

namespace qiv {

DesignGridView::DesignGridView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("画板_网格"));
    // It fills all of itself with an opaque colour: nothing below it is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DesignGridView::show_window(const WindowDesign& window)
{
    const QColor back = to_qcolor(window.back_colour);
    if (back == m_back && window.back_picture == m_picture_bytes && window.picture_stretched == m_stretched)
        return;  // it looks as it did: nothing to paint again
    m_back = back;
    m_picture_bytes = window.back_picture;
    m_picture = decoded_picture(window.back_picture);
    m_stretched = window.picture_stretched;
    update();
}

void DesignGridView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(rect(), m_back);
    if (!m_picture.isNull()) {
        if (m_stretched)
            p.drawImage(rect(), m_picture);
        else
            p.drawTiledPixmap(rect(), QPixmap::fromImage(m_picture));
    }
    p.setPen(Qt::black);
    const QList<QPoint> dots = grid_dot_positions(size(), event->rect());
    p.drawPoints(dots.constData(), int(dots.size()));
}

// The design surface. It is hidden for a moment while the views of a window are shown in one
// go; the keyboard focus it holds stays with it meanwhile instead of moving on.
class DesignerSurfaceView::Surface : public QWidget {
public:
    using QWidget::QWidget;
    bool keep_focus = false;

protected:
    bool focusNextPrevChild(bool next) override { return keep_focus || QWidget::focusNextPrevChild(next); }
};

DesignerSurfaceView::DesignerSurfaceView(QWidget* parent) : QWidget(parent)
{
    m_status_bar = new QLabel(this);
    m_status_bar->setObjectName(QStringLiteral("图片框_状态栏"));
    // The picture keeps its own size at the bar's left, however wide the screen (landscape);
    // the rest of the bar takes the picture's ground.
    m_status_bar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_status_bar->setAutoFillBackground(true);
    m_title_bar = new QWidget(this);
    m_title_bar->setObjectName(QStringLiteral("画板_标题栏"));
    m_title_bar->setAutoFillBackground(true);
    m_icon = new QLabel(m_title_bar);
    m_icon->setObjectName(QStringLiteral("图片框_图标"));
    m_icon->setScaledContents(true);
    m_icon->setAutoFillBackground(true);
    m_caption = new QLabel(m_title_bar);
    m_caption->setObjectName(QStringLiteral("标签_标题"));
    m_caption->setAutoFillBackground(true);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_surface = new Surface(this);
    m_surface->setObjectName(QStringLiteral("design_surface"));
    m_grid = new DesignGridView(m_surface);
}

void DesignerSurfaceView::lay_out_frame(const WindowDesign& window)
{
    const FrameLayout& f = window.frame;
    resize(f.container.size());
    m_status_bar->setGeometry(f.status_bar);
    m_status_bar->setVisible(f.status_bar_shown);
    m_title_bar->setGeometry(f.title_bar);
    m_title_bar->setVisible(f.title_bar_shown);
    m_icon->setGeometry(f.icon);
    m_caption->setGeometry(f.caption);
    if (m_caption->indent() != f.caption_indent)
        m_caption->setIndent(f.caption_indent);  // the label repaints on every call
    m_caption->setText(window.caption);
    // Most windows of a project share their bars: they are dressed again only when they differ.
    FrameDress dress{f.status_picture, f.title_picture, f.title_bar.size(), f.icon_back_colour, window.icon,
                     f.caption_back_colour, f.caption_text_colour, f.caption_picture, f.caption.size()};
    if (!m_dress || !(*m_dress == dress)) {
        dress_frame(dress);
        m_dress = std::move(dress);
    }
    m_surface->setGeometry(f.surface);
    m_grid->setGeometry(f.grid);
    m_grid->show_window(window);
    // Lowering what lies lowest already would still repaint it.
    for (QWidget* lowest : {static_cast<QWidget*>(m_grid), m_title_bar})
        if (lowest->parentWidget()->children().constFirst() != lowest)
            lowest->lower();
}

void DesignerSurfaceView::dress_frame(const FrameDress& d)
{
    const QImage status_picture = frame_picture(d.status_picture);
    m_status_bar->setPixmap(QPixmap::fromImage(status_picture));
    QPalette status = m_status_bar->palette();
    if (!status_picture.isNull())
        status.setColor(QPalette::Window, status_picture.pixelColor(0, 0));
    m_status_bar->setPalette(status);
    QPalette title = m_title_bar->palette();
    title.setBrush(QPalette::Window, QBrush(frame_picture(d.title_picture).scaled(d.title_size)));
    m_title_bar->setPalette(title);
    QPalette icon = m_icon->palette();
    icon.setColor(QPalette::Window, to_qcolor(d.icon_back_colour));
    m_icon->setPalette(icon);
    m_icon->setPixmap(QPixmap::fromImage(decoded_picture(d.icon)));
    QPalette caption = m_caption->palette();
    const QImage caption_picture = frame_picture(d.caption_picture);
    caption.setBrush(QPalette::Window, caption_picture.isNull() ? QBrush(to_qcolor(d.caption_back_colour))
                                                                 : QBrush(caption_picture.scaled(d.caption_size)));
    caption.setColor(QPalette::WindowText, to_qcolor(d.caption_text_colour));
    m_caption->setPalette(caption);
}

DesignerSurfaceView::~DesignerSurfaceView() { clear(); }

void DesignerSurfaceView::clear()
{
    // Each view leaves the map when it is destroyed: delete them from a copy.
    const QHash<int, QPointer<ComponentView>> views = std::exchange(m_views, {});
    for (const QPointer<ComponentView>& view : views)
        delete view.data();
}

void DesignerSurfaceView::show_window(const WindowDesign& window, const Designer& designer, const QString& work_folder)
{
    m_work_folder = work_folder;
    setWindowTitle(window.caption);
    lay_out_frame(window);
    // The views on the surface, bottom first, show the new window's controls in the same
    // order: a widget that shows a control looking like the one it showed is not painted again.
    // Views of controls already gone (their deletion is pending) are not reused.
    QList<ComponentView*> reusable;
    for (QObject* child : m_surface->children())
        if (auto* view = qobject_cast<ComponentView*>(child); view && view->control())
            reusable.append(view);
    const std::vector<DesignControlRecord>& records = designer.design_control_kinds();
    const qsizetype reused = qMin(reusable.size(), qsizetype(records.size()));
    const QSet<ComponentView*> kept(reusable.cbegin(), reusable.cbegin() + reused);
    for (const QPointer<ComponentView>& view : std::exchange(m_views, {}))
        if (view && !kept.contains(view.data()))
            delete view.data();
    // Each view shown on a shown surface has the toolkit ask the window system where the pointer
    // is, for the enter and leave events under it: a round trip per view while the pointer is
    // over the IDE. When most views are new the surface is painted whole anyway: they are shown
    // with it, hidden meanwhile, which asks once. (When most views are reused it stays shown:
    // showing it again would repaint them all, which costs more than the few new ones' asks.)
    const bool in_one_go = qsizetype(records.size()) - reused > reused && m_surface->isVisible();
    if (in_one_go) {
        m_surface->keep_focus = true;
        m_surface->hide();
        m_surface->keep_focus = false;
    }
    // What changed is painted as one area: the toolkit joins the areas of views painted one by
    // one into a region, which costs more than painting a few unchanged views again.
    QRect changed;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const DesignControlRecord& record = records[i];
        if (qsizetype(i) >= reused) {
            add_control_view(*record.control);
            continue;
        }
        ComponentView* view = reusable.at(qsizetype(i));
        view->set_work_folder(m_work_folder);
        if (view->show_control(*record.control))
            changed |= view->geometry();
        m_views.insert(record.control_id, view);
    }
    if (in_one_go)
        m_surface->show();
    // Through the grid: the surface itself lies wholly below its opaque grid, so the toolkit
    // would drop an update of the surface, views above the grid included.
    if (!changed.isEmpty())
        m_grid->update(changed);
}

ComponentView* DesignerSurfaceView::add_control_view(DesignControl& control)
{
    auto* view = new ComponentView(control, m_surface);
    view->set_work_folder(m_work_folder);
    view->raise();
    m_views.insert(control.control_id(), view);
    // A view may show several controls in turn: it leaves the map by itself, not by an id.
    connect(view, &QObject::destroyed, this,
            [this] { m_views.removeIf([](const auto& entry) { return entry.value().isNull(); }); });
    return view;
}

QWidget* DesignerSurfaceView::design_surface() const { return m_surface; }

ComponentView* DesignerSurfaceView::view_of(int control_id) const { return m_views.value(control_id).data(); }

int DesignerSurfaceView::control_id_at(const QPoint& surface_point) const
{
    for (QWidget* w = m_surface->childAt(surface_point); w && w != m_surface; w = w->parentWidget())
        if (auto* view = qobject_cast<ComponentView*>(w))
            return view->control() ? view->control()->control_id() : 0;
    return 0;
}

}  // namespace qiv
