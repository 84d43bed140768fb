#pragma once
#include <QDialog>
#include <QStyledItemDelegate>
#include <QWidget>

#include "common/edited_text.h"
#include "dialogs/sqlite_database.h"
#include "dialogs/sqlite_table_model.h"
#include "dialogs/tool_dialog_prompts.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTableView;
class QTreeWidget;

namespace qiv {

// The window 输入文本: the whole text of one grid cell in a multi-line box. text() gives the
// cell's text back as it was while the box is left unchanged.
class SqliteTextInputDialog : public QDialog {
    Q_OBJECT
public:
    SqliteTextInputDialog(const QString& text, QWidget* parent = nullptr);
    QString text() const;

private:
    QPlainTextEdit* m_edit = nullptr;
    EditedText m_text;
};

// The grid's cell editor: a line edit with the small "…" button 按钮_加入内容 at its right,
// which opens 输入文本 over the cell's whole text. Typing goes into the grid at once, so the
// row's buttons see what is typed. A cell whose text the grid shows only in part is edited in
// 输入文本 alone: its line edit is read-only.
class SqliteCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The tool window "SQLite数据库编辑器": create or open a database file, list its tables, show
// one in the grid, edit, insert and delete rows one at a time, create and delete tables.
class SqliteEditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit SqliteEditorWindow(QWidget* parent = nullptr);
    ~SqliteEditorWindow() override;

    void set_prompts(ToolDialogPrompts prompts) { m_prompts = std::move(prompts); }
    SqliteDatabase& database() { return m_database; }
    SqliteTableModel& model() { return m_model; }
    QTableView* grid() const { return m_grid; }
    int current_page() const;

    // The toolbar's buttons.
    void create_database();
    void open_database();
    void show_tables_page();
    void show_new_table_page();
    // Opens the file (created when allowed) and shows its tables, as 打开库 does after its
    // dialog; false when it is no database.
    bool open_database_file(const QString& path, bool create);

    // Page 1.
    void refresh_table_list();
    // False, having told the user, when the table could not be read.
    bool show_selected_table();
    void save_row();
    void insert_row();
    void delete_row();
    void delete_table();
    // Page 2.
    void add_field();
    void remove_field();
    void generate_table();

private:
    QWidget* build_hint_page();
    QWidget* build_tables_page();
    QWidget* build_new_table_page();
    void set_table_buttons_enabled(bool enabled);
    void on_current_cell(const QModelIndex& current);
    void tell(const QString& text, const QString& title);
    void tell_read_failure(const QString& error, int code, const QString& otherwise);
    bool ask(const QString& text);

    SqliteDatabase m_database;
    SqliteTableModel m_model;
    ToolDialogPrompts m_prompts;
    QStackedWidget* m_pages = nullptr;
    QAction* m_view_tables = nullptr;
    QAction* m_new_table = nullptr;
    QComboBox* m_tables = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_table_name = nullptr;
    QTreeWidget* m_fields = nullptr;
    QLineEdit* m_field_name = nullptr;
    QComboBox* m_field_type = nullptr;
};

}  // namespace qiv
