// Routine folding and block ends on a real editor: the fold levels of a mixed module, Enter after
// each kind of opener line (typed through the editor's keys), the fold-all toggle and the marks.
#include "editor/block_folding.h"
#include "editor/editor_component.h"
#include "fixtures/shown_editor.h"

#include <Qsci/qsciscintillabase.h>

#include <QtTest>

using namespace qiv;
using B = QsciScintillaBase;

namespace {
// Keeps the literal's bytes unconverted, so sizes and columns in the tests count UTF-8 bytes: a
// tab or space is one, a Chinese character three.
QByteArray u8(const char* text) { return QByteArray(text); }
}  // namespace

// Qt Test runs init and cleanup around each test function and each data row, so every case starts
// on a new editor with its Enter handler already bound.
class TestBlockFolding : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window;
    // Declared after window, so implicit destruction takes the editor first, the same order as in
    // cleanup.
    std::unique_ptr<EditorComponent> editor;

    void set_text(const QByteArray& utf8)
    {
        editor->set_text_bytes(utf8);
        // The levels are set before a key is pressed, so the Enter tests start from a scanned
        // document.
        update_code_fold_levels(*editor);
    }
    QByteArray text() const
    {
        // Asks for one byte beyond the length and then drops trailing NULs, so comparisons see
        // document bytes only.
        QByteArray t = editor->get_text_bytes(editor->get_length() + 1);
        while (t.endsWith('\0')) t.chop(1);
        return t;
    }
    // Puts the caret at the byte column of a line and presses Enter there.
    void press_enter_at(int line, int column)
    {
        const int position = editor->position_from_line(line) + column;
        // Both ends at one position give an empty selection, so Enter inserts there and replaces
        // nothing.
        editor->set_sel(position, position);
        QTest::keyClick(editor->editor_handle(), Qt::Key_Return);
    }

