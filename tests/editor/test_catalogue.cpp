/*
 * Checks how a class library catalogue is built from a program folder: the core library in sdk and
 * one folder per extension library in libs. Loading merges the library files into one XML tree,
 * from which come the flat item list, keyword lists, catalogue text, descriptions and search
 * results. One catalogue is loaded before the tests and shared by those that only read it, while
 * tests that need other folders build temporary ones and load their own. The palette and the kind
 * ids come from the folder names alone, so a library whose tree file fails to load still has both.
 */
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include "common/xml_tree.h"
#include "editor/class_library_catalogue.h"

using namespace qiv;

namespace {

// QIV_TEST_FIXTURES is a string literal set by the build; the preprocessor joins it to the rest of
// the path.
QString fixture_program() { return QStringLiteral(QIV_TEST_FIXTURES "/catalogue_program"); }

// Copies the fixture's sdk folder (or not) into a fresh program folder with an empty libs.
bool make_program(const QTemporaryDir& dir, const QByteArray& core_bytes) {
    QDir(dir.path()).mkpath(QStringLiteral("sdk"));
    QDir(dir.path()).mkpath(QStringLiteral("libs"));
    // A null array means no core file at all; an empty but non-null one would still create an
    // empty file.
    if (core_bytes.isNull()) return true;
    QFile f(dir.path() + QStringLiteral("/sdk/核心类库.xml"));
    // A short write counts as failure. The file closes as f goes out of scope, so its contents are
    // on disk before a catalogue loads them.
    return f.open(QIODevice::WriteOnly) && f.write(core_bytes) == core_bytes.size();
}

QByteArray fixture_core() {
    QFile f(fixture_program() + QStringLiteral("/sdk/核心类库.xml"));
    // An unreadable fixture gives a null array, which make_program takes as "no core file"; the
    // caller then fails on its check for load failures.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

    ClassLibraryCatalogue m_catalogue;

private slots:
    // Runs once before the tests, so the tests below must leave m_catalogue as it is, or later
    // ones would see the change.
    void initTestCase() { m_catalogue.load(fixture_program()); }

    // Entry 0 is the cancel entry and has the value -1; the libraries follow with 96 plus their
    // position, so Abc is 97, 地图 98 and 坏 99. The shown text is the folder name without 类库. Adding
    // a folder that sorts earlier moves the ids after it.
    void kind_ids_follow_sorted_folder_names() {
        QCOMPARE(m_catalogue.installed_library_names(),
                 (QStringList{"取消选中类库", "Abc类库", "地图类库", "坏类库"}));
        QCOMPARE(m_catalogue.palette_texts(), (QStringList{"取消选中", "Abc", "地图", "坏"}));
        QCOMPARE(m_catalogue.palette_value(0), -1);
        QCOMPARE(m_catalogue.palette_value(1), 97);
        QCOMPARE(m_catalogue.palette_value(3), 99);
        QCOMPARE(m_catalogue.palette_value(4), -1);
        QCOMPARE(m_catalogue.library_kind(QStringLiteral("地图")), 98);
        QCOMPARE(m_catalogue.library_kind(QStringLiteral("按钮")), -1);
        // 96 would be the position of the cancel entry, which has no library record.
        QVERIFY(m_catalogue.library_by_kind(96) == nullptr);
        QCOMPARE(m_catalogue.library_by_kind(97)->folder_name, QStringLiteral("Abc类库"));
        QVERIFY(m_catalogue.library_by_kind(99)->kind_icon_path().endsWith(QStringLiteral("/libs/坏类库/属性区图标.bmp")));
    }

    // Items are numbered from 0, a parent before its children: the core library takes 0 to 13,
    // Abc类库 starts at 14 and 地图类库 at 19. The other tests use these numbers directly, so a changed
    // fixture shifts them too.
    void tree_items_and_index_in_depth_first_order() {
        const QStringList expected{
            "青柚核心类库", "窗口", "按下某键", "标题", "按钮", "被单击", "Push", "Size", "系统命令", "到文本",
            "Beep", "Pi", "Long", "为", "Abc类库", "Abc", "Go", "Ready", "Width", "地图类库", "地图",
            "定位完毕", "地图常量", "Zoom", "Kind"};
        QStringList texts;
        for (const LibraryTreeItem& item : m_catalogue.tree_items()) texts << item.text;
        // This comparison comes first because it also fixes the item count at 25, which makes the
        // indexing in the loop over kinds valid.
        QCOMPARE(texts, expected);
        const QList<int> kinds{0, 4, 7, 6, 4, 7, 8, 9, 2, 2, 3, 5, 9, 1, 0, 4, 8, 7, 6, 0, 4, 7, 4, 5, 9};
        for (int i = 0; i < kinds.size(); ++i) QCOMPARE(m_catalogue.tree_items()[i].kind, kinds[i]);
        QCOMPARE(m_catalogue.tree_index(QStringLiteral("类库/青柚核心类库")), 0);
        QCOMPARE(m_catalogue.tree_index(QStringLiteral("类库/青柚核心类库/窗口")), 1);
        QCOMPARE(m_catalogue.tree_index(QStringLiteral("类库/Abc类库")), 14);
        QCOMPARE(m_catalogue.tree_index(QStringLiteral("类库/地图类库/地图常量")), 22);
        // Members carry no index; a missing node reads as item 0.
        QVERIFY(!m_catalogue.library_tree().has_attribute(QStringLiteral("类库/地图类库/地图/定位完毕"), "索引"));
        // Because 0 is also the index of the first library, the result alone does not tell a
        // missing node from that one.
        QCOMPARE(m_catalogue.tree_index(QStringLiteral("类库/没有类库/没有")), 0);
        // Item 21 is 定位完毕 below 地图, item 20. Its depth of 3 counts the names under the root: 地图类库,
        // 地图, 定位完毕.
        QCOMPARE(m_catalogue.tree_items()[21].parent, 20);
        QCOMPARE(m_catalogue.tree_items()[21].depth, 3);
    }

    // A node's text holds its kind number and its details are attributes. Merging keeps 说明 and the
    // library's 版本 but drops 作者 and 图标.
    void merge_rewrites_class_nodes_and_copies_only_descriptions() {
        const XmlTree& tree = m_catalogue.library_tree();
        // Second-level nodes of a merged library are classes whatever the file says.
        QCOMPARE(tree.text(QStringLiteral("类库/Abc类库/Abc")), QStringLiteral("4"));
        QCOMPARE(tree.text(QStringLiteral("类库/地图类库/地图常量")), QStringLiteral("4"));
        QCOMPARE(tree.text(QStringLiteral("类库/Abc类库")), QStringLiteral("0"));
        QCOMPARE(tree.text(QStringLiteral("类库/Abc类库/Abc/Go")), QStringLiteral("8"));
        QCOMPARE(tree.attribute(QStringLiteral("类库/Abc类库"), "版本"), QStringLiteral("1.0"));
        QCOMPARE(tree.attribute(QStringLiteral("类库/地图类库"), "版本"), QStringLiteral("3.1"));
        // The tree keeps the raw ◆ marks; they become quotation marks only when item_description
        // builds the shown text.
        QCOMPARE(tree.attribute(QStringLiteral("类库/Abc类库"), "说明"), QStringLiteral("Abc库◆说明◆"));
        QVERIFY(!tree.has_attribute(QStringLiteral("类库/Abc类库"), "作者"));
        QVERIFY(!tree.has_attribute(QStringLiteral("类库/Abc类库/Abc"), "图标"));
        // A GBK file (declared gb2312) is read like a UTF-8 one.
        QCOMPARE(tree.attribute(QStringLiteral("类库/地图类库/地图"), "说明"), QStringLiteral("不可视组件"));
    }

    // Names are put in front as they are met, so each list runs against tree order and ends in a
    // space. The system list takes kinds 1, 4 and 9, the command list 2 and 3, the constant list
    // 5. The group 系统命令 has kind 2 as well but is left out.
    void keyword_lists_newest_first() {
        QCOMPARE(m_catalogue.system_keyword_list(), QStringLiteral("Kind 地图常量 地图 Abc 为 Long Size 按钮 窗口 "));
        QCOMPARE(m_catalogue.command_keyword_list(), QStringLiteral("Beep 到文本 "));
        QCOMPARE(m_catalogue.constant_keyword_list(), QStringLiteral("Zoom Pi "));
    }

    void catalogue_lists_classes_and_members_of_groups_only() {
        const QStringList lines = m_catalogue.library_catalogue().split(QStringLiteral("\r\n"));
        // The text ends with a line break, so the split leaves one empty string at the end, which
        // the loop stops short of.
        QCOMPARE(lines.last(), QString());
        QStringList names;
        for (int i = 0; i + 1 < lines.size(); ++i) {
            // A line has four fields: for Beep the first two are in lower case, the third keeps
            // the spelling and the fourth is the kind number.
            const QStringList fields = lines[i].split(QChar(u'★'));
            QCOMPARE(fields.size(), 4);
            names << fields[2] + QLatin1Char(':') + fields[3];
        }
        // The library rows, the group 系统命令 and the members of classes, such as Push or Width, are
        // absent.
        QCOMPARE(names, (QStringList{"窗口:4", "按钮:4", "到文本:2", "Beep:3", "Pi:5", "Long:9", "为:1", "Abc:4",
                                     "地图:4", "地图常量:4"}));
        QVERIFY(m_catalogue.library_catalogue().contains(QStringLiteral("\r\nbeep★beep★Beep★3\r\n")));
    }

    void failures_name_the_file_that_did_not_load() {
        // A library that fails to load adds one failure entry and no tree node, and the other
        // libraries still load.
        QCOMPARE(m_catalogue.load_failures().size(), 1);
        QVERIFY(m_catalogue.load_failures()[0].file_path.endsWith(QStringLiteral("/libs/坏类库/类库树.xml")));
        QVERIFY(!m_catalogue.library_tree().exists(QStringLiteral("类库/坏类库")));
        QCOMPARE(m_catalogue.palette_texts().at(3), QStringLiteral("坏"));  // still in the palette
    }

    void bad_core_file_keeps_the_libraries_data() {
        QTest::addColumn<QByteArray>("core");
        QTest::newRow("missing") << QByteArray();
        // The inner element is closed by the wrong tag, so parsing fails; the next row parses but
        // has 库 as its root instead of 类库. Both must end like a missing file.
        QTest::newRow("malformed") << QByteArray("<?xml version=\"1.0\"?><类库><青柚核心类库>0</类库>");
        QTest::newRow("other root") << QByteArray("<?xml version=\"1.0\"?><库><青柚核心类库>0</青柚核心类库></库>");
    }
    void bad_core_file_keeps_the_libraries() {
        QFETCH(QByteArray, core);
        QTemporaryDir dir;
        QVERIFY(make_program(dir, core));
        QDir().mkpath(dir.path() + QStringLiteral("/libs/地图类库"));
        QVERIFY(QFile::copy(fixture_program() + QStringLiteral("/libs/地图类库/类库树.xml"),
                            dir.path() + QStringLiteral("/libs/地图类库/类库树.xml")));
        ClassLibraryCatalogue catalogue;
        catalogue.load(dir.path());
        QCOMPARE(catalogue.load_failures().size(), 1);
        QVERIFY(catalogue.load_failures()[0].file_path.endsWith(QStringLiteral("/sdk/核心类库.xml")));
        // Without the core library the numbering starts at the first extension library: 地图类库 is
        // item 0 and its class 地图 item 1.
        QCOMPARE(catalogue.tree_items().first().text, QStringLiteral("地图类库"));
        QCOMPARE(catalogue.tree_index(QStringLiteral("类库/地图类库/地图")), 1);
        // 地图 is the only folder here, so it gets 97 instead of the 98 it has in the shared
        // fixture.
        QCOMPARE(catalogue.library_kind(QStringLiteral("地图")), 97);
    }

    void empty_libs_gives_the_core_library_only() {
        QTemporaryDir dir;
        QVERIFY(make_program(dir, fixture_core()));
        ClassLibraryCatalogue catalogue;
        catalogue.load(dir.path());
        // The cancel entry is present even when no library is installed.
        QCOMPARE(catalogue.installed_library_names(), QStringList{kCancelLibraryEntry});
        QCOMPARE(catalogue.palette_texts(), QStringList{QStringLiteral("取消选中")});
        QVERIFY(catalogue.load_failures().isEmpty());
        QCOMPARE(catalogue.library_tree().child_names(QStringLiteral("类库")), QStringList{kCoreLibraryName});
        // The same 14 items, 0 to 13, that come before Abc类库 in the shared catalogue.
        QCOMPARE(catalogue.tree_items().size(), 14);
    }

    // A library's text ends with its version line. A member with a description gets its kind in
    // front, as in 常量：Pi=3, and an item without one shows just its name. An index outside the list
    // gives an empty string.
    void descriptions_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("shown");
        QTest::newRow("core library with version") << 0 << "核心\r\n说明\r\n版本：2.5";
        QTest::newRow("library without version") << 14 << "Abc库\"说明\"\r\n版本：1.0";
        QTest::newRow("class without description") << 4 << "按钮";
        QTest::newRow("member with = mark") << 11 << "常量：Pi=3";
        QTest::newRow("member with line break") << 16 << "方法：Go()\r\n跳转";
        QTest::newRow("member without description") << 18 << "Width";
        QTest::newRow("no such item") << 99 << "";
    }
    void descriptions() {
        QFETCH(int, item);
        QFETCH(QString, shown);
        QCOMPARE(m_catalogue.item_description(item), shown);
    }

