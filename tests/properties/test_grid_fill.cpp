/*
 * Checks what compute_property_grid_fill works out for a component kind and an item name: the
 * labels, values, locks and editors of the grid rows, and the entries of the event list. The tests
 * build a window tree and a library tree in memory through Trees or load them from fixture files,
 * put them into a PropertyGridInput and compare the returned PropertyGridFill. Rows 0 to 4 hold
 * name, position and size; the rows from 5 on depend on the kind. Values come from the item's node
 * in the window tree, events from a class node in the library tree.
 */
#include <QtTest>

#include "common/xml_tree.h"
#include "properties/grid_colours.h"
#include "properties/property_grid_fill.h"
#include "fixtures/grid_input.h"

using namespace qiv;

// Lets GridRowState be the type of a test data column. The macro has to stand outside any
// namespace, so it comes before the anonymous one.
Q_DECLARE_METATYPE(GridRowState)

namespace {

// The macro must expand to a string literal, since QStringLiteral accepts nothing else. File names
// are appended with a leading slash.
const QString kFixtures = QStringLiteral(QIV_TEST_FIXTURES);

// The rows from 5 on of every built-in kind, as the product lays them out; "#" marks the row
// that shows the node's text.
struct KindLayout {
    // The number given to the fill as the selected kind. Kind 0, the window, is not in the table
    // because window_layout covers it.
    int kind;
    const char* type;
    // Comma-separated UTF-8 labels in row order. An empty string means that the kind ends after
    // row 4, and at most one label carries the "#".
    const char* rows;
};

// The position in the list gives the row. For 画板 the first label 背景颜色 is row 5, so 画笔类型, the
// fourth, is row 8 and 背景图片 is row 9; canvas_pen_style relies on these numbers. Moving a label
// here therefore also concerns the tests that name rows by number.
const KindLayout kLayouts[] = {
    {1, "按钮", "标题#,字体大小,粗体,斜体,可用,图片,按下图片,弹起图片,字体颜色,透明度,可视"},
    {2, "编辑框", "内容#,字体大小,字体颜色,粗体,斜体,可用,输入方式,对齐方式,可停留焦点,提示信息,背景图片,透明度,可视"},
    {3, "标签", "标题#,对齐方式,字体大小,字体颜色,粗体,斜体,背景颜色,透明度,可视"},
    {4, "图片框", "背景颜色,图像#,显示方式,可视"},
    {5, "单选框", "标题#,字体大小,字体颜色,粗体,斜体,背景颜色,选中,可用,透明度,可视"},
    {6, "选择框", "标题#,字体大小,字体颜色,粗体,斜体,背景颜色,选中,可用,透明度,可视"},
    {7, "画板", "背景颜色,画笔颜色,画笔粗细,画笔类型,背景图片#,字体大小,可视"},
    {8, "密码编辑框", "内容#,字体大小,字体颜色,粗体,斜体,可用,可停留焦点,提示信息,背景图片,透明度,可视"},
    {9, "手机", ""},
    {10, "位置传感器", ""},
    {11, "方向传感器", ""},
    {12, "时钟", "时钟周期"},
    {13, "加速度传感器", ""},
    {14, "进度条", "最大位置,位置,可视,前景图片,背景图片"},
    {15, "浏览框", "可视"},
    {16, "进度框", "可视"},
    {17, "进度圈", "可视"},
    {18, "列表框", "背景颜色,字体大小,字体颜色,背景图片,可视"},
    {19, "单选列表框", "背景颜色,背景图片,可视"},
    {20, "多选列表框", "背景颜色,背景图片,可视"},
    {21, "下拉列表框", "可视"},
    {22, "面板", "背景颜色,背景图片#,布局,方向,行数,列数,可视"},
    {23, "视频播放器", "可视"},
    {24, "录音器", ""},
    {25, "水平滑块条", "最大位置,位置,可视,前景图片,背景图片,滑块图片"},
    {26, "垂直滑块条", "最大位置,位置,可视,前景图片,背景图片,滑块图片"},
    {27, "相机", ""},
    {28, "系统设置", ""},
    {29, "高级列表框", "背景颜色,标题字体大小,标题字体颜色,信息字体大小,信息字体颜色,按钮字体大小,按钮字体颜色,背景图片,可视,显示按钮,显示图片,图片宽度,图片高度,按钮宽度,按钮高度"},
    {30, "图片列表框", "背景颜色,字体大小,字体颜色,列数,行间距,列间距,图片宽度,图片高度,背景图片,可视"},
    {31, "表格", "背景颜色,列数,可视,缩略内容,对齐方式"},
    {32, "丰富文本框", "内容#,字体大小,字体颜色,粗体,斜体,可用,输入方式,对齐方式,可停留焦点,提示信息,背景图片,可视"},
    {33, "聊天框", "背景颜色,时间字体大小,时间字体颜色,时间背景颜色,昵称字体大小,昵称字体颜色,消息字体大小,消息字体颜色,背景图片,可视"},
    {34, "语音", ""},
    {35, "蓝牙", ""},
    {36, "下载器", ""},
    {37, "客户", ""},
    {38, "FTP操作", ""},
    {39, "二维码", ""},
    {40, "WIFI管理", ""},
    {41, "百度定位", "秘钥"},
    {42, "多线程", ""},
    {43, "有米广告", "可视,推广渠道号"},
    {44, "服务器", ""},
    {45, "超级链接框", "字体大小,背景颜色,链接标题,链接地址#,可视"},
    {46, "GIF图片框", "背景颜色,图像#,可视"},
    {47, "数据库", ""},
    {48, "饼状图", "可视"},
    {49, "柱状图", "可视"},
    {50, "折线图", "可视"},
    {51, "数据报", ""},
    {52, "距离传感器", ""},
    {53, "开关", "开启图片,关闭图片,滑块图片,状态,可视"},
    {54, "万普支付", "使用微信支付"},
    {55, "音效播放器", ""},
    {56, "分组列表框", "背景颜色,分组标题字体大小,分组标题字体颜色,分组信息字体大小,分组信息字体颜色,子项标题字体大小,子项标题字体颜色,子项信息字体大小,子项信息字体颜色,子项按钮字体大小,子项按钮字体颜色,背景图片,可视,显示子项按钮"},
    {57, "高级播放器", "可视"},
    {58, "百度积分墙", ""},
    {59, "日历", "背景颜色,可视"},
    {60, "系统广播", ""},
    {61, "易积分广告", ""},
    {62, "光线传感器", ""},
    {63, "摄像框", "可视"},
    {64, "lua脚本", ""},
    {65, "事件监听器", ""},
    {66, "讯飞语音", ""},
    {67, "腾讯互联", "秘钥"},
    {68, "百度推送", ""},
    {69, "微信分享", ""},
    {70, "人脸识别", ""},
    {71, "短信", ""},
    {72, "电话簿", ""},
    {73, "状态栏通知", ""},
    {74, "文件浏览框", ""},
    {75, "MySQL数据库", ""},
    {76, "系统闹钟", ""},
    {77, "XML解析", ""},
    {78, "XML合成", ""},
    {79, "活动栏", ""},
    {80, "水平滚动框", "可视"},
    {81, "垂直滚动框", "可视"},
    {82, "友盟更新", ""},
    {83, "友盟统计", ""},
    {84, "下拉刷新列表框", "背景颜色,标题字体大小,标题字体颜色,信息字体大小,信息字体颜色,按钮字体大小,按钮字体颜色,背景图片,可视,显示按钮,显示图片,图片宽度,图片高度,按钮宽度,按钮高度"},
    {85, "时间轴", "背景颜色,显示图片,可视"},
    {86, "百度播放器", ""},
    {87, "NFC", ""},
    {88, "滑动页面框", "可视"},
    {89, "高德地图", "可视,秘钥"},
    {90, "融云通讯", "秘钥"},
    {91, "短信验证", ""},
    {92, "滑动面板", "可视"},
    {93, "图片下载器", ""},
    {94, "融云会话列表框", "可视"},
    {95, "高级表格", "表头背景颜色,表头字体颜色,表头字体大小,最大字长,分割线颜色,分割线宽度,拉伸列,显示图片,单元格字体颜色,单元格字体大小,背景颜色,可视"},
    {96, "微信支付", ""},
};
// Without this check a dropped entry would go unnoticed, as its kind would simply not be tested.
static_assert(std::size(kLayouts) == 96);

// A window tree with the window 主窗口 and, for tests that need one, a component node.
struct Trees {
    XmlTree windows;
    XmlTree library;
    // Parents are created before their children because add_child names the parent by its path.
    // Afterwards components can be hung under 窗口/主窗口/组件 and classes under 类库/青柚核心类库.
    Trees()
    {
        windows.create(QStringLiteral("窗口"));
        windows.add_child(QStringLiteral("窗口"), QStringLiteral("主窗口"), QStringLiteral("标题"));
        windows.add_child(QStringLiteral("窗口/主窗口"), QStringLiteral("组件"));
        library.create(QStringLiteral("类库"));
        library.add_child(QStringLiteral("类库"), QStringLiteral("青柚核心类库"), QStringLiteral("0"));
    }
    // Returns the path of the new node, which add_attribute needs to address it. The text becomes
    // the node's own text, not an attribute.
    QString add_component(const QString& name, const QString& text = {})
    {
        windows.add_child(QStringLiteral("窗口/主窗口/组件"), name, text);
        return QStringLiteral("窗口/主窗口/组件/") + name;
    }
    // Tests add their nodes and attributes before this call. node_text_and_missing_values calls it
    // again after each addition to get a fresh result.
    PropertyGridFill fill(int kind, const QString& name) const
    {
        return compute_property_grid_fill(grid_test::main_window_input(kind, name, windows, &library));
    }
};

// Takes the labels in the order of the rows list and ignores the row number each entry carries;
// every_kind checks separately that the two agree.
QStringList labels_of(const PropertyGridFill& fill)
{
    QStringList labels;
    for (const GridFillRow& r : fill.rows)
        labels.append(r.label);
    return labels;
}

}  // namespace

