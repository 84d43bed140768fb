#include "designer/designer_surface_view.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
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
}

void DesignGridView::show_window(const WindowDesign& window)
{
    m_back = to_qcolor(window.back_colour);
    m_picture = QImage::fromData(window.back_picture);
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

DesignerSurfaceView::DesignerSurfaceView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("画板_模板窗口容器"));
    m_status_bar = new QLabel(this);
    m_status_bar->setObjectName(QStringLiteral("图片框_状态栏"));
    m_status_bar->setScaledContents(true);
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
    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("design_surface"));
    m_grid = new DesignGridView(m_surface);
}

void DesignerSurfaceView::lay_out_frame(const WindowDesign& window)
{
    const FrameLayout& f = window.frame;
    resize(f.container.size());
    m_status_bar->setGeometry(f.status_bar);
    m_status_bar->setPixmap(QPixmap::fromImage(frame_picture(f.status_picture)));
    m_status_bar->setVisible(f.status_bar_shown);
    m_title_bar->setGeometry(f.title_bar);
    m_title_bar->setVisible(f.title_bar_shown);
    QPalette title = m_title_bar->palette();
    title.setBrush(QPalette::Window, QBrush(frame_picture(f.title_picture).scaled(f.title_bar.size())));
    m_title_bar->setPalette(title);
    QPalette icon = m_icon->palette();
    icon.setColor(QPalette::Window, to_qcolor(f.icon_back_colour));
    m_icon->setPalette(icon);
    m_icon->setGeometry(f.icon);
    m_icon->setPixmap(QPixmap::fromImage(decoded_picture(window.icon)));
    QPalette caption = m_caption->palette();
    const QImage caption_picture = frame_picture(f.caption_picture);
    caption.setBrush(QPalette::Window, caption_picture.isNull() ? QBrush(to_qcolor(f.caption_back_colour))
                                                                 : QBrush(caption_picture.scaled(f.caption.size())));
    caption.setColor(QPalette::WindowText, to_qcolor(f.caption_text_colour));
    m_caption->setPalette(caption);
    m_caption->setGeometry(f.caption);
    m_caption->setIndent(f.caption_indent);
    m_caption->setText(window.caption);
    m_surface->setGeometry(f.surface);
    m_grid->setGeometry(f.grid);
    m_grid->show_window(window);
    m_grid->lower();
    m_title_bar->lower();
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
    clear();
    m_work_folder = work_folder;
    setWindowTitle(window.caption);
    lay_out_frame(window);
    for (const DesignControlRecord& record : designer.design_control_kinds())
        add_control_view(*record.control);
}

ComponentView* DesignerSurfaceView::add_control_view(DesignControl& control)
{
    auto* view = new ComponentView(control, m_surface);
    view->set_work_folder(m_work_folder);
    view->raise();
    m_views.insert(control.control_id(), view);
    connect(view, &QObject::destroyed, this, [this, id = control.control_id()] { m_views.remove(id); });
    return view;
}

ComponentView* DesignerSurfaceView::view_of(int control_id) const { return m_views.value(control_id).data(); }

int DesignerSurfaceView::control_id_at(const QPoint& surface_point) const
{
    for (QWidget* w = m_surface->childAt(surface_point); w && w != m_surface; w = w->parentWidget())
        if (auto* view = qobject_cast<ComponentView*>(w))
            return view->control() ? view->control()->control_id() : 0;
    return 0;
}

QPoint DesignerSurfaceView::map_to_surface(const QPoint& global) const { return m_surface->mapFromGlobal(global); }
QPoint DesignerSurfaceView::map_from_surface(const QPoint& surface_point) const { return m_surface->mapToGlobal(surface_point); }

}  // namespace qiv
