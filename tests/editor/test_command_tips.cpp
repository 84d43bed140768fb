// Command tips: the description lookup with its escapes, the enclosing bracket, the full-width
// punctuation typed through an input method, and the tips shown through the editor's events.
#include "common/xml_tree.h"
#include "editor/command_tips.h"
#include "editor/editor_component.h"
#include "fixtures/shown_editor.h"

#include <Qsci/qsciscintillabase.h>

#include <QInputMethodEvent>
#include <QtTest>

using namespace qiv;
using B = QsciScintillaBase;

namespace {
// Builds a small tree of two libraries with the kind codes the lookup meets: 4 for a class, 6 a
// property, 8 a method, 2 a function. Parents are addressed by path, so each is added before its
// children.
XmlTree fixture_tree()
{
    XmlTree t;
    t.create("类库");
    t.add_child("类库", "青柚核心类库");
    t.add_child("类库/青柚核心类库", "按钮", "4");
    t.add_child("类库/青柚核心类库/按钮", "标题", "6");
    // Holds each of the four escape marks, so one lookup shows that all are undone.
    t.put_attribute("类库/青柚核心类库/按钮/标题", "说明", "属性：标题★说◆明◆■●");
    t.add_child("类库/青柚核心类库", "窗口", "4");
    t.add_child("类库/青柚核心类库/窗口", "关闭", "8");
    t.put_attribute("类库/青柚核心类库/窗口/关闭", "说明", "方法：关闭()");
    t.add_child("类库/青柚核心类库", "常用命令", "0");
    t.add_child("类库/青柚核心类库/常用命令", "取长度", "2");
    t.put_attribute("类库/青柚核心类库/常用命令/取长度", "说明", "函数：取长度");
    // A second library, so that finding 读数 requires looking beyond the core one.
    t.add_child("类库", "仪表类库");
    t.add_child("类库/仪表类库", "仪表", "4");
    t.add_child("类库/仪表类库/仪表", "读数", "6");
    t.put_attribute("类库/仪表类库/仪表/读数", "说明", "属性：读数");
    return t;
}
// Stands in for the designer's component list; an empty result means there is no such component.
// 窗口1 is unknown here too, so the lookup has to recognise it by the window name it is given.
QString type_of(const QString& name)
{
    return name == "按钮1" ? QStringLiteral("按钮") : name == "仪表1" ? QStringLiteral("仪表") : QString();
}
}  // namespace

class TestCommandTips : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window;
    std::unique_ptr<EditorComponent> editor;
    // Built once for the test object and only read; the tips' hook returns a reference to it, so
    // it has to outlive them.
    XmlTree tree = fixture_tree();

