// The library build: the tree's texts, and a new visual library built with the real JDK into a
// package that Qiv installs, whose component reaches the extension palette and whose commands
// reach the catalogue.
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "common/xml_tree.h"
#include "common/zip_archive.h"
#include "editor/class_library_catalogue.h"
#include "editor/editor_component.h"
#include "editor/library_install.h"
#include "libsmith/library_build.h"
#include "libsmith/library_tool_window.h"
#include "support/program_folder_files.h"
#include "support_library_fixture.h"

using namespace qiv;
using namespace qiv::test;

namespace {

// The stand-in runtime, platform jar and core tree of the built program folder.
void copy_standins(const QString& to)
{
    // The program folder is looked for beside the folder of the test's executable, so the test
    // does not depend on the current directory.
    const QString from = QCoreApplication::applicationDirPath() + QStringLiteral("/../Qiv");
    for (const char* file : {"JDK6/jre/lib/ext/QivRuntime.jar", "sdk/platforms/android-2.2/android.jar", "sdk/核心类库.xml"}) {
        const QString name = QString::fromUtf8(file);
        // QFile::copy creates no folders, so the target's folder has to exist first.
        QDir().mkpath(QFileInfo(to + u'/' + name).absolutePath());
        // The copy fails if the source is missing or the target is already there. A failed check
        // leaves only this helper; the test that called it goes on, with the failure recorded.
        QVERIFY2(QFile::copy(from + u'/' + name, to + u'/' + name), file);
    }
}

// A program folder of its own with the tool window started and a new visual library project in it.
// The prompts hold this pointer, so a session has to stay at its address. w is declared after run
// and told, so the window is destroyed while the folder and the message list still exist.
struct BuildSession {
    ProgramFolder run;
    QStringList told;
    std::unique_ptr<LibraryToolWindow> w;
    // The answer to the save dialog. The built package is expected in the same folder, as
    // 演示类库.qtb.
    QString project = run.file(QStringLiteral("演示.qtp"));

    BuildSession()
    {
        copy_standins(run.path());
        // The prompts take the place of message boxes and dialogs, so no test waits for a user.
        LibraryToolPrompts p;
        p.tell = [this](const QString& text, const QString& title) { told.append(title + u':' + text); };
        p.ask_ok_cancel = [](const QString&) { return true; };
        p.ask_yes_no_cancel = [](const QString&) { return SaveAnswer::no; };
        p.choose_save_file = [this](const QString&, const QString&, const QString&) { return project; };
        // Instead of being shown, the new library dialog is filled in and its button clicked. 演示
        // becomes the library's name, demo the name of its jar in the package, and the second
        // radio button makes it a visual component. The widgets are found by object name, so
        // renaming one in the dialog breaks this step.
        p.run_modal = [](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("编辑框1"))->setText(QStringLiteral("演示"));
            d.findChild<QLineEdit*>(QStringLiteral("编辑框2"))->setText(QStringLiteral("demo"));
            d.findChild<QRadioButton*>(QStringLiteral("单选框2"))->setChecked(true);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("按钮1")), Qt::LeftButton);
        };
        w = start_library_tool(run.path(), {}, &p);
        // Starts a new project, which goes through the prompts above. When the constructor
        // returns, the project is open with the interface in editor 0 and its implementation in
        // editor 1.
        toolbar(0)->trigger();
    }
    // Small sources of one method, the implementation's body given.
    void use_small_sources(const QString& impl_body = QStringLiteral("public int 示例方法(int a, int b) { return a + b; }"))
    {
        // Both sources need the same package line, because the implementation names the interface
        // without an import.
        const QString package = QStringLiteral("package com.qiv.runtime.components.impl.android.演示类库;\n");
        w->set_editor_text(*w->editor_at(0), package + QStringLiteral("import com.qiv.runtime.annotations.SimpleFunction;\n"
                                                                      "public interface 演示 {\n\t@SimpleFunction\n"
                                                                      "\tint 示例方法(int 参数一,int 参数二);//求和\n}\n"));
        w->set_editor_text(*w->editor_at(1), package + QStringLiteral("public class 演示Impl implements 演示 {\n") + impl_body
                                                 + QStringLiteral("\n}\n"));
    }
    // The actions are found by position: 0 makes a new project, 2 opens an example and 4 builds.
    // Inserting a button before these shifts the tests to other actions.
    QAction* toolbar(int i) { return w->findChild<QToolBar*>(QStringLiteral("工具条1"))->actions().at(i); }
    QString output() { return w->findChild<QPlainTextEdit*>(QStringLiteral("编辑框_输出信息"))->toPlainText(); }
};

}  // namespace