class TestGridFill : public QObject {
    Q_OBJECT

private slots:
    void colours();
    // Qt Test pairs a slot ending in _data with the test of the same name, so the two must be
    // renamed together.
    void every_kind_data();
    void every_kind();
    void window_layout_data();
    void window_layout();
    void picture_box_display_default_data();
    void picture_box_display_default();
    void canvas_pen_style_data();
    void canvas_pen_style();
    void panel_rows_by_layout_data();
    void panel_rows_by_layout();
    void node_text_and_missing_values();
    void no_current_item();
    void kind_below_zero_keeps_texts();
    void event_list_data();
    void event_list();
    void library_component_data();
    void library_component();
    void editors_of_rows();
};

void TestGridFill::colours()
{
    // These constants keep blue in the third byte, so the dark blue of the labels has 0x80 there
    // and zero in the two lower bytes.
    QCOMPARE(colour_from_colorref(kGridLabelColour), QColor(0, 0, 128));
    QCOMPARE(colour_from_colorref(kGridReadOnlyColour), QColor(128, 128, 128));
    QCOMPARE(colour_from_colorref(kGridValueColour), QColor(0, 0, 0));
    // Red is the low byte; the top byte is not a colour.
    QCOMPARE(colour_from_colorref(0x00A2E8u), QColor(0xE8, 0xA2, 0x00));
    QCOMPARE(colour_from_colorref(0xFF0000FFu), QColor(255, 0, 0));
}