private slots:
    // Runs before every case and every data row, so no text, caret or open tip carries over.
    void init() { QVERIFY(editor_test::open_shown_editor(window, editor)); }
    void cleanup()
    {
        // The editor goes first, while the window it was opened with still exists.
        editor.reset();
        window.reset();
    }

    void descriptions_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("object");  // "-": no object
        QTest::addColumn<QString>("description");
        // ★ becomes a line break, each ◆ a double quote, ■ an equals sign and ● an ampersand.
        QTest::newRow("member, escapes undone") << "标题" << "按钮1" << "属性：标题\r\n说\"明\"=&";
        QTest::newRow("library component member") << "读数" << "仪表1" << "属性：读数";
        QTest::newRow("the window's own member") << "关闭" << "窗口1" << "方法：关闭()";
        QTest::newRow("no component") << "标题" << "没有" << "";
        QTest::newRow("global function") << "取长度" << "-" << "函数：取长度";
        QTest::newRow("a class member without a dot") << "标题" << "-" << "";
        QTest::newRow("empty word") << "" << "-" << "";
    }
    void descriptions()
    {
        QFETCH(QString, word);
        QFETCH(QString, object);
        QFETCH(QString, description);
        // A null pointer says the word has no object before a dot. That differs from "没有", an
        // object that is named but has no type.
        const QString* o = object == "-" ? nullptr : &object;
        QCOMPARE(find_command_description(tree, word, o, "窗口1", type_of), description);
    }

    void enclosing_bracket_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("caret");  // -1: the end
        QTest::addColumn<int>("bracket");
        // The result is a byte position in the document, not a column. g's bracket at 9 is closed
        // at 11 and so is passed over, which leaves f's at 4.
        QTest::newRow("the open one after f") << QByteArray("x\r\nf(a, g(b)") << -1 << 4;
        // The caret at 1 stands left of the bracket, so nothing encloses it and the answer is -2.
        QTest::newRow("before the first bracket") << QByteArray("f(a, g(b)") << 1 << -2;
        QTest::newRow("never on another line") << QByteArray("f(\r\na") << -1 << -2;
    }
    void enclosing_bracket()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, caret);
        QFETCH(int, bracket);
        editor->set_text_bytes(text);
        const int at = caret < 0 ? editor->get_length() : caret;
        // Equal ends place the caret without selecting anything.
        editor->set_sel(at, at);
        QCOMPARE(highlight_enclosing_bracket(*editor), bracket);
    }

    void full_width_punctuation_becomes_ascii()
    {
        // The conversion runs from the character-added event, as it replaces a character that is
        // already in the text.
        editor->bind_event(editor_event::char_added, [this](const EditorEventArgs& a) {
            convert_full_width_punctuation(*editor, int(a[0]));
            return 0;
        });
        // 甲 is the control: it must come through unchanged while the six marks after it turn into
        // ASCII.
        for (const QString& typed : {QStringLiteral("甲"), QStringLiteral("，"), QStringLiteral("“"), QStringLiteral("（"),
                                     QStringLiteral("）"), QStringLiteral("。"), QStringLiteral("‘")}) {
            QInputMethodEvent event;
            event.setCommitString(typed);
            QCoreApplication::sendEvent(editor->editor_handle(), &event);
        }
        // One byte more than the length is asked for, leaving room for a terminator; trailing zero
        // bytes are then cut so that only the text is compared.
        QByteArray t = editor->get_text_bytes(editor->get_length() + 1);
        while (t.endsWith('\0')) t.chop(1);
        QCOMPARE(QString::fromUtf8(t), QStringLiteral("甲,\"().'"));
    }

    void tips_through_the_editor()
    {
        // Declared before the tips because the hook writes to it by reference.
        QString hint;
        CommandTipHooks hooks;
        hooks.library_tree = [this]() -> const XmlTree& { return tree; };
        hooks.current_window_name = [] { return QStringLiteral("窗口1"); };
        hooks.component_type = type_of;
        hooks.show_hint = [&hint](const QString& t) { hint = t; };
        CommandTips tips(*editor, hooks);
        // Positions below count UTF-8 bytes: 按钮1 takes 7, the dot ends at 8 and 标 at 11.
        editor->set_text_bytes("按钮1.标题 = 取长度(甲)");
        editor->set_sel(11, 11);  // between 标 and 题
        tips.handle_editor_key(39);  // an arrow released: the hint box
        QCOMPARE(hint, QStringLiteral("属性：标题\r\n说\"明\"=&"));
        // The prefix measures 7 + 1 + 6 + 3 + 3 = 20 bytes, which puts the position between 取 and
        // 长, inside the word.
        tips.handle_editor_tip_request(int(QByteArray("按钮1.标题 = 取").size()), 0);  // dwell over 取长度
        QVERIFY(editor->send_message(B::SCI_CALLTIPACTIVE));
        tips.handle_editor_key(17);  // Ctrl released closes it
        QVERIFY(!editor->send_message(B::SCI_CALLTIPACTIVE));
        // A position of -1 lies over no text, so no tip may open.
        tips.handle_editor_tip_request(-1, 0);
        QVERIFY(!editor->send_message(B::SCI_CALLTIPACTIVE));
        QCOMPARE(call_tip_text("甲"), QStringLiteral("甲\n提示：按Ctrl键关闭提示块"));
    }
};

// The cases show a real editor widget, so a full application object is needed.
QTEST_MAIN(TestCommandTips)
#include "test_command_tips.moc"
