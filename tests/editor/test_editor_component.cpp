// The editor component against a real QsciScintillaBase: texts in and out, line ends, documents,
// the numbered events and their ordering, Tab and the context menu.
#include "common/gbk_codec.h"
#include "editor/editor_component.h"
#include "fixtures/shown_editor.h"

#include <Qsci/qsciscintillabase.h>

#include <QAction>
#include <QInputMethodEvent>
#include <QMenu>
#include <QtTest>

using namespace qiv;
using B = QsciScintillaBase;

namespace {
// Turns a UTF-8 literal into the GBK bytes that set_text and add_text take in UTF-8 mode: 中 is
// three bytes in the literal and two in the result.
QByteArray gbk(const char* utf8) { return gbk_encode(QString::fromUtf8(utf8)); }
}  // namespace

// Two encodings meet in these tests. In UTF-8 mode set_text, add_text and get_text_range speak
// GBK, while get_text, get_line, find_text, lengths and positions work on the UTF-8 bytes of the
// document. An expected value must be written in the encoding of the call it is compared with. The
// editor is new for each test, so bound routines and texts do not carry over.
class TestEditorComponent : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window;
    std::unique_ptr<EditorComponent> editor;

    // Key and input method events are sent to this widget, mouse events to its viewport below,
    // because a Qt scroll area receives its mouse input there.
    QWidget* view() { return editor->editor_handle(); }
    QWidget* text_area() { return editor->editor_handle()->viewport(); }

