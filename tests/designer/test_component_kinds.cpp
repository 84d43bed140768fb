/*
 * Holds the table behind component_kinds() to expected values, from name lookups and per-kind
 * flags to palette places, grid rows and editors. A data-driven test takes its input from the
 * function of the same name plus _data: QtTest runs that first, then runs the test once per row,
 * where QFETCH reads the columns by name. Tests given a kind number fetch its row through the
 * kind() helper and read it or walk its properties. They only read the table, so no test depends
 * on another having run.
 */
#include <QtTest>

#include "designer/component_kinds.h"

using namespace qiv;

namespace {

// Returns a reference, so an unknown number has no result to give back; qFatal ends the whole run
// here instead of letting a null row be read.
const KindRow& kind(int id)
{
    const KindRow* row = component_kinds().by_id(id);
    if (!row)
        qFatal("no kind %d", id);
    return *row;
}

// Grid rows a kind needs: one more than its highest grid_row, and at least five because the
// maximum starts at 4. Kind 9 gives 5; kind 90, whose last property sits in row 5, gives 6. A
// negative grid_row leaves the maximum alone.
int row_count(const KindRow& row)
{
    int last = 4;
    for (const PropertyRow& p : row.properties)
        last = qMax(last, p.grid_row);
    return last + 1;
}

}  // namespace

class TestComponentKinds : public QObject {
    Q_OBJECT

private slots:
    void lookups_by_type_name_data();
    void lookups_by_type_name();
    void one_per_window_kinds();
    void overlay_kinds();
    void tag_field_counts_data();
    void tag_field_counts();
    void palette_groups();
    void library_numbering();
    void grid_rows_data();
    void grid_rows();
    void load_defaults_differ_from_creation_data();
    void load_defaults_differ_from_creation();
    void editors_data();
    void editors();
};

void TestComponentKinds::lookups_by_type_name_data()
{
    QTest::addColumn<QString>("type_name");
    QTest::addColumn<int>("kind");
    QTest::newRow("按钮") << QStringLiteral("按钮") << 1;
    QTest::newRow("滑动页面框") << QStringLiteral("滑动页面框") << 88;
    QTest::newRow("微信支付") << QStringLiteral("微信支付") << 96;
    QTest::newRow("NFC") << QStringLiteral("NFC") << 87;
    // Lookup is exact: these names differ from NFC only in case or by a trailing blank, so folding
    // case or trimming the input would turn them into hits.
    QTest::newRow("nfc is no kind") << QStringLiteral("nfc") << -1;
    QTest::newRow("Nfc is no kind") << QStringLiteral("Nfc") << -1;
    QTest::newRow("a trailing blank is no kind") << QStringLiteral("NFC ") << -1;
    QTest::newRow("the window is not a component kind") << QStringLiteral("窗口") << -1;
    QTest::newRow("empty") << QString() << -1;
}

void TestComponentKinds::lookups_by_type_name()
{
    QFETCH(QString, type_name);
    QFETCH(int, kind);
    const KindRow* row = component_kinds().by_type_name(type_name);
    // A null row is mapped to -1, so hits and misses share one comparison.
    QCOMPARE(row ? row->kind_id : -1, kind);
    // Compares addresses, not contents: for a hit, both lookups must lead to the same stored row.
    if (row)
        QCOMPARE(component_kinds().by_id(kind), row);
}

void TestComponentKinds::one_per_window_kinds()
{
    QList<int> limited;
    for (const KindRow& row : component_kinds().rows())
        if (row.one_per_window)
            limited << row.kind_id;
    // Order counts as well as content: the ids are gathered in the order of rows(), so reordering
    // the table can fail this too.
    QCOMPARE(limited, (QList<int>{9, 10, 11, 13, 24, 27, 28}));
    QVERIFY(!component_kinds().library_row().one_per_window);
}

void TestComponentKinds::overlay_kinds()
{
    QStringList overlays;
    for (const KindRow& row : component_kinds().rows())
        if (row.has(kHookOverlay))
            overlays << QString::number(row.kind_id) + QLatin1Char(' ') + row.overlay.toString();
    QCOMPARE(overlays, (QStringList{QStringLiteral("14 透明标签_进度条"), QStringLiteral("25 透明标签_水平滑块条"),
                                    QStringLiteral("26 透明标签_垂直滑块条")}));
}

void TestComponentKinds::tag_field_counts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    // Pairs of kind number and expected tag field count; {9, 0} states that kind 9 has none. The
    // number also names the data row, so a failure shows its kind directly.
    const QList<std::pair<int, int>> counts = {
        {1, 7}, {2, 8}, {3, 2}, {4, 3}, {5, 5}, {6, 5}, {7, 2}, {8, 6}, {9, 0}, {12, 1}, {14, 3},
        {15, 1}, {18, 4}, {19, 2}, {20, 2}, {22, 6}, {24, 0}, {25, 4}, {26, 4}, {29, 14}, {30, 9},
        {31, 4}, {32, 7}, {33, 9}, {41, 1}, {43, 2}, {45, 2}, {46, 2}, {53, 5}, {54, 1}, {56, 13},
        {59, 1}, {67, 1}, {84, 14}, {85, 2}, {89, 2}, {90, 1}, {94, 1}, {95, 11}, {96, 0}};
    for (const auto& [k, n] : counts)
        QTest::addRow("%d", k) << k << n;
}

