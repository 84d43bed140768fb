/*
 * Checks the write-back, which takes a control's geometry, text and tag fields and stores them in
 * the window tree's node while producing the rows of the property grid. The tests put a control on
 * a bench, change it, run the write-back by name, then compare node and grid as joined strings.
 * For a window the values come from the surface passed in, and selected_component_kind has to be
 * set to the window kind first. Further tests cover missing targets, a round trip through a saved
 * XML file, and custom values whose names come from a library's ini file.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "common/ini_file.h"
#include "designer/component_factory.h"
#include "fixtures/grid_input.h"
#include "fixtures/wb_bench.h"

using namespace qiv;
using namespace qiv::testing;

namespace {

// Path of the bench's window node, the target when the window itself is written back.
const QString kWindowNode = QStringLiteral("窗口/主窗口");

// A component made the way the palette makes it, so that its node holds every attribute in
// creation order.
DesignControl& create(WriteBackBench& bench, int kind, const QRect& band = QRect(16, 24, 0, 0))
{
    CreationRequest request;
    request.window_name = QStringLiteral("主窗口");
    request.kind = kind;
    // The default band starts at 16,24, which is where the 左边=16 expected in
    // every_attribute_is_written_again comes from.
    request.band = band;
    const CreationResult made = create_component(bench.project, bench.designer, request, {}, {});
    // Cleared after creation, so that a later check of the flag speaks for the write-back alone.
    bench.project.project_modified = false;
    DesignControl* c = bench.designer.control(made.control_id);
    Q_ASSERT(c);
    // The control belongs to the bench's designer, so the reference holds only while the bench
    // lives and the control isn't removed.
    return *c;
}

// Rows 1 to 4 joined with commas have the same form as the stored column, so node and grid can be
// compared with one expected string.
QString grid_geometry(const PropertyGridFill& fill)
{
    return QStringList{fill.value(1), fill.value(2), fill.value(3), fill.value(4)}.join(QLatin1Char(','));
}

}  // namespace

class TestWriteBack : public QObject {
    Q_OBJECT
private slots:
    void geometry_is_stored_exactly_data();
    void geometry_is_stored_exactly();
    void every_attribute_is_written_again();
    void window_stores_the_surface_data();
    void window_stores_the_surface();
    void component_after_window_unlocks_geometry_rows();
    void button_caption_is_centred_again();
    void choice_box_mark_follows_selected_field_data();
    void choice_box_mark_follows_selected_field();
    void missing_node_or_control_stores_nothing();
    void saved_window_reads_back_the_same();
    void library_custom_values_data();
    void library_custom_values();
};

// Drag, handle release, nudge and centring all end in the control's new rectangle.
void TestWriteBack::geometry_is_stored_exactly_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("stored");

    // Coordinates left of or above the window keep their minus sign and aren't clamped to 0.
    QTest::newRow("drag past the top left") << QRect(-12, -3, 80, 32) << "-12,-3,80,32";
    QTest::newRow("resized to one pixel") << QRect(10, 10, 1, 1) << "10,10,1,1";
    QTest::newRow("nudged") << QRect(17, 24, 80, 32) << "17,24,80,32";
    // Centring a control wider than the window: (360 - 401) / 2 truncates toward zero.
    QTest::newRow("centred, wider than the window")
        << QRect(centred_offset(360, 401), centred_offset(640, 33), 401, 33) << "-20,303,401,33";
    // 40000 is beyond 32767, the limit of a signed 16-bit number, so the geometry must not be
    // narrowed on its way to the node.
    QTest::newRow("large") << QRect(30000, 40000, 5000, 6000) << "30000,40000,5000,6000";
}

void TestWriteBack::geometry_is_stored_exactly()
{
    QFETCH(QRect, rect);
    QFETCH(QString, stored);
    // Each kind gets a fresh bench, so no node or selection carries over from the kind before.
    for (int kind : {1, 9, 22, 96}) {
        WriteBackBench bench;
        DesignControl& c = create(bench, kind);
        const QString node = WriteBackBench::node(c.name());
        // Taken before the write-back, to show later that attributes are set in place and not
        // removed and appended again.
        const QStringList order_before = bench.project.window_tree.attribute_names(node);
        c.set_geometry(rect);
        const WriteBackResult result = bench.write_back(c.name());
        QVERIFY(result.written);
        const XmlTree& tree = bench.project.window_tree;
        const QString written = QStringList{tree.attribute(node, QStringLiteral("左边")), tree.attribute(node, QStringLiteral("顶边")),
                                            tree.attribute(node, QStringLiteral("宽度")), tree.attribute(node, QStringLiteral("高度"))}
                                    .join(QLatin1Char(','));
        QCOMPARE(written, stored);
        QCOMPARE(grid_geometry(result.grid), stored);
        QCOMPARE(result.grid.value(0), c.name());
        // Nothing is added or moved: the node keeps the creation's order.
        QCOMPARE(tree.attribute_names(node), order_before);
        // Writing back doesn't mark the project as modified by itself.
        QVERIFY(!bench.project.project_modified);
    }
}

// A move changes only the geometry of the control, but the node gets every value again from
// the control and its tag, so a stale attribute is mended.
void TestWriteBack::every_attribute_is_written_again()
{
    WriteBackBench bench;
    DesignControl& c = create(bench, 1);
    const QString node = WriteBackBench::node(c.name());
    XmlTree& tree = bench.project.window_tree;
    const QString before = bench.attributes(node);
    // Two attributes and the text are spoiled behind the control's back. The control and its tag
    // still hold the right values.
    tree.set_attribute(node, QStringLiteral("字体大小"), QStringLiteral("99"));
    tree.set_attribute(node, QStringLiteral("可视"), QStringLiteral("x"));
    tree.set_text(node, QStringLiteral("旧"), true);
    c.set_geometry(c.geometry().translated(8, 0));
    QVERIFY(bench.write_back(c.name()).written);
    // Everything equals the state before the spoiling except the left edge, which moved 8 pixels
    // from 16 to 24.
    QCOMPARE(bench.attributes(node), QString(before).replace(QStringLiteral("左边=16"), QStringLiteral("左边=24")));
    QCOMPARE(tree.text(node), QStringLiteral("按钮"));
    // The text must also still be marked as CDATA after it has been replaced.
    QVERIFY(tree.text_is_cdata(node));
}

void TestWriteBack::window_stores_the_surface_data()
{
    QTest::addColumn<QStringList>("tag");
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("grid");

    // The two expected strings differ on purpose: the node keeps 可否滚动 before 显示方式, the grid shows
    // them the other way round, and the title is a grid row but node text instead of an attribute.
    QTest::newRow("picture tiled, scrolling")
        << QStringList{"bg.png", "真"} << false
        << "左边=0;顶边=0;宽度=480;高度=800;背景颜色=&HFFFFFFFF;背景图片=bg.png;可否滚动=真;显示方式=2平铺图片"
        << "名称=主窗口;左边=0;顶边=0;宽度=480;高度=800;标题=新标题;背景颜色=&HFFFFFFFF;背景图片=bg.png;显示方式=2平铺图片;可否滚动=真";
    // An empty tag gives an empty picture and 假 for scrolling.
    QTest::newRow("picture never set")
        << QStringList{} << true
        << "左边=0;顶边=0;宽度=480;高度=800;背景颜色=&HFFFFFFFF;背景图片=;可否滚动=假;显示方式=1缩放图片"
        << "名称=主窗口;左边=0;顶边=0;宽度=480;高度=800;标题=新标题;背景颜色=&HFFFFFFFF;背景图片=;显示方式=1缩放图片;可否滚动=假";
    // Three fields aren't the window's layout of two, so both values fall back and even the
    // readable bg.png is not used.
    QTest::newRow("tag of another layout")
        << QStringList{"bg.png", "真", "x"} << true
        << "左边=0;顶边=0;宽度=480;高度=800;背景颜色=&HFFFFFFFF;背景图片=;可否滚动=假;显示方式=1缩放图片"
        << "名称=主窗口;左边=0;顶边=0;宽度=480;高度=800;标题=新标题;背景颜色=&HFFFFFFFF;背景图片=;显示方式=1缩放图片;可否滚动=假";
    // The bar is part of the file name and separates nothing. The empty second field is a given
    // value and is stored empty, without falling back to 假.
    QTest::newRow("picture name with a bar")
        << QStringList{"a|b.png", ""} << true
        << "左边=0;顶边=0;宽度=480;高度=800;背景颜色=&HFFFFFFFF;背景图片=a|b.png;可否滚动=;显示方式=1缩放图片"
        << "名称=主窗口;左边=0;顶边=0;宽度=480;高度=800;标题=新标题;背景颜色=&HFFFFFFFF;背景图片=a|b.png;显示方式=1缩放图片;可否滚动=";
}

void TestWriteBack::window_stores_the_surface()
{
    QFETCH(QStringList, tag);
    QFETCH(bool, scaled);
    QFETCH(QString, attributes);
    QFETCH(QString, grid);

    WriteBackBench bench;
    // The write-back takes the surface as its source only for the window kind, so this comes
    // before the call.
    bench.designer.selected_component_kind = kWindowKind;
    WriteBackInput input;
    input.surface.width = 480;
    input.surface.height = 800;
    input.surface.caption = QStringLiteral("新标题");
    input.surface.tag = tag;
    // White comes out as &HFFFFFFFF: the stored form has an opaque FF in front of the three colour
    // bytes.
    input.surface.grid_back_colour = colour_from_rgb(255, 255, 255);
    input.surface.picture_scaled = scaled;
    const WriteBackResult result = bench.write_back(QStringLiteral("主窗口"), input);
    QVERIFY(result.written);
    QCOMPARE(bench.attributes(kWindowNode), attributes);
    QCOMPARE(bench.project.window_tree.text(kWindowNode), QStringLiteral("新标题"));
    QCOMPARE(grid_rows_from(result.grid, 0), grid);
    // A window's position and size are shown but can't be edited, so rows 1 to 4 are locked and
    // drawn in the read-only colour.
    for (int row = 1; row <= 4; ++row) {
        QCOMPARE(result.grid.state(row).read_only, true);
        QCOMPARE(result.grid.state(row).label_colour, kGridReadOnlyColour);
        QCOMPARE(result.grid.state(row).value_colour, kGridReadOnlyColour);
    }
    // The rows next to the locked range, the name in row 0 and the title in row 5, stay editable.
    QCOMPARE(result.grid.state(0), kNormalRowState);
    QCOMPARE(result.grid.state(5), kNormalRowState);
    QCOMPARE(bench.designer.selected_component_name, QStringLiteral("主窗口"));
    QVERIFY(!bench.project.project_modified);
}

void TestWriteBack::component_after_window_unlocks_geometry_rows()
{
    WriteBackBench bench;
    DesignControl& c = create(bench, 3);
    bench.designer.selected_component_kind = kWindowKind;
    // This first write-back locks the geometry rows. The next one has to undo that explicitly, or
    // the component would inherit the locks.
    QVERIFY(bench.write_back(QStringLiteral("主窗口")).written);
    bench.select(c);
    const WriteBackResult result = bench.write_back(c.name());
    // Besides the name and geometry, rows 8 to 10 are checked, which a panel's layout can lock.
    for (int row : {0, 1, 2, 3, 4, 8, 9, 10}) {
        QCOMPARE(result.grid.state(row), kNormalRowState);
        // The label colour is also pinned as a number, so changing the constant behind
        // kNormalRowState doesn't go unnoticed.
        QCOMPARE(result.grid.state(row).label_colour, quint32(0x800000));
    }
    QCOMPARE(bench.designer.selected_component_name, c.name());
}

void TestWriteBack::button_caption_is_centred_again()
{
    WriteBackBench bench;
    DesignControl& c = create(bench, 1, QRect(0, 0, 100, 40));
    // The button's layout has seven fields, with the caption in the second.
    c.set_tag_fields({"真", "确定", "", "", "", "255", "真"});
    QVERIFY(bench.write_back(c.name()).written);
    QCOMPARE(c.caption(), QStringLiteral("确定"));
    const QPoint narrow = c.caption_position();
    c.set_geometry(QRect(0, 0, 200, 60));
    bench.write_back(c.name());
    // The control grew by 100 by 20 pixels, so a centred caption of the same text moves by half of
    // that, 50 and 10.
    QCOMPARE(c.caption_position() - narrow, QPoint(50, 10));
    // A lost tag draws the fallback caption.
    c.set_tag_fields({"真"});
    // One field in place of seven no longer counts as the button's layout, so the caption can't be
    // taken from it.
    bench.write_back(c.name());
    QCOMPARE(c.caption(), QStringLiteral("按钮"));
}

void TestWriteBack::choice_box_mark_follows_selected_field_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("tag");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("caption");

    // The first field decides the mark and the second the caption. 假 gives the unchecked mark of
    // the 单选框.
    QTest::newRow("new 单选框") << 5 << QStringList{"假", "单选框", "真", "255", "真"} << int(ChoiceMark::RadioUnchecked) << "单选框";
    QTest::newRow("单选框 selected") << 5 << QStringList{"真", "甲", "真", "255", "真"} << int(ChoiceMark::RadioChecked) << "甲";
    // The comparison with 真 is exact: a trailing blank is enough to leave the box unchecked.
    QTest::newRow("选择框 not exactly 真") << 6 << QStringList{"真 ", "乙", "真", "255", "真"} << int(ChoiceMark::CheckUnchecked) << "乙";
    // With four fields in place of five, fallbacks apply to the drawing too: the box is checked
    // although the first field says 假, and the caption is 选择框 and not 乙.
    QTest::newRow("选择框 four fields") << 6 << QStringList{"假", "乙", "真", "255"} << int(ChoiceMark::CheckChecked) << "选择框";
}

void TestWriteBack::choice_box_mark_follows_selected_field()
{
    QFETCH(int, kind);
    QFETCH(QStringList, tag);
    QFETCH(int, mark);
    QFETCH(QString, caption);

    WriteBackBench bench;
    DesignControl& c = create(bench, kind, QRect(0, 0, 120, 50));
    c.set_tag_fields(tag);
    QVERIFY(bench.write_back(c.name()).written);
    QCOMPARE(int(c.mark()), mark);
    // In a box of 120 by 50 the mark and the caption's left edge keep their places, whatever the
    // kind, state or text.
    QCOMPARE(c.mark_position(), QPoint(2, 8));
    QCOMPARE(c.caption(), caption);
    QCOMPARE(c.caption_position().x(), 38);
}

// Nothing is reported as stored when there is nowhere to store it, and the tree stays as it was.
void TestWriteBack::missing_node_or_control_stores_nothing()
{
    WriteBackBench bench;
    DesignControl& c = bench.add_bare(3, QStringLiteral("标签1"));
    const QByteArray before = bench.project.window_tree.save_bytes();
    WriteBackResult result = bench.write_back(QStringLiteral("不存在"));
    QVERIFY(!result.written);
    QVERIFY(!result.error.isEmpty());
    // With writes_texts off, the result carries no cell texts for the grid to take over.
    QVERIFY(!result.grid.writes_texts);
    QCOMPARE(bench.project.window_tree.save_bytes(), before);

    // The reverse case: the node of 标签1 is still in the tree, but there is no control left to read
    // from.
    bench.designer.remove_control(c.control_id());
    result = bench.write_back(QStringLiteral("标签1"));
    QVERIFY(!result.written);
    QCOMPARE(bench.project.window_tree.save_bytes(), before);

    // The window path has the same rule: no node exists for this window name, so nothing counts as
    // written.
    bench.designer.selected_component_kind = kWindowKind;
    bench.project.current_window_name = QStringLiteral("别的窗口");
    QVERIFY(!bench.write_back(QStringLiteral("别的窗口")).written);
}

void TestWriteBack::saved_window_reads_back_the_same()
{
    WriteBackBench bench;
    DesignControl& button = create(bench, 1);
    // "]]>" ends a CDATA section in XML, so the caption comes back whole only if saving splits or
    // escapes it. The empty last field makes 可视 an empty attribute.
    button.set_tag_fields({"真", "标题]]>尾", "a.png", "", "", "255", ""});
    bench.write_back(button.name());
    DesignControl& edit = create(bench, 2);
    // Markup characters, both quote marks and a line break all have to survive as node text.
    edit.set_caption(QStringLiteral("第一行<&>\"'\n第二行"));
    edit.set_geometry(QRect(-4, 5, 66, 77));
    bench.write_back(edit.name());
    DesignControl& panel = create(bench, 22);
    panel.set_tag_fields({"R.背景", "线性布局", "纵向", "1", "2", "真"});
    bench.write_back(panel.name());
    bench.designer.selected_component_kind = kWindowKind;
    WriteBackInput input;
    // The fields are width, height, caption, tag, grid background and the scaled flag. False for
    // the last is what yields 2平铺图片 below.
    input.surface = {360, 640, QStringLiteral("窗口标题"), {"bg.png", "真"}, colour_from_rgb(1, 2, 3), false};
    bench.write_back(QStringLiteral("主窗口"), input);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("窗口树.xml"));
    QString error;
    QVERIFY2(bench.project.window_tree.save_file(path, &error), qPrintable(error));
    XmlTree reread;
    QVERIFY2(reread.load_file(path, &error), qPrintable(error));

    // Besides the window, the three components are compared by attribute order, attribute values
    // and text against the tree still in memory.
    QStringList nodes{kWindowNode};
    for (const QString& name : {button.name(), edit.name(), panel.name()})
        nodes.append(WriteBackBench::node(name));
    for (const QString& node : nodes) {
        QCOMPARE(reread.attribute_names(node), bench.project.window_tree.attribute_names(node));
        for (const QString& a : reread.attribute_names(node))
            QCOMPARE(reread.attribute(node, a), bench.project.window_tree.attribute(node, a));
        QCOMPARE(reread.text(node), bench.project.window_tree.text(node));
    }
    // Comparing against literals as well catches a value that was already wrong before saving,
    // when both trees would agree.
    QCOMPARE(reread.text(WriteBackBench::node(button.name())), QStringLiteral("标题]]>尾"));
    QCOMPARE(reread.text(WriteBackBench::node(edit.name())), QStringLiteral("第一行<&>\"'\n第二行"));
    QCOMPARE(reread.attribute(WriteBackBench::node(edit.name()), QStringLiteral("左边")), QStringLiteral("-4"));
    // Qt treats a null and an empty QString as equal, so this reads as 可视 being empty.
    QCOMPARE(reread.attribute(WriteBackBench::node(button.name()), QStringLiteral("可视")), QString());
    QCOMPARE(reread.text(WriteBackBench::node(panel.name())), QStringLiteral("R.背景"));
    QCOMPARE(reread.attribute(kWindowNode, QStringLiteral("显示方式")), QStringLiteral("2平铺图片"));
}

void TestWriteBack::library_custom_values_data()
{
    QTest::addColumn<bool>("has_ini");
    QTest::addColumn<QString>("name_1");
    QTest::addColumn<QString>("name_2");
    QTest::addColumn<QStringList>("tag");
    QTest::addColumn<QString>("attributes");  // after 类型, 版本 and the geometry
    QTest::addColumn<QString>("grid");        // rows 5 on
    QTest::addColumn<QStringList>("refused");

    // The last tag field is the kind id 97 and not a value, so three fields carry two custom
    // values.
    QTest::newRow("two values") << true << "速度" << "方向" << QStringList{"5", "左", "97"}
        << "速度=5;方向=左" << "速度=5;方向=左" << QStringList{};
    // The second name has no value to go with it, so no 方向 attribute is made.
    QTest::newRow("one value") << true << "速度" << "方向" << QStringList{"5", "97"} << "速度=5" << "速度=5" << QStringList{};
    QTest::newRow("kind id only") << true << "速度" << "方向" << QStringList{"97"} << "" << "" << QStringList{};
    QTest::newRow("value with a bar") << true << "速度" << "" << QStringList{"5|6", "97"} << "速度=5|6" << "速度=5|6" << QStringList{};
    // An XML name can't start with a digit or hold a blank, so the first name is refused. The
    // second is still stored on the node, yet neither appears in the grid.
    QTest::newRow("name no XML name") << true << "1坏 名" << "方向" << QStringList{"5", "左", "97"}
        << "方向=左" << "" << QStringList{"1坏 名"};
    // A custom name may not take over a built-in attribute: 500 must not replace the left edge of
    // -1.
    QTest::newRow("name of the geometry") << true << "左边" << "" << QStringList{"500", "97"} << "" << "" << QStringList{"左边"};
    QTest::newRow("name of the version") << true << "版本" << "" << QStringList{"9", "97"} << "" << "" << QStringList{"版本"};
    // The first use of a name wins. The value 6 is dropped and the name is reported once.
    QTest::newRow("one name twice") << true << "速度" << "速度" << QStringList{"5", "6", "97"}
        << "速度=5" << "速度=5" << QStringList{"速度"};
    // Without the ini there are no names to store the values under. That isn't a refusal, so the
    // list stays empty.
    QTest::newRow("library gone") << false << "" << "" << QStringList{"5", "6", "97"} << "" << "" << QStringList{};
    // A second name without a first counts as none, here as when the component is drawn or loaded.
    QTest::newRow("first name removed") << true << "" << "方向" << QStringList{"5", "左", "97"} << "" << "" << QStringList{};
}

void TestWriteBack::library_custom_values()
{
    QFETCH(bool, has_ini);
    QFETCH(QString, name_1);
    QFETCH(QString, name_2);
    QFETCH(QStringList, tag);
    QFETCH(QString, attributes);
    QFETCH(QString, grid);
    QFETCH(QStringList, refused);

    QTemporaryDir program;
    if (has_ini) {
        // The library's folder is its name followed by 类库, under libs in the program folder.
        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("libs/速度库类库")));
        IniFile ini(program.filePath(QStringLiteral("libs/速度库类库/工程.ini")));
        ini.write(QStringLiteral("工程属性"), QStringLiteral("自定义属性名称1"), name_1);
        ini.write(QStringLiteral("工程属性"), QStringLiteral("自定义属性名称2"), name_2);
        QVERIFY(ini.save());
    }
    WriteBackBench bench;
    DesignControl& c = bench.add_bare(97, QStringLiteral("速度库1"), QStringLiteral("速度库"));
    const QString node = WriteBackBench::node(QStringLiteral("速度库1"));
    // The version is put on the node beforehand, since the expected string has it between the type
    // and the geometry and the write-back must leave it alone.
    bench.project.window_tree.add_attribute(node, QStringLiteral("版本"), QStringLiteral("1.0"));
    c.set_geometry(QRect(-1, 2, 30, 40));
    c.set_tag_fields(tag);
    // The records are made as the catalogue makes them at start-up, from the library as it stands.
    const LibraryKinds kinds =
        grid_test::library_kinds_of(program.path(), {QStringLiteral("取消选中类库"), QStringLiteral("速度库")});
    WriteBackInput input;
    // Only a pointer is handed over, so kinds has to outlive the write-back call.
    input.libraries = &kinds;
    const WriteBackResult result = bench.write_back(QStringLiteral("速度库1"), input);
    QVERIFY(result.written);

    QString expected = QStringLiteral("类型=速度库;版本=1.0;左边=-1;顶边=2;宽度=30;高度=40");
    if (!attributes.isEmpty())
        expected += QLatin1Char(';') + attributes;
    QCOMPARE(bench.attributes(node), expected);
    // An empty custom name must never become an attribute without a name.
    QVERIFY(!bench.project.window_tree.has_attribute(node, QString()));
    QCOMPARE(grid_rows_from(result.grid, 0).section(QLatin1Char(';'), 0, 4),
             QStringLiteral("名称=速度库1;左边=-1;顶边=2;宽度=30;高度=40"));
    QCOMPARE(grid_rows_from(result.grid, 5), grid);
    QCOMPARE(result.refused_names, refused);
    // Also when names are refused or values dropped, the tag keeps its fields, including the kind
    // id at the end.
    QCOMPARE(c.tag_fields(), TagFields(tag));
}

// The tests draw controls and captions, so the main function made here also sets up the GUI
// application object.
QTEST_MAIN(TestWriteBack)
#include "test_write_back.moc"
