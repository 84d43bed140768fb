/*
 * Runs one database connection and one table model behind a toolbar and three stacked pages.
 * Opening a file fills the table combo, the combo's current entry decides which table the model
 * loads, and the grid's current cell decides which row the save and delete buttons start from.
 * Typing goes through the cell delegate into the model's memory and reaches the file when the row
 * is saved. The model is cleared before another file is opened or a table is dropped, because its
 * record set reads through the same connection. Messages, questions and file choices go through
 * m_prompts, which can be replaced.
 */
#include "dialogs/sqlite_editor_window.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qiv {

namespace {

// Title for requests that the window's own checks turn down, such as a missing name; operations
// that were tried and failed are titled 失败.
const QString kError = QStringLiteral("错误");
const QString kDatabaseFilter = QStringLiteral("sqlite数据库(*.db)|*.db");
// Column 0 holds the 16-pixel row pointer, so it needs far less than a default column width.
constexpr int kPointerColumnWidth = 30;

}  // namespace

// ---- 输入文本 ----------------------------------------------------------------------------------

SqliteTextInputDialog::SqliteTextInputDialog(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("输入文本"));
    setWindowTitle(QStringLiteral("输入文本"));
    resize(380, 250);
    m_edit = new QPlainTextEdit(text, this);
    m_edit->setObjectName(QStringLiteral("编辑框1"));
    // The box's own reading is kept beside the original because the edit turns line ends such as
    // "\r\n" into "\n". An untouched "a\r\nb" is thus compared with what the box made of it and
    // comes back with its "\r\n", instead of looking edited.
    m_text = EditedText(text, m_edit->toPlainText());
    QPushButton* ok = tool_push_button(this, "按钮1", "确定");
    QPushButton* cancel = tool_push_button(this, "按钮2", "取消");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
}

QString SqliteTextInputDialog::text() const { return m_text.result(m_edit->toPlainText()); }

// ---- cell editor -------------------------------------------------------------------------------

QWidget* SqliteCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    auto* editor = new QWidget(parent);
    // A plain container paints no background of its own, so without this the cell's painted text
    // would show through behind the editor.
    editor->setAutoFillBackground(true);
    auto* line = new QLineEdit(editor);
    line->setObjectName(QStringLiteral("单元格编辑框"));
    line->setFrame(false);
    auto* more = new QToolButton(editor);
    more->setObjectName(QStringLiteral("按钮_加入内容"));
    more->setText(QStringLiteral("…"));
    more->setFixedWidth(24);
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(line);
    layout->addWidget(more);
    // The view gives the focus to the container; the proxy hands it on to the line edit, so that
    // typing works at once.
    editor->setFocusProxy(line);
    // createEditor is const, but emitting commitData and the later connections need a non-const
    // delegate.
    auto* self = const_cast<SqliteCellDelegate*>(this);
    // textEdited fires for the user's typing and not for setText, so filling the line in
    // setEditorData does not commit again. commitData makes the view call setModelData, which
    // brings each keystroke into the model.
    connect(line, &QLineEdit::textEdited, self, [self, editor] { emit self->commitData(editor); });
    // Rows can be added or removed while the editor lives. The persistent index follows its cell
    // and turns invalid when the row goes or the model is reset, whereas a plain index would point
    // at a wrong row.
    const QPersistentModelIndex cell(index);
    connect(more, &QToolButton::clicked, self, [self, editor, cell] {
        if (!cell.isValid()) return;
        // The line edit may hold just the first part of a long cell, so the dialog starts from the
        // whole text, which the model reads from the database when needed.
        const QString whole = cell.data(SqliteTableModel::WholeTextRole).toString();
        SqliteTextInputDialog dialog(whole, editor->window());
        // The grid may close its editor while the window is open: the text goes to the cell.
        const QPointer<QWidget> still(editor);
        // exec() runs its own event loop, during which the row may vanish; the index is therefore
        // checked a second time.
        if (dialog.exec() != QDialog::Accepted || !cell.isValid()) return;
        const QString text = dialog.text();
        // For a cut cell setData cannot tell that the text is the same and would flag it as
        // changed, so an unchanged text stops here.
        if (text == whole) return;
        const_cast<QAbstractItemModel*>(cell.model())->setData(cell, text, Qt::EditRole);
        // The new length can change how the cell may be edited: a text of 1500 characters
        // shortened to 200 in the dialog makes the line edit writable again.
        if (still) self->setEditorData(still, cell);
    });
    return editor;
}

void SqliteCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = editor->findChild<QLineEdit*>();
    const auto* model = qobject_cast<const SqliteTableModel*>(index.model());
    // Typing into a line that shows 1000 of 5000 characters would replace the whole cell by that
    // part, so a long cell's line is locked and setModelData skips it.
    line->setReadOnly(model && model->is_long_cell(index.row(), index.column()));
    const QString text = index.data(Qt::EditRole).toString();
    // Every keystroke comes back here through dataChanged. Calling setText with the same text
    // would move the cursor to the end, which would make typing in the middle of a word
    // impossible.
    if (line->text() != text) line->setText(text);
}

void SqliteCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    // A read-only line holds only the start of the cell's text: it never goes back.
    auto* line = editor->findChild<QLineEdit*>();
    if (!line->isReadOnly()) model->setData(index, line->text(), Qt::EditRole);
}

void SqliteCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

// ---- the window --------------------------------------------------------------------------------

SqliteEditorWindow::SqliteEditorWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("SQLite数据库编辑器"));
    setWindowTitle(QStringLiteral("SQLite数据库编辑器"));
    // Closing the window deletes it, so it must be created with new, and a pointer kept elsewhere
    // dangles after the close unless it is a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(800, 500);
    m_prompts = default_tool_dialog_prompts(this);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("工具条1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds one text button. The literals are UTF-8, and the caption also serves as the action's
    // object name, so changing a caption changes the name the action is found by.
    const auto add = [this, bar](const char* text, const char* tip, void (SqliteEditorWindow::*slot)()) {
        QAction* a = bar->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromUtf8(text));
        a->setToolTip(QString::fromUtf8(tip));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    bar->addSeparator();
    add("创建库", "创建一个新的数据库", &SqliteEditorWindow::create_database);
    add("打开库", "打开一个原有的数据库", &SqliteEditorWindow::open_database);
    bar->addSeparator();
    m_view_tables = add("查看表", "查看现有的数据库表", &SqliteEditorWindow::show_tables_page);
    m_new_table = add("新建表", "新建一个数据库表", &SqliteEditorWindow::show_new_table_page);
    // Both pages work on a database, so their buttons wait for the first create or open.
    set_table_buttons_enabled(false);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("高级选择夹1"));
    // The order of these calls fixes the page numbers used in setCurrentIndex and current_page: 0
    // is the hint, 1 the tables and 2 the new-table form. A page put in between would shift them.
    m_pages->addWidget(build_hint_page());
    m_pages->addWidget(build_tables_page());
    m_pages->addWidget(build_new_table_page());
    m_pages->setCurrentIndex(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_pages, 1);
}

SqliteEditorWindow::~SqliteEditorWindow() {
    // The grid goes before the model it shows, which is a member and would go first.
    delete m_grid;
    // Deleting a child widget also takes it out of its parent, so the page does not delete the
    // grid a second time.
    m_grid = nullptr;
    m_database.close();
}

QWidget* SqliteEditorWindow::build_hint_page() {
    auto* page = new QWidget;
    auto* hint = new QLabel(page);
    hint->setObjectName(QStringLiteral("透明标签1"));
    hint->setText(QStringLiteral("提示：\n\n"
                                 "    您可以选择“创建库”来创建一个新的数据库\n\n"
                                 "    您也可以选择“打开库”来打开一个原有的数据库\n\n"
                                 "    当修改完表中某行字段的数据后，必须单击“保存该行”以保存修改"));
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addWidget(hint);
    return page;
}

