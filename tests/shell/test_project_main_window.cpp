// Damaged projects and left-overs, through the main window with its real editor documents:
// modules whose bytes are no GBK text, characters GBK cannot hold, the package names both
// windows take, modules named twice, the owner locks of ended working folders, and archive parts
// of killed saves.
#include <QtTest>

#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QScopeGuard>
#include <cstdio>

#include "common/gbk_codec.h"
#include "common/project_settings.h"
#include "common/zip_archive.h"
#include "platform/work_folder.h"
#include "shell/project_files.h"
#include "support/when_dialog.h"
#include "test_wiring_fixture.h"

namespace {

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Unpacks the archive, lets edit change the folder and packs it back over the archive.
bool rewrite_archive(const QString& archive, const std::function<void(const QString&)>& edit) {
    QTemporaryDir folder;
    if (!qiv::extract_archive(archive, folder.path()))
        return false;
    edit(folder.path());
    return qiv::compress_folder(folder.path(), archive);
}

void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The descriptors this process holds, all of them or those open on files under folder.
int open_descriptors(const QString& under = {}) {
    const QDir fds(QStringLiteral("/proc/self/fd"));
    int n = 0;
    for (const QFileInfo& fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        n += under.isEmpty() || fd.symLinkTarget().startsWith(under + QLatin1Char('/'));
    return n;
}

// What the workspace holds: working folders and owner locks.
QStringList workspace_entries(const QString& workspace) {
    QStringList entries = QDir(workspace).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& lock : QDir(workspace + QStringLiteral("/.owners")).entryList(QDir::Files | QDir::Hidden))
        entries << QStringLiteral(".owners/") + lock;
    return entries;
}

enum class FolderEnd { RefusedOpen, RefusedNewProject, Quit };

// Where a character GBK lacks is typed or stored.
enum class Holder { AppNameInProperties, ModuleCode, ProjectIniAsUtf8, NewProjectAppName };

// 工程属性, opened with its toolbar button: the package and app names typed (app left as it
// shows when empty) and 保存修改 pressed.
void save_properties(DesignerSession& s, const QString& package, const QString& app = {}) {
    qiv::test::when_dialog(QStringLiteral("工程属性(AndroidManifest)-----修改了设置后必须点击“保存修改”按钮才能生效"), [=](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("编辑框_英文包名"))->setText(package);
        if (!app.isEmpty()) d->findChild<QLineEdit*>(QStringLiteral("编辑框_应用名称"))->setText(app);
        d->findChild<QPushButton*>(QStringLiteral("按钮_保存修改"))->click();
        if (d->isVisible()) d->reject();  // a refused save leaves it open
    });
    s.window().control<QToolButton>(QStringLiteral("图形按钮_设置"))->click();
}

// 新建(&N) with the names typed and 按钮_新建 pressed; its file dialog is given made.
void make_new_project(DesignerSession& s, const QString& package, const QString& app, const QString& made) {
    s.run_dialog(QStringLiteral("新建(&N)"), [&](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("编辑框_英文包名"))->setText(package);
        d.findChild<QLineEdit*>(QStringLiteral("编辑框_应用名称"))->setText(app);
        QTimer::singleShot(0, [made] {  // a refused name opens no file dialog
            if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                files->selectFile(made);
                QMetaObject::invokeMethod(files, "accept");
            }
        });
        d.findChild<QPushButton*>(QStringLiteral("按钮_新建"))->click();
    });
}

}  // namespace

Q_DECLARE_METATYPE(FolderEnd)
Q_DECLARE_METATYPE(Holder)

