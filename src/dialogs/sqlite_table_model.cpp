/*
 * Holds the rows of one table in memory for a grid view, with column 0 reserved for the
 * current-row pointer, so that model column c is field c - 1. Records come from the record set
 * page by page as the view asks for them. An edit changes the cell in memory and flags it, and
 * save_row writes the flagged cells of an existing row. A row from insert_row has no record until
 * it is saved; there is at most one, and it stays last.
 */
#include "dialogs/sqlite_table_model.h"

#include <QPainter>
#include <QPolygon>

namespace qiv {

namespace {

QString shown_text(const SqliteCell& cell) {
    if (!cell.is_cut && cell.text.size() <= kSqliteShownCharacters) return cell.text;
    QString shown = cell.text.left(kSqliteShownCharacters);
    // The limit counts UTF-16 units and can fall inside a surrogate pair. If a character takes
    // units 999 and 1000, counted from 0, the kept text would end in half of it, so that half goes
    // and 999 units remain.
    if (shown.size() > 0 && shown.back().isHighSurrogate()) shown.chop(1);
    return shown;
}

}  // namespace

SqliteTableModel::SqliteTableModel(QObject* parent) : QAbstractTableModel(parent) {}

bool SqliteTableModel::show_table(SqliteDatabase& database, const QString& table) {
    beginResetModel();
    m_rows.clear();
    m_current = -1;
    m_error.clear();
    // Opening happens inside the reset because it changes the column count, which the view may ask
    // for again once the reset ends.
    bool ok = m_records.open(database, table);
    if (ok) {
        const QList<SqliteRecord> first = m_records.fetch(kFetchPage);
        m_rows.reserve(first.size());
        for (const SqliteRecord& r : first) m_rows.append(row_from(r));
        // A read can fail after giving some records. Those rows stay visible, but the result is
        // false, so the caller can report the failure.
        ok = m_records.last_error().isEmpty();
    }
    if (!ok) m_error = m_records.last_error();
    endResetModel();
    return ok;
}

void SqliteTableModel::clear() {
    beginResetModel();
    m_records.close();
    m_rows.clear();
    m_current = -1;
    endResetModel();
}

SqliteTableModel::Row SqliteTableModel::row_from(SqliteRecord record) {
    Row row;
    row.rowid = record.rowid;
    row.cells = std::move(record.cells);
    // One flag per cell: save_row and refresh_row use the same index for both lists, so their
    // lengths must match.
    row.changed.fill(false, row.cells.size());
    return row;
}

int SqliteTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int SqliteTableModel::columnCount(const QModelIndex& parent) const {
    // One column more than fields, for the pointer: 3 fields give 4 columns. With no table open
    // there are no columns at all.
    return parent.isValid() || !m_records.is_open() ? 0 : m_records.field_count() + 1;
}

bool SqliteTableModel::is_blob_cell(int row, int column) const {
    // Column 0 is the pointer and has no cell; letting it through would index cells[-1].
    if (row < 0 || row >= m_rows.size() || column < 1 || column > m_records.field_count()) return false;
    return m_rows[row].cells[column - 1].is_blob;
}

QString SqliteTableModel::cell_text(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 1 || column > m_records.field_count()) return {};
    return m_rows[row].cells[column - 1].text;
}

bool SqliteTableModel::is_long_cell(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 1 || column > m_records.field_count()) return false;
    const SqliteCell& cell = m_rows[row].cells[column - 1];
    // Two cases count as long: a text cut while reading, and a text held whole in memory that
    // exceeds the limit, such as 1500 typed characters.
    return cell.is_cut || cell.text.size() > kSqliteShownCharacters;
}