void TestGridFill::every_kind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("rows");
    // Skipping empty parts turns the empty string of a kind without extra rows into an empty list.
    // A plain split would give one empty label and so expect a sixth row.
    for (const KindLayout& k : kLayouts)
        QTest::newRow(k.type) << k.kind << QString::fromUtf8(k.type)
                              << QString::fromUtf8(k.rows).split(u',', Qt::SkipEmptyParts);
}

// Every attribute of the node holds "=" and its name, the node text "文本", so each value cell
// shows where its value came from. 类型 and a stray attribute must not show.
void TestGridFill::every_kind()
{
    QFETCH(int, kind);
    QFETCH(QString, type);
    QFETCH(QStringList, rows);

    Trees t;
    const QString node = t.add_component(type + QStringLiteral("1"), QStringLiteral("文本"));
    QStringList labels{QStringLiteral("名称"), QStringLiteral("左边"), QStringLiteral("顶边"),
                       QStringLiteral("宽度"), QStringLiteral("高度")};
    // Row 0 shows the item name handed to the fill, not an attribute, so its value is set here and
    // the geometry loop starts at 1.
    QStringList values{type + QStringLiteral("1")};
    for (int r = 1; r <= 4; ++r)
        values.append(QStringLiteral("=") + labels[r]);
    // The label is copied on purpose: "#" is removed from the copy while rows keeps it, and the
    // attribute loop below still looks for it there.
    for (QString label : rows) {
        const bool text_row = label.endsWith(u'#');
        label.remove(u'#');
        labels.append(label);
        values.append(text_row ? QStringLiteral("文本") : QStringLiteral("=") + label);
    }
    // The node gets no 名称 attribute and none for the "#" row. For 按钮, 字体大小 is stored as "=字体大小"
    // but 标题 is left out, so a fill that read 标题 as an attribute would show an empty cell instead
    // of 文本.
    for (int r = 1; r < labels.size(); ++r)
        if (!rows.contains(labels[r] + u'#'))
            t.windows.add_attribute(node, labels[r], QStringLiteral("=") + labels[r]);
    t.windows.add_attribute(node, QStringLiteral("类型"), type);
    t.windows.add_attribute(node, QStringLiteral("多余"), QStringLiteral("x"));
    // The pen style is shown as one of two texts, never as stored.
    const qsizetype pen = labels.indexOf(QStringLiteral("画笔类型"));
    // The attribute holds "=画笔类型", which is not exactly "1", so the second text is expected. Kinds
    // without this row give -1 and are left alone.
    if (pen >= 0)
        values[pen] = QStringLiteral("2.空心");

    // The child's text 7 is what makes it an event. It must then appear in the event list behind
    // two blanks, the form of an entry without a handler mark.
    const QString event_node = QStringLiteral("类库/青柚核心类库/") + type;
    t.library.add_child(QStringLiteral("类库/青柚核心类库"), type, QStringLiteral("4"));
    t.library.add_child(event_node, type + QStringLiteral("事件"), QStringLiteral("7"));

    const PropertyGridFill fill = t.fill(kind, type + QStringLiteral("1"));
    QVERIFY(fill.writes_texts);
    // Has to come before the loop: labels and values were built in step, so equal labels also
    // guarantee that values[r] stays in range.
    QCOMPARE(labels_of(fill), labels);
    for (int r = 0; r < fill.rows.size(); ++r) {
        QCOMPARE(fill.rows[r].row, r);
        QCOMPARE(fill.rows[r].value, values[r]);
    }
    // No kind but the window and the panel locks a row, and the panel only by a known layout.
    for (int r = 0; r < 35; ++r)
        QCOMPARE(fill.state(r), kNormalRowState);
    QCOMPARE(fill.event_items, QStringList{QStringLiteral("  ") + type + QStringLiteral("事件")});
    QCOMPARE(fill.selected_name, type + QStringLiteral("1"));
}