QWidget* SqliteEditorWindow::build_tables_page() {
    auto* page = new QWidget;
    QPushButton* refresh = tool_push_button(page, "按钮_刷新数据库表", "刷新数据库表");
    m_tables = new QComboBox(page);
    m_tables->setObjectName(QStringLiteral("组合框_选择数据库表"));
    m_tables->setMinimumWidth(200);
    QPushButton* save = tool_push_button(page, "按钮_保存该行", "保存该行");
    QPushButton* insert = tool_push_button(page, "按钮_插入一行", "插入一行");
    QPushButton* remove = tool_push_button(page, "按钮_删除该行", "删除该行");
    QPushButton* drop = tool_push_button(page, "按钮_删除该表", "删除该表");
    // The refreshed list's first table is shown, so that the grid shows what the combo names.
    connect(refresh, &QPushButton::clicked, this, [this] {
        refresh_table_list();
        show_selected_table();
    });
    // activated fires when the user picks an entry, not on setCurrentIndex. Code that changes the
    // combo itself has to call show_selected_table afterwards.
    connect(m_tables, &QComboBox::activated, this, &SqliteEditorWindow::show_selected_table);
    connect(save, &QPushButton::clicked, this, &SqliteEditorWindow::save_row);
    connect(insert, &QPushButton::clicked, this, &SqliteEditorWindow::insert_row);
    connect(remove, &QPushButton::clicked, this, &SqliteEditorWindow::delete_row);
    connect(drop, &QPushButton::clicked, this, &SqliteEditorWindow::delete_table);

    m_grid = new QTableView(page);
    m_grid->setObjectName(QStringLiteral("高级表格_显示数据"));
    // The model is a member of the window and the grid just refers to it. This must come before
    // the currentChanged connection below, because setModel gives the view a new selection model.
    m_grid->setModel(&m_model);
    // A view does not take ownership of its delegate, so the grid is made its parent to have it
    // deleted along.
    m_grid->setItemDelegate(new SqliteCellDelegate(m_grid));
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { on_current_cell(current); });
    // The model has no columns while no table is open, so the columns of the next table start at
    // the default width and the pointer column must be narrowed after each reset.
    connect(&m_model, &QAbstractItemModel::modelReset, m_grid, [this] { m_grid->setColumnWidth(0, kPointerColumnWidth); });
    // Later pages are read while the user scrolls, with no caller to return an error to, so such
    // failures arrive as a signal.
    connect(&m_model, &SqliteTableModel::read_failed, this,
            [this](const QString& error) { tell_read_failure(error, m_model.record_set().last_error_code(), QStringLiteral("读取数据库失败！")); });

    auto* top = new QHBoxLayout;
    top->addWidget(refresh);
    top->addWidget(new QLabel(QStringLiteral("选择表："), page));
    top->addWidget(m_tables);
    top->addStretch();
    for (QPushButton* b : {save, insert, remove, drop}) top->addWidget(b);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    return page;
}

QWidget* SqliteEditorWindow::build_new_table_page() {
    auto* page = new QWidget;
    m_table_name = new QLineEdit(page);
    m_table_name->setObjectName(QStringLiteral("编辑框_新建数据库表名"));
    m_fields = new QTreeWidget(page);
    m_fields->setObjectName(QStringLiteral("超级列表框_新建数据库表"));
    m_fields->setRootIsDecorated(false);
    m_fields->setHeaderLabels({QStringLiteral("字段名称"), QStringLiteral("字段类型"), QStringLiteral("类型ID")});
    m_field_name = new QLineEdit(page);
    m_field_name->setObjectName(QStringLiteral("编辑框_字段名"));
    m_field_type = new QComboBox(page);
    m_field_type->setObjectName(QStringLiteral("组合框_字段类型"));
    // The entries keep the order of kSqliteFieldTypes, because add_field works out the type id
    // from the position in this list.
    for (const SqliteFieldType& t : kSqliteFieldTypes) m_field_type->addItem(QString::fromUtf8(t.text), t.type_id);
    m_field_type->setCurrentIndex(kSqliteTextTypePosition);
    QPushButton* add = tool_push_button(page, "按钮_添加字段", "添加字段");
    QPushButton* remove = tool_push_button(page, "按钮_删除字段", "删除字段");
    QPushButton* generate = tool_push_button(page, "按钮_生成数据库表", "生成表");
    connect(add, &QPushButton::clicked, this, &SqliteEditorWindow::add_field);
    connect(remove, &QPushButton::clicked, this, &SqliteEditorWindow::remove_field);
    connect(generate, &QPushButton::clicked, this, &SqliteEditorWindow::generate_table);

    auto* name_row = new QHBoxLayout;
    name_row->addWidget(new QLabel(QStringLiteral("新建数据库表名："), page));
    name_row->addWidget(m_table_name, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(name_row);
    left->addWidget(m_fields, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("字段名"), page));
    right->addWidget(m_field_name);
    right->addWidget(new QLabel(QStringLiteral("字段类型"), page));
    right->addWidget(m_field_type);
    right->addWidget(add);
    right->addWidget(remove);
    right->addStretch();
    right->addWidget(generate);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    return page;
}

int SqliteEditorWindow::current_page() const { return m_pages->currentIndex(); }

void SqliteEditorWindow::set_table_buttons_enabled(bool enabled) {
    m_view_tables->setEnabled(enabled);
    m_new_table->setEnabled(enabled);
}

void SqliteEditorWindow::tell(const QString& text, const QString& title) {
    // With no prompt function set, the message is dropped silently.
    if (m_prompts.tell) m_prompts.tell(text, title);
}