QString SqliteTableModel::whole_text(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 1 || column > m_records.field_count()) return {};
    const Row& r = m_rows[row];
    const SqliteCell& cell = r.cells[column - 1];
    // A cell that is not cut is complete in memory and may hold typing not saved yet, which the
    // database could not give back.
    if (!cell.is_cut) return cell.text;
    // The record set reads without changing what it has read so far.
    std::optional<QString> whole = const_cast<SqliteRecordSet&>(m_records).read_text(r.rowid, column - 1);
    return whole ? *whole : cell.text;
}

QVariant SqliteTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    if (index.column() == 0) {
        if (role == Qt::DecorationRole && index.row() == m_current) {
            // Drawn on first use and then shared by later calls, since the view asks for it on
            // each repaint.
            static const QImage pointer = row_pointer_picture();
            return pointer;
        }
        return {};
    }
    const SqliteCell& cell = m_rows[index.row()].cells[index.column() - 1];
    if (role == Qt::DisplayRole) {
        // A BLOB is not text: it is shown by its size and never edited here.
        if (cell.is_blob) return QStringLiteral("（字节集 %1 字节）").arg(cell.blob_size);
        return is_long_cell(index.row(), index.column()) ? shown_text(cell) + QStringLiteral("…") : cell.text;
    }
    // The editor gets the text without the "…" mark, which would otherwise end up in the data.
    if (role == Qt::EditRole) return shown_text(cell);
    if (role == WholeTextRole) return whole_text(index.row(), index.column());
    return {};
}

QVariant SqliteTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return section >= 1 ? m_records.field_names().value(section - 1) : QString();
    return section + 1;
}

Qt::ItemFlags SqliteTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // setData checks this flag as well, so the pointer column and BLOB cells cannot be written by
    // any caller.
    if (index.column() >= 1 && !is_blob_cell(index.row(), index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool SqliteTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    Row& row = m_rows[index.row()];
    SqliteCell& cell = row.cells[index.column() - 1];
    const QString text = value.toString();
    // An equal text sets no flag, so opening and leaving an editor on a NULL cell keeps it NULL.
    // For a cut cell equality proves nothing, since its text is just the start of the stored
    // value.
    if (!cell.is_cut && cell.text == text) return true;
    cell.text = text;
    cell.is_null = false;
    cell.is_cut = false;
    // Typing the old text back does not clear the flag; the cell is then written with the same
    // text.
    row.changed[index.column() - 1] = true;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool SqliteTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_records.is_open() && !m_records.at_end();
}

void SqliteTableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    QList<SqliteRecord> more = m_records.fetch(kFetchPage);
    // The records read before the failure are still added below.
    if (!m_records.last_error().isEmpty()) emit read_failed(m_records.last_error());
    if (more.isEmpty()) return;
    // Fetched records go before an unsaved new row, which stays last.
    const int at = int(m_rows.size()) - (has_new_row() ? 1 : 0);
    // The last index is inclusive: 3 rows at 50 are announced as 50 to 52.
    beginInsertRows({}, at, at + int(more.size()) - 1);
    QVector<Row> rows;
    rows.reserve(more.size());
    for (SqliteRecord& r : more) rows.append(row_from(std::move(r)));
    // Opens the whole gap with empty rows in one step and then moves the fetched rows into it, so
    // the rows behind shift once.
    m_rows.insert(at, rows.size(), Row{});
    std::move(rows.begin(), rows.end(), m_rows.begin() + at);
    endInsertRows();
}

void SqliteTableModel::fetch_all() {
    while (canFetchMore({})) fetchMore({});
}

void SqliteTableModel::set_current_row(int row) {
    // A row outside the table counts as none.
    if (row < 0 || row >= m_rows.size()) row = -1;
    if (row == m_current) return;
    const int before = m_current;
    // Set before the signals, because data() compares against it when the view repaints the old
    // and the new pointer cell.
    m_current = row;
    if (before >= 0) emit dataChanged(index(before, 0), index(before, 0), {Qt::DecorationRole});
    if (row >= 0) emit dataChanged(index(row, 0), index(row, 0), {Qt::DecorationRole});
}

