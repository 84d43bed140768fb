/*
 * Checks what closing the main window asks, what it writes to the config file and what it leaves
 * of the project's work folder. Each window test starts a session on a fixture's program folder,
 * sets the state directly in session->ide and replaces the window's callbacks, so questions are
 * answered by code and recorded instead of waiting for a user. The callbacks must be in place
 * before on_main_close() or the exit action runs. The list of settings to write is also checked
 * alone, without a window.
 */
#include <QtTest>

#include <QComboBox>
#include <QProcess>

#include "test_startup_fixture.h"

using namespace qiv;

namespace {
QStringList content_lines(const QString& text) {
    QStringList lines;
    // A run of line-end characters counts as one separator, so blank lines and the style of line
    // ending do not matter: "[a]\r\n\r\nb=1" gives "[a]" and "b=1".
    for (const QString& l : text.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts)) lines << l.trimmed();
    return lines;
}
}  // namespace

class TestShutdown : public QObject {
    Q_OBJECT
private slots:
    void closing_without_a_project_writes_the_seven_keys_in_order() {
        ProgramFolderFixture folder;
        folder.write_config("[当前版本]\n版本号=5.0\n");
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        QStringList asked;
        w.ask_question = [&asked](const QString& q) { asked << q; return Answer::Yes; };
        // Three settings are changed and the other four left as they start, so the expected file
        // shows both changed and untouched values being written.
        session->ide.panes.property_pane_width = 250;
        session->ide.panes.output_pane_visible = false;
        w.control<QComboBox>("组合框_编译类型")->setCurrentIndex(1);
        QVERIFY(w.on_main_close());
        QVERIFY(asked.isEmpty());
        // Compares the whole file in order: the section that was there before stays first, and the
        // new sections follow it.
        QCOMPARE(content_lines(folder.read_config()),
                 QStringList({"[当前版本]", "版本号=5.0", "[尺寸位置]", "属性区宽度=250", "组件区宽度=168", "输出区高度=139",
                              "属性区可视=真", "组件区可视=真", "输出区可视=假", "[编译]", "编译方式=1"}));
    }

    void the_write_back_list_is_the_table() {
        PaneState panes;
        // Only this field departs from the defaults, so entry 4 must read 假 while entry 0 still
        // carries the default width 211.
        panes.component_pane_visible = false;
        const QList<IniWrite> writes = layout_settings_writes(panes, 0);
        QCOMPARE(writes.size(), 7);
        QCOMPARE(writes[0], (IniWrite{"尺寸位置", "属性区宽度", "211"}));
        QCOMPARE(writes[4], (IniWrite{"尺寸位置", "组件区可视", "假"}));
        // The second argument, 0, comes back as the text of the last entry.
        QCOMPARE(writes[6], (IniWrite{"编译", "编译方式", "0"}));
    }

    // The questions of a close with an open project, and what each answer leaves.
    void close_questions_data() {
        QTest::addColumn<bool>("debug_run");
        QTest::addColumn<bool>("modified");
        // One entry per question expected, in the order asked; the list's length is also the
        // number of questions the close must ask.
        QTest::addColumn<QStringList>("answers");  // Yes / No / Cancel per question
        QTest::addColumn<bool>("save_succeeds");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("stops");
        QTest::newRow("nothing pending") << false << false << QStringList{} << true << true << 0;
        QTest::newRow("debug run, No keeps the window") << true << false << QStringList{"No"} << true << false << 0;
        QTest::newRow("debug run, Cancel keeps the window") << true << false << QStringList{"Cancel"} << true << false << 0;
        QTest::newRow("debug run, Yes stops and goes on") << true << false << QStringList{"Yes"} << true << true << 1;
        QTest::newRow("modified, No closes unsaved") << false << true << QStringList{"No"} << true << true << 0;
        QTest::newRow("modified, Cancel keeps the window") << false << true << QStringList{"Cancel"} << true << false << 0;
        QTest::newRow("modified, Yes saves") << false << true << QStringList{"Yes"} << true << true << 0;
        QTest::newRow("modified, failed save keeps the window") << false << true << QStringList{"Yes"} << false << false << 0;
        QTest::newRow("both, Yes twice") << true << true << QStringList{"Yes", "Yes"} << true << true << 1;
    }
    void close_questions() {
        QFETCH(bool, debug_run);
        QFETCH(bool, modified);
        QFETCH(QStringList, answers);
        QFETCH(bool, save_succeeds);
        QFETCH(bool, closes);
        QFETCH(int, stops);
        ProgramFolderFixture folder;
        folder.write_config("[当前版本]\n版本号=5.0\n");
        // Taken before the session starts, so a close that is called off must leave the file as it
        // was before start-up.
        const QString before = folder.read_config();
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        Project& p = session->ide.project;
        p.project_open = true;
        p.project_modified = modified;
        p.project_work_folder = folder.path() + "/workspace/20261221120000";
        // The folder gets a subfolder, so its disappearance after a close means that a folder with
        // content was removed.
        QVERIFY(QDir().mkpath(p.project_work_folder + "/res"));
        session->ide.debug_run_active = debug_run;
        QStringList asked;
        w.ask_question = [&](const QString& q) {
            asked << q;
            // The question is recorded first, so the first one reads index 0. Past the end of the
            // list, value() gives an empty string, which becomes Cancel, and the count compared
            // below then differs.
            const QString a = answers.value(int(asked.size()) - 1);
            return a == "Yes" ? Answer::Yes : a == "No" ? Answer::No : Answer::Cancel;
        };
        int saves = 0, stopped = 0;
        // Stands in for the real save: it counts the calls and returns the row's outcome, so a
        // failed save needs no broken disk.
        w.save_project_for_close = [&] { ++saves; return save_succeeds; };
        w.stop_and_uninstall = [&] { ++stopped; };
        QCOMPARE(w.on_main_close(), closes);
        QCOMPARE(asked.size(), answers.size());
        QCOMPARE(stopped, stops);
        // The work folder exists exactly when the window stays: a close that goes through removes
        // it, even when the changes were not saved.
        QCOMPARE(QFileInfo::exists(p.project_work_folder), !closes);
        if (!closes) QCOMPARE(folder.read_config(), before);  // a cancelled close writes nothing
        // With a modified project the last answer is the one about saving. In the row "both" two
        // Yes answers still mean one save, as the other one stops the debug run.
        if (answers.endsWith("Yes") && modified) QCOMPARE(saves, 1);
    }

    void exit_asks_like_the_close_box() {
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        session->ide.project.project_open = true;
        session->ide.debug_run_active = true;
        QStringList asked;
        // Cancel calls the exit off at the first question, so exactly one is recorded and the
        // window is still visible afterwards.
        w.ask_question = [&](const QString& q) { asked << q; return Answer::Cancel; };
        w.action("退出(&X)")->trigger();
        QCOMPARE(asked, QStringList{"工程正在调试运行，是否强制停止？"});
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(TestShutdown)
#include "test_shutdown.moc"
