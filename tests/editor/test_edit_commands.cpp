// The line commands of the 编辑 menu on a real editor and the insertion of a code file.
#include "common/gbk_codec.h"
#include "editor/edit_commands.h"
#include "editor/editor_component.h"
#include "fixtures/shown_editor.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace qiv;
using Command = void (*)(EditorComponent&);
// Makes the function pointer type known to QVariant, which carries it from the data rows to
// QFETCH.
Q_DECLARE_METATYPE(Command)

class TestEditCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window;
    std::unique_ptr<EditorComponent> editor;

    // Asks for one byte more than the length and then cuts zero bytes off the end, so a comparison
    // does not depend on whether a terminator came along. A text that really ended in zero bytes
    // would lose them here.
    QByteArray text()
    {
        QByteArray t = editor->get_text_bytes(editor->get_length() + 1);
        while (t.endsWith('\0')) t.chop(1);
        return t;
    }
    int at(int line, int column) { return editor->position_from_line(line) + column; }

private slots:
    // A failed QVERIFY in init() makes QTest skip the test function, so no test goes on with a
    // null editor.
    void init() { QVERIFY(editor_test::open_shown_editor(window, editor)); }
    void cleanup()
    {
        // The editor goes first, while the window it was opened with still exists.
        editor.reset();
        window.reset();
    }

    void line_commands_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QPoint>("from");  // (column, line) of the anchor
        QTest::addColumn<QPoint>("to");    // (column, line) of the caret
        QTest::addColumn<Command>("command");
        QTest::addColumn<QByteArray>("after");
        const QByteArray seven = "l0\r\nl1\r\nl2\r\nline3\r\nl4\r\nl5\r\nl6\r\nl7";
        QTest::newRow("comment the caret's line 0") << QByteArray("ab\r\ncd") << QPoint(1, 0) << QPoint(1, 0)
                                                 << Command(comment_out_lines) << QByteArray("'ab\r\ncd");
        QTest::newRow("comment to the start of line 6 includes it") << seven << QPoint(2, 3) << QPoint(0, 6)
            << Command(comment_out_lines) << QByteArray("l0\r\nl1\r\nl2\r\n'line3\r\n'l4\r\n'l5\r\n'l6\r\nl7");
        QTest::newRow("a comment gets a second mark") << QByteArray("'a") << QPoint(0, 0) << QPoint(0, 0)
                                                   << Command(comment_out_lines) << QByteArray("''a");
        QTest::newRow("uncomment removes one mark") << QByteArray("''a\r\n\t'b\r\nc") << QPoint(0, 0) << QPoint(1, 2)
                                                 << Command(uncomment_lines) << QByteArray("'a\r\n\t'b\r\nc");
        QTest::newRow("indent the caret's line") << QByteArray("ab") << QPoint(1, 0) << QPoint(1, 0)
                                              << Command(indent_lines) << QByteArray("\tab");
        QTest::newRow("outdent one tab, spaces stay") << QByteArray("\t\ta\r\n    b") << QPoint(0, 0) << QPoint(2, 1)
                                                   << Command(outdent_lines) << QByteArray("\ta\r\n    b");
        QTest::newRow("delete line empties it") << QByteArray("ab\r\ncd") << QPoint(1, 0) << QPoint(1, 0)
                                             << Command(delete_caret_line) << QByteArray("\r\ncd");
        // Starts from the result of the row above: the first delete keeps the line end, and a
        // second one on the now empty line takes it away.
        QTest::newRow("delete an empty line removes it") << QByteArray("\r\ncd") << QPoint(0, 0) << QPoint(0, 0)
                                                      << Command(delete_caret_line) << QByteArray("cd");
        QTest::newRow("an empty document") << QByteArray() << QPoint(0, 0) << QPoint(0, 0)
                                        << Command(comment_out_lines) << QByteArray("'");
    }
    void line_commands()
    {
        QFETCH(QByteArray, before);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(Command, command);
        QFETCH(QByteArray, after);
        // The text must be in place before at() is called, as the positions come from its line
        // starts.
        editor->set_text_bytes(before);
        editor->set_sel(at(from.y(), from.x()), at(to.y(), to.x()));
        command(*editor);
        QCOMPARE(text(), after);
    }

    void uncomment_leaves_the_caret_at_the_last_removed_mark()
    {
        editor->set_text_bytes("'a\r\n'b\r\nc");
        editor->set_sel(0, at(2, 1));
        uncomment_lines(*editor);
        QCOMPARE(editor->get_current_pos(), at(1, 0));
    }

    void insert_code_file_appends_gbk_text()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("code.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(gbk_encode(QStringLiteral("变量 甲 为 整数\r\n甲 = 1")));
        // Closing flushes the buffered bytes, so the whole text is on disk before it is read back.
        file.close();
        editor->set_text_bytes("");
        insert_code_file(*editor, path);
        // The inserted text begins on a new line even in an empty document, hence the leading line
        // end. The file held GBK, while the editor's bytes are read here as UTF-8.
        QCOMPARE(QString::fromUtf8(text()), QStringLiteral("\r\n变量 甲 为 整数\r\n甲 = 1"));
        QCOMPARE(editor->current_line(), 1);
        // A folder cannot be read as a file (for root too): an empty line is added.
        editor->set_text_bytes("a");
        insert_code_file(*editor, dir.path());
        QCOMPARE(text(), QByteArray("a\r\n"));
        QCOMPARE(editor->current_line(), 1);
    }
};

QTEST_MAIN(TestEditCommands)
#include "test_edit_commands.moc"
