// Texts shown in an edit box and stored again: what the user did not edit comes back byte for
// byte, an edited text keeps the line ends it had; the database editor's grid shows long texts
// in part and never stores that part; damaged database files say so.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <sqlite3.h>

#include "dialogs/sqlite_editor_window.h"
#include "test_wiring_fixture.h"

using namespace qiv;

namespace {

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs action on the modal dialog that opens next, once it is shown.
void on_next_dialog(const std::function<void(QDialog*)>& action) {
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        action(dialog);
    });
}

void type_at_end(QPlainTextEdit* box, const QString& text) {
    QTextCursor c = box->textCursor();
    c.movePosition(QTextCursor::End);
    box->setTextCursor(c);
    box->insertPlainText(text);
}

// A database file made with plain SQL.
void make_database(const QString& path, const QStringList& statements) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    for (const QString& sql : statements)
        QVERIFY2(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK, qPrintable(sql));
    sqlite3_close(db);
}

// The stored bytes of the first row's column, as SQLite holds them.
QByteArray stored_value(const QString& path, const char* column) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, (QByteArray("SELECT ") + column + " FROM t ORDER BY rowid LIMIT 1").constData(), -1, &s, nullptr);
    QByteArray value = "<none>";
    if (sqlite3_step(s) == SQLITE_ROW)
        value = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

// The database editor opened from the main window's toolbar over one file, its messages kept.
struct DatabaseEditing {
    ProgramFolderFixture folder;
    std::unique_ptr<IdeSession> session;
    SqliteEditorWindow* editor = nullptr;
    QStringList told;

    bool open(const QString& path) {
        session = start_ide(folder.path());
        auto* button = session->window->findChild<QToolButton*>(QStringLiteral("图形按钮_数据库"));
        if (!button) return false;
        button->click();
        editor = session->window->findChild<SqliteEditorWindow*>();
        if (!editor) return false;
        ToolDialogPrompts prompts;
        prompts.tell = [this](const QString& text, const QString& title) { told << title + QStringLiteral(": ") + text; };
        prompts.choose_open_file = [path](const QString&, const QString&, const QString&) { return path; };
        editor->set_prompts(prompts);
        editor->findChild<QAction*>(QStringLiteral("打开库"))->trigger();
        return true;
    }
    QModelIndex cell(int row, int column) { return editor->model().index(row, column); }
    QLineEdit* start_editing(int row, int column) {
        editor->grid()->setCurrentIndex(cell(row, column));
        editor->grid()->edit(cell(row, column));
        return editor->grid()->findChild<QLineEdit*>(QStringLiteral("单元格编辑框"));
    }
    // 输入文本 over the cell: what it showed, with typed added at the end before 确定.
    QString through_text_window(int row, int column, const QString& typed) {
        start_editing(row, column);
        QToolButton* more = nullptr;  // the open editor's, not one of a closed editor
        for (QToolButton* b : editor->grid()->findChildren<QToolButton*>(QStringLiteral("按钮_加入内容")))
            if (b->isVisible()) more = b;
        if (!more) return QStringLiteral("<no button>");
        QString shown;
        on_next_dialog([&](QDialog* dialog) {
            auto* box = dialog->findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"));
            shown = box->toPlainText();
            if (!typed.isEmpty()) type_at_end(box, typed);
            dialog->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
        });
        more->click();
        return shown;
    }
    void save_row() { editor->findChild<QPushButton*>(QStringLiteral("按钮_保存该行"))->click(); }
};

}  // namespace