void TestGridFill::window_layout_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("values");
    // A null string compares equal to an empty one in QCOMPARE, so these cells only have to be
    // empty.
    const QString none;
    QTest::newRow("all attributes") << QStringLiteral("主窗口")
        << QStringList{QStringLiteral("主窗口"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("480"),
                       QStringLiteral("800"), QStringLiteral("主窗口标题"), QStringLiteral("&HFFFFFFFF"),
                       QStringLiteral("bg.png"), QStringLiteral("2平铺图片"), QStringLiteral("真")};
    // A missing attribute brings in the default, here 1缩放图片 and 假.
    QTest::newRow("display and scroll missing") << QStringLiteral("窗口2")
        << QStringList{QStringLiteral("窗口2"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("320"),
                       QStringLiteral("480"), QStringLiteral("第二个窗口"), none, none,
                       QStringLiteral("1缩放图片"), QStringLiteral("假")};
    // An attribute that is present but empty stays empty. The defaults depend on whether the
    // attribute exists, not on whether it has text.
    QTest::newRow("display and scroll empty") << QStringLiteral("窗口3")
        << QStringList{QStringLiteral("窗口3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("320"),
                       QStringLiteral("480"), none, none, none, none, none};
    // Left and top show 0 even without a node, while width and height are empty. The two defaults
    // appear as for missing attributes.
    QTest::newRow("no such window node") << QStringLiteral("窗口9")
        << QStringList{QStringLiteral("窗口9"), QStringLiteral("0"), QStringLiteral("0"), none, none, none, none,
                       none, QStringLiteral("1缩放图片"), QStringLiteral("假")};
}

void TestGridFill::window_layout()
{
    QFETCH(QString, window);
    QFETCH(QStringList, values);
    XmlTree windows, library;
    QVERIFY(windows.load_file(kFixtures + QStringLiteral("/grid_windows.xml")));
    QVERIFY(library.load_file(kFixtures + QStringLiteral("/grid_library_tree.xml")));
    // The input is filled by hand because the window itself is the item here: its name goes in
    // both as the item and as the current window, and it changes with each data row.
    PropertyGridInput in;
    in.selected_component_kind = 0;
    in.item_name = window;
    in.current_window_name = window;
    in.window_tree = &windows;
    in.library_tree = &library;
    const PropertyGridFill fill = compute_property_grid_fill(in);

    QCOMPARE(labels_of(fill), (QStringList{QStringLiteral("名称"), QStringLiteral("左边"), QStringLiteral("顶边"),
                                           QStringLiteral("宽度"), QStringLiteral("高度"), QStringLiteral("标题"),
                                           QStringLiteral("背景颜色"), QStringLiteral("背景图片"),
                                           QStringLiteral("显示方式"), QStringLiteral("可否滚动")}));
    for (int r = 0; r < values.size(); ++r)
        QCOMPARE(fill.value(r), values[r]);
    QCOMPARE(fill.state(0), kNormalRowState);
    // A window's position and size are locked, but its name in row 0 is not.
    for (int r = 1; r <= 4; ++r)
        QCOMPARE(fill.state(r), kLockedRowState);
    for (int r = 5; r < 35; ++r)
        QCOMPARE(fill.state(r), kNormalRowState);
    // The window has ten rows, 0 to 9. Asking for one beyond them gives a null pointer, so callers
    // of row have to expect that.
    QCOMPARE(fill.row(10), nullptr);
}

void TestGridFill::picture_box_display_default_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("picture");
    // Only the missing attribute is replaced by 1缩放图片. An empty one is shown as empty and a stored
    // one unchanged, the same rule as for the window's display row.
    QTest::newRow("missing") << QStringLiteral("图片框1") << QStringLiteral("1缩放图片") << QStringLiteral("a.png");
    QTest::newRow("present but empty") << QStringLiteral("图片框2") << QString() << QStringLiteral("b.png");
    QTest::newRow("stored") << QStringLiteral("图片框3") << QStringLiteral("3居中缩放") << QString();
}

void TestGridFill::picture_box_display_default()
{
    QFETCH(QString, name);
    QFETCH(QString, display);
    QFETCH(QString, picture);
    XmlTree windows;
    QVERIFY(windows.load_file(kFixtures + QStringLiteral("/grid_windows.xml")));
    const PropertyGridFill fill = compute_property_grid_fill(grid_test::main_window_input(4, name, windows));
    // Five common rows and four of its own: 背景颜色 in 5, 图像 in 6, 显示方式 in 7 and 可视 in 8.
    QCOMPARE(fill.rows.size(), 9);
    QCOMPARE(fill.label(6), QStringLiteral("图像"));
    QCOMPARE(fill.value(6), picture);
    QCOMPARE(fill.label(7), QStringLiteral("显示方式"));
    QCOMPARE(fill.value(7), display);
}

void TestGridFill::canvas_pen_style_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // Only the exact text "1" gives 1.实心; everything else ends in 2.空心. Nothing is trimmed, so a
    // blank before or after the digit is enough to change the result.
    QTest::newRow("1") << true << QStringLiteral("1") << QStringLiteral("1.实心");
    QTest::newRow("2") << true << QStringLiteral("2") << QStringLiteral("2.空心");
    QTest::newRow("0") << true << QStringLiteral("0") << QStringLiteral("2.空心");
    QTest::newRow("blank before") << true << QStringLiteral(" 1") << QStringLiteral("2.空心");
    QTest::newRow("blank after") << true << QStringLiteral("1 ") << QStringLiteral("2.空心");
    // The shown text is not a valid stored one: writing 1.实心 back into the attribute would turn
    // the pen to 2.空心. An editor of this row has to store the bare digit.
    QTest::newRow("shown text") << true << QStringLiteral("1.实心") << QStringLiteral("2.空心");
    QTest::newRow("empty") << true << QString() << QStringLiteral("2.空心");
    QTest::newRow("missing") << false << QString() << QStringLiteral("2.空心");
}

