// Find and replace on a real editor: the editor's find with its flags, the find window's buttons,
// histories and flags, replace-all on characters, and the module search of global search.
#include "common/gbk_codec.h"
#include "editor/editor_component.h"
#include "editor/find_dialogs.h"
#include "editor/find_replace.h"
#include "fixtures/shown_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace qiv;

// Every test starts with a newly opened editor and a default FindState. Positions are byte offsets
// into UTF-8 text, so a Chinese character in these tests takes three.
class TestFindReplace : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window;
    std::unique_ptr<EditorComponent> editor;
    // Shared with every dialog a test opens. The dialog reads its mode and history from it and
    // writes back the last search, the histories and the enabled flags, which the tests then
    // check.
    FindState state;
    QStringList told;

    // Asks for one byte more than the length and strips every NUL from the end, so the comparison
    // does not depend on a terminator being returned.
    QByteArray text()
    {
        QByteArray t = editor->get_text_bytes(editor->get_length() + 1);
        while (t.endsWith('\0')) t.chop(1);
        return t;
    }
    std::unique_ptr<FindDialog> dialog(int mode)
    {
        // The mode has to be in the state before the dialog is built, because title and height
        // follow from it: 1 gives the find window, 2 the one that also replaces.
        state.window_mode = mode;
        FindWindowHooks hooks;
        // Messages are recorded as "title:text" through the hook, so a miss can be checked without
        // anyone closing a message box.
        hooks.tell_user = [this](const QString& t, const QString& title) { told << title + ":" + t; };
        return std::make_unique<FindDialog>(*editor, state, hooks);
    }
    // Widgets are reached by object name. findChild returns null for an unknown name, so the names
    // used here must follow those in the dialog.
    template <typename T>
    static T* child(QWidget* d, const char* name) { return d->findChild<T*>(QString::fromUtf8(name)); }

