// Going to an event's handler: the head from the event's description, finding it the way the
// editing component's whole-word search does, appending the empty handler, and the full step
// on a real code editor (caret, first visible line, fold levels, 位置).
#include "common/gbk_codec.h"
#include "common/project_state.h"
#include "common/xml_tree.h"
#include "editor/block_folding.h"
#include "editor/editor_component.h"
#include "editor/event_handler_generator.h"
#include "fixtures/shown_editor.h"

#include <QtTest>

using namespace qiv;

namespace {

// Both search() and the skeleton test look for this exact head. Its component name is a prefix of
// 按钮11, which the row about the longer name depends on.
const QString kHead = QStringLiteral("事件 按钮1.被单击()");
// The flags value that find_text gets as a plain number. It asks for whole words without asking
// for matching case, so BTN1 is still found when the head says Btn1.
constexpr int kWholeWord = 2;

// Fills an empty project and an empty library with the least that an event lookup needs: one
// window with two components, one code module, and three described events. The 类型 attribute of a
// component is the link to the library, since its value is the name of the node that holds the
// events.
void make_trees(Project& p, XmlTree& library)
{
    p.project_open = true;
    p.current_window_name = QStringLiteral("主窗口");
    p.current_code_module_name = QStringLiteral("主窗口代码");
    p.window_tree.create(QStringLiteral("窗口"));
    p.window_tree.add_child(QStringLiteral("窗口"), QStringLiteral("主窗口"));
    p.window_tree.add_child(QStringLiteral("窗口/主窗口"), QStringLiteral("组件"));
    p.window_tree.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("按钮1"));
    p.window_tree.add_attribute(QStringLiteral("窗口/主窗口/组件/按钮1"), QStringLiteral("类型"), QStringLiteral("按钮"));
    // 地图 exists only under 地图类库 and not under 青柚核心类库, so looking up this component's event has to
    // reach a second library.
    p.window_tree.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("地图1"));
    p.window_tree.add_attribute(QStringLiteral("窗口/主窗口/组件/地图1"), QStringLiteral("类型"), QStringLiteral("地图"));
    p.code_tree.create(QStringLiteral("代码"));
    p.code_tree.add_child(QStringLiteral("代码"), QStringLiteral("主窗口代码"));
    library.create(QStringLiteral("类库"));
    // Walks the path from the root and creates the nodes that are missing, then hangs the event
    // and its 说明 under the last one. For 青柚核心类库/窗口 the first part is already there from the 按钮
    // call, so only 窗口 is added.
    const auto add = [&](const QString& path, const QString& leaf, const QString& description) {
        QStringList parts = path.split(u'/');
        QString at = QStringLiteral("类库");
        for (const QString& part : parts) {
            if (!library.exists(at + u'/' + part))
                library.add_child(at, part);
            at += u'/' + part;
        }
        library.add_child(at, leaf);
        library.add_attribute(at + u'/' + leaf, QStringLiteral("说明"), description);
    };
    add(QStringLiteral("青柚核心类库/按钮"), QStringLiteral("被单击"), QStringLiteral("事件：被单击()★按钮被单击时触发"));
    // The space after the colon and the one before ★ are deliberate: the signature must come out
    // without them.
    add(QStringLiteral("青柚核心类库/窗口"), QStringLiteral("按下某键"), QStringLiteral("事件： 按下某键(键代码 为 整数型) ★"));
    // No ★ here, so a description may also end right after its signature.
    add(QStringLiteral("地图类库/地图"), QStringLiteral("载入完毕"), QStringLiteral("事件：载入完毕()"));
}

}  // namespace

class TestEventHandlerGenerator : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window;
    // Declared after the window and reset before it in cleanup(). If the window is the editor's Qt
    // parent, the opposite order would delete the editor once through the parent and again through
    // this pointer.
    std::unique_ptr<EditorComponent> editor;

private slots:
    void init();
    void cleanup();
    void signature_and_descriptions();
    void search_data();
    void search();
    void latin_name_in_other_case();
    void skeleton_line_is_the_tab_line_data();
    void skeleton_line_is_the_tab_line();
    void double_click_appends_then_finds();
    void nothing_without_project_or_description();
};

void TestEventHandlerGenerator::init()
{
    // A failed check in init() makes Qt Test skip the test function, so no test goes on with a
    // null editor.
    QVERIFY(editor_test::open_shown_editor(window, editor));
}

void TestEventHandlerGenerator::cleanup()
{
    editor.reset();
    window.reset();
}