void TestGridFill::canvas_pen_style()
{
    QFETCH(bool, present);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    Trees t;
    const QString node = t.add_component(QStringLiteral("画板1"), QStringLiteral("bg.png"));
    // Leaving the attribute out and adding it empty are separate cases, though for the pen both
    // must give the same text.
    if (present)
        t.windows.add_attribute(node, QStringLiteral("画笔类型"), stored);
    const PropertyGridFill fill = t.fill(7, QStringLiteral("画板1"));
    QCOMPARE(fill.label(8), QStringLiteral("画笔类型"));
    QCOMPARE(fill.value(8), shown);
    QCOMPARE(fill.value(9), QStringLiteral("bg.png"));
}

void TestGridFill::panel_rows_by_layout_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<GridRowState>("direction");
    QTest::addColumn<GridRowState>("counts");
    // The direction column stands for row 8, the counts column for rows 9 and 10. The linear
    // layout leaves the direction open and locks the counts, the table layout does the reverse,
    // and the other two known layouts lock all three.
    QTest::newRow("线性布局") << true << QStringLiteral("线性布局") << kNormalRowState << kLockedRowState;
    QTest::newRow("表格布局") << true << QStringLiteral("表格布局") << kLockedRowState << kNormalRowState;
    QTest::newRow("单帧布局") << true << QStringLiteral("单帧布局") << kLockedRowState << kLockedRowState;
    QTest::newRow("绝对布局") << true << QStringLiteral("绝对布局") << kLockedRowState << kLockedRowState;
    // Layout names are compared exactly. With a trailing blank the text is unknown, and an
    // unknown, empty or missing layout locks nothing.
    QTest::newRow("blank after a layout") << true << QStringLiteral("表格布局 ") << kNormalRowState << kNormalRowState;
    QTest::newRow("other text") << true << QStringLiteral("网格布局") << kNormalRowState << kNormalRowState;
    QTest::newRow("empty") << true << QString() << kNormalRowState << kNormalRowState;
    QTest::newRow("missing") << false << QString() << kNormalRowState << kNormalRowState;
}