private slots:
    void init()
    {
        QVERIFY(editor_test::open_shown_editor(window, editor));
        state = FindState();
        told.clear();
        // The find window takes its first text from the clipboard, so anything left there by an
        // earlier test would end up in the search box.
        QApplication::clipboard()->setText(QString());
    }
    void cleanup()
    {
        editor.reset();
        window.reset();
    }

    void editor_find_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<QByteArray>("needle");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");  // -1: the document's end
        QTest::addColumn<int>("start");  // -1: not found
        QTest::addColumn<int>("end");
        QTest::newRow("forward") << QByteArray("ab ab") << QByteArray("ab") << 0 << 1 << -1 << 3 << 5;
        QTest::newRow("match at 0") << QByteArray("ab ab") << QByteArray("ab") << 0 << 0 << -1 << 0 << 2;
        // Start and end are the same position, which leaves no room for a match, even though one
        // begins at 0.
        QTest::newRow("upward from 0 finds nothing") << QByteArray("ab ab") << QByteArray("ab") << 0 << 0 << 0 << -1 << -1;
        // An end below the start searches upward. The match at 3 to 5 reaches past the start at 4,
        // so the one at 0 to 2 is the answer.
        QTest::newRow("upward") << QByteArray("ab ab") << QByteArray("ab") << 0 << 4 << 0 << 0 << 2;
        QTest::newRow("case ignored") << QByteArray("xAB") << QByteArray("ab") << 0 << 0 << -1 << 1 << 3;
        QTest::newRow("case matched") << QByteArray("xAB") << QByteArray("ab") << find_flag::match_case << 0 << -1 << -1 << -1;
        // The ab at 0 is passed over because c continues the word.
        QTest::newRow("whole word") << QByteArray("abc ab") << QByteArray("ab") << find_flag::whole_word << 0 << -1 << 4 << 6;
        // ^ matches at 0 with no length, and an empty range counts as not found.
        QTest::newRow("empty match at 0 is not found") << QByteArray("abc") << QByteArray("^") << find_flag::regular_expression << 0 << -1 << -1 << -1;
        // Position 3 is the start of the second line, so ^ matches right where the search begins.
        // That match is stepped past, and no further line start follows.
        QTest::newRow("empty match at the start is stepped past") << QByteArray("a\r\nb") << QByteArray("^") << find_flag::regular_expression << 3 << -1 << -1 << -1;
        // 变量 takes 6 bytes and the blank one more, so 甲 covers 7 to 10.
        QTest::newRow("Chinese") << QByteArray("变量 甲") << QByteArray("甲") << 0 << 0 << -1 << 7 << 10;
    }
    void editor_find()
    {
        QFETCH(QByteArray, doc);
        QFETCH(QByteArray, needle);
        QFETCH(int, flags);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, start);
        QFETCH(int, end);
        editor->set_text_bytes(doc);
        // -1 can only be turned into the real end here, once the document has been set.
        const std::optional<FoundRange> found = find_in_editor(*editor, needle, flags, from, to < 0 ? editor->get_length() : to);
        QCOMPARE(found.has_value(), start >= 0);
        if (found) {
            QCOMPARE(found->start, start);
            QCOMPARE(found->end, end);
        }
    }

    void replace_all_works_on_characters()
    {
        // 乤 is 0x81 0x61 in GBK: its trail byte is the letter "a", which must stay untouched.
        const QString trail_a = QString::fromUtf8("乤");
        QCOMPARE(gbk_encode(trail_a).at(1), 'a');
        // The capital A is replaced because case is ignored; with the last argument true, as in
        // the next check, only the small letters are.
        QCOMPARE(replace_all_text(trail_a + "A", "a", "x", false), trail_a + "x");
        QCOMPARE(replace_all_text("aAa", "a", "b", true), QStringLiteral("bAb"));
        QCOMPARE(replace_all_text("a.a", ".", "", false), QStringLiteral("aa"));  // literal, also with the regex box
        // An empty search text would match everywhere, so the text comes back unchanged.
        QCOMPARE(replace_all_text("abc", "", "x", false), QStringLiteral("abc"));
    }

    void window_layout_and_prefill()
    {
        QApplication::clipboard()->setText(QString(60, QChar(u'甲')));  // 120 GBK bytes
        // Set before the dialog is built, which is when the box takes over the history.
        state.find_history = {"旧", "老"};
        auto find_only = dialog(1);
        QCOMPARE(find_only->windowTitle(), QStringLiteral("查找"));
        QCOMPARE(find_only->height(), 139 - 31);  // the outer height less the caption and the border
        auto* combo = child<QComboBox>(find_only.get(), "组合框_查找内容");
        QCOMPARE(combo->count(), 2);
        // The 120 bytes are cut to 50 characters, which is 100 bytes in GBK, and no character is
        // split.
        QCOMPARE(combo->currentText(), QString(50, QChar(u'甲')));
        QVERIFY(child<QRadioButton>(find_only.get(), "单选框_向下")->isChecked());
        auto replacing = dialog(2);
        QCOMPARE(replacing->windowTitle(), QStringLiteral("查找替换"));
        QCOMPARE(replacing->height(), 237 - 31);
        // 正则表达式 disables 全字匹配 without changing its tick, which still counts.
        auto* whole = child<QCheckBox>(replacing.get(), "选择框_全字匹配");
        whole->setChecked(true);
        QTest::mouseClick(child<QCheckBox>(replacing.get(), "选择框_正在表达式"), Qt::LeftButton);
        QVERIFY(!whole->isEnabled());
        QVERIFY(whole->isChecked());
        // Text and search word are only there to let find_next() run, since that is the call which
        // stores the flags.
        editor->set_text_bytes("ab");
        child<QComboBox>(replacing.get(), "组合框_查找内容")->setEditText("ab");
        replacing->find_next();
        QCOMPARE(state.last_find_flags, find_flag::whole_word | find_flag::regular_expression);
    }

    void find_button_searches_on_and_reports_misses()
    {
        editor->set_text_bytes("甲 乙 甲");
        auto d = dialog(1);
        child<QComboBox>(d.get(), "组合框_查找内容")->setEditText("甲");
        d->find_next();
        QCOMPARE(editor->get_sel_text(), QByteArray("甲"));
        // The first hit is what makes searching on in either direction available.
        QVERIFY(state.find_next_enabled && state.find_previous_enabled);
        d->find_next();  // from the selection's end: the second one
        int start = 0, end = 0;
        editor->get_selection_range(start, end);
        // 甲, a blank, 乙 and a blank take 3 + 1 + 3 + 1 = 8 bytes, so the second 甲 starts at 8.
        QCOMPARE(start, 8);
        // Nothing follows the second hit and the search does not start over from the top, so this
        // call reports a miss.
        d->find_next();
        QCOMPARE(told, QStringList{"查找:没有找到与“甲”匹配的文本"});
        QCOMPARE(state.find_history, QStringList{"甲"});  // held once
        QCOMPARE(child<QComboBox>(d.get(), "组合框_查找内容")->count(), 1);
        QCOMPARE(state.last_find_text, QByteArray("甲"));
    }

    void replace_buttons()
    {
        editor->set_text_bytes("Ab ab AB");
        auto d = dialog(2);
        child<QComboBox>(d.get(), "组合框_查找内容")->setEditText("ab");
        child<QComboBox>(d.get(), "组合框_替换内容")->setEditText("x");
        editor->set_sel(0, 0);
        d->replace_selection();  // nothing selected: no change, but the history grows
        QCOMPARE(text(), QByteArray("Ab ab AB"));
        QCOMPARE(state.replace_history, QStringList{"x"});
        // Selects the middle word, bytes 3 to 5. Only this one changes, though all three words
        // match when case is ignored.
        editor->set_sel(3, 5);
        d->replace_selection();
        QCOMPARE(text(), QByteArray("Ab x AB"));
        d->replace_all();
        // Ab and AB are both replaced as the case box is not ticked; the x already in place stays.
        QCOMPARE(text(), QByteArray("x x x"));
        // x has been used three times by now and is still held once.
        QCOMPARE(state.replace_history, QStringList{"x"});
        // An empty find text makes the button do nothing at all.
        child<QComboBox>(d.get(), "组合框_查找内容")->setEditText("");
        child<QComboBox>(d.get(), "组合框_替换内容")->setEditText("y");
        d->replace_all();
        QCOMPARE(state.replace_history, QStringList{"x"});
    }

    void module_search_numbers_matches_and_restores_the_document()
    {
        // Switching the editor to another document drops its hold on the current one. The extra
        // reference keeps the shown document alive until it is set again.
        const EditorDocument shown = editor->get_doc_pointer();
        editor->add_ref_document(shown);  // kept while the test switches documents
        const EditorDocument a = editor->create_document();
        const EditorDocument b = editor->create_document();
        editor->set_doc_pointer(a);
        editor->set_text_bytes("乙乙甲\r\n乙乙乙");
        editor->set_doc_pointer(b);
        editor->set_text_bytes("无");
        editor->set_doc_pointer(shown);
        // 一 and 三 share one document, so the same hits must appear once under each module name, in
        // the order of the list.
        const auto matches = search_module_documents(*editor, {{"一", quintptr(a)}, {"二", quintptr(b)}, {"三", quintptr(a)}}, "乙乙", 0);
        QCOMPARE(editor->get_doc_pointer(), shown);
        QCOMPARE(int(matches.size()), 4);  // two in 一 (no overlaps: 乙乙乙 holds one), none in 二, two again in 三
        QCOMPARE(matches[0].start, 0);  // a match at position 0 is listed
        QCOMPARE(matches[0].end, 6);
        QCOMPARE(matches[0].line, QStringLiteral("乙乙甲\r\n"));
        // The first line is 9 bytes of text and 2 of line end, so the second starts at 11.
        QCOMPARE(matches[1].start, 11);
        QCOMPARE(matches[1].line, QStringLiteral("乙乙乙"));
        QCOMPARE(matches[2].module, QStringLiteral("三"));
        // A pattern that matches the empty string ends: each empty match steps one character on.
        const auto empty = search_module_documents(*editor, {{"二", quintptr(b)}}, "x*", find_flag::regular_expression);
        // 无 is one character, so an empty match is possible before it and after it and nowhere
        // else.
        QVERIFY(empty.size() <= 2);
        QCOMPARE(search_total_row(0), QStringLiteral("——共搜索到0项"));
    }
};

QTEST_MAIN(TestFindReplace)
#include "test_find_replace.moc"
