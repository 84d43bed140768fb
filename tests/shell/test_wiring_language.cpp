// The language services through the main window: the fold levels of modules opened from a
// project file, the fold-all command, and Enter typed in the code editor.
#include "test_wiring_fixture.h"
#include "support/editor_text.h"
#include "support/file_bytes.h"
#include "support/small_file_system.h"

#include "editor/block_folding.h"
#include "shell/wiring_language.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QShortcut>
#include "common/widgets/banded_scroll_bar_style.h"
#include "editor/completion_list.h"
#include "editor/library_icons.h"
#include "editor/completion.h"
#include "editor/class_library_catalogue.h"
#include <QScrollBar>
#include <QPixmapCache>
#include "editor/interface_functions.h"
#include "common/gbk_codec.h"
#include "shell/project_services.h"
#include "shell/project_tree_model.h"
#include <QBackingStore>
#include <QPainter>
#include <QTemporaryDir>
#include <Qsci/qsciscintillabase.h>

using namespace qiv;

namespace {
QByteArray module_text()
{
    return QByteArray("事件 窗口1.创建完毕()\r\n\t变量 甲 为 整数\r\n结束 事件\r\n\r\n函数 乙()\r\n\t返回 1\r\n结束 函数\r\n");
}
using qiv::test::editor_text;
}  // namespace

// QtTest runs init and cleanup around every test and every data row, so each starts with a new
// program folder, IDE and project. Tests can therefore replace hooks such as ask_text or set_icons
// without putting the old ones back.
class TestWiringLanguage : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> session;
    // Valid between init and cleanup; outside them the pointer is empty.
    DesignerSession& s() { return *session; }
    EditorComponent& editor() { return s().window().code_editor(); }
    CompletionListView* list() { return s().completion_list(); }
    // The widget that takes the editor's key events. Mouse clicks and pictures go to its viewport
    // instead, as with other Qt scroll areas.
    QWidget* view() { return editor().editor_handle(); }
    // Enters text the way an input method does, which is how Chinese names get in: a QTest key
    // click sends single keys. The whole string arrives in one event, and sendEvent returns after
    // it has been handled, so the caller can look at the text at once.
    void commit(const QString& text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(view(), &event);
    }
    QStringList list_texts() { return s().completion_names(); }
    // Leaves an empty document with the keyboard focus in the editor. Tests that need other text
    // set it after this call or type it in.
    void start_typing()
    {
        editor().set_text_bytes("");
        editor().grab_focus();
        view()->setFocus();
    }
    LanguageServices* language() { return s().session->language.get(); }

