#include <QApplication>
#include <QScopeGuard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <sqlite3.h>

#include "dialogs/sqlite_api.h"
#include "dialogs/sqlite_database.h"
#include "dialogs/sqlite_editor_window.h"
#include "dialogs/sqlite_table_model.h"

using namespace qiv;

namespace {

// A database file made by the test with plain SQL, beside the editor's own connection.
struct Db {
    QTemporaryDir dir;
    QString path;
    sqlite3* raw = nullptr;
    Db() : path(dir.path() + QStringLiteral("/t.db")) { sqlite3_open(path.toUtf8().constData(), &raw); }
    ~Db() { sqlite3_close(raw); }
    void exec(const QString& sql) { QVERIFY2(run(sql), qPrintable(sql)); }
    bool run(const QString& sql) {
        return sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The first column of the first row as text ("<null>" for NULL, "<none>" without a row).
    QString value(const QString& sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &s, nullptr);
        QString v = QStringLiteral("<none>");
        if (sqlite3_step(s) == SQLITE_ROW)
            v = sqlite3_column_type(s, 0) == SQLITE_NULL
                    ? QStringLiteral("<null>")
                    : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return v;
    }
};

struct Shown {
    QStringList messages;  // "title: text"
    bool answer = true;
};

// The editor window over the test's database, its boxes answered by the test.
std::unique_ptr<SqliteEditorWindow> editor_over(Db& db, Shown& shown) {
    auto w = std::make_unique<SqliteEditorWindow>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    ToolDialogPrompts p;
    p.tell = [&shown](const QString& text, const QString& title) { shown.messages << title + QStringLiteral(": ") + text; };
    p.ask_ok_cancel = [&shown](const QString& text, const QString& title) {
        shown.messages << title + QStringLiteral("? ") + text;
        return shown.answer;
    };
    p.choose_open_file = [&db](const QString&, const QString&, const QString&) { return db.path; };
    p.choose_save_file = p.choose_open_file;
    w->set_prompts(p);
    return w;
}

// A database made by the given statements, with the editor window open on it.
struct Editing {
    Db db;
    Shown shown;
    std::unique_ptr<SqliteEditorWindow> w;
    bool open(const QStringList& statements) {
        for (const QString& sql : statements)
            if (!db.run(sql)) return false;
        w = editor_over(db, shown);
        return w->open_database_file(db.path, false);
    }
};

QModelIndex cell(SqliteEditorWindow& w, int row, int column) { return w.model().index(row, column); }

void select(SqliteEditorWindow& w, int row, int column) { w.grid()->setCurrentIndex(cell(w, row, column)); }

}  // namespace

