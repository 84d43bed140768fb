// Formats and small rules of the project files: stamps, working folders, recent list, versions.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "common/ini_file.h"
#include "platform/work_folder.h"
#include "shell/project_files.h"
#include "shell/project_model.h"
#include "shell/project_new.h"

using namespace qiv;

// Each test that touches the disk works in its own QTemporaryDir, so stamps, lists and example
// files can't meet between tests.
class TestProjectFiles : public QObject {
    Q_OBJECT
private slots:
    void stamp_data() {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("stamp");
        // The parts are joined without padding: 2024, 1, 5, 9, 3, 7 become "202415937".
        QTest::newRow("no leading zeros") << QDateTime(QDate(2024, 1, 5), QTime(9, 3, 7)) << "202415937";
        QTest::newRow("1 November") << QDateTime(QDate(2024, 11, 1), QTime(10, 0, 0)) << "20241111000";
        // Gives the same stamp as 1 November above, since 1 then 11 and 11 then 1 both read "111".
        // A stamp therefore can't be turned back into a date, nor does it name one moment alone.
        QTest::newRow("11 January") << QDateTime(QDate(2024, 1, 11), QTime(10, 0, 0)) << "20241111000";
        QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0)) << "20261231000";
    }
    void stamp() {
        QFETCH(QDateTime, when);
        QFETCH(QString, stamp);
        QCOMPARE(make_work_stamp(when), stamp);
    }

    void existing_stamp_folder_gets_a_suffix() {
        QTemporaryDir dir;
        QString s1, s2, s3;
        // The workspace folder does not exist yet, so the first call has to create it along with
        // the stamp folder. The last argument receives the stamp really used, suffix included.
        const QString a = create_work_folder(dir.path() + "/workspace", "20241111000", &s1);
        const QString b = create_work_folder(dir.path() + "/workspace", "20241111000", &s2);
        const QString c = create_work_folder(dir.path() + "/workspace", "20241111000", &s3);
        QCOMPARE(s1, QStringLiteral("20241111000"));
        // Numbering starts at _2, the unsuffixed folder counting as the first.
        QCOMPARE(s2, QStringLiteral("20241111000_2"));
        QCOMPARE(s3, QStringLiteral("20241111000_3"));
        QVERIFY(QFileInfo(a).isDir() && QFileInfo(b).isDir() && QFileInfo(c).isDir());
        // A parent that cannot exist gives no folder at all.
        QFile file(dir.path() + "/plain");
        file.open(QIODevice::WriteOnly);
        file.close();
        // A plain file stands where the parent folder should be, so nothing can be created below
        // it and the returned path is empty. The stamp pointer may be left out.
        QCOMPARE(create_work_folder(dir.path() + "/plain", "1"), QString());
    }

    void recent_list() {
        QTemporaryDir dir;
        const QString config = dir.path() + "/config.ini";
        // Ten entries fill the list, which sets up the overflow below.
        for (int i = 1; i <= 10; ++i)
            QVERIFY(add_to_recent_list(config, QStringLiteral("/p/%1.qiv").arg(i)));
        QVERIFY(add_to_recent_list(config, "/p/3.qiv"));  // already there: unchanged
        QCOMPARE(recent_projects(config).size(), 10);
        QVERIFY(add_to_recent_list(config, "/p/11.qiv"));
        // The eleventh project does not push out the oldest one: the full list is emptied and
        // starts again with the new path alone.
        QCOMPARE(recent_projects(config), QStringList{"/p/11.qiv"});
        // The default "x" would come back if the key were gone. An empty result means that the
        // record is still in the file with an empty value.
        QCOMPARE(ini_read(config, "最近打开", "记录2", "x"), QString());
        // A gap is filled first and the list shows without it.
        ini_write(config, "最近打开", "记录4", "/p/four.qiv");
        QCOMPARE(recent_projects(config), (QStringList{"/p/11.qiv", "/p/four.qiv"}));
        QVERIFY(add_to_recent_list(config, "/p/new.qiv"));
        // Records 1 and 4 are taken, so the new path goes into 2, the first free one, and not
        // behind record 4.
        QCOMPARE(ini_read(config, "最近打开", "记录2"), QStringLiteral("/p/new.qiv"));
    }

    void versions_data() {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("ide");
        QTest::addColumn<bool>("refused");
        QTest::newRow("equal") << "5.0" << "5.0" << false;
        QTest::newRow("older ide") << "5.0" << "4.9" << true;
        // An empty version counts as 0: a project without one opens in any of these versions,
        // while in the next row 0.1 is above an empty IDE version and is refused.
        QTest::newRow("empty project") << "" << "5.0" << false;
        QTest::newRow("empty ide") << "0.1" << "" << true;
        // Only the leading number counts, so "5.0beta" equals 5.0. Leading blanks are skipped as
        // well: " 5.1" is still above 5.0.
        QTest::newRow("trailing text") << "5.0beta" << "5.0" << false;
        QTest::newRow("blanks") << " 5.1" << "5.0" << true;
    }
    void versions() {
        QFETCH(QString, project);
        QFETCH(QString, ide);
        QFETCH(bool, refused);
        QCOMPARE(project_needs_newer_ide(project, ide), refused);
    }

    void backup_path_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("backup");
        QTest::newRow("qiv") << "/app/demo.qiv" << "/app/demo.bak";
        // The last three characters are replaced by "bak" whatever they are. "/app/demo" loses
        // "emo" and becomes "/app/dbak", so the rule fits only paths with a three-letter
        // extension.
        QTest::newRow("no extension") << "/app/demo" << "/app/dbak";
    }
    void backup_path() {
        QFETCH(QString, path);
        QFETCH(QString, backup);
        QCOMPARE(ProjectModel::backup_path_for(path), backup);
    }

    void starter_texts_have_no_final_line_break() {
        for (const QString& t : {common_module_starter_text(), thread_module_starter_text(), service_module_starter_text()}) {
            QVERIFY(!t.endsWith('\n'));
            // The pattern finds a line feed that follows anything but a carriage return, so no
            // bare LF may stand inside the text.
            QVERIFY(!t.contains(QRegularExpression("[^\r]\n")));
        }
        // Thirteen pieces mean twelve line breaks, as no break ends the text.
        QCOMPARE(common_module_starter_text().split("\r\n").size(), 13);
        QCOMPARE(thread_module_starter_text().split("\r\n"),
                 (QStringList{"", "过程 线程处理过程(参数 为 文本型)'请在此处输入您的多线程处理过程的代码", "\t", "结束 过程"}));
        QCOMPARE(service_module_starter_text().split("\r\n").at(2), QStringLiteral("    弹出提示(\"服务被创建\")"));
    }

    void default_icon_is_128_with_alpha() {
        const QImage image = QImage::fromData(default_app_icon_png(), "PNG");
        QCOMPARE(image.size(), QSize(128, 128));
        QVERIFY(image.hasAlphaChannel());
    }

    void example_search() {
        QTemporaryDir dir;
        // 按钮.qiv lacks the searched word and readme.txt is no project, so the search and the
        // folder listing each have something to leave out.
        for (const QString& f : {"初级例程/定位演示.qiv", "中级例程/地图定位.qiv", "高级例程/按钮.qiv", "初级例程/readme.txt"}) {
            QDir().mkpath(QFileInfo(dir.path() + "/examples/" + f).absolutePath());
            QFile file(dir.path() + "/examples/" + f);
            file.open(QIODevice::WriteOnly);
        }
        // Leading blanks are cut before searching, and a text of blanks alone becomes empty, which
        // the dialog refuses.
        QCOMPARE(example_search_text("  定位"), QStringLiteral("定位"));
        QCOMPARE(example_search_text("   "), QString());
        QCOMPARE(search_examples(dir.path(), "定位"),
                 (QStringList{dir.path() + "/examples/初级例程/定位演示.qiv", dir.path() + "/examples/中级例程/地图定位.qiv"}));
        // Lists bare file names of one level folder, whereas search_examples returns full paths
        // from several.
        QCOMPARE(example_files(dir.path(), "初级例程"), QStringList{"定位演示.qiv"});
        QCOMPARE(example_files(dir.path() + "/none", "初级例程"), QStringList());
        NewProjectRequest r;
        r.search_pending = true;
        // A pending search opens the examples page, although open_examples itself was not set.
        QCOMPARE(r.take_page(), 1);
        r = NewProjectRequest();
        r.open_recent = true;
        QCOMPARE(r.take_page(), 2);
        // take_page() uses up the flag it acts on: the first call gives 2, the second falls back
        // to page 0.
        QCOMPARE(r.take_page(), 0);
    }
};

// Runs with a QCoreApplication only, so tests added here can't create widgets. QImage works
// without a GUI application.
QTEST_GUILESS_MAIN(TestProjectFiles)
#include "test_project_files.moc"
