#pragma once
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace qiv {

// Draws the grid's cells; while the grid is disabled every text is drawn in the disabled text
// colour, the rows' own colours included, so the whole grid reads as unavailable.
class PropertyGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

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
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace qiv
