#include "properties/property_grid_widget.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalBlocker>

namespace qiv {

void PropertyGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Enabled) return;
    const QPalette& own = option->widget ? option->widget->palette() : QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::HighlightedText})
        option->palette.setBrush(QPalette::Disabled, role, own.brush(QPalette::Disabled, QPalette::Text));
}

PropertyGridWidget::PropertyGridWidget(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("高级表格_属性"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(row_height);
    verticalHeader()->setMinimumSectionSize(row_height);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new PropertyGridDelegate(this));
    set_up_rows();
}

void PropertyGridWidget::set_up_rows() {
    clear();
    setColumnCount(2);
    setRowCount(row_count);
    // The name column: 0xF0F0F0 behind dark blue (Windows colour 0x800000).
    const QColor name_back(0xF0, 0xF0, 0xF0), name_text(0x00, 0x00, 0x80);
    for (int r = 0; r < row_count; ++r) {
        setRowHeight(r, row_height);
        auto* name = new QTableWidgetItem;
        name->setBackground(name_back);
        name->setForeground(name_text);
        setItem(r, 0, name);
        setItem(r, 1, new QTableWidgetItem);
    }
    fit_columns();
}

void PropertyGridWidget::fit_columns() {
    const int w = (width() - 20) / 2;
    setColumnWidth(0, w);
    setColumnWidth(1, w);
}

void PropertyGridWidget::drop_current_cell_on_empty_row() {
    const int row = currentRow();
    if (row < 0) return;
    const QTableWidgetItem* label = item(row, 0);
    if (label && !label->text().isEmpty()) return;
    const QSignalBlocker quiet(this);  // no edit begins on the dropped cell
    setCurrentCell(-1, -1);
    clearSelection();
}

bool PropertyGridWidget::focusNextPrevChild(bool next) {
    // An in-place editor hidden while it holds the focus (after its value was committed) gives
    // the focus back to the grid, whose current cell stays on the row that was edited; the item
    // view would otherwise move it on to the next cell.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this && isAncestorOf(focus) && !focus->isVisible()) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QTableWidget::focusNextPrevChild(next);
}

void PropertyGridWidget::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    fit_columns();
}

}  // namespace qiv