void TestComponentKinds::tag_field_counts()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    // The local variable made by QFETCH hides the helper of the same name, so the leading :: is
    // needed to call it.
    QCOMPARE(::kind(kind).tag_field_count(), count);
}

void TestComponentKinds::palette_groups()
{
    const auto groups = component_kinds().palette_groups();
    QCOMPARE(int(groups.size()), 10);
    QStringList names;
    int kinds = 0;
    for (const PaletteGroup& group : groups) {
        names << group.name.toString();
        kinds += int(group.kinds.size());
    }
    QCOMPARE(names, (QStringList{QStringLiteral("文字类组件"), QStringLiteral("图像类组件"), QStringLiteral("进度条类组件"),
                                 QStringLiteral("列表框类组件"), QStringLiteral("传感器类组件"), QStringLiteral("网络类组件"),
                                 QStringLiteral("媒体类组件"), QStringLiteral("手机类组件"), QStringLiteral("系统类组件"),
                                 QStringLiteral("其他类组件")}));
    // Ties the palette to the built-in count: raising kBuiltInKindCount without placing the new
    // kind in a group fails here.
    QCOMPARE(kinds, kBuiltInKindCount);
    // The pair is group and position, groups counted from 1 and positions from 0. Kind 1 opens the
    // first group, {1, 0}; kind 96 is sixteenth in the tenth, {10, 15}. A number without a place
    // gives {0, -1}, outside both ranges.
    QCOMPARE(component_kinds().palette_place(88), std::make_pair(4, 15));
    QCOMPARE(component_kinds().palette_place(1), std::make_pair(1, 0));
    QCOMPARE(component_kinds().palette_place(96), std::make_pair(10, 15));
    QCOMPARE(component_kinds().palette_place(97), std::make_pair(0, -1));
}

void TestComponentKinds::library_numbering()
{
    // Library numbers follow straight after the built-in ones: 96 + 1 = 97 and 96 + 3 = 99. The
    // border therefore lies between 96 and 97, and both sides are checked.
    QCOMPARE(library_kind_id(1), 97);
    QCOMPARE(library_kind_id(3), 99);
    QVERIFY(is_library_kind(97));
    QVERIFY(!is_library_kind(96));
    // by_id has no row for a library number such as 97; the library description is reached through
    // library_row() instead.
    QVERIFY(component_kinds().by_id(97) == nullptr);
    QCOMPARE(component_kinds().library_row().look.name.toString(), QStringLiteral("扩展组件"));
    QCOMPARE(component_kinds().library_row().tag_mode, TagMode::Library);
}

void TestComponentKinds::grid_rows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rows");
    // The last two numbers are the label's grid row and the kind's total. Here the label is in row
    // 13, and a total of 16 means the highest row in use is 15.
    QTest::newRow("按钮 字体颜色 after the pictures") << 1 << QStringLiteral("字体颜色") << 13 << 16;
    QTest::newRow("编辑框 背景图片") << 2 << QStringLiteral("背景图片") << 15 << 18;
    QTest::newRow("标签 对齐方式 after 标题") << 3 << QStringLiteral("对齐方式") << 6 << 14;
    QTest::newRow("图片框 node text in row 6") << 4 << QStringLiteral("图像") << 6 << 9;
    QTest::newRow("画板 node text in row 9") << 7 << QStringLiteral("背景图片") << 9 << 12;
    // Without a label only the total is checked, so the -1 is not compared.
    QTest::newRow("手机 geometry only") << 9 << QString() << -1 << 5;
    QTest::newRow("进度条 可视 between 位置 and 前景图片") << 14 << QStringLiteral("可视") << 7 << 10;
    QTest::newRow("面板 node text") << 22 << QStringLiteral("背景图片") << 6 << 12;
    QTest::newRow("高级列表框 twenty rows") << 29 << QStringLiteral("可视") << 13 << 20;
    QTest::newRow("丰富文本框 可视 in 16") << 32 << QStringLiteral("可视") << 16 << 17;
    QTest::newRow("超级链接框 链接标题") << 45 << QStringLiteral("链接标题") << 7 << 10;
    QTest::newRow("超级链接框 node text") << 45 << QStringLiteral("链接地址") << 8 << 10;
    QTest::newRow("高德地图 秘钥 last") << 89 << QStringLiteral("秘钥") << 6 << 7;
    QTest::newRow("融云通讯 秘钥 only") << 90 << QStringLiteral("秘钥") << 5 << 6;
    QTest::newRow("高级表格 背景颜色") << 95 << QStringLiteral("背景颜色") << 15 << 17;
}

