#pragma once
#include <QRect>
#include <QWidget>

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

class SurfaceFocusFrame : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceFocusFrame(QWidget* parent);
    // Shows the frame at rect (the parent's co-ordinates), on top of its siblings.
    void show_at(const QRect& rect);
    QRect frame_rect() const { return m_rect; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_rect;
};

// The transparent label that catches the presses of drawing mode (透明标签_画控件).
class SurfaceDrawOverlay : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceDrawOverlay(QWidget* parent);
};

}  // namespace qiv
