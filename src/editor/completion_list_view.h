#pragma once
#include <QIcon>
#include <QListView>
#include <QString>
#include <vector>

namespace qiv {

// One row of the completion list: an entry's name, its kind and the kind's icon.
struct CompletionRow {
    QString name;
    int kind = 0;
    QIcon icon;
};

// The completion list's view. A key that lists other entries hands the view its new rows in
// one step, without an item made or destroyed for each row: the view shows rows kept by their
// giver, who keeps each until the view no longer shows it. Each row shows its name as text and
// its kind's icon; its kind is its Qt::UserRole data.
class CompletionListView : public QListView {
    Q_OBJECT
public:
    explicit CompletionListView(QWidget* parent = nullptr);

    void set_rows(std::vector<const CompletionRow*> rows);
    int count() const;
    const CompletionRow* row(int row) const;
    int currentRow() const;
    void setCurrentRow(int row);
    // The current row's name, empty when there is none.
    QString current_text() const;

signals:
    void row_double_clicked(int row);

private:
    class Rows;
    Rows* m_rows;
};

}  // namespace qiv
