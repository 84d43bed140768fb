#pragma once
#include <QPointer>
#include <QWidget>
#include <array>

#include "designer/design_control.h"

namespace qiv {

struct KindRow;

// The widget that shows one design control on the design surface. It paints only what the
// model holds and follows its changes; presses are handled by the design surface's one event
// filter, which finds the model through control(). Progress bars and sliders carry their
// overlay label as the first child widget, covering them; a press lands on it.
class ComponentView : public QWidget {
    Q_OBJECT
public:
    explicit ComponentView(DesignControl& control, QWidget* parent = nullptr);

    DesignControl* control() const { return m_control; }
    // The overlay label, or nullptr for kinds without one.
    QWidget* overlay() const { return m_overlay; }
    // Where pictures named in a tag are found (画板, 面板, GIF图片框 paint them on every paint).
    void set_work_folder(const QString& folder);
    // Shows another design control in this widget (a window opened again reuses the views of
    // the one before). True when it looks different from the one shown: the caller has the
    // view painted again (many views at once are cheaper to repaint as one area).
    bool show_control(DesignControl& control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void bind(DesignControl& control);
    void follow_model();
    void place(bool repaint);
    const KindRow* kind_row() const;

    QPointer<DesignControl> m_control;
    std::array<QMetaObject::Connection, 2> m_connections;
    QWidget* m_overlay = nullptr;
    QString m_work_folder;
};

}  // namespace qiv
