/*
 * Drives the IDE's tool and help commands through a running main window and checks what the user
 * would see: windows opened, messages told, a row saved, a process started. Each test slot makes
 * its own program folder, starts a session on it, then triggers menu actions or clicks toolbar
 * buttons found by object name. Callbacks that would show message or file dialogs are replaced by
 * lambdas which collect text or return a path, so they must be set before the command under test
 * runs.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include "dialogs/about_dialog.h"
#include "dialogs/colour_picker_window.h"
#include "dialogs/drawable_maker_window.h"
#include "dialogs/sqlite_editor_window.h"
#include "shell/wiring_tools.h"
#include "test_startup_fixture.h"

using namespace qiv;

namespace {

// The search covers descendants of the main window, so a tool window is found only if it is
// parented there. The visibility filter leaves out windows that are closed but not yet deleted.
template <typename Window>
QList<Window*> open_windows(MainWindow& w) {
    QList<Window*> found;
    for (Window* window : w.findChildren<Window*>())
        if (window->isVisible()) found << window;
    return found;
}

// Looks the button up by object name. A failed QVERIFY returns from this helper alone, so the
// calling slot still runs on.
void click(MainWindow& w, const char* button) {
    auto* b = w.findChild<QToolButton*>(QString::fromUtf8(button));
    QVERIFY(b);
    QVERIFY(b->isEnabled());
    b->click();
}

// A stand-in java that writes its arguments into a file beside it.
void make_fake_java(const QString& program_folder) {
    // QFile::open creates no directories, so the whole path has to exist first.
    QDir(program_folder).mkpath(QStringLiteral("JDK6/bin"));
    const QString java = program_folder + QStringLiteral("/JDK6/bin/java");
    QFile f(java);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Written aside and moved into place, so the test never reads half a file.
    f.write("#!/bin/sh\nd=\"$(dirname \"$0\")\"\nprintf '%s\\n' \"$@\" > \"$d/arguments.tmp\"\n"
            "mv \"$d/arguments.tmp\" \"$d/arguments.txt\"\n");
    // Closing flushes the script to disk before anything can run it.
    f.close();
    // Without the execute bit the script could not be started as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

// No state is shared between slots. In each one the folder is declared before the session, so the
// session is destroyed first, while its folder still exists.
class TestWiringTools : public QObject {
    Q_OBJECT
private slots:
    // The entries of the tools and help menus and their toolbar buttons are bound.
    void bound() {
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        for (const char* caption : {"数据库编辑器(&S)", "屏幕取色(&C)", "背景图形制作器(&B)", "9宫格图片制作器(&N)", "关于(&A)",
                                    "使用手册(&B)"}) {
            // The ampersand and its letter are part of the lookup key. The caption is passed as
            // the message so a failure names the entry.
            QVERIFY2(w.has_command(QString::fromUtf8(caption)), caption);
            QVERIFY2(w.action(QString::fromUtf8(caption))->isEnabled(), caption);
        }
    }

    // Each tool window opens modeless, one at a time; the database editor stays as it is when
    // chosen again.
    void tool_windows() {
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        click(w, "图形按钮_数据库");
        QCOMPARE(open_windows<SqliteEditorWindow>(w).size(), 1);
        SqliteEditorWindow* editor = open_windows<SqliteEditorWindow>(w).first();
        QVERIFY(!editor->isModal());
        QCOMPARE(editor->windowTitle(), QStringLiteral("SQLite数据库编辑器"));
        QCOMPARE(editor->current_page(), 0);
        w.action(QStringLiteral("数据库编辑器(&S)"))->trigger();
        // Comparing pointers, not just the count, proves that the same window was kept.
        QCOMPARE(open_windows<SqliteEditorWindow>(w), QList<SqliteEditorWindow*>{editor});
        editor->close();  // closing lets it go; the next choice opens a new one
        // This looks at all children, hidden ones included, so it waits for real deletion;
        // QTRY_VERIFY keeps the event loop running meanwhile.
        QTRY_VERIFY(w.findChildren<SqliteEditorWindow*>().isEmpty());
        w.action(QStringLiteral("数据库编辑器(&S)"))->trigger();
        QCOMPARE(open_windows<SqliteEditorWindow>(w).size(), 1);

        click(w, "图形按钮_取色");
        w.action(QStringLiteral("屏幕取色(&C)"))->trigger();
        QCOMPARE(open_windows<ColourPickerWindow>(w).size(), 1);
        QCOMPARE(open_windows<ColourPickerWindow>(w).first()->windowTitle(), QStringLiteral("屏幕取色"));

        w.action(QStringLiteral("背景图形制作器(&B)"))->trigger();
        QCOMPARE(open_windows<DrawableMakerWindow>(w).size(), 1);
        QCOMPARE(open_windows<DrawableMakerWindow>(w).first()->windowTitle(), QStringLiteral("Qiv背景图形制作器"));
    }

    // A database opened from the editor's toolbar: a Chinese text typed into a cell and saved.
    void database_editor_edits_a_row() {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/学生.db");
        {
            // The inner scope ends this connection before the editor opens the same file.
            SqliteDatabase db;
            QVERIFY(db.open(path, true));
            QVERIFY(db.create_table(QStringLiteral("名单"), {{QStringLiteral("编号"), -1, 0}, {QStringLiteral("姓名"), 9, 0}}));
            SqliteRecordSet rs;
            QVERIFY(rs.open(db, QStringLiteral("名单")));
            QVERIFY(rs.insert({QString(), QStringLiteral("甲")}));
        }
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        click(w, "图形按钮_数据库");
        SqliteEditorWindow* editor = open_windows<SqliteEditorWindow>(w).first();
        QStringList told;
        ToolDialogPrompts prompts;
        prompts.tell = [&told](const QString& text, const QString& title) { told << title + QStringLiteral(": ") + text; };
        prompts.choose_open_file = [&path](const QString&, const QString&, const QString&) { return path; };
        editor->set_prompts(prompts);
        editor->findChild<QAction*>(QStringLiteral("打开库"))->trigger();
        QCOMPARE(told, QStringList{"打开成功: 数据库打开成功！"});
        QTableView* grid = editor->grid();
        // Grid column 2 holds the table's second field: the text typed here is read back below as
        // cells[1].
        grid->setCurrentIndex(editor->model().index(0, 2));
        grid->edit(grid->currentIndex());
        // The line edit exists only once edit() has opened the cell.
        auto* line = grid->findChild<QLineEdit*>(QStringLiteral("单元格编辑框"));
        QVERIFY(line);
        // Committed text replaces the selection; without this the old 甲 would stay in the cell
        // beside the new name.
        line->selectAll();
        QInputMethodEvent typing;
        typing.setCommitString(QStringLiteral("张三丰"));
        QApplication::sendEvent(line, &typing);
        editor->findChild<QPushButton*>(QStringLiteral("按钮_保存该行"))->click();
        // Still only the message from opening, so saving the row told nothing.
        QCOMPARE(told.size(), 1);
        // A separate connection reads the file itself, not the editor's model.
        SqliteDatabase check;
        QVERIFY(check.open(path, false));
        SqliteRecordSet rows;
        QVERIFY(rows.open(check, QStringLiteral("名单")));
        const QList<SqliteRecord> stored = rows.fetch(10);
        // The limit of 10 leaves room for extra rows, so a size of 1 shows the save changed the
        // row and did not add another.
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].cells[1].text, QStringLiteral("张三丰"));
    }

    // The about box shows the version read from config.ini at start-up, as the status bar does.
    void about_box() {
        ProgramFolderFixture folder;
        folder.write_config(QStringLiteral("[当前版本]\r\n版本号=6.3\r\n"));
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        QString line, status;
        // Queued before the trigger, because the modal dialog blocks there. The timer fires inside
        // the dialog's own event loop, and accept() lets trigger() return.
        QTimer::singleShot(0, [&] {
            auto* about = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
            QVERIFY(about);
            line = about->findChild<QLabel*>(QStringLiteral("标签3"))->text();
            about->accept();
        });
        w.action(QStringLiteral("关于(&A)"))->trigger();
        QCOMPARE(line, QStringLiteral("Qiv中文编程 V6.3"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("状态条1_1"))->text(), QStringLiteral("版本：6.3"));
    }

    // Without help.CHM the manual's menu item and toolbar button only say so.
    void manual_missing() {
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        QStringList told;
        w.tell_user = [&told](const QString& text, const QString&) { told << text; };
        click(w, "图形按钮_手册");
        w.action(QStringLiteral("使用手册(&B)"))->trigger();
        // One message from the button and one from the menu item.
        QCOMPARE(told, (QStringList{"使用手册不存在！", "使用手册不存在！"}));
    }

    // The nine-patch tool: its absence is reported; when it is there the JDK's java runs it.
    void ninepatch_tool() {
        ProgramFolderFixture folder;
        make_fake_java(folder.path());
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        QStringList told;
        w.tell_user = [&told](const QString& text, const QString& title) { told << title + QStringLiteral(": ") + text; };
        click(w, "图形按钮_9宫格");
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].startsWith(QStringLiteral("错误: 9宫格图片制作器不存在！")), qPrintable(told[0]));
        const QString jar = folder.path() + QStringLiteral("/sdk/tools/lib/draw9patch.jar");
        // The jar appears while the session is already running, so its presence has to be checked
        // when the command is chosen, not only at start-up.
        QDir(folder.path()).mkpath(QStringLiteral("sdk/tools/lib"));
        QFile f(jar);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("PK");
        f.close();
        // Drops the earlier error so the check below covers the second attempt alone.
        told.clear();
        w.action(QStringLiteral("9宫格图片制作器(&N)"))->trigger();
        QVERIFY(told.isEmpty());
        const QString arguments = folder.path() + QStringLiteral("/JDK6/bin/arguments.txt");
        // The script runs as a separate process, so its output has to be waited for.
        QTRY_VERIFY(QFile::exists(arguments));
        QFile out(arguments);
        QVERIFY(out.open(QIODevice::ReadOnly));
        // The script prints one argument per line, so this text means exactly two: -jar and the
        // full jar path.
        QCOMPARE(QString::fromUtf8(out.readAll()), QStringLiteral("-jar\n") + jar + QStringLiteral("\n"));
        QCOMPARE(find_java(folder.path()), folder.path() + QStringLiteral("/JDK6/bin/java"));
    }
};

// Supplies main(), which creates the application object and runs the slots. The .moc include is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestWiringTools)
#include "test_wiring_tools.moc"