void TestGridFill::panel_rows_by_layout()
{
    QFETCH(bool, present);
    QFETCH(QString, layout);
    QFETCH(GridRowState, direction);
    QFETCH(GridRowState, counts);
    Trees t;
    const QString node = t.add_component(QStringLiteral("面板1"));
    if (present)
        t.windows.add_attribute(node, QStringLiteral("布局"), layout);
    const PropertyGridFill fill = t.fill(22, QStringLiteral("面板1"));
    // The layout is shown as stored even when it is unknown, trailing blank included.
    QCOMPARE(fill.value(7), layout);
    QCOMPARE(fill.state(8), direction);
    QCOMPARE(fill.state(9), counts);
    QCOMPARE(fill.state(10), counts);
    // All panel rows but the three that depend on the layout; 11 is 可视, the last one.
    for (int r : {0, 1, 2, 3, 4, 5, 6, 7, 11})
        QCOMPARE(fill.state(r), kNormalRowState);
    QCOMPARE(fill.label(8), QStringLiteral("方向"));
    QCOMPARE(fill.label(9), QStringLiteral("行数"));
    QCOMPARE(fill.label(10), QStringLiteral("列数"));
}

// The hyperlink's address is the node text, its caption an attribute; a key row keeps its
// label when the key is missing; no kind but the picture box fills in a missing value.
void TestGridFill::node_text_and_missing_values()
{
    Trees t;
    const QString link = t.add_component(QStringLiteral("超级链接框1"));
    t.windows.add_attribute(link, QStringLiteral("链接标题"), QStringLiteral("青柚论坛"));
    // This attribute has the same name as the row but must not be shown. The node has no text, so
    // the cell stays empty, which proves that the attribute is not used as a fallback either.
    t.windows.add_attribute(link, QStringLiteral("链接地址"), QStringLiteral("http://attribute"));
    PropertyGridFill fill = t.fill(45, QStringLiteral("超级链接框1"));
    QCOMPARE(fill.value(7), QStringLiteral("青柚论坛"));
    QCOMPARE(fill.label(8), QStringLiteral("链接地址"));
    QCOMPARE(fill.value(8), QString());

    t.add_component(QStringLiteral("高德地图1"));
    fill = t.fill(89, QStringLiteral("高德地图1"));
    QCOMPARE(fill.rows.size(), 7);
    QCOMPARE(fill.label(6), QStringLiteral("秘钥"));
    QCOMPARE(fill.value(6), QString());

    const QString button = t.add_component(QStringLiteral("按钮1"), QStringLiteral("确定"));
    // Row 6 has an empty attribute and rows 7 to 15 have none at all. Both must give an empty
    // cell.
    t.windows.add_attribute(button, QStringLiteral("字体大小"), QString());
    fill = t.fill(1, QStringLiteral("按钮1"));
    QCOMPARE(fill.value(5), QStringLiteral("确定"));
    for (int r = 6; r <= 15; ++r)
        QCOMPARE(fill.value(r), QString());
}

