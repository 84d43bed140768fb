#pragma once
#include <QPointer>
#include <QWidget>

#include "designer/design_control.h"

namespace qiv {

// The widget that shows one design control on the design surface. It paints only what the
// model holds and follows its changes; presses are handled by the design surface's one event
// filter, which finds the model through control().
class ComponentView : public QWidget {
    Q_OBJECT
public:
    explicit ComponentView(DesignControl& control, QWidget* parent = nullptr);

    DesignControl* control() const { return m_control; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow_model();
    void paint_mark(QPainter& painter) const;

    QPointer<DesignControl> m_control;
};

}  // namespace qiv
