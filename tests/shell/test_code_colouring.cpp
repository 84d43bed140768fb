// The code page of the main window colours Qiv code with the keyword sets of the core library,
// in the window's module and in a module switched in, and shows no horizontal scroll bar on an
// empty module.
#include <QInputMethodEvent>
#include <QScrollBar>
#include <Qsci/qsciscintillabase.h>

#include "test_wiring_fixture.h"

using namespace qiv;
using B = QsciScintillaBase;

class TestCodeColouring : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> m_s;
    DesignerSession& s() { return *m_s; }
    EditorComponent& code() { return s().window().code_editor(); }

    void show_code_page() {
        s().window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&s().window()));
        s().window().action(QStringLiteral("切换到代码区(&T)"))->trigger();
        QCOMPARE(s().design_code_page(), 1);
        QCoreApplication::processEvents();
    }
    // The style of the first byte of word inside the first place the text holds phrase, as
    // painting left it.
    long painted_style_of(const QString& word, const QString& phrase = {}) {
        code().editor_handle()->viewport()->repaint();
        const QByteArray text = code().get_text(code().get_length() + 2);
        const int in = text.indexOf((phrase.isEmpty() ? word : phrase).toUtf8());
        const int at = in < 0 ? -1 : text.indexOf(word.toUtf8(), in);
        return at < 0 ? -1 : code().send_message(B::SCI_GETSTYLEAT, at);
    }

private slots:
    void init() { m_s = std::make_unique<DesignerSession>(); }
    void cleanup() { m_s.reset(); }

    void typed_code_is_coloured() {
        QVERIFY(s().new_project());
        show_code_page();
        QWidget* view = code().editor_handle();
        view->setFocus();
        code().set_current_pos(code().get_length());
        QInputMethodEvent typing;
        typing.setCommitString(QStringLiteral("事件 主窗口.创建完毕()\r\n如果 甲 = 1 '注释\r\n结束 事件"));
        QApplication::sendEvent(view, &typing);
        QCOMPARE(painted_style_of(QStringLiteral("事件")), 3L);
        QCOMPARE(painted_style_of(QStringLiteral("结束")), 3L);
        QCOMPARE(painted_style_of(QStringLiteral("如果")), 3L);
        QCOMPARE(painted_style_of(QStringLiteral("甲")), 7L);
        QCOMPARE(painted_style_of(QStringLiteral("1")), 2L);
        QCOMPARE(painted_style_of(QStringLiteral("'注释")), 1L);
    }

    void a_module_switched_in_is_coloured() {
        QVERIFY(s().new_project());
        show_code_page();
        const EditorDocument window_module = code().get_doc_pointer();
        s().commands().model().create_common_module();
        QVERIFY(code().get_doc_pointer() != window_module);
        const QString line = QStringLiteral("静态 变量 全局变量 为 文本型");
        QCOMPARE(painted_style_of(QStringLiteral("静态"), line), 3L);
        QCOMPARE(painted_style_of(QStringLiteral("文本型"), line), 3L);
        QCOMPARE(painted_style_of(QStringLiteral("全局变量"), line), 7L);
        QCOMPARE(painted_style_of(QStringLiteral("\"变量值\"")), 1L);  // inside the comment
        const QString body = QStringLiteral("测试计算 = 参数 + 1");
        QCOMPARE(painted_style_of(QStringLiteral("+"), body), 6L);
        QCOMPARE(painted_style_of(QStringLiteral("1"), body), 2L);
        QCOMPARE(painted_style_of(QStringLiteral("结束"), QStringLiteral("结束 过程")), 3L);
    }

    void an_empty_module_has_no_horizontal_bar() {
        QVERIFY(s().new_project());
        show_code_page();
        code().clear_all();
        code().editor_handle()->viewport()->repaint();
        QTest::qWait(120);  // the editor widens its scroll range on a timer after painting
        QVERIFY(!code().editor_handle()->horizontalScrollBar()->isVisible());
    }
};

QTEST_MAIN(TestCodeColouring)
#include "test_code_colouring.moc"