class TestProjectMainWindow : public QObject {
    Q_OBJECT

private slots:
    // The editor keeps what it could not decode (and a NUL, where its text would end) as U+FFFD
    // instead of a "?" that a save would write as if it were the user's text, or a module cut
    // short: the open names the module, the save is refused.
    void undecodable_module_is_named_and_never_saved_as_question_marks_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no GBK text") << QByteArray("\x81.\x82\r\n");
        QTest::newRow("NUL byte") << QByteArray("x = 1\0y = 2\r\n", 14);
    }
    void undecodable_module_is_named_and_never_saved_as_question_marks() {
        QFETCH(QByteArray, bytes);
        DesignerSession s;
        QVERIFY(s.new_project());
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        QVERIFY(rewrite_archive(s.project_path(), [&bytes](const QString& folder) {
            write_bytes(folder + QStringLiteral("/主窗口代码.cde"), qiv::gbk_encode(QStringLiteral("'注释\r\n")) + bytes);
        }));
        const QByteArray before = file_bytes(s.project_path());
        s.window().action(QStringLiteral("关闭(&C)"))->trigger();
        s.messages.clear();
        s.commands().model().open_project(s.project_path(), 1);
        QVERIFY(s.project().project_open);
        QCOMPARE(s.messages, QStringList{qiv::undecodable_modules_message({QStringLiteral("主窗口代码")})});
        const quintptr document = s.project().module_documents.value(QStringLiteral("主窗口代码"));
        QVERIFY(document != 0);
        QVERIFY(s.session->documents->document_text(qiv::DocumentEditor::Code, document).contains(QChar(0xFFFD)));

        s.messages.clear();
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        QCOMPARE(s.messages, QStringList{QStringLiteral("保存工程失败！写出代码文件失败！主窗口代码.cde：字符“\uFFFD”(U+FFFD)无法以GBK保存")});
        auto* output = s.window().findChild<QPlainTextEdit*>(QStringLiteral("编辑框_输出内容"));
        QVERIFY(output);
        QVERIFY2(output->toPlainText().contains(QStringLiteral("主窗口代码.cde")), qPrintable(output->toPlainText()));
        QCOMPARE(file_bytes(s.project_path()), before);
    }

    // A window text GBK cannot hold is refused by the save, never written as "?": a character
    // outside GBK, or a lone surrogate that a paste of a broken text leaves.
    void window_text_gbk_cannot_hold_is_refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");  // the character the refusal names
        QTest::newRow("Hangul") << QStringLiteral("사진") << QStringLiteral("“사”(U+C0AC)");
        QTest::newRow("lone high surrogate") << QStringLiteral("标题") + QChar(0xD83D)
                                             << QStringLiteral("“") + QChar(0xD83D) + QStringLiteral("”(U+D83D)");
        QTest::newRow("lone low surrogate") << QChar(0xDE00) + QStringLiteral("标题")
                                            << QStringLiteral("“") + QChar(0xDE00) + QStringLiteral("”(U+DE00)");
    }
    void window_text_gbk_cannot_hold_is_refused() {
        QFETCH(QString, text);
        QFETCH(QString, named);
        DesignerSession s;
        QVERIFY(s.new_project());
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        const QByteArray before = file_bytes(s.project_path());
        QVERIFY(s.edit_grid(QStringLiteral("标题"), text));
        QCOMPARE(s.grid_value(QStringLiteral("标题")), text);
        s.messages.clear();
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        QCOMPARE(s.messages, QStringList{QStringLiteral("保存工程失败！导出窗口文件失败：字符") + named + QStringLiteral("无法以GBK保存")});
        QCOMPARE(file_bytes(s.project_path()), before);
        QVERIFY(s.project().project_modified);
    }

    // A character GBK cannot hold, wherever it stands, is refused with the character and its
    // place named in the message box, and nothing is written in its stead; a new project that
    // is refused leaves no project file.
    void character_gbk_lacks_is_named_where_it_stands_data() {
        QTest::addColumn<Holder>("holder");
        QTest::addColumn<QString>("refusal");
        const QString named = QStringLiteral("字符“테”(U+D14C)无法以GBK保存");
        QTest::newRow("app name in 工程属性") << Holder::AppNameInProperties
                                              << QStringLiteral("保存失败：无法写入工程设置文件！[工程属性] 应用名称：") + named;
        QTest::newRow("module code") << Holder::ModuleCode
                                     << QStringLiteral("保存工程失败！写出代码文件失败！主窗口代码.cde：") + named;
        QTest::newRow("工程.ini saved as UTF-8") << Holder::ProjectIniAsUtf8
                                                 << QStringLiteral("保存工程失败！写出工程设置失败！[工程属性] 作者：") + named;
        QTest::newRow("app name of a new project") << Holder::NewProjectAppName
                                                   << QStringLiteral("新建工程失败！写出应用名称失败！") + named;
    }
    void character_gbk_lacks_is_named_where_it_stands() {
        QFETCH(Holder, holder);
        QFETCH(QString, refusal);
        DesignerSession s;
        const QString made = s.projects.path() + QStringLiteral("/新的.qiv");
        if (holder == Holder::NewProjectAppName) {
            make_new_project(s, QStringLiteral("com.qiv.demo"), QStringLiteral("테스트"), made);
            QCOMPARE(s.messages, QStringList{refusal});
            QVERIFY(!s.project().project_open);
            QVERIFY(!QFileInfo::exists(made));
            return;
        }
        QVERIFY(s.new_project_on_code_page());
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        if (holder == Holder::ProjectIniAsUtf8) {
            QVERIFY(rewrite_archive(s.project_path(), [](const QString& folder) {
                const QString ini = folder + QStringLiteral("/工程.ini");
                write_bytes(ini, "\xEF\xBB\xBF" + qiv::gbk_decode(file_bytes(ini)).replace(QStringLiteral("[工程属性]\r\n"),
                                                                                      QStringLiteral("[工程属性]\r\n作者=테스트\r\n")).toUtf8());
            }));
            s.reopen();
        }
        const QByteArray before = file_bytes(s.project_path());
        const QString app_name = qiv::read_project_setting(s.project().project_work_folder, qiv::ProjectKey::AppName);
        s.messages.clear();
        if (holder == Holder::AppNameInProperties) {
            save_properties(s, QStringLiteral("com.qiv.demo"), QStringLiteral("테스트"));
            QCOMPARE(qiv::read_project_setting(s.project().project_work_folder, qiv::ProjectKey::AppName), app_name);
        } else {
            if (holder == Holder::ModuleCode) s.window().code_editor().replace_sel(QStringLiteral("'테스트").toUtf8());
            s.project().project_modified = true;
            s.window().action(QStringLiteral("保存(&S)"))->trigger();
            QVERIFY(s.project().project_modified);
        }
        QCOMPARE(s.messages, QStringList{refusal});
        QCOMPARE(file_bytes(s.project_path()), before);
    }

    // Both windows that take the package name remove every blank before any check, and refuse
    // the same names with the same messages.
    void package_name_is_taken_alike_by_both_windows_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");  // empty: taken
        QTest::addColumn<QString>("stored");
        QTest::newRow("leading space") << " abc" << "" << "abc";
        QTest::newRow("blanks inside") << "a\tb.\u3000c " << "" << "ab.c";
        QTest::newRow("only blanks") << "  " << "英文包名不能为空！" << "";
        QTest::newRow("digit after a space") << " 1ab" << "英文包名必须以字母开头！" << "";
        QTest::newRow("new after a space") << " new" << "英文包名不能为new！" << "";
    }
    void package_name_is_taken_alike_by_both_windows() {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        const QStringList told = refusal.isEmpty() ? QStringList() : QStringList{refusal};
        DesignerSession s;
        QVERIFY(s.new_project());
        save_properties(s, typed);
        QCOMPARE(s.messages, told);
        QCOMPARE(qiv::read_project_setting(s.project().project_work_folder, qiv::ProjectKey::PackageName),
                 refusal.isEmpty() ? stored : QStringLiteral("com.qiv.demo"));
        s.window().action(QStringLiteral("关闭(&C)"))->trigger();
        QVERIFY(!s.project().project_open);
        s.project().project_file_path.clear();
        s.messages.clear();
        make_new_project(s, typed, QStringLiteral("演示"), s.projects.path() + QStringLiteral("/新的.qiv"));
        QCOMPARE(s.messages, told);
        QCOMPARE(s.project().project_open, refusal.isEmpty());
        if (refusal.isEmpty())
            QCOMPARE(qiv::read_project_setting(s.project().project_work_folder, qiv::ProjectKey::PackageName), stored);
    }

    // A save shows the busy cursor while it runs, whichever way it ends; its failure is told with
    // the cursor back, and none stays after it.
    void save_shows_the_busy_cursor_data() {
        QTest::addColumn<QString>("refusal");  // empty: the save succeeds
        QTest::newRow("saved") << QString();
        QTest::newRow("window text refused") << QStringLiteral("保存工程失败！导出窗口文件失败：字符“사”(U+C0AC)无法以GBK保存");
        QTest::newRow("archive not moved") << QStringLiteral("保存工程失败！移动压缩包文件失败！");
    }
    void save_shows_the_busy_cursor() {
        QFETCH(QString, refusal);
        DesignerSession s;
        QVERIFY(s.new_project());
        const auto cursor = [] {
            const QCursor* c = QGuiApplication::overrideCursor();
            return c ? int(c->shape()) : -1;
        };
        if (refusal.contains(QStringLiteral("窗口"))) QVERIFY(s.edit_grid(QStringLiteral("标题"), QStringLiteral("사진")));
        if (refusal.contains(QStringLiteral("移动"))) {
            // The project file's folder is a file: the archive cannot be moved there, root or not.
            const QString file = s.projects.path() + QStringLiteral("/a file");
            write_bytes(file, "x");
            s.project().project_file_path = file + QStringLiteral("/演示.qiv");
        }
        qiv::ProjectServices& services = *s.session->services;
        QList<int> during;  // at the step between the module sources and the archive
        services.reset_fold_all_state = [&, step = services.reset_fold_all_state] {
            during << cursor();
            if (step) step();
        };
        QList<int> when_told;
        s.window().tell_user = [&](const QString& text, const QString&) {
            s.messages << text;
            when_told << cursor();
        };
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        QCOMPARE(s.messages, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        if (!refusal.contains(QStringLiteral("窗口"))) QCOMPARE(during, QList<int>{int(Qt::WaitCursor)});
        QCOMPARE(when_told, refusal.isEmpty() ? QList<int>() : QList<int>{-1});
        QCOMPARE(cursor(), -1);
    }

    // 查看工作目录(&W) shows 工程.ini in the file manager; without a file manager to show it, the
    // output pane names the working folder, as 查看APK(&F) names the APK.
    void work_folder_shown_or_named_data() {
        QTest::addColumn<bool>("file_manager");
        QTest::newRow("file manager shows it") << true;
        QTest::newRow("no file manager") << false;
    }
    void work_folder_shown_or_named() {
        QFETCH(bool, file_manager);
        DesignerSession s;
        QVERIFY(s.new_project());
        QStringList shown;
        s.commands().show_in_file_manager = [&](const QString& path) {
            shown << path;
            return file_manager;
        };
        auto* output = s.window().findChild<QPlainTextEdit*>(QStringLiteral("编辑框_输出内容"));
        output->clear();
        s.window().action(QStringLiteral("查看工作目录(&W)"))->trigger();
        QCOMPARE(shown, QStringList{s.project().project_work_folder + QStringLiteral("/工程.ini")});
        const QString named = QStringLiteral("无法打开工作目录，工作目录位于：") + QDir::toNativeSeparators(s.project().project_work_folder);
        QCOMPARE(output->toPlainText(), file_manager ? QString() : named);
        QCOMPARE(s.messages, QStringList());
    }

    // A 工程.ini that a text editor saved with a UTF-8 byte-order mark or with CR line ends
    // opens, and a save writes its keys into the sections it has: each section stays once, and
    // a UTF-8 file becomes GBK as a whole.
    void project_ini_saved_by_a_text_editor_keeps_one_of_each_section_data() {
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QByteArray>("line_end");
        QTest::newRow("UTF-8 mark") << true << QByteArray("\r\n");
        QTest::newRow("CR line ends") << false << QByteArray("\r");
        QTest::newRow("UTF-8 mark and CR line ends") << true << QByteArray("\r");
    }
    void project_ini_saved_by_a_text_editor_keeps_one_of_each_section() {
        QFETCH(bool, utf8);
        QFETCH(QByteArray, line_end);
        const QByteArray mark("\xEF\xBB\xBF");
        DesignerSession s;
        QVERIFY(s.new_project());
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        QVERIFY(rewrite_archive(s.project_path(), [&](const QString& folder) {
            const QString ini = folder + QStringLiteral("/工程.ini");
            QByteArray bytes = file_bytes(ini);
            QVERIFY(bytes.contains("\r\n"));
            bytes.replace("\r\n", line_end);
            if (utf8) bytes = mark + qiv::gbk_decode(bytes).toUtf8();
            write_bytes(ini, bytes);
        }));
        s.window().action(QStringLiteral("关闭(&C)"))->trigger();
        s.commands().model().open_project(s.project_path(), 1);
        QVERIFY(s.project().project_open);
        s.project().project_modified = true;
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        QVERIFY(!s.project().project_modified);

        QTemporaryDir saved;
        QVERIFY(qiv::extract_archive(s.project_path(), saved.path()));
        const QByteArray bytes = file_bytes(saved.path() + QStringLiteral("/工程.ini"));
        // Saved in the one encoding the packager and the Windows program read.
        QVERIFY(!bytes.startsWith(mark));
        QString text;
        bool decoded = false;
        text = qiv::gbk_decode(bytes, &decoded);
        QVERIFY(decoded);
        QCOMPARE(bytes.count(line_end == "\r" ? "\n" : "\r\r"), 0);
        for (const QString& section : {QStringLiteral("[保存书签]"), QStringLiteral("[工程属性]"), QStringLiteral("[工程版本]")})
            QVERIFY2(text.count(section) == 1, qPrintable(section + QStringLiteral(" in ") + text));
        QCOMPARE(text.count(QStringLiteral("现行选中项=")), 1);
        QCOMPARE(text.count(QStringLiteral("应用名称=演示")), 1);
    }

    void module_named_twice_is_refused() {
        DesignerSession s;
        QVERIFY(s.new_project());
        s.window().action(QStringLiteral("保存(&S)"))->trigger();
        s.window().action(QStringLiteral("关闭(&C)"))->trigger();
        // A thread that bears the window module's name: its load would replace the module's
        // document with an empty one.
        QVERIFY(rewrite_archive(s.project_path(), [](const QString& folder) {
            write_bytes(folder + QStringLiteral("/线程树.xml"),
                        qiv::gbk_encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
                                                       "<线程><线程 说明=\"这是一个空白的节点\"/><主窗口代码 指针=\"0\"/></线程>")));
        }));
        const QByteArray before = file_bytes(s.project_path());
        s.messages.clear();
        s.commands().model().open_project(s.project_path(), 1);
        QVERIFY(!s.project().project_open);
        QCOMPARE(s.messages, QStringList{QStringLiteral("打开失败！该文件不是标准的Qiv工程，或该工程文件已损坏！")});
        QCOMPARE(file_bytes(s.project_path()), before);
    }

    // However a working folder ends (a refused open, a refused new project, the quit), its
    // owner lock goes with it: no lock file stays in the workspace and no descriptor stays open,
    // which would pile up until opens fail for want of descriptors.
    void ended_work_folders_leave_no_lock_data() {
        QTest::addColumn<FolderEnd>("end");
        QTest::addColumn<int>("times");
        QTest::newRow("damaged archive refused") << FolderEnd::RefusedOpen << 5;
        QTest::newRow("new project refused") << FolderEnd::RefusedNewProject << 5;
        QTest::newRow("quit") << FolderEnd::Quit << 1;  // the window quits once
    }
    void ended_work_folders_leave_no_lock() {
        QFETCH(FolderEnd, end);
        QFETCH(int, times);
        DesignerSession s;
        const QString workspace = s.folder.path() + QStringLiteral("/workspace");
        const QString damaged = s.projects.path() + QStringLiteral("/坏的.qiv");
        write_bytes(damaged, "not an archive");
        // A working folder whose res is a file: writing the new project's icon fails.
        if (end == FolderEnd::RefusedNewProject) {
            qiv::ProjectServices& services = *s.session->services;
            services.interface_window_loaded = [] { return false; };
            services.load_interface_window = [workspace] {
                for (const QString& folder : QDir(workspace).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                    write_bytes(workspace + QLatin1Char('/') + folder + QStringLiteral("/res"), "file");
            };
        }
        const auto run = [&] {
            s.messages.clear();
            if (end == FolderEnd::RefusedOpen) {
                s.commands().model().open_project(damaged, 1);
                QCOMPARE(s.messages, QStringList{QStringLiteral("打开工程失败！解压工程失败！")});
            } else if (end == FolderEnd::RefusedNewProject) {
                s.project().project_file_path.clear();
                QVERIFY(!s.new_project());
                QCOMPARE(s.messages, QStringList{QStringLiteral("新建工程失败！写出应用图标失败！")});
            } else {
                // The quit ends a project that opened, its folder and lock held until then.
                QVERIFY(s.new_project());
                QVERIFY(s.project().project_open);
                QCOMPARE(s.messages, QStringList());
                QVERIFY(QFileInfo(s.project().project_work_folder).isDir());
                QCOMPARE(open_descriptors(workspace), 1);
                QVERIFY(s.window().close());
            }
            QVERIFY(!s.project().project_open || end == FolderEnd::Quit);
        };
        run();  // what the first run opens for good (libraries, caches) is not counted
        const int descriptors = open_descriptors();
        for (int i = 1; i < times; ++i)
            run();
        QCOMPARE(workspace_entries(workspace), QStringList{});
        QCOMPARE(open_descriptors(workspace), 0);
        QCOMPARE(open_descriptors(), descriptors);
    }

    // Start-up removes what saves killed half-way left in the workspace, but not the parts of a
    // save that is still under way: one that another running instance writes for the working
    // folder it owns, and one that this very process writes. A part whose number now belongs to a
    // process that owns no working folder (here a child `sleep`) is a killed save's too.
    void start_up_removes_parts_of_killed_saves() {
        ProgramFolderFixture folder;
        const QString workspace = folder.path() + QStringLiteral("/workspace");
        QFile pid_max(QStringLiteral("/proc/sys/kernel/pid_max"));
        QVERIFY(pid_max.open(QIODevice::ReadOnly));
        const QString dead = QString::number(pid_max.readAll().trimmed().toLongLong() + 1);
        const QString live = QString::number(QCoreApplication::applicationPid());
        QProcess reused;
        reused.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(reused.waitForStarted());
        QProcess instance;  // another instance, owning a working folder
        instance.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-work-folder"), workspace});
        QVERIFY(instance.waitForStarted() && instance.waitForReadyRead());
        const QString instance_stamp = QFileInfo(QString::fromLocal8Bit(instance.readLine().trimmed())).fileName();
        QVERIFY(!instance_stamp.isEmpty());
        const auto end_children = qScopeGuard([&] {
            reused.kill();
            reused.waitForFinished();
            instance.closeWriteChannel();
            instance.waitForFinished();
        });
        QVERIFY(!qiv::create_work_folder(workspace, QStringLiteral("2024151231")).isEmpty());  // this process's
        const QString reused_number = QString::number(reused.processId());
        const QStringList killed = {QStringLiteral("2024151230.zip.part-%1-a1").arg(dead),
                                    QStringLiteral("2024151230.zip.part-%1-a1.XyZ123").arg(dead),
                                    QStringLiteral("2024151232.zip.part-%1-c3").arg(reused_number),
                                    QStringLiteral("%1.zip.part-%2-d4").arg(instance_stamp, reused_number)};
        const QStringList running = {QStringLiteral("2024151231.zip.part-%1-b2").arg(live),
                                     QStringLiteral("%1.zip.part-%2-e5").arg(instance_stamp).arg(instance.processId())};
        for (const QString& name : killed + running + QStringList{QStringLiteral("2024151230.zip")})
            write_bytes(workspace + QLatin1Char('/') + name, "PK");
        auto session = start_ide(folder.path());
        for (const QString& name : killed)  // once the event loop runs
            QTRY_VERIFY2(!QFileInfo::exists(workspace + QLatin1Char('/') + name), qPrintable(name));
        for (const QString& name : running)
            QVERIFY2(QFileInfo::exists(workspace + QLatin1Char('/') + name), qPrintable(name));
        qiv::remove_work_folder(workspace + QStringLiteral("/2024151231"));
    }

    // Start-up removes the working folders and archives of instances that were killed, never
    // those of an instance that runs.
    void start_up_removes_what_killed_instances_left() {
        ProgramFolderFixture folder;
        const QString workspace = folder.path() + QStringLiteral("/workspace");
        const auto hold = [&workspace](QProcess& instance) {
            instance.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-work-folder"), workspace});
            if (!instance.waitForStarted() || !instance.waitForReadyRead())
                return QString();
            return QString::fromLocal8Bit(instance.readLine().trimmed());
        };
        QProcess killed;
        const QString killed_folder = hold(killed);
        QVERIFY(QFileInfo(killed_folder).isDir());
        killed.kill();
        QVERIFY(killed.waitForFinished());
        QProcess running;
        const QString running_folder = hold(running);
        QVERIFY(QFileInfo(running_folder).isDir());
        const QString unowned_folder = workspace + QStringLiteral("/2024151230");
        QVERIFY(QDir().mkpath(unowned_folder + QStringLiteral("/src")));
        const QStringList left = {killed_folder, killed_folder + QStringLiteral(".zip"), unowned_folder,
                                  unowned_folder + QStringLiteral(".zip"), workspace + QStringLiteral("/2024151229.zip")};
        const QStringList kept = {running_folder, running_folder + QStringLiteral(".zip"),
                                  workspace + QStringLiteral("/笔记.txt"), workspace + QStringLiteral("/20241512x")};
        for (const QString& path : left + kept)
            if (!QFileInfo::exists(path))
                write_bytes(path, "PK");

        auto session = start_ide(folder.path());
        for (const QString& path : left)  // once the event loop runs
            QTRY_VERIFY2(!QFileInfo::exists(path), qPrintable(path));
        QVERIFY(session->instances->registered());
        for (const QString& path : kept)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        running.closeWriteChannel();
        QVERIFY(running.waitForFinished());
    }

    // A project named on the command line is opened before the clearing runs (that waits for
    // the event loop): its working folder, this instance's, is kept.
    void a_command_line_project_keeps_its_working_folder() {
        ProgramFolderFixture folder;
        QTemporaryDir projects;
        QVERIFY(folder.copy_built_sdk_and_config());
        const QString project = projects.path() + QStringLiteral("/你好世界.qiv");
        QVERIFY(QFile::copy(qiv::test::shipped_file("examples/初级例程/你好世界.qiv"), project));
        auto session = start_ide(folder.path(), {project});
        QVERIFY(session->ide.project.project_open);
        const QString work = session->ide.project.project_work_folder;
        QVERIFY(QFileInfo(work).isDir());
        QTRY_VERIFY(session->instances->registered());  // the clearing has run
        QCoreApplication::processEvents();
        QVERIFY(QFileInfo(work).isDir());
        QVERIFY(QFileInfo::exists(session->ide.project.project_ini_path()));
    }
};

namespace {
// The helper mode of this program, another instance in the tests: it owns a working folder in
// the workspace named on its command line, prints the folder's path and holds it until its
// input closes.
int hold_work_folder(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = qiv::create_work_folder(QString::fromLocal8Bit(argv[2]), qiv::make_work_stamp());
    std::printf("%s\n", folder.toLocal8Bit().constData());
    std::fflush(stdout);
    char c = 0;
    while (std::fread(&c, 1, 1, stdin) == 1) {
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--hold-work-folder") == 0)
        return hold_work_folder(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestProjectMainWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_project_main_window.moc"