// Without a current item in the component combo the node path names no node: every value is
// empty, a row's default still shows.
void TestGridFill::no_current_item()
{
    Trees t;
    const QString node = t.add_component(QStringLiteral("图片框1"), QStringLiteral("a.png"));
    t.windows.add_attribute(node, QStringLiteral("宽度"), QStringLiteral("100"));
    // The tree does hold a picture box with a width of 100 and a picture. An empty name must not
    // end up at that node, so rows 3 and 6 are expected empty while row 7 shows its default.
    const PropertyGridFill fill = t.fill(4, QString());
    QVERIFY(fill.writes_texts);
    QCOMPARE(fill.rows.size(), 9);
    QCOMPARE(fill.value(0), QString());
    QCOMPARE(fill.value(3), QString());
    QCOMPARE(fill.value(6), QString());
    QCOMPARE(fill.value(7), QStringLiteral("1缩放图片"));
    QCOMPARE(fill.selected_name, QString());
}

void TestGridFill::kind_below_zero_keeps_texts()
{
    Trees t;
    // With writes_texts false the result carries no rows or events, and the name is still passed
    // through. The states are set nevertheless for rows 0 to 4 and 8 to 10, which include the rows
    // a window (1 to 4) or a panel (8 to 10) can lock, so a lock from an earlier selection does
    // not stay behind.
    const PropertyGridFill fill = t.fill(-1, QStringLiteral("按钮1"));
    QVERIFY(!fill.writes_texts);
    QVERIFY(fill.rows.isEmpty());
    QVERIFY(fill.event_items.isEmpty());
    // The resets still run.
    for (int r : {0, 1, 2, 3, 4, 8, 9, 10})
        QVERIFY(fill.states.contains(r));
    QCOMPARE(fill.selected_name, QStringLiteral("按钮1"));
}

void TestGridFill::event_list_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("items");
    // Only children whose text is exactly 7 are listed, and they keep the order of the tree;
    // sorting them would break this case.
    QTest::newRow("window: only exact 7, in tree order")
        << 0 << QStringList{QStringLiteral("  创建完毕"), QStringLiteral("  按下某键"), QStringLiteral("  被双击")};
    QTest::newRow("class node without events") << 22 << QStringList{};
    // A class that is not in the library tree gives an empty list, just like one without events.
    QTest::newRow("class node missing") << 1 << QStringList{};
}

void TestGridFill::event_list()
{
    QFETCH(int, kind);
    QFETCH(QStringList, items);
    XmlTree windows, library;
    QVERIFY(windows.load_file(kFixtures + QStringLiteral("/grid_windows.xml")));
    QVERIFY(library.load_file(kFixtures + QStringLiteral("/grid_library_tree.xml")));
    // The item stays 主窗口 even for kinds 22 and 1, so it is the kind that decides which class
    // supplies the events.
    const PropertyGridInput in = grid_test::main_window_input(kind, QStringLiteral("主窗口"), windows, &library);
    QCOMPARE(compute_property_grid_fill(in).event_items, items);
}

