/*
 * Checks that what is typed into the property grid survives saving and reopening. A harness
 * creates or selects an item and types rows, each of which is applied and written back to the
 * window tree. The tree is then saved to bytes and loaded afresh, and the grid computed from it is
 * compared with expected values and often with the live grid. The last test compares the control
 * itself with one loaded from the edited project. Library tests first build their own component
 * kind and must hand it to the write-back before creating a component.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "common/ini_file.h"
#include "designer/window_loading.h"
#include "fixtures/edit_harness.h"

using namespace qiv;
using namespace qiv::edit_test;

namespace {

// The grid of the selected item as a reopened project shows it.
PropertyGridTexts reopened_grid(const Harness& h, const QString& item)
{
    // Going through bytes brings in the escaping and parsing of a real save; reading the live tree
    // would hide losses there.
    XmlTree reopened;
    if (!reopened.load_bytes(h.project.window_tree.save_bytes()))
        return {};
    PropertyGridInput input;
    // The kind comes from the current selection, so the item asked for must still be the selected
    // one.
    input.selected_component_kind = h.designer.selected_component_kind;
    input.item_name = item;
    input.current_window_name = h.project.current_window_name;
    input.window_tree = &reopened;
    input.libraries = h.context.write_back_input.libraries;
    PropertyGridTexts grid;
    grid.show_fill(compute_property_grid_fill(input));
    return grid;
}

QString shown(const PropertyGridTexts& grid, const QString& label)
{
    const qsizetype row = grid.labels.indexOf(label);
    // The marker keeps a missing row apart from a row whose value is empty, which several tests
    // expect.
    return row < 0 ? QStringLiteral("<no row>") : grid.values.at(row);
}

}  // namespace

class TestEditRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void component_rows_data();
    void component_rows();
    void window_rows();
    void library_rows();
    void library_name_that_cannot_be_stored();
    void edited_looks_as_reopened_data();
    void edited_looks_as_reopened();
};

void TestEditRoundTrip::component_rows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // The expected list also names rows nobody typed, such as 左边=16, to show that an edit leaves
    // them alone.
    QTest::newRow("按钮") << 1 << "标题=提交;字体大小=12;粗体=真;图片=R.none;按下图片=a.png;字体颜色=&HFF0000FF;透明度=128;可视=假"
                          << "左边=16;宽度=120;标题=提交;字体大小=12;粗体=真;斜体=假;图片=R.none;按下图片=a.png;字体颜色=&HFF0000FF;透明度=128;可视=假";
    QTest::newRow("编辑框") << 2 << "内容=你好;对齐方式=靠下居中;输入方式=多行输入;提示信息=请输入"
                            << "内容=你好;对齐方式=靠下居中;输入方式=多行输入;提示信息=请输入;可用=真";
    // A text that is no known alignment comes back as a known one, here bottom right.
    QTest::newRow("标签 typed alignment") << 3 << "对齐方式=随便;背景颜色=&HFF102030" << "对齐方式=靠下右对齐;背景颜色=&HFF102030";
    QTest::newRow("图片框") << 4 << "显示方式=随便;图像=R.logo" << "显示方式=3居中缩放;图像=R.logo;可视=真";
    // Each switch knows one word only: 选中 is on just for 真 and 可用 is off just for 假, so 是 and 否
    // change neither.
    QTest::newRow("单选框") << 5 << "选中=是;可用=否;标题=选我" << "选中=假;可用=真;标题=选我;透明度=255";
    QTest::newRow("画板") << 7 << "画笔类型=2.空心;画笔粗细=3;背景图片=bg.png" << "画笔类型=2.空心;画笔粗细=3;背景图片=bg.png";
    QTest::newRow("时钟") << 12 << "时钟周期=1000" << "时钟周期=1000";
    QTest::newRow("手机") << 9 << "宽度=100;顶边=abc" << "宽度=100;顶边=0";
    QTest::newRow("进度条") << 14 << "最大位置=200;位置=20;前景图片=R.fg" << "最大位置=200;位置=20;前景图片=R.fg;可视=真";
    // An emptied last value must come back empty, and a | inside a value must not split it in two.
    QTest::newRow("列表框 | and an empty last value") << 18 << "背景图片=a\\|b;可视=" << "背景图片=a|b;可视=;字体大小=9";
    QTest::newRow("面板") << 22 << "布局=线性布局;方向=纵向;行数=4" << "布局=线性布局;方向=纵向;行数=4;可视=真";
    QTest::newRow("垂直滑块条") << 26 << "最大位置=100;位置=30;滑块图片=R.k" << "最大位置=100;位置=30;滑块图片=R.k";
    // A blank size turns into 0, and the width beside it keeps its 55.
    QTest::newRow("高级列表框 blank size") << 29 << "按钮高度= " << "按钮高度=0;按钮宽度=55";
    QTest::newRow("百度定位 key with |") << 41 << "秘钥=a\\|b" << "秘钥=a|b";
    QTest::newRow("超级链接框") << 45 << "链接标题=论坛;链接地址=http://x" << "链接标题=论坛;链接地址=http://x;可视=真";
    QTest::newRow("开关") << 53 << "状态=真;开启图片=" << "状态=真;开启图片=;关闭图片=R.switch_off";
    QTest::newRow("万普支付 cleared") << 54 << "使用微信支付=" << "使用微信支付=假";
    QTest::newRow("分组列表框") << 56 << "子项标题字体大小=14" << "子项标题字体大小=14;背景图片=";
    QTest::newRow("高德地图") << 89 << "秘钥=k1;可视=假" << "秘钥=k1;可视=假";
    QTest::newRow("高级表格") << 95 << "表头背景颜色=&HFF112233;背景颜色=&HFF445566" << "表头背景颜色=&HFF112233;背景颜色=&HFF445566";
}

// Each row set through the edit road, written back, saved, reopened and shown again.
void TestEditRoundTrip::component_rows()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Harness h;
    DesignControl* c = h.create(kind);
    QVERIFY(c);
    for (const auto& [label, value] : typed_rows(typed)) {
        // Looked up afresh for each value, because the write-back of the previous one fills the
        // grid again.
        const int row = h.row_of(label);
        QVERIFY2(row >= 0, qPrintable(label));
        const EditOutcome outcome = h.type(row, value);
        // Typing what the cell already shows is reported as Unchanged and is no failure; the check
        // on write-backs below makes sure something was applied.
        QVERIFY(outcome == EditOutcome::Applied || outcome == EditOutcome::Unchanged);
    }
    QVERIFY(h.write_backs > 0);
    QVERIFY(h.project.project_modified);
    // Read by the control's current name, since the node in the tree is found by it.
    const PropertyGridTexts grid = reopened_grid(h, c->name());
    for (const auto& [label, value] : typed_rows(expected))
        QCOMPARE(shown(grid, label), value);
    // The grid the write-back gave is the grid a reopened project shows.
    QCOMPARE(h.grid.values, grid.values);
}

void TestEditRoundTrip::window_rows()
{
    Harness h;
    // Never typed below, yet expected in the reopened grid: the width is taken from the surface
    // when the window is written back.
    h.surface.width = 480;
    h.surface.height = 800;
    h.select_window();
    for (const auto& [label, value] :
         typed_rows("标题=设置\r\n页;背景颜色=&HFF123456;背景图片=R.bg;显示方式=随便;可否滚动=真"))
        h.type(h.row_of(label), value);
    const PropertyGridTexts grid = reopened_grid(h, "主窗口");
    // The line break inside the title is dropped, as a caption has one line.
    QCOMPARE(shown(grid, "标题"), QString("设置页"));
    QCOMPARE(shown(grid, "背景颜色"), QString("&HFF123456"));
    QCOMPARE(shown(grid, "背景图片"), QString("R.bg"));
    // An unknown display mode falls back to tiling for a window, whereas a 图片框 falls back to
    // 3居中缩放.
    QCOMPARE(shown(grid, "显示方式"), QString("2平铺图片"));
    QCOMPARE(shown(grid, "可否滚动"), QString("真"));
    QCOMPARE(shown(grid, "宽度"), QString("480"));
    // Clearing must remove the stored picture, not leave R.bg behind.
    h.type(h.row_of("背景图片"), "");
    QCOMPARE(shown(reopened_grid(h, "主窗口"), "背景图片"), QString());
}

// A custom property name that is no XML name is never written as an attribute; the value of
// the other one is stored and shown again.
void TestEditRoundTrip::library_rows()
{
    Harness h;
    const QString program = QStringLiteral(QIV_TEST_FIXTURES) + "/edit_program";
    const LibraryKinds kinds(QList<LibraryKind>{make_library_kind(library_kind_id(1), "测试类库", program + "/libs/测试类库")});
    // Set before the component is made and typed into: the write-back and the reopened grid both
    // find the library's property names through this pointer.
    h.context.write_back_input.libraries = &kinds;
    const LibraryKind& library = *kinds.by_id(library_kind_id(1));
    CreationRequest request;
    request.window_name = h.project.current_window_name;
    request.kind = library.kind_id;
    request.band = QRect(0, 0, 50, 50);
    request.library = &library;
    const CreationResult made = create_component(h.project, h.designer, request, {}, {});
    QVERIFY(made.created);
    h.select(library.kind_id, made.control_id, made.name);
    // Rows 1 to 4 hold the geometry, so a library's own properties begin at row 5.
    QCOMPARE(h.grid.label(5), QString("颜色值"));
    // The | checks that the value is stored whole and does not disturb the fields after it.
    h.type(5, "红|绿");
    h.type(3, "77");
    const QString node = "窗口/主窗口/组件/" + made.name;
    QCOMPARE(h.project.window_tree.attribute(node, "颜色值"), QString("红|绿"));
    QCOMPARE(h.project.window_tree.attribute(node, "宽度"), QString("77"));
    // One bad attribute name would make the saved window unreadable, hence the check of each name
    // and the reload after it.
    for (const QString& attribute : h.project.window_tree.attribute_names(node))
        QVERIFY2(is_valid_xml_name(attribute), qPrintable(attribute));
    QVERIFY(XmlTree().load_bytes(h.project.window_tree.save_bytes()));
    // The kind id has to remain the last field even with a | in the value before it.
    QCOMPARE(h.designer.control(made.control_id)->tag_fields().last(), QString::number(library.kind_id));
    QCOMPARE(shown(reopened_grid(h, made.name), "颜色值"), QString("红|绿"));
}

// A library whose first custom name is 左边: the grid shows no row for it, whether the component
// was just drawn, edited or reopened, and its geometry is never taken for a custom value.
void TestEditRoundTrip::library_name_that_cannot_be_stored()
{
    QTemporaryDir program;
    const QString folder = program.path() + "/libs/坐标类库";
    QVERIFY(QDir().mkpath(folder));
    IniFile ini(folder + "/工程.ini");
    QVERIFY(ini.write("工程属性", "自定义属性名称1", "左边"));
    QVERIFY(ini.write("工程属性", "自定义属性名称2", "城市"));
    // The library kind below is made from this folder, so the names must be on disk first.
    QVERIFY(ini.save());
    const LibraryKinds kinds(QList<LibraryKind>{make_library_kind(library_kind_id(1), "坐标类库", folder)});
    const LibraryKind& library = *kinds.by_id(library_kind_id(1));
    Harness h;
    h.context.write_back_input.libraries = &kinds;
    CreationRequest request;
    request.window_name = h.project.current_window_name;
    request.kind = library.kind_id;
    request.band = QRect(40, 8, 50, 50);
    request.library = &library;
    const CreationResult made = create_component(h.project, h.designer, request, {}, {});
    QVERIFY(made.created);
    h.select(library.kind_id, made.control_id, made.name);
    // The unusable name leaves its row empty instead of moving the next one up, so 城市 stays at row
    // 6.
    QCOMPARE(h.grid.label(5), QString());
    QCOMPARE(h.grid.label(6), QString("城市"));
    h.type(6, "上海");
    h.type(1, "12");
    const QString node = "窗口/主窗口/组件/" + made.name;
    // 12 comes from the geometry row; were the custom name honoured, both would fight over this
    // attribute.
    QCOMPARE(h.project.window_tree.attribute(node, "左边"), QString("12"));
    QCOMPARE(h.project.window_tree.attribute(node, "城市"), QString("上海"));
    // The first field is an empty place for the skipped name, which keeps the second value in step
    // with row 6; 97 is the library's kind id.
    QCOMPARE(h.designer.control(made.control_id)->tag_fields(), (TagFields{QString(), "上海", "97"}));
    const PropertyGridTexts reopened = reopened_grid(h, made.name);
    QCOMPARE(reopened.labels, h.grid.labels);
    QCOMPARE(reopened.values, h.grid.values);
}

void TestEditRoundTrip::edited_looks_as_reopened_data()
{
    QTest::addColumn<int>("kind");
    const unsigned looks = kHookCentredCaption | kHookRadioMark | kHookCheckMark | kHookOverlay;
    // Rows come from the kind table, so a new kind with one of these looks is covered without a
    // change here. A kind with several gets a single row.
    for (const KindRow& row : component_kinds().rows())
        if (row.hooks & looks)
            QTest::addRow("%d %s", row.kind_id, qPrintable(row.type_name.toString())) << row.kind_id;
}

// The centred caption, the choice marks and the overlay follow an edit and its write-back the
// way loading places them: the control shows what the window shows when it is opened again.
void TestEditRoundTrip::edited_looks_as_reopened()
{
    QFETCH(int, kind);
    Harness h;
    DesignControl* control = h.create(kind);
    QVERIFY(control);
    const QString name = control->name();
    // A new size forces the caption, mark and overlay to be placed again, so leftovers from
    // creation would show.
    h.type(h.row_of("宽度"), "151");
    h.type(h.row_of("高度"), "63");
    // Not every kind has these rows; a negative row means there is nothing to type.
    if (h.row_of("标题") >= 0)
        h.type(h.row_of("标题"), "一个较长的标题");
    if (h.row_of("选中") >= 0)
        h.type(h.row_of("选中"), "真");
    Designer reopened;
    const QString node = "窗口/主窗口/组件/" + name;
    // Loaded into a second designer with the live control's geometry, so a difference found below
    // comes from the placing inside the control, not from its position.
    const DesignControl* loaded = load_design_control(h.project, reopened, WindowLoadEnvironment{}, name,
                                                      h.project.window_tree.attribute(node, "类型"), control->geometry());
    QVERIFY(loaded);
    QCOMPARE(control->geometry().size(), QSize(151, 63));
    QCOMPARE(loaded->caption(), control->caption());
    QCOMPARE(loaded->caption_position(), control->caption_position());
    QCOMPARE(int(loaded->mark()), int(control->mark()));
    QCOMPARE(loaded->mark_position(), control->mark_position());
    QCOMPARE(loaded->has_overlay(), control->has_overlay());
    QCOMPARE(loaded->overlay_geometry(), control->overlay_geometry());
}

QTEST_MAIN(TestEditRoundTrip)
#include "test_edit_round_trip.moc"
