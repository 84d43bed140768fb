#pragma once
#include <QAbstractTableModel>
#include <QImage>
#include <QVector>

#include "dialogs/sqlite_database.h"

namespace qiv {

// The grid of the database editor over one table: column 0 holds the row pointer, columns 1
// to n the fields (named in the horizontal header); row r is record r + 1. Records are read
// from the database as the view asks for them. Edits stay in the grid until save_row.
class SqliteTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kFetchPage = 256;
    // The whole text of a cell (the grid's own roles give at most kSqliteShownCharacters of it).
    static constexpr int WholeTextRole = Qt::UserRole + 1;

    explicit SqliteTableModel(QObject* parent = nullptr);

    // Shows the table (the grid stays empty when it cannot be read, with error() set); clear()
    // empties it. Rows are read as the view asks for them; a later read that fails is told by
    // read_failed.
    bool show_table(SqliteDatabase& database, const QString& table);
    void clear();
    SqliteRecordSet& record_set() { return m_records; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The row that shows the pointer (-1 none).
    void set_current_row(int row);
    int current_row() const { return m_current; }
    bool has_new_row() const { return !m_rows.isEmpty() && m_rows.last().is_new; }
    bool is_blob_cell(int row, int column) const;
    // The cell's text as the grid holds it: a long text read from the database only in part.
    QString cell_text(int row, int column) const;
    // Whether the grid shows only part of the cell's text.
    bool is_long_cell(int row, int column) const;
    QString whole_text(int row, int column) const;

    // Appends an empty unsaved row after the last record; false while one is unsaved.
    bool insert_row();
    // Stores the unsaved new row when there is one (whichever row is given), else the cells
    // of the row that changed. False with error() set when the database refused.
    bool save_row(int row);
    // Deletes the row from the database (an unsaved new row only from the grid) and the grid.
    bool delete_row(int row);
    QString error() const { return m_error; }

    static QImage row_pointer_picture();

signals:
    void read_failed(const QString& error);

private:
    struct Row {
        qint64 rowid = 0;
        bool is_new = false;
        QVector<SqliteCell> cells;
        QVector<bool> changed;
    };
    static Row row_from(SqliteRecord record);
    void fetch_all();
    void refresh_row(int row, SqliteRecord record);

    SqliteRecordSet m_records;
    QVector<Row> m_rows;
    int m_current = -1;
    QString m_error;
};

}  // namespace qiv
