#include <QtTest>

#include "packaging/window_requirements.h"
#include "build_fixture.h"
#include "common/zip_archive.h"
#include "designer/library_kinds.h"

using namespace qiv;

namespace {

// An installed library 地图 (folder libs/地图类库) with its jar and, when resources are given,
// a resource.zip holding them and a jar包清单.txt; the library tree node with 版本 when given.
struct LibraryFixture : BuildFixture {
    XmlTree library_tree;
    QString folder;
    LibraryKinds kinds;

    explicit LibraryFixture(const QString& installed_version = {}) {
        folder = program_folder() + QStringLiteral("/libs/地图类库");
        QDir().mkpath(folder);
        QVERIFY(test_write(folder + QStringLiteral("/map.jar"), "jar-bytes"));
        kinds = LibraryKinds(QList<LibraryKind>{make_library_kind(97, QStringLiteral("地图类库"), folder)});
        library_tree.create(QStringLiteral("类库"));
        library_tree.add_child(QStringLiteral("类库"), QStringLiteral("地图类库"));
        if (!installed_version.isEmpty())
            library_tree.put_attribute(QStringLiteral("类库/地图类库"), QStringLiteral("版本"), installed_version);
    }
    void add_resources(const QStringList& zip_jars, const QByteArray& jar_list) {
        const QString staging = dir.path() + QStringLiteral("/staging");
        QDir().mkpath(staging + QStringLiteral("/libs"));
        for (const QString& jar : zip_jars) QVERIFY(test_write(staging + QStringLiteral("/libs/") + jar, "x"));
        QVERIFY(compress_folder(staging, folder + QStringLiteral("/resource.zip")));
        QVERIFY(test_write(folder + QStringLiteral("/jar包清单.txt"), jar_list));
    }
    WindowCollection collect(QStringList* jars) {
        WindowCollection c;
        collect_window_requirements(c, project.window_tree, QStringLiteral("主窗口"), kinds, {&library_tree, work(), jars});
        return c;
    }
    QString component(const char* attribute) const {
        return project.window_tree.attribute(QStringLiteral("窗口/主窗口/组件/地图1"), QString::fromUtf8(attribute));
    }
};

}  // namespace

class LibraryBranchTest : public QObject {
    Q_OBJECT
private slots:
    // The age check: the component's library must be installed in a version at least as new.
    // A missing 版本 counts as "1.0" on either side and is written back.
    void the_library_age_check_data() {
        QTest::addColumn<QString>("component");  // "-": the attribute is missing
        QTest::addColumn<QString>("installed");  // empty: missing
        QTest::addColumn<bool>("missing");
        QTest::newRow("component newer") << "1.5" << "1.4" << true;
        QTest::newRow("the same") << "1.5" << "1.5" << false;
        QTest::newRow("installed newer") << "1.0" << "2.0" << false;
        QTest::newRow("both missing") << "-" << QString() << false;
        QTest::newRow("installed missing, component 1.1") << "1.1" << QString() << true;
        QTest::newRow("not a plain number") << "1.2.3" << "1.2" << false;
        QTest::newRow("a hair newer is not newer") << "1.00000001" << "1.0" << false;
    }
    void the_library_age_check() {
        QFETCH(QString, component);
        QFETCH(QString, installed);
        QFETCH(bool, missing);
        LibraryFixture f(installed);
        QList<QPair<QString, QString>> attributes{{QStringLiteral("左边"), QStringLiteral("0")}};
        if (component != "-") attributes << qMakePair(QStringLiteral("版本"), component);
        f.add_component(QStringLiteral("地图1"), QStringLiteral("地图"), attributes);
        QStringList jars;
        const WindowCollection c = f.collect(&jars);
        QCOMPARE(c.requirements.missing_library_error, missing);
        const QString shown_version = component == "-" ? QStringLiteral("1.0") : component;
        QCOMPARE(f.component("版本"), shown_version);
        QCOMPARE(f.library_tree.attribute(QStringLiteral("类库/地图类库"), QStringLiteral("版本")),
                 installed.isEmpty() ? QStringLiteral("1.0") : installed);
        if (missing) {
            QCOMPARE(c.messages, QStringList{QStringLiteral("您的工程缺少一个扩展组件类库：地图\r\n类库版本：") + shown_version +
                                             QStringLiteral("\r\n所在窗口：主窗口\r\n请安装好该组件类库后再进行编译！")});
            QVERIFY(!f.exists(QStringLiteral("runtime/map.jar")));  // nothing of a missing library is taken
        } else {
            QVERIFY(c.messages.isEmpty());
            QCOMPARE(f.file(QStringLiteral("runtime/map.jar")), QByteArray("jar-bytes"));
        }
    }

    // A 类型 that no library has: the message with the version "1.0", which the node gains.
    void a_library_that_is_not_installed() {
        LibraryFixture f;
        f.add_component(QStringLiteral("地图1"), QStringLiteral("雷达"));
        QStringList jars;
        const WindowCollection c = f.collect(&jars);
        QCOMPARE(c.messages, QStringList{QStringLiteral("您的工程缺少一个扩展组件类库：雷达\r\n类库版本：1.0\r\n所在窗口：主窗口\r\n请安装好该组件类库后再进行编译！")});
        QCOMPARE(f.component("版本"), QStringLiteral("1.0"));
    }

    // The jar list: each line of jar包清单.txt is one file name of the libs folder, compared
    // with the file name of each listed jar, never as a part of the list's text; a line that
    // names a path is no jar of that folder.
    void the_jar_list_compares_file_names_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("a name inside another one") << QByteArray("a.jar\r\ndata.jar") << QStringList{"a.jar"};
        QTest::newRow("each once") << QByteArray("b.jar\r\nb.jar\r\n") << QStringList{"b.jar"};
        QTest::newRow("paths and empty lines skipped") << QByteArray("../x.jar\r\n\r\nsub/y.jar\r\nc.jar") << QStringList{"c.jar"};
        QTest::newRow("gbk names") << QByteArray("\xb5\xd8\xcd\xbc.jar") << QStringList{QStringLiteral("地图.jar")};
    }
    void the_jar_list_compares_file_names() {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, added);
        LibraryFixture f;
        f.add_resources({QStringLiteral("a.jar")}, list);
        f.add_component(QStringLiteral("地图1"), QStringLiteral("地图"));
        QStringList jars{f.work() + QStringLiteral("/libs/data.jar")};
        const WindowCollection c = f.collect(&jars);
        QVERIFY(c.messages.isEmpty());
        QStringList expected{f.work() + QStringLiteral("/libs/data.jar")};
        for (const QString& name : added) expected << f.work() + QStringLiteral("/libs/") + name;
        QCOMPARE(jars, expected);
        QCOMPARE(f.file(QStringLiteral("libs/a.jar")), QByteArray("x"));  // resource.zip unpacked
    }

    // Without resource.zip the list is not read.
    void no_resources_no_list() {
        LibraryFixture f;
        QVERIFY(test_write(f.folder + QStringLiteral("/jar包清单.txt"), "a.jar"));
        f.add_component(QStringLiteral("地图1"), QStringLiteral("地图"));
        QStringList jars;
        f.collect(&jars);
        QVERIFY(jars.isEmpty());
    }
};

QTEST_MAIN(LibraryBranchTest)
#include "test_library_branch.moc"
