// The command list as the user drives it in the libsmith main window: generation from the main
// class, the jump to a declaration, the dialog, keys and the output box.
#include <QApplication>
#include <QInputMethodEvent>
#include <QClipboard>
#include <QListWidget>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <Qsci/qsciscintillabase.h>

#include "common/gbk_codec.h"
#include "editor/editor_component.h"
#include "libsmith/library_tool_window.h"
#include "support_library_fixture.h"

using namespace qiv;
using namespace qiv::test;

namespace {

const QString kMainClass = QStringLiteral(
    "public interface 演示 extends Component {\n"
    "\t@SimpleFunction\n"
    "\tint 示例方法(int 参数一,int 参数二);//求和\n"
    "\n"
    "\t@SimpleProperty\n"
    "\tString 标题();\n"
    "\t@SimpleProperty\n"
    "\tvoid 标题(String text);\n"
    "}\n");

// One running window on a fresh project, with its prompts replaced by recorders. The callbacks
// capture this, so a Session has to stay where it was built. The window is declared after the
// folder and the recorders and is therefore destroyed before them, while the things it may still
// use exist.
struct Session {
    ProgramFolder run;
    QStringList told;
    QStringList asked;
    QList<bool> ok_answers;
    std::function<void(QDialog&)> on_dialog;
    std::unique_ptr<LibraryToolWindow> w;
    QTreeWidget* list = nullptr;

    Session()
    {
        const QString project = run.file(QStringLiteral("演示.qtp"));
        write_raw_archive(project, {{gbk("工程.ini"), library_ini(QStringLiteral("演示"), QStringLiteral("demo"), QStringLiteral("不可视组件"))},
                                    {gbk("src/演示.java"), gbk(kMainClass)},
                                    {gbk("src/演示Impl.java"), gbk("class 演示Impl{}")}});
        LibraryToolPrompts p;
        // Messages are kept as title, colon, text, so one string comparison covers both.
        p.tell = [this](const QString& text, const QString& title) { told.append(title + u':' + text); };
        p.ask_ok_cancel = [this](const QString& text) {
            asked.append(text);
            // Answers are used up in order, and an empty queue counts as Cancel. A test that sets
            // no answers therefore checks the refusal.
            return !ok_answers.isEmpty() && ok_answers.takeFirst();
        };
        p.ask_yes_no_cancel = [](const QString&) { return SaveAnswer::no; };
        // Runs the test's handler on the dialog without entering a modal loop, which would wait
        // for a user. With no handler set, the dialog returns unaccepted.
        p.run_modal = [this](QDialog& d) {
            if (on_dialog)
                on_dialog(d);
        };
        w = start_library_tool(run.path(), {project}, &p);
        list = w->findChild<QTreeWidget*>(QStringLiteral("超级列表框_类库命令"));
        w->show();
    }
    static QByteArray gbk(const QString& s) { return gbk_encode(s); }

    QStringList names() const
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out.append(list->topLevelItem(i)->text(0));
        return out;
    }
    // Triggers the action without opening the menu. A text that matches no action does nothing, so
    // a wrong label shows only in the checks that follow.
    void trigger(const QString& item)
    {
        QMenu* menu = w->findChild<QMenu*>(QStringLiteral("支持库说明"));
        for (QAction* a : menu->actions())
            if (a->text() == item)
                a->trigger();
    }
    void click_row(int row)
    {
        // visualItemRect is in viewport coordinates, hence the click goes to the viewport and not
        // to the list itself.
        const QRect r = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, r.center().y()));
    }
    // Sends just the release, because that is the event the list's shortcuts react to.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier)
    {
        list->setFocus();
        QTest::keyRelease(list, k, m);
    }
};

}  // namespace

// Each slot starts its own Session, so rows, answers and recorded messages do not carry over from
// one test to the next.
class TestCommandWindow : public QObject {
    Q_OBJECT
private slots:
    void generate_update_and_jump()
    {
        Session s;
        QVERIFY(s.w->project_open());
        s.w->set_commands({});
        // Generating adds a row per declaration, so the getter and the setter of 标题 both appear.
        // Updating goes by name: it leaves these three rows as they are, but builds two when it
        // starts from an empty list.
        s.trigger(QStringLiteral("自动生成说明(&L)"));
        QCOMPARE(s.names(), (QStringList{"示例方法", "标题", "标题"}));
        s.key(Qt::Key_S);  // Ctrl+S here deletes all after the confirmation
        QCOMPARE(s.asked, QStringList{QStringLiteral("是否删除全部说明")});
        QCOMPARE(s.names().size(), 3);
        s.key(Qt::Key_U);
        QCOMPARE(s.names(), (QStringList{"示例方法", "标题", "标题"}));  // update refreshes, adds nothing
        s.w->set_commands({});
        s.key(Qt::Key_U);
        QCOMPARE(s.names(), (QStringList{"示例方法", "标题"}));

        s.click_row(0);
        // The details text uses CR LF, but QPlainTextEdit returns its lines with LF alone.
        QCOMPARE(s.w->findChild<QPlainTextEdit*>(QStringLiteral("编辑框_输出信息"))->toPlainText(),
                 QStringLiteral("方法：示例方法(参数一 为 整数型,参数二 为 整数型) 为 整数型\n分类：演示类库---演示\n注释：求和\n"));

        // The jump lands on the line of the declaration the row was taken from (the setter).
        s.click_row(1);
        s.key(Qt::Key_B);
        // Tabs and editors are numbered differently: the main class is on tab 1 here, while
        // editor_at(0) returns it in the dialog test.
        QCOMPARE(s.w->findChild<QTabBar*>(QStringLiteral("选择夹_代码"))->currentIndex(), 1);
        EditorComponent* editor = s.w->current_editor();
        QCOMPARE(editor->current_line(), 7);
        QCOMPARE(editor->get_current_pos() - editor->position_from_line(7), 6);  // "\tvoid " then the name
        QVERIFY(s.told.isEmpty());
    }