    void unescape_every_mark_wherever_it_stands() {
        // ★ becomes a line break, ◆ a quotation mark, ■ an equals sign and ● an ampersand; the
        // marks at both ends check that none is trimmed.
        QCOMPARE(unescape_library_description(QStringLiteral("★a◆b■c●d★◆")), QStringLiteral("\r\na\"b=c&d\r\n\""));
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("hits");
        QTest::newRow("trimmed") << " Go " << QList<int>{16};
        // Library and class rows match alike: 19 is 地图类库, 20 is 地图 and 22 is 地图常量.
        QTest::newRow("substring") << "地图" << QList<int>{19, 20, 22};
        QTest::newRow("case matters") << "go" << QList<int>{};
        QTest::newRow("nothing") << "没有这个" << QList<int>{};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QList<int>, hits);
        const QList<LibrarySearchHit> result = m_catalogue.search(text);
        // The hits stand between an opening line and a closing line with the count. Both carry -1
        // so that they cannot be taken for a tree item, and both appear even with no hits.
        QCOMPARE(result.size(), hits.size() + 2);
        QCOMPARE(result.first().text, QStringLiteral("——正在搜索……"));
        QCOMPARE(result.first().value, -1);
        QCOMPARE(result.last().text, QStringLiteral("——共搜索到%1项").arg(hits.size()));
        QCOMPARE(result.last().value, -1);
        for (int i = 0; i < hits.size(); ++i) {
            QCOMPARE(result[i + 1].value, hits[i]);
            QCOMPARE(result[i + 1].text, m_catalogue.tree_items()[hits[i]].text);
        }
    }

    // Blank text is trimmed to nothing and returns before the two framing lines are added.
    void empty_search_finds_nothing() { QVERIFY(m_catalogue.search(QStringLiteral("  ")).isEmpty()); }

    void class_paths_and_events() {
        // An empty class name with kind 0 stands for the window. The method is static, so the path
        // for 98 is made from the class name, 地图 plus 类库, without a loaded catalogue.
        QCOMPARE(ClassLibraryCatalogue::class_path({}, 0), QStringLiteral("类库/青柚核心类库/窗口"));
        QCOMPARE(ClassLibraryCatalogue::class_path(QStringLiteral("按钮"), 1), QStringLiteral("类库/青柚核心类库/按钮"));
        QCOMPARE(ClassLibraryCatalogue::class_path(QStringLiteral("地图"), 98), QStringLiteral("类库/地图类库/地图"));
        // Only the events among a class's members are returned: 标题 is also a member of 窗口 but is
        // not listed.
        QCOMPARE(m_catalogue.event_names(ClassLibraryCatalogue::class_path({}, 0)), QStringList{"按下某键"});
        QCOMPARE(m_catalogue.event_names(QStringLiteral("类库/Abc类库/Abc")), QStringList{"Ready"});
        QVERIFY(m_catalogue.event_names(QStringLiteral("类库/类库/")).isEmpty());
    }

    // Each custom property carries its name's check: "ok", "xml" (no XML name) or "taken" (an
    // attribute every library component has, or the first name again).
    void custom_property_names_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("checks");
        QTest::addColumn<QStringList>("new_tag");
        // A new tag has one empty slot per custom name and the kind id last, so two names give "",
        // "", "98".
        QTest::newRow("both") << QByteArray("[工程属性]\r\n自定义属性名称1=频道\r\n自定义属性名称2=音量\r\n")
                              << QStringList{"频道", "音量"} << QStringList{"ok", "ok"} << QStringList{"", "", "98"};
        QTest::newRow("first only") << QByteArray("[工程属性]\r\n自定义属性名称1=频道\r\n") << QStringList{"频道"}
                                    << QStringList{"ok"} << QStringList{"", "98"};
        // The second name is read only when there is a first, so here the list stays empty.
        QTest::newRow("second only counts as none") << QByteArray("[工程属性]\r\n自定义属性名称2=音量\r\n") << QStringList{}
                                                    << QStringList{} << QStringList{"98"};
        QTest::newRow("no file") << QByteArray() << QStringList{} << QStringList{} << QStringList{"98"};
        // An unusable name keeps its place in the list and its slot in the tag, so the second
        // property does not move up.
        QTest::newRow("geometry name") << QByteArray("[工程属性]\r\n自定义属性名称1=左边\r\n自定义属性名称2=音量\r\n")
                                       << QStringList{"左边", "音量"} << QStringList{"taken", "ok"} << QStringList{"", "", "98"};
        QTest::newRow("version and kind names") << QByteArray("[工程属性]\r\n自定义属性名称1=版本\r\n自定义属性名称2=类型\r\n")
                                                << QStringList{"版本", "类型"} << QStringList{"taken", "taken"}
                                                << QStringList{"", "", "98"};
        // Only the repeat is refused; the first use of 频道 stays usable.
        QTest::newRow("same name twice") << QByteArray("[工程属性]\r\n自定义属性名称1=频道\r\n自定义属性名称2=频道\r\n")
                                         << QStringList{"频道", "频道"} << QStringList{"ok", "taken"} << QStringList{"", "", "98"};
        // An XML name may neither start with a digit nor contain a space.
        QTest::newRow("no xml name") << QByteArray("[工程属性]\r\n自定义属性名称1=1频道\r\n自定义属性名称2=a b\r\n")
                                     << QStringList{"1频道", "a b"} << QStringList{"xml", "xml"} << QStringList{"", "", "98"};
    }
    void custom_property_names() {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, names);
        QFETCH(QStringList, checks);
        QFETCH(QStringList, new_tag);
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/地图类库");
        QVERIFY(QDir().mkpath(folder));
        if (!ini.isNull()) {  // 工程.ini is GBK text
            // The file closes at the end of this block, so the text is written out before
            // make_library_kind reads the folder.
            QFile f(folder + QStringLiteral("/工程.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringEncoder("GBK").encode(QString::fromUtf8(ini)));
        }
        const LibraryKind library = make_library_kind(98, QStringLiteral("地图类库"), folder);
        QCOMPARE(library.name, QStringLiteral("地图"));
        QCOMPARE(library.kind_id, 98);
        QStringList got_names;
        QStringList got_checks;
        for (const CustomProperty& p : library.custom) {
            got_names << p.name;
            got_checks << (p.check == CustomNameCheck::Usable ? "ok" : p.check == CustomNameCheck::Taken ? "taken" : "xml");
        }
        QCOMPARE(got_names, names);
        QCOMPARE(got_checks, checks);
        QCOMPARE(QStringList(library.new_tag()), new_tag);
        // The loop runs one field past the two possible names. For a field without a check,
        // value() gives an empty string, so stored_property must return null there as it does for
        // a refused name.
        for (int field = 0; field < 3; ++field)
            QCOMPARE(library.stored_property(field) != nullptr, checks.value(field) == QLatin1String("ok"));
    }

    // The catalogue builds one record per library folder, found by kind id and by 类型 alike.
    void libraries_are_found_by_kind_and_by_name() {
        QTemporaryDir dir;
        // Created out of order, so the ids 97 for A and 98 for b must come from sorting.
        for (const char* folder : {"b类库", "A类库"})
            QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/libs/") + QString::fromUtf8(folder)));
        ClassLibraryCatalogue catalogue;
        // Reads just the folder names; these libraries contain no files, and no tree is loaded.
        catalogue.load_extension_palette(dir.path());
        const LibraryKinds& kinds = catalogue.library_kinds();
        QCOMPARE(kinds.size(), 2);
        QCOMPARE(kinds.by_id(97), kinds.by_name(QStringLiteral("A")));
        QCOMPARE(kinds.by_id(98)->name, QStringLiteral("b"));
        QVERIFY(!kinds.by_id(96));
        QVERIFY(!kinds.by_id(99));
        // Lookup by name is case-sensitive, and the cancel entry has no record to find.
        QVERIFY(!kinds.by_name(QStringLiteral("a")));
        QVERIFY(!kinds.by_name(kCancelLibraryEntry));
    }

    void folder_name_loses_its_last_four_bytes_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("library") << "地图类库" << "地图";
        QTest::newRow("latin") << "Abc类库" << "Abc";
        // The cut counts GBK bytes, where 类库 takes four. It is made without checking the ending,
        // so abcdef loses cdef and becomes ab.
        QTest::newRow("no suffix") << "abcdef" << "ab";
        QTest::newRow("suffix only") << "类库" << "";
    }
    void folder_name_loses_its_last_four_bytes() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QCOMPARE(library_name_from_folder(folder), name);
    }
};

// Runs on a QCoreApplication, so code reached from these tests must not create widgets.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
