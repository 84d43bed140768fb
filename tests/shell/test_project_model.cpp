// Project model round trips and refusals, without a display: new, save, reopen, close, the
// window and module commands, and archives that must not open.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/program_folder.h"
#include "common/zip_archive.h"
#include "fixtures/fake_ide.h"
#include "shell/project_files.h"
#include "shell/project_model.h"
#include "support/program_folder_files.h"
#include "support/small_file_system.h"

using namespace qiv;
using namespace qiv::testing;

namespace {

using Ide = FakeIde;

// Saves the tree, decodes the GBK bytes and takes out each 指针 attribute, so that trees of two
// models can be compared as text. The attribute holds a document handle while a project is open,
// and two models that hold the same project need not have equal handles.
QString without_pointers(const XmlTree& tree) {
    QString text = gbk_decode(tree.save_bytes());
    // The pattern starts with the blank before the name, so the separator goes with the attribute:
    // <a 指针="12" b="1"/> becomes <a b="1"/>.
    text.remove(QRegularExpression(QStringLiteral(" 指针=\"[^\"]*\"")));
    return text;
}

// Names of the working folders that exist now. Tests take this list before a refused open and
// again after it; equal lists mean that no folder was left behind. QDir sorts by name by default,
// so the order of creation does not matter.
QStringList workspace_entries() {
    return QDir(program_path(Ide::fake_program_folder(), QStringLiteral("workspace"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// Writes a zip with the given entries (name -> content) through libzip, so that tests can build
// archives our own writer would never make.
bool write_raw_zip(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    for (const auto& e : entries) {
        // zip_source_buffer keeps the pointer, and libzip reads it as late as zip_close, so each
        // entry needs a heap copy that outlives the loop step. The last argument, 1, hands the
        // copy to libzip to free. qMax keeps an empty entry from asking malloc for 0 bytes, which
        // may return null.
        void* copy = malloc(size_t(qMax<qsizetype>(1, e.second.size())));
        memcpy(copy, e.second.constData(), size_t(e.second.size()));
        zip_source_t* s = zip_source_buffer(z, copy, zip_uint64_t(e.second.size()), 1);
        // The name goes in byte for byte. Names in GBK and names such as "../x" reach the archive
        // as the test spelled them.
        zip_file_add(z, e.first.constData(), s, ZIP_FL_ENC_RAW);
    }
    // libzip writes the archive to disk during zip_close, so its result decides whether there is a
    // file to test with.
    return zip_close(z) == 0;
}

}  // namespace

// Each test builds its own Ide, drives the model as the window would, and then reads the project
// state, the tree and what the fake user interface recorded: messages, questions, output, caption.
// Answers to questions are queued in the fake before the command that asks. A slot ending in _data
// feeds its rows to the slot of the same name. The models share one program folder and one
// projects folder, so a test picks its own file name or clears leftovers first.
class TestProjectModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The folder the code under test takes for the program's own; it holds workspace, where
    // projects are unpacked, and config.ini with the recent list.
    QString m_program;
    // Project files go here, outside the program folder, and so do the .bak files of auto-saves.
    QString m_projects;

    // Makes a project through the same confirm call the new project window uses, with the save
    // dialog's answer set beforehand. Returns the project path, or an empty string if the model
    // refuses. The blanks around com.demo and inside "demo app" are deliberate: the round trip
    // test expects com.demo and demoapp. The file stays at 0 bytes until the first save.
    QString new_project(Ide& ide, const QString& name) {
        ide.ui.save_file = m_projects + QLatin1Char('/') + name;
        if (!ide.model.confirm_new_project(QStringLiteral(" com.demo "), QStringLiteral("demo app")))
            return {};
        return ide.ui.save_file;
    }
    // A project folder packed into an archive: 工程.ini, the two required trees and extras.
    QString pack(const QString& name, const std::function<void(const QString&)>& fill) {
        const QString folder = m_dir.path() + QStringLiteral("/src_") + name;
        // Rows of one data-driven test pack under the same name, such as v.qiv for each version.
        // Without the removal, files of the previous row would end up in the next archive.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        fill(folder);
        const QString path = m_projects + QLatin1Char('/') + name;
        // An empty path tells the caller that packing failed. On success the contents of the
        // folder lie at the top level of the archive, not under a folder of their own.
        return compress_folder(folder, path) ? path : QString();
    }
    // Writes the least that opens: 工程.ini, the window tree, the code tree and one module source.
    // The service, thread and interface trees and the icon are left out on purpose, because tests
    // check how an open fills them in. Callers that want a damaged or older project overwrite
    // single files afterwards.
    static void minimal_project(const QString& folder, const QString& version = QStringLiteral("5.0")) {
        ini_write(folder + QStringLiteral("/工程.ini"), QStringLiteral("工程版本"), QStringLiteral("版本"), version);
        XmlTree w;
        make_new_window_tree(w);
        // Window and module refer to each other: 代码 on the window names the module, and 窗口 on the
        // module, set below, names the window.
        w.set_attribute(QStringLiteral("窗口/主窗口"), QStringLiteral("代码"), QStringLiteral("主窗口代码"));
        w.save_file(folder + QStringLiteral("/窗口树.xml"));
        XmlTree c;
        make_empty_tree(c, QStringLiteral("代码"), PlaceholderAttribute::Description);
        c.add_child(QStringLiteral("代码"), QStringLiteral("主窗口代码"), QStringLiteral("代码"));
        c.add_attribute(QStringLiteral("代码/主窗口代码"), QStringLiteral("窗口"), QStringLiteral("主窗口"));
        // A stale handle that no document has. A test checks that this value does not survive the
        // open.
        c.add_attribute(QStringLiteral("代码/主窗口代码"), QStringLiteral("指针"), QStringLiteral("12345"));
        c.save_file(folder + QStringLiteral("/代码树.xml"));
        write_module_source(folder + QStringLiteral("/主窗口代码.cde"), QStringLiteral("事件 主窗口.创建完毕()\r\n结束 事件"));
    }

private slots:
    // QtTest runs this slot before the others. The program folder has to be set here, because
    // workspace_entries() and the models look for workspace beneath it.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_program = m_dir.path() + QStringLiteral("/program");
        m_projects = m_dir.path() + QStringLiteral("/projects");
        QDir().mkpath(m_program + QStringLiteral("/workspace"));
        QDir().mkpath(m_projects);
        Ide::fake_program_folder() = m_program;
    }

    // Model a builds a project with two windows, a common, a thread and a service module and an
    // interface function, then saves it. Model b opens the file with nothing in common with a but
    // the disk, so whatever matches in b has passed through the archive.
    void round_trip_keeps_every_tree_module_and_key() {
        Ide a;
        const QString path = new_project(a, QStringLiteral("round.qiv"));
        QVERIFY(a.project.project_open);
        // A new project reserves its file but writes nothing to it; the contents come with the
        // first save.
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(a.project.package_name, QStringLiteral("com.demo"));
        QCOMPARE(a.project.current_code_module_name, QStringLiteral("主窗口代码"));
        a.set_module_text(QStringLiteral("主窗口代码"), QStringLiteral("变量 计数 为 整数型\r\n"));
        a.model.insert_new_window();
        a.set_module_text(QStringLiteral("窗口1代码"), QStringLiteral("'第二个窗口"));
        a.model.create_common_module();
        a.model.create_thread_module();
        a.model.create_service_module();
        // An interface function, as the language services add one.
        a.project.interface_tree.add_child(QStringLiteral("接口"), QStringLiteral("MyApi"));
        a.project.interface_tree.add_attribute(QStringLiteral("接口/MyApi"), QStringLiteral("指针"), QStringLiteral("0"));
        // An interface function lives in three places that must agree: a node in the interface
        // tree, a document under its name in interface_documents, and an item in the project tree.
        // Leaving one out would make a project that no command produces.
        a.model.extras().interface_documents.insert(QStringLiteral("MyApi"),
            a.docs.create_document(DocumentEditor::Interface, QStringLiteral("public class MyApi {}")));
        a.tree.add_item(a.tree.group(tree_picture::interfaces), QStringLiteral("MyApi"), tree_picture::interface_function);
        // The selection is moved off the main window, which a fresh open selects anyway. That way
        // the later comparison can tell a restored bookmark from the default.
        a.tree.select(a.tree.find(tree_picture::windows, QStringLiteral("窗口1"), 3));
        const int bookmark = a.tree.selected_position();
        QVERIFY(a.project.project_modified);
        // The save must clear the modified flag and show no message.
        QVERIFY(a.model.save_project(path, 0, 0));
        QVERIFY(!a.project.project_modified);
        QVERIFY(a.ui.messages.isEmpty());

        Ide b;
        b.model.open_project(path, 1);
        // With QVERIFY2 the collected messages are printed if the open fails, which tells the
        // reason at once.
        QVERIFY2(b.project.project_open, qPrintable(b.ui.messages.join(';')));
        QCOMPARE(without_pointers(b.project.window_tree), without_pointers(a.project.window_tree));
        // 位置 is taken out on both sides as well. It holds the first visible line of a module,
        // which is a matter of viewing and not of content.
        QCOMPARE(without_pointers(b.project.code_tree).remove(QRegularExpression(QStringLiteral(" 位置=\"[^\"]*\""))),
                 without_pointers(a.project.code_tree).remove(QRegularExpression(QStringLiteral(" 位置=\"[^\"]*\""))));
        QCOMPARE(without_pointers(b.project.thread_tree), without_pointers(a.project.thread_tree));
        QCOMPARE(without_pointers(b.project.service_tree), without_pointers(a.project.service_tree));
        QCOMPARE(without_pointers(b.project.interface_tree), without_pointers(a.project.interface_tree));
        for (const QString& m : {QStringLiteral("主窗口代码"), QStringLiteral("窗口1代码"), QStringLiteral("公用模块代码"),
                                 QStringLiteral("多线程操作1"), QStringLiteral("后台服务操作")})
            QCOMPARE(b.module_text(m), a.module_text(m));
        // The comparison with a would also hold if both sides were empty, so the common module is
        // checked against its starter text too.
        QCOMPARE(b.module_text(QStringLiteral("公用模块代码")), common_module_starter_text());
        QCOMPARE(b.docs.docs.value(b.model.extras().interface_documents.value(QStringLiteral("MyApi"))).text,
                 QStringLiteral("public class MyApi {}"));
        const QString ini = b.project.project_ini_path();
        QCOMPARE(ini_read(ini, QStringLiteral("工程版本"), QStringLiteral("版本")), QStringLiteral("5.0"));
        QCOMPARE(ini_read(ini, QStringLiteral("工程属性"), QStringLiteral("英文包名")), QStringLiteral("com.demo"));
        // Entered as "demo app": the blank inside the application name is gone from the stored
        // value.
        QCOMPARE(ini_read(ini, QStringLiteral("工程属性"), QStringLiteral("应用名称")), QStringLiteral("demoapp"));
        QCOMPARE(ini_read(ini, QStringLiteral("工程属性"), QStringLiteral("界面风格")), QStringLiteral("4"));
        QCOMPARE(ini_read(ini, QStringLiteral("工程属性"), QStringLiteral("公用模块")), QStringLiteral("有"));
        QCOMPARE(ini_read(ini, QStringLiteral("工程属性"), QStringLiteral("接口函数")), QStringLiteral("有"));
        QCOMPARE(b.tree.selected_position(), bookmark);
        QCOMPARE(b.project.current_window_name, QStringLiteral("窗口1"));
        // Sources live in documents only while the project is open.
        QVERIFY(!QFileInfo::exists(b.project.project_work_folder + QStringLiteral("/主窗口代码.cde")));
        QVERIFY(!QFileInfo::exists(b.project.project_work_folder + QStringLiteral("/api/MyApi.java")));
        QCOMPARE(b.tree.child_texts(b.tree.group(tree_picture::code)),
                 (QStringList{QStringLiteral("主窗口代码"), QStringLiteral("窗口1代码")}));
        QVERIFY(b.tree.find(tree_picture::common_module));
        // Creating, saving and opening the same path must leave one entry in the recent list, not
        // one for each time.
        QCOMPARE(recent_projects(program_path(m_program, QStringLiteral("config.ini"))).count(path), 1);

        // The path is copied first, as the test still needs it when the project is closed.
        const QString work = b.project.project_work_folder;
        b.model.close_project_command();
        QVERIFY(!b.project.project_open);
        QVERIFY(!QFileInfo::exists(work));
        // 10 is the number of tree items with no project open. Other tests use the same number to
        // show that the tree is back in that state.
        QCOMPARE(b.tree.count(), 10);
        QCOMPARE(b.ui.caption, QStringLiteral("Qiv"));
        QVERIFY(b.project.module_documents.isEmpty());
        a.model.close_project_command();
    }

    // Guards against a save that changes what it saves, for instance by adding an attribute each
    // time. The bytes of the window tree after the second save must equal those after the first.
    void saving_twice_writes_identical_trees() {
        Ide a;
        const QString path = new_project(a, QStringLiteral("twice.qiv"));
        QVERIFY(a.model.save_project(path, 0, 0));
        const QByteArray first = a.project.window_tree.save_bytes();
        QVERIFY(a.model.save_project(path, 0, 0));
        QCOMPARE(a.project.window_tree.save_bytes(), first);
        QVERIFY(list_archive_entries(path).contains(QStringLiteral("主窗口代码.cde")));
        a.model.close_project_command();
    }

    // The packed project has two of the five trees and no icon. The open has to supply the rest in
    // memory, and the next save has to write them, so an old file becomes complete by being saved
    // once.
    void missing_optional_trees_open_empty_and_save_all_five() {
        const QString path = pack(QStringLiteral("old.qiv"), [](const QString& f) { minimal_project(f); });
        Ide a;
        a.model.open_project(path, 1);
        QVERIFY2(a.project.project_open, qPrintable(a.ui.messages.join(';')));
        QCOMPARE(a.project.service_tree.content_child_names(QStringLiteral("服务")), QStringList());
        // The thread tree made up by the open has its placeholder node, which carries the tree's
        // own name and kPlaceholderText in 指针.
        QCOMPARE(a.project.thread_tree.attribute(QStringLiteral("线程/线程"), QStringLiteral("指针")), kPlaceholderText);
        QCOMPARE(a.module_text(QStringLiteral("主窗口代码")), QStringLiteral("事件 主窗口.创建完毕()\r\n结束 事件"));
        // A 指针 read from the file is never a document handle.
        QVERIFY(a.project.code_tree.attribute(QStringLiteral("代码/主窗口代码"), QStringLiteral("指针")) != QStringLiteral("12345"));
        QVERIFY(a.model.save_project(path, 0, 0));
        // Read from the saved archive and not from the working folder, so that a file which was
        // written but not packed would be noticed.
        const QStringList entries = list_archive_entries(path);
        for (const QString& f : {QStringLiteral("窗口树.xml"), QStringLiteral("代码树.xml"), QStringLiteral("服务树.xml"),
                                 QStringLiteral("线程树.xml"), QStringLiteral("接口树.xml"), QStringLiteral("res/drawable/icon.png")})
            QVERIFY2(entries.contains(f), qPrintable(f));
        a.model.close_project_command();
    }

    // Trees as older versions wrote them: GBK bytes under a gb2312 declaration, CR LF lines.
    void old_gb2312_trees_open() {
        const QString path = pack(QStringLiteral("gb2312.qiv"), [](const QString& f) {
            minimal_project(f, QStringLiteral("4.0"));
            // Replaces the window tree minimal_project just wrote; the code tree stays, and its
            // module 主窗口代码 matches the 代码 attribute below. The file object closes at the end of
            // the lambda, so the bytes are on disk before the folder is packed.
            QFile w(f + QStringLiteral("/窗口树.xml"));
            w.open(QIODevice::WriteOnly | QIODevice::Truncate);
            w.write(gbk_encode(QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<窗口><窗口 说明=\"这是一个空白的节点\"/>\r\n"
                "<主窗口 左边=\"0\" 顶边=\"0\" 宽度=\"320\" 高度=\"480\" 背景颜色=\"&amp;HFFFFFFFF\" 背景图片=\"\" 代码=\"主窗口代码\">"
                "<![CDATA[旧的标题]]><组件><组件 说明=\"这是一个空白的节点\"/><按钮1 左边=\"8\" 类型=\"按钮\">按钮</按钮1></组件></主窗口>\r\n</窗口>")));
        });
        Ide a;
        a.model.open_project(path, 1);
        QVERIFY2(a.project.project_open, qPrintable(a.ui.messages.join(';')));
        // The title is stored as CDATA between the window's tag and its component node, and must
        // come back as the text of the window.
        QCOMPARE(a.project.window_tree.text(QStringLiteral("窗口/主窗口")), QStringLiteral("旧的标题"));
        QCOMPARE(a.project.window_tree.attribute(QStringLiteral("窗口/主窗口/组件/按钮1"), QStringLiteral("类型")), QStringLiteral("按钮"));
        QCOMPARE(a.project.current_code_module_name, QStringLiteral("主窗口代码"));
        // One entry exactly: the placeholder node of the code tree must not show up as a module.
        QCOMPARE(a.tree.child_texts(a.tree.group(tree_picture::code)), QStringList{QStringLiteral("主窗口代码")});
        a.model.close_project_command();
    }

    void old_root_icon_moves_into_res() {
        // Three more bytes make this icon differ from the default one. If the open wrote the
        // default icon in place of the project's own, the comparison below would fail.
        const QByteArray icon = default_app_icon_png() + "old";
        const QString path = pack(QStringLiteral("icon.qiv"), [&](const QString& f) {
            minimal_project(f);
            QFile file(f + QStringLiteral("/icon.png"));
            file.open(QIODevice::WriteOnly);
            file.write(icon);
        });
        Ide a;
        a.model.open_project(path, 1);
        QVERIFY(a.project.project_open);
        QFile moved(a.project.project_work_folder + QStringLiteral("/res/drawable/icon.png"));
        QVERIFY(moved.open(QIODevice::ReadOnly));
        QCOMPARE(moved.readAll(), icon);
        // The icon is moved and not copied, so a later save does not pack it twice.
        QVERIFY(!QFileInfo::exists(a.project.project_work_folder + QStringLiteral("/icon.png")));
        a.model.close_project_command();
    }

    // "10" is the telling row: compared as text it would come before "5.0" and open, so the
    // versions have to be compared as numbers. An empty version counts as old and opens.
    void version_check_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("opens");
        QTest::newRow("same") << "5.0" << true;
        QTest::newRow("older") << "4.9" << true;
        QTest::newRow("none") << "" << true;
        QTest::newRow("newer") << "5.1" << false;
        QTest::newRow("much newer") << "10" << false;
    }
    void version_check() {
        QFETCH(QString, version);
        QFETCH(bool, opens);
        const QString path = pack(QStringLiteral("v.qiv"), [&](const QString& f) { minimal_project(f, version); });
        // Taken after packing and before the open, so that the open is the one step between the
        // two lists.
        const QStringList before = workspace_entries();
        Ide a;
        a.model.open_project(path, 1);
        QCOMPARE(a.project.project_open, opens);
        if (!opens) {
            // The message names the version the file asks for, taken from its own 工程.ini. For the
            // row "5.1" it contains Qiv5.1.
            QCOMPARE(a.ui.messages, QStringList{QStringLiteral("打开失败！该工程文件需要Qiv") + version + QStringLiteral("及以上的版本才能打开！")});
            QCOMPARE(workspace_entries(), before);
            QVERIFY(a.project.project_file_path.isEmpty());
        }
        // Runs for the refused rows too, where there is no project to close.
        a.model.close_project_command();
    }

