/*
 * Drives the library tool's window the way a user does, by toolbar, menus, tree, tabs and key
 * events, and checks the outcome in the window, its working folder and the project file. Most
 * tests pass in a Recorder's prompts, which stand in for message boxes, file choosers and modal
 * dialogs: messages are collected, and answers come from lists filled before the action.
 * OpenSession bundles this with an opened project of two sources. Controls are found by object
 * name and toolbar buttons by position, so renaming or reordering them breaks the tests. The
 * box-width test uses the real message boxes, and the last test starts the built program.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>

#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "editor/editor_component.h"
#include "dialogs/resource_manager_dialog.h"
#include "libsmith/library_layout.h"
#include "libsmith/library_tool_window.h"
#include "support/file_bytes.h"
#include "support_library_fixture.h"

#include <Qsci/qsciscintillabase.h>

using namespace qiv;
using namespace qiv::test;

namespace {

// What the user saw and answered: every message, and the answers given in turn.
struct Recorder {
    QStringList told;
    QStringList asked;
    QList<SaveAnswer> save_answers;
    QList<bool> ok_answers;
    QStringList open_choices;
    QStringList open_folders;  // the starting folder of each open-file dialog
    QStringList save_choices;
    // An optional without a value stands for a cancelled input, an empty string for one confirmed
    // with nothing typed.
    QList<std::optional<QString>> inputs;
    // Plays the user inside a modal dialog. When it is not set, the dialog returns untouched and
    // so counts as not accepted.
    std::function<void(QDialog&)> on_dialog;
    int dialogs = 0;

    // The lambdas keep a pointer to this Recorder, so it must stay in place for as long as a
    // window uses the prompts. Answers are taken from the front of each list, one for each
    // question.
    LibraryToolPrompts prompts()
    {
        LibraryToolPrompts p;
        // A titled message is kept as title, colon and text, for example 错误:类库名称不合法！, and an
        // untitled one as its bare text.
        p.tell = [this](const QString& text, const QString& title) { told.append(title.isEmpty() ? text : title + QStringLiteral(":") + text); };
        p.ask_yes_no_cancel = [this](const QString& text) {
            asked.append(text);
            // With no answer prepared the reply is cancel, so an unexpected question cannot save
            // or discard a project.
            return save_answers.isEmpty() ? SaveAnswer::cancel : save_answers.takeFirst();
        };
        p.ask_ok_cancel = [this](const QString& text) {
            asked.append(text);
            return !ok_answers.isEmpty() && ok_answers.takeFirst();
        };
        p.choose_open_file = [this](const QString&, const QString&, const QString& folder) {
            // Noted before the answer is looked up, so a cancelled chooser still leaves its
            // starting folder for the checks.
            open_folders.append(folder);
            return open_choices.isEmpty() ? QString() : open_choices.takeFirst();
        };
        p.choose_save_file = [this](const QString&, const QString&, const QString&) {
            return save_choices.isEmpty() ? QString() : save_choices.takeFirst();
        };
        p.input_text = [this](const QString&, const QString&) {
            return inputs.isEmpty() ? std::optional<QString>() : inputs.takeFirst();
        };
        p.run_modal = [this](QDialog& d) {
            ++dialogs;
            if (on_dialog)
                on_dialog(d);
        };
        return p;
    }
};

// The callers use the result at once, so the warning is what names the control when a lookup comes
// back null.
template <typename T>
T* child(QWidget* w, const QString& name)
{
    T* found = w->findChild<T*>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

// Positions as the tests use them: 0 new, 1 open, 2 examples, 3 save and 5 properties. They index
// the bar's whole action list, in which a separator takes a place too.
QAction* toolbar_button(LibraryToolWindow& w, int index)
{
    return child<QToolBar>(&w, QStringLiteral("工具条1"))->actions().at(index);
}

// Compares the full text, mnemonic included, so a caller has to write 整理代码(&L) and not just 整理代码.
QAction* menu_action(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Searches all levels for an exact match and takes the first one: 演示 does not find 演示Impl.
QTreeWidgetItem* tree_item(LibraryToolWindow& w, const QString& text)
{
    const auto found = child<QTreeWidget>(&w, QStringLiteral("树型框_工程数据"))->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Fills the new-project dialog and presses 确定.
void fill_new_project(QDialog& d, const QString& name, const QString& jar, bool visual)
{
    d.findChild<QLineEdit*>(QStringLiteral("编辑框1"))->setText(name);
    d.findChild<QLineEdit*>(QStringLiteral("编辑框2"))->setText(jar);
    d.findChild<QRadioButton*>(visual ? QStringLiteral("单选框2") : QStringLiteral("单选框1"))->setChecked(true);
    // The click runs the dialog's checks before it returns. A refused entry leaves the dialog
    // usable, so a test can call this several times on the same one.
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("按钮1")), Qt::LeftButton);
}

// The library inside is called 演示 whatever the file name is. The archive holds just the ini and
// two sources, without icons, commands or resources.
QString project_with_sources(const ProgramFolder& run, const QString& file_name)
{
    const QString path = run.file(file_name);
    write_raw_archive(path, {{gbk("工程.ini"), library_ini(QStringLiteral("演示"), QStringLiteral("demo"), QStringLiteral("不可视组件"))},
                             {gbk("src/演示.java"), gbk("class 演示{}")},
                             {gbk("src/演示Impl.java"), gbk("class 演示Impl{}")}});
    return path;
}

// The welcome page is tab 0, so the source at index n has its tab at n + 1.
QStringList tab_captions(LibraryToolWindow& w)
{
    QTabBar* tabs = child<QTabBar>(&w, QStringLiteral("选择夹_代码"));
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions.append(tabs->tabText(i));
    return captions;
}

// The window started on a project of two sources, with the answers recorded.
struct OpenSession {
    // The order of the members matters. Each one is built from those above it, and destruction
    // runs backwards, so the window goes first, while the prompts, the Recorder and the program
    // folder it relies on still exist.
    ProgramFolder run;
    Recorder r;
    QString project = project_with_sources(run, QStringLiteral("演示.qtp"));
    LibraryToolPrompts prompts = r.prompts();
    std::unique_ptr<LibraryToolWindow> w = start_library_tool(run.path(), {project}, &prompts);
};

}  // namespace

class TestLibraryWindow : public QObject {
    Q_OBJECT
private slots:
    void refuses_to_run_without_qiv_beside()
    {
        ProgramFolder run;
        QFile::remove(run.file(QStringLiteral("Qiv")));
        const QString project = project_with_sources(run, QStringLiteral("p.qtp"));
        Recorder r;
        LibraryToolPrompts p = r.prompts();
        // No window comes back at all, unlike a project that fails to open, where an empty window
        // stays.
        QVERIFY(!start_library_tool(run.path(), {project}, &p));
        QCOMPARE(r.told, QStringList{QStringLiteral("错误:请在Qiv安装目录中运行本程序！")});
        // The refusal has to come before the project is unpacked, or a working folder would be
        // left here.
        QVERIFY(run.work_folders().isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::activeWindow());
    }

    void command_line_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<bool>("open");
        // The rows are filled before a program folder exists, so {project} and {missing} hold the
        // places of paths that command_line() puts in.
        QTest::newRow("none") << QStringList() << QStringList() << false;
        // Two arguments are treated like none: the window opens empty and nothing is said.
        QTest::newRow("two") << QStringList{QStringLiteral("{project}"), QStringLiteral("{project}")} << QStringList() << false;
        QTest::newRow("missing file") << QStringList{QStringLiteral("{missing}")}
                                      << QStringList{QStringLiteral("打开工程失败！解压工程文件失败！")} << false;
        QTest::newRow("project") << QStringList{QStringLiteral("{project}")} << QStringList() << true;
    }
    void command_line()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, told);
        QFETCH(bool, open);
        ProgramFolder run;
        const QString project = project_with_sources(run, QStringLiteral("演示.qtp"));
        arguments.replaceInStrings(QStringLiteral("{project}"), project);
        arguments.replaceInStrings(QStringLiteral("{missing}"), run.file(QStringLiteral("无.qtp")));
        Recorder r;
        LibraryToolPrompts p = r.prompts();
        auto w = start_library_tool(run.path(), arguments, &p);
        QVERIFY(w);
        QCOMPARE(r.told, told);
        QCOMPARE(w->project_open(), open);
        QCOMPARE(w->windowTitle(), open ? QStringLiteral("Qiv类库开发 — ") + project : QStringLiteral("Qiv类库开发"));
        QCOMPARE(toolbar_button(*w, 3)->isEnabled(), open);
        QCOMPARE(child<QPushButton>(w.get(), QStringLiteral("按钮_新建项目"))->isEnabled(), open);
        if (!open) {
            QVERIFY(w->project_path().isEmpty());
            QVERIFY(run.work_folders().isEmpty());
            return;
        }
        QCOMPARE(tab_captions(*w), (QStringList{QStringLiteral("欢迎"), QStringLiteral("演示"), QStringLiteral("演示Impl")}));
        // The last source is the one on show after opening: tab 2 of 欢迎, 演示 and 演示Impl.
        QCOMPARE(child<QTabBar>(w.get(), QStringLiteral("选择夹_代码"))->currentIndex(), 2);
        QCOMPARE(child<QTabWidget>(w.get(), QStringLiteral("选择夹_工程"))->currentIndex(), 1);
        QCOMPARE(w->source_names(), (QStringList{QStringLiteral("演示"), QStringLiteral("演示Impl")}));
        QCOMPARE(w->editor_text(*w->current_editor()), QStringLiteral("class 演示Impl{}"));
        // A project counts as modified as soon as it is opened. Tests that need a clean state
        // therefore save first.
        QVERIFY(w->project_modified());
        for (const char* node : {"assets资源", "图片", "声音", "其他", "res资源", "drawable图片", "layout布局", "属性", "JAR包", "SO库"})
            QVERIFY2(tree_item(*w, QString::fromUtf8(node)), node);
    }

    void empty_project_file_starts_a_new_project_there()
    {
        ProgramFolder run;
        const QString project = run.file(QStringLiteral("图标.qtp"));
        // A file of zero bytes is not an unpacking error; it leads to the new-project dialog, and
        // its path becomes the project's.
        write_bytes(project, QByteArray());
        Recorder r;
        // Blanks inside the name are dropped along with the outer ones, so " 图 标 " turns into 图标.
        r.on_dialog = [](QDialog& d) { fill_new_project(d, QStringLiteral(" 图 标 "), QStringLiteral("icon"), true); };
        LibraryToolPrompts p = r.prompts();
        auto w = start_library_tool(run.path(), {project}, &p);
        QVERIFY(w);
        QCOMPARE(r.dialogs, 1);
        QVERIFY(w->project_open());
        // No save location was prepared, and a question for one would have been answered with
        // cancel, so the path can only be that of the empty file.
        QCOMPARE(w->project_path(), project);
        QCOMPARE(w->library_name(), QStringLiteral("图标"));
        QCOMPARE(tab_captions(*w), (QStringList{QStringLiteral("欢迎"), QStringLiteral("图标"), QStringLiteral("图标Impl")}));
        QCOMPARE(w->commands().size(), 29);
        QCOMPARE(child<QTreeWidget>(w.get(), QStringLiteral("超级列表框_类库命令"))->topLevelItemCount(), 29);
        QVERIFY(w->editor_text(*w->current_editor()).contains(QStringLiteral("public class 图标Impl extends ViewComponent implements 图标{")));
        QCOMPARE(QFileInfo(project).size(), 0);  // until the first save

        // Closing without saving leaves the empty file; the next 新建 asks for a location.
        r.save_answers = {SaveAnswer::no};
        // Without a callback the next dialog returns unaccepted, so 新建 closes the old project and
        // creates none in its place.
        r.on_dialog = {};
        toolbar_button(*w, 0)->trigger();
        QVERIFY(!w->project_open());
        QCOMPARE(QFileInfo(project).size(), 0);
        QVERIFY(run.work_folders().isEmpty());
    }

    void new_project_checks_and_location()
    {
        ProgramFolder run;
        Recorder r;
        LibraryToolPrompts p = r.prompts();
        auto w = start_library_tool(run.path(), {}, &p);
        const QString chosen = run.file(QStringLiteral("新.qtp"));
        // One dialog goes through all the attempts. They follow the order of the checks: blank
        // name, illegal name, blank jar name, illegal jar name and then the location.
        r.on_dialog = [&](QDialog& d) {
            fill_new_project(d, QStringLiteral("   "), QStringLiteral("a"), false);
            fill_new_project(d, QStringLiteral("_甲"), QStringLiteral("a"), false);
            fill_new_project(d, QStringLiteral("甲"), QStringLiteral("  "), false);
            fill_new_project(d, QStringLiteral("甲"), QStringLiteral("my-lib"), false);
            fill_new_project(d, QStringLiteral("甲"), QStringLiteral("my_lib2"), false);  // location cancelled
            // The check macros return from the lambda when they fail, not from the test, so the
            // code after the trigger still runs.
            QVERIFY(d.result() != QDialog::Accepted);
            // Prepared only now, because the attempt before needs an empty list to get its
            // cancelled location.
            r.save_choices = {chosen};
            fill_new_project(d, QStringLiteral("甲"), QStringLiteral("my_lib2"), false);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        };
        toolbar_button(*w, 0)->trigger();
        // Five attempts were refused but only four messages appear: cancelling the location is
        // passed over in silence.
        QCOMPARE(r.told, (QStringList{QStringLiteral("错误:类库名称不能为空！"), QStringLiteral("错误:类库名称不合法！"),
                                      QStringLiteral("错误:英文jar名不能为空！"), QStringLiteral("错误:英文jar名不合法！")}));
        QVERIFY(w->project_open());
        QCOMPARE(w->project_path(), chosen);
        QCOMPARE(w->commands().size(), 3);
        QCOMPARE(ini_read(w->work_folder() + QStringLiteral("/工程.ini"), QStringLiteral("工程属性"), QStringLiteral("英文jar名")),
                 QStringLiteral("my_lib2"));

        // The first save writes the sources and the commands into the project file.
        toolbar_button(*w, 3)->trigger();
        QCOMPARE(r.told.last(), QStringLiteral("保存工程成功！"));
        QVERIFY(!w->project_modified());
        const QStringList entries = sorted_entries(chosen);
        QVERIFY(entries.contains(QStringLiteral("src/甲.java")));
        QVERIFY(entries.contains(QStringLiteral("src/甲Impl.java")));
        QVERIFY(entries.contains(QStringLiteral("组件区图标.bmp")));
        // Decoding the stored entry has to give back the very rows the window shows, so encoding
        // loses nothing.
        QCOMPARE(decode_command_list(entry_bytes(chosen, QStringLiteral("类库命令.item"))), w->commands());
        QCOMPARE(entry_bytes(chosen, QStringLiteral("src/甲.java")), gbk(w->editor_text(*w->editors()[0].component)));
    }

    void typing_marks_the_project_and_saving_keeps_it()
    {
        OpenSession s;
        auto& [run, r, project, prompts, w] = s;
        // Saving clears the mark that opening has set; otherwise the checks below could not tell
        // whether typing sets it.
        toolbar_button(*w, 3)->trigger();
        QVERIFY(!w->project_modified());
        QCOMPARE(entry_bytes(project, QStringLiteral("src/演示.java")), gbk("class 演示{}"));
        // Showing a source for the first time changes nothing.
        QTabBar* tabs = child<QTabBar>(w.get(), QStringLiteral("选择夹_代码"));
        // An editor shown for the first time may still have to take in its text, and that must not
        // pass for an edit.
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(2);
        QVERIFY(!w->project_modified());
        QsciScintillaBase* view = w->current_editor()->editor_handle();
        view->setFocus();
        // Chinese text reaches an editor as a commit from the input method and not as key presses,
        // so the event is built the same way.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("中文"));
        QApplication::sendEvent(view, &typed);
        QVERIFY(w->project_modified());
        toolbar_button(*w, 3)->trigger();
        // The caret was still at the start of the text, so the two typed characters stand in front
        // of the class line.
        QVERIFY(entry_bytes(project, QStringLiteral("src/演示Impl.java")).startsWith(gbk("中文")));
    }

    void text_gbk_cannot_hold_fails_the_save()
    {
        OpenSession s;
        auto& [run, r, project, prompts, w] = s;
        const QByteArray before = read_bytes(project);
        // U+1F600 has no code in GBK. The save has to refuse and name the source, where a silent
        // replacement character would damage the text.
        w->set_editor_text(*w->current_editor(), QStringLiteral("class 演示Impl{} // \U0001F600"));
        w->set_project_modified();
        QVERIFY(!w->save_library_project());
        QCOMPARE(r.told.last(), QStringLiteral("保存工程失败！代码中有无法保存的字符：演示Impl"));
        // The old project file must be unchanged to the byte, so the text has to be checked before
        // the file is replaced.
        QCOMPARE(read_bytes(project), before);
        QVERIFY(w->project_modified());
    }

    void examples_start_in_the_examples_folder()
    {
        OpenSession s;
        auto& [run, r, project, prompts, w] = s;
        toolbar_button(*w, 2)->trigger();  // cancelled
        toolbar_button(*w, 1)->trigger();  // keeps the folder of the last dialog
        // The second chooser opens in the examples folder as well, although the first one was
        // cancelled.
        QCOMPARE(r.open_folders, (QStringList{run.file(QStringLiteral("examples/类库例程")), run.file(QStringLiteral("examples/类库例程"))}));
        QVERIFY(w->project_open());
        // The project counts as modified, yet nothing was asked: the question about saving waits
        // until a file has been chosen.
        QVERIFY(r.asked.isEmpty());
    }

    void closing_the_window()
    {
        OpenSession s;
        auto& [run, r, project, prompts, w] = s;
        // Copied while the project is open, to be able to look for the folder after the window has
        // closed.
        const QString ws = w->work_folder();
        // A build under way: refused without a question.
        w->set_build_running(true);
        QVERIFY(!w->close());
        QVERIFY(r.asked.isEmpty());
        w->set_build_running(false);
        // An opened project counts as modified: Cancel keeps everything.
        r.save_answers = {SaveAnswer::cancel};
        QVERIFY(!w->close());
        QCOMPARE(r.asked, QStringList{QStringLiteral("是否保存工程？")});
        QVERIFY(QFileInfo(ws).isDir());
        // A failed save keeps the window and the working folder.
        const QByteArray before = read_bytes(project);
        // A folder with something in it takes the place of the project file, so moving the
        // finished archive there fails at the last step of the save.
        QFile::remove(project);
        QDir().mkpath(project + QStringLiteral("/x"));
        r.save_answers = {SaveAnswer::yes};
        QVERIFY(!w->close());
        QCOMPARE(r.told.last(), QStringLiteral("保存工程失败！移动工程文件失败"));
        QVERIFY(QFileInfo(ws).isDir());
        // The mark has to survive a failed save, or the next close would drop the changes without
        // asking.
        QVERIFY(w->project_modified());
        // No: the working folder goes.
        r.save_answers = {SaveAnswer::no};
        QVERIFY(w->close());
        QVERIFY(!QFileInfo::exists(ws));
        Q_UNUSED(before);
    }

    void failed_save_cancels_open_and_new()
    {
        ProgramFolder run;
        const QString project = project_with_sources(run, QStringLiteral("演示.qtp"));
        const QString other = project_with_sources(run, QStringLiteral("其他.qtp"));
        Recorder r;
        LibraryToolPrompts p = r.prompts();
        auto w = start_library_tool(run.path(), {project}, &p);
        const QString ws = w->work_folder();
        QFile::remove(project);
        QDir().mkpath(project + QStringLiteral("/x"));
        // New, open and examples in turn. Each one first has to save the current project, and when
        // that fails it must stop before it closes or opens anything.
        for (int command : {0, 1, 2}) {
            r.save_answers = {SaveAnswer::yes};
            // Set again in each round, because a command that stops early leaves its prepared
            // answer unused.
            r.open_choices = {other};
            toolbar_button(*w, command)->trigger();
            QVERIFY(w->project_open());
            QCOMPARE(w->work_folder(), ws);
            // Still zero after 新建: its dialog must not appear once the save has failed.
            QCOMPARE(r.dialogs, 0);
        }
        // 打开 with the file dialog cancelled asks nothing.
        r.asked.clear();
        toolbar_button(*w, 1)->trigger();
        QVERIFY(r.asked.isEmpty());
        // Answered No: the project is closed and the other one opens.
        r.save_answers = {SaveAnswer::no};
        r.open_choices = {other};
        toolbar_button(*w, 1)->trigger();
        QCOMPARE(w->project_path(), other);
        QCOMPARE(run.work_folders().size(), 1);  // the first project's folder went (its name may come again)
        QCOMPARE(w->editors().size(), size_t(2));
    }

    void code_tabs_and_layout()
    {
        OpenSession s;
        auto& [run, r, project, prompts, w] = s;
        w->resize(900, 700);
        QWidget* canvas = child<QWidget>(w.get(), QStringLiteral("画板1"));
        // The expected places come from the layout function itself, so this tests that the
        // controls were put where it says, not the figures it works out.
        const LibraryWindowLayout l = layout_library_tool_window(w->width(), w->height(), 144);
        QCOMPARE(canvas->geometry(), l.canvas);
        QCOMPARE(child<QWidget>(w.get(), QStringLiteral("图片框1"))->geometry(), l.welcome_picture);
        EditorComponent* impl = w->current_editor();
        QCOMPARE(impl->width(), canvas->width());
        QTabBar* tabs = child<QTabBar>(w.get(), QStringLiteral("选择夹_代码"));
        tabs->setCurrentIndex(1);
        EditorComponent* first = w->current_editor();
        QCOMPARE(w->editor_text(*first), QStringLiteral("class 演示{}"));
        QVERIFY(first->visible());
        QVERIFY(!impl->visible());
        QCOMPARE(first->width(), canvas->width());
        QCOMPARE(first->height(), canvas->height());
        tabs->setCurrentIndex(0);
        QVERIFY(!first->visible());
        // The welcome page hides the editor but does not forget it: the last source shown stays
        // current. Deleting that source, by contrast, leaves no current editor.
        QCOMPARE(w->current_editor(), first);
    }

    void tree_and_code_menu()
    {
        OpenSession s;
        auto& [run, r, project, prompts, w] = s;
        QTreeWidget* tree = child<QTreeWidget>(w.get(), QStringLiteral("树型框_工程数据"));
        QMenu* menu = w->code_menu();

        tree->setCurrentItem(tree_item(*w, QStringLiteral("代码")));
        // The handler is called directly with a point inside the item's row, as a right click
        // there would supply it. 代码 is only a heading, so there is nothing to view or delete.
        w->on_project_tree_right_click(tree->visualItemRect(tree->currentItem()).center());
        QVERIFY(menu->isVisible());
        QVERIFY(!menu_action(menu, QStringLiteral("查看代码"))->isEnabled());
        QVERIFY(!menu_action(menu, QStringLiteral("删除代码"))->isEnabled());
        QVERIFY(menu_action(menu, QStringLiteral("新建代码"))->isEnabled());
        menu->hide();

        // 新建代码: refusals, then a Chinese name.
        r.inputs = {QString(), QStringLiteral("1a"), QStringLiteral("演示impl"), QStringLiteral("工具")};
        // Each trigger takes one prepared input: an empty one, 1a, 演示impl and 工具.
        for (int i = 0; i < 4; ++i)
            menu_action(menu, QStringLiteral("新建代码"))->trigger();
        // 演示impl is refused because 演示Impl exists, so names are compared without regard to case.
        // The fourth input is accepted and adds no message.
        QCOMPARE(r.told, (QStringList{QStringLiteral("错误:代码名称不能为空！"), QStringLiteral("错误:代码名称不合法！"),
                                      QStringLiteral("错误:已存在相同名称的代码！")}));
        QCOMPARE(w->source_names().last(), QStringLiteral("工具"));
        QCOMPARE(tab_captions(*w).last(), QStringLiteral("工具"));
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("工具"));
        // The package follows the library, 演示, and not the new source, 工具.
        QVERIFY(w->editor_text(*w->current_editor()).startsWith(QStringLiteral("package com.qiv.runtime.components.impl.android.演示类库;\n")));

        // 查看代码 on the first source.
        tree->setCurrentItem(tree_item(*w, QStringLiteral("演示")));
        w->on_project_tree_right_click(tree->visualItemRect(tree->currentItem()).center());
        QVERIFY(menu_action(menu, QStringLiteral("查看代码"))->isEnabled());
        menu_action(menu, QStringLiteral("查看代码"))->trigger();
        menu->hide();
        QCOMPARE(child<QTabBar>(w.get(), QStringLiteral("选择夹_代码"))->currentIndex(), 1);
        QCOMPARE(w->current_editor(), w->editors()[0].component.get());

        // A right click on another node shows no menu.
        tree->setCurrentItem(tree_item(*w, QStringLiteral("资源")));
        w->on_project_tree_right_click(tree->visualItemRect(tree->currentItem()).center());
        QVERIFY(!menu->isVisible());

        // 删除代码 of the source on show: welcome page, no editor current, file gone.
        toolbar_button(*w, 3)->trigger();
        // The file has to be there before the deletion, or its absence later would prove nothing.
        QVERIFY(QFileInfo::exists(w->work_folder() + QStringLiteral("/src/演示.java")));
        tree->setCurrentItem(tree_item(*w, QStringLiteral("演示")));
        // Declined first: the source must stay, so there are still three editors. The second
        // trigger is confirmed.
        r.ok_answers = {false};
        menu_action(menu, QStringLiteral("删除代码"))->trigger();
        QCOMPARE(w->editors().size(), size_t(3));
        r.ok_answers = {true};
        menu_action(menu, QStringLiteral("删除代码"))->trigger();
        QCOMPARE(w->source_names(), (QStringList{QStringLiteral("演示Impl"), QStringLiteral("工具")}));
        QCOMPARE(w->editors().size(), size_t(2));
        // The remaining editors move up, so an index kept from before the deletion now means
        // another source; the tag tells which one it is.
        QCOMPARE(w->editors()[0].tag, QStringLiteral("演示Impl"));
        QVERIFY(!w->current_editor());
        QCOMPARE(child<QTabBar>(w.get(), QStringLiteral("选择夹_代码"))->currentIndex(), 0);
        QVERIFY(!tree_item(*w, QStringLiteral("演示")));
        QVERIFY(!QFileInfo::exists(w->work_folder() + QStringLiteral("/src/演示.java")));
        QVERIFY(w->project_modified());
        w->format_current_code();  // nothing current: nothing happens
    }

    // Every blank line goes, whatever ends the lines, and the text keeps the line ends it had:
    // the templates' and a typed line's may differ.
    void format_from_the_edit_menu_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // A text without a line end gets CR LF. The brace inside the string literal is left alone,
        // while the two real ones move to lines of their own.
        QTest::newRow("one line") << QStringLiteral("class A{String s = \"{\";}")
                                  << QStringLiteral("class A\r\n{\r\n\tString s = \"{\";\r\n}");
        // A line holding just a blank counts as empty and goes too, and so does the line break at
        // the very end.
        QTest::newRow("LF") << QStringLiteral("class A{\n\n\tint a;\n \n}\n") << QStringLiteral("class A\n{\n\tint a;\n}");
        QTest::newRow("CR LF") << QStringLiteral("class A{\r\n\r\n\tint a;\r\n \r\n}\r\n")
                               << QStringLiteral("class A\r\n{\r\n\tint a;\r\n}");
        QTest::newRow("CR") << QStringLiteral("class A{\r\r\tint a;\r \r}\r") << QStringLiteral("class A\r{\r\tint a;\r}");
        // The text starts out with LF, and the CR LF of the typed line is brought into line with
        // that.
        QTest::newRow("LF with a typed CR LF line") << QStringLiteral("class A{\n\tint a;\r\n\r\n\tint b;\n}")
                                                    << QStringLiteral("class A\n{\n\tint a;\n\tint b;\n}");
        // A lone CR has to end the comment. If it did not, int b;{} would be taken as part of the
        // comment and its braces would stay where they are.
        QTest::newRow("comment ended by CR") << QStringLiteral("int a; // {\rint b;{}")
                                             << QStringLiteral("int a; // {\rint b;\r{\r}");
    }
    void format_from_the_edit_menu()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        OpenSession s;
        auto& [run, r, project, prompts, w] = s;
        w->set_editor_text(*w->current_editor(), before);
        menu_action(w->edit_menu(), QStringLiteral("整理代码(&L)"))->trigger();
        QCOMPARE(w->editor_text(*w->current_editor()), after);
    }

    // Enter in a source writes the line end its lines end with, and the save keeps one kind.
    void enter_writes_the_source_line_end_data()
    {
        QTest::addColumn<QByteArray>("line_end");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("CR") << QByteArray("\r");
    }
    void enter_writes_the_source_line_end()
    {
        QFETCH(QByteArray, line_end);
        ProgramFolder run;
        Recorder r;
        const QString project = run.file(QStringLiteral("演示.qtp"));
        // The archive has a single source with one kind of line end, so any other kind found after
        // the save must come from the Enter key.
        const QByteArray source = gbk("class 演示{") + line_end + "}" + line_end;
        QVERIFY(write_raw_archive(project, {{gbk("工程.ini"), library_ini(QStringLiteral("演示"), QStringLiteral("demo"), QStringLiteral("不可视组件"))},
                                            {gbk("src/演示.java"), source}}));
        LibraryToolPrompts prompts = r.prompts();
        std::unique_ptr<LibraryToolWindow> w = start_library_tool(run.path(), {project}, &prompts);
        child<QTabBar>(w.get(), QStringLiteral("选择夹_代码"))->setCurrentIndex(1);
        EditorComponent& editor = *w->current_editor();
        // The end of a line lies before its line-break characters. Enter therefore adds a complete
        // break in front of the existing one, which shows up as an empty line between the braces.
        const int end_of_first_line = editor.get_line_end_position(0);
        // Start and end are equal, so this only places the caret and selects nothing that Enter
        // would replace.
        editor.set_sel(end_of_first_line, end_of_first_line);
        editor.editor_handle()->setFocus();
        QTest::keyClick(editor.editor_handle(), Qt::Key_Return);
        toolbar_button(*w, 3)->trigger();
        QCOMPARE(entry_bytes(project, QStringLiteral("src/演示.java")), gbk("class 演示{") + line_end + line_end + "}" + line_end);
    }

    // The message boxes' title bars hold their whole captions, the program's name where a box
    // has none: a box only as wide as its text gets its caption cut by the window manager.
    void message_boxes_fit_their_captions_data()
    {
        // 0 saves, 1 starts a new project and 2 deletes a source; each brings up a different kind
        // of box.
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("text");
        QTest::newRow("told, no caption") << 0 << QStringLiteral("保存工程成功！");
        QTest::newRow("yes, no or cancel") << 1 << QStringLiteral("是否保存当前工程？");
        QTest::newRow("ok or cancel") << 2 << QStringLiteral("是否要删除该代码？");
    }
    void message_boxes_fit_their_captions()
    {
        QFETCH(int, command);
        QFETCH(QString, text);
        ProgramFolder run;
        const QString project = project_with_sources(run, QStringLiteral("演示.qtp"));
        auto w = start_library_tool(run.path(), {project});  // the program's own message boxes
        QVERIFY(w && w->project_open());
        QString shown_text, caption;
        int width = 0;
        // The box blocks the call that opens it and runs its own event loop, so it can only be
        // read and closed from a timer. Being declared after the variables its slot writes to, the
        // timer is also destroyed before them.
        QTimer watch;  // closes the box once it is up, after reading it
        connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // With an interval of 0 the slot runs on each pass of the event loop, also before the
            // box is up; those runs leave the timer going.
            if (!box || !box->isVisible())
                return;
            // Stopped before the key is sent, so the slot cannot run again on a box that is
            // already closing.
            watch.stop();
            shown_text = box->text();
            caption = box->windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : box->windowTitle();
            width = box->width();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        watch.start(0);
        if (command == 0) {
            toolbar_button(*w, 3)->trigger();
        } else if (command == 1) {
            // The freshly opened project counts as modified, so 新建 has to ask before it goes on.
            toolbar_button(*w, 0)->trigger();
        } else {
            child<QTreeWidget>(w.get(), QStringLiteral("树型框_工程数据"))->setCurrentItem(tree_item(*w, QStringLiteral("演示")));
            menu_action(w->code_menu(), QStringLiteral("删除代码"))->trigger();
        }
        // Covers the case that no box came up. The texts are then still empty and the next check
        // fails, instead of a later box being closed by a leftover timer.
        watch.stop();
        QCOMPARE(shown_text, text);
        QVERIFY(w->project_open());  // Escape answered cancel
        QFont caption_font = QApplication::font();
        caption_font.setBold(true);
        // Beside the caption, room for the title bar's icon and its three buttons.
        const int needed = QFontMetrics(caption_font).horizontalAdvance(caption) + 100;
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1: %2 < %3").arg(caption).arg(width).arg(needed)));
    }

    void ctrl_shortcuts_follow_a_ctrl_key_down()
    {
        OpenSession s;
        auto& [run, r, project, prompts, w] = s;
        EditorComponent* e = w->current_editor();
        QsciScintillaBase* view = e->editor_handle();
        view->setFocus();
        w->set_editor_text(*e, QStringLiteral("abc"));
        e->set_sel(0, 0);
        // Key events as the keyboard sends them, without the modifier presses QTest adds.
        auto key = [view](QEvent::Type type, int k, Qt::KeyboardModifiers m, const QString& text = {}) {
            // Sent straight to the view, so the test decides exactly which presses and releases of
            // Ctrl the window gets to see.
            QKeyEvent event(type, k, m, text);
            QApplication::sendEvent(view, &event);
        };
        key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        key(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        QCOMPARE(e->get_sel_text(), QByteArray("abc"));  // select all, once
        e->set_sel(3, 3);
        key(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));  // Ctrl held, A again
        // The second A within the same hold must do nothing, so the caret stays at 3 with no
        // selection.
        QVERIFY(!e->has_selection());
        key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        // The events carried the control character 01 as their text; it must not end up in the
        // source.
        QCOMPARE(w->editor_text(*e), QStringLiteral("abc"));
        // A letter after a lone Ctrl press is only a letter.
        key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        QTest::keyClick(view, Qt::Key_A, Qt::NoModifier);
        // The caret stood at 3, behind abc, so the plain letter is added at the end and does not
        // select everything again.
        QCOMPARE(w->editor_text(*e), QStringLiteral("abca"));
        // The key code is recorded, not the character: typing a lower-case a gives 'A'.
        QCOMPARE(w->last_key(), 'A');
    }

    void properties_from_the_tree_and_the_toolbar()
    {
        OpenSession s;
        // Plain references and not a structured binding, because the lambda below uses r and run,
        // and C++17 does not let a lambda capture such names.
        auto& run = s.run;
        auto& r = s.r;
        auto& w = s.w;
        toolbar_button(*w, 3)->trigger();
        QVERIFY(!w->project_modified());
        const QString icon = run.file(QStringLiteral("新图标.bmp"));
        write_bytes(icon, "BMchosen");
        r.on_dialog = [&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("工程属性"));
            QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("编辑框_类库名称"))->text(), QStringLiteral("演示"));
            // Ticking the second name first is undone.
            QTest::mouseClick(d.findChild<QCheckBox*>(QStringLiteral("选择框_自定义属性名称2")), Qt::LeftButton);
            QVERIFY(!d.findChild<QCheckBox*>(QStringLiteral("选择框_自定义属性名称2"))->isChecked());
            // An unreadable icon keeps the bytes the box had.
            r.open_choices = {run.file(QStringLiteral("无.bmp")), icon};
            // The first click gets the missing file and reports an error, the second gets the real
            // icon. The dialog has to remain usable in between.
            QPushButton* change = d.findChild<QPushButton*>(QStringLiteral("按钮1"));
            QTest::mouseClick(change, Qt::LeftButton);
            QTest::mouseClick(change, Qt::LeftButton);
            d.findChild<QLineEdit*>(QStringLiteral("编辑框_类库版本"))->setText(QStringLiteral(" 2.0 "));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("按钮4")), Qt::LeftButton);
        };
        QTreeWidget* tree = child<QTreeWidget>(w.get(), QStringLiteral("树型框_工程数据"));
        tree->setCurrentItem(tree_item(*w, QStringLiteral("属性")));
        // Works on the tree's current item, so the node has to be selected first, as a double
        // click would do.
        w->activate_library_tree_node();
        QCOMPARE(r.dialogs, 1);
        // The list covers the whole session, so it begins with the save made at the start, and the
        // order of the messages is part of the check.
        QCOMPARE(r.told, (QStringList{QStringLiteral("保存工程成功！"), QStringLiteral("请先勾选自定义属性名称1"),
                                      QStringLiteral("错误:读取图片文件失败：") + run.file(QStringLiteral("无.bmp")),
                                      QStringLiteral("保存修改成功！")}));
        QCOMPARE(read_bytes(w->work_folder() + QStringLiteral("/组件区图标.bmp")), QByteArray("BMchosen"));
        QCOMPARE(ini_read(w->work_folder() + QStringLiteral("/工程.ini"), QStringLiteral("工程属性"), QStringLiteral("类库版本")),
                 QStringLiteral("2.0"));
        // The properties went into the working folder and not into the project file, so the
        // project needs saving again.
        QVERIFY(w->project_modified());
        // The callback's expectations, such as the queued icon files, fit the first opening only.
        // The second just shows that the toolbar leads to the dialog as well.
        r.on_dialog = {};
        toolbar_button(*w, 5)->trigger();
        QCOMPARE(r.dialogs, 2);
    }

    // The resource nodes open the library's variants of the resource dialogs over
    // <working folder>/resource: two picture pages, no picking, the page the node names.
    void resource_nodes_open_their_dialogs()
    {
        OpenSession s;
        auto& [run, r, project, prompts, w] = s;
        QVERIFY(QDir().mkpath(w->work_folder() + QStringLiteral("/resource/assets")));
        // Put there before the dialog opens, so the first picture page has exactly one file to
        // list.
        write_bytes(w->work_folder() + QStringLiteral("/resource/assets/背景.png"), "png");
        QStringList captions;
        QList<int> pages;
        r.on_dialog = [&](QDialog& d) {
            auto* dialog = qobject_cast<ResourceManagerDialog*>(&d);
            QVERIFY(dialog);
            captions.append(d.windowTitle());
            pages.append(dialog->current_page());
            // Both picture nodes open a dialog with this caption; only the recorded page, 0 for 图片
            // and 1 for drawable图片, tells them apart.
            if (d.windowTitle() == QStringLiteral("图片资源")) {
                QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("按钮_使用图片")));
                QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("组合框1"))->count(), 2);
                QCOMPARE(dialog->list(0)->topLevelItemCount(), 1);
                QCOMPARE(dialog->list(0)->topLevelItem(0)->text(0), QStringLiteral("背景.png"));
            }
        };
        QTreeWidget* tree = child<QTreeWidget>(w.get(), QStringLiteral("树型框_工程数据"));
        for (const char* node : {"图片", "drawable图片", "声音", "其他", "layout布局", "JAR包", "SO库"}) {
            tree->setCurrentItem(tree_item(*w, QString::fromUtf8(node)));
            w->activate_library_tree_node();
        }
        // Seven nodes must give seven dialogs. A node without one would also shift the captions
        // and pages compared next.
        QCOMPARE(r.dialogs, 7);
        QCOMPARE(captions.mid(0, 3), (QStringList{QStringLiteral("图片资源"), QStringLiteral("图片资源"), QStringLiteral("声音资源")}));
        QCOMPARE(pages.mid(0, 2), (QList<int>{0, 1}));
    }

    void the_program_starts_beside_qiv()
    {
        const QString folder = QStringLiteral(QIV_BUILT_PROGRAM_FOLDER);
        QVERIFY(QFileInfo(folder + QStringLiteral("/Qiv")).isExecutable());
        QVERIFY(QFileInfo(folder + QStringLiteral("/libsmith")).isExecutable());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program create its window on a machine without a
        // display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(folder + QStringLiteral("/libsmith"), {});
        QVERIFY(program.waitForStarted());
        QVERIFY(!program.waitForFinished(1500));  // its window is up and waits for the user
        // The program would go on waiting for a user. It is ended and then waited for, so the
        // QProcess is not destroyed while its child still runs.
        program.kill();
        program.waitForFinished();
    }
};

// Widgets need a full QApplication, which this macro creates because the widgets module is in use.
QTEST_MAIN(TestLibraryWindow)
#include "test_library_window.moc"
