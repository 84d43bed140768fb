/*
 * Checks what a new library project starts out with: the source templates, the default command
 * rows, the icons, the rule for jar names and the files of a fresh working folder. The first group
 * compares returned values with fixtures and literal tables, while the later tests let
 * create_library_files work on a real program folder. The last test needs two passes: it measures
 * how many inodes an empty working folder takes, then allows exactly that many, so that creation
 * breaks off halfway and its cleanup can be checked.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include "common/ini_file.h"
#include "libsmith/library_project.h"
#include "platform/work_folder.h"
#include "support/file_bytes.h"
#include "support/small_file_system.h"
#include "libsmith/library_templates.h"
#include "support_library_fixture.h"

using namespace qiv;
using namespace qiv::test;

namespace {
// Returns an empty string when the file cannot be opened, so a caller has to rule out emptiness
// before trusting a comparison with it.
QString fixture(const QString& name)
{
    QFile f(QStringLiteral(QIV_TEST_FIXTURES "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Reads four bytes starting at the given offset, lowest byte first, as BMP headers store numbers:
// 18 00 00 00 in hex gives 24. The casts to quint8 come first because char may be signed, and a
// byte such as FF would otherwise spread ones over the higher bytes. The caller makes sure that at
// + 3 is inside the array.
quint32 le32(const QByteArray& b, int at)
{
    return quint8(b[at]) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 | quint32(quint8(b[at + 3])) << 24;
}
}  // namespace

class TestLibraryTemplates : public QObject {
    Q_OBJECT
private slots:
    void sources_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("interface_file");
        QTest::addColumn<QString>("implementation_file");
        QTest::newRow("non-visual") << kNonVisualLibrary << QStringLiteral("non_visual_interface.txt")
                                    << QStringLiteral("non_visual_implementation.txt");
        QTest::newRow("visual") << kVisualLibrary << QStringLiteral("visual_interface.txt")
                                << QStringLiteral("visual_implementation.txt");
    }
    void sources()
    {
        QFETCH(QString, type);
        QFETCH(QString, interface_file);
        QFETCH(QString, implementation_file);
        const QString name = QStringLiteral("图标");
        // The fixtures carry ★ wherever the library's name belongs, so one file serves for
        // whatever name the test picks.
        const QString expected_interface = fixture(interface_file).replace(QStringLiteral("★"), name);
        const QString expected_implementation = fixture(implementation_file).replace(QStringLiteral("★"), name);
        // A fixture that could not be read would arrive empty; this reports it before the sources
        // are compared.
        QVERIFY(!expected_interface.isEmpty());
        QCOMPARE(library_interface_source(type, name), expected_interface);
        QCOMPARE(library_implementation_source(type, name), expected_implementation);
        QVERIFY(!library_implementation_source(type, name).contains(QStringLiteral("★")));
    }

    void visual_sources_name_the_library()
    {
        const QString impl = library_implementation_source(kVisualLibrary, QStringLiteral("图标"));
        // The names are spelled out here and not taken from a fixture: the package ends in the
        // library's name plus 类库, and the class is the name plus Impl.
        QVERIFY(impl.startsWith(QStringLiteral("package com.qiv.runtime.components.impl.android.图标类库;\n")));
        QVERIFY(impl.contains(QStringLiteral("\nimport com.qiv.runtime.components.impl.android.图标类库.图标;\n")));
        QVERIFY(impl.contains(QStringLiteral("\npublic class 图标Impl extends ViewComponent implements 图标{\n")));
        // Counts line breaks, not lines; a text that does not end in a break has one line more
        // than this.
        QCOMPARE(impl.count(QLatin1Char('\n')), 84);
        QCOMPARE(library_interface_source(kVisualLibrary, QStringLiteral("图标")).count(QLatin1Char('\n')), 129);
    }

    void new_code_source_lines()
    {
        // Compared to the last character, including the lone blank, the tabs at line ends and the
        // missing line break after the closing brace.
        QCOMPARE(new_code_source(QStringLiteral("甲"), QStringLiteral("工具")),
                 QStringLiteral("package com.qiv.runtime.components.impl.android.甲类库;\n\npublic class 工具{\n \n"
                                "\tpublic static int 示例方法(int 参数一, int 参数二){\n\t\treturn 参数一 + 参数二;\n\t}\t\n\t\n}"));
    }

    void default_commands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QList<int>>("icons");  // property, event, method rows
        // The three icon counts add up to the row count, 0 + 2 + 1 = 3 here and 8 + 7 + 14 = 29
        // below, which leaves no room for a row of another kind.
        QTest::newRow("non-visual") << kNonVisualLibrary << 3 << QStringLiteral("示例方法") << QStringLiteral("创建完毕")
                                    << QList<int>{0, 2, 1};
        QTest::newRow("visual") << kVisualLibrary << 29 << QStringLiteral("左边") << QStringLiteral("移动特效完毕")
                                << QList<int>{8, 7, 14};
    }
    void default_commands()
    {
        QFETCH(QString, type);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QList<int>, icons);
        const QList<CommandItem> rows = default_library_commands(type, QStringLiteral("Demo"));
        QCOMPARE(rows.size(), count);
        QCOMPARE(rows.first().name, first);
        QCOMPARE(rows.last().name, last);
        int property = 0, event = 0, method = 0;
        for (const CommandItem& r : rows) {
            QCOMPARE(r.category, QStringLiteral("Demo类库---Demo"));
            QCOMPARE(r.declaration_position, 0);
            // A comparison adds 1 when it holds and 0 otherwise, so one pass counts the three
            // kinds.
            property += r.kind_icon == command_icon::property;
            event += r.kind_icon == command_icon::event;
            method += r.kind_icon == command_icon::method;
        }
        // The outer parentheses keep the macro from taking the commas inside the braces as
        // separators between its arguments.
        QCOMPARE((QList<int>{property, event, method}), icons);
    }

    void comments_keep_their_line_breaks()
    {
        const QList<CommandItem> rows = default_library_commands(kVisualLibrary, QStringLiteral("X"));
        // The row numbers are fixed on purpose: inserting a command before 开启特效 shifts it and
        // fails here. Three CR LF make its comment four lines long.
        QCOMPARE(rows[17].name, QStringLiteral("开启特效"));
        QCOMPARE(rows[17].comment.count(QStringLiteral("\r\n")), 3);
        QVERIFY(rows[16].comment.contains(QStringLiteral("\"绘制完毕\"")));
    }

    void icons_are_uncompressed_24_bit_bmps()
    {
        const QList<LibraryIcon> icons = default_library_icons();
        QCOMPARE(icons.size(), 3);
        // File name and edge length in pixels, in the order in which default_library_icons() must
        // return them.
        const QList<std::pair<QString, int>> expected{{QStringLiteral("组件区图标.bmp"), 24},
                                                      {QStringLiteral("属性区图标.bmp"), 16},
                                                      {QStringLiteral("设计区图标.bmp"), 24}};
        // Expected colour of the top left pixel for each icon: magenta for the first two, white
        // for the third.
        const QList<QRgb> backgrounds{qRgb(255, 0, 255), qRgb(255, 0, 255), qRgb(255, 255, 255)};
        for (int i = 0; i < 3; ++i) {
            const QByteArray& b = icons[i].bmp;
            QCOMPARE(icons[i].file_name, expected[i].first);
            QVERIFY(b.startsWith("BM"));
            // Width and height are read straight from the header; the decoding further down then
            // shows that the pixel data fits them.
            QCOMPARE(int(le32(b, 18)), expected[i].second);
            QCOMPARE(int(le32(b, 22)), expected[i].second);
            QCOMPARE(quint8(b[28]), quint8(24));  // bits per pixel
            QCOMPARE(le32(b, 30), 0u);            // no compression
            QImage image;
            QVERIFY(image.loadFromData(b, "BMP"));
            QCOMPARE(image.pixel(0, 0), backgrounds[i]);
        }
    }

    void jar_names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("letters digits underscore") << QStringLiteral("my_lib2") << true;
        QTest::newRow("one letter") << QStringLiteral("a") << true;
        QTest::newRow("leading digit") << QStringLiteral("2lib") << false;
        // An underscore may stand inside a name, as in my_lib2, but not at its start.
        QTest::newRow("leading underscore") << QStringLiteral("_lib") << false;
        QTest::newRow("hyphen") << QStringLiteral("my-lib") << false;
        QTest::newRow("Chinese") << QStringLiteral("lib中") << false;
        // The check itself does not strip blanks. Saving the properties removes them beforehand,
        // which is why " my lib " is accepted there.
        QTest::newRow("blank inside") << QStringLiteral("my lib") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("character GBK lacks") << QStringLiteral("lib\u00e9") << false;
    }
    void jar_names()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(is_valid_jar_name(name), valid);
    }

    void created_working_folder()
    {
        ProgramFolder run;
        QString ws;
        // An empty result means success and a message means failure; the path of the new folder
        // comes back through the last argument.
        QCOMPARE(create_library_files(run.path(), {QStringLiteral("新建操作"), QStringLiteral("newlib"), kVisualLibrary}, &ws),
                 QString());
        for (const char* folder : {"src", "resource/assets", "resource/libs", "resource/res/drawable",
                                   "resource/res/layout", "resource/res/values"})
            QVERIFY2(QFileInfo(ws + QStringLiteral("/") + QString::fromUtf8(folder)).isDir(), folder);
        const QByteArray ini = read_bytes(ws + QStringLiteral("/工程.ini"));
        // Compared byte by byte, so the GBK encoding, the CR LF line ends and the order of the
        // keys are all fixed.
        QCOMPARE(ini, gbk("[工程属性]\r\n类库名称=新建操作\r\n类库类型=可视组件\r\n英文jar名=newlib\r\n"));
        for (const LibraryIcon& icon : default_library_icons())
            QCOMPARE(read_bytes(ws + QStringLiteral("/") + icon.file_name), icon.bmp);
        // Creating the folder writes no sources; in the window they get into the project file with
        // the first save.
        QVERIFY(!QFileInfo::exists(ws + QStringLiteral("/src/新建操作.java")));
    }

    void creation_failures()
    {
        ProgramFolder run;
        QDir(run.workspace()).removeRecursively();
        // A plain file where the workspace folder belongs: nothing can be created beneath it,
        // whatever rights the test runs with.
        write_bytes(run.workspace(), "file");
        QString ws;
        QCOMPARE(create_library_files(run.path(), {QStringLiteral("甲"), QStringLiteral("a"), kNonVisualLibrary}, &ws),
                 QStringLiteral("新建工程失败！创建工作目录失败！"));
    }

    // A working folder made but not filled is ended at once: nothing of it stays in the
    // workspace, neither its lock nor a descriptor on it.
    void failed_creation_ends_its_working_folder()
    {
        ProgramFolder run;
        const QString workspace = library_workspace(run.path());
        QDir(workspace).removeRecursively();
        // The path has to exist as a folder before a file system can be mounted on it.
        QVERIFY(QDir().mkpath(workspace));
        // As many files and folders as a working folder with its ownership takes, and no more:
        // the folder is made, its first subfolder is not.
        qint64 inodes = 0;
        {
            // Measuring pass without an inode limit. Where mounting is not possible the test is
            // skipped, since the shortage cannot be produced.
            SmallFileSystem probe(workspace, 1 << 20);
            if (!probe.mounted())
                QSKIP(qPrintable(probe.why()));
            const QString ws = create_work_folder(workspace, QStringLiteral("1"));
            QVERIFY(!ws.isEmpty());
            // Has to be read while the working folder still exists; after its removal the count
            // would be too low for the second pass.
            inodes = probe.inodes_used();
            remove_work_folder(ws);
        }
        SmallFileSystem small(workspace, 1 << 20, inodes);
        QVERIFY(small.mounted());
        // Taken after mounting, so that only descriptors left by the creation can make a
        // difference. Listing the folder opens one itself, but does so in both counts.
        const int descriptors = QDir(QStringLiteral("/proc/self/fd")).count();
        // A value that a failed call has to clear, so an untouched output argument would be
        // noticed.
        QString ws = QStringLiteral("unchanged");
        QCOMPARE(create_library_files(run.path(), {QStringLiteral("甲"), QStringLiteral("a"), kNonVisualLibrary}, &ws),
                 QStringLiteral("新建工程失败！创建src资源文件目录失败！"));
        // QDir::Hidden is needed for .owners to be listed at all, its name starting with a dot.
        QCOMPARE(QDir(workspace).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral(".owners")});
        QCOMPARE(QDir(workspace + QStringLiteral("/.owners")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
        QCOMPARE(QDir(QStringLiteral("/proc/self/fd")).count(), descriptors);
        QVERIFY(ws.isEmpty());
    }
};

QTEST_MAIN(TestLibraryTemplates)
#include "test_library_templates.moc"