void TestEventHandlerGenerator::signature_and_descriptions()
{
    // The signature is what stands between the full-width colon and ★, with the blanks around it
    // dropped. Text without a colon has none and gives an empty string, as the third check shows.
    QCOMPARE(event_signature(QStringLiteral("事件：被单击()★按钮被单击时触发")), QStringLiteral("被单击()"));
    QCOMPARE(event_signature(QStringLiteral("事件： 按下某键(键代码 为 整数型) ★x")), QStringLiteral("按下某键(键代码 为 整数型)"));
    QCOMPARE(event_signature(QStringLiteral("事件")), QString());
    // The mark before an entry's name is two spaces or one √. Both take two bytes in GBK, so the
    // same width is cut from either.
    QCOMPARE(event_name_of_entry(QStringLiteral("  被单击")), QStringLiteral("被单击"));
    QCOMPARE(event_name_of_entry(QStringLiteral("√被单击")), QStringLiteral("被单击"));
    // A name GBK cannot hold comes back as it was, never as "?".
    QCOMPARE(event_name_of_entry(QStringLiteral("√收到😀")), QStringLiteral("收到😀"));
    Project p;
    XmlTree library;
    make_trees(p, library);
    // The window tree turns 按钮1 into its 类型 按钮, and the library node of that name supplies the
    // description.
    QCOMPARE(event_description(library, p.window_tree, p.current_window_name, QStringLiteral("按钮1"), 1, QStringLiteral("被单击")),
             QStringLiteral("事件：被单击()★按钮被单击时触发"));
    // A class-library component falls back to its own library's node.
    QCOMPARE(event_description(library, p.window_tree, p.current_window_name, QStringLiteral("地图1"), 97, QStringLiteral("载入完毕")),
             QStringLiteral("事件：载入完毕()"));
    // Here the component is the window itself, which has no 类型 in the tree; its events come from
    // the library's 窗口 node.
    QVERIFY(event_description(library, p.window_tree, p.current_window_name, QStringLiteral("主窗口"), 0, QStringLiteral("按下某键")).startsWith(QStringLiteral("事件：")));
    QCOMPARE(event_handler_head(QStringLiteral("主窗口"), QStringLiteral("按下某键(键代码 为 整数型)")),
             QStringLiteral("事件 主窗口.按下某键(键代码 为 整数型)"));
}

void TestEventHandlerGenerator::search_data()
{
    // Lines count from 0, and -1 means that the module has no such handler.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::newRow("at the start") << QStringLiteral("事件 按钮1.被单击()\r\n\t\r\n结束 事件") << 0;
    // A bracket followed by an apostrophe is punctuation next to punctuation, so no word ends
    // there and the plain whole-word search misses. This is the row that needs the second search
    // in search().
    QTest::newRow("comment right after the head") << QStringLiteral("a\r\nb\r\n事件 按钮1.被单击()'注释") << 2;
    QTest::newRow("blank then comment") << QStringLiteral("事件 按钮1.被单击() '注释") << 0;
    // The search knows nothing of comments: a head that is commented out counts as the handler.
    QTest::newRow("inside a comment line") << QStringLiteral("a\r\n' 事件 按钮1.被单击()") << 1;
    QTest::newRow("longer name is another component") << QStringLiteral("事件 按钮11.被单击()") << -1;
    // The x joins the first word, so no word starts at 事件 and the text does not count as the head.
    QTest::newRow("glued to a word before") << QStringLiteral("x事件 按钮1.被单击()") << -1;
    // Only an apostrophe is accepted directly after the bracket. A semicolon leaves the match
    // without a word end, and the second search does not help.
    QTest::newRow("other punctuation after") << QStringLiteral("事件 按钮1.被单击();") << -1;
    QTest::newRow("first of two") << QStringLiteral("x\r\n事件 按钮1.被单击()\r\n事件 按钮1.被单击()") << 1;
    QTest::newRow("absent") << QStringLiteral("事件 按钮2.被单击()") << -1;
}

// A component with a Latin name is found whatever the letter case in the module.
void TestEventHandlerGenerator::latin_name_in_other_case()
{
    const QString head = QStringLiteral("事件 Btn1.被单击()");
    const QString text = QStringLiteral("a\r\n事件 BTN1.被单击()\r\n\t\r\n结束 事件");
    QCOMPARE(find_event_handler_line(text, head), 1);
    // The document is set in GBK while the text to find is passed as UTF-8, so the two calls need
    // different encodings of the same string.
    editor->set_text(gbk_encode(text));
    int start = -1;
    QVERIFY(editor->find_text(kWholeWord, head.toUtf8(), 0, editor->get_length(), &start));
    QCOMPARE(editor->line_from_position(start), 1);
}

// The line found over the text, checked against the editing component's own whole-word search.
void TestEventHandlerGenerator::search()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QCOMPARE(find_event_handler_line(text, kHead), line);
    editor->set_text(gbk_encode(text));
    int start = -1;
    // The component acts as the reference for the function tested above. The head is tried alone
    // first, then with an apostrophe added; no row mixes the two forms, so the order of these
    // searches never decides a result.
    bool found = editor->find_text(kWholeWord, kHead.toUtf8(), 0, editor->get_length(), &start);
    if (!found)
        found = editor->find_text(kWholeWord, (kHead + u'\'').toUtf8(), 0, editor->get_length(), &start);
    QCOMPARE(found ? editor->line_from_position(start) : -1, line);
}

