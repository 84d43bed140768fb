// Colouring in the real editors: the styles Scintilla holds (SCI_GETSTYLEAT) for Qiv code in the
// code editor, in documents switched in, in the style preview; Java in the interface editor;
// and the horizontal scroll bar of an empty document.
#include "common/gbk_codec.h"
#include "editor/code_editor_setup.h"
#include "editor/editor_component.h"
#include "editor/editor_style_apply.h"
#include "editor/style_dialog.h"

#include <Qsci/qsciscintillabase.h>

#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace qiv;
using B = QsciScintillaBase;

namespace {
struct Token {
    const char* text;  // the token, found after the previous one in the line
    int style;
};

// A line with every kind of token the code editor colours.
const char* const every_token_line =
    "\t如果 真 事件处理 = 弹出提示(\"按下\", 12.5) '注释\r\n#调试\r\n甲 = #2020-1-1#";
const Token every_token[] = {
    {"\t", 0},     {"如果", 3},  {" ", 0},         {"真", 11},      {"事件处理", 7},
    {"=", 6},      {"弹出提示", 10}, {"(", 6},     {"\"按下\"", 4}, {",", 6},
    {"12.5", 2},   {")", 6},     {"'注释", 1},     {"\r\n", 0},     {"#调试", 5},
    {"甲", 7},     {"#2020-1-1#", 8}};

EditorKeywordLists language_keywords()
{
    return {QStringLiteral("如果 结束 事件 "), QStringLiteral("弹出提示 "), QStringLiteral("真 假 ")};
}

// Every byte of every token has the token's style; the message says which token did not.
void verify_token_styles(EditorComponent& editor, const char* line, const Token* begin, const Token* end)
{
    const QByteArray text = QByteArray(line);
    int from = 0;
    for (const Token* t = begin; t != end; ++t) {
        const QByteArray token(t->text);
        const int at = text.indexOf(token, from);
        QVERIFY2(at >= 0, t->text);
        for (int i = at; i < at + token.size(); ++i) {
            const long style = editor.send_message(B::SCI_GETSTYLEAT, i);
            QVERIFY2(style == t->style, qPrintable(QStringLiteral("%1 at byte %2: style %3, not %4")
                                                       .arg(QString::fromUtf8(t->text)).arg(i).arg(style).arg(t->style)));
        }
        from = at + token.size();
    }
}

void colourise(EditorComponent& editor) { editor.send_message(B::SCI_COLOURISE, 0, -1); }
}  // namespace