bool SqliteTableModel::insert_row() {
    if (!m_records.is_open() || has_new_row()) return false;
    fetch_all();  // the new row comes after the last record
    Row row;
    row.is_new = true;
    // The cells start with empty texts, which the record set leaves out of the insert, so an
    // untouched field takes NULL or its default.
    row.cells.resize(m_records.field_count());
    row.changed.fill(false, m_records.field_count());
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(row);
    endInsertRows();
    return true;
}

void SqliteTableModel::refresh_row(int row, SqliteRecord record) {
    // A typed cell keeps what was typed ("-1.5e3" stays so though a REAL column stores
    // -1500.0); the cells left alone show what the database holds now.
    Row fresh = row_from(std::move(record));
    const Row& typed = m_rows[row];
    for (int k = 0; k < fresh.cells.size() && k < typed.cells.size(); ++k)
        if (typed.changed[k]) fresh.cells[k] = typed.cells[k];
    // The replacement brings the stored rowid and cleared flags, so a saved new row becomes an
    // ordinary one that later saves update.
    m_rows[row] = std::move(fresh);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

bool SqliteTableModel::save_row(int row) {
    m_error.clear();
    if (!m_records.is_open()) return false;
    // An unsaved new row takes precedence over the row passed in: with row 3 given and a new row
    // at 20, row 20 is stored, and edits in row 3 wait for another call.
    if (has_new_row()) {
        const int last = int(m_rows.size()) - 1;
        QVector<QString> texts;
        for (const SqliteCell& c : m_rows[last].cells) texts.append(c.text);
        std::optional<SqliteRecord> stored = m_records.insert(texts);
        if (!stored) {
            m_error = m_records.last_error();
            // The row stays new with its texts kept, so it can be corrected and saved again.
            return false;
        }
        refresh_row(last, std::move(*stored));
        return true;
    }
    if (row < 0 || row >= m_rows.size()) return false;
    Row& r = m_rows[row];
    // Just the flagged cells are sent. Writing the others back would turn NULL and BLOB values
    // into empty text and store cut texts shortened.
    QList<std::pair<int, QString>> changed;
    for (int k = 0; k < r.cells.size(); ++k)
        if (r.changed[k]) changed.append({k, r.cells[k].text});
    // Nothing typed counts as success and runs no statement.
    if (changed.isEmpty()) return true;
    if (!m_records.update(r.rowid, changed)) {
        m_error = m_records.last_error();
        return false;
    }
    // The update has succeeded by now, so if the record cannot be read back the flags are simply
    // cleared and the row keeps its texts.
    if (std::optional<SqliteRecord> stored = m_records.read(r.rowid)) refresh_row(row, std::move(*stored));
    else r.changed.fill(false);
    return true;
}

bool SqliteTableModel::delete_row(int row) {
    m_error.clear();
    if (row < 0 || row >= m_rows.size()) return false;
    // A new row has no record, so it is just taken out of memory. For others the database goes
    // first; if it refuses, the grid keeps the row.
    if (!m_rows[row].is_new && !m_records.remove(m_rows[row].rowid)) {
        m_error = m_records.last_error();
        return false;
    }
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    // The pointer follows its row: removing row 2 while row 5 is current makes it row 4. This
    // happens before endRemoveRows, so that a repaint finds the right row.
    if (m_current == row) m_current = -1;
    else if (m_current > row) --m_current;
    endRemoveRows();
    return true;
}

QImage SqliteTableModel::row_pointer_picture() {
    QImage picture(16, 16, QImage::Format_RGB32);
    // The format has no transparency, so the background must be filled; a new QImage holds
    // undefined pixels.
    picture.fill(QColor(236, 236, 236));
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // A triangle pointing right, with its tip at half height: y = 8 lies midway between 3 and 13.
    p.drawPolygon(QPolygon({QPoint(5, 3), QPoint(11, 8), QPoint(5, 13)}));
    return picture;
}

}  // namespace qiv
