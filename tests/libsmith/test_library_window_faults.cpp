// Faults of libsmith's main window: project files it cannot trust (names that would lead its
// paths out of the project's folders, a damaged command list), what killed instances left in
// the workspace, Qt's own dialogs in Chinese as in Qiv, and the panes filling the window.
#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "libsmith/command_list_file.h"
#include "libsmith/library_tool_window.h"
#include "support/file_bytes.h"
#include "support/keystore_copies.h"
#include "support_library_fixture.h"

using namespace qiv;
using namespace qiv::test;

Q_DECLARE_METATYPE(qiv::SaveAnswer)

namespace {

// The window started on one project file, every message and question recorded.
struct Session {
    ProgramFolder run;
    QString project = run.file(QStringLiteral("演示.qtp"));
    QStringList told;
    QStringList asked;
    QList<SaveAnswer> answers;
    std::unique_ptr<LibraryToolWindow> w;

    explicit Session(const QList<ArchiveEntry>& entries)
    {
        write_raw_archive(project, entries);
        LibraryToolPrompts p;
        p.tell = [this](const QString& text, const QString&) { told.append(text); };
        p.ask_yes_no_cancel = [this](const QString& text) {
            asked.append(text);
            return answers.isEmpty() ? SaveAnswer::cancel : answers.takeFirst();
        };
        p.ask_ok_cancel = [](const QString&) { return false; };
        p.run_modal = [](QDialog&) {};
        w = start_library_tool(run.path(), {project}, &p);
    }
    void save() { w->findChild<QToolBar*>(QStringLiteral("工具条1"))->actions().at(3)->trigger(); }
    int shown_rows() const { return w->findChild<QTreeWidget*>(QStringLiteral("超级列表框_类库命令"))->topLevelItemCount(); }
};

ArchiveEntry ini_entry(const QString& name, const QString& jar)
{
    return {gbk(QStringLiteral("工程.ini")), library_ini(name, jar, QStringLiteral("不可视组件"))};
}

QList<CommandItem> three_rows()
{
    QList<CommandItem> rows;
    for (const char* name : {"甲", "乙", "丙"})
        rows.append({QString::fromUtf8(name), command_icon::method, QString::fromUtf8(name) + QStringLiteral("()"),
                     QStringLiteral("演示类库---演示"), QStringLiteral("注释")});
    return rows;
}

}  // namespace

class TestLibraryWindowFaults : public QObject {
    Q_OBJECT
private slots:
    void qt_dialogs_speak_chinese_data()
    {
        QTest::addColumn<QString>("source");
        for (const char* text : {"&Yes", "&No", "Cancel", "OK"})
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void qt_dialogs_speak_chinese()
    {
        QFETCH(QString, source);
        Session s({ini_entry(QStringLiteral("演示"), QStringLiteral("demo"))});
        QVERIFY(s.w);
        const QString shown = QCoreApplication::translate("QPlatformTheme", source.toUtf8().constData());
        QVERIFY2(shown != source, qPrintable(shown));
    }

    // The panes fill the window down to its bottom edge: the output box ends there, the project
    // pane and the canvas end where it starts.
    void panes_reach_the_bottom_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("as designed") << QSize(782, 585);
        QTest::newRow("larger") << QSize(1100, 760);
    }
    void panes_reach_the_bottom()
    {
        QFETCH(QSize, size);
        Session s({ini_entry(QStringLiteral("演示"), QStringLiteral("demo")), {gbk(QStringLiteral("src/演示.java")), gbk(QStringLiteral("class 演示{}"))}});
        s.w->resize(size);
        const QRect output = s.w->findChild<QPlainTextEdit*>(QStringLiteral("编辑框_输出信息"))->geometry();
        QCOMPARE(output.bottom() + 1, size.height());
        QCOMPARE(output.width(), size.width());
        QCOMPARE(s.w->findChild<QTabWidget*>(QStringLiteral("选择夹_工程"))->geometry().bottom() + 1, output.top());
        QCOMPARE(s.w->findChild<QWidget*>(QStringLiteral("画板1"))->geometry().bottom() + 1, output.top());
    }

    // A comment of several lines keeps its row one line high: taller rows showed as blank rows
    // under their names. The comment itself keeps its line breaks.
    void command_rows_are_one_line_high()
    {
        QList<CommandItem> rows = three_rows();
        rows[1].comment = QStringLiteral("第一行\r\n第二行\r\n第三行\r\n第四行");
        QByteArray bytes;
        QVERIFY(encode_command_list(rows, &bytes));
        Session s({ini_entry(QStringLiteral("演示"), QStringLiteral("demo")), {gbk(kLibraryCommandFile), bytes}});
        s.w->resize(782, 585);
        s.w->findChild<QTabWidget*>(QStringLiteral("选择夹_工程"))->setCurrentIndex(1);
        auto* list = s.w->findChild<QTreeWidget*>(QStringLiteral("超级列表框_类库命令"));
        const int height = list->visualItemRect(list->topLevelItem(0)).height();
        QVERIFY(height > 0);
        for (int r = 1; r < list->topLevelItemCount(); ++r)
            QCOMPARE(list->visualItemRect(list->topLevelItem(r)).height(), height);
        QCOMPARE(s.w->commands(), rows);
    }