class TestCodeColouring : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<EditorComponent> editor;

    void show_text(const char* utf8)
    {
        editor->set_text(gbk_encode(QString::fromUtf8(utf8)));
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 350);
        editor = std::make_unique<EditorComponent>();
        CodeEditorSetup setup;
        setup.style_path = dir.filePath("style.dat");
        setup.keywords = language_keywords();
        set_up_code_editor(*editor, window.get(), setup);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        editor.reset();
        window.reset();
    }

    void every_kind_of_token_in_the_code_editor()
    {
        show_text(every_token_line);
        colourise(*editor);
        verify_token_styles(*editor, every_token_line, std::begin(every_token), std::end(every_token));
    }

    // What the user sees: painting asks for the styles, nobody colourises by hand.
    void painting_colours_the_shown_lines()
    {
        show_text("结束 事件");
        editor->editor_handle()->viewport()->repaint();
        QCOMPARE(editor->send_message(B::SCI_GETSTYLEAT, 0), 3L);
        QCOMPARE(editor->send_message(B::SCI_GETSTYLEAT, 7), 3L);
    }

    void typing_restyles_the_line()
    {
        show_text("甲 = 1");
        colourise(*editor);
        editor->set_current_pos(0);
        QInputMethodEvent typing;
        typing.setCommitString(QStringLiteral("如果 "));
        QApplication::sendEvent(editor->editor_handle(), &typing);
        colourise(*editor);
        QCOMPARE(editor->send_message(B::SCI_GETSTYLEAT, 0), 3L);
        QCOMPARE(editor->send_message(B::SCI_GETSTYLEAT, 7), 7L);  // 甲 moved on
    }

    // Each module is a document of its own; one switched in is coloured as well, and a document
    // shown again after a change of keyword sets takes the new sets.
    void documents_switched_in()
    {
        show_text("结束 事件");
        colourise(*editor);
        const EditorDocument first = editor->get_doc_pointer();
        editor->add_ref_document(first);
        const EditorDocument second = editor->create_document();
        editor->set_doc_pointer(second);
        show_text(every_token_line);
        colourise(*editor);
        verify_token_styles(*editor, every_token_line, std::begin(every_token), std::end(every_token));

        apply_code_editor_style(*editor, dir.filePath("style.dat"),
                                {QStringLiteral("甲 "), QStringLiteral("结束 "), QString()});
        editor->set_doc_pointer(first);
        colourise(*editor);
        QCOMPARE(editor->send_message(B::SCI_GETSTYLEAT, 0), 10L);  // 结束 now a command
        QCOMPARE(editor->send_message(B::SCI_GETSTYLEAT, 7), 7L);   // 事件 no keyword any more
        editor->release_document(second);
        editor->release_document(first);
    }

    void the_style_preview_colours_its_sample()
    {
        EditorComponent preview;
        StyleDialogContext context;
        context.preview = &preview;
        context.keywords = {QStringLiteral("事件 为 整数型 结束 "), QStringLiteral("弹出提示 "), QString()};
        context.style_path = dir.filePath("style.dat");
        context.scratch_path = dir.filePath("style.tmp");
        StyleDialog dialog(context, nullptr);
        colourise(preview);
        // Line 1 of the sample: 事件 主窗口.按下某键(键代码 为 整数型)
        const char* sample = "事件 主窗口.按下某键(键代码 为 整数型)";
        QVERIFY(preview.get_line(0).startsWith(sample));
        const Token line1[] = {{"事件", 3}, {"主窗口.按下某键", 7}, {"(", 6}, {"键代码", 7},
                               {"为", 3},   {"整数型", 3},          {")", 6}};
        verify_token_styles(preview, sample, std::begin(line1), std::end(line1));
        const int line4 = preview.position_from_line(3);
        QCOMPARE(preview.send_message(B::SCI_GETSTYLEAT, line4 + 3), 10L);  // 弹出提示 after three tabs
    }

    // Java keywords are plain ASCII, which Scintilla's C++ lexer matches; it stays the lexer of
    // the interface editor.
    void java_in_the_interface_editor()
    {
        apply_java_editor_style(*editor, dir.filePath("style.dat"));
        const char* line = "public int 甲 = 1; // 注释";
        show_text(line);
        colourise(*editor);
        const Token tokens[] = {{"public", 5}, {"int", 5}, {"甲", 11}, {"=", 10},
                                {"1", 4},      {";", 10},  {"// 注释", 2}};
        verify_token_styles(*editor, line, std::begin(tokens), std::end(tokens));
    }

    void horizontal_scroll_bar_only_for_a_wide_line()
    {
        QScrollBar* bar = editor->editor_handle()->horizontalScrollBar();
        show_text("");
        QCoreApplication::processEvents();
        QVERIFY(!bar->isVisible());
        show_text("事件 窄");
        editor->editor_handle()->viewport()->repaint();
        QTest::qWait(120);
        QVERIFY(!bar->isVisible());
        show_text(QByteArray(400, 'x').constData());
        editor->editor_handle()->viewport()->repaint();
        QTRY_VERIFY(bar->isVisible());
        // An empty document switched in has no bar, whatever the one before had.
        const EditorDocument wide = editor->get_doc_pointer();
        editor->add_ref_document(wide);
        const EditorDocument empty = editor->create_document();
        editor->set_doc_pointer(empty);
        QCoreApplication::processEvents();
        QVERIFY(!bar->isVisible());
        editor->set_doc_pointer(wide);
        editor->release_document(empty);
        editor->release_document(wide);
    }
};

QTEST_MAIN(TestCodeColouring)
#include "test_code_colouring.moc"
