/*
 * Tests how a library project, a zip archive with GBK names and texts, is unpacked into a work
 * folder, saved back and refused when it is damaged. The archives are built entry by entry, so a
 * test decides exactly what the code under test reads. Opening and saving return an empty string
 * on success and the message for the user otherwise. The work folders are checked as well: a
 * refused open must leave none behind, while a failed save must keep its folder.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include "common/gbk_codec.h"
#include "support/file_bytes.h"
#include "libsmith/command_list_file.h"
#include "libsmith/library_project.h"
#include "support_library_fixture.h"

using namespace qiv;
using namespace qiv::test;

namespace {
// The Chinese comment and the CR LF breaks would show any conversion, as the tests compare these
// bytes unchanged.
const QByteArray source_bytes = gbk("package a;\r\n// 注释：中文\r\nclass 甲 {}\r\n");

QList<CommandItem> sample_commands()
{
    // The first command fills every field and has a line break in its comment; the second leaves
    // its last fields at their defaults. Together they cover both forms in a round trip.
    CommandItem a{QStringLiteral("示例方法"), command_icon::method, QStringLiteral("示例方法()为 整数型"),
                  QStringLiteral("演示类库---演示"), QStringLiteral("第一行\r\n第二行"), 120, 3, 4};
    CommandItem b{QStringLiteral("被单击"), command_icon::event, QStringLiteral("被单击()"), QString(), QString()};
    return {a, b};
}

// A project with GBK names and texts: 工程.ini, two sources, the command list and an asset.
QList<ArchiveEntry> sample_project()
{
    QByteArray commands;
    encode_command_list(sample_commands(), &commands);
    // Entry names are raw GBK bytes. The picture holds CR LF, a zero byte and bytes above 127, so
    // its length of 10 is given explicitly; a plain C string would end at the zero.
    return {{gbk("工程.ini"), library_ini(QStringLiteral("演示"), QStringLiteral("demo"), QStringLiteral("可视组件"))},
            {gbk("src/演示.java"), source_bytes},
            {gbk("src/演示Impl.java"), gbk("class 演示Impl {}")},
            {gbk("类库命令.item"), commands},
            {gbk("resource/assets/图片.png"), QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10)}};
}
}  // namespace

class TestLibraryProject : public QObject {
    Q_OBJECT
private slots:
    void command_list_bytes()
    {
        // One row: the item record and three column records, integers little-endian.
        CommandItem item{QStringLiteral("甲"), 6, QStringLiteral("c"), QStringLiteral("d"), QString(), 0x0102, -1, 0};
        // A record is a leading byte, 0 for the item and 1 for a column, then four 32-bit integers
        // and a text ended by two zero bytes. The number 0x0102 is therefore stored as 02 01 00
        // 00, and -1 as four ff bytes. The literals contain zeros, so each one gives its length of
        // 17.
        QByteArray bytes;
        QVERIFY(encode_command_list({item}, &bytes));
        QByteArray expected;
        expected += QByteArray("\x00\x06\x00\x00\x00\xff\xff\xff\xff\x00\x00\x00\x00\x02\x01\x00\x00", 17) + gbk("甲")
                    + QByteArray(2, '\0');
        const QByteArray column = QByteArray("\x01\xff\xff\xff\xff\xff\xff\xff\xff\x00\x00\x00\x00\x00\x00\x00\x00", 17);
        // The columns hold the content, the category and the comment. The comment is empty here,
        // so its record is just the header and the two closing zeros.
        expected += column + "c" + QByteArray(2, '\0') + column + "d" + QByteArray(2, '\0') + column + QByteArray(2, '\0');
        QCOMPARE(bytes, expected);
        QCOMPARE(decode_command_list(bytes), QList<CommandItem>{item});
        // bytes still holds the row from above, so this also shows that the encoder replaces the
        // old content instead of appending to it.
        QVERIFY(encode_command_list({}, &bytes));
        QVERIFY(bytes.isEmpty());
    }

    void damaged_command_list_keeps_whole_rows()
    {
        QByteArray bytes;
        encode_command_list(sample_commands(), &bytes);
        bool damaged = false;
        // One missing byte cuts off the end of the second row. That row is dropped as a whole, the
        // first is kept and the flag reports the loss.
        const QList<CommandItem> rows = decode_command_list(bytes.left(bytes.size() - 1), &damaged);
        QVERIFY(damaged);
        QCOMPARE(rows, sample_commands().mid(0, 1));
    }

    void open_save_open_keeps_names_texts_and_bytes()
    {
        ProgramFolder run;
        const QString project = run.file(QStringLiteral("演示.qtp"));
        QVERIFY(write_raw_archive(project, sample_project()));
        OpenedLibrary opened;
        QCOMPARE(open_library_files(run.path(), project, &opened), QString());
        QCOMPARE(opened.info.name, QStringLiteral("演示"));
        QCOMPARE(opened.info.jar_name, QStringLiteral("demo"));
        QCOMPARE(opened.info.type, QStringLiteral("可视组件"));
        QCOMPARE(opened.sources.size(), 2);
        QCOMPARE(opened.sources[0].name, QStringLiteral("演示"));
        // The source is kept as GBK bytes, so an untouched file is written back exactly as it was
        // read.
        QCOMPARE(opened.sources[0].gbk_text, source_bytes);
        QCOMPARE(opened.commands, sample_commands());
        QVERIFY(opened.work_folder.startsWith(run.workspace() + QStringLiteral("/")));
        // The folders an archive lacks are made at open.
        for (const QString& folder : library_resource_folders())
            QVERIFY2(QFileInfo(opened.work_folder + QStringLiteral("/") + folder).isDir(), qPrintable(folder));

        // A build's output never reaches the project file.
        QDir(opened.work_folder).mkpath(QStringLiteral("build/classes"));
        write_bytes(opened.work_folder + QStringLiteral("/build/classes/a.class"), "x");
        // Only the second source is changed, so that the next open shows both an edited text and
        // one that went through the save unchanged.
        QList<LibrarySource> sources = opened.sources;
        sources[1].gbk_text = gbk("class 演示Impl { int 新 = 1; }");
        QCOMPARE(save_library_files(opened.work_folder, project, opened.commands, sources), QString());
        // The save packs into a zip beside the work folder and then moves it over the project
        // file, so nothing may remain there.
        QVERIFY(!QFileInfo::exists(opened.work_folder + QStringLiteral(".zip")));
        const QStringList entries = sorted_entries(project);
        QVERIFY(!entries.join(QLatin1Char('|')).contains(QStringLiteral("build")));
        QVERIFY2(entries.contains(QStringLiteral("resource/assets/图片.png")), qPrintable(entries.join(QLatin1Char('|'))));
        QCOMPARE(entry_bytes(project, QStringLiteral("resource/assets/图片.png")), sample_project()[4].data);

        OpenedLibrary again;
        QCOMPARE(open_library_files(run.path(), project, &again), QString());
        // The first work folder still exists, so the same project must get a different one;
        // otherwise two open copies would overwrite each other's files.
        QVERIFY(again.work_folder != opened.work_folder);
        QCOMPARE(again.sources[0].gbk_text, source_bytes);
        QCOMPARE(again.sources[1].gbk_text, sources[1].gbk_text);
        QCOMPARE(again.commands, sample_commands());
        remove_library_work_folder(again.work_folder);
        remove_library_work_folder(opened.work_folder);
        // Removing the folders is the caller's task after a successful open. An empty list here
        // shows that both are gone.
        QVERIFY(run.work_folders().isEmpty());
    }

    void open_without_sources_or_commands()
    {
        ProgramFolder run;
        const QString project = run.file(QStringLiteral("p.qtp"));
        // The information file alone makes a valid project; missing sources and a missing command
        // list count as empty.
        QVERIFY(write_raw_archive(project, {{gbk("工程.ini"), library_ini(QStringLiteral("甲"), QStringLiteral("a"),
                                                                           QStringLiteral("不可视组件"))}}));
        OpenedLibrary opened;
        QCOMPARE(open_library_files(run.path(), project, &opened), QString());
        QVERIFY(opened.sources.isEmpty());
        QVERIFY(opened.commands.isEmpty());
        // The next save writes the command list (empty: 0 bytes).
        QCOMPARE(save_library_files(opened.work_folder, project, {}, {}), QString());
        QVERIFY(sorted_entries(project).contains(QStringLiteral("类库命令.item")));
        remove_library_work_folder(opened.work_folder);
    }

    void refused_opens_data()
    {
        QTest::addColumn<QList<ArchiveEntry>>("entries");
        QTest::addColumn<QString>("message");
        const QString read_failed = QStringLiteral("打开工程失败！读取工程信息失败！");
        const QString unpack_failed = QStringLiteral("打开工程失败！解压工程文件失败！");
        const QString type = QStringLiteral("不可视组件");
        // The file is readable but lacks one of the three values that a project needs: name, jar
        // name and type.
        QTest::newRow("no 类库类型") << QList<ArchiveEntry>{{gbk("工程.ini"), gbk("[工程属性]\r\n类库名称=甲\r\n英文jar名=a\r\n")}}
                                   << read_failed;
        // A value that is present but empty is refused just like a missing one.
        QTest::newRow("empty 英文jar名") << QList<ArchiveEntry>{{gbk("工程.ini"), library_ini(QStringLiteral("甲"), QString(), type)}}
                                       << read_failed;
        QTest::newRow("no 工程.ini") << QList<ArchiveEntry>{{gbk("src/a.java"), "x"}} << read_failed;
        // Every row below carries this valid file, so the refusal can only come from the entry
        // beside it.
        const ArchiveEntry ini{gbk("工程.ini"), library_ini(QStringLiteral("甲"), QStringLiteral("a"), type)};
        QTest::newRow("parent step") << QList<ArchiveEntry>{ini, {"../evil.txt", "e"}} << unpack_failed;
        QTest::newRow("absolute") << QList<ArchiveEntry>{ini, {"/tmp/evil.txt", "e"}} << unpack_failed;
        QTest::newRow("drive letter") << QList<ArchiveEntry>{ini, {"C:/evil.txt", "e"}} << unpack_failed;
        // The backslash separates folders on Windows, so this name leads out of the work folder
        // just as one with slashes would.
        QTest::newRow("backslash parent step") << QList<ArchiveEntry>{ini, {"src\\..\\..\\evil.txt", "e"}} << unpack_failed;
        // The third value marks the entry as a symbolic link, whose data is its target. Followed,
        // it would lead later entries out of the work folder.
        QTest::newRow("symbolic link") << QList<ArchiveEntry>{ini, {"resource/link", "../..", true}} << unpack_failed;
    }
    void refused_opens()
    {
        QFETCH(QList<ArchiveEntry>, entries);
        QFETCH(QString, message);
        ProgramFolder run;
        const QString project = run.file(QStringLiteral("p.qtp"));
        QVERIFY(write_raw_archive(project, entries));
        OpenedLibrary opened;
        QCOMPARE(open_library_files(run.path(), project, &opened), message);
        // A refused open has to clear away the work folder it had begun to fill.
        QVERIFY(run.work_folders().isEmpty());
        // The work folders lie in the workspace, so a name with steps upwards would leave its file
        // in one of these two places.
        QVERIFY(!QFileInfo::exists(run.path() + QStringLiteral("/evil.txt")));
        QVERIFY(!QFileInfo::exists(run.workspace() + QStringLiteral("/evil.txt")));
    }

    void unreadable_project_files_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("folder");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("no archive") << QByteArray("not a zip archive") << false;
        QTest::newRow("a folder") << QByteArray() << true;
    }
    void unreadable_project_files()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, folder);
        ProgramFolder run;
        const QString project = run.file(QStringLiteral("p.qtp"));
        // The rows "missing" and "a folder" both have empty bytes, so the flag tells them apart;
        // for "missing" nothing is created at all.
        if (folder)
            QDir().mkpath(project);
        else if (!bytes.isEmpty())
            write_bytes(project, bytes);
        OpenedLibrary opened;
        QCOMPARE(open_library_files(run.path(), project, &opened), QStringLiteral("打开工程失败！解压工程文件失败！"));
        QVERIFY(run.work_folders().isEmpty());
    }

    void workspace_that_is_a_file()
    {
        ProgramFolder run;
        // With a file in the place of the workspace, no folder can be made below it. The project
        // itself is valid, so the message can only come from this step.
        QDir(run.workspace()).removeRecursively();
        write_bytes(run.workspace(), "file");
        const QString project = run.file(QStringLiteral("p.qtp"));
        QVERIFY(write_raw_archive(project, sample_project()));
        OpenedLibrary opened;
        QCOMPARE(open_library_files(run.path(), project, &opened), QStringLiteral("打开工程失败！创建工作目录失败！"));
    }

    // Each failed step of a save gives its message, and the project file keeps its bytes.
    void failed_saves_data()
    {
        QTest::addColumn<QString>("blocker");  // made a folder in the way of that file
        QTest::addColumn<QString>("message");
        QTest::newRow("command list") << QStringLiteral("类库命令.item") << QStringLiteral("保存工程失败！导出类库命令失败");
        QTest::newRow("source") << QStringLiteral("src/演示.java") << QStringLiteral("保存工程失败！写入代码文件失败：演示");
        // {ws} is replaced by the name of the work folder, which is known only after the open. The
        // path then names the zip that the save packs into.
        QTest::newRow("archive beside the folder") << QStringLiteral("../{ws}.zip") << QStringLiteral("保存工程失败！压缩工程文件失败");
        QTest::newRow("project file") << QStringLiteral("{project}") << QStringLiteral("保存工程失败！移动工程文件失败");
    }
    void failed_saves()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, message);
        ProgramFolder run;
        const QString project = run.file(QStringLiteral("演示.qtp"));
        QVERIFY(write_raw_archive(project, sample_project()));
        OpenedLibrary opened;
        QCOMPARE(open_library_files(run.path(), project, &opened), QString());
        // Taken after the open and before anything is blocked, so that any write by the failing
        // save shows up as a difference.
        const QByteArray before = read_bytes(project);
        QString target = opened.work_folder + QStringLiteral("/") + blocker;
        target.replace(QStringLiteral("{ws}"), QFileInfo(opened.work_folder).fileName());
        QString in_the_way = project + QStringLiteral(".moved");
        if (blocker == QStringLiteral("{project}")) {
            // A folder can take the project's path only once the file has left it. The original is
            // moved aside, and its bytes are compared there at the end.
            QVERIFY(QFile::rename(project, in_the_way));
            target = project;
        } else {
            // The file from the open has to go before a folder can take its name. For the zip
            // there is nothing to remove, so the result is not checked.
            QFile::remove(target);
        }
        QVERIFY(QDir().mkpath(target));
        // With a file inside, the folder cannot be cleared away by a plain removal of an empty
        // folder, so the step under test really fails.
        write_bytes(target + QStringLiteral("/keep"), "k");  // a folder that is not empty
        QCOMPARE(save_library_files(opened.work_folder, project, opened.commands, opened.sources), message);
        if (blocker == QStringLiteral("{project}"))
            QCOMPARE(read_bytes(in_the_way), before);
        else
            QCOMPARE(read_bytes(project), before);
        // The work folder survives a failed save, so the user's work is still there for another
        // attempt.
        QVERIFY(QFileInfo(opened.work_folder + QStringLiteral("/工程.ini")).isFile());
        remove_library_work_folder(opened.work_folder);
    }
};

QTEST_GUILESS_MAIN(TestLibraryProject)
#include "test_library_project.moc"