    // A second window's start removes what no running instance owns, and keeps the working
    // folder of the project open in the first.
    void start_up_removes_what_no_instance_owns()
    {
        Session s({ini_entry(QStringLiteral("演示"), QStringLiteral("demo"))});
        QVERIFY(s.w->project_open());
        const QString left = s.run.workspace() + QStringLiteral("/2024151230");
        QVERIFY(QDir().mkpath(left + QStringLiteral("/src")));
        QVERIFY(write_bytes(left + QStringLiteral(".zip"), "PK"));
        QVERIFY(write_bytes(s.w->work_folder() + QStringLiteral(".zip"), "PK"));  // a save under way
        LibraryToolPrompts p;
        p.tell = [](const QString&, const QString&) {};
        auto second = start_library_tool(s.run.path(), {}, &p);
        QVERIFY(second);
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(!QFileInfo::exists(left + QStringLiteral(".zip")));
        QVERIFY(QFileInfo(s.w->work_folder()).isDir());
        QVERIFY(QFileInfo::exists(s.w->work_folder() + QStringLiteral(".zip")));
    }

    // libsmith's start clears what killed instances left among the keystore copies too: the
    // copy of a process that no longer runs goes (also when its number went to another process),
    // one of a running instance stays.
    void start_up_removes_stale_keystore_copies()
    {
        KeystoreCopiesLeft left;
        QVERIFY(left.made);
        Session s({ini_entry(QStringLiteral("演示"), QStringLiteral("demo"))});
        QVERIFY(s.w);
        QVERIFY(!QFileInfo::exists(left.dead));
        QVERIFY(!QFileInfo::exists(left.reused));
        QVERIFY(QFileInfo::exists(left.running));
    }

    // The names become the main class, the package beside the project and the jar: names the
    // new-project dialog refuses make the project count as damaged.
    void names_that_leave_the_folder_refuse_the_open_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("jar");
        QTest::newRow("library name climbs") << QStringLiteral("../../逃出") << QStringLiteral("demo");
        QTest::newRow("library name with a slash") << QStringLiteral("演示/子") << QStringLiteral("demo");
        QTest::newRow("jar name climbs") << QStringLiteral("演示") << QStringLiteral("../../../escape");
        QTest::newRow("jar name not ASCII") << QStringLiteral("演示") << QStringLiteral("中文");
        QTest::newRow("library name starts with a digit") << QStringLiteral("1演示") << QStringLiteral("demo");
    }
    void names_that_leave_the_folder_refuse_the_open()
    {
        QFETCH(QString, name);
        QFETCH(QString, jar);
        Session s({ini_entry(name, jar), {gbk(QStringLiteral("src/演示.java")), gbk(QStringLiteral("class 演示{}"))}});
        QVERIFY(s.w);
        QCOMPARE(s.told, QStringList{QStringLiteral("打开工程失败！读取工程信息失败！")});
        QVERIFY(!s.w->project_open());
        QVERIFY(s.run.work_folders().isEmpty());
    }

    // A command list damaged in its second row opens with the first, says so, and a save asks
    // before it replaces the file: 是 writes the list shown, 否 keeps the file as it was and saves
    // the rest, 取消 saves nothing.
    void damaged_command_list_is_told_and_kept_unless_asked_data()
    {
        QTest::addColumn<SaveAnswer>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("overwritten");
        QTest::newRow("yes") << SaveAnswer::yes << true << true;
        QTest::newRow("no") << SaveAnswer::no << true << false;
        QTest::newRow("cancel") << SaveAnswer::cancel << false << false;
    }
    void damaged_command_list_is_told_and_kept_unless_asked()
    {
        QFETCH(SaveAnswer, answer);
        QFETCH(bool, saved);
        QFETCH(bool, overwritten);
        QByteArray whole;
        QVERIFY(encode_command_list(three_rows(), &whole));
        QByteArray first;
        QVERIFY(encode_command_list(three_rows().mid(0, 1), &first));
        QByteArray damaged = whole;
        damaged[first.size()] = '\x07';  // the second row's record type
        Session s({ini_entry(QStringLiteral("演示"), QStringLiteral("demo")), {gbk(kLibraryCommandFile), damaged}});
        QVERIFY(s.w->project_open());
        QCOMPARE(s.w->commands(), three_rows().mid(0, 1));
        QCOMPARE(s.shown_rows(), 1);
        QCOMPARE(s.told, QStringList{damaged_command_list_message(1)});
        QVERIFY(s.told.first().contains(QStringLiteral("第2行")));

        const QByteArray before = read_bytes(s.project);
        s.told.clear();
        s.answers = {answer};
        s.save();
        QCOMPARE(s.asked, QStringList{damaged_command_list_question(1)});
        QCOMPARE(s.told, saved ? QStringList{QStringLiteral("保存工程成功！")} : QStringList());
        QCOMPARE(s.w->project_modified(), !saved);
        if (!saved) {
            QCOMPARE(read_bytes(s.project), before);
            return;
        }
        QCOMPARE(entry_bytes(s.project, kLibraryCommandFile), overwritten ? first : damaged);
        // Once written, the file is sound and the next save asks nothing.
        s.asked.clear();
        s.answers = {SaveAnswer::yes};
        s.save();
        QCOMPARE(s.asked.size(), overwritten ? 0 : 1);
    }
};

QTEST_MAIN(TestLibraryWindowFaults)
#include "test_library_window_faults.moc"
