#pragma once
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "designer/window_loading.h"

#include <QLabel>

namespace qiv {

class ComponentView;
struct Designer;

// The grid of the designed window (画板_网格): its background colour and picture and a black
// dot every 8 pixels. It lies below every design control.
class DesignGridView : public QWidget {
    Q_OBJECT
public:
    explicit DesignGridView(QWidget* parent = nullptr);
    void show_window(const WindowDesign& window);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_back;
    QByteArray m_picture_bytes;
    QImage m_picture;
    bool m_stretched = true;
};

// The phone screen of the designer (画板_模板窗口容器): the status bar, the title bar with the
// app icon and the caption, and the design surface holding the grid and one view per design
// control, stacked in the order of the component nodes. The shell places it in its designer
// pane; the design surface's event filter (selection, dragging, handles, keys) is installed on
// design_surface() and on the views, which it finds through view_of() and control_id_at().
class DesignerSurfaceView : public QWidget {
    Q_OBJECT
public:
    explicit DesignerSurfaceView(QWidget* parent = nullptr);
    ~DesignerSurfaceView() override;

    // Throws the previous views away and shows the window and every design control of the
    // designer, in registration order (the first at the bottom). The container keeps its place
    // in the pane; its size is the frame's.
    void show_window(const WindowDesign& window, const Designer& designer, const QString& work_folder);
    // Adds the view of a control made later (created, pasted) on top of the others.
    ComponentView* add_control_view(DesignControl& control);
    void clear();

    QWidget* design_surface() const;
    DesignGridView* grid() const { return m_grid; }
    QWidget* status_bar() const { return m_status_bar; }
    QWidget* title_bar() const { return m_title_bar; }
    QLabel* caption_label() const { return m_caption; }

    ComponentView* view_of(int control_id) const;
    // The design control whose view is topmost at a point of the design surface; 0: the window.
    int control_id_at(const QPoint& surface_point) const;

private:
    // What the bars are painted from; equal dresses look the same.
    struct FrameDress {
        FramePicture status_picture;
        FramePicture title_picture;
        QSize title_size;
        qint32 icon_back_colour;
        QByteArray icon;
        qint32 caption_back_colour;
        qint32 caption_text_colour;
        FramePicture caption_picture;
        QSize caption_size;
        bool operator==(const FrameDress&) const = default;
    };
    class Surface;
    void lay_out_frame(const WindowDesign& window);
    void dress_frame(const FrameDress& dress);

    QLabel* m_status_bar = nullptr;
    QWidget* m_title_bar = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_caption = nullptr;
    Surface* m_surface = nullptr;
    DesignGridView* m_grid = nullptr;
    QHash<int, QPointer<ComponentView>> m_views;
    QString m_work_folder;
    std::optional<FrameDress> m_dress;
};

}  // namespace qiv