private slots:
    void init()
    {
        QVERIFY(editor_test::open_shown_editor(window, editor));
    }
    void cleanup()
    {
        // Same order as creation in reverse: the window must outlive the editor shown in it.
        editor.reset();
        window.reset();
    }

    void before_create_everything_is_zero()
    {
        EditorComponent idle;
        QVERIFY(!idle.is_created());
        // Without a created editor the text is dropped, not kept for later: the length stays 0 and
        // the readers return empty arrays instead of failing.
        idle.set_text(gbk("中文"));
        QCOMPARE(idle.get_length(), 0);
        QCOMPARE(idle.get_text_range(0), QByteArray());
        QCOMPARE(idle.get_text(10), QByteArray());
        QCOMPARE(idle.send_message(B::SCI_GETLENGTH), 0L);
        QVERIFY(!idle.visible());
    }

    void geometry_and_modes()
    {
        QCOMPARE(editor->width(), 400);
        QCOMPARE(editor->height(), 350);
        // The editing widget fills its host and is placed relative to it, so its origin stays at
        // 0, 0. A later move() changes the host's place, and the inner widget follows in size.
        QCOMPARE(editor->editor_handle()->geometry(), QRect(0, 0, 400, 350));
        editor->move(10, 20, 300, 200);
        QCOMPARE(editor->host_handle()->geometry(), QRect(10, 20, 300, 200));
        QCOMPARE(editor->editor_handle()->size(), QSize(300, 200));
        editor->set_width(250);
        // Setting the width keeps the position and height given by the last move().
        QCOMPARE(editor->host_handle()->geometry(), QRect(10, 20, 250, 200));
        // visible() is false although the fixture shows the editor, so it must not be used to ask
        // whether the widget is on screen.
        QVERIFY(!editor->visible());  // never set yet
        EditorComponent other;
        other.create(window.get());
        // The call returns false and still switches the mode on, as the next line shows, so its
        // result must not be read as success or failure.
        QVERIFY(!other.set_utf8_mode(true));
        QVERIFY(other.utf8_mode());
    }

    void gbk_text_in_and_out()
    {
        const QByteArray text = gbk("事件 按钮1.被单击()\r\n\t弹出提示(\"你好\")\r\n结束 事件");
        editor->set_text(text);
        const QByteArray utf8 = QString::fromUtf8("事件 按钮1.被单击()\r\n\t弹出提示(\"你好\")\r\n结束 事件").toUtf8();
        // The length counts the stored UTF-8 bytes, not characters and not the GBK bytes that were
        // passed in.
        QCOMPARE(editor->get_length(), int(utf8.size()));
        // Asking for more than there is gives just the text, with no padding and no terminator.
        QCOMPARE(editor->get_text(editor->get_length() + 2), utf8);
        // With the end left out, the range runs to the end of the document and comes back as GBK.
        QCOMPARE(editor->get_text_range(0), text);
        QCOMPARE(editor->get_text_range(5, 5), QByteArray());
        // Positions are UTF-8 bytes even though the result is GBK: 0 to 3 covers the three bytes
        // of 事 and returns two.
        QCOMPARE(editor->get_text_range(0, 3), gbk("事"));
        // A line is returned with its line end and in UTF-8, unlike get_text_range.
        QCOMPARE(editor->get_line(1), QString::fromUtf8("\t弹出提示(\"你好\")\r\n").toUtf8());
        // A line number past the last line, here 7 of 3 lines, gives an empty array.
        QCOMPARE(editor->get_line(7), QByteArray());
        QCOMPARE(editor->get_line_count(), 3);
    }

    void add_and_insert_text()
    {
        editor->set_text("ab");
        editor->set_current_pos(1);
        // In Scintilla, setting the current position alone leaves the anchor where it was, at 0.
        // This brings both to 1, so nothing is selected when the text is added.
        editor->set_sel(1, 1);
        editor->add_text(gbk("中"));
        QCOMPARE(editor->get_text(100), QByteArray("a\xE4\xB8\xAD" "b"));  // no zero byte
        editor->insert_text("X", 0);
        QCOMPARE(editor->get_text_range(0), gbk("Xa中b"));
        // In "Xa中b" the character 中 takes bytes 2 to 4, so position 2 lies just before it. Without
        // a position, insert_text uses this caret.
        editor->set_sel(2, 2);
        editor->insert_text("Y");
        QCOMPARE(editor->get_text_range(0), gbk("XaY中b"));
    }

    void without_utf8_mode_bytes_pass_unchanged()
    {
        // With the mode off nothing is converted: 中文 stays at its four GBK bytes, where UTF-8
        // would need six.
        editor->set_utf8_mode(false);
        const QByteArray text = gbk("中文");
        editor->set_text(text);
        QCOMPARE(editor->get_length(), 4);
        QCOMPARE(editor->get_text(10), text);
    }

    void find_text_reports_range()
    {
        editor->set_text(gbk("变量 甲 为 整数型"));
        // Starting from -1 shows that a failed search writes to both outputs: they become 0.
        // Callers must look at the return value, since 0 is also a valid start.
        int start = -1, end = -1;
        QVERIFY(!editor->find_text(0, "nothing", 0, editor->get_length(), &start, &end));
        QCOMPARE(start, 0);
        QCOMPARE(end, 0);
        const QByteArray word = QString::fromUtf8("整数型").toUtf8();
        // The word is searched for in the stored UTF-8 form; GBK bytes would not match. It is
        // found at 15 to 24, as the six characters before it take 18 bytes less... three blanks
        // included.
        QVERIFY(editor->find_text(0, word, 0, editor->get_length(), &start, &end));
        QCOMPARE(editor->get_text_range(start, end), gbk("整数型"));
    }

    void small_rules()
    {
        editor->set_scroll_bars(1);
        QCOMPARE(editor->get_scroll_bars(), 1);
        // 4 is outside the accepted values and is ignored, so the earlier 1 stays.
        editor->set_scroll_bars(4);
        QCOMPARE(editor->get_scroll_bars(), 1);
        editor->set_scroll_bars(3);
        QCOMPARE(editor->get_scroll_bars(), 3);
        editor->caret_line_visible(true);
        QVERIFY(editor->caret_line_visible());
        // Asked twice because the same name both sets and reads: reading must not change the
        // state.
        QVERIFY(editor->caret_line_visible());
        // Zero and negative periods fall back to 500, so a caret that does not blink cannot be had
        // through this method.
        editor->set_caret_period(0);
        QCOMPARE(editor->send_message(B::SCI_GETCARETPERIOD), 500L);
        editor->set_caret_period(-3);
        QCOMPARE(editor->send_message(B::SCI_GETCARETPERIOD), 500L);
        editor->set_caret_period(250);
        QCOMPARE(editor->send_message(B::SCI_GETCARETPERIOD), 250L);
        QVERIFY(!editor->has_selection());
        editor->set_text("abc");
        editor->set_sel(0, 2);
        QVERIFY(editor->has_selection());
        QCOMPARE(editor->get_sel_text(), QByteArray("ab"));
    }

    void documents_use_crlf()
    {
        const EditorDocument first = editor->get_doc_pointer();
        // Scintilla drops the view's reference when it switches documents. Without this extra one
        // the first document would be freed at set_doc_pointer(doc), and switching back would use
        // a dead pointer.
        editor->add_ref_document(first);  // kept alive while another document is shown
        // A created document comes with one reference that belongs to the caller; showing it adds
        // the view's own. It is given back by release_document(doc) further down.
        const EditorDocument doc = editor->create_document();
        QVERIFY(doc != 0);
        editor->set_doc_pointer(doc);
        QCOMPARE(editor->get_doc_pointer(), doc);
        // The line end mode belongs to the document, so a new one has to be given CRLF too.
        // Otherwise Return below could insert a different line end.
        QCOMPARE(editor->send_message(B::SCI_GETEOLMODE), long(B::SC_EOL_CRLF));
        editor->set_text("ab");
        editor->set_sel(2, 2);
        QTest::keyClick(view(), Qt::Key_Return);
        QCOMPARE(editor->get_text(100), QByteArray("ab\r\n"));
        // Releasing the shown document leaves it shown until the editor switches away.
        editor->release_document(doc);
        QCOMPARE(editor->get_doc_pointer(), doc);
        QCOMPARE(editor->get_text(100), QByteArray("ab\r\n"));
        // Takes away the last reference to doc, which is freed here; the pointer must not be used
        // from now on.
        editor->set_doc_pointer(first);
        // Gives back the extra reference from the start. The view still holds its own, so the
        // document stays usable.
        editor->release_document(first);
        QCOMPARE(editor->send_message(B::SCI_GETEOLMODE), long(B::SC_EOL_CRLF));
    }

    void markers_and_fold_levels()
    {
        editor->set_text("a\r\nb\r\nc\r\nd");
        const int handle = editor->marker_add(1, 1);
        QVERIFY(handle >= 0);
        // The result is a bit mask, not a marker number: marker 1 is bit 1, which makes 2.
        QCOMPARE(editor->marker_get(1), 2);
        QCOMPARE(editor->marker_get(0), 0);
        editor->marker_delete(1, 1);
        QCOMPARE(editor->marker_get(1), 0);
        editor->marker_add(2, 1);
        editor->marker_add(3, 1);
        editor->marker_delete_all(1);
        QCOMPARE(editor->marker_get(2) | editor->marker_get(3), 0);
        editor->set_fold_level(0, 9216);
        editor->set_fold_level(1, 1025);
        editor->set_fold_level(2, 1025);
        editor->set_fold_level(3, 1024);
        QCOMPARE(editor->get_fold_level(0), 9216);
        // With -1 the line's own level is used, and the last deeper line after 0 is 2.
        QCOMPARE(editor->get_last_child(0, -1), 2);
        QVERIFY(editor->get_fold_expanded(0));
        editor->toggle_fold(0);
        QVERIFY(!editor->get_fold_expanded(0));
    }

    void bind_event_codes()
    {
        // An unknown code is refused and nothing is stored under it.
        QVERIFY(!editor->bind_event(12345, [](const EditorEventArgs&) { return 1; }));
        QVERIFY(!editor->has_routine(12345));
        int which = 0;
        QVERIFY(editor->bind_event(90001, [&](const EditorEventArgs&) { which = 1; return 0; }));
        // One code holds one routine: the second binding replaces the first, so the click sets 2
        // and the first does not run as well.
        QVERIFY(editor->bind_event(90001, [&](const EditorEventArgs&) { which = 2; return 0; }));
        QTest::mouseClick(text_area(), Qt::LeftButton, {}, QPoint(100, 5));
        QCOMPARE(which, 2);
        // An empty routine removes the binding. The result is false, the same as for an unknown
        // code, so false alone does not mean that something failed.
        QVERIFY(!editor->bind_event(90001, {}));
        QVERIFY(!editor->has_routine(90001));
    }

    void left_button_routine_can_hold_the_press_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("caret_moves");
        QTest::newRow("1 holds back") << 1 << false;
        // Being non-zero is not enough to hold the press back: 2 lets it through just as 0 does.
        QTest::newRow("2 lets through") << 2 << true;
        QTest::newRow("0 lets through") << 0 << true;
    }
    void left_button_routine_can_hold_the_press()
    {
        QFETCH(int, result);
        QFETCH(bool, caret_moves);
        // With no margin left, the press can land on nothing but text.
        editor->set_margin_width_n(0, 0);
        editor->set_margin_width_n(1, 0);
        editor->set_margin_width_n(2, 0);
        editor->set_text("abcdefghijklmnopqrstuvwxyz");
        // The caret starts at 0, so a press that gets through near position 20 must move it away
        // from 0.
        editor->set_sel(0, 0);
        qint64 seen_flags = -1;
        editor->bind_event(90001, [&](const EditorEventArgs& a) { seen_flags = a[0]; return result; });
        const int x = int(editor->send_message(B::SCI_POINTXFROMPOSITION, 0, 20));
        // Three pixels down puts the point inside the line instead of on its top edge.
        const int y = int(editor->send_message(B::SCI_POINTYFROMPOSITION, 0, 20)) + 3;
        QTest::mousePress(text_area(), Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(text_area(), Qt::LeftButton, {}, QPoint(x, y));
        QCOMPARE(seen_flags, qint64(mouse_key_state::left_button));
        QCOMPARE(editor->get_current_pos() != 0, caret_moves);
    }

    // Printable characters reach the character routine before the editor inserts them; Enter
    // and Backspace after the editor has acted; the key-down routine comes first.
    void character_routine_ordering_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("length_seen");
        // The text is "abc", so a length of 3 means that the character is not in yet. After Enter
        // it is 5, as CRLF adds two bytes, and after Backspace 2.
        QTest::newRow("letter before") << int(Qt::Key_A) << "a" << int('a') << 3;
        QTest::newRow("dot before") << int(Qt::Key_Period) << "." << int('.') << 3;
        QTest::newRow("enter after") << int(Qt::Key_Return) << "\r" << 13 << 5;
        QTest::newRow("backspace after") << int(Qt::Key_Backspace) << "\b" << 8 << 2;
    }
    void character_routine_ordering()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(int, length_seen);
        editor->set_text("abc");
        editor->set_sel(3, 3);
        QStringList order;
        int seen_code = -1, seen_length = -1;
        editor->bind_event(90006, [&](const EditorEventArgs& a) {
            order << QStringLiteral("down:%1").arg(a[0]);
            return 0;
        });
        editor->bind_event(90005, [&](const EditorEventArgs& a) {
            order << QStringLiteral("char");
            seen_code = int(a[0]);
            seen_length = editor->get_length();
            return 0;
        });
        // Built by hand so that the event carries exactly the text of the row, and sent straight
        // to the widget, which does not depend on the window being active.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(view(), &press);
        QCOMPARE(seen_code, code);
        QCOMPARE(seen_length, length_seen);
        // Two entries mean that each routine ran once. As the first is the key-down, the second
        // must be the character.
        QCOMPARE(order.size(), 2);
        QVERIFY(order.first().startsWith("down:"));
    }

    void character_routine_can_hold_a_character()
    {
        editor->set_text("");
        // The answer is given per character: x is held back and the letters around it still go in.
        editor->bind_event(90005, [](const EditorEventArgs& a) { return a[0] == 'x' ? 1 : 0; });
        QTest::keyClicks(view(), "axb");
        QCOMPARE(editor->get_text(100), QByteArray("ab"));
    }

    void key_down_routine_holds_enter_but_not_its_character()
    {
        editor->set_text("ab");
        editor->set_sel(2, 2);
        int chars = 0;
        // Holding the key down stops the line break itself, but the character routine is still
        // told about code 13. A routine that counts or reacts to Enter there must not assume that
        // the text has changed.
        editor->bind_event(90006, [](const EditorEventArgs& a) { return a[0] == 13 ? 1 : 0; });
        editor->bind_event(90005, [&](const EditorEventArgs& a) { chars += a[0] == 13; return 0; });
        QTest::keyClick(view(), Qt::Key_Return);
        QCOMPARE(editor->get_text(100), QByteArray("ab"));
        QCOMPARE(chars, 1);
    }

    void input_method_commit_goes_through_the_character_routine()
    {
        editor->set_text("");
        QList<qint64> codes;
        QList<int> lengths;
        // A commit of several characters calls the routine once for each, with Unicode values and
        // not GBK codes.
        editor->bind_event(90005, [&](const EditorEventArgs& a) {
            codes << a[0];
            lengths << editor->get_length();
            return a[0] == 0x6587 ? 1 : 0;  // holds back 文
        });
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("中文字"));
        QApplication::sendEvent(view(), &commit);
        QCOMPARE(codes, (QList<qint64>{0x4E2D, 0x6587, 0x5B57}));
        // The length is 0 in all three calls: the routine is asked about the whole commit before
        // anything is inserted. It therefore cannot find the earlier characters of the same commit
        // in the document.
        QCOMPARE(lengths, (QList<int>{0, 0, 0}));
        QCOMPARE(editor->get_text_range(0), gbk("中字"));
    }

    void modified_routine_gets_gbk_text_and_utf8_length()
    {
        editor->set_text("");
        QByteArray text;
        qint64 length = -1, type = 0;
        editor->bind_event(10613, [&](const EditorEventArgs& a) {
            // The type is a set of flags, and one change can send several notifications. Without
            // this test a later one could overwrite the values of the insertion.
            if (a[1] & B::SC_MOD_INSERTTEXT) {
                text = a.text();
                length = a[3];
                type = a[1];
            }
            return 0;
        });
        editor->add_text(gbk("中"));
        QCOMPARE(text, gbk("中"));
        QCOMPARE(text.size(), 2);
        // The length counts the document's UTF-8 bytes, while the text was converted to GBK: 3
        // against 2. It must not be used as the size of a.text().
        QCOMPARE(length, 3);
        QVERIFY(type & B::SC_MOD_INSERTTEXT);
    }

    void tab_replaces_the_selection_data()
    {
        QTest::addColumn<bool>("use_tabs");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QByteArray>("expected");
        // The selection abc gives way to four blanks, the full tab width. Filling up to the next
        // tab stop from column 1 would have taken three.
        QTest::newRow("blanks") << false << int(Qt::NoModifier) << QByteArray("x    y");
        QTest::newRow("tab") << true << int(Qt::NoModifier) << QByteArray("x\ty");
        QTest::newRow("ctrl not handled") << false << int(Qt::ControlModifier) << QByteArray("xabcy");
    }
    void tab_replaces_the_selection()
    {
        QFETCH(bool, use_tabs);
        QFETCH(int, modifiers);
        QFETCH(QByteArray, expected);
        editor->set_text("xabcy");
        editor->set_tab_width(4);
        editor->send_message(B::SCI_SETUSETABS, use_tabs ? 1 : 0);
        // Sets Scintilla's own focus flag, so the Tab handling does not hang on whether the test
        // window gets the real focus.
        editor->send_message(B::SCI_SETFOCUS, 1);
        editor->set_sel(1, 4);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::KeyboardModifiers(modifiers), "\t");
        QApplication::sendEvent(view(), &press);
        QCOMPARE(editor->get_text(100), expected);
    }

    void tab_handling_off_applies_to_every_editor()
    {
        EditorComponent other;
        // The last argument switches the Tab handling off through a flag shared by the class, so
        // creating this second editor changes the first one too.
        other.create(window.get(), 0, 0, 100, 100, 1);
        QVERIFY(EditorComponent::tab_handling_off());
        editor->set_text("xabcy");
        editor->send_message(B::SCI_SETUSETABS, 0);
        editor->send_message(B::SCI_SETFOCUS, 1);
        editor->set_sel(1, 4);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
        QApplication::sendEvent(view(), &press);
        // Rules out the four blanks and nothing more; what Scintilla does with Tab by itself is
        // left open.
        QVERIFY(editor->get_text(100) != QByteArray("x    y"));
        // The shared flag outlives both editors, so it is put back. A second create() on the same
        // component is enough for that.
        other.create(window.get(), 0, 0, 100, 100, 0);
        QVERIFY(!EditorComponent::tab_handling_off());
    }

    void builtin_menu_greys_what_cannot_run()
    {
        editor->set_text("abc");
        // set_text can be undone, so without this 撤销 would be enabled.
        editor->empty_undo_buffer();
        // The caret is at the end with nothing selected: there is nothing to cut or copy, and no
        // character after it to delete.
        editor->set_sel(3, 3);
        QMenu* menu = editor->make_builtin_context_menu();
        QStringList enabled, greyed;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                (a->isEnabled() ? enabled : greyed) << a->text();
        QCOMPARE(enabled, (QStringList{"粘贴", "全选"}));
        QCOMPARE(greyed, (QStringList{"撤销", "重做", "剪切", "复制", "删除"}));
        editor->set_sel(0, 0);  // a character at the caret: 删除 can run
        // The menu is made again after the caret has moved, and the earlier pointer is not used
        // any more.
        menu = editor->make_builtin_context_menu();
        for (QAction* a : menu->actions())
            if (a->text() == "删除")
                QVERIFY(a->isEnabled());
    }

    void menu_command_routine_can_keep_the_builtin_command()
    {
        editor->set_text("abc");
        editor->set_sel(0, 3);
        // Here 0 holds the command back and 1 lets it run, the reverse of the mouse and key
        // routines, where 1 holds back.
        editor->bind_event(21000, [](const EditorEventArgs& a) { return a[0] == 106 ? 0 : 1; });
        editor->run_menu_command(106);  // held: nothing deleted
        QCOMPARE(editor->get_text(10), QByteArray("abc"));
        // Unbinding brings the built-in command back; with no routine, 106 deletes the selection.
        editor->bind_event(21000, {});
        editor->run_menu_command(106);
        QCOMPARE(editor->get_text(10), QByteArray(""));
    }

    void context_menu_mode_zero_shows_nothing()
    {
        QCOMPARE(editor->context_menu_mode(), 0);
        bool handled = false;
        // In mode 0 the request is reported as handled although no menu appears, which keeps the
        // editing component from showing its own.
        editor->show_context_menu(QPoint(0, 0), &handled);
        QVERIFY(handled);
        // The result is false, yet the new mode takes effect: the next request is no longer
        // reported as handled.
        QVERIFY(!editor->set_context_menu(5));
        editor->show_context_menu(QPoint(0, 0), &handled);
        QVERIFY(!handled);  // the editing component shows its own menu
    }

    void dwell_routine_gets_start_and_end()
    {
        QList<qint64> fourth;
        editor->bind_event(20300, [&](const EditorEventArgs& a) { fourth << a[3]; return 0; });
        // The signals are emitted directly, so there is no waiting for a resting mouse. Start and
        // end share code 20300, and the fourth value is what tells them apart: 0 for the start, 1
        // for the end.
        emit editor->editor_handle()->SCN_DWELLSTART(3, 10, 12);
        emit editor->editor_handle()->SCN_DWELLEND(3, 10, 12);
        QCOMPARE(fourth, (QList<qint64>{0, 1}));
    }
};

QTEST_MAIN(TestEditorComponent)
#include "test_editor_component.moc"