class TestUneditedTexts : public QObject {
    Q_OBJECT
private slots:
    // Both manifest editors, opened from 工程属性 and saved through their close box (Yes):
    // files left unchanged are written back as they were read, edited ones keep their line ends.
    void manifest_editors_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray crlf = "<manifest>\r\n    <application />\r\n</manifest>\r\n";
        const QByteArray odd = "\xEF\xBB\xBF<a>\xC2\xA0\r\n\r\n</a>\n\xFF";  // mark, no-break space, mixed ends, bad byte
        for (const char* button : {"按钮_修改自定义AndroidManifest", "按钮_修改额外AndroidManifest"}) {
            const QString b = QString::fromUtf8(button);
            QTest::addRow("%s CR LF unchanged", button) << b << crlf << QString() << crlf;
            QTest::addRow("%s odd bytes unchanged", button) << b << odd << QString() << odd;
            QTest::addRow("%s CR LF edited", button) << b << crlf << QStringLiteral("<!-- 备注 -->")
                                                   << crlf + QStringLiteral("<!-- 备注 -->").toUtf8();
            QTest::addRow("%s LF edited", button) << b << QByteArray("<a>\n</a>\n") << QStringLiteral("\n<b/>")
                                                << QByteArray("<a>\n</a>\n\n<b/>");
            // Edited, the file is what the box holds (the mark is not shown), ended as most lines were.
            QTest::addRow("%s mark and mixed ends edited", button) << b << QByteArray("\xEF\xBB\xBF<a>\r\n<b/>\n</a>\r\n")
                                                                 << QStringLiteral("<c/>")
                                                                 << QByteArray("<a>\r\n<b/>\r\n</a>\r\n<c/>");
        }
    }
    void manifest_editors() {
        QFETCH(QString, button);
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(QByteArray, saved);
        DesignerSession s;
        QVERIFY(s.new_project());
        s.answer = Answer::Yes;
        const QString folder = s.project().project_work_folder;
        const bool custom = button.contains(QStringLiteral("自定义"));
        const QStringList files = custom ? QStringList{QStringLiteral("/AndroidManifest.xml")}
                                         : QStringList{QStringLiteral("/Permission.xml"), QStringLiteral("/Manifest.xml"),
                                                       QStringLiteral("/mainActivity.xml")};
        for (const QString& name : files) write_bytes(folder + name, file);
        int boxes = 0;
        on_next_dialog([&](QDialog* properties) {
            on_next_dialog([&](QDialog* editor) {
                for (QPlainTextEdit* box : editor->findChildren<QPlainTextEdit*>()) {
                    ++boxes;
                    if (!typed.isEmpty()) type_at_end(box, typed);
                }
                editor->reject();  // the close box: asks, and Yes saves
            });
            properties->findChild<QPushButton*>(button)->click();
            properties->reject();
        });
        s.window().control<QToolButton>(QStringLiteral("图形按钮_设置"))->click();
        QCOMPARE(boxes, int(files.size()));
        for (const QString& name : files) QCOMPARE(bytes_of(folder + name), saved);
    }

    // 输入文本 over a cell: closed with 确定 unchanged, the row's save stores the text as it was;
    // an edited text keeps its line ends.
    void cell_text_window_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("CR LF unchanged") << QStringLiteral("第一行\r\n第二行") << QString() << QStringLiteral("第一行\r\n第二行");
        QTest::newRow("CR LF edited") << QStringLiteral("第一行\r\n第二行") << QStringLiteral("\n第三行")
                                      << QStringLiteral("第一行\r\n第二行\r\n第三行");
        QTest::newRow("LF edited") << QStringLiteral("甲\n乙") << QStringLiteral("\n丙") << QStringLiteral("甲\n乙\n丙");
        // Unchanged, the text is stored as it was, whatever its line ends; edited, every line
        // ends as most of its lines did (not as the first did).
        const QString mixed = QStringLiteral("甲\n乙\r\n丙\r\n");
        const QString lone_cr = QStringLiteral("甲\n乙\r丙\r丁");
        const QString open_end = QStringLiteral("甲\r\n乙\n丙\n丁");
        const QString mark = QStringLiteral("\uFEFF甲\r\n乙\n丙\r\n");
        QTest::newRow("CR LF and LF unchanged") << mixed << QString() << mixed;
        QTest::newRow("CR LF and LF edited") << mixed << QStringLiteral("丁") << QStringLiteral("甲\r\n乙\r\n丙\r\n丁");
        QTest::newRow("lone CR unchanged") << lone_cr << QString() << lone_cr;
        QTest::newRow("lone CR edited") << lone_cr << QStringLiteral("\n戊") << QStringLiteral("甲\r乙\r丙\r丁\r戊");
        QTest::newRow("last line without an end unchanged") << open_end << QString() << open_end;
        QTest::newRow("last line without an end edited") << open_end << QStringLiteral("戊")
                                                         << QStringLiteral("甲\n乙\n丙\n丁戊");
        QTest::newRow("byte-order mark unchanged") << mark << QString() << mark;
        // The box does not show the mark: edited, the text is the box's.
        QTest::newRow("byte-order mark edited") << mark << QStringLiteral("\n丁")
                                                << QStringLiteral("甲\r\n乙\r\n丙\r\n\r\n丁");
    }
    void cell_text_window() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/t.db");
        // A trigger counts the writes to the row: an unchanged cell is not written at all.
        make_database(path, {QStringLiteral("CREATE TABLE t (v TEXT, n INTEGER DEFAULT 0)"),
                             QStringLiteral("CREATE TRIGGER w AFTER UPDATE OF v ON t BEGIN UPDATE t SET n = n + 1; END"),
                             QStringLiteral("INSERT INTO t (v) VALUES ('%1')").arg(stored)});
        DatabaseEditing e;
        QVERIFY(e.open(path));
        e.editor->show();
        const QString shown = QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QCOMPARE(e.through_text_window(0, 1, typed), QString(shown).remove(QChar(0xFEFF)));
        e.save_row();
        QCOMPARE(stored_value(path, "v"), saved.toUtf8());
        QCOMPARE(stored_value(path, "n"), typed.isEmpty() ? QByteArray("0") : QByteArray("1"));
    }

    // A long cell: the grid holds and paints a bounded start of it, 输入文本 the whole text; a
    // save never writes the start back, whether the cell was opened or another cell changed.
    void long_cell_text() {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/t.db");
        const int length = 200000;
        make_database(path, {QStringLiteral("CREATE TABLE t (v TEXT, w TEXT)"),
                             QStringLiteral("INSERT INTO t VALUES ('甲' || replace(hex(zeroblob(%1)), '00', '乙') || '丁', 'x')")
                                 .arg(length - 2)});
        const QByteArray whole = stored_value(path, "v");
        QCOMPARE(QString::fromUtf8(whole).size(), length);
        DatabaseEditing e;
        QVERIFY(e.open(path));
        QCOMPARE(e.told, QStringList{"打开成功: 数据库打开成功！"});
        e.editor->show();
        const QString shown = e.cell(0, 1).data(Qt::DisplayRole).toString();
        QVERIFY2(shown.size() <= kSqliteShownCharacters + 1, qPrintable(QString::number(shown.size())));
        QVERIFY(shown.startsWith(QStringLiteral("甲乙乙")));
        e.editor->grid()->viewport()->repaint();
        // The cell's own line holds only the start: it cannot be typed into or handed back.
        QLineEdit* line = e.start_editing(0, 1);
        QVERIFY(line);
        QVERIFY(line->isReadOnly());
        QCOMPARE(e.through_text_window(0, 1, QString()).size(), length);
        e.editor->grid()->setCurrentIndex(e.cell(0, 2));  // the editor closes and commits what it holds
        QVERIFY(e.editor->model().setData(e.cell(0, 2), QStringLiteral("y"), Qt::EditRole));
        e.save_row();
        QCOMPARE(stored_value(path, "w"), QByteArray("y"));
        QCOMPARE(stored_value(path, "v"), whole);
        // Edited in 输入文本, the whole text with the addition is stored.
        e.through_text_window(0, 1, QStringLiteral("戊"));
        e.save_row();
        QCOMPARE(stored_value(path, "v"), whole + QStringLiteral("戊").toUtf8());
        QVERIFY(e.told.size() == 1);
    }

    // A damaged file is not reported as opened: the user is told it is damaged, in SQLite's words.
    void damaged_database_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("told");
        QTest::newRow("no database at all") << QStringLiteral("header") << QStringLiteral("失败: 数据库文件已损坏！\nfile is not a database");
        QTest::newRow("damaged data pages") << QStringLiteral("pages")
                                            << QStringLiteral("失败: 数据库文件已损坏！\ndatabase disk image is malformed");
    }
    void damaged_database() {
        QFETCH(QString, damage);
        QFETCH(QString, told);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/t.db");
        make_database(path, {QStringLiteral("PRAGMA page_size = 4096"), QStringLiteral("CREATE TABLE t (v TEXT)"),
                             QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                            "INSERT INTO t SELECT hex(randomblob(50)) FROM n")});
        QByteArray bytes = bytes_of(path);
        QVERIFY(bytes.size() > 10 * 4096);
        // The header (page 1 begins with it) or every page after the table's root.
        const int from = damage == QLatin1String("header") ? 0 : 2 * 4096;
        bytes.replace(from, bytes.size() - from, QByteArray(bytes.size() - from, 'x'));
        write_bytes(path, bytes);
        DatabaseEditing e;
        QVERIFY(e.open(path));
        QCOMPARE(e.told, QStringList{told});
    }
};

QTEST_MAIN(TestUneditedTexts)
#include "test_unedited_texts.moc"