void TestComponentKinds::grid_rows()
{
    QFETCH(int, kind);
    QFETCH(QString, label);
    QFETCH(int, row);
    QFETCH(int, rows);
    const KindRow& k = ::kind(kind);
    QCOMPARE(row_count(k), rows);
    if (label.isEmpty())
        return;
    int found = -1;
    for (const PropertyRow& p : k.properties)
        if (p.attribute == label && p.grid_row >= 0)
            found = p.grid_row;
    QCOMPARE(found, row);
}

void TestComponentKinds::load_defaults_differ_from_creation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<bool>("has_default");
    QTest::addColumn<QString>("load_default");
    QTest::newRow("列表框 font size 14 on load") << 18 << QStringLiteral("字体大小") << true << QStringLiteral("14");
    QTest::newRow("画板 font size 14 on load") << 7 << QStringLiteral("字体大小") << true << QStringLiteral("14");
    QTest::newRow("高级列表框 button font 12 on load") << 29 << QStringLiteral("按钮字体大小") << true << QStringLiteral("12");
    QTest::newRow("按钮 字体大小 without default") << 1 << QStringLiteral("字体大小") << false << QString();
    // This row and the next expect the same text for the same attribute and differ only in the
    // flag: a default may exist and still be blank, so has_load_default cannot be worked out from
    // load_default.
    QTest::newRow("百度定位 key written on load") << 41 << QStringLiteral("秘钥") << true << QString();
    QTest::newRow("融云通讯 key not written") << 90 << QStringLiteral("秘钥") << false << QString();
    QTest::newRow("日历 可视 without default") << 59 << QStringLiteral("可视") << false << QString();
    QTest::newRow("摄像框 可视 written") << 63 << QStringLiteral("可视") << true << QStringLiteral("真");
    QTest::newRow("有米广告 channel 0") << 43 << QStringLiteral("推广渠道号") << true << QStringLiteral("0");
    QTest::newRow("分组列表框 背景图片 without default") << 56 << QStringLiteral("背景图片") << false << QString();
}

void TestComponentKinds::load_defaults_differ_from_creation()
{
    QFETCH(int, kind);
    QFETCH(QString, attribute);
    QFETCH(bool, has_default);
    QFETCH(QString, load_default);
    const PropertyRow* p = ::kind(kind).property(attribute);
    // Ends the data row if the kind lacks the attribute, before the pointer is used below.
    QVERIFY(p);
    QCOMPARE(p->has_load_default, has_default);
    QCOMPARE(p->load_default.toString(), load_default);
}

void TestComponentKinds::editors_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    // The editor travels as int, which QtTest can store and print without further registration of
    // the enum.
    QTest::addColumn<int>("editor");
    QTest::addColumn<QStringList>("options");
    // The option comparison runs for every data row, so editors other than option lists must yield
    // an empty list.
    const QStringList none;
    QTest::newRow("编辑框 输入方式") << 2 << 11 << int(EditorKind::OptionList)
                                 << QStringList{QStringLiteral("单行输入"), QStringLiteral("输入数字"), QStringLiteral("只读方式"), QStringLiteral("多行输入")};
    QTest::newRow("图片框 显示方式") << 4 << 7 << int(EditorKind::OptionList)
                                 << QStringList{QStringLiteral("1缩放图片"), QStringLiteral("2图片居中"), QStringLiteral("3居中缩放")};
    QTest::newRow("画板 画笔类型") << 7 << 8 << int(EditorKind::OptionList)
                               << QStringList{QStringLiteral("1.实心"), QStringLiteral("2.空心")};
    QTest::newRow("面板 方向") << 22 << 8 << int(EditorKind::OptionList) << QStringList{QStringLiteral("横向"), QStringLiteral("纵向")};
    QTest::newRow("按钮 图片") << 1 << 10 << int(EditorKind::PictureButtons) << none;
    QTest::newRow("按钮 字体大小") << 1 << 6 << int(EditorKind::SizeList) << none;
    QTest::newRow("标签 背景颜色") << 3 << 11 << int(EditorKind::ColourList) << none;
    QTest::newRow("开关 状态") << 53 << 8 << int(EditorKind::TruthList) << none;
    QTest::newRow("时钟 时钟周期 by text") << 12 << 5 << int(EditorKind::Text) << none;
    QTest::newRow("高德地图 秘钥 by text") << 89 << 6 << int(EditorKind::Text) << none;
    QTest::newRow("高级表格 分割线颜色") << 95 << 9 << int(EditorKind::ColourList) << none;
}

void TestComponentKinds::editors()
{
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(int, editor);
    QFETCH(QStringList, options);
    const PropertyRow* found = nullptr;
    // The property is found by its grid row, not its name, so moving one within the grid means
    // updating editors_data as well as grid_rows_data.
    for (const PropertyRow& p : ::kind(kind).properties)
        if (p.grid_row == row)
            found = &p;
    QVERIFY(found);
    QCOMPARE(int(found->editor), editor);
    QCOMPARE(option_list_entries(found->options), options);
}

// The .moc include has to stay below: the Q_OBJECT class is defined in this source file, so its
// generated code must be compiled after the class definition.
QTEST_MAIN(TestComponentKinds)
#include "test_component_kinds.moc"