void TestGridFill::library_component_data()
{
    QTest::addColumn<QStringList>("palette");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("extra_values");
    QTest::addColumn<QStringList>("events");
    // Kinds above the 96 built-in ones are resolved through this list of palette entries.
    const QStringList palette{QStringLiteral("取消选中"), QStringLiteral("单名"), QStringLiteral("地图"),
                              QStringLiteral("空名")};
    QTest::newRow("both custom names") << palette << 98 << QStringList{QStringLiteral("频道"), QStringLiteral("级别")}
                                       << QStringList{QStringLiteral("c1"), QStringLiteral("5")}
                                       << QStringList{QStringLiteral("  定位完毕")};
    // The second custom name is not shown on its own: without the first there are no extra rows.
    QTest::newRow("second name only") << palette << 97 << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("no 工程.ini") << palette << 99 << QStringList{} << QStringList{} << QStringList{};
    // Four palette entries do not reach as far as 120. An unknown kind is no failure; it still
    // gets the five common rows, without extra rows or events.
    QTest::newRow("no palette row") << palette << 120 << QStringList{} << QStringList{} << QStringList{};
}

void TestGridFill::library_component()
{
    QFETCH(QStringList, palette);
    QFETCH(int, kind);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, extra_values);
    QFETCH(QStringList, events);
    XmlTree windows, library;
    QVERIFY(windows.load_file(kFixtures + QStringLiteral("/grid_windows.xml")));
    QVERIFY(library.load_file(kFixtures + QStringLiteral("/grid_library_tree.xml")));
    PropertyGridInput in = grid_test::main_window_input(kind, QStringLiteral("地图1"), windows, &library);
    // The input keeps only a pointer to kinds, so this object has to live until the fill is
    // computed.
    const LibraryKinds kinds = grid_test::library_kinds_of(kFixtures + QStringLiteral("/grid_program"), palette);
    in.libraries = &kinds;
    const PropertyGridFill fill = compute_property_grid_fill(in);

    QCOMPARE(fill.rows.size(), 5 + labels.size());
    // Name and geometry come from the item's node in the window tree, so they are the same in all
    // four cases, whether or not the library is found.
    QCOMPARE(fill.value(0), QStringLiteral("地图1"));
    QCOMPARE(fill.value(2), QStringLiteral("80"));
    QCOMPARE(fill.value(3), QStringLiteral("320"));
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(fill.label(5 + i), labels[i]);
        QCOMPARE(fill.value(5 + i), extra_values[i]);
    }
    QCOMPARE(fill.event_items, events);
    for (int r = 0; r < 35; ++r)
        QCOMPARE(fill.state(r), kNormalRowState);
}

// The editors subsystem 7 places come with the rows.
void TestGridFill::editors_of_rows()
{
    Trees t;
    t.add_component(QStringLiteral("面板1"));
    // The panel has no attributes here, so the editors follow from kind and row alone, not from a
    // stored value.
    PropertyGridFill fill = t.fill(22, QStringLiteral("面板1"));
    QCOMPARE(fill.row(5)->editor, EditorKind::ColourList);
    QCOMPARE(fill.row(6)->editor, EditorKind::PictureButtons);
    QCOMPARE(fill.row(7)->options, OptionList::Layout);
    QCOMPARE(fill.row(8)->options, OptionList::Direction);
    QCOMPARE(fill.row(11)->editor, EditorKind::TruthList);
    // Row numbers mean something else for each kind: row 8 was the panel's direction and is now
    // the window's display mode.
    fill = t.fill(0, QStringLiteral("主窗口"));
    QCOMPARE(fill.row(8)->options, OptionList::WindowDisplay);
    QCOMPARE(fill.row(9)->editor, EditorKind::TruthList);
    QCOMPARE(fill.row(0)->editor, EditorKind::Text);
}

// This main creates only a QCoreApplication, which is enough for trees, strings and QColor. A test
// that needs a widget would require QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestGridFill)
#include "test_grid_fill.moc"