// A failure SQLite reported while opening or reading, in its own words after ours.
void SqliteEditorWindow::tell_read_failure(const QString& error, int code, const QString& otherwise) {
    // A damage code replaces the caller's first line by the one about a damaged file; SQLite's own
    // message follows on the second line in both cases.
    tell((sqlite_is_damage(code) ? QStringLiteral("数据库文件已损坏！") : otherwise) + QLatin1Char('\n') + error,
         QStringLiteral("失败"));
}

bool SqliteEditorWindow::ask(const QString& text) {
    // A missing prompt function counts as a refusal, so nothing is deleted without a confirmed
    // answer.
    return m_prompts.ask_ok_cancel && m_prompts.ask_ok_cancel(text, QStringLiteral("询问"));
}

// ---- toolbar -----------------------------------------------------------------------------------

void SqliteEditorWindow::create_database() {
    const QString path = m_prompts.choose_save_file(QStringLiteral("创建数据库"), kDatabaseFilter, QStringLiteral("db"));
    // An empty path means the dialog was cancelled; the database that is open, its grid and the
    // page stay as they are.
    if (path.isEmpty()) return;
    // Opening closes the previous connection, so the model's record set must let go of it first.
    m_model.clear();
    m_database.open(path, true);
    // The user goes straight to the form for defining a table.
    m_pages->setCurrentIndex(2);
    set_table_buttons_enabled(true);
    if (m_database.is_open()) tell(QStringLiteral("数据库创建成功！"), QStringLiteral("创建成功"));
}

void SqliteEditorWindow::open_database() {
    const QString path = m_prompts.choose_open_file(QStringLiteral("打开数据库"), kDatabaseFilter, QStringLiteral("db"));
    if (path.isEmpty()) return;
    // On false the user has already been told what failed, so no second message follows.
    if (open_database_file(path, false)) tell(QStringLiteral("数据库打开成功！"), QStringLiteral("打开成功"));
}

bool SqliteEditorWindow::open_database_file(const QString& path, bool create) {
    // Drops the old rows, unsaved edits included, while the old connection still exists.
    m_model.clear();
    m_database.open(path, create);
    m_pages->setCurrentIndex(1);
    set_table_buttons_enabled(true);
    if (!m_database.is_open()) {
        // Without this the combo would go on offering the previous file's tables.
        m_tables->clear();
        tell_read_failure(m_database.last_error(), m_database.last_error_code(), QStringLiteral("打开数据库失败！"));
        return false;
    }
    refresh_table_list();
    // The result covers the first table too: a file that opens but whose first table SQLite cannot
    // read gives false. A file without tables gives true.
    return show_selected_table();
}

// Just switches the page: the grid keeps its rows, its position and any unsaved edits.
void SqliteEditorWindow::show_tables_page() { m_pages->setCurrentIndex(1); }

void SqliteEditorWindow::show_new_table_page() {
    m_pages->setCurrentIndex(2);
    // The type goes back to text, while the table name and the fields entered so far are kept.
    m_field_type->setCurrentIndex(kSqliteTextTypePosition);
}

// ---- tables and rows ---------------------------------------------------------------------------

void SqliteEditorWindow::refresh_table_list() {
    if (!m_database.is_open()) {
        tell(QStringLiteral("请先打开数据库，再进行此项操作！"), kError);
        return;
    }
    m_tables->clear();
    // The grid stays empty after this, and unsaved edits are gone; callers go on with
    // show_selected_table to fill it again.
    m_model.clear();
    m_tables->addItems(m_database.table_names());
    m_tables->setCurrentIndex(m_tables->count() > 0 ? 0 : -1);
    m_grid->setColumnWidth(0, kPointerColumnWidth);
}

bool SqliteEditorWindow::show_selected_table() {
    m_model.clear();
    // Having nothing to show is not a failure, so callers see true and report no error.
    if (!m_database.is_open() || m_tables->currentIndex() < 0) return true;
    if (m_model.show_table(m_database, m_tables->currentText())) return true;
    // A table SQLite could not read says why; one without a rowid just stays empty.
    const int code = m_model.record_set().last_error_code();
    if (code == 0) return true;
    tell_read_failure(m_model.error(), code, QStringLiteral("读取数据库失败！"));
    return false;
}

void SqliteEditorWindow::on_current_cell(const QModelIndex& current) {
    m_grid->setColumnWidth(0, kPointerColumnWidth);
    // With no current cell the model gets -1, which hides the pointer and makes the save and
    // delete buttons do nothing.
    m_model.set_current_row(current.isValid() ? current.row() : -1);
}

