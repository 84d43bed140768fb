/*
 * Shows rows that belong to the caller through a private flat model holding only pointers to them.
 * set_rows replaces the whole pointer vector in the model, and count, row, current_text and the
 * painting all read that same vector, so they agree at once. A row shown must stay alive until the
 * next set_rows.
 */
#include "editor/completion_list_view.h"

#include <QAbstractListModel>

namespace qiv {

class CompletionListView::Rows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    std::vector<const CompletionRow*> rows;

    void set(std::vector<const CompletionRow*> now)
    {
        // The vector is swapped between the two reset calls so that the view drops indexes into
        // the old rows. A reset also clears the current row, so a caller who wants one selected
        // sets it after set_rows.
        beginResetModel();
        rows = std::move(now);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : int(rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || size_t(index.row()) >= rows.size()) return {};
        const CompletionRow& row = *rows[size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return row.name;
        case Qt::DecorationRole: return row.icon;
        case Qt::UserRole: return row.kind;
        default: return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
};

CompletionListView::CompletionListView(QWidget* parent) : QListView(parent), m_rows(new Rows(this))
{
    setModel(m_rows);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit row_double_clicked(index.row());
    });
}

void CompletionListView::set_rows(std::vector<const CompletionRow*> rows) { m_rows->set(std::move(rows)); }

int CompletionListView::count() const { return int(m_rows->rows.size()); }

const CompletionRow* CompletionListView::row(int row) const
{
    return row >= 0 && size_t(row) < m_rows->rows.size() ? m_rows->rows[size_t(row)] : nullptr;
}

// An invalid index has row -1, which row() answers with nullptr; current_text is then empty.
int CompletionListView::currentRow() const { return currentIndex().row(); }

void CompletionListView::setCurrentRow(int row) { setCurrentIndex(m_rows->index(row, 0)); }

QString CompletionListView::current_text() const
{
    const CompletionRow* current = row(currentRow());
    return current ? current->name : QString();
}

}  // namespace qiv
