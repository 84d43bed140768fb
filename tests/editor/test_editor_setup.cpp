// The main code editor's set-up: colours from style.dat, margins, bookmarks, folding, the
// project-modified rule and restyling.
#include "common/gbk_codec.h"
#include "editor/code_editor_setup.h"
#include "editor/editor_component.h"
#include "editor/editor_style.h"
#include "editor/editor_style_apply.h"

#include <Qsci/qsciscintillabase.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qiv;
using B = QsciScintillaBase;

// Runs the real set-up before each test, with callbacks that do nothing but count. Colours are
// Scintilla's numbers with red in the lowest byte: 255 is red, 65280 green and 16711680 blue.
// Reading them as RGB would swap red and blue.
class TestEditorSetup : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window;
    std::unique_ptr<EditorComponent> editor;
    // Lives as long as the test object, so a style file written by one test would still be there
    // for the next; init() removes it for that reason.
    QTemporaryDir dir;
    int modified_marks = 0;
    int edit_menus = 0;

    long fore(int style) { return editor->send_message(B::SCI_STYLEGETFORE, style); }
    long back(int style) { return editor->send_message(B::SCI_STYLEGETBACK, style); }
    QString style_path() { return dir.filePath("style.dat"); }

private slots:
    void init()
    {
        // Must come before the set-up, which is given this path. With no file there, the tests
        // start from the built-in defaults.
        QFile::remove(style_path());
        window = std::make_unique<QWidget>();
        editor = std::make_unique<EditorComponent>();
        modified_marks = 0;
        edit_menus = 0;
        CodeEditorSetup setup;
        setup.style_path = style_path();
        setup.keywords = {QString::fromUtf8("事件 结束 "), QString::fromUtf8("弹出提示 "), QString::fromUtf8("真 假 ")};
        // The callbacks hold this object's address and count in its members, so they stay valid
        // for as long as the editor can call them.
        setup.mark_project_modified = [this] { ++modified_marks; };
        setup.show_edit_menu = [this] { ++edit_menus; };
        set_up_code_editor(*editor, window.get(), setup);
        window->show();
    }
    void cleanup()
    {
        editor.reset();
        window.reset();
    }

    void defaults_without_style_file()
    {
        QVERIFY(editor->utf8_mode());
        // Lexer 8 is served by the editor's own Qiv lexer through container lexing.
        QCOMPARE(editor->send_message(B::SCI_GETLEXER), long(B::SCLEX_CONTAINER));
        QCOMPARE(fore(0), 0L);
        QCOMPARE(back(0), 16777215L);
        QCOMPARE(fore(1), 32768L);
        QCOMPARE(fore(3), 16711680L);
        QCOMPARE(fore(4), 8421376L);
        QCOMPARE(fore(2), 128L);
        QCOMPARE(fore(6), 128L);
        QCOMPARE(fore(5), 255L);
        QCOMPARE(fore(8), 16746496L);
        QCOMPARE(fore(34), 255L);
        QCOMPARE(back(34), 65280L);
        QCOMPARE(editor->send_message(B::SCI_GETCARETLINEBACK), 13369041L);
        QCOMPARE(fore(33), 16777215L);
        QCOMPARE(back(33), 8421376L);
        QCOMPARE(editor->send_message(B::SCI_STYLEGETSIZE, 32), 9L);
        QCOMPARE(editor->send_message(B::SCI_STYLEGETSIZE, 33), 10L);
        QCOMPARE(editor->send_message(B::SCI_GETTABWIDTH), 4L);
        QCOMPARE(editor->send_message(B::SCI_GETCARETWIDTH), 2L);
        QCOMPARE(editor->context_menu_mode(), 0);
        QVERIFY(!EditorComponent::tab_handling_off());
    }

    void margins()
    {
        QCOMPARE(editor->send_message(B::SCI_GETMARGINTYPEN, 0), long(B::SC_MARGIN_SYMBOL));
        // A margin mask has one bit per marker: 2 is marker 1, the bookmark, and the 1 of the
        // number margin is marker 0.
        QCOMPARE(editor->send_message(B::SCI_GETMARGINMASKN, 0), 2L);
        QCOMPARE(editor->send_message(B::SCI_GETMARGINSENSITIVEN, 0), 1L);
        QCOMPARE(editor->send_message(B::SCI_GETMARGINTYPEN, 1), long(B::SC_MARGIN_NUMBER));
        QCOMPARE(editor->send_message(B::SCI_GETMARGINMASKN, 1), 1L);
        // The folder mask uses the top bit of 32. Both sides are cut to quint32 so that a sign
        // extension in long cannot make equal masks differ.
        QCOMPARE(quint32(editor->send_message(B::SCI_GETMARGINMASKN, 2)), quint32(B::SC_MASK_FOLDERS));
        QCOMPARE(editor->send_message(B::SCI_GETMARGINSENSITIVEN, 2), 1L);
        for (int m = 0; m < 3; ++m)
            QCOMPARE(editor->get_margin_width_n(m), 15);
    }

    void line_number_margin_follows_the_line_count_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("width");
        // The width is 7 for each digit plus 7: 9 lines give 14, 10 lines give 21 and 100 lines
        // give 28. The steps are placed where a digit is added.
        QTest::newRow("9 lines") << 9 << 14;
        QTest::newRow("10 lines") << 10 << 21;
        QTest::newRow("100 lines") << 100 << 28;
    }
    void line_number_margin_follows_the_line_count()
    {
        QFETCH(int, lines);
        QFETCH(int, width);
        QByteArray text;
        // Starts at 1 because a text with n line ends has n + 1 lines.
        for (int i = 1; i < lines; ++i)
            text += "\r\n";
        editor->set_text(text);
        QCOMPARE(editor->get_line_count(), lines);
        QCOMPARE(editor->get_margin_width_n(1), width);
    }

    void what_marks_the_project_modified()
    {
        editor->set_text("abc\r\ndef");
        // Loading a text through set_text counts as a change too, so the counter is cleared before
        // the part that must stay silent.
        QVERIFY(modified_marks > 0);
        modified_marks = 0;
        editor->marker_add(1, 1);
        editor->marker_delete(1, 1);
        editor->set_fold_level(0, 9216);
        editor->set_indicator_current(1);
        editor->indicator_fill_range(0, 2);
        // Styling the whole text sends notifications of its own; if they counted, merely showing
        // code would mark the project as modified.
        editor->send_message(B::SCI_COLOURISE, 0, -1);
        QCOMPARE(modified_marks, 0);
        QTest::keyClicks(editor->editor_handle(), "x");
        QVERIFY(modified_marks > 0);
        modified_marks = 0;
        editor->undo();
        // Undo counts as a change, even though it brings back the earlier text.
        QVERIFY(modified_marks > 0);
    }

    void modification_types_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("marks");
        // The values are sums of Scintilla's flags: 20 is a style change, 4, with the user flag,
        // 16. In the same way 520 is marker 512 plus fold 8, and 16400 is indicator 16384 plus 16.
        QTest::newRow("restyle") << 20 << false;
        QTest::newRow("marker") << 512 << false;
        QTest::newRow("marker and fold") << 520 << false;
        QTest::newRow("indicator") << 16400 << false;
        QTest::newRow("insert by user") << 0x11 << true;
        QTest::newRow("delete by user") << 0x12 << true;
        // The style flag alone does mark the project, while 20 does not, so the rule cannot be
        // reduced to looking for the insert and delete bits.
        QTest::newRow("restyle without user flag") << 4 << true;
    }
    void modification_types()
    {
        QFETCH(int, type);
        QFETCH(bool, marks);
        QCOMPARE(modification_changes_text(type), marks);
    }

    void bookmark_margin_toggles_the_arrow()
    {
        editor->set_text("a\r\nb\r\nc");
        // The handler gets a text position, not a line number, so the line is turned into its
        // start first.
        const int position = editor->position_from_line(1);
        handle_editor_margin_click(*editor, 0, position, 0);
        QCOMPARE(editor->marker_get(1), 2);
        // The same click again takes the marker away, so the mask returns from 2 to 0.
        handle_editor_margin_click(*editor, 0, position, 0);
        QCOMPARE(editor->marker_get(1), 0);
        handle_editor_margin_click(*editor, 1, position, 0);  // line numbers: nothing
        QCOMPARE(editor->marker_get(1), 0);
        // Through the notification, as the click arrives.
        emit editor->editor_handle()->SCN_MARGINCLICK(editor->position_from_line(2), 0, 0);
        // The signal carries the position first and the margin last, whereas the handler called
        // above takes the margin first. A mix-up would compile, as they are all integers.
        QCOMPARE(editor->marker_get(2), 2);
    }

    void fold_margin_folds_and_boxes_the_head()
    {
        editor->set_text(gbk_encode(QString::fromUtf8("过程 甲()\r\n\t乙()\r\n结束 过程\r\n")));
        editor->set_fold_level(0, 9216);
        editor->set_fold_level(1, 1025);
        editor->set_fold_level(2, 1025);
        editor->set_fold_level(3, 1024);
        handle_editor_margin_click(*editor, 2, 0, 0);
        QVERIFY(!editor->get_fold_expanded(0));
        // Folding also fills indicator 1 over the head, which gives the box; opening the fold has
        // to clear it again, as the last check shows.
        QCOMPARE(editor->send_message(B::SCI_INDICATORVALUEAT, 1, 0), 1L);
        QCOMPARE(editor->send_message(B::SCI_INDICGETSTYLE, 1), long(B::INDIC_ROUNDBOX));
        QCOMPARE(editor->send_message(B::SCI_INDICGETFORE, 1), long(0xFF0090));
        handle_editor_margin_click(*editor, 2, 0, 0);
        QVERIFY(editor->get_fold_expanded(0));
        QCOMPARE(editor->send_message(B::SCI_INDICATORVALUEAT, 1, 0), 0L);
    }

    void right_button_release_pops_the_edit_menu_and_goes_on()
    {
        QTest::mouseClick(editor->editor_handle()->viewport(), Qt::RightButton, {}, QPoint(60, 5));
        // One click, one menu: the press and the release together must not call the callback
        // twice.
        QCOMPARE(edit_menus, 1);
    }

    void restyle_reads_the_style_file()
    {
        QFile f(style_path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(style_scheme_text(2));
        f.close();
        // The set-up has already run without a file, so what changes from here on comes from
        // restyling alone.
        apply_code_editor_style(*editor, style_path(), {});
        QCOMPARE(editor->send_message(B::SCI_GETCARETFORE), 12632256L);
        QCOMPARE(back(0), 2955535L);
        // The background of scheme 2 reaches the other styles as well, not just style 0.
        QCOMPARE(back(5), 2955535L);
        QCOMPARE(fore(11), 16711680L);
        QCOMPARE(editor->send_message(B::SCI_STYLEGETSIZE, 32), 9L);  // 字体大小 never reaches it
        // Still the value from the set-up: restyling leaves the line number style alone.
        QCOMPARE(fore(33), 16777215L);  // line numbers wait for the next start
    }

    void java_restyle()
    {
        // No style file exists at this point, so these are the defaults of the Java style.
        apply_java_editor_style(*editor, style_path());
        QCOMPARE(editor->send_message(B::SCI_GETLEXER), long(B::SCLEX_CPP));
        QCOMPARE(back(34), 65535L);
        // Style numbers belong to the lexer: 2 is 32768 here but 128 in the Qiv set-up, so the two
        // colour tables cannot be shared.
        QCOMPARE(fore(2), 32768L);
        QCOMPARE(fore(9), 255L);
        QCOMPARE(editor->send_message(B::SCI_STYLEGETCHARACTERSET, 0), 134L);
        QCOMPARE(editor->send_message(B::SCI_STYLEGETSIZE, 32), 12L);
    }
};

QTEST_MAIN(TestEditorSetup)
#include "test_editor_setup.moc"
