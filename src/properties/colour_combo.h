#pragma once
#include <QComboBox>
#include <functional>

#include "properties/colour_combo_model.h"

namespace qiv {

// The colour list placed over colour cells of the property grid: a swatch and a name per
// entry. Choosing an entry hands the colour text to the property editing hooks.
class ColourCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ColourCombo(QWidget* host, int width);

    ColourComboModel& model_state() { return m_model; }
    void select_colour_entry(const QString& cell_text);

    // Property editing: the row is taken as selected, the text written into the cell, then
    // the edit applied.
    std::function<void()> handle_property_row_selected;
    std::function<void(const QString& colour_text)> write_cell_and_apply;
    // The colour dialog; replaceable for tests.
    std::function<bool(qint32 initial, qint32& out)> choose_colour;

    void choose(int index);
    void showPopup() override;

private:
    void sync_from_model();
    ColourComboModel m_model;
    bool m_delegate_set = false;
};

// Shows the colour dialog opened in full at the initial colour; true with the colour in out
// when confirmed, out unchanged otherwise.
bool choose_colour_dialog(QWidget* owner, qint32 initial, qint32& out);

ColourCombo* create_colour_combo(QWidget* host, int width);

}  // namespace qiv