void TestEventHandlerGenerator::skeleton_line_is_the_tab_line_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty module") << QString();
    QTest::newRow("one line") << QStringLiteral("变量 甲 为 整数型");
    QTest::newRow("ends with a line end") << QStringLiteral("a\r\nb\r\n");
}

void TestEventHandlerGenerator::skeleton_line_is_the_tab_line()
{
    QFETCH(QString, text);
    const EventHandlerPlace place = place_event_handler(text, kHead);
    QVERIFY(!place.found);
    const QStringList lines = (text + place.appended).split(QStringLiteral("\r\n"));
    // value() gives an empty string for an index outside the list, so the lines before the head
    // can be asked for even in an empty module.
    QCOMPARE(lines.value(place.line), QStringLiteral("\t"));
    QCOMPARE(lines.value(place.line - 1), kHead);
    QCOMPARE(lines.value(place.line - 2), QString());
    QCOMPARE(lines.last(), QStringLiteral("结束 事件"));
}

void TestEventHandlerGenerator::double_click_appends_then_finds()
{
    Project p;
    XmlTree library;
    make_trees(p, library);
    editor->set_text(gbk_encode(QStringLiteral("变量 甲 为 整数型")));
    // The module has no handler yet, so this call takes the appending path. The entry text is
    // passed with its two-space mark, and the result carries the text that replaces it, marked
    // with √.
    const GoToEventResult first = go_to_event_handler(p, library, QStringLiteral("按钮1"), QStringLiteral("  被单击"), 1, *editor);
    QVERIFY(first.done && first.inserted);
    QCOMPARE(first.line, 3);
    QCOMPARE(first.marked_entry_text, QStringLiteral("√被单击"));
    QCOMPARE(gbk_decode(editor->get_text_range(0, editor->get_length())),
             QStringLiteral("变量 甲 为 整数型\r\n\r\n事件 按钮1.被单击()\r\n\t\r\n结束 事件"));
    QCOMPARE(editor->line_from_position(editor->get_current_pos()), 3);
    QCOMPARE(editor->get_current_pos(), editor->position_from_line(3) + 1);  // after the TAB
    // The appended lines need their fold levels straight away: the head opens the block, and the
    // TAB line and the end line both belong to its body.
    QCOMPARE(editor->get_fold_level(2), fold_level::head);
    QCOMPARE(editor->get_fold_level(3), fold_level::body);
    QCOMPARE(editor->get_fold_level(4), fold_level::body);
    QCOMPARE(p.code_tree.attribute(QStringLiteral("代码/主窗口代码"), QStringLiteral("位置")), QStringLiteral("3"));

    // Moves the caret away, so the position checked below can only come from the second call.
    editor->set_current_pos(0);
    // The entry now carries √, as the first call left it, and must still lead to the same event.
    const GoToEventResult second = go_to_event_handler(p, library, QStringLiteral("按钮1"), QStringLiteral("√被单击"), 1, *editor);
    QVERIFY(second.done && !second.inserted);
    QCOMPARE(second.line, 2);
    QCOMPARE(editor->get_current_pos(), editor->position_from_line(2));
    // Still five lines: the second call added nothing.
    QCOMPARE(text_line_count(gbk_decode(editor->get_text_range(0, editor->get_length()))), 5);
    QCOMPARE(p.code_tree.attribute(QStringLiteral("代码/主窗口代码"), QStringLiteral("位置")), QStringLiteral("2"));
}

void TestEventHandlerGenerator::nothing_without_project_or_description()
{
    Project p;
    XmlTree library;
    make_trees(p, library);
    editor->set_text(gbk_encode(QStringLiteral("x")));
    // The event has no node in the library, so there is no description to build a head from.
    QVERIFY(!go_to_event_handler(p, library, QStringLiteral("按钮1"), QStringLiteral("  不存在"), 1, *editor).done);
    // From here the event is a valid one, so only the closed project can stop the step.
    p.project_open = false;
    QVERIFY(!go_to_event_handler(p, library, QStringLiteral("按钮1"), QStringLiteral("  被单击"), 1, *editor).done);
    // Neither refused call may leave a trace: the text keeps its one character and the module gets
    // no 位置.
    QCOMPARE(editor->get_length(), 1);
    QVERIFY(!p.code_tree.has_attribute(QStringLiteral("代码/主窗口代码"), QStringLiteral("位置")));
}

QTEST_MAIN(TestEventHandlerGenerator)
#include "test_event_handler_generator.moc"