class TestSqliteEditor : public QObject {
    Q_OBJECT
private slots:
    // Quotes, blanks and Chinese in table and field names go through create, list, write and
    // drop; the names are stored as UTF-8.
    void odd_names_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::newRow("quotes") << QString("a\"b\"\"c") << QString("x\"y");
        QTest::newRow("blanks") << QString("my table") << QString("first name");
        QTest::newRow("chinese") << QString("学生 成绩") << QString("姓名");
        QTest::newRow("sql words") << QString("select") << QString("from");
        QTest::newRow("injection") << QString("t\"; DROP TABLE keep; --") << QString("v");
    }
    void odd_names() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        Db db;
        db.exec(QStringLiteral("CREATE TABLE keep (k)"));
        SqliteDatabase d;
        QVERIFY(d.open(db.path, false));
        QVERIFY(!d.table_exists(table));
        QVERIFY2(d.create_table(table, {{field, 9, 0}, {QStringLiteral("n"), 3, 0}}), qPrintable(d.last_error()));
        QVERIFY(d.table_exists(table));
        QCOMPARE(d.table_names(), (QStringList{QStringLiteral("keep"), table}));
        SqliteRecordSet rs;
        QVERIFY(rs.open(d, table));
        QCOMPARE(rs.field_names(), (QStringList{field, QStringLiteral("n")}));
        const auto stored = rs.insert({QStringLiteral("值 \"甲\" ' ;"), QStringLiteral("7")});
        QVERIFY(stored);
        QCOMPARE(stored->cells[0].text, QStringLiteral("值 \"甲\" ' ;"));
        QVERIFY(rs.update(stored->rowid, {{0, QStringLiteral("乙")}}));
        QCOMPARE(rs.read(stored->rowid)->cells[0].text, QStringLiteral("乙"));
        // The raw bytes in the file are UTF-8.
        QCOMPARE(db.value(QStringLiteral("SELECT hex(name) FROM sqlite_master WHERE type='table' AND name<>'keep'")),
                 QString::fromLatin1(table.toUtf8().toHex().toUpper()));
        rs.close();
        QVERIFY(d.drop_table(table));
        QCOMPARE(d.table_names(), QStringList{QStringLiteral("keep")});
    }

    // Each type id declares a column whose affinity keeps values of its kind.
    void type_ids_data() {
        QTest::addColumn<int>("type_id");
        QTest::addColumn<QString>("stored");  // typeof('12') once stored
        QTest::newRow("-- none") << 0 << QString("text");
        QTest::newRow("字节型") << 1 << QString("integer");
        QTest::newRow("短整数型") << 2 << QString("integer");
        QTest::newRow("整数型") << 3 << QString("integer");
        QTest::newRow("长整数型") << 4 << QString("integer");
        QTest::newRow("小数型") << 5 << QString("real");
        QTest::newRow("双精度小数型") << 6 << QString("real");
        QTest::newRow("逻辑型") << 7 << QString("integer");
        QTest::newRow("日期时间型") << 8 << QString("integer");
        QTest::newRow("文本型") << 9 << QString("text");
        QTest::newRow("字节集型") << 10 << QString("text");
        QTest::newRow("自增") << -1 << QString("integer");
    }
    void type_ids() {
        QFETCH(int, type_id);
        QFETCH(QString, stored);
        Db db;
        SqliteDatabase d;
        QVERIFY(d.open(db.path, false));
        QVERIFY(d.create_table(QStringLiteral("t"), {{QStringLiteral("f"), type_id, 0}}));
        db.exec(QStringLiteral("INSERT INTO t (f) VALUES ('12')"));
        QCOMPARE(db.value(QStringLiteral("SELECT typeof(f) FROM t")), stored);
    }

    void field_type_list() {
        QCOMPARE(kSqliteFieldTypes[0].type_id, -1);
        for (int i = 0; i < kSqliteFieldTypeCount; ++i) QCOMPARE(kSqliteFieldTypes[i].type_id, i - 1);
        QCOMPARE(QString::fromUtf8(kSqliteFieldTypes[kSqliteTextTypePosition].text), QStringLiteral("文本型"));
    }

    // Two auto-increment keys are refused by SQLite: the creation says it failed.
    void create_table_messages() {
        Db db;
        db.exec(QStringLiteral("CREATE TABLE Old (a)"));
        Shown shown;
        auto w = editor_over(db, shown);
        w->open_database_file(db.path, false);
        w->show_new_table_page();
        auto* name = w->findChild<QLineEdit*>(QStringLiteral("编辑框_新建数据库表名"));
        auto* field = w->findChild<QLineEdit*>(QStringLiteral("编辑框_字段名"));
        auto* type = w->findChild<QComboBox*>(QStringLiteral("组合框_字段类型"));
        auto* list = w->findChild<QTreeWidget*>(QStringLiteral("超级列表框_新建数据库表"));
        QCOMPARE(type->currentText(), QStringLiteral("文本型"));
        w->add_field();
        w->generate_table();
        QCOMPARE(shown.messages, (QStringList{"错误: 请输入字段名！", "错误: 请添加字段！"}));
        shown.messages.clear();
        field->setText(QStringLiteral("编号"));
        type->setCurrentIndex(0);
        w->add_field();
        w->add_field();  // a name may be added twice
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("整数型自增字段"));
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("-1"));
        w->generate_table();
        name->setText(QStringLiteral("old"));  // SQLite's names ignore ASCII case
        w->generate_table();
        name->setText(QStringLiteral("新表"));
        w->generate_table();
        QCOMPARE(shown.messages, (QStringList{"错误: 请输入表名！", "错误: 该表已存在，请更改表名！", "失败: 创建表失败！"}));
        shown.messages.clear();
        list->setCurrentItem(list->topLevelItem(1));
        w->remove_field();
        field->setText(QStringLiteral("名称"));
        type->setCurrentIndex(10);
        w->add_field();
        w->generate_table();
        QCOMPARE(shown.messages, QStringList{"成功: 创建表成功！"});
        QCOMPARE(w->current_page(), 1);
        auto* tables = w->findChild<QComboBox*>(QStringLiteral("组合框_选择数据库表"));
        QCOMPARE(tables->currentText(), QStringLiteral("新表"));
        QCOMPARE(w->model().columnCount(), 3);
        QCOMPARE(w->model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("名称"));
    }

    // An empty INTEGER PRIMARY KEY of a new row takes SQLite's next key, and the grid shows it.
    void new_row_gets_its_key() {
        Editing e;
        QVERIFY(e.open({QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, score INTEGER DEFAULT 60)"),
                        QStringLiteral("INSERT INTO t VALUES (5, 'a', 1)")}));
        auto& [db, shown, w] = e;
        QCOMPARE(w->model().rowCount(), 1);
        w->insert_row();
        QCOMPARE(w->model().rowCount(), 2);
        w->insert_row();  // refused until the new row is saved
        QCOMPARE(shown.messages, QStringList{"错误: 请先保存上次插入的行！"});
        QCOMPARE(w->model().rowCount(), 2);
        w->model().setData(cell(*w, 1, 2), QStringLiteral("张三"), Qt::EditRole);
        select(*w, 0, 1);  // another row current: the new row is saved all the same
        w->save_row();
        QCOMPARE(shown.messages.size(), 1);
        QCOMPARE(db.value(QStringLiteral("SELECT id || ',' || name || ',' || score FROM t WHERE name = '张三'")),
                 QStringLiteral("6,张三,60"));
        QCOMPARE(w->model().cell_text(1, 1), QStringLiteral("6"));
        QCOMPARE(db.value(QStringLiteral("SELECT name FROM t WHERE id = 5")), QStringLiteral("a"));
        w->insert_row();  // saved: a further row may come
        QCOMPARE(w->model().rowCount(), 3);
        QCOMPARE(shown.messages.size(), 1);
    }

    // 保存该行 does not reload the grid: a cell typed in the grid's editor keeps the text typed,
    // although the column's type stores it otherwise; cells not typed show what is stored.
    void typed_cells_kept_after_save_data() {
        QTest::addColumn<bool>("new_row");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("real, edited row") << false << QString("REAL") << QString("-1.5e3") << QString("-1500.0");
        QTest::newRow("real, new row") << true << QString("REAL") << QString("-1.5e3") << QString("-1500.0");
        QTest::newRow("integer, edited row") << false << QString("INTEGER") << QString("007") << QString("7");
        QTest::newRow("numeric, new row") << true << QString("NUMERIC") << QString("2.50") << QString("2.5");
    }
    void typed_cells_kept_after_save() {
        QFETCH(bool, new_row);
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Editing e;
        QVERIFY(e.open({QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, n %1)").arg(type),
                        QStringLiteral("INSERT INTO t VALUES (1, 3)")}));
        auto& [db, shown, w] = e;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        int row = 0;
        if (new_row) {
            w->findChild<QPushButton*>(QStringLiteral("按钮_插入一行"))->click();
            row = 1;
        }
        select(*w, row, 2);
        w->grid()->edit(cell(*w, row, 2));
        auto* line = w->grid()->findChild<QLineEdit*>(QStringLiteral("单元格编辑框"));
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, typed);
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(cell(*w, row, 2).data(Qt::DisplayRole).toString(), typed);
        w->findChild<QPushButton*>(QStringLiteral("按钮_保存该行"))->click();
        QVERIFY(shown.messages.isEmpty());
        QCOMPARE(db.value(QStringLiteral("SELECT n FROM t WHERE id = %1").arg(row + 1)), stored);
        QCOMPARE(cell(*w, row, 2).data(Qt::DisplayRole).toString(), typed);
        QCOMPARE(cell(*w, row, 1).data(Qt::DisplayRole).toString(), QString::number(row + 1));
    }

    // A save writes only the cells edited in the grid: a BLOB and a value changed by someone
    // else since the table was shown stay as they are; BLOB cells cannot be edited.
    void save_writes_changed_cells_only() {
        Editing e;
        QVERIFY(e.open({QStringLiteral("CREATE TABLE t (name TEXT, picture BLOB, note TEXT)"),
                        QStringLiteral("INSERT INTO t VALUES ('a', x'00FF10', 'old')")}));
        auto& [db, shown, w] = e;
        SqliteTableModel& m = w->model();
        QVERIFY(m.is_blob_cell(0, 2));
        QVERIFY(!(m.flags(cell(*w, 0, 2)) & Qt::ItemIsEditable));
        QVERIFY(!m.setData(cell(*w, 0, 2), QStringLiteral("x"), Qt::EditRole));
        QVERIFY(m.flags(cell(*w, 0, 1)) & Qt::ItemIsEditable);
        db.exec(QStringLiteral("UPDATE t SET note = 'theirs'"));
        QVERIFY(m.setData(cell(*w, 0, 1), QStringLiteral("b"), Qt::EditRole));
        select(*w, 0, 1);
        w->save_row();
        QVERIFY(shown.messages.isEmpty());
        QCOMPARE(db.value(QStringLiteral("SELECT name || ',' || hex(picture) || ',' || note FROM t")),
                 QStringLiteral("b,00FF10,theirs"));
        QCOMPARE(m.cell_text(0, 3), QStringLiteral("theirs"));  // the row shows what is stored now
    }

    // Identical rows are told apart by their rowid.
    void rows_by_rowid() {
        Editing e;
        QVERIFY(e.open({QStringLiteral("CREATE TABLE t (v TEXT)"),
                        QStringLiteral("INSERT INTO t VALUES ('same'), ('same'), ('same')")}));
        auto& [db, shown, w] = e;
        w->model().setData(cell(*w, 1, 1), QStringLiteral("second"), Qt::EditRole);
        select(*w, 1, 1);
        w->save_row();
        QCOMPARE(db.value(QStringLiteral("SELECT group_concat(v, ',') FROM (SELECT v FROM t ORDER BY rowid)")),
                 QStringLiteral("same,second,same"));
        select(*w, 2, 1);
        w->delete_row();
        QCOMPARE(shown.messages, QStringList{"询问? 你确定要删除改行？"});
        QCOMPARE(db.value(QStringLiteral("SELECT group_concat(v, ',') FROM (SELECT v FROM t ORDER BY rowid)")),
                 QStringLiteral("same,second"));
        QCOMPARE(w->model().rowCount(), 2);
        shown.answer = false;  // Cancel keeps the row
        select(*w, 0, 1);
        w->delete_row();
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("2"));
    }

    // A column named rowid hides SQLite's rowid name; rows are still told apart.
    void column_named_rowid() {
        Db db;
        db.exec(QStringLiteral("CREATE TABLE t (rowid TEXT, v TEXT)"));
        db.exec(QStringLiteral("INSERT INTO t VALUES ('x', '1'), ('x', '2')"));
        SqliteDatabase d;
        QVERIFY(d.open(db.path, false));
        SqliteRecordSet rs;
        QVERIFY(rs.open(d, QStringLiteral("t")));
        const QList<SqliteRecord> rows = rs.fetch(10);
        QCOMPARE(rows.size(), 2);
        QVERIFY(rs.update(rows[1].rowid, {{1, QStringLiteral("two")}}));
        QCOMPARE(db.value(QStringLiteral("SELECT group_concat(v, ',') FROM t")), QStringLiteral("1,two"));
    }

    // Failed writes say so with SQLite's own message, and keep what was typed.
    void failed_writes_reported() {
        Editing e;
        QVERIFY(e.open({QStringLiteral("CREATE TABLE t (code TEXT UNIQUE NOT NULL)"),
                        QStringLiteral("INSERT INTO t VALUES ('a'), ('b')"),
                        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON t BEGIN SELECT RAISE(ABORT, '不许删除'); END")}));
        auto& [db, shown, w] = e;
        w->model().setData(cell(*w, 1, 1), QStringLiteral("a"), Qt::EditRole);
        select(*w, 1, 1);
        w->save_row();
        QCOMPARE(shown.messages.size(), 1);
        QVERIFY2(shown.messages[0].startsWith(QStringLiteral("失败: 保存失败！\n")), qPrintable(shown.messages[0]));
        QVERIFY2(shown.messages[0].contains(QStringLiteral("UNIQUE constraint failed")), qPrintable(shown.messages[0]));
        QCOMPARE(w->model().cell_text(1, 1), QStringLiteral("a"));
        QCOMPARE(db.value(QStringLiteral("SELECT group_concat(code, ',') FROM t")), QStringLiteral("a,b"));
        // An empty cell of a new row is NULL: NOT NULL refuses it.
        shown.messages.clear();
        w->model().setData(cell(*w, 1, 1), QStringLiteral("b"), Qt::EditRole);
        w->insert_row();
        w->save_row();
        QCOMPARE(shown.messages.size(), 1);
        QVERIFY2(shown.messages[0].contains(QStringLiteral("NOT NULL constraint failed")), qPrintable(shown.messages[0]));
        QCOMPARE(w->model().rowCount(), 3);  // the unsaved row is still there
        shown.messages.clear();
        select(*w, 0, 1);
        w->delete_row();
        QCOMPARE(shown.messages.size(), 2);
        QCOMPARE(shown.messages[1], QStringLiteral("失败: 删除失败！\n不许删除"));
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("2"));
        // The unsaved new row goes from the grid alone.
        shown.messages.clear();
        select(*w, 2, 1);
        w->delete_row();
        QCOMPARE(w->model().rowCount(), 2);
        QCOMPARE(shown.messages.size(), 1);
    }

    // Nothing is chosen right after a table is shown: save and delete do nothing.
    void no_current_row_does_nothing() {
        Editing e;
        QVERIFY(e.open({QStringLiteral("CREATE TABLE t (v)"),
                        QStringLiteral("INSERT INTO t VALUES (1)")}));
        auto& [db, shown, w] = e;
        QCOMPARE(w->model().current_row(), -1);
        w->save_row();
        w->delete_row();
        QVERIFY(shown.messages.isEmpty());
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("1"));
        // The pointer follows the current cell.
        select(*w, 0, 1);
        QCOMPARE(w->model().current_row(), 0);
        QVERIFY(!w->model().data(cell(*w, 0, 0), Qt::DecorationRole).isNull());
    }

    // A file that is no database is not opened: no success message; SQLite's reason is told.
    void not_a_database() {
        Db db;
        sqlite3_close(db.raw);
        db.raw = nullptr;
        QFile f(db.path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        Shown shown;
        auto w = editor_over(db, shown);
        w->open_database();
        QVERIFY(!w->database().is_open());
        QCOMPARE(shown.messages, QStringList{"失败: 数据库文件已损坏！\nfile is not a database"});
        // A folder cannot be created as a database either.
        shown.messages.clear();
        auto w2 = editor_over(db, shown);
        ToolDialogPrompts p;
        p.tell = [&shown](const QString& text, const QString& title) { shown.messages << title + ": " + text; };
        p.choose_save_file = [&db](const QString&, const QString&, const QString&) { return db.dir.path(); };
        w2->set_prompts(p);
        w2->create_database();
        QVERIFY(!w2->database().is_open());
        QVERIFY(shown.messages.isEmpty());
    }

    // Where SQLite cannot be opened, opening a database fails and says so, naming the library;
    // once it can, the same file opens.
    void without_sqlite() {
        Db db;
        db.exec(QStringLiteral("CREATE TABLE t (x)"));
        sqlite_functions().reopen_for_tests(QStringLiteral("libqiv-no-sqlite.so.0"));
        const auto restore = qScopeGuard([] { sqlite_functions().reopen_for_tests(QStringLiteral(QIV_SQLITE_SONAME)); });
        Shown shown;
        auto w = editor_over(db, shown);
        w->open_database();
        QVERIFY(!w->database().is_open());
        QCOMPARE(shown.messages.size(), 1);
        QVERIFY2(shown.messages[0].startsWith(QStringLiteral("失败: 打开数据库失败！\n无法载入libqiv-no-sqlite.so.0")),
                 qPrintable(shown.messages[0]));
        sqlite_functions().reopen_for_tests(QStringLiteral(QIV_SQLITE_SONAME));
        shown.messages.clear();
        w->open_database();
        QCOMPARE(shown.messages, QStringList{"打开成功: 数据库打开成功！"});
    }

    // Creating shows the new-table page; opening lists the tables and shows the first.
    void create_and_open() {
        Db db;
        sqlite3_close(db.raw);
        db.raw = nullptr;
        Shown shown;
        auto w = editor_over(db, shown);
        w->create_database();
        QVERIFY(w->database().is_open());
        QCOMPARE(w->current_page(), 2);
        QCOMPARE(shown.messages, QStringList{"创建成功: 数据库创建成功！"});
        QVERIFY(w->database().create_table(QStringLiteral("b表"), {{QStringLiteral("x"), 9, 0}}));
        QVERIFY(w->database().create_table(QStringLiteral("a"), {{QStringLiteral("id"), -1, 0}}));
        shown.messages.clear();
        w->open_database();
        QCOMPARE(shown.messages, QStringList{"打开成功: 数据库打开成功！"});
        auto* tables = w->findChild<QComboBox*>(QStringLiteral("组合框_选择数据库表"));
        QStringList names;
        for (int i = 0; i < tables->count(); ++i) names << tables->itemText(i);
        QCOMPARE(names, (QStringList{QStringLiteral("b表"), QStringLiteral("a")}));  // no sqlite_sequence
        QCOMPARE(w->model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("x"));
        // Deleting the shown table lists the rest and shows the next one.
        w->delete_table();
        QCOMPARE(tables->count(), 1);
        QCOMPARE(w->model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("id"));
    }

    // 刷新数据库表 lists the tables and shows the one the combo names, with its rows; 插入一行
    // then adds a row to it.
    void refresh_shows_the_listed_table() {
        Editing e;
        QVERIFY(e.open({QStringLiteral("CREATE TABLE t (v TEXT)"), QStringLiteral("INSERT INTO t VALUES ('one')")}));
        auto& [db, shown, w] = e;
        w->findChild<QPushButton*>(QStringLiteral("按钮_刷新数据库表"))->click();
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("组合框_选择数据库表"))->currentText(), QStringLiteral("t"));
        QCOMPARE(w->model().rowCount(), 1);
        QCOMPARE(w->model().cell_text(0, 1), QStringLiteral("one"));
        w->findChild<QPushButton*>(QStringLiteral("按钮_插入一行"))->click();
        QCOMPARE(w->model().rowCount(), 2);
        QVERIFY(shown.messages.isEmpty());
    }

    // Rows are read as the grid asks for them.
    void rows_fetched_as_shown() {
        Editing e;
        QVERIFY(e.open({QStringLiteral("CREATE TABLE t (v INTEGER)"),
                        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                               "INSERT INTO t SELECT i FROM n")}));
        auto& [db, shown, w] = e;
        SqliteTableModel& m = w->model();
        QCOMPARE(m.rowCount(), SqliteTableModel::kFetchPage);
        QVERIFY(m.canFetchMore({}));
        // A new row comes after the very last record.
        m.insert_row();
        QCOMPARE(m.rowCount(), 1001);
        QCOMPARE(m.cell_text(999, 1), QStringLiteral("1000"));
        QVERIFY(!m.canFetchMore({}));
    }

    // The "…" button of the cell editor edits the whole text in 输入文本; 确定 puts it in the cell.
    void cell_text_window() {
        Editing e;
        QVERIFY(e.open({QStringLiteral("CREATE TABLE t (v TEXT)"),
                        QStringLiteral("INSERT INTO t VALUES ('one')")}));
        auto& [db, shown, w] = e;
        w->show();
        select(*w, 0, 1);
        w->grid()->edit(cell(*w, 0, 1));
        auto* more = w->grid()->findChild<QToolButton*>(QStringLiteral("按钮_加入内容"));
        QVERIFY(more);
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<SqliteTextInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* edit = dialog->findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"));
            QCOMPARE(edit->toPlainText(), QStringLiteral("one"));
            edit->setPlainText(QStringLiteral("第一\n第二"));
            dialog->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
        });
        more->click();
        QCOMPARE(w->model().cell_text(0, 1), QStringLiteral("第一\n第二"));
        w->save_row();
        QCOMPARE(db.value(QStringLiteral("SELECT v FROM t")), QStringLiteral("第一\n第二"));
    }
};

QTEST_MAIN(TestSqliteEditor)
#include "test_sqlite_editor.moc"