private slots:
    void init()
    {
        session = std::make_unique<DesignerSession>();
        // When this fails in init, QtTest skips the test function itself, so the tests need not
        // check for an open project again.
        QVERIFY(s().new_project_on_code_page());
    }
    // Takes the IDE down before the next init builds another, so two sessions do not exist side by
    // side.
    void cleanup() { session.reset(); }

    // Saves and reopens the project so that the fold levels checked come from opening the file,
    // not from the text having been set in the running editor.
    void modules_opened_from_a_file_fold()
    {
        editor().set_text_bytes(module_text());
        s().window().action(QStringLiteral("保存(&S)"))->trigger();
        s().reopen();
        s().window().select_design_code_page(1, false);
        // The text has to survive the round trip byte for byte; otherwise the line numbers below
        // would mean nothing.
        QCOMPARE(editor_text(editor()), module_text());
        // In Scintilla's fold levels 0x400 is the base and 0x2000 marks a fold header. A routine's
        // first line is thus 0x2000 + 0x400 = 0x2400, its body and its closing line are one deeper
        // at 0x401, and the blank line and the empty last line are back at 0x400.
        const int expected[] = {0x2400, 0x401, 0x401, 0x400, 0x2400, 0x401, 0x401, 0x400};
        for (int line = 0; line < 8; ++line)
            QVERIFY2((editor().get_fold_level(line) & 0x3FFF) == expected[line], qPrintable(QString::number(line)));
    }

    void fold_all_command_and_its_reset_by_saving()
    {
        editor().set_text_bytes(module_text());
        // The text was set by the program, not typed or opened, so the levels are worked out here
        // before the command is used on them.
        update_code_fold_levels(editor());
        QAction* fold = s().window().action(QStringLiteral("折叠或展开(&X)"));
        QVERIFY(fold->isEnabled());
        // The shortcut's object name is "快捷键_" followed by the command's caption, ampersand part
        // included.
        auto* key = s().window().findChild<QShortcut*>(QStringLiteral("快捷键_折叠或展开(&X)"));
        QVERIFY(key);
        QCOMPARE(key->key(), QKeySequence(Qt::CTRL | Qt::Key_L));
        // Emitting the signal runs what Ctrl+L runs, without depending on the window being active
        // to receive a key press.
        emit key->activated();
        QVERIFY(!editor().get_fold_expanded(0));
        QVERIFY(!editor().get_fold_expanded(4));
        // The state remembers that everything was folded; saving sets it back to 0, as checked at
        // the end.
        QCOMPARE(language()->fold_all_state, 1);
        s().window().action(QStringLiteral("保存(&S)"))->trigger();
        QCOMPARE(language()->fold_all_state, 0);
    }

    // Enter at the end of a routine's header, with no closing line yet, adds an indented empty
    // line and the matching 结束 line.
    void enter_in_the_code_editor_closes_the_routine()
    {
        editor().set_text_bytes("事件 窗口1.创建完毕()");
        // Positions are byte offsets in the UTF-8 text, so the end is taken from get_length rather
        // than from a count of characters.
        editor().set_sel(editor().get_length(), editor().get_length());
        editor().grab_focus();
        QTest::keyClick(editor().editor_handle(), Qt::Key_Return);
        QCOMPARE(QString::fromUtf8(editor_text(editor())), QStringLiteral("事件 窗口1.创建完毕()\r\n\t\r\n结束 事件"));
        // A click brings the fold levels up to date.
        QTest::mouseClick(editor().editor_handle()->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
        // The header flag appears although update_code_fold_levels was not called here: the click
        // did it.
        QCOMPARE(editor().get_fold_level(0) & 0x3FFF, 0x2400);
    }

    // Follows one completion from the dot to the call tip: mode B lists all members, a letter
    // switches to mode C with the filtered ones, and the commit replaces the typed letter with the
    // chosen name.
    void members_after_a_dot_then_filtered_and_committed()
    {
        start_typing();
        const QString window = s().project().current_window_name;
        QVERIFY(!window.isEmpty());
        commit(window);
        // The dot is sent as a key, not as part of the committed text, because it is what opens
        // the member list.
        QTest::keyClick(view(), Qt::Key_Period);
        QVERIFY(list()->isVisible());
        QCOMPARE(language()->completion->mode, QStringLiteral("B"));
        QCOMPARE(list_texts().value(0), QStringLiteral("宽度"));  // tree order, unfiltered
        QCOMPARE(list()->currentRow(), 0);
        QTest::keyClick(view(), Qt::Key_G);
        QCOMPARE(language()->completion->mode, QStringLiteral("C"));
        // The letter g matches the first letters of the names' pinyin: gao du and guan bi.
        QCOMPARE(list_texts(), (QStringList{"高度", "关闭"}));  // equal lengths keep tree order
        // Down moves the focus into the list; Enter there commits the method with its brackets.
        QTest::keyPress(view(), Qt::Key_Down);  // its release reaches the list, which has the focus
        // The list opened on row 0, so one Down both gave it the focus and moved it on to row 1.
        QCOMPARE(list()->currentRow(), 1);
        // QCOMPARE needs both sides to have the same type, hence the cast to QWidget*.
        QCOMPARE(s().window().focusWidget(), static_cast<QWidget*>(list()));
        QTest::keyClick(list(), Qt::Key_Return);
        // Lets queued events run before the result is looked at.
        QCoreApplication::processEvents();
        QVERIFY(!list()->isVisible());
        // The typed "g" is gone: the commit replaces the word after the dot and does not append to
        // it.
        QCOMPARE(QString::fromUtf8(editor_text(editor())), window + QStringLiteral(".关闭()"));
        // One before the end is the place between the two brackets, where arguments would be
        // typed.
        QCOMPARE(editor().get_current_pos(), editor().get_length() - 1);
        QVERIFY(editor().send_message(QsciScintillaBase::SCI_CALLTIPACTIVE));  // the method's call tip
        // Releasing Ctrl closes the tip; releasing an arrow puts the description into the hint box.
        QTest::keyRelease(view(), Qt::Key_Control);
        // The tip has to close on the release of Ctrl alone; no key that changes the text was
        // sent.
        QVERIFY(!editor().send_message(QsciScintillaBase::SCI_CALLTIPACTIVE));
        // Counted in bytes from the end: two for the brackets and three for 闭 in UTF-8 make 5.
        editor().set_sel(editor().get_length() - 5, editor().get_length() - 5);  // between 关 and 闭
        // A release without a press leaves the caret where it was set, so the hint is about the
        // word around that place.
        QTest::keyRelease(view(), Qt::Key_Left);
        // Six characters cover the kind, the full-width colon, the name and the opening bracket;
        // the rest of the description is left unchecked.
        QCOMPARE(s().window().control<QPlainTextEdit>(QStringLiteral("编辑框_提示信息"))->toPlainText().left(6),
                 QStringLiteral("方法：关闭("));
    }

    // With the list open, Enter belongs to the completion even when the editor still has the
    // focus. The first row, 宽度, is committed without brackets, and no CR LF may follow it.
    void enter_in_the_editor_commits_without_a_line_break()
    {
        start_typing();
        commit(s().project().current_window_name);
        QTest::keyClick(view(), Qt::Key_Period);
        QVERIFY(list()->isVisible());
        QTest::keyClick(view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(QString::fromUtf8(editor_text(editor())), s().project().current_window_name + QStringLiteral(".宽度"));
        QVERIFY(!list()->isVisible());
    }

    void up_wraps_and_the_list_commits_at_the_typed_place()
    {
        start_typing();
        commit(s().project().current_window_name);
        QTest::keyClick(view(), Qt::Key_Period);
        // A press without its release, since the press hands the focus to the list and a real
        // release would no longer reach the editor.
        QTest::keyPress(view(), Qt::Key_Up);  // from the first item to the last; the caret moved too
        QCOMPARE(list()->currentRow(), list()->count() - 1);
        // Read before the commit, after which the list can no longer be asked for it.
        const QString last = list()->current_text();
        QTest::keyClick(list(), Qt::Key_Down);  // from the last back to the first
        QCOMPARE(list()->currentRow(), 0);
        QTest::keyClick(list(), Qt::Key_Up);
        // Space commits like Enter. The name has to land after the dot even though the caret has
        // moved, and it gets brackets, unlike the 宽度 committed in the test before.
        QTest::keyClick(list(), Qt::Key_Space);
        QCOMPARE(QString::fromUtf8(editor_text(editor())), s().project().current_window_name + "." + last + "()");
    }

    // Goes back and forth between the two widgets: the focus moves into the list, a letter typed
    // there lands in the editor and narrows the list, and Backspace widens it again.
    void typing_in_the_list_goes_on_in_the_editor_and_backspace_filters_again()
    {
        start_typing();
        commit(s().project().current_window_name);
        QTest::keyClick(view(), Qt::Key_Period);
        QTest::keyClick(view(), Qt::Key_G);
        QCOMPARE(list()->count(), 2);
        // Icons by kind: 6 a property, 8 a method, from the completion icons.
        QVERIFY(!list()->row(0)->icon.isNull());
        // Gives the list the focus, so the next key really starts there.
        QTest::keyPress(view(), Qt::Key_Down);
        QTest::keyClick(list(), Qt::Key_B);  // goes to the editor at the typed place
        QCoreApplication::processEvents();
        QCOMPARE(QString::fromUtf8(editor_text(editor())), s().project().current_window_name + ".gb");
        QVERIFY(list()->isVisible());
        // "gb" fits guan bi but not gao du, so one of the two entries is left.
        QCOMPARE(list_texts(), QStringList{"关闭"});
        QTest::keyClick(view(), Qt::Key_Backspace);
        QCOMPARE(list_texts(), (QStringList{"高度", "关闭"}));
        // Leaves the name and its dot. The full member list opened by typing the dot does not come
        // back when the word is deleted.
        QTest::keyClick(view(), Qt::Key_Backspace);  // the word is gone
        QVERIFY(!list()->isVisible());
    }

    // What the list shows as the user types on: the entries of the three catalogues in the
    // filter's order, with their kinds and the icons of those kinds, one column as wide as the
    // count allows (160 up to ten rows, 143 beside the scroll bar).
    void listed_entries_their_order_icons_and_column_data()
    {
        // The characters sent one by one. A leading dot has the test put the window's name in
        // front of it, and \b stands for the Backspace key.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("many");  // more than ten rows
        QTest::newRow("one letter") << "x" << true;
        QTest::newRow("typed on") << "xi" << false;
        QTest::newRow("three letters") << "xia" << false;
        QTest::newRow("the window's name") << "ck" << false;
        QTest::newRow("another first letter") << "d" << true;
        QTest::newRow("two letters") << "sh" << true;
        QTest::newRow("backspace filters again") << "xia\b" << false;
        // "shx" matches nothing and hides the list; Backspace leads back to "sh", which must list
        // more than ten rows as it does in the row above.
        QTest::newRow("back from no match") << "shx\b" << true;
        // A bare dot takes the unfiltered members in tree order; with a letter after it the same
        // members go through the filter.
        QTest::newRow("members after a dot") << "." << true;
        QTest::newRow("members filtered") << ".g" << false;
    }
    // Works out the expected entries with the completion's own functions and compares them with
    // the shown list. It thus checks what reaches the list, not whether the filter's choice is
    // right.
    void listed_entries_their_order_icons_and_column()
    {
        QFETCH(QString, typed);
        QFETCH(bool, many);
        start_typing();
        QString members_of;
        if (typed.startsWith(QLatin1Char('.'))) {
            members_of = s().project().current_window_name;
            // Commits the name alone; the dot itself is typed by the loop below, so it arrives as
            // a key.
            commit(members_of);
        }
        // The data rows hold plain ASCII, so toLatin1 loses nothing.
        for (const QChar c : typed) {
            if (c == QLatin1Char('\b')) QTest::keyClick(view(), Qt::Key_Backspace);
            else QTest::keyClick(view(), c.toLatin1());
        }
        QVERIFY(list()->isVisible());
        std::vector<CompletionEntry> expected;
        // The part after the last dot, or the whole text when there is none: for a name followed
        // by ".g" it is "g", and for "xia\b" it is "xi". Reading it back from the editor accounts
        // for the Backspaces.
        const QString word = QString::fromUtf8(editor_text(editor())).section(QLatin1Char('.'), -1);
        if (typed == QStringLiteral(".")) {
            // The members are looked up under the class name 窗口, not under the name of the
            // project's window that was typed.
            expected = class_members(s().session->catalogue->library_tree(), QStringLiteral("窗口"));
        } else if (!members_of.isEmpty()) {
            // The filter takes its candidates as catalogue text, so the members are first written
            // out as catalogue lines.
            QString lines;
            for (const CompletionEntry& m : class_members(s().session->catalogue->library_tree(), QStringLiteral("窗口")))
                lines += completion_catalogue_line(m.name, m.kind);
            expected = filter_completion_candidates(word, lines);
        } else {
            // The three catalogues are joined as components, local names, library. Keep this
            // order: entries the filter ranks alike can depend on it.
            expected = filter_completion_candidates(word, language()->component_catalogue + language()->completion->local_catalogue() +
                                                              s().session->catalogue->library_catalogue());
        }
        QCOMPARE(list()->count(), int(expected.size()));
        // Guards the data rows: if the class library changes so that a count crosses ten, this
        // fails before the width checks give a confusing answer.
        QCOMPARE(list()->count() > 10, many);
        QCOMPARE(list()->currentRow(), 0);
        // The 17 pixels of difference are the room left to the vertical scroll bar.
        const int column = many ? 143 : 160;
        for (int row = 0; row < list()->count(); ++row) {
            const QModelIndex item = list()->model()->index(row, 0);
            const CompletionEntry& entry = expected[size_t(row)];
            QCOMPARE(item.data().toString(), entry.name);
            QCOMPARE(item.data(Qt::UserRole).toInt(), entry.kind);
            // Kinds below 12 have pictures of their own; from 12 on the kind is a component's
            // picture number plus 12, so kind 15 stands for component picture 3.
            const QIcon icon = entry.kind < 12 ? QIcon(library_node_kind_pixmap(entry.kind))
                                               : s().window().component_kind_images().icon(entry.kind - 12);
            // QIcon has no comparison, so both are drawn at 16 by 16 and compared pixel by pixel.
            QCOMPARE(item.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage(), icon.pixmap(16, 16).toImage());
            QCOMPARE(list()->sizeHintForIndex(list()->model()->index(row, 0)).width(), column);
            // The drawn cell may be wider than its size hint but not narrower.
            QVERIFY(list()->visualRect(item).width() >= column);
        }
        QVERIFY(!list()->horizontalScrollBar()->isVisible());
        // Without the scroll bar the cell has to be exactly as wide as the column.
        if (!many) QCOMPARE(list()->visualRect(list()->model()->index(0, 0)).width(), 160);
    }

    // The list shows the rows the completion keeps: when they are forgotten (new icons, new
    // catalogues) the shown list lets go of them at once, and the next key lists rows made anew.
    void forgotten_rows_leave_the_list()
    {
        start_typing();
        QTest::keyClick(view(), Qt::Key_X);
        QVERIFY(list()->isVisible());
        QVERIFY(list()->count() > 0);
        QPixmap red(16, 16);
        red.fill(Qt::red);
        // The pixmap is captured by copy because the completion keeps this function after the
        // test's own variable has gone. It returns the same icon for any kind, so rows made anew
        // are easy to tell from old ones.
        language()->completion->set_icons([red](int) { return QIcon(red); });
        // Checked before any further key or event: the rows must be gone as soon as set_icons
        // returns, since the list shows rows that the completion owns.
        QCOMPARE(list()->count(), 0);
        (void)list()->grab();  // paints nothing that was forgotten
        // The word is now "xi"; the rows listed for it must carry the new icon without exception.
        QTest::keyClick(view(), Qt::Key_I);
        QVERIFY(list()->isVisible());
        QVERIFY(list()->count() > 0);
        for (int row = 0; row < list()->count(); ++row)
            QCOMPARE(list()->row(row)->icon.pixmap(16, 16).toImage(), red.toImage());
        (void)list()->grab();
    }

    // The list's scroll bar is drawn band by band; the list looks as the application's style
    // draws it, with the scroll bar (many rows) and without, the slider moved and the list
    // disabled.
    void the_list_looks_as_the_style_draws_it()
    {
        start_typing();
        QTest::keyClick(view(), Qt::Key_X);
        QVERIFY(list()->isVisible());
        QScrollBar* bar = list()->verticalScrollBar();
        QVERIFY(bar->isVisible());
        // More than two bands high, so the picture includes places where one band meets the next.
        QVERIFY(bar->height() > 2 * BandedScrollBarStyle::band_height);
        // Without this check the comparisons below could pass simply because the bar already had
        // the application's style.
        QVERIFY(dynamic_cast<BandedScrollBarStyle*>(bar->style()));
        // Takes one picture with the banded style and one with the application's style, then puts
        // the banded one back for the next call. QWidget::setStyle does not take ownership, so the
        // banded style is still alive when it is set again.
        const auto as_the_style_draws = [this, bar] {
            QStyle* banded = bar->style();
            const QImage ours = list()->grab().toImage();
            bar->setStyle(QApplication::style());
            const QImage plain = list()->grab().toImage();
            bar->setStyle(banded);
            return ours == plain;
        };
        QVERIFY(as_the_style_draws());
        // The middle of the range puts the slider away from both ends, over other bands than at
        // the start.
        bar->setValue(bar->maximum() / 2);
        QVERIFY(as_the_style_draws());
        list()->setEnabled(false);
        QVERIFY(as_the_style_draws());
        // Enabled again before typing on, so the last comparison is about the missing scroll bar
        // alone.
        list()->setEnabled(true);
        // Together with the first letter this makes "xia", which lists few enough rows for the
        // scroll bar to go.
        QTest::keyClick(view(), Qt::Key_I);
        QTest::keyClick(view(), Qt::Key_A);
        QVERIFY(list()->isVisible());
        QVERIFY(!bar->isVisible());
        QVERIFY(as_the_style_draws());
    }

    // Typing on rebuilds the shown list where it stands: it is not hidden in between, so the
    // editor under it does not paint again for every key.
    void typing_on_keeps_the_list_shown()
    {
        start_typing();
        QTest::keyClick(view(), Qt::Key_X);
        QVERIFY(list()->isVisible());
        // Counts the hide events of the list. It returns false so that the list still handles
        // them, and it needs no Q_OBJECT because it overrides a virtual function and has no
        // signals or slots.
        struct HideCounter : QObject {
            int hides = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Hide) ++hides;
                return false;
            }
        } counter;
        // Installed once the list is visible, so what happened before the first showing does not
        // count.
        list()->installEventFilter(&counter);
        QTest::keyClick(view(), Qt::Key_I);  // fewer rows: the column widens
        // Back to many rows, so the list changes size in both directions while it stays shown.
        QTest::keyClick(view(), Qt::Key_Backspace);
        QTest::keyClick(view(), Qt::Key_I);
        QVERIFY(list()->isVisible());
        // isVisible alone would miss a list that was hidden and shown again within one key; the
        // count does not.
        QCOMPARE(counter.hides, 0);
        QTest::keyClick(view(), Qt::Key_Escape);  // hides it
        // Also proves that the counter works: a filter that saw nothing would have passed the
        // check for 0 above.
        QCOMPARE(counter.hides, 1);
        list()->removeEventFilter(&counter);
    }

    // A letter that leaves nothing to list hides the list with no rows left in it; the next key
    // that matches again fills it afresh.
    void no_match_hides_the_list_and_leaves_no_rows()
    {
        start_typing();
        // The same three catalogues, in the same order, as the list is filled from; taken once
        // because the document holds no declarations that would change them.
        const QString all = language()->component_catalogue + language()->completion->local_catalogue() +
                            s().session->catalogue->library_catalogue();
        // A precondition of the test: should the library gain an entry matching "xq", this line
        // fails and another pair of letters is needed.
        QVERIFY(filter_completion_candidates(QStringLiteral("xq"), all).empty());
        QTest::keyClick(view(), Qt::Key_X);
        QVERIFY(list()->count() > 10);
        QTest::keyClick(view(), Qt::Key_Q);
        QVERIFY(!list()->isVisible());
        // An invisible list that kept its rows would pass the check before this one, so the count
        // is checked on its own.
        QCOMPARE(list()->count(), 0);
        QTest::keyClick(view(), Qt::Key_Backspace);
        QVERIFY(list()->isVisible());
        QStringList expected;
        for (const CompletionEntry& e : filter_completion_candidates(QStringLiteral("x"), all)) expected << e.name;
        // Compares the names and their order, so rows left over from before or added twice would
        // show up.
        QCOMPARE(list_texts(), expected);
        QCOMPARE(list()->currentRow(), 0);
    }

    // The list paints its rows from pictures it keeps; after the rows change (other names in the
    // same rows, the selection moved, the focus in the list) they look as rows painted afresh.
    void rows_look_as_painted_afresh()
    {
        start_typing();
        QTest::keyClick(view(), Qt::Key_X);
        QVERIFY(list()->isVisible());
        list()->viewport()->grab();  // the pictures of the first rows are kept
        // Draws the rows with the kept pictures, empties Qt's application-wide pixmap cache and
        // draws them again. The order matters: clearing first would compare two fresh drawings and
        // find no stale picture.
        const auto as_afresh = [this] {
            const QImage kept = list()->viewport()->grab().toImage();
            QPixmapCache::clear();
            return kept == list()->viewport()->grab().toImage();
        };
        // Other names now stand in the same rows, which catches a picture kept by row number
        // alone.
        QTest::keyClick(view(), Qt::Key_I);
        QVERIFY(as_afresh());
        QTest::keyClick(view(), Qt::Key_Backspace);  // back to the rows painted first
        QVERIFY(as_afresh());
        // Changes the selected row and the focus at once; a kept picture must not carry over the
        // look of either.
        QTest::keyPress(view(), Qt::Key_Down);  // the selection moves and the list takes the focus
        QCOMPARE(list()->currentRow(), 1);
        QVERIFY(as_afresh());
        QTest::keyClick(list(), Qt::Key_Up);
        QVERIFY(as_afresh());
    }

    // What the code editor shows around the completion list, as the list moves with the typed
    // letters, hides, and the text under it changes: what the editor paints afresh.
    void the_editor_around_the_list_shows_its_text_data()
    {
        // Each character is one step, and the picture is compared after every one of them.
        // Capitals are commands and small letters are typed, so a new row must use letters that
        // keep the list open.
        QTest::addColumn<QString>("steps");  // letters typed, and: \b Backspace, E Escape, T text
        // inserted on a line under the list, I an indicator there, S a scroll by two lines,
        // L a selection across the lines under the list
        QTest::newRow("letters typed on") << "xia";
        QTest::newRow("typed back") << "xia\b\b";
        QTest::newRow("hidden") << "xiE";
        QTest::newRow("a line under the list changed") << "xTi";
        QTest::newRow("changed, then hidden") << "xTE";
        QTest::newRow("an indicator under the list") << "xIi";
        QTest::newRow("a selection under the list, then hidden") << "xLE";
        QTest::newRow("scrolled, then typed") << "Sxia";
        QTest::newRow("scrolled while shown") << "xSiE";
    }
    // Compares what is really on the window with a fresh drawing of the editor. A difference means
    // that some region was not repainted after the list moved, shrank or hid.
    void the_editor_around_the_list_shows_its_text()
    {
        QFETCH(QString, steps);
        using B = QsciScintillaBase;
        // 60 routines of three lines each fill the editor well past the list and leave room for
        // the scrolling steps.
        QByteArray text;
        for (int i = 0; i < 60; ++i)
            text += QStringLiteral("事件 按钮%1.被单击()\r\n\t甲 = %1 + 2 '注释\r\n结束 事件\r\n").arg(i).toUtf8();
        editor().set_text_bytes(text);
        editor().send_message(B::SCI_SETCARETPERIOD, 0);  // no blinking between the two pictures
        const int line = 4;
        // Five bytes: one for the tab, three for 甲 in UTF-8 and one for the space.
        const int at = editor().position_from_line(line) + 5;  // after "\t甲 "
        editor().set_sel(at, at);
        editor().grab_focus();
        view()->setFocus();
        QWidget* area = editor().editor_handle()->viewport();
        // The editor's part of the window as shown, and as painted afresh; the list's place blank.
        const auto shows_its_text = [this, area] {
            // Several rounds, because handling one event can post others, such as the repaint that
            // follows a move.
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            QWidget* window = area->window();
            // The backing store holds what was last painted for the window, and reading it causes
            // no repaint, which would hide the very fault looked for. The cast counts on its paint
            // device being a QImage, as it is with Qt's raster drawing.
            const auto* shown = static_cast<const QImage*>(window->backingStore()->paintDevice());
            QImage on_screen = shown->copy(QRect(area->mapTo(window, QPoint()), area->size()));
            // Images of different formats compare as unequal whatever their pixels, so the fresh
            // one is brought to the format of the other.
            QImage afresh = area->grab().toImage().convertToFormat(on_screen.format());
            if (list()->isVisible()) {
                // The list and the editor area are placed in the window separately, so the list's
                // corner is mapped up to the window and from there down into the area.
                const QRect over(area->mapFrom(window, list()->mapTo(window, QPoint())), list()->size());
                for (QImage* image : {&on_screen, &afresh}) QPainter(image).fillRect(over, Qt::black);
            }
            return on_screen == afresh;
        };
        // The two pictures must agree before the list appears; otherwise a later difference would
        // say nothing about the list.
        QVERIFY(shows_its_text());
        for (const QChar step : steps) {
            const int under = editor().position_from_line(line + 4);
            switch (step.unicode()) {
            case '\b': QTest::keyClick(view(), Qt::Key_Backspace); break;
            case 'E': QTest::keyClick(view(), Qt::Key_Escape); break;
            // The text goes in after the caret, so the caret stays in the typed word and the next
            // letter continues it.
            case 'T': editor().send_message(B::SCI_INSERTTEXT, under, reinterpret_cast<long>("乙丙丁 = 3 ")); break;
            case 'I':
                // Scintilla fills the range with the indicator made current beforehand, so this
                // call has to come first.
                editor().send_message(B::SCI_SETINDICATORCURRENT, 0);
                editor().send_message(B::SCI_INDICATORFILLRANGE, under, editor().get_line_end_position(line + 4) - under);
                break;
            case 'S': editor().send_message(B::SCI_LINESCROLL, 0, 2); break;
            // Moves the selection away from the typed word, so in the data this step is followed
            // by Escape and not by another letter.
            case 'L': editor().set_sel(editor().position_from_line(line + 2) + 2, under + 3); break;
            default:
                QTest::keyClick(view(), step.toLatin1());
                QVERIFY(list()->isVisible());
                break;
            }
            // The failing step is named in the message, since one data row goes through several.
            QVERIFY2(shows_its_text(), qPrintable(QStringLiteral("after %1").arg(step)));
        }
    }

    // A dot after a name that belongs to no component must leave the completion in mode A, with
    // nothing shown.
    void a_dot_after_no_component_shows_nothing()
    {
        start_typing();
        commit(QStringLiteral("没有这个."));
        QVERIFY(!list()->isVisible());
        QCOMPARE(language()->completion->mode, QStringLiteral("A"));
    }

    void local_variables_are_offered_after_enter()
    {
        start_typing();
        // Replaces the empty text but keeps the focus that start_typing gave the editor.
        editor().set_text_bytes("事件 窗口1.创建完毕()\r\n\t变量 zongshu 为 整数\r\n\t\r\n结束 事件");
        const int end = editor().get_line_end_position(1);
        editor().set_sel(end, end);
        // Enter at the end of the declaration opens a fresh line inside the routine, where the
        // variable declared above can be used.
        QTest::keyClick(view(), Qt::Key_Return);
        QTest::keyClicks(view(), "zongs");
        QVERIFY(list()->isVisible());
        // "zongs" has to leave the local variable as the single entry, so neither the components
        // nor the library may have a name that fits it.
        QCOMPARE(list_texts(), QStringList{"zongshu"});
        // Local variables are listed with kind 0.
        QCOMPARE(list()->row(0)->kind, 0);
        // Escape hides the list; Backspace back to nothing keeps it hidden.
        QTest::keyClick(view(), Qt::Key_Escape);
        QVERIFY(!list()->isVisible());
    }

    void every_language_command_is_bound_and_enabled_on_the_code_page()
    {
        // Brings the commands' enabled state up to date for the code page before it is read.
        s().window().update_edit_menu_state();
        for (const char* caption : {"删除行(L)", "向右缩进(&B)", "向左缩进(&F)", "插入代码(&I)", "屏蔽(&G)", "解除屏蔽(&H)",
                                    "折叠或展开(&X)", "查找(&F)", "查找替换(&H)", "全局搜索(&G)"}) {
            const QString c = QString::fromUtf8(caption);
            QVERIFY2(s().window().has_command(c), caption);
            QVERIFY2(s().window().action(c)->isEnabled(), caption);
        }
        // These two need only exist here: they stay disabled until a search has run, as
        // repeat_commands_follow_the_last_search shows.
        for (const char* caption : {"查找上一个(&V)", "查找下一个(&N)"})
            QVERIFY(s().window().has_command(QString::fromUtf8(caption)));
        // On the design page the shell keeps them disabled.
        s().window().select_design_code_page(0, false);
        QVERIFY(!s().window().action(QStringLiteral("屏蔽(&G)"))->isEnabled());
    }

    void comment_shortcut_marks_the_selected_lines()
    {
        editor().set_text_bytes("甲\r\n乙\r\n丙");
        // The selection ends just inside the second line. A line touched only in part is still
        // marked, and the third is left alone.
        editor().set_sel(0, editor().position_from_line(1) + 1);
        auto* key = s().window().findChild<QShortcut*>(QStringLiteral("快捷键_屏蔽(&G)"));
        QVERIFY(key);
        s().window().update_edit_menu_state();
        emit key->activated();
        QCOMPARE(QString::fromUtf8(editor_text(editor())), QStringLiteral("'甲\r\n'乙\r\n丙"));
        s().window().action(QStringLiteral("删除行(L)"))->trigger();
        // The line's text goes but its line break stays, so the document still has three lines.
        QCOMPARE(QString::fromUtf8(editor_text(editor())), QStringLiteral("'甲\r\n\r\n丙"));
    }

    void interface_functions_through_the_tree_menu()
    {
        ProjectServices& services = *s().session->services;
        // One answer for each creation below, in order. The first becomes 网络 once its blanks are
        // dropped; the other four are refused.
        QStringList answers = {"  网 络 ", "   ", "接口", "1网络", "网络"};
        // Holds the list by reference, so each question takes the next answer and the list can be
        // refilled later in the test. With none left it returns nullopt, which stands for a
        // cancelled question.
        language()->ask_text = [&answers](const QString&, const QString&, const QString&) -> std::optional<QString> {
            if (answers.isEmpty()) return std::nullopt;
            return answers.takeFirst();
        };
        ProjectTreeModel& tree = s().commands().tree_model();
        tree.select(tree.group(tree_picture::interfaces));
        services.interface_menu_command(QStringLiteral("创建接口函数"));  // blanks inside and around go
        auto* window = s().window().findChild<QWidget*>(QStringLiteral("接口"));
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("接口 — 网络"));
        EditorComponent& e = s().window().interface_editor();
        const QString text = QString::fromUtf8(editor_text(e));
        QVERIFY(text.startsWith(QStringLiteral("\r\npackage com.qiv.runtime.api;")));
        QVERIFY(text.contains(QStringLiteral("public final class 网络{")));
        // While a project is open, the tree keeps a function's editor document as a number in its
        // 指针 attribute, which ties the tree entry to the text shown.
        QCOMPARE(s().project().interface_tree.attribute(QStringLiteral("接口/网络"), QStringLiteral("指针")), QString::number(e.get_doc_pointer()));
        QVERIFY(s().project().project_modified);
        // Refused: blanks only, the placeholder, a leading digit, an existing name.
        for (const char* refusal : {"接口类名不能为空！", "接口类名不能与现有接口类名相同！"}) {
            s().messages.clear();
            services.interface_menu_command(QStringLiteral("创建接口函数"));
            QCOMPARE(s().messages, QStringList{QString::fromUtf8(refusal)});
        }
        s().messages.clear();
        services.interface_menu_command(QStringLiteral("创建接口函数"));
        // The answer is "1网络"; part of the message is enough to tell this refusal from the other
        // two.
        QVERIFY(s().messages.value(0).contains(QStringLiteral("Java")));
        s().messages.clear();
        services.interface_menu_command(QStringLiteral("创建接口函数"));
        QCOMPARE(s().messages, QStringList{QStringLiteral("接口类名不能与现有接口类名相同！")});
        // None of the four refused names may have left an entry behind.
        QCOMPARE(s().project().interface_tree.content_child_names(QStringLiteral("接口")), QStringList{"网络"});

        // Enter in the Java editor keeps the indentation of the line above.
        e.set_text_bytes("class 甲 {\r\n\t\tint a;");
        e.set_sel(e.get_length(), e.get_length());
        QTest::keyClick(e.editor_handle(), Qt::Key_Return);
        // The indentation is given in columns, not characters: two tabs of four columns make 8.
        QCOMPARE(e.get_line_indentation(2), 8);
        // The caret stands after the new indentation, ready for typing.
        QCOMPARE(e.get_current_pos(), e.get_length());

        // The global application class once only.
        services.interface_menu_command(QStringLiteral("创建全局应用(Application)"));
        // The existing window is used again and now shows the new class, so the text of 网络 is no
        // longer on display when the project is saved.
        QCOMPARE(window->windowTitle(), QStringLiteral("接口 — 全局应用"));
        s().messages.clear();
        services.interface_menu_command(QStringLiteral("创建全局应用(Application)"));
        QCOMPARE(s().messages, QStringList{QStringLiteral("全局应用已经存在！")});

        // Saving writes the functions; the reopened project has them again.
        s().window().action(QStringLiteral("保存(&S)"))->trigger();
        s().reopen();
        // 网络 and 全局应用.
        QCOMPARE(s().project().interface_tree.content_child_names(QStringLiteral("接口")).size(), 2);
        // Fetched again after the project was closed and reopened, and the function is looked up
        // anew as well.
        ProjectTreeModel& again = s().commands().tree_model();
        again.select(again.find(tree_picture::interface_function, QStringLiteral("网络"), 3));
        services.interface_menu_command(QStringLiteral("查看"));
        // The edited text, including the line that Enter added, and not the template. So saving
        // also wrote a function whose document was not the one shown.
        QCOMPARE(QString::fromUtf8(editor_text(s().window().interface_editor())), QStringLiteral("class 甲 {\r\n\t\tint a;\r\n\t\t"));

        // Rename and delete hide the window.
        answers = {"网络2"};
        // The command works on the tree's selected entry, still 网络 from the step above, and asks
        // for the new name.
        services.interface_menu_command(QStringLiteral("重命名"));
        QVERIFY(!s().window().findChild<QWidget*>(QStringLiteral("接口"))->isVisible());
        QVERIFY(s().project().interface_tree.exists(QStringLiteral("接口/网络2")));
        // Answers the deletion's question with yes.
        language()->confirm = [](const QString&) { return true; };
        // Selected under its new name, since the deletion too acts on the selected entry.
        again.select(again.find(tree_picture::interface_function, QStringLiteral("网络2"), 3));
        services.interface_menu_command(QStringLiteral("删除"));
        QVERIFY(!s().project().interface_tree.exists(QStringLiteral("接口/网络2")));
        QVERIFY(!again.find(tree_picture::interface_function, QStringLiteral("网络2"), 3));
    }

    void export_then_import_gives_the_same_text()
    {
        QTemporaryDir dir;
        language()->ask_text = [](const QString&, const QString&, const QString&) -> std::optional<QString> { return QStringLiteral("甲类"); };
        ProjectTreeModel& tree = s().commands().tree_model();
        tree.select(tree.group(tree_picture::interfaces));
        ProjectServices& services = *s().session->services;
        services.interface_menu_command(QStringLiteral("创建接口函数"));
        const QString exported = dir.filePath(QStringLiteral("乙类.java"));
        language()->choose_save_file = [exported](const QString&, const QString&) { return exported; };
        services.interface_menu_command(QStringLiteral("导出接口函数"));
        QFile written(exported);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // The file holds GBK bytes, while the editor's text is UTF-8.
        QCOMPARE(bytes, gbk_encode(interface_function_template(QStringLiteral("甲类"))));
        language()->choose_open_file = [exported](const QString&, const QString&) { return exported; };
        tree.select(tree.group(tree_picture::interfaces));
        services.interface_menu_command(QStringLiteral("导入接口函数"));
        // The imported function is named after the file, 乙类, although the class inside the text is
        // still called 甲类.
        QCOMPARE(s().window().findChild<QWidget*>(QStringLiteral("接口"))->windowTitle(), QStringLiteral("接口 — 乙类"));
        // GBK to UTF-8 and back must lose nothing, so the text is again the template for 甲类,
        // unchanged by the new name.
        QCOMPARE(QString::fromUtf8(editor_text(s().window().interface_editor())), interface_function_template(QStringLiteral("甲类")));
    }

    // An export over an older file that cannot be written in full (a full disk) leaves the
    // older file whole.
    void an_export_that_cannot_be_written_keeps_the_older_file()
    {
        QTemporaryDir dir;
        qiv::test::UnwritableFolder folder(dir.filePath(QStringLiteral("导出")));
        // Where such a folder cannot be set up, the test is skipped with the reason instead of
        // failing.
        if (!folder.ready()) QSKIP(qPrintable(folder.why()));
        const QString exported = folder.path() + QStringLiteral("/乙类.java");
        // Written before lock(), since afterwards the folder takes no more files.
        QVERIFY(qiv::test::write_bytes(exported, "public class 乙类 {}"));
        QVERIFY(folder.lock());
        language()->ask_text = [](const QString&, const QString&, const QString&) -> std::optional<QString> { return QStringLiteral("甲类"); };
        ProjectTreeModel& tree = s().commands().tree_model();
        tree.select(tree.group(tree_picture::interfaces));
        ProjectServices& services = *s().session->services;
        services.interface_menu_command(QStringLiteral("创建接口函数"));
        language()->choose_save_file = [exported](const QString&, const QString&) { return exported; };
        // Drops earlier messages, so the count below is about the export alone.
        s().messages.clear();
        services.interface_menu_command(QStringLiteral("导出接口函数"));
        QCOMPARE(qiv::test::read_bytes(exported), QByteArray("public class 乙类 {}"));
        QCOMPARE(s().messages.size(), 1);
        QVERIFY2(s().messages.front().startsWith(QStringLiteral("导出接口函数失败！")), qPrintable(s().messages.front()));
    }

    // A function's text that GBK cannot hold is not exported as "?": the export is refused,
    // naming the character, and no file is written.
    void an_export_gbk_cannot_hold_is_refused()
    {
        QTemporaryDir dir;
        const QString exported = dir.filePath(QStringLiteral("甲类.java"));
        language()->ask_text = [](const QString&, const QString&, const QString&) -> std::optional<QString> { return QStringLiteral("甲类"); };
        ProjectTreeModel& tree = s().commands().tree_model();
        tree.select(tree.group(tree_picture::interfaces));
        ProjectServices& services = *s().session->services;
        services.interface_menu_command(QStringLiteral("创建接口函数"));
        // Korean syllables, which GBK lacks. The first one, 사, is U+C0AC, the code the message has
        // to name.
        s().window().interface_editor().set_text_bytes(QStringLiteral("// 사진\r\npublic class 甲类 {}").toUtf8());
        language()->choose_save_file = [exported](const QString&, const QString&) { return exported; };
        s().messages.clear();
        services.interface_menu_command(QStringLiteral("导出接口函数"));
        QVERIFY(!QFileInfo::exists(exported));
        QCOMPARE(s().messages.size(), 1);
        QVERIFY2(s().messages.front().contains(QStringLiteral("U+C0AC")), qPrintable(s().messages.front()));
    }

    void importing_refuses_names_that_are_no_class_names()
    {
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("my file.java"));
        // Makes an empty but readable file, so the refusal comes from the blank in "my file" and
        // not from a failed read.
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        language()->choose_open_file = [bad](const QString&, const QString&) { return bad; };
        s().commands().tree_model().select(s().commands().tree_model().group(tree_picture::interfaces));
        s().session->services->interface_menu_command(QStringLiteral("导入接口函数"));
        QCOMPARE(s().messages.size(), 1);
        QCOMPARE(s().project().interface_tree.content_child_names(QStringLiteral("接口")), QStringList{});
    }

    // A chosen file that cannot be read (gone since it was chosen, or a folder) is not imported
    // as an empty function: the import says why and adds nothing.
    void importing_a_file_that_cannot_be_read_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("gone") << false;
        QTest::newRow("a folder") << true;
    }
    void importing_a_file_that_cannot_be_read()
    {
        QFETCH(bool, folder);
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("乙类.java"));
        // A folder of that name does exist, so a mere check for existence would let it through.
        if (folder) QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("乙类.java")));
        language()->choose_open_file = [chosen](const QString&, const QString&) { return chosen; };
        ProjectTreeModel& tree = s().commands().tree_model();
        tree.select(tree.group(tree_picture::interfaces));
        s().messages.clear();
        s().session->services->interface_menu_command(QStringLiteral("导入接口函数"));
        QCOMPARE(s().messages.size(), 1);
        QVERIFY2(s().messages.front().startsWith(QStringLiteral("导入接口函数失败！")), qPrintable(s().messages.front()));
        QCOMPARE(s().project().interface_tree.content_child_names(QStringLiteral("接口")), QStringList{});
        QVERIFY(!tree.find(tree_picture::interface_function, QStringLiteral("乙类"), 3));
        // A refused import must not leave the project asking to be saved.
        QVERIFY(!s().project().project_modified);
    }

    void run_dialog(const QString& command, const std::function<void(QDialog&)>& act) { s().run_dialog(command, act); }

    // Shows how the two repeat commands are switched: both off before the first search, on after
    // it, and 查找下一个 off again at the last match until 查找上一个 has run.
    void repeat_commands_follow_the_last_search()
    {
        editor().set_text_bytes("甲 乙 甲");
        editor().set_sel(0, 0);
        QAction* next = s().window().action(QStringLiteral("查找下一个(&N)"));
        QAction* previous = s().window().action(QStringLiteral("查找上一个(&V)"));
        QVERIFY(!next->isEnabled() && !previous->isEnabled());
        run_dialog(QStringLiteral("查找(&F)"), [](QDialog& d) {
            d.findChild<QComboBox*>(QStringLiteral("组合框_查找内容"))->setEditText(QStringLiteral("甲"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("按钮_查找")), Qt::LeftButton);
        });
        QCOMPARE(editor().get_sel_text(), QByteArray("甲"));
        QVERIFY(next->isEnabled() && previous->isEnabled());
        next->trigger();
        int start = 0, end = 0;
        editor().get_selection_range(start, end);
        // In bytes: 甲, a blank, 乙 and a blank take 3 + 1 + 3 + 1 = 8, so this is the second 甲.
        QCOMPARE(start, 8);
        next->trigger();  // nothing further: told, and 查找下一个 disables itself
        QCOMPARE(s().messages.value(0), QStringLiteral("没有找到与“甲”匹配的文本"));
        QVERIFY(!next->isEnabled());
        // The edit menu's state keeps it so until 查找上一个 runs.
        s().window().update_edit_menu_state();
        QVERIFY(!next->isEnabled());
        previous->trigger();
        QVERIFY(next->isEnabled());
        editor().get_selection_range(start, end);
        // Back at the first 甲.
        QCOMPARE(start, 0);
    }

    void global_search_lists_rows_and_opens_the_match()
    {
        const QString module = s().project().current_code_module_name;
        editor().set_text_bytes("事件 窗口1.创建完毕()\r\n\t变量 甲 为 整数\r\n\t甲 = 甲\r\n结束 事件");
        // Remembered to check that the search, whatever documents it goes through, leaves the
        // editor on the one it was showing.
        const EditorDocument shown = editor().get_doc_pointer();
        run_dialog(QStringLiteral("全局搜索(&G)"), [](QDialog& d) {
            d.findChild<QComboBox*>(QStringLiteral("组合框_查找内容"))->setEditText(QStringLiteral("甲"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("按钮_开始搜索")), Qt::LeftButton);
        });
        QCOMPARE(editor().get_doc_pointer(), shown);
        auto* rows = s().window().control<QTreeWidget>(QStringLiteral("超级列表框_搜索结果"));
        QCOMPARE(rows->topLevelItemCount(), 5);
        QCOMPARE(rows->topLevelItem(0)->text(4), QStringLiteral("——正在搜索……"));
        QCOMPARE(rows->topLevelItem(4)->text(4), QStringLiteral("——共搜索到3项"));
        QCOMPARE(rows->currentItem(), rows->topLevelItem(4));
        QCOMPARE(s().window().tabs(QStringLiteral("选择夹_输出夹"))->current_index(), 3);
        const QTreeWidgetItem* first = rows->topLevelItem(1);
        QCOMPARE(first->text(0), QStringLiteral("1"));
        QCOMPARE(first->text(1), module);
        QCOMPARE(first->text(4), module + QStringLiteral("：变量 甲 为 整数"));  // shown without its indent and line end
        QCOMPARE(rows->topLevelItem(3)->text(0), QStringLiteral("3"));
        // Double-clicking a match shows its module with the match selected.
        editor().set_sel(0, 0);
        // The first of the two matches in "甲 = 甲".
        rows->setCurrentItem(rows->topLevelItem(2));
        emit rows->itemDoubleClicked(rows->topLevelItem(2), 0);
        int start = 0, end = 0;
        editor().get_selection_range(start, end);
        // Column 2 of a match row holds its byte position in the module, and opening the match
        // selects from there.
        QCOMPARE(start, rows->topLevelItem(2)->text(2).toInt());
        QCOMPARE(editor().get_sel_text(), QByteArray("甲"));
        // The total row opens nothing.
        rows->setCurrentItem(rows->topLevelItem(4));
        emit rows->itemDoubleClicked(rows->topLevelItem(4), 0);
        // The selection from the double click before is still there.
        QCOMPARE(editor().get_sel_text(), QByteArray("甲"));
    }

    // Without a match the starting row and the total row still appear, the latter counting 0.
    void global_search_without_matches_gives_two_rows()
    {
        run_dialog(QStringLiteral("全局搜索(&G)"), [](QDialog& d) {
            d.findChild<QComboBox*>(QStringLiteral("组合框_查找内容"))->setEditText(QStringLiteral("不在这里"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("按钮_开始搜索")), Qt::LeftButton);
        });
        auto* rows = s().window().control<QTreeWidget>(QStringLiteral("超级列表框_搜索结果"));
        QCOMPARE(rows->topLevelItemCount(), 2);
        QCOMPARE(rows->topLevelItem(1)->text(4), QStringLiteral("——共搜索到0项"));
    }
};

// Supplies main with the QApplication that the widgets need and runs the private slots in the
// order they are declared. The moc file is included below because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_MAIN(TestWiringLanguage)
#include "test_wiring_language.moc"
