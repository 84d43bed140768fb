/*
 * Checks that a library's properties are loaded, validated and saved correctly, using real files
 * in a temporary folder. A test builds a WorkFolder, loads its properties, changes fields in
 * memory and saves, then reads the ini keys and files back, so the verdict rests on what reached
 * the disk. The refusal rows also pin how far a save had got when it was turned down. The order
 * rule for the two custom names needs no folder and is called directly.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "common/ini_file.h"
#include "support/file_bytes.h"
#include "libsmith/library_properties.h"
#include "support_library_fixture.h"

using namespace qiv;
using namespace qiv::test;

namespace {
// A working folder with 工程.ini, a description, one manifest piece and the icons.
struct WorkFolder {
    // The folder is deleted together with the struct, so a test starts from fresh files and leaves
    // none behind.
    QTemporaryDir dir;
    WorkFolder()
    {
        // Tests count on these values: a refused save must leave 类库名称 at 甲, and a successful one
        // must not disturb the type 不可视组件.
        write_bytes(ini(), library_ini(QStringLiteral("甲"), QStringLiteral("a"), QStringLiteral("不可视组件")));
        write_bytes(file(QStringLiteral("类库说明.txt")), gbk("说明\r\n第二行"));
        write_bytes(file(QStringLiteral("Permission.xml")), gbk("<uses-permission android:name=\"x\"/>"));
        // The content is "BM" plus the file's own name, so a check can tell which icon file the
        // bytes came from.
        for (const QString& icon : library_icon_files())
            write_bytes(file(icon), "BM" + icon.toUtf8());
    }
    QString file(const QString& name) const { return dir.path() + QStringLiteral("/") + name; }
    QString ini() const { return file(QStringLiteral("工程.ini")); }
    QString key(const QString& k) const { return ini_read(ini(), QStringLiteral("工程属性"), k); }
};
}  // namespace

class TestLibraryProperties : public QObject {
    Q_OBJECT
private slots:
    void load_reads_keys_and_files()
    {
        WorkFolder ws;
        const LibraryProperties p = load_library_properties(ws.dir.path());
        QCOMPARE(p.name, QStringLiteral("甲"));
        QCOMPARE(p.version, QStringLiteral("1.0"));
        QCOMPARE(p.description, QStringLiteral("说明\r\n第二行"));
        // Ties the order of p.icons to that of library_icon_files(): index 1 must mean the same
        // icon in both lists.
        QCOMPARE(p.icons[1], QByteArray("BM") + library_icon_files()[1].toUtf8());
        // WorkFolder writes no Manifest.xml; a piece without a file loads as empty text instead of
        // failing the load.
        QVERIFY(p.manifest.isEmpty());
        QVERIFY(!p.custom1_ticked);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("jar");
        QTest::addColumn<bool>("tick1");
        QTest::addColumn<QString>("custom1");
        QTest::addColumn<bool>("tick2");
        QTest::addColumn<QString>("custom2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("written_custom1");  // 工程.ini afterwards; "-" untouched
        // The same mark that refusals() puts into the key before saving; finding it afterwards
        // shows that the save did not write the key.
        const QString none = QStringLiteral("-");
        // Three blanks get the message for an empty name, so blanks must be dropped before the
        // test for emptiness.
        QTest::newRow("name of blanks") << QStringLiteral("   ") << QStringLiteral("a") << false << QString() << false
                                        << QString() << QStringLiteral("类库名称不能为空！") << none;
        QTest::newRow("name with a digit first") << QStringLiteral("1abc") << QStringLiteral("a") << false << QString()
                                                 << false << QString() << QStringLiteral("类库名称不合法！") << none;
        QTest::newRow("name with a hyphen") << QStringLiteral("a-b") << QStringLiteral("a") << false << QString() << false
                                            << QString() << QStringLiteral("类库名称不合法！") << none;
        // An empty jar name shares the message of an illegal one here, while the new-project
        // dialog has a separate message for it.
        QTest::newRow("empty jar name") << QStringLiteral("百度地图") << QString() << false << QString() << false
                                        << QString() << QStringLiteral("英文jar名不合法！") << none;
        QTest::newRow("Chinese jar name") << QStringLiteral("百度地图") << QStringLiteral("地图") << false << QString()
                                          << false << QString() << QStringLiteral("英文jar名不合法！") << none;
        QTest::newRow("first name empty") << QStringLiteral("甲") << QStringLiteral("a") << true << QString() << false
                                          << QString() << QStringLiteral("自定义属性名称1不能为空") << none;
        // The second name counts in the comparison even though its box is not ticked: both fields
        // hold 地址, and that is enough to refuse.
        QTest::newRow("first equals the unticked second")
            << QStringLiteral("甲") << QStringLiteral("a") << true << QStringLiteral("地址") << false
            << QStringLiteral("地址") << QStringLiteral("自定义属性名称1不能与自定义属性名称2相同") << none;
        QTest::newRow("first with a bar") << QStringLiteral("甲") << QStringLiteral("a") << true << QStringLiteral("a|b")
                                          << false << QString() << QStringLiteral("自定义属性名称1不能包含|") << none;
        // The first name is written before the second is checked. The save is refused because the
        // second is empty, yet the file already holds 地址.
        QTest::newRow("second empty, first written")
            << QStringLiteral("甲") << QStringLiteral("a") << true << QStringLiteral("地址") << true << QString()
            << QStringLiteral("自定义属性名称2不能为空") << QStringLiteral("地址");
        // An unticked first name is stored as empty, so neither 旧 nor the mark is left in the key
        // when the second name is refused.
        QTest::newRow("second with a bar, first unticked")
            << QStringLiteral("甲") << QStringLiteral("a") << false << QStringLiteral("旧") << true << QStringLiteral("x|")
            << QStringLiteral("自定义属性名称2不能包含|") << QString();
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, jar);
        QFETCH(bool, tick1);
        QFETCH(QString, custom1);
        QFETCH(bool, tick2);
        QFETCH(QString, custom2);
        QFETCH(QString, message);
        QFETCH(QString, written_custom1);
        WorkFolder ws;
        // Only the file keeps the mark: the row's own custom1 replaces the loaded value before the
        // save.
        ini_write(ws.ini(), QStringLiteral("工程属性"), QStringLiteral("自定义属性名称1"), QStringLiteral("-"));
        LibraryProperties p = load_library_properties(ws.dir.path());
        p.name = name;
        p.jar_name = jar;
        p.custom1_ticked = tick1;
        p.custom1 = custom1;
        p.custom2_ticked = tick2;
        p.custom2 = custom2;
        const PropertiesSaveResult r = save_library_properties(ws.dir.path(), p);
        QVERIFY(!r.saved);
        QCOMPARE(r.message, message);
        QCOMPARE(ws.key(QStringLiteral("自定义属性名称1")), written_custom1);
        // A refused save still reports whether it changed the file. That is the case for the last
        // two rows, whose expected key is not the mark.
        QCOMPARE(r.changed, written_custom1 != QStringLiteral("-"));
        // Holds for the rows with a new name as well: after 1abc is refused, the file still says
        // 甲.
        QCOMPARE(ws.key(QStringLiteral("类库名称")), QStringLiteral("甲"));
    }

    void save_writes_trimmed_values_and_pieces()
    {
        WorkFolder ws;
        LibraryProperties p = load_library_properties(ws.dir.path());
        p.name = QStringLiteral("  abc ");
        // The blank in the middle has to go as well as the outer ones: the key is expected to read
        // mylib.
        p.jar_name = QStringLiteral(" my lib ");
        p.version = QStringLiteral("  2.0  ");
        p.description = QString();
        p.permissions = QStringLiteral("   ");
        // Only blanks are trimmed, not line ends: the two in front and the one at the end go, and
        // the CR LF between them stays in the file.
        p.manifest = QStringLiteral("  <service/>\r\n ");
        p.custom1_ticked = true;
        p.custom1 = QStringLiteral("地址");
        p.custom2 = QStringLiteral("端口");
        const PropertiesSaveResult r = save_library_properties(ws.dir.path(), p);
        QVERIFY(r.saved);
        QCOMPARE(r.message, QStringLiteral("保存修改成功！"));
        QCOMPARE(ws.key(QStringLiteral("类库名称")), QStringLiteral("abc"));
        QCOMPARE(ws.key(QStringLiteral("英文jar名")), QStringLiteral("mylib"));
        QCOMPARE(ws.key(QStringLiteral("类库版本")), QStringLiteral("2.0"));
        QCOMPARE(ws.key(QStringLiteral("类库类型")), QStringLiteral("不可视组件"));
        QCOMPARE(ws.key(QStringLiteral("自定义属性名称1")), QStringLiteral("地址"));
        QCOMPARE(ws.key(QStringLiteral("自定义属性名称2")), QString());  // not ticked
        // Empty pieces are not treated alike: an empty description keeps its file with no bytes in
        // it, while blank permissions remove Permission.xml.
        QVERIFY(QFileInfo(ws.file(QStringLiteral("类库说明.txt"))).isFile());
        QCOMPARE(read_bytes(ws.file(QStringLiteral("类库说明.txt"))), QByteArray());
        QVERIFY(!QFileInfo::exists(ws.file(QStringLiteral("Permission.xml"))));
        QCOMPARE(read_bytes(ws.file(QStringLiteral("Manifest.xml"))), gbk("<service/>\r\n"));
        QVERIFY(!QFileInfo::exists(ws.file(QStringLiteral("mainActivity.xml"))));
    }

    void empty_icon_never_empties_a_file()
    {
        WorkFolder ws;
        LibraryProperties p = load_library_properties(ws.dir.path());
        // Empty icon bytes mean "leave the file as it is". The save still succeeds, and the icon
        // at index 2 is replaced as usual.
        p.icons[0].clear();
        p.icons[2] = "BMnew";
        QVERIFY(save_library_properties(ws.dir.path(), p).saved);
        QCOMPARE(read_bytes(ws.file(library_icon_files()[0])), QByteArray("BM") + library_icon_files()[0].toUtf8());
        QCOMPARE(read_bytes(ws.file(library_icon_files()[2])), QByteArray("BMnew"));
    }

    void failed_write_is_reported()
    {
        WorkFolder ws;
        LibraryProperties p = load_library_properties(ws.dir.path());
        p.manifest = QStringLiteral("<activity/>");
        // A folder that has something in it now stands at the path of Manifest.xml, so it can be
        // neither opened for writing nor simply replaced by a file.
        QVERIFY(QDir().mkpath(ws.file(QStringLiteral("Manifest.xml/inner"))));
        const PropertiesSaveResult r = save_library_properties(ws.dir.path(), p);
        QVERIFY(!r.saved);
        QCOMPARE(r.message, QStringLiteral("保存修改失败！无法写入Manifest.xml"));
    }

    void custom_order()
    {
        // The arguments are the ticks of the first and the second name. Only the second without
        // the first is refused; an empty result means the ticks are fine.
        QCOMPARE(custom_property_order_message(false, true), QStringLiteral("请先勾选自定义属性名称1"));
        QCOMPARE(custom_property_order_message(true, true), QString());
        QCOMPARE(custom_property_order_message(false, false), QString());
    }
};

// A core application is enough, so these tests run without a display.
QTEST_GUILESS_MAIN(TestLibraryProperties)
#include "test_library_properties.moc"