private slots:
    void init()
    {
        QVERIFY(editor_test::open_shown_editor(window, editor));
        editor->set_tab_width(4);  // as the code editor's style gives it
        editor->bind_event(editor_event::character, [this](const EditorEventArgs& a) {
            // Enter arrives as the single code 13 although the lines end in CR LF; other
            // characters, such as the space typed after 分支, close no block.
            if (a[0] == 13) close_block_on_enter(*editor);
            return 0;
        });
    }
    void cleanup()
    {
        editor.reset();
        window.reset();
    }

    void fold_levels_of_a_mixed_module()
    {
        const QList<QByteArray> lines = {
            u8("事件 按钮1.被单击()"), u8("\t变量 甲 为 整数"), u8("结束 事件"), u8(""),
            u8("函数 乙()"), u8("函数 丙()"), u8("结束 函数"), u8("结束 函数"), u8("丁 = 1"),
            u8("\t\t过程 戊()"), u8("静态 事件 己()"), u8("结束 过程"), u8("  静态 函数 庚()"),
            u8("结束 函数"), u8("常量 函数 = 1"), u8("如果真 事件 ")};
        set_text(lines.join("\r\n"));
        // 0x400 is Scintilla's base level and 0x2000 its header flag, so a routine head reads
        // 0x2400 and its body and end 0x401. A 静态 函数 line counts as a head even when indented, but
        // 静态 事件 is plain body text, and neither 常量 函数 nor 如果真 事件 opens a routine.
        const int expected[] = {0x2400, 0x401, 0x401, 0x400, 0x2400,
                                0x400,  // a second head before the end keeps its old level
                                0x401, 0x400,
                                0x400,  // set back by the head that follows surplus ends
                                0x2400, 0x401, 0x401, 0x2400, 0x401, 0x400, 0x400};
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2((editor->get_fold_level(i) & 0x3FFF) == expected[i], qPrintable(QString::number(i)));
        // Surplus ends leave the lines below them under the base level until the next head.
        set_text(lines.mid(4, 5).join("\r\n"));
        // 函数 乙 raises the level to 0x401 and 函数 丙 adds nothing, so the two ends lower it to 0x400
        // and then 0x3FF for the last line.
        QCOMPARE(editor->get_fold_level(4) & 0x3FFF, 0x3FF);
    }

    void a_busy_completion_stops_the_scan()
    {
        editor->set_text_bytes(u8("事件 甲()\r\n结束 事件"));
        const bool busy = true;
        update_code_fold_levels(*editor, &busy);
        QCOMPARE(editor->get_fold_level(0) & 0x3FFF, 0x400);
    }

    void enter_after_an_opener_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");  // -1: end of the line
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("caret_line");
        QTest::addColumn<int>("caret_column");  // bytes from the line start; -1: its end
        QTest::newRow("event head without end, end of document")
            << u8("事件 按钮1.被单击()") << 0 << -1 << u8("事件 按钮1.被单击()\r\n\t\r\n结束 事件") << 1 << 1;
        // The existing end is indented by three blanks and still counts, so only the indented line
        // is added.
        QTest::newRow("head whose end exists")
            << u8("事件 甲()\r\n\t乙\r\n   结束 事件\r\n") << 0 << -1 << u8("事件 甲()\r\n\t\r\n\t乙\r\n   结束 事件\r\n") << 1 << 1;
        QTest::newRow("end with blanks before its line end does not count")
            << u8("函数 甲()\r\n结束 函数  \r\n") << 0 << -1
            << u8("函数 甲()\r\n\t\r\n结束 函数\r\n结束 函数  \r\n") << 1 << 1;
        // The deeper line 丙 below the opener shows that the block already has a body, so no second
        // 结束 如果 is written.
        QTest::newRow("if with a deeper body below")
            << u8("事件 甲()\r\n\t如果 乙\r\n\t\t丙\r\n\t结束 如果\r\n结束 事件") << 1 << -1
            << u8("事件 甲()\r\n\t如果 乙\r\n\t\t\r\n\t\t丙\r\n\t结束 如果\r\n结束 事件") << 2 << 2;
        // Here the next line is no deeper than the opener, so an end is inserted even though one
        // already follows.
        QTest::newRow("if followed by its end gets a second end")
            << u8("事件 甲()\r\n\t如果 乙\r\n\t结束 如果\r\n结束 事件") << 1 << -1
            << u8("事件 甲()\r\n\t如果 乙\r\n\t\t\r\n\t结束 如果\r\n\t结束 如果\r\n结束 事件") << 2 << -1;
        // 判断 gets a 分支 line instead of a blank body line, with the caret after its trailing space,
        // ready for the value.
        QTest::newRow("case block")
            << u8("事件 甲()\r\n\t判断 乙\r\n结束 事件") << 1 << -1
            << u8("事件 甲()\r\n\t判断 乙\r\n\t\t分支 \r\n\t结束 判断\r\n结束 事件") << 2 << -1;
        QTest::newRow("branch")
            << u8("事件 甲()\r\n\t判断 乙\r\n\t\t分支 1\r\n\t结束 判断\r\n结束 事件") << 2 << -1
            << u8("事件 甲()\r\n\t判断 乙\r\n\t\t分支 1\r\n\t\t\t\r\n\t结束 判断\r\n结束 事件") << 3 << 3;
        QTest::newRow("loop without space opener")
            << u8("事件 甲()\r\n\t容错处理首\r\n结束 事件") << 1 << -1
            << u8("事件 甲()\r\n\t容错处理首\r\n\t\t\r\n\t容错处理尾\r\n结束 事件") << 2 << -1;
        // The longer word must not match by its prefix: the new line keeps the opener's single tab
        // and no 结束 如果 appears.
        QTest::newRow("如果真 is no 如果")
            << u8("事件 甲()\r\n\t如果真 乙\r\n结束 事件") << 1 << -1
            << u8("事件 甲()\r\n\t如果真 乙\r\n\t\r\n结束 事件") << 2 << 1;
        // Matching the prefix 判断 would insert a 分支 line; this opener takes a blank body line and
        // 判断循环尾.
        QTest::newRow("判断循环首 is no 判断")
            << u8("事件 甲()\r\n\t判断循环首 乙\r\n结束 事件") << 1 << -1
            << u8("事件 甲()\r\n\t判断循环首 乙\r\n\t\t\r\n\t判断循环尾\r\n结束 事件") << 2 << -1;
        QTest::newRow("after a routine end")
            << u8("过程 甲()\r\n结束 过程") << 1 << -1 << u8("过程 甲()\r\n结束 过程\r\n") << 2 << 0;
        QTest::newRow("outside every routine")
            << u8("变量 甲 为 整数") << 0 << -1 << u8("变量 甲 为 整数\r\n") << 1 << 0;
        // The line that was left is itself pushed in by one tab, and the new line takes the same
        // indent.
        QTest::newRow("body line at column 0 inside a routine")
            << u8("事件 甲()\r\n乙 = 1\r\n结束 事件") << 1 << -1
            << u8("事件 甲()\r\n\t乙 = 1\r\n\t\r\n结束 事件") << 2 << 1;
        // The column is 11 bytes: one tab, six for 如果, one space and three for 乙. The rest of the
        // line, 丙, ends up behind the inserted end, not on the caret's line.
        QTest::newRow("Enter in the middle of an opener")
            << u8("事件 甲()\r\n\t如果 乙丙\r\n结束 事件") << 1 << int(u8("\t如果 乙").size())
            << u8("事件 甲()\r\n\t如果 乙\r\n\t\t\r\n\t结束 如果丙\r\n结束 事件") << 2 << 2;
        // Folding treats 静态 函数 as a head, but Enter after it adds neither an indent nor an end.
        QTest::newRow("static head gets no end")
            << u8("静态 函数 甲()") << 0 << -1 << u8("静态 函数 甲()\r\n") << 1 << 0;
    }
    void enter_after_an_opener()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QByteArray, after);
        QFETCH(int, caret_line);
        QFETCH(int, caret_column);
        set_text(before);
        // A column of -1 becomes the line's length in bytes without its line end, since
        // press_enter_at adds the line start again.
        press_enter_at(line, column < 0 ? editor->get_line_end_position(line) - editor->position_from_line(line) : column);
        QCOMPARE(QString::fromUtf8(text()), QString::fromUtf8(after));
        const int expected = caret_column < 0 ? editor->get_line_end_position(caret_line)
                                              : editor->position_from_line(caret_line) + caret_column;
        QCOMPARE(editor->get_current_pos(), expected);
        QVERIFY(!editor->has_selection());
    }

    void the_space_after_a_branch_is_a_typed_character()
    {
        QList<qint64> typed;
        editor->bind_event(editor_event::character, [this, &typed](const EditorEventArgs& a) {
            typed << a[0];
            if (a[0] == 13) close_block_on_enter(*editor);
            return 0;
        });
        set_text(u8("事件 甲()\r\n\t判断 乙\r\n结束 事件"));
        press_enter_at(1, editor->get_line_end_position(1) - editor->position_from_line(1));
        // The inserted 分支 text raises no character event of its own except for its final space,
        // 32, which follows the 13 of Enter.
        QCOMPARE(typed, (QList<qint64>{13, 32}));
    }

    void fold_all_folds_then_unfolds_and_marks_heads()
    {
        set_text(u8("事件 甲()\r\n\t乙\r\n结束 事件\r\n\r\n函数 丙()\r\n\t丁\r\n结束 函数\r\n"));
        editor->indic_set_style(1, B::INDIC_ROUNDBOX);
        // One routine folded by the margin before the first use.
        editor->toggle_fold(4);
        // The second argument is the current state and the result the new one. 丙 is already
        // folded, so flipping each routine would open it; both must end up folded.
        QCOMPARE(toggle_fold_all(*editor, 0), 1);
        QVERIFY(!editor->get_fold_expanded(0));
        QVERIFY(!editor->get_fold_expanded(4));
        const auto marked = [this](int line) {
            return editor->send_message(B::SCI_INDICATORVALUEAT, 1, editor->position_from_line(line)) != 0;
        };
        QVERIFY(marked(0));
        QCOMPARE(toggle_fold_all(*editor, 1), 0);
        QVERIFY(editor->get_fold_expanded(0));
        QVERIFY(editor->get_fold_expanded(4));
        QVERIFY(!marked(0));
        QVERIFY(!marked(4));
        // A document without routines only flips the state.
        set_text(u8("甲\r\n乙"));
        // With no routine to fold, the state still goes from 0 to 1, so the caller's toggle stays
        // in step.
        QCOMPARE(toggle_fold_all(*editor, 0), 1);
    }

    void clear_marks_removes_highlights_and_bookmarks()
    {
        set_text(u8("事件 甲()\r\n\t乙\r\n结束 事件\r\n"));
        toggle_fold_all(*editor, 0);
        editor->marker_add(1, 1);
        clear_interface_editor_marks(*editor);
        QCOMPARE(editor->send_message(B::SCI_INDICATORVALUEAT, 1, 0), 0L);
        QCOMPARE(editor->marker_get(1), 0);
    }
};

QTEST_MAIN(TestBlockFolding)
#include "test_block_folding.moc"