    void dialog_adds_edits_and_writes_the_comment_back()
    {
        Session s;
        s.w->set_commands({});
        s.key(Qt::Key_U);
        // The selection decides where the new row goes: below row 0, so it becomes row 1 and moves
        // 标题 to row 2.
        s.click_row(0);
        int round = 0;
        // Called once per opened dialog: round 0 is the new command and the next round the edit.
        // Within round 0 the same dialog gets three attempts, as a refused name leaves it open for
        // another try.
        s.on_dialog = [&](QDialog& d) {
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("编辑框_命令名称"));
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("按钮1"));
            if (round++ == 0) {
                QCOMPARE(d.windowTitle(), QStringLiteral("新建命令"));
                name->setText(QStringLiteral("1坏"));
                QTest::mouseClick(ok, Qt::LeftButton);
                name->setText(QStringLiteral("标题"));
                QTest::mouseClick(ok, Qt::LeftButton);
                // result() stays 0 until a dialog is accepted, which shows that neither refused
                // name has closed it.
                QVERIFY(d.isVisible() || !d.result());
                // The space is removed before the name is checked and stored; the row is called
                // 新命令.
                name->setText(QStringLiteral("新 命令"));
                d.findChild<QRadioButton*>(QStringLiteral("单选框3"))->setChecked(true);
                QTest::mouseClick(ok, Qt::LeftButton);
            } else {
                QCOMPARE(d.windowTitle(), QStringLiteral("修改命令"));
                QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("编辑框_命令分类"))->text(), QStringLiteral("演示类库---演示"));
                QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("单选框1"))->isChecked());
                d.findChild<QPlainTextEdit*>(QStringLiteral("编辑框_命令注释"))->setPlainText(QStringLiteral("窗口标题\n文本"));
                QTest::mouseClick(ok, Qt::LeftButton);
            }
        };
        // The handler runs inside this click, so the messages and the new row are there when the
        // call returns.
        QTest::mouseClick(s.w->findChild<QPushButton*>(QStringLiteral("按钮_新建项目")), Qt::LeftButton);
        QCOMPARE(s.told, (QStringList{"错误:命令名称不合法！", "错误:已经存在相同的命令名称！"}));
        QCOMPARE(s.names(), (QStringList{"示例方法", "新命令", "标题"}));
        QCOMPARE(s.w->commands()[1].kind_icon, 7);

        s.click_row(2);
        QTest::mouseDClick(s.list->viewport(), Qt::LeftButton, {}, QPoint(20, s.list->visualItemRect(s.list->topLevelItem(2)).center().y()));
        // The row keeps the line break as CR LF, whereas the source gets both lines joined, since
        // a // comment cannot span lines. Getter and setter are both rewritten; the comment of
        // 示例方法 stays.
        QCOMPARE(s.w->commands()[2].comment, QStringLiteral("窗口标题\r\n文本"));
        const QString text = s.w->editor_text(*s.w->editor_at(0));
        QVERIFY2(text.contains(QStringLiteral("\tString 标题();//窗口标题文本\n")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\tvoid 标题(String text);//窗口标题文本\n")));
        QVERIFY(text.contains(QStringLiteral("int 示例方法(int 参数一,int 参数二);//求和\n")));
    }

    void delete_and_move()
    {
        Session s;
        s.w->set_commands({});
        s.key(Qt::Key_U);
        // Updating the list selects no row, so moving up has nothing to act on and reports an
        // error.
        s.w->findChild<QPushButton*>(QStringLiteral("按钮_上移项目"))->click();
        QCOMPARE(s.told, QStringList{QStringLiteral("错误:请先选择要上移的命令项目！")});
        s.click_row(1);
        s.w->findChild<QPushButton*>(QStringLiteral("按钮_上移项目"))->click();
        QCOMPARE(s.names(), (QStringList{"标题", "示例方法"}));
        // The selection follows the moved row, so pressing the button again would act on the same
        // command.
        QCOMPARE(s.w->selected_command_row(), 0);
        s.key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // Ctrl+Shift+S must not reach the question at all; an empty list of questions proves more
        // than unchanged rows would.
        QVERIFY(s.asked.isEmpty());
        s.key(Qt::Key_Delete, Qt::ShiftModifier);  // refused: Cancel
        QCOMPARE(s.names().size(), 2);
        // One answer for each of the two deletions below. The first removes row 0 and selects the
        // row that moves up into its place; the second empties the list and leaves -1.
        s.ok_answers = {true, true};
        s.key(Qt::Key_D);
        QCOMPARE(s.names(), QStringList{QStringLiteral("示例方法")});
        QCOMPARE(s.w->selected_command_row(), 0);
        s.key(Qt::Key_Delete, Qt::NoModifier);
        QVERIFY(s.names().isEmpty());
        QCOMPARE(s.w->selected_command_row(), -1);
    }

    void class_search_and_import_lines()
    {
        Session s;
        auto* classes = s.w->findChild<QListWidget*>(QStringLiteral("列表框_类库列表"));
        auto* results = s.w->findChild<QListWidget*>(QStringLiteral("列表框_搜索结果"));
        // The number of classes offered for import; it has to be changed together with that list.
        QCOMPARE(classes->count(), 350);
        auto* search = s.w->findChild<QLineEdit*>(QStringLiteral("编辑框_搜索"));
        search->setText(QStringLiteral("按钮"));
        // The search starts on Return. The result list then takes the place of the class list, so
        // exactly one of them is shown.
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(!results->isHidden() && classes->isHidden());
        QVERIFY(results->count() >= 1);
        QCOMPARE(results->item(0)->text(), QStringLiteral("按钮"));
        results->setCurrentRow(0);
        QTest::keyRelease(results, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("import com.qiv.runtime.components.impl.android.n1.按钮;"));
        QCOMPARE(s.told, QStringList{QStringLiteral("操作提示:复制成功")});

        // Inserted below the first line of the current source, after formatting; the template's
        // LF line ends stay the only ones.
        s.w->findChild<QTabBar*>(QStringLiteral("选择夹_代码"))->setCurrentIndex(1);
        // The import goes into the source of the current tab, so tab 1 is chosen first. The row
        // selected for copying is still current and supplies the class.
        QTest::keyRelease(results, Qt::Key_E, Qt::ControlModifier);
        const QString text = s.w->editor_text(*s.w->current_editor());
        QVERIFY(!text.contains(u'\r'));
        const QStringList lines = text.split(u'\n');
        QCOMPARE(lines.value(1), QStringLiteral("import com.qiv.runtime.components.impl.android.n1.按钮;"));

        search->setText(QStringLiteral("x"));  // any change hides the results
        QVERIFY(results->isHidden() && !classes->isHidden());
        // The current item and the selection are separate states of a QListWidget; both are
        // cleared so that no class counts as chosen.
        classes->setCurrentItem(nullptr);
        classes->clearSelection();
        QTest::keyRelease(classes, Qt::Key_C, Qt::ControlModifier);  // no class chosen: nothing
        // The one message is from the earlier copy.
        QCOMPARE(s.told.size(), 1);
    }

    void typing_offers_completions()
    {
        Session s;
        s.w->findChild<QTabBar*>(QStringLiteral("选择夹_代码"))->setCurrentIndex(2);
        EditorComponent* editor = s.w->current_editor();
        // Starts from an empty text, so each comparison below covers everything the editor has
        // inserted.
        s.w->set_editor_text(*editor, QString());
        QWidget* view = editor->editor_handle();
        view->setFocus();
        auto* list = s.w->findChild<QListWidget*>(QStringLiteral("列表框_智能提示"));
        QTest::keyClicks(view, QStringLiteral("pu"));
        QVERIFY(!list->isHidden());
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("public"));
        // While the list is open, Return accepts the entry and must not add a line break: the text
        // is exactly "public".
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(list->isHidden());
        QCOMPARE(s.w->editor_text(*editor), QStringLiteral("public"));

        QTest::keyClicks(view, QStringLiteral(" if"));
        QTest::keyClick(view, Qt::Key_Return);  // "if" is listed first and expands to its snippet
        QCOMPARE(s.w->editor_text(*editor), QStringLiteral("public if(){}"));

        // Input methods deliver text as a commit event and not as key presses. The full-width
        // comma arrives in the source as an ASCII one, behind the closing brace where the snippet
        // left the caret.
        QInputMethodEvent comma;
        comma.setCommitString(QStringLiteral("，"));
        QApplication::sendEvent(view, &comma);
        QCOMPARE(s.w->editor_text(*editor), QStringLiteral("public if(){},"));
        QTest::keyClicks(view, QStringLiteral("s|"));  // a key that is no pattern lists nothing
        QVERIFY(list->isHidden());
        QTest::keyClicks(view, QStringLiteral(" st"));
        QVERIFY(!list->isHidden());
        QTest::keyClick(view, Qt::Key_Home);  // the caret leaves the word
        // Hiding may happen only after further events have been processed, so the condition is
        // polled for up to a second.
        QTRY_VERIFY_WITH_TIMEOUT(list->isHidden(), 1000);
    }
};

// Widgets, clipboard and input events need a full QApplication, unlike the tests of the generation
// functions.
QTEST_MAIN(TestCommandWindow)
#include "test_command_window.moc"