    // Archives that must be refused: each leaves no project open, no working folder behind and
    // nothing written outside it.
    void bad_archives_data() {
        // kind picks the way the archive is built in the test below; message is the one box the
        // open must show. Archives that cannot be unpacked, unpacked folders of the wrong shape
        // and unreadable trees have messages of their own, so a row also shows at which stage the
        // open stopped.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("extra top folder") << "top" << "打开失败！该文件不是标准的Qiv工程，或该工程文件已损坏！";
        QTest::newRow("zip slip") << "slip" << "打开工程失败！解压工程失败！";
        QTest::newRow("absolute entry") << "absolute" << "打开工程失败！解压工程失败！";
        QTest::newRow("truncated") << "truncated" << "打开工程失败！解压工程失败！";
        // No branch below builds this one. The path is removed at the start of the test and stays
        // missing.
        QTest::newRow("missing file") << "missing" << "打开工程失败！解压工程失败！";
        QTest::newRow("broken window tree") << "badtree" << "打开工程失败！导入窗口文件失败！";
        // Two modules of one name would share one document and the second load would leave it
        // empty, which the next save writes over the source.
        QTest::newRow("a module twice") << "twice" << "打开失败！该文件不是标准的Qiv工程，或该工程文件已损坏！";
        QTest::newRow("a thread named like a module") << "thread" << "打开失败！该文件不是标准的Qiv工程，或该工程文件已损坏！";
        QTest::newRow("a service named like a thread") << "service" << "打开失败！该文件不是标准的Qiv工程，或该工程文件已损坏！";
    }
    void bad_archives() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QString path = m_projects + QStringLiteral("/bad_") + kind + QStringLiteral(".qiv");
        // Clears what an earlier run of the row may have left; the "missing file" row depends on
        // it.
        QFile::remove(path);
        const QString escape = m_dir.path() + QStringLiteral("/escaped.txt");
        if (kind == QStringLiteral("top")) {
            path = pack(QStringLiteral("bad_top.qiv"), [](const QString& f) {
                // The project itself is whole but lies one folder too deep, so 工程.ini is not found
                // at the top level.
                QDir().mkpath(f + QStringLiteral("/inner"));
                minimal_project(f + QStringLiteral("/inner"));
            });
        } else if (kind == QStringLiteral("slip") || kind == QStringLiteral("absolute")) {
            const QByteArray evil = kind == QStringLiteral("slip") ? QByteArray("../../escaped.txt")
                                                                   : QFile::encodeName(escape);
            // The entry 工程.ini comes first under its GBK name, so the archive looks like a project
            // up to the second entry.
            QVERIFY(write_raw_zip(path, {{gbk_encode(QStringLiteral("工程.ini")), "[x]\r\n"}, {evil, "boom"}}));
        } else if (kind == QStringLiteral("truncated")) {
            const QString good = pack(QStringLiteral("good.qiv"), [](const QString& f) { minimal_project(f); });
            QFile file(good);
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            // A zip keeps its central directory at the end of the file, so the first half has
            // entries but no directory to list them.
            out.write(bytes.left(bytes.size() / 2));
        } else if (kind == QStringLiteral("twice") || kind == QStringLiteral("thread") || kind == QStringLiteral("service")) {
            path = pack(QStringLiteral("bad_") + kind + QStringLiteral(".qiv"), [kind](const QString& f) {
                minimal_project(f);
                const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n");
                const QString module = QStringLiteral("<主窗口代码 窗口=\"主窗口\" 指针=\"0\">代码</主窗口代码>");
                // Writes a tree as plain text, which allows two nodes of one name. root fills %1
                // in three places: with 线程 the result is <线程><线程 说明="…"/>, then the children, then
                // </线程>. The placeholder node comes first, as in the trees of old projects above.
                auto write_tree = [&](const QString& file, const QString& root, const QString& children) {
                    QFile w(f + QLatin1Char('/') + file);
                    w.open(QIODevice::WriteOnly | QIODevice::Truncate);
                    w.write(gbk_encode(head + QStringLiteral("<%1><%1 说明=\"这是一个空白的节点\"/>%2</%1>").arg(root, children)));
                };
                if (kind == QStringLiteral("twice"))
                    write_tree(QStringLiteral("代码树.xml"), QStringLiteral("代码"), module + module);
                // For "thread" this is the clash: a thread with the name of the code module. For
                // "service" the file is written here as well, but the next block replaces it.
                if (kind != QStringLiteral("twice"))
                    write_tree(QStringLiteral("线程树.xml"), QStringLiteral("线程"), QStringLiteral("<主窗口代码 指针=\"0\"/>"));
                if (kind == QStringLiteral("service")) {
                    // The thread no longer clashes with the code module, so the equal name in the
                    // service tree is the one fault left in this row.
                    write_tree(QStringLiteral("线程树.xml"), QStringLiteral("线程"), QStringLiteral("<多线程操作1 指针=\"0\"/>"));
                    write_tree(QStringLiteral("服务树.xml"), QStringLiteral("服务"), QStringLiteral("<多线程操作1 指针=\"0\"/>"));
                }
            });
        } else if (kind == QStringLiteral("badtree")) {
            path = pack(QStringLiteral("bad_badtree.qiv"), [](const QString& f) {
                minimal_project(f);
                QFile w(f + QStringLiteral("/窗口树.xml"));
                w.open(QIODevice::WriteOnly | QIODevice::Truncate);
                // Cut off inside a tag, so the XML parser must fail. The rest of the project is
                // good, and the message has to name the window tree.
                w.write("<窗口><unclosed");
            });
        }
        const QStringList before = workspace_entries();
        Ide a;
        a.model.open_project(path, 1);
        QVERIFY(!a.project.project_open);
        // Comparing the whole list also catches a second box shown after the first.
        QCOMPARE(a.ui.messages, QStringList{message});
        QCOMPARE(workspace_entries(), before);
        QVERIFY(!QFileInfo::exists(escape));
        QVERIFY(a.project.project_file_path.isEmpty());
        QCOMPARE(a.tree.count(), 10);
    }

    // Opening another file gives up the current project before the new file has proved readable.
    // When that file is bad, the model must end up with no project at all: the old working folder
    // gone, the trees empty and the project tree back at 10 items.
    void failed_open_after_an_open_project_leaves_no_half_state() {
        Ide a;
        const QString good = new_project(a, QStringLiteral("first.qiv"));
        QVERIFY(a.model.save_project(good, 0, 0));
        const QString bad = m_projects + QStringLiteral("/garbage.qiv");
        QFile f(bad);
        f.open(QIODevice::WriteOnly);
        f.write("not a zip at all");
        // Closed by hand, because the object lives until the end of the test and its buffered
        // bytes would otherwise not be on disk for the open.
        f.close();
        const QString work = a.project.project_work_folder;
        a.model.open_project(bad, 1);
        QVERIFY(!a.project.project_open);
        QVERIFY(!QFileInfo::exists(work));
        QVERIFY(a.project.window_tree.is_empty());
        QCOMPARE(a.tree.count(), 10);
        QVERIFY(QFileInfo(good).size() > 0);  // the earlier project is untouched on disk
    }

    // Two models open one file back to back, faster than a time stamp in seconds could tell apart.
    // Each must get its own working folder, and closing one must leave the files of the other in
    // place.
    void same_second_opens_get_their_own_folders() {
        Ide a;
        const QString path = new_project(a, QStringLiteral("shared.qiv"));
        QVERIFY(a.model.save_project(path, 0, 0));
        a.model.close_project_command();
        Ide b, c;
        b.model.open_project(path, 1);
        c.model.open_project(path, 1);
        QVERIFY(b.project.project_open && c.project.project_open);
        QVERIFY(b.project.project_work_folder != c.project.project_work_folder);
        b.model.close_project_command();
        QVERIFY(QFileInfo::exists(c.project.project_work_folder + QStringLiteral("/工程.ini")));
        c.model.close_project_command();
    }

    // An auto-save writes to a .bak beside the project, here auto.bak for auto.qiv. It counts as a
    // spare copy and not as a save: the project file stays at 0 bytes and the modified flag stays
    // set.
    void autosave_writes_bak_and_keeps_modified() {
        Ide a;
        const QString path = new_project(a, QStringLiteral("auto.qiv"));
        a.model.insert_new_window();
        QVERIFY(a.project.project_modified);
        a.model.autosave_tick();
        QVERIFY(a.ui.messages.isEmpty());
        const QString bak = m_projects + QStringLiteral("/auto.bak");
        QVERIFY(list_archive_entries(bak).contains(QStringLiteral("窗口树.xml")));
        QVERIFY(a.project.project_modified);
        QCOMPARE(a.ui.status3, QString());
        QCOMPARE(QFileInfo(path).size(), 0);  // the project file itself is not written
        // Code sources are removed again after an auto-save.
        QVERIFY(!QFileInfo::exists(a.project.project_work_folder + QStringLiteral("/主窗口代码.cde")));
        // The close still asks, as the change is not saved.
        a.ui.answers = {Answer::No};
        a.model.close_project_command();
        QCOMPARE(a.ui.questions, QStringList{QStringLiteral("是否保存修改？")});
    }

    // The number picks the condition that the test sets up before the timer tick.
    void autosave_skips_while_busy_data() {
        QTest::addColumn<int>("busy");
        QTest::newRow("debug run") << 0;
        QTest::newRow("build menu disabled") << 1;
        QTest::newRow("build running") << 2;
        QTest::newRow("no project") << 3;
    }
    void autosave_skips_while_busy() {
        QFETCH(int, busy);
        Ide a;
        new_project(a, QStringLiteral("busy.qiv"));
        // The rows share one project name, so a .bak from an earlier row would be taken for one
        // written by this tick.
        QFile::remove(m_projects + QStringLiteral("/busy.bak"));
        if (busy == 0) a.ui.stop_enabled = true;
        if (busy == 1) a.ui.build_enabled = false;
        // This condition is asked through a callback at the time of the tick, unlike the two
        // above, which are plain fields of the fake.
        if (busy == 2) a.services.build_running = [] { return true; };
        if (busy == 3) a.model.close_project_command();
        a.model.autosave_tick();
        QVERIFY(!QFileInfo::exists(m_projects + QStringLiteral("/busy.bak")));
        QCOMPARE(a.ui.status3, QString());
        a.model.close_project_command();
    }

    // The rows fail at different stages. In rows 0 and 1 the archive is packed but cannot be moved
    // to its target; in row 2 the packing itself fails.
    void failed_save_keeps_project_file_and_folder_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("folder is a file") << 0;
        QTest::newRow("folder takes no more writes") << 1;
        QTest::newRow("packing fails") << 2;
    }
    // A save must be all or nothing. After the failure the file at the target has its earlier
    // bytes, the working folder is still usable, the flag still says modified, and no half-made
    // archive lies about.
    void failed_save_keeps_project_file_and_folder() {
        QFETCH(int, how);
        Ide a;
        const QString path = new_project(a, QStringLiteral("keep.qiv"));
        QVERIFY(a.model.save_project(path, 0, 0));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // Makes a change, so that the close further down has something to ask about.
        a.model.insert_new_window();
        QString target = path;
        QString message = QStringLiteral("保存工程失败！移动压缩包文件失败！");
        // Read-only for a user, a full file system for root.
        qiv::test::UnwritableFolder ro(m_dir.path() + QStringLiteral("/readonly"));
        if (how == 0) {
            target = path + QStringLiteral("/inside.qiv");  // a file cannot hold a file
        } else if (how == 1) {
            if (!ro.ready())
                QSKIP(qPrintable(ro.why()));
            QVERIFY(QFile::copy(path, ro.path() + QStringLiteral("/keep.qiv")));
            QVERIFY(ro.lock());
            target = ro.path() + QStringLiteral("/keep.qiv");
            // From here on file refers to the copy in the locked folder, so the final comparison
            // checks the target of this row. The copy was made from the saved project and
            // therefore equals before.
            file.setFileName(target);
        } else {
            // The archive is first packed beside the working folder, under its name plus .zip. A
            // folder that is not empty already has that name, so the archive cannot be created
            // there.
            QDir().mkpath(a.project.project_work_folder + QStringLiteral(".zip/blocked"));
            message = QStringLiteral("保存工程失败！压缩工程文件失败！");
        }
        a.model.close_project_command();  // answered Cancel by the fake: nothing happens
        QVERIFY(a.project.project_open);
        QVERIFY(!a.model.save_project(target, 0, 0));
        QCOMPARE(a.ui.messages, QStringList{message});
        // Asks for a plain file and not for mere existence, because in row 2 the blocking folder
        // of that name is still there.
        QVERIFY(!QFileInfo(a.project.project_work_folder + QStringLiteral(".zip")).isFile());
        QVERIFY(a.project.project_modified);
        QVERIFY(QFileInfo::exists(a.project.project_work_folder + QStringLiteral("/工程.ini")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        // A close whose save fails is cancelled and keeps everything.
        a.ui.answers = {Answer::Yes};
        // The close saves to the project's own path, so the path is pointed at the failing target
        // to make that save fail too.
        a.project.project_file_path = target;
        a.model.close_project_command();
        QVERIFY(a.project.project_open && a.project.close_cancelled);
        if (how == 1)
            ro.unlock();
        // Takes away the blocking folder, which this test made and the project knows nothing of.
        if (how == 2)
            QDir(a.project.project_work_folder + QStringLiteral(".zip")).removeRecursively();
        // Answering No closes without a save, so the close now succeeds although the target may
        // still refuse writes.
        a.ui.answers = {Answer::No};
        a.model.close_project_command();
        QVERIFY(!a.project.project_open);
    }

    // A save killed at any moment leaves a whole archive at the target: the old one or the new.
    void killed_save_leaves_a_whole_project_file() {
        Ide a;
        const QString path = new_project(a, QStringLiteral("kill.qiv"));
        QString big;
        // 20000 lines make a save take long enough for some of the kills below to land in the
        // middle of it.
        for (int i = 0; i < 20000; ++i)
            big += QStringLiteral("    变量 值%1 为 整数型\r\n").arg(i);
        a.set_module_text(QStringLiteral("主窗口代码"), big);
        QVERIFY(a.model.save_project(path, 0, 0));
        // The delays range from none at all, when the child may not have begun to save, to 20 ms,
        // so the kills hit different stages of the work.
        for (int delay_us : {0, 500, 2000, 5000, 10000, 20000}) {
            const pid_t child = fork();
            if (child == 0) {
                // The child saves over and over until it is killed. The loop has no exit, so the
                // child never goes on to run the rest of the tests as a second process.
                for (;;)
                    a.model.save_project(path, 0, 0);
            }
            // Has to stand before the kill: a failed fork gives -1, and kill(-1, SIGKILL) would go
            // to every process the user may signal.
            QVERIFY(child > 0);
            usleep(useconds_t(delay_us));
            kill(child, SIGKILL);
            // Waits until the child is really gone, so nothing is still writing when the archive
            // is read, and no zombie is left for each round.
            waitpid(child, nullptr, 0);
            bool ok = false;
            const QStringList entries = list_archive_entries(path, &ok);
            QVERIFY2(ok && entries.contains(QStringLiteral("工程.ini")), qPrintable(QString::number(delay_us)));
            // Child and parent use the same working folder path. A killed child can leave its
            // unfinished archive beside it, which would be in the way of the next round.
            QFile::remove(a.project.project_work_folder + QStringLiteral(".zip"));
        }
        Ide b;
        b.model.open_project(path, 1);
        QVERIFY(b.project.project_open);
        // The child saved the same text as the parent, so the content is the same whichever of the
        // saves was the last to finish.
        QCOMPARE(b.module_text(QStringLiteral("主窗口代码")), big);
        b.model.close_project_command();
        a.model.close_project_command();
    }

    // Answers are used up in the order they are asked for: Yes, No in the second row means yes,
    // stop the debug run, then no, do not save. The answers are stored as int in the column and
    // turned back into Answer in the test.
    void close_questions_data() {
        QTest::addColumn<bool>("debug");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("questions");
        QTest::newRow("debug run, No") << true << QList<int>{int(Answer::No)} << false << 1;
        QTest::newRow("debug run, Yes, save No") << true << QList<int>{int(Answer::Yes), int(Answer::No)} << true << 2;
        QTest::newRow("save Cancel") << false << QList<int>{int(Answer::Cancel)} << false << 1;
        QTest::newRow("save No") << false << QList<int>{int(Answer::No)} << true << 1;
    }
    void close_questions() {
        QFETCH(bool, debug);
        QFETCH(QList<int>, answers);
        QFETCH(bool, closed);
        QFETCH(int, questions);
        Ide a;
        new_project(a, QStringLiteral("close.qiv"));
        int stopped = 0;
        a.services.debug_run_active = [debug] { return debug; };
        a.services.stop_and_uninstall = [&] { ++stopped; };
        a.project.project_modified = true;
        for (int x : answers)
            a.ui.answers << Answer(x);
        a.model.close_project_command();
        QCOMPARE(a.project.project_open, !closed);
        QCOMPARE(a.project.close_cancelled, !closed);
        QCOMPARE(a.ui.questions.size(), questions);
        // The running program is stopped once, and only if the close goes through: with debug true
        // and the answer No the count stays 0.
        QCOMPARE(stopped, debug && closed ? 1 : 0);
        a.ui.answers = {Answer::No};
        // Tidies up rows that left the project open. Without a debug run the close asks about
        // saving alone, and No is ready for that.
        a.services.debug_run_active = nullptr;
        a.model.close_project_command();
    }

    // A project that was created but not changed is not treated as modified, so it closes without
    // a question and its file stays empty. Such a file is then a valid thing to open: it leads
    // back to the new project window.
    void unmodified_close_asks_nothing_and_leaves_empty_file() {
        Ide a;
        const QString path = new_project(a, QStringLiteral("empty.qiv"));
        a.model.close_project_command();
        QVERIFY(a.ui.questions.isEmpty());
        QCOMPARE(QFileInfo(path).size(), 0);
        // Opening the empty file asks for a new project at that very path.
        int shown = 0;
        a.services.show_new_project_window = [&] { ++shown; };
        a.model.open_project(path, 1);
        QCOMPARE(shown, 1);
        // The path is already held while the new project window is up, before anything is
        // confirmed.
        QCOMPARE(a.project.project_file_path, path);
        QVERIFY(a.model.confirm_new_project(QStringLiteral("com.x"), QStringLiteral("x")));
        QCOMPARE(a.project.project_file_path, path);
        QVERIFY(a.project.project_open);
        a.model.close_project_command();
    }

    // Position 2 is the main window and 4 its code module. A group, a number past the end of the
    // tree and text that is no number fall back to 2, while a usable position such as 4 is kept.
    void bookmark_falls_back_to_first_window_data() {
        QTest::addColumn<QString>("bookmark");
        QTest::addColumn<int>("selected");
        QTest::newRow("group") << "1" << 2;
        QTest::newRow("past the end") << "999" << 2;
        QTest::newRow("not a number") << "x" << 2;
        QTest::newRow("code module") << "4" << 4;
    }
    void bookmark_falls_back_to_first_window() {
        QFETCH(QString, bookmark);
        QFETCH(int, selected);
        const QString path = pack(QStringLiteral("mark.qiv"), [&](const QString& f) {
            minimal_project(f);
            // Written after minimal_project, so the bookmark is added to the 工程.ini that already
            // holds the version.
            ini_write(f + QStringLiteral("/工程.ini"), QStringLiteral("保存书签"), QStringLiteral("现行选中项"), bookmark);
        });
        Ide a;
        a.model.open_project(path, 1);
        QVERIFY(a.project.project_open);
        QCOMPARE(a.tree.selected_position(), selected);
        a.model.close_project_command();
    }

    // The resolution is given as width×height for portrait. Orientation 0 swaps the sides, so
    // 480×800 makes a window 800 wide and 480 high; with 1, 240×320 stays as it is. Empty columns
    // leave the project's own settings, which give 320 by 480.
    void new_window_names_and_sizes_data() {
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::newRow("default") << "" << "" << QSize(320, 480);
        QTest::newRow("landscape 480x800") << "480×800" << "0" << QSize(800, 480);
        QTest::newRow("custom landscape") << "720×1280" << "0" << QSize(1280, 720);
        QTest::newRow("portrait 240x320") << "240×320" << "1" << QSize(240, 320);
    }
    void new_window_names_and_sizes() {
        QFETCH(QString, resolution);
        QFETCH(QString, orientation);
        QFETCH(QSize, size);
        Ide a;
        new_project(a, QStringLiteral("win.qiv"));
        const QString ini = a.project.project_ini_path();
        // Writes to the 工程.ini of the open project, and before the first insert, so that the new
        // windows can take their size from it.
        if (!resolution.isEmpty())
            ini_write(ini, QStringLiteral("工程属性"), QStringLiteral("分辨率"), resolution);
        if (!orientation.isEmpty())
            ini_write(ini, QStringLiteral("工程属性"), QStringLiteral("窗口方向"), orientation);
        // Three inserts make 窗口1 to 窗口3. With 窗口2 deleted, the next insert has to fill the gap and
        // not go on to 窗口4.
        a.model.insert_new_window();
        a.model.insert_new_window();
        a.model.insert_new_window();
        // Deleting 窗口2 frees its name; its code module goes with it.
        a.tree.select(a.tree.find(tree_picture::windows, QStringLiteral("窗口2"), 3));
        a.model.delete_window();
        QVERIFY(!a.project.code_tree.exists(QStringLiteral("代码/窗口2代码")));
        QVERIFY(!a.tree.find(tree_picture::code, QStringLiteral("窗口2代码")));
        // After the delete the selection goes back to the main window at position 2, and the
        // current window name has to follow.
        QCOMPARE(a.tree.selected_position(), 2);
        QCOMPARE(a.project.current_window_name, QStringLiteral("主窗口"));
        a.model.insert_new_window();
        QCOMPARE(a.project.current_window_name, QStringLiteral("窗口2"));
        const QString w = QStringLiteral("窗口/窗口2");
        QCOMPARE(QSize(a.project.window_tree.attribute(w, QStringLiteral("宽度")).toInt(),
                       a.project.window_tree.attribute(w, QStringLiteral("高度")).toInt()), size);
        // The order is checked as well as the names, since attributes are saved in the order they
        // were added.
        QCOMPARE(a.project.window_tree.attribute_names(w),
                 (QStringList{"左边", "顶边", "宽度", "高度", "背景颜色", "背景图片", "显示方式", "可否滚动", "代码"}));
        QCOMPARE(a.project.window_tree.text(w), QStringLiteral("Qiv"));
        a.ui.answers = {Answer::No};
        a.model.close_project_command();
    }

    void module_deletes_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("thread") << 0;
        QTest::newRow("service") << 1;
        QTest::newRow("common") << 2;
    }
    // One course for three kinds of module: create, save, cancel a delete, then delete for real.
    // The kinds differ in their names, starter texts and commands.
    void module_deletes() {
        QFETCH(int, kind);
        Ide a;
        const QString path = new_project(a, QStringLiteral("mods.qiv"));
        QString name;
        if (kind == 0) { a.model.create_thread_module(); name = QStringLiteral("多线程操作1"); }
        if (kind == 1) { a.model.create_service_module(); name = QStringLiteral("后台服务操作"); }
        if (kind == 2) { a.model.create_common_module(); name = QStringLiteral("公用模块代码"); }
        const QString expected = kind == 0 ? thread_module_starter_text()
                               : kind == 1 ? service_module_starter_text() : common_module_starter_text();
        QCOMPARE(a.module_text(name), expected);
        QVERIFY(a.model.save_project(path, 0, 0));
        const QString source = a.project.project_work_folder + QLatin1Char('/') + name + QStringLiteral(".cde");
        // An explicit save leaves the module sources in the working folder, unlike an auto-save.
        // The delete therefore has a file to remove, and one left behind could find its way into a
        // later archive.
        QVERIFY(QFileInfo::exists(source));
        // One refusal is queued. It is used up by the first delete, so the second one meets no
        // refusal and goes through.
        a.ui.ok_answers = {false};
        if (kind == 0) a.model.delete_thread_module();
        if (kind == 1) a.model.delete_service_module();
        if (kind == 2) a.model.delete_common_module();
        QVERIFY(a.project.module_documents.contains(name));  // Cancel changes nothing
        if (kind == 0) a.model.delete_thread_module();
        if (kind == 1) a.model.delete_service_module();
        if (kind == 2) a.model.delete_common_module();
        QVERIFY(!a.project.module_documents.contains(name));
        QVERIFY(!QFileInfo::exists(source));
        QCOMPARE(a.tree.selected_position(), 2);
        if (kind == 0) {
            // The name must be free again, so the new thread gets number 1 and not 2.
            a.model.create_thread_module();
            QVERIFY(a.project.thread_tree.exists(QStringLiteral("线程/多线程操作1")));
        }
        QVERIFY(a.model.save_project(path, 0, 0));
        // 工程.ini records whether there is a common module. The value has to change from 有 to 无
        // with the save after the delete.
        if (kind == 2)
            QCOMPARE(ini_read(a.project.project_ini_path(), QStringLiteral("工程属性"), QStringLiteral("公用模块")), QStringLiteral("无"));
        a.model.close_project_command();
    }

    // Chinese characters appear in the project's file name, in the module's entry name and in the
    // source text, each of which takes its own way to disk.
    void chinese_module_names_round_trip() {
        Ide a;
        const QString path = new_project(a, QStringLiteral("中文.qiv"));
        a.project.window_tree.rename_node(QStringLiteral("窗口/主窗口"), QStringLiteral("主窗口"));
        a.set_module_text(QStringLiteral("主窗口代码"), QStringLiteral("'中文注释"));
        QVERIFY(a.model.save_project(path, 0, 0));
        QVERIFY(list_archive_entries(path).contains(QStringLiteral("主窗口代码.cde")));
        a.model.close_project_command();
    }

    // Bytes that are no GBK text: the open names the module, and the save refuses to write "?"
    // in their place, naming the module again; the archive keeps its bytes.
    void undecodable_module_is_named_and_not_saved() {
        const QString path = pack(QStringLiteral("undecodable.qiv"), [](const QString& f) {
            minimal_project(f);
            QFile w(f + QStringLiteral("/主窗口代码.cde"));
            w.open(QIODevice::WriteOnly | QIODevice::Truncate);
            // 0x81 opens a two-byte GBK character, but "." (0x2E) lies below the range of second
            // bytes, which starts at 0x40. The pair is therefore no character, while the text
            // before it decodes normally.
            w.write(gbk_encode(QStringLiteral("'注释")) + QByteArray("\x81.\r\n"));
        });
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        Ide a;
        a.model.open_project(path, 1);
        QVERIFY(a.project.project_open);
        QCOMPARE(a.ui.messages, QStringList{undecodable_modules_message({QStringLiteral("主窗口代码")})});
        QVERIFY(a.ui.messages.first().contains(QStringLiteral("主窗口代码")));
        // The bad byte shows as U+FFFD in the document. GBK has no such character, which is why
        // the save below stops at it.
        QVERIFY(a.module_text(QStringLiteral("主窗口代码")).contains(QChar(0xFFFD)));
        // Drops the message of the open, so that the next comparison sees what the save says and
        // nothing else.
        a.ui.messages.clear();
        QVERIFY(!a.model.save_project(path, 0, 0));
        QCOMPARE(a.ui.output, QStringList{QStringLiteral("主窗口代码.cde：字符“\uFFFD”(U+FFFD)无法以GBK保存")});
        // The box repeats the line from the output pane after the name of the failed step.
        QCOMPARE(a.ui.messages, QStringList{QStringLiteral("保存工程失败！写出代码文件失败！") + a.ui.output.first()});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        a.ui.answers = {Answer::No};
        a.model.close_project_command();
    }

    // An open reads several keys of 工程.ini; the file is parsed once however big it is (and
    // config.ini at most once, for the recent list).
    void open_parses_project_ini_once() {
        const QString path = pack(QStringLiteral("big_ini.qiv"), [](const QString& f) {
            minimal_project(f);
            IniFile ini(f + QStringLiteral("/工程.ini"));
            for (int i = 0; i < 2000; ++i)
                ini.write(QStringLiteral("资源") + QString::number(i), QStringLiteral("说明"), QString(40, QChar(u'长')));
            // A key the open needs, placed behind 2000 sections that it does not. Finding it takes
            // a pass through the whole big file.
            ini.write(QStringLiteral("工程属性"), QStringLiteral("公用模块"), QStringLiteral("无"));
            QVERIFY(ini.save());
        });
        Ide a;
        // Taken after packing, because building the archive uses ini files as well. The test looks
        // at the difference and not at the counter itself.
        const quint64 before = ini_files_parsed();
        a.model.open_project(path, 1);
        QVERIFY(a.project.project_open);
        const quint64 parsed = ini_files_parsed() - before;
        // One parse for 工程.ini and at most one for config.ini. The lower limit would catch a
        // counter that does not count.
        QVERIFY2(parsed >= 1 && parsed <= 2, qPrintable(QString::number(parsed)));
        a.model.close_project_command();
    }

    // Every document an open or a new project made, the blank one too, goes with the close.
    void close_releases_every_document() {
        Ide a;
        const QString path = new_project(a, QStringLiteral("blank.qiv"));
        a.model.insert_new_window();
        QVERIFY(a.model.save_project(path, 0, 0));
        a.model.close_project_command();
        QCOMPARE(a.docs.docs.size(), 0);
        // Repeated, because documents left behind by one open could add up over the next ones. The
        // count is checked after each close.
        for (int i = 0; i < 3; ++i) {
            a.model.open_project(path, 1);
            QVERIFY(a.project.project_open);
            QVERIFY(a.project.blank_code_document != 0);
            a.model.close_project_command();
            QCOMPARE(a.docs.docs.size(), 0);
            // The handle is reset along with its document, so a later open cannot take up one that
            // no longer exists.
            QCOMPARE(a.project.blank_code_document, quintptr(0));
        }
    }

    // A source holding a character GBK lacks fails the save; the box names it with its module,
    // as the output pane does.
    void unencodable_text_fails_the_save_data() {
        QTest::addColumn<bool>("interface");  // an interface function's source, else a code module's
        QTest::addColumn<QString>("step");
        QTest::newRow("code module") << false << "保存工程失败！写出代码文件失败！";
        QTest::newRow("interface function") << true << "保存工程失败！导出接口文件失败：";
    }
    void unencodable_text_fails_the_save() {
        QFETCH(bool, interface);
        QFETCH(QString, step);
        Ide a;
        const QString path = new_project(a, QStringLiteral("emoji.qiv"));
        // This save works, which shows that the text set below is the cause of the failure.
        QVERIFY(a.model.save_project(path, 0, 0));
        // U+1F600 takes two UTF-16 units in a QString. The message must still give it as one
        // character with its full number, not as two halves.
        const QString text = QStringLiteral("// smile \U0001F600");
        // An interface function's source is a .java file and is written in another step than the
        // .cde modules, so both ways need the check.
        if (interface) {
            a.project.interface_tree.add_child(QStringLiteral("接口"), QStringLiteral("MyApi"));
            a.project.interface_tree.add_attribute(QStringLiteral("接口/MyApi"), QStringLiteral("指针"), QStringLiteral("0"));
            a.model.extras().interface_documents.insert(QStringLiteral("MyApi"), a.docs.create_document(DocumentEditor::Interface, text));
            a.tree.add_item(a.tree.group(tree_picture::interfaces), QStringLiteral("MyApi"), tree_picture::interface_function);
        } else {
            a.set_module_text(QStringLiteral("主窗口代码"), text);
        }
        QVERIFY(!a.model.save_project(path, 0, 0));
        const QString source = interface ? QStringLiteral("MyApi.java") : QStringLiteral("主窗口代码.cde");
        QCOMPARE(a.ui.output, QStringList{source + QStringLiteral("：字符“😀”(U+1F600)无法以GBK保存")});
        QCOMPARE(a.ui.messages, QStringList{step + a.ui.output.first()});
        a.set_module_text(QStringLiteral("主窗口代码"), QString());
        a.model.close_project_command();
    }

    // An empty message means that the names pass. "both empty" shows that the package name is
    // checked first and the checks stop at the first error. "new" is refused as a whole word in
    // lower case, so New and news pass. An application name made of blanks counts as empty.
    void new_project_checks_data() {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("message");
        QTest::newRow("both empty") << "" << "" << "英文包名不能为空！";
        QTest::newRow("digit first") << "1abc" << "a" << "英文包名必须以字母开头！";
        QTest::newRow("dash") << "a-b" << "a" << "英文包名非法，请检查并修改！";
        QTest::newRow("new") << "new" << "a" << "英文包名不能为new！";
        QTest::newRow("no app name") << "abc" << "  " << "应用名称不能为空！";
        QTest::newRow("New passes") << "New" << "a" << "";
        QTest::newRow("news passes") << "news" << "a" << "";
        QTest::newRow("dots pass") << "a.." << "a" << "";
    }
    void new_project_checks() {
        QFETCH(QString, package);
        QFETCH(QString, app);
        QFETCH(QString, message);
        Ide a;
        a.ui.save_file.clear();  // the file dialog is cancelled: nothing is created
        // False in each row, though for two reasons: a refused name, or a good name followed by
        // the cancelled dialog. The message list tells them apart.
        QVERIFY(!a.model.confirm_new_project(package, app));
        QCOMPARE(a.ui.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(!a.project.project_open);
    }

    // The dropped text has one path to a line, ended by CR LF or LF. The number of files is
    // checked before their type, as "a.txt\nb.qiv" shows. The ending is compared with case, so
    // APP.QIV is refused. lib.qtb is accepted as a type and fails later, as no installer is set.
    void dropped_files_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("two files") << "a.qiv\r\nb.qiv" << "一次只能打开一个！";
        QTest::newRow("two files, LF") << "a.txt\nb.qiv" << "一次只能打开一个！";
        QTest::newRow("upper case") << "APP.QIV" << "只能打开Qiv工程或类库";
        QTest::newRow("other") << "a.txt" << "只能打开Qiv工程或类库";
        QTest::newRow("library without installer") << "lib.qtb" << "类库安装失败！";
    }
    void dropped_files() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        Ide a;
        a.model.on_file_dropped(text);
        QCOMPARE(a.ui.messages, QStringList{message});
    }

    // Opens the example projects themselves, so a change to the format or to the checks that would
    // lock them out is noticed here.
    void shipped_examples_open_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("basic") << "初级例程/你好世界.qiv";
        QTest::newRow("middle") << "中级例程/窗口与模块.qiv";
    }
    void shipped_examples_open() {
        QFETCH(QString, file);
        const QString path = qiv::test::shipped_file(QStringLiteral("examples/") + file);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        Ide a;
        a.model.open_project(path, 1);
        QVERIFY2(a.project.project_open, qPrintable(a.ui.messages.join(';')));
        QVERIFY(!a.module_text(QStringLiteral("主窗口代码")).isEmpty());
        // Both examples have a button of this name on the main window. Finding it shows that the
        // tree was loaded down to the components.
        QVERIFY(a.project.window_tree.exists(QStringLiteral("窗口/主窗口/组件/按钮1")));
        a.model.close_project_command();
    }

    void view_code_module_keeps_position() {
        Ide a;
        new_project(a, QStringLiteral("pos.qiv"));
        a.model.insert_new_window();
        a.ui.code_page = true;
        a.tree.select(a.tree.find(tree_picture::code, QStringLiteral("主窗口代码"), 3));
        a.model.view_code_module();
        a.docs.set_first_visible_line(DocumentEditor::Code, 17);
        a.tree.select(a.tree.find(tree_picture::code, QStringLiteral("窗口1代码"), 3));
        a.model.view_code_module();
        QCOMPARE(a.project.code_tree.attribute(QStringLiteral("代码/主窗口代码"), QStringLiteral("位置")), QStringLiteral("17"));
        a.docs.set_first_visible_line(DocumentEditor::Code, 0);
        a.tree.select(a.tree.find(tree_picture::code, QStringLiteral("主窗口代码"), 3));
        a.model.view_code_module();
        QCOMPARE(a.docs.first_visible_line(DocumentEditor::Code), 17);
        // The current window follows the module being viewed: 窗口1 was inserted last, and going
        // back to 主窗口代码 makes 主窗口 current again.
        QCOMPARE(a.project.current_window_name, QStringLiteral("主窗口"));
        a.ui.answers = {Answer::No};
        a.model.close_project_command();
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// defined in a .cpp file, which is why the generated .moc file has to be included at the end.
QTEST_GUILESS_MAIN(TestProjectModel)
#include "test_project_model.moc"