class TestLibraryBuild : public QObject {
    Q_OBJECT
private slots:
    void tree_texts()
    {
        // Each character with a meaning of its own gets a symbol: = becomes ■, & becomes ● and the
        // quote becomes ◆. Only the pair CR LF turns into ★; a lone CR or LF passes unchanged.
        QCOMPARE(escape_tree_xml_text(QStringLiteral("a=b\r\nc&d\"\re\n")), QStringLiteral("a■b★c●d◆\re\n"));
        CommandItem c;
        c.name = QStringLiteral("加");
        c.kind_icon = 0;
        c.content = QStringLiteral("加（数一 为 整数型，数二 为 整数型）");
        c.category = QStringLiteral("D类库---D");
        c.comment = QStringLiteral("a=b\r\nc&d");
        // The full-width brackets and comma of the content become ASCII ones here, and the comment
        // goes through the same escaping as above.
        QCOMPARE(tree_member_description(c), QStringLiteral("方法：加(数一 为 整数型,数二 为 整数型)★分类：D类库---D★注释：a■b★c●d"));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("类库树.xml"));
        CommandItem bad = c;
        // An XML element name cannot begin with a digit.
        bad.name = QStringLiteral("1坏");
        QStringList skipped;
        // The list holds one good command twice with a bad one between. Only the first 加 is
        // written; the bad name and the repeat land in skipped in list order, and the call still
        // succeeds.
        QVERIFY(write_library_tree_xml(path, QStringLiteral("D"), QStringLiteral("说\r\n明"), QStringLiteral("1.0"),
                                       QStringLiteral("可视组件"), {c, bad, c}, &skipped));
        QCOMPARE(skipped, (QStringList{QStringLiteral("1坏"), QStringLiteral("加")}));
        XmlTree tree;
        QVERIFY(tree.load_file(path));
        QCOMPARE(tree.attribute(QStringLiteral("类库/D类库"), QStringLiteral("说明")), QStringLiteral("说★明"));
        QCOMPARE(tree.text(QStringLiteral("类库/D类库/D")), QStringLiteral("4"));
        QCOMPARE(tree.child_names(QStringLiteral("类库/D类库/D")), QStringList{QStringLiteral("加")});
        QCOMPARE(tree.text(QStringLiteral("类库/D类库/D/加")), QStringLiteral("0"));
        // A tree that cannot be written (its folder is a file) fails, for root too.
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!write_library_tree_xml(dir.filePath(QStringLiteral("file/类库树.xml")), QStringLiteral("D"), {}, {}, {}, {}));
    }

    void new_visual_library_installs_in_qiv()
    {
        BuildSession s;
        QVERIFY(s.w->project_open());
        // The list is emptied first, so that the commands which reach the catalogue below can only
        // come from auto_generate_descriptions.
        s.w->set_commands({});
        s.w->auto_generate_descriptions();
        CommandItem bad;
        // A blank is not allowed in an XML element name. The command is added after the generation
        // and behind the generated ones, so that both kinds reach the build.
        bad.name = QStringLiteral("坏 名");
        s.w->set_commands(s.w->commands() + QList<CommandItem>{bad});
        // The build has ended when trigger returns, as the package is looked for at once.
        s.toolbar(4)->trigger();
        const QString package = s.run.file(QStringLiteral("演示类库.qtb"));
        QVERIFY2(QFileInfo(package).isFile(), qPrintable(s.output()));
        // The interface is compiled before its implementation, in the order of the editors.
        QVERIFY(s.output().startsWith(QStringLiteral("开始编译……\n正在编译代码：演示\n正在编译代码：演示Impl\n")));
        QVERIFY2(s.output().contains(QStringLiteral("编译完成，耗时")), qPrintable(s.output()));
        // A command that cannot be a node is reported and left out, but does not stop the build.
        QVERIFY(s.output().contains(QStringLiteral("命令“坏 名”的名称不能作为类库树的节点名，已跳过\n")));
        const QStringList entries = list_archive_entries(package);
        for (const char* entry : {"演示类库/demo.jar", "演示类库/工程.ini", "演示类库/类库树.xml", "演示类库/组件区图标.bmp"})
            QVERIFY2(entries.contains(QString::fromUtf8(entry)), entry);
        QVERIFY(!entries.contains(QStringLiteral("演示类库/jar包清单.txt")));  // no jars of its own
        // The toolbar has to be usable again after a build, here after a good one and in
        // compile_error_ends_the_build after a failed one.
        QVERIFY(s.w->findChild<QToolBar*>(QStringLiteral("工具条1"))->isEnabled());

        // The callback answers yes to whatever the installation asks.
        const LibraryInstallResult installed = install_class_library(s.run.path(), package, [](const QString&) { return true; });
        QCOMPARE(installed.status, LibraryInstallStatus::Installed);
        ClassLibraryCatalogue catalogue;
        catalogue.load(s.run.path());
        QVERIFY2(catalogue.palette_texts().join(u',').contains(QStringLiteral("演示")), qPrintable(catalogue.palette_texts().join(u',')));
        // The template's own declarations: a property, a method and an event, then the members
        // every visible component has.
        const QStringList members = catalogue.library_tree().child_names(QStringLiteral("类库/演示类库/演示"));
        QCOMPARE(members.mid(0, 3), (QStringList{QStringLiteral("图像"), QStringLiteral("载入字节图片"), QStringLiteral("被单击")}));
        const QList<LibrarySearchHit> hits = catalogue.search(QStringLiteral("载入字节图片"));
        // A hit's value is an index into tree_items, and a negative one points at no item, so it
        // is tested before the list is accessed.
        QVERIFY(std::any_of(hits.begin(), hits.end(), [&](const LibrarySearchHit& h) {
            return h.value >= 0 && catalogue.tree_items()[h.value].path == QStringLiteral("类库/演示类库/演示/载入字节图片");
        }));
        // The comment ends in a lone CR, which the escaping leaves as it is; the expected text
        // needs it.
        QCOMPARE(catalogue.library_tree().attribute(QStringLiteral("类库/演示类库/演示/载入字节图片"), QStringLiteral("说明")),
                 QStringLiteral("方法：载入字节图片(image 为 字节型[]) 为 空★分类：演示类库---演示★注释：函数方法\r"));
    }

    // The example library the build ships: 例程 opens it from the examples folder, it builds to a
    // package, and Qiv installs that package with the commands its sources declare.
    void shipped_example_builds_and_installs()
    {
        const QString shipped = shipped_file(QStringLiteral("examples/类库例程/文本工具.qtp"));
        QVERIFY(QFileInfo(shipped).isFile());
        ProgramFolder run;
        copy_standins(run.path());
        const QString example = run.file(QStringLiteral("examples/类库例程/文本工具.qtp"));
        // The test works on a copy because the build writes its package beside the project. The
        // folder examples/类库例程 has to exist in the program folder already, as QFile::copy does not
        // make it.
        QVERIFY(QFile::copy(shipped, example));
        // Both lists are declared before the window, so they outlive the callbacks that refer to
        // them.
        QStringList told, folders;
        LibraryToolPrompts p;
        p.tell = [&](const QString& text, const QString& title) { told.append(title + u':' + text); };
        // Records the folder in which the open dialog would start, then answers with the copied
        // example.
        p.choose_open_file = [&](const QString&, const QString&, const QString& folder) {
            folders.append(folder);
            return example;
        };
        auto w = start_library_tool(run.path(), {}, &p);
        QVERIFY(w);
        w->findChild<QToolBar*>(QStringLiteral("工具条1"))->actions().at(2)->trigger();
        // One entry means that the dialog was asked for once, and that it started in the examples
        // of this program folder.
        QCOMPARE(folders, QStringList{run.file(QStringLiteral("examples/类库例程"))});
        QVERIFY(w->project_open());
        // Opening the example must not bring up a message.
        QVERIFY2(told.isEmpty(), qPrintable(told.join(u'\n')));
        QCOMPARE(w->source_names(), (QStringList{QStringLiteral("文本工具"), QStringLiteral("文本工具Impl")}));
        QCOMPARE(w->commands().size(), 3);

        w->findChild<QToolBar*>(QStringLiteral("工具条1"))->actions().at(4)->trigger();
        const QString output = w->findChild<QPlainTextEdit*>(QStringLiteral("编辑框_输出信息"))->toPlainText();
        const QString package = run.file(QStringLiteral("examples/类库例程/文本工具类库.qtb"));
        QVERIFY2(QFileInfo(package).isFile(), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("编译完成，耗时")), qPrintable(output));

        const LibraryInstallResult installed = install_class_library(run.path(), package, [](const QString&) { return true; });
        QCOMPARE(installed.status, LibraryInstallStatus::Installed);
        ClassLibraryCatalogue catalogue;
        catalogue.load(run.path());
        // The whole list is compared here: this library has just its three declared members,
        // without the common ones that follow in the visual library.
        QCOMPARE(catalogue.library_tree().child_names(QStringLiteral("类库/文本工具类库/文本工具")),
                 (QStringList{QStringLiteral("重复文本"), QStringLiteral("倒转文本"), QStringLiteral("处理完毕")}));
        QCOMPARE(catalogue.library_tree().attribute(QStringLiteral("类库/文本工具类库/文本工具/重复文本"), QStringLiteral("说明")),
                 QStringLiteral("方法：重复文本(文本 为 文本型,次数 为 整数型) 为 文本型★分类：文本工具类库---文本工具★注释：返回把文本重复指定次数后的文本\r"));
    }

    void compile_error_ends_the_build()
    {
        BuildSession s;
        // The missing operand breaks only the implementation; the interface stays valid Java.
        s.use_small_sources(QStringLiteral("public int 示例方法(int a, int b) { return a + ; }"));
        s.toolbar(4)->trigger();
        // The failure message has to be the last output, so no later step of the build has
        // reported anything after it.
        QVERIFY2(s.output().endsWith(QStringLiteral("编译失败，请检查相关代码！")), qPrintable(s.output()));
        QVERIFY(!QFileInfo::exists(s.run.file(QStringLiteral("演示类库.qtb"))));
        QVERIFY(s.w->findChild<QToolBar*>(QStringLiteral("工具条1"))->isEnabled());
    }
};

// The tests create real windows and widgets, so they need a full QApplication.
QTEST_MAIN(TestLibraryBuild)
#include "test_library_build.moc"
