#pragma once
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>

namespace qiv {

// The selection marks of the design surface as widgets: the small square resize handles and the
// one dotted focus frame that follows a press, a drag, a resize or a rubber band. The frame is a
// single overlay that is moved, never a second drawing, so no stale frame can be left behind.

class SurfaceHandle : public QWidget {
    Q_OBJECT
public:
    // place: 1 to 8 (top-left, top-right, bottom-right, bottom-left, left, top, right, bottom
    // middle); it decides the sizing pointer. active: the handle resizes (else it only marks).
    SurfaceHandle(int place, bool active, QWidget* parent);
    int place() const { return m_place; }
    bool is_active() const { return m_active; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_place;
    bool m_active;
};

// The sizing pointer of a handle place.
Qt::CursorShape handle_cursor(int place);

// The frame is four one-pixel edges, each opaque: moving it repaints only the strips the edges
// leave and enter, never the controls inside it, so it follows the mouse over a crowded window.
class SurfaceFocusFrame : public QObject {
    Q_OBJECT
public:
    explicit SurfaceFocusFrame(QWidget* parent);
    ~SurfaceFocusFrame() override;
    // Shows the frame at rect (the parent's co-ordinates), on top of its siblings.
    void show_at(const QRect& rect);
    void hide();
    bool isVisible() const { return m_shown; }
    QRect frame_rect() const { return m_rect; }
    QWidget* parentWidget() const { return m_parent; }

private:
    QWidget* m_parent;
    std::array<QPointer<QWidget>, 4> m_edges{};
    QRect m_rect;
    bool m_shown = false;
};

// The transparent label that catches the presses of drawing mode (透明标签_画控件).
class SurfaceDrawOverlay : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceDrawOverlay(QWidget* parent);
};

}  // namespace qiv