void SqliteEditorWindow::insert_row() {
    if (!m_model.record_set().is_open()) return;
    // The open check above leaves one reason for a refusal: an earlier inserted row is still
    // unsaved, which is what the message says.
    if (!m_model.insert_row()) {
        tell(QStringLiteral("请先保存上次插入的行！"), kError);
        return;
    }
    // The model appends the new row after the last record, so it is found at rowCount() - 1; with
    // 20 rows present it is row 20.
    const QModelIndex start = m_model.index(m_model.rowCount() - 1, 0);
    // Changing the current index also runs on_current_cell, which makes the new row the one that
    // the save button acts on.
    m_grid->setCurrentIndex(start);
    m_grid->scrollTo(start);
}

void SqliteEditorWindow::save_row() {
    // Keystrokes are committed as they are typed, so the model already holds the text of an editor
    // that is still open.
    const int row = m_model.current_row();
    if (row < 0) return;
    if (!m_model.save_row(row)) tell(QStringLiteral("保存失败！\n") + m_model.error(), QStringLiteral("失败"));
}

void SqliteEditorWindow::delete_row() {
    const int row = m_model.current_row();
    // The row is checked before the question, so nobody is asked to confirm a deletion that has no
    // target.
    if (row < 0 || !ask(QStringLiteral("你确定要删除改行？"))) return;
    if (!m_model.delete_row(row)) {
        tell(QStringLiteral("删除失败！\n") + m_model.error(), QStringLiteral("失败"));
        return;
    }
    m_grid->setColumnWidth(0, kPointerColumnWidth);
    // Removing a row moves the grid's current cell and the model's current row separately; taking
    // the row from the grid once more makes the pointer match the cell.
    on_current_cell(m_grid->currentIndex());
}

void SqliteEditorWindow::delete_table() {
    if (m_tables->currentIndex() < 0 || !ask(QStringLiteral("你确定要删除该表？"))) return;
    const QString table = m_tables->currentText();
    m_model.clear();  // the record set lets go of the table first
    if (!m_database.drop_table(table))
        tell(QStringLiteral("删除表失败！\n") + m_database.last_error(), QStringLiteral("失败"));
    // Done after a failed drop too: the model was cleared above, so the list and the grid have to
    // be filled again from what the database holds now. The first table in the list gets shown.
    refresh_table_list();
    show_selected_table();
}

// ---- new table ---------------------------------------------------------------------------------

void SqliteEditorWindow::add_field() {
    const QString name = m_field_name->text();
    if (name.isEmpty()) {
        tell(QStringLiteral("请输入字段名！"), kError);
        return;
    }
    // Type ids start at -1, so position 0, the auto-increment key, gives -1 and the preselected
    // position 10 gives 9. The id is kept as text in the third column, from where generate_table
    // reads it back.
    const int type_id = m_field_type->currentIndex() - 1;
    // Passing the tree as parent appends the item and makes the tree its owner.
    auto* item = new QTreeWidgetItem(m_fields, {name, m_field_type->currentText(), QString::number(type_id)});
    m_fields->setCurrentItem(item);
}

// The item's destructor takes it out of the tree. With no current item the pointer is null and
// delete does nothing.
void SqliteEditorWindow::remove_field() { delete m_fields->currentItem(); }

void SqliteEditorWindow::generate_table() {
    if (m_fields->topLevelItemCount() == 0) {
        tell(QStringLiteral("请添加字段！"), kError);
        return;
    }
    QList<SqliteField> fields;
    for (int i = 0; i < m_fields->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_fields->topLevelItem(i);
        // List order becomes column order in the new table.
        fields.append({item->text(0), item->text(2).toInt(), 0});
    }
    const QString name = m_table_name->text();
    if (name.isEmpty()) {
        tell(QStringLiteral("请输入表名！"), kError);
        return;
    }
    if (m_database.table_exists(name)) {
        tell(QStringLiteral("该表已存在，请更改表名！"), kError);
        return;
    }
    // On failure the page, the name and the field list stay, so the user can correct them and try
    // again.
    if (!m_database.create_table(name, fields)) {
        tell(QStringLiteral("创建表失败！"), QStringLiteral("失败"));
        return;
    }
    tell(QStringLiteral("创建表成功！"), QStringLiteral("成功"));
    m_pages->setCurrentIndex(1);
    refresh_table_list();
    // refresh_table_list selects the first table, so the new one has to be looked up by its exact
    // name to be shown instead.
    const int at = m_tables->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at < 0) return;
    m_tables->setCurrentIndex(at);
    // setCurrentIndex does not fire activated, so the table is loaded explicitly.
    show_selected_table();
}

}  // namespace qiv
