/*
 * Shows the colour list with painted swatches and turns a user's choice into a text for the
 * property cell. The ColourComboModel holds the colours and the current entry; the combo's items
 * are a copy that sync_from_model refreshes after each selection or choice. A choice runs from the
 * activated signal through choose to the model, then to the two editing hooks if a text came back.
 * The delegate paints from the model directly, so it needs the rows and the model's entries in the
 * same order.
 */
#include "properties/colour_combo.h"

#include <QColorDialog>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QtMath>

#include "designer/colour_text.h"
#include "designer/view_painting.h"

namespace qiv {

namespace {

// Swatch of 30 × 12 framed in black at (4, 2), the name at 40.
class ColourItemDelegate : public QStyledItemDelegate {
public:
    ColourItemDelegate(ColourCombo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool focus = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        const QRect r = option.rect;
        p->fillRect(r, focus ? option.palette.highlight() : QBrush(Qt::white));
        // value() yields a default entry for a row outside the list instead of failing.
        const ColourEntry& e = m_combo->model_state().entries().value(index.row());
        const QRect swatch(r.left() + 4, r.top() + 2, 30, 12);
        // No colour has nothing to fill with, so it appears as a white swatch with a red diagonal.
        if (e.colour == kNoColour) {
            p->fillRect(swatch, Qt::white);
            p->setPen(Qt::red);
            p->drawLine(swatch.bottomLeft(), swatch.topRight());
        } else {
            p->fillRect(swatch, to_qcolor(e.colour));
        }
        p->setPen(Qt::black);
        // A one-pixel outline reaches one pixel past the right and bottom of its rectangle;
        // shrinking by 1 keeps the frame within the 30 by 12 swatch.
        p->drawRect(swatch.adjusted(0, 0, -1, -1));
        p->setPen(focus ? option.palette.highlightedText().color() : QColor(Qt::black));
        p->drawText(QRect(r.left() + 40, r.top(), r.width() - 40, r.height()), Qt::AlignVCenter, e.text);
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        return {QStyledItemDelegate::sizeHint(o, i).width() + 40, 16};
    }

private:
    ColourCombo* m_combo;
};
}  // namespace

ColourCombo::ColourCombo(QWidget* host, int width) : QComboBox(host) {
    setObjectName(QStringLiteral("colour_combo"));
    for (const ColourEntry& e : m_model.entries()) addItem(e.text, e.colour);
    // Rows are 16 pixels high, so a list of about 180 pixels shows 11 of the 15 entries and
    // scrolls for the rest.
    setMaxVisibleItems(180 / 16);
    // The height the combo's size hint has, without the hint's measuring of every entry's text
    // for its width (a combo without item pictures: its height is the font's and the style's).
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The text height is rounded up and is at least 14, plus 2: a font height of 15.2 gives 18,
    // one of 12 gives 16.
    const QSize text(0, qMax(qCeil(QFontMetricsF(fontMetrics()).height()), 14) + 2);
    setGeometry(0, -2, width, style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, this).height());
    setCurrentIndex(0);
    choose_colour = [this](qint32 initial, qint32& out) { return choose_colour_dialog(this, initial, out); };
    // activated fires for user choices only, also when the current entry is picked again, so 其他
    // can reopen the dialog and setCurrentIndex never triggers a choice.
    connect(this, qOverload<int>(&QComboBox::activated), this, &ColourCombo::choose);
}

void ColourCombo::showPopup() {
    // The dropped list (a window of its own with a view) is made when it first drops.
    if (!m_delegate_set) {
        m_delegate_set = true;
        setItemDelegate(new ColourItemDelegate(this));
    }
    QComboBox::showPopup();
}

void ColourCombo::sync_from_model() {
    // Keeps the combo's own signals, such as currentIndexChanged, quiet while the model's state is
    // copied in.
    const QSignalBlocker block(this);
    for (int i = 0; i < m_model.entries().size(); ++i) setItemData(i, m_model.entries()[i].colour);
    setCurrentIndex(m_model.current());
    update();
}

void ColourCombo::select_colour_entry(const QString& cell_text) {
    m_model.select_colour_entry(cell_text);
    sync_from_model();
}

void ColourCombo::choose(int index) {
    const std::optional<QString> text = m_model.choose_entry(index, choose_colour);
    // No text comes back for an index out of range or a dialog that was not confirmed; the cell
    // then stays as it is.
    if (text) {
        // The row must be selected before the text is written, since the write hook also applies
        // the edit.
        if (handle_property_row_selected) handle_property_row_selected();
        if (write_cell_and_apply) write_cell_and_apply(*text);
    }
    // The model decides which entry is shown: after 红色 is picked, the combo moves on to 最近.
    sync_from_model();
}

bool choose_colour_dialog(QWidget* owner, qint32 initial, qint32& out) {
    // Puts the initial colour into the first custom slot, so the user can return to it after
    // trying others.
    QColorDialog::setCustomColor(0, to_qcolor(initial));
    const QColor c = QColorDialog::getColor(to_qcolor(initial), owner);
    // A cancelled dialog returns an invalid colour; leaving here keeps out untouched.
    if (!c.isValid()) return false;
    out = colour_from_rgb(c.red(), c.green(), c.blue());
    return true;
}

ColourCombo* create_colour_combo(QWidget* host, int width) { return new ColourCombo(host, width); }

}  // namespace qiv
