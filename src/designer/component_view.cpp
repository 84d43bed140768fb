#include "designer/component_view.h"

#include <QImage>
#include <QPainter>

namespace qiv {

namespace {

QColor to_qcolor(qint32 colour)
{
    const quint32 v = quint32(colour);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

}  // namespace

ComponentView::ComponentView(DesignControl& control, QWidget* parent) : QWidget(parent), m_control(&control)
{
    connect(&control, &DesignControl::changed, this, &ComponentView::follow_model);
    follow_model();
}

void ComponentView::follow_model()
{
    if (!m_control)
        return;
    setObjectName(m_control->name());
    setGeometry(m_control->geometry());
    setVisible(m_control->is_visible());
    update();
}

void ComponentView::paint_mark(QPainter& painter) const
{
    const ChoiceMark mark = m_control->mark();
    if (mark == ChoiceMark::None)
        return;
    const int size = DesignControl::kMarkSize;
    const QRect box(m_control->mark_position(), QSize(size, size));
    const QRect inner = box.adjusted(8, 8, -8, -8);
    painter.setPen(QPen(Qt::darkGray, 2));
    painter.setBrush(Qt::white);
    const bool radio = mark == ChoiceMark::RadioUnchecked || mark == ChoiceMark::RadioChecked;
    radio ? painter.drawEllipse(inner) : painter.drawRect(inner);
    if (mark == ChoiceMark::RadioChecked || mark == ChoiceMark::CheckChecked) {
        painter.setBrush(Qt::darkGray);
        const QRect dot = inner.adjusted(5, 5, -5, -5);
        radio ? painter.drawEllipse(dot) : painter.drawRect(dot);
    }
}

void ComponentView::paintEvent(QPaintEvent*)
{
    if (!m_control)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_control->back_colour() != kNoColour)
        painter.fillRect(rect(), to_qcolor(m_control->back_colour()));
    const QImage picture = QImage::fromData(m_control->picture());
    if (!picture.isNull())
        painter.drawImage(rect(), picture);
    paint_mark(painter);
    if (m_control->caption().isEmpty())
        return;
    painter.setFont(m_control->font());
    painter.setPen(to_qcolor(m_control->text_colour()));
    const QPoint at = m_control->caption_position();
    if (at.isNull()) {
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_control->caption());
        return;
    }
    // Drawn from its computed top-left corner; a caption wider than the control is cut.
    painter.drawText(QRect(at, QSize(QWIDGETSIZE_MAX, height())), Qt::AlignLeft | Qt::AlignTop,
                     m_control->caption());
}

}  // namespace qiv
