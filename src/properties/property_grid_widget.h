#pragma once
#include <QTableWidget>

namespace qiv {

// The property grid 高级表格_属性: 35 rows of two columns, the name column shaded, both
// columns sharing the grid's width less 20 pixels.
class PropertyGridWidget : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int row_count = 35;
    static constexpr int row_height = 18;
    explicit PropertyGridWidget(QWidget* parent = nullptr);
    // Rows and colours of the start state; every cell empty.
    void set_up_rows();
    void fit_columns();
    // After a new item's rows were written: a current cell on a row that no longer has a label
    // is dropped, so no empty row stays highlighted.
    void drop_current_cell_on_empty_row();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace qiv
