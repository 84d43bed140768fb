/*
 * Checks, kind by kind, what the write-back stores for a component and what it shows in the
 * property grid. A large table gives tag fields and the expected node attributes, node text and
 * grid rows; the control's other values are fixed beforehand by set_known_model, so a row differs
 * only in kind and tag. The recurring rule is that a tag with the wrong number of fields is
 * replaced by the kind's fallback values, with a few kinds deviating. Smaller tests cover ranges,
 * colours, row locks and repeated writing, and a last loop goes through the component table
 * itself.
 */
#include <QtTest>

#include "fixtures/wb_bench.h"

using namespace qiv;
using namespace qiv::testing;


namespace {

// Must stay in step with the rectangle in set_known_model. The four numbers differ, so swapped
// attributes would show, and the left edge is negative.
const QString G = QStringLiteral("左边=-5;顶边=7;宽度=120;高度=33");
// The grid column "=attrs": rows 5 on show the attributes written after the geometry, in the
// same order.
const QString kSameAsAttributes = QStringLiteral("=attrs");

// Every control of these tables holds the same known values.
void set_known_model(DesignControl& c)
{
    c.set_geometry(QRect(-5, 7, 120, 33));
    // Kinds such as 编辑框 and 标签 store this caption as their text. A 按钮 takes its text from the tag,
    // so 文字 must not turn up there.
    c.set_caption(QStringLiteral("文字"));
    c.set_font(12, true, false);
    c.set_text_colour(colour_from_rgb(255, 0, 0));
    // Three different bytes make the channel order visible: the stored form is &HFF123456.
    c.set_back_colour(colour_from_rgb(0x12, 0x34, 0x56));
    // The pen's last argument, 0, is stored as the number but shown in the grid as 2.空心.
    c.set_pen(colour_from_rgb(1, 2, 3), 3, 0);
    // Minimum, maximum and position are given in this order, so 最大位置 is 100 and 位置 is 30.
    c.set_range(0, 100, 30);
    // This pair is what the 标签 row expects to see as 靠上右对齐.
    c.set_alignment(2, 0);
}

QString expected_grid(const QString& grid, const QString& attributes)
{
    if (grid != kSameAsAttributes)
        return grid;
    QStringList parts = attributes.split(QLatin1Char(';'));
    // For 类型=时钟;左边=-5;顶边=7;宽度=120;高度=33;时钟周期=1000 the first five parts go and 时钟周期=1000 remains. A
    // kind with geometry only leaves an empty string.
    return parts.mid(5).join(QLatin1Char(';'));  // after 类型 and the four geometry values
}

}  // namespace

class TestWriteBackKinds : public QObject {
    Q_OBJECT
private slots:
    void stores_kind_values_data();
    void stores_kind_values();
    void slider_range_and_position_data();
    void slider_range_and_position();
    void calendar_without_colour_stores_no_colour_text();
    void switch_with_another_layout_keeps_its_stored_values();
    void panel_layout_sets_row_states_data();
    void panel_layout_sets_row_states();
    void key_attribute_is_added_once();
    void every_kind_writes_all_its_properties();
};

// Explicit grid strings are needed where the grid shows a value that the node keeps as text, or
// words it differently. The other rows use the shorthand.
void TestWriteBackKinds::stores_kind_values_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("tag");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grid");  // rows 5 on

    // Font size and style come from the control and not from the tag, so this part is the same for
    // the three button rows.
    const QString button_tail = QStringLiteral(";字体大小=12;粗体=真;斜体=假;");
    // ---- 按钮, 编辑框, 标签 ----
    QTest::newRow("按钮 fields") << 1 << QStringList{"真", "确定", "a.png", "b.png", "c.png", "200", "假"}
        << "类型=按钮;" + G + button_tail + "可用=真;图片=a.png;按下图片=b.png;弹起图片=c.png;字体颜色=&HFFFF0000;透明度=200;可视=假"
        << "确定"
        << "标题=确定;字体大小=12;粗体=真;斜体=假;可用=真;图片=a.png;按下图片=b.png;弹起图片=c.png;字体颜色=&HFFFF0000;透明度=200;可视=假";
    // Two fields in place of seven: the whole tag is set aside, so 可用 is 真 although the first
    // field says 假, and the text is 按钮, not 确定.
    QTest::newRow("按钮 lost tag") << 1 << QStringList{"假", "确定"}
        << "类型=按钮;" + G + button_tail + "可用=真;图片=;按下图片=;弹起图片=;字体颜色=&HFFFF0000;透明度=255;可视=真"
        << "按钮"
        << "标题=按钮;字体大小=12;粗体=真;斜体=假;可用=真;图片=;按下图片=;弹起图片=;字体颜色=&HFFFF0000;透明度=255;可视=真";
    // A value holding "|" and an empty last value are still one field each.
    QTest::newRow("按钮 bar in caption, empty last") << 1 << QStringList{"假", "A|B", "", "", "", "255", ""}
        << "类型=按钮;" + G + button_tail + "可用=假;图片=;按下图片=;弹起图片=;字体颜色=&HFFFF0000;透明度=255;可视="
        << "A|B"
        << "标题=A|B;字体大小=12;粗体=真;斜体=假;可用=假;图片=;按下图片=;弹起图片=;字体颜色=&HFFFF0000;透明度=255;可视=";
    // The tag's order isn't the node's: the hint is the first field but the eleventh in the list
    // after the geometry's neighbours, and unknown wording such as 居中随便 is stored as it stands.
    QTest::newRow("编辑框 fields") << 2 << QStringList{"请输入", "bg.png", "假", "真", "多行输入", "居中随便", "128", "真"}
        << "类型=编辑框;" + G + ";字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;可用=真;输入方式=多行输入;对齐方式=居中随便;可停留焦点=假;提示信息=请输入;背景图片=bg.png;透明度=128;可视=真"
        << "文字"
        << "内容=文字;字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;可用=真;输入方式=多行输入;对齐方式=居中随便;可停留焦点=假;提示信息=请输入;背景图片=bg.png;透明度=128;可视=真";
    // An empty tag is also a wrong field count, so the fallbacks apply, while size, colour and
    // text still come from the control.
    QTest::newRow("编辑框 no tag") << 2 << QStringList{}
        << "类型=编辑框;" + G + ";字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;可用=真;输入方式=单行输入;对齐方式=靠上左对齐;可停留焦点=真;提示信息=;背景图片=;透明度=255;可视=真"
        << "文字"
        << "内容=文字;字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;可用=真;输入方式=单行输入;对齐方式=靠上左对齐;可停留焦点=真;提示信息=;背景图片=;透明度=255;可视=真";
    // The alignment is read from the control. The two tag fields supply only opacity and
    // visibility.
    QTest::newRow("标签 shown alignment") << 3 << QStringList{"100", "真"}
        << "类型=标签;" + G + ";对齐方式=靠上右对齐;字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;背景颜色=&HFF123456;透明度=100;可视=真"
        << "文字"
        << "标题=文字;对齐方式=靠上右对齐;字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;背景颜色=&HFF123456;透明度=100;可视=真";

    // ---- kinds 4 to 17 ----
    QTest::newRow("图片框 empty picture") << 4 << QStringList{"", "真", "1"}
        << "类型=图片框;" + G + ";背景颜色=&HFF123456;显示方式=1缩放图片;可视=真" << ""
        << "背景颜色=&HFF123456;图像=;显示方式=1缩放图片;可视=真";
    // The mode number is stored with its wording, 3 as 3居中缩放. The picture becomes the node's text
    // and appears as an attribute-like row, 图像, only in the grid.
    QTest::newRow("图片框 mode 3") << 4 << QStringList{"logo.png", "假", "3"}
        << "类型=图片框;" + G + ";背景颜色=&HFF123456;显示方式=3居中缩放;可视=假" << "logo.png"
        << "背景颜色=&HFF123456;图像=logo.png;显示方式=3居中缩放;可视=假";
    QTest::newRow("图片框 mode 2") << 4 << QStringList{"logo.png", "真", "2"}
        << "类型=图片框;" + G + ";背景颜色=&HFF123456;显示方式=2图片居中;可视=真" << "logo.png"
        << "背景颜色=&HFF123456;图像=logo.png;显示方式=2图片居中;可视=真";
    // The mode is missing, so logo.png and 假 are dropped as well and an empty picture is stored.
    QTest::newRow("图片框 two fields") << 4 << QStringList{"logo.png", "假"}
        << "类型=图片框;" + G + ";背景颜色=&HFF123456;显示方式=1缩放图片;可视=真" << ""
        << "背景颜色=&HFF123456;图像=;显示方式=1缩放图片;可视=真";
    QTest::newRow("单选框 new") << 5 << QStringList{"假", "单选框", "真", "255", "真"}
        << "类型=单选框;" + G + ";字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;背景颜色=&HFF123456;选中=假;可用=真;透明度=255;可视=真"
        << "单选框"
        << "标题=单选框;字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;背景颜色=&HFF123456;选中=假;可用=真;透明度=255;可视=真";
    // For this kind the fallback of 选中 is 真, so a tag that begins with 假 but has four fields ends
    // up checked.
    QTest::newRow("选择框 four fields") << 6 << QStringList{"假", "勾选", "假", "9"}
        << "类型=选择框;" + G + ";字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;背景颜色=&HFF123456;选中=真;可用=真;透明度=255;可视=真"
        << "选择框"
        << "标题=选择框;字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;背景颜色=&HFF123456;选中=真;可用=真;透明度=255;可视=真";
    // The node keeps the pen type as 0, where the grid shows 2.空心. The background picture is node
    // text and has its grid row before 字体大小.
    QTest::newRow("画板 hollow pen") << 7 << QStringList{"bg.png", "真"}
        << "类型=画板;" + G + ";背景颜色=&HFF123456;画笔颜色=&HFF010203;画笔粗细=3;画笔类型=0;字体大小=12;可视=真" << "bg.png"
        << "背景颜色=&HFF123456;画笔颜色=&HFF010203;画笔粗细=3;画笔类型=2.空心;背景图片=bg.png;字体大小=12;可视=真";
    QTest::newRow("密码编辑框") << 8 << QStringList{"请输入", "", "真", "真", "255", "真"}
        << "类型=密码编辑框;" + G + ";字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;可用=真;可停留焦点=真;提示信息=请输入;背景图片=;透明度=255;可视=真"
        << "文字"
        << "内容=文字;字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;可用=真;可停留焦点=真;提示信息=请输入;背景图片=;透明度=255;可视=真";
    // The tag holds a field, but this kind has nothing to store it in. The grid ends after the
    // geometry.
    QTest::newRow("手机 geometry only") << 9 << QStringList{"x"} << "类型=手机;" + G << "" << "";
    QTest::newRow("时钟") << 12 << QStringList{"1000"} << "类型=时钟;" + G + ";时钟周期=1000" << "" << kSameAsAttributes;
    // The bar isn't a separator: 1|2 is one field and is stored whole.
    QTest::newRow("时钟 bar kept whole") << 12 << QStringList{"1|2"} << "类型=时钟;" + G + ";时钟周期=1|2" << "" << kSameAsAttributes;
    // The maximum and position come from the control's range; the three tag fields supply
    // visibility and the two pictures.
    QTest::newRow("进度条") << 14 << QStringList{"真", "bar.png", ""}
        << "类型=进度条;" + G + ";最大位置=100;位置=30;可视=真;前景图片=bar.png;背景图片=" << "" << kSameAsAttributes;
    QTest::newRow("浏览框") << 15 << QStringList{"假"} << "类型=浏览框;" + G + ";可视=假" << "" << kSameAsAttributes;

    // ---- kinds 18 to 31 ----
    QTest::newRow("列表框") << 18 << QStringList{"9", "&HFFFFFFFF", "", "真"}
        << "类型=列表框;" + G + ";背景颜色=&HFF123456;字体大小=9;字体颜色=&HFFFFFFFF;背景图片=;可视=真" << "" << kSameAsAttributes;
    // One field short of four, so even the given size 9 is replaced by 14 and bg.png by an empty
    // picture.
    QTest::newRow("列表框 three fields") << 18 << QStringList{"9", "&HFF000000", "bg.png"}
        << "类型=列表框;" + G + ";背景颜色=&HFF123456;字体大小=14;字体颜色=&HFFFFFFFF;背景图片=;可视=真" << "" << kSameAsAttributes;
    QTest::newRow("单选列表框") << 19 << QStringList{"", "真"}
        << "类型=单选列表框;" + G + ";背景颜色=&HFF123456;背景图片=;可视=真" << "" << kSameAsAttributes;
    // One empty field is the right count, so 可视 is stored empty. It isn't taken for a lost tag,
    // which would give 真.
    QTest::newRow("下拉列表框 empty") << 21 << QStringList{""} << "类型=下拉列表框;" + G + ";可视=" << "" << kSameAsAttributes;
    QTest::newRow("面板") << 22 << QStringList{"", "绝对布局", "横向", "3", "3", "真"}
        << "类型=面板;" + G + ";背景颜色=&HFF123456;布局=绝对布局;方向=横向;行数=3;列数=3;可视=真" << ""
        << "背景颜色=&HFF123456;背景图片=;布局=绝对布局;方向=横向;行数=3;列数=3;可视=真";
    // Here only the missing value falls back: with five of six fields the layout, direction,
    // counts and picture are kept and just 可视 becomes 真.
    QTest::newRow("面板 picture as text, 可视 missing") << 22 << QStringList{"R.pic", "表格布局", "纵向", "2", "4"}
        << "类型=面板;" + G + ";背景颜色=&HFF123456;布局=表格布局;方向=纵向;行数=2;列数=4;可视=真" << "R.pic"
        << "背景颜色=&HFF123456;背景图片=R.pic;布局=表格布局;方向=纵向;行数=2;列数=4;可视=真";
    QTest::newRow("视频播放器") << 23 << QStringList{"真"} << "类型=视频播放器;" + G + ";可视=真" << "" << kSameAsAttributes;
    QTest::newRow("录音器 geometry only") << 24 << QStringList{} << "类型=录音器;" + G << "" << "";
    QTest::newRow("水平滑块条") << 25 << QStringList{"真", "", "", ""}
        << "类型=水平滑块条;" + G + ";最大位置=100;位置=30;可视=真;前景图片=;背景图片=;滑块图片=" << "" << kSameAsAttributes;
    QTest::newRow("相机 geometry only") << 27 << QStringList{"x", "y"} << "类型=相机;" + G << "" << "";
    // Thirteen fields are one short of the layout, and not one of the numbers 1 to 13 reaches the
    // node.
    QTest::newRow("高级列表框 thirteen fields") << 29 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}
        << "类型=高级列表框;" + G + ";背景颜色=&HFF123456;标题字体大小=9;标题字体颜色=&HFF000000;信息字体大小=6;信息字体颜色=&HFF888888;按钮字体大小=6;按钮字体颜色=&HFF000000;背景图片=;可视=真;显示按钮=真;显示图片=真;图片宽度=50;图片高度=50;按钮宽度=55;按钮高度=35"
        << "" << kSameAsAttributes;
    QTest::newRow("图片列表框 no tag") << 30 << QStringList{}
        << "类型=图片列表框;" + G + ";背景颜色=&HFF123456;字体大小=14;字体颜色=&HFFFFFFFF;列数=3;行间距=15;列间距=15;图片宽度=50;图片高度=50;背景图片=;可视=真"
        << "" << kSameAsAttributes;
    // The tag order is columns, visibility, shortened content, alignment, the same as the
    // attributes written after the background colour.
    QTest::newRow("表格") << 31 << QStringList{"4", "真", "真", "靠中居中"}
        << "类型=表格;" + G + ";背景颜色=&HFF123456;列数=4;可视=真;缩略内容=真;对齐方式=靠中居中" << "" << kSameAsAttributes;

    // ---- kinds 32 to 47 ----
    const QString rich = "类型=丰富文本框;" + G + ";字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;";
    // The grid version starts with the content row, which the node keeps as its text and not as an
    // attribute.
    const QString rich_grid = "内容=文字;字体大小=12;字体颜色=&HFFFF0000;粗体=真;斜体=假;";
    QTest::newRow("丰富文本框") << 32 << QStringList{"", "", "真", "真", "单行输入", "靠上左对齐", "真"}
        << rich + "可用=真;输入方式=单行输入;对齐方式=靠上左对齐;可停留焦点=真;提示信息=;背景图片=;可视=真" << "文字"
        << rich_grid + "可用=真;输入方式=单行输入;对齐方式=靠上左对齐;可停留焦点=真;提示信息=;背景图片=;可视=真";
    // Six of seven fields: the hint, the picture and both 假 values are all replaced by fallbacks.
    QTest::newRow("丰富文本框 six fields") << 32 << QStringList{"提示", "b.png", "假", "假", "多行输入", "x"}
        << rich + "可用=真;输入方式=单行输入;对齐方式=靠上左对齐;可停留焦点=真;提示信息=;背景图片=;可视=真" << "文字"
        << rich_grid + "可用=真;输入方式=单行输入;对齐方式=靠上左对齐;可停留焦点=真;提示信息=;背景图片=;可视=真";
    QTest::newRow("聊天框 no tag") << 33 << QStringList{}
        << "类型=聊天框;" + G + ";背景颜色=&HFF123456;时间字体大小=12;时间字体颜色=&HFFFFFFFF;时间背景颜色=&HFF888888;昵称字体大小=12;昵称字体颜色=&HFF888888;消息字体大小=14;消息字体颜色=&HFF000000;背景图片=;可视=真"
        << "" << kSameAsAttributes;
    QTest::newRow("蓝牙 geometry only") << 35 << QStringList{} << "类型=蓝牙;" + G << "" << "";
    // An empty key is a valid single field and is stored as such.
    QTest::newRow("百度定位 empty key") << 41 << QStringList{""} << "类型=百度定位;" + G + ";秘钥=" << "" << kSameAsAttributes;
    // The lone 假 doesn't survive. Visibility goes back to 真 and the channel to 0.
    QTest::newRow("有米广告 one field") << 43 << QStringList{"假"} << "类型=有米广告;" + G + ";可视=真;推广渠道号=0" << "" << kSameAsAttributes;
    // The first field, the link address, is the node's text, while 链接标题 comes from the control's
    // caption. The grid shows the two side by side.
    QTest::newRow("超级链接框") << 45 << QStringList{"http://bbs.example/a", "真"}
        << "类型=超级链接框;" + G + ";字体大小=12;背景颜色=&HFF123456;链接标题=文字;可视=真" << "http://bbs.example/a"
        << "字体大小=12;背景颜色=&HFF123456;链接标题=文字;链接地址=http://bbs.example/a;可视=真";
    QTest::newRow("GIF图片框") << 46 << QStringList{"", "真"}
        << "类型=GIF图片框;" + G + ";背景颜色=&HFF123456;可视=真" << "" << "背景颜色=&HFF123456;图像=;可视=真";
    // Like the 面板 and unlike the 图片框, this kind keeps its picture when only the visibility is
    // missing.
    QTest::newRow("GIF图片框 可视 missing") << 46 << QStringList{"anim.gif"}
        << "类型=GIF图片框;" + G + ";背景颜色=&HFF123456;可视=真" << "anim.gif" << "背景颜色=&HFF123456;图像=anim.gif;可视=真";

    // ---- kinds 48 to 63 ----
    QTest::newRow("饼状图") << 48 << QStringList{"假"} << "类型=饼状图;" + G + ";可视=假" << "" << kSameAsAttributes;
    QTest::newRow("数据报 geometry only") << 51 << QStringList{} << "类型=数据报;" + G << "" << "";
    QTest::newRow("开关") << 53 << QStringList{"R.switch_on", "R.switch_off", "R.switch_slider", "假", "真"}
        << "类型=开关;" + G + ";开启图片=R.switch_on;关闭图片=R.switch_off;滑块图片=R.switch_slider;状态=假;可视=真" << "" << kSameAsAttributes;
    // A 开关 has no fallbacks: with four fields its own attributes aren't written at all. On this
    // bare node that leaves only the geometry.
    QTest::newRow("开关 four fields") << 53 << QStringList{"a", "b", "c", "真"} << "类型=开关;" + G << "" << "";
    // An empty field and a missing tag both give 假 here, in contrast to kinds such as 下拉列表框, where
    // an empty field is stored empty.
    QTest::newRow("万普支付 empty") << 54 << QStringList{""} << "类型=万普支付;" + G + ";使用微信支付=假" << "" << kSameAsAttributes;
    QTest::newRow("万普支付 no tag") << 54 << QStringList{} << "类型=万普支付;" + G + ";使用微信支付=假" << "" << kSameAsAttributes;
    QTest::newRow("万普支付 真") << 54 << QStringList{"真"} << "类型=万普支付;" + G + ";使用微信支付=真" << "" << kSameAsAttributes;
    // Twelve of thirteen fields give the fallback sizes 14 and 12. The next row has the full
    // thirteen, and its size 9 is kept.
    QTest::newRow("分组列表框 twelve fields") << 56 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}
        << "类型=分组列表框;" + G + ";背景颜色=&HFF123456;分组标题字体大小=14;分组标题字体颜色=&HFF000000;分组信息字体大小=12;分组信息字体颜色=&HFF888888;子项标题字体大小=14;子项标题字体颜色=&HFF000000;子项信息字体大小=12;子项信息字体颜色=&HFF888888;子项按钮字体大小=12;子项按钮字体颜色=&HFF000000;背景图片=;可视=真;显示子项按钮=真"
        << "" << kSameAsAttributes;
    // The final 假 shows that the thirteenth field is read and not covered by the fallback 真.
    QTest::newRow("分组列表框 new tag kept") << 56 << QStringList{"9", "&HFF000000", "9", "&HFF888888", "9", "&HFF000000", "9", "&HFF888888", "9", "&HFF000000", "", "真", "假"}
        << "类型=分组列表框;" + G + ";背景颜色=&HFF123456;分组标题字体大小=9;分组标题字体颜色=&HFF000000;分组信息字体大小=9;分组信息字体颜色=&HFF888888;子项标题字体大小=9;子项标题字体颜色=&HFF000000;子项信息字体大小=9;子项信息字体颜色=&HFF888888;子项按钮字体大小=9;子项按钮字体颜色=&HFF000000;背景图片=;可视=真;显示子项按钮=假"
        << "" << kSameAsAttributes;
    QTest::newRow("日历 empty") << 59 << QStringList{""} << "类型=日历;" + G + ";背景颜色=&HFF123456;可视=" << "" << kSameAsAttributes;

    // ---- kinds 64 to 83 ----
    QTest::newRow("腾讯互联 empty key") << 67 << QStringList{""} << "类型=腾讯互联;" + G + ";秘钥=" << "" << kSameAsAttributes;
    QTest::newRow("短信 geometry only") << 71 << QStringList{} << "类型=短信;" + G << "" << "";
    QTest::newRow("水平滚动框") << 80 << QStringList{"假"} << "类型=水平滚动框;" + G + ";可视=假" << "" << kSameAsAttributes;

    // ---- kinds 84 to 96 ----
    QTest::newRow("下拉刷新列表框 thirteen fields") << 84 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}
        << "类型=下拉刷新列表框;" + G + ";背景颜色=&HFF123456;标题字体大小=9;标题字体颜色=&HFF000000;信息字体大小=6;信息字体颜色=&HFF888888;按钮字体大小=6;按钮字体颜色=&HFF000000;背景图片=;可视=真;显示按钮=真;显示图片=真;图片宽度=50;图片高度=50;按钮宽度=55;按钮高度=35"
        << "" << kSameAsAttributes;
    // All fourteen fields are present with distinct values, so a shifted index would show. The
    // empty picture in the seventh place still counts as a field.
    QTest::newRow("下拉刷新列表框 empty picture") << 84 << QStringList{"10", "&HFF111111", "8", "&HFF222222", "7", "&HFF333333", "", "假", "假", "真", "40", "41", "42", "43"}
        << "类型=下拉刷新列表框;" + G + ";背景颜色=&HFF123456;标题字体大小=10;标题字体颜色=&HFF111111;信息字体大小=8;信息字体颜色=&HFF222222;按钮字体大小=7;按钮字体颜色=&HFF333333;背景图片=;可视=假;显示按钮=假;显示图片=真;图片宽度=40;图片高度=41;按钮宽度=42;按钮高度=43"
        << "" << kSameAsAttributes;
    // Two fields of the same form, told apart by giving them opposite values.
    QTest::newRow("时间轴") << 85 << QStringList{"假", "真"} << "类型=时间轴;" + G + ";背景颜色=&HFF123456;显示图片=假;可视=真" << "" << kSameAsAttributes;
    QTest::newRow("高德地图") << 89 << QStringList{"", "真"} << "类型=高德地图;" + G + ";可视=真;秘钥=" << "" << kSameAsAttributes;
    // A key alone doesn't match the layout of two fields, so key123 is dropped and an empty key is
    // stored.
    QTest::newRow("高德地图 one field") << 89 << QStringList{"key123"} << "类型=高德地图;" + G + ";可视=真;秘钥=" << "" << kSameAsAttributes;
    QTest::newRow("融云通讯 empty key") << 90 << QStringList{""} << "类型=融云通讯;" + G + ";秘钥=" << "" << kSameAsAttributes;
    QTest::newRow("滑动面板") << 92 << QStringList{"假"} << "类型=滑动面板;" + G + ";可视=假" << "" << kSameAsAttributes;
    // Ten fields are taken as another layout, so the fallbacks are stored. The table's background
    // colour still comes from the control.
    QTest::newRow("高级表格 ten fields") << 95 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}
        << "类型=高级表格;" + G + ";表头背景颜色=&HFF00A2E8;表头字体颜色=&HFFFFFFFF;表头字体大小=12;最大字长=5;分割线颜色=&HFF888888;分割线宽度=3;拉伸列=2;显示图片=真;单元格字体颜色=&HFF000000;单元格字体大小=9;背景颜色=&HFF123456;可视=真"
        << "" << kSameAsAttributes;
    QTest::newRow("微信支付 geometry only") << 96 << QStringList{} << "类型=微信支付;" + G << "" << "";
}

void TestWriteBackKinds::stores_kind_values()
{
    QFETCH(int, kind);
    QFETCH(QStringList, tag);
    QFETCH(QString, attributes);
    QFETCH(QString, text);
    QFETCH(QString, grid);

    WriteBackBench bench;
    DesignControl& c = bench.add_bare(kind, QStringLiteral("件"));
    set_known_model(c);
    c.set_tag_fields(tag);
    // Kept for the comparison at the end. The write-back reads the tag but must not repair it.
    const TagFields before = c.tag_fields();

    const WriteBackResult result = bench.write_back(QStringLiteral("件"));
    QVERIFY2(result.written, qPrintable(result.error));
    const QString node = WriteBackBench::node(QStringLiteral("件"));
    QCOMPARE(bench.attributes(node), attributes);
    QCOMPARE(bench.project.window_tree.text(node), text);

    // Rows 0 to 4 always show the name and the control's real geometry; nothing below the
    // kind's rows is written.
    QCOMPARE(grid_rows_from(result.grid, 0).section(QLatin1Char(';'), 0, 4),
             QStringLiteral("名称=件;左边=-5;顶边=7;宽度=120;高度=33"));
    QCOMPARE(grid_rows_from(result.grid, 5), expected_grid(grid, attributes));
    // Rows are counted by semicolons: 时钟周期=1000 has none, which makes 5 + 0 + 1 = 6 rows, the last
    // one being row 5. A test value therefore can't contain a semicolon itself.
    const int expected_rows = 5 + (expected_grid(grid, attributes).isEmpty() ? 0 : int(expected_grid(grid, attributes).count(QLatin1Char(';'))) + 1);
    QCOMPARE(last_grid_row(result.grid), expected_rows - 1);
    // The row list ends exactly at the last used row, with no empty rows behind it.
    QCOMPARE(result.grid.rows.size(), qsizetype(expected_rows));
    // The write-back never changes the tag, also where fallbacks were stored in its place.
    QCOMPARE(c.tag_fields(), before);
    QVERIFY(!bench.project.project_modified);
}

void TestWriteBackKinds::slider_range_and_position_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("stored_maximum");
    QTest::addColumn<QString>("stored_position");

    // The horizontal slider is the plain case: the range is stored as the control holds it.
    QTest::newRow("水平滑块条") << 25 << 0 << 100 << 30 << "100" << "30";
    // The vertical slider holds its range negated: the grid's values come back positive.
    QTest::newRow("垂直滑块条") << 26 << -100 << 0 << -30 << "100" << "30";
    // The sign is turned and nothing is clamped: a position of 20 beyond the maximum of 0 comes
    // out as -20, and the minimum of -50 as a maximum of 50.
    QTest::newRow("垂直滑块条 positive position") << 26 << -50 << 0 << 20 << "50" << "-20";
    // A position one past the maximum is stored as 251 and not cut to 250.
    QTest::newRow("进度条") << 14 << 0 << 250 << 251 << "250" << "251";
}

void TestWriteBackKinds::slider_range_and_position()
{
    QFETCH(int, kind);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, position);
    QFETCH(QString, stored_maximum);
    QFETCH(QString, stored_position);

    WriteBackBench bench;
    DesignControl& c = bench.add_bare(kind, QStringLiteral("条"));
    c.set_geometry(QRect(1, 2, 200, 20));
    c.set_range(minimum, maximum, position);
    // The field count has to fit the kind, three for the 进度条 and four for the sliders, so that the
    // tag is read as the kind's own layout.
    c.set_tag_fields(kind == 14 ? TagFields{"真", "", ""} : TagFields{"真", "", "", ""});
    const WriteBackResult result = bench.write_back(QStringLiteral("条"));
    QVERIFY(result.written);
    const QString node = WriteBackBench::node(QStringLiteral("条"));
    QCOMPARE(bench.project.window_tree.attribute(node, QStringLiteral("最大位置")), stored_maximum);
    QCOMPARE(bench.project.window_tree.attribute(node, QStringLiteral("位置")), stored_position);
    // Rows 5 and 6 are the first below the geometry. Checking the label makes sure that the value
    // in row 5 is the maximum.
    QCOMPARE(result.grid.label(5), QStringLiteral("最大位置"));
    QCOMPARE(result.grid.value(5), stored_maximum);
    QCOMPARE(result.grid.value(6), stored_position);
}

void TestWriteBackKinds::calendar_without_colour_stores_no_colour_text()
{
    WriteBackBench bench;
    DesignControl& c = bench.add_bare(59, QStringLiteral("日历1"));
    // A control without a colour still has to give a well-formed value: zero alpha and zero colour
    // bytes, in the node and in the grid.
    c.set_back_colour(kNoColour);
    c.set_tag_fields({"真"});
    const WriteBackResult result = bench.write_back(QStringLiteral("日历1"));
    QCOMPARE(bench.project.window_tree.attribute(WriteBackBench::node(QStringLiteral("日历1")), QStringLiteral("背景颜色")),
             QStringLiteral("&H00000000"));
    QCOMPARE(result.grid.value(5), QStringLiteral("&H00000000"));
    QCOMPARE(result.grid.value(6), QStringLiteral("真"));
}

void TestWriteBackKinds::switch_with_another_layout_keeps_its_stored_values()
{
    WriteBackBench bench;
    DesignControl& c = bench.add_bare(53, QStringLiteral("开关1"));
    const QString node = WriteBackBench::node(QStringLiteral("开关1"));
    c.set_tag_fields({"on.png", "off.png", "slider.png", "真", "真"});
    // This first write puts the five attributes on the node, so the later steps have stored values
    // to replace or to keep.
    QVERIFY(bench.write_back(QStringLiteral("开关1")).written);
    // An empty last value and a value with "|" are five fields still, stored one by one.
    c.set_tag_fields({"on|1.png", "off.png", "slider.png", "真", ""});
    QVERIFY(bench.write_back(QStringLiteral("开关1")).written);
    QCOMPARE(bench.project.window_tree.attribute(node, QStringLiteral("开启图片")), QStringLiteral("on|1.png"));
    QCOMPARE(bench.project.window_tree.attribute(node, QStringLiteral("可视")), QString());

    c.set_geometry(QRect(9, 9, 50, 20));
    // Two fields don't match the switch's five. The new rectangle is stored, but the five
    // attributes keep what the previous write left, including on|1.png and the empty 可视.
    c.set_tag_fields({"a", "b"});
    const WriteBackResult result = bench.write_back(QStringLiteral("开关1"));
    QCOMPARE(bench.attributes(node),
             QStringLiteral("类型=开关;左边=9;顶边=9;宽度=50;高度=20;开启图片=on|1.png;关闭图片=off.png;滑块图片=slider.png;状态=真;可视="));
    // The grid stops after the height, since the values left on the node aren't shown.
    QCOMPARE(last_grid_row(result.grid), 4);
}

void TestWriteBackKinds::panel_layout_sets_row_states_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("direction_locked");
    QTest::addColumn<bool>("counts_locked");

    // A linear layout uses the direction, so that row stays open, while the row and column counts
    // are locked. A table layout is the opposite.
    QTest::newRow("线性布局") << "线性布局" << false << true;
    QTest::newRow("表格布局") << "表格布局" << true << false;
    QTest::newRow("单帧布局") << "单帧布局" << true << true;
    QTest::newRow("绝对布局") << "绝对布局" << true << true;
    // A layout name that isn't recognised locks nothing, so no row becomes unreachable.
    QTest::newRow("other text") << "网格布局" << false << false;
}

void TestWriteBackKinds::panel_layout_sets_row_states()
{
    QFETCH(QString, layout);
    QFETCH(bool, direction_locked);
    QFETCH(bool, counts_locked);

    WriteBackBench bench;
    DesignControl& c = bench.add_bare(22, QStringLiteral("面板1"));
    // The layout is the second field. The other five are the same in every case, so the locks
    // depend on it alone.
    c.set_tag_fields({"", layout, "横向", "3", "3", "真"});
    const WriteBackResult result = bench.write_back(QStringLiteral("面板1"));
    // Below the geometry the panel shows colour, picture and layout in rows 5 to 7, then the
    // direction in row 8 and the two counts in rows 9 and 10.
    QCOMPARE(result.grid.state(8).read_only, direction_locked);
    QCOMPARE(result.grid.state(9).read_only, counts_locked);
    QCOMPARE(result.grid.state(10).read_only, counts_locked);
    QCOMPARE(result.grid.state(8).label_colour, direction_locked ? kGridReadOnlyColour : kGridLabelColour);
    QCOMPARE(result.grid.state(10).value_colour, counts_locked ? kGridReadOnlyColour : kGridValueColour);
    // The locks are set row by row: the geometry stays editable for a component.
    QVERIFY(!result.grid.state(1).read_only);
}

void TestWriteBackKinds::key_attribute_is_added_once()
{
    WriteBackBench bench;
    DesignControl& c = bench.add_bare(67, QStringLiteral("腾讯互联1"));
    const QString node = WriteBackBench::node(QStringLiteral("腾讯互联1"));
    // Two writes with different keys: the first creates 秘钥 on the node, the second has to find it
    // and replace its value.
    c.set_tag_fields({"K1"});
    bench.write_back(QStringLiteral("腾讯互联1"));
    c.set_tag_fields({"K2"});
    bench.write_back(QStringLiteral("腾讯互联1"));
    // A count of 1 rules out a second attribute of the same name, which would also make the saved
    // XML invalid.
    QCOMPARE(bench.project.window_tree.attribute_names(node).count(QStringLiteral("秘钥")), 1);
    QCOMPARE(bench.project.window_tree.attribute(node, QStringLiteral("秘钥")), QStringLiteral("K2"));
}

// Whatever the tag holds, every attribute of a kind's table (except 类型) is stored or, for a
// switch with another layout, deliberately left: nothing of a kind is silently forgotten.
void TestWriteBackKinds::every_kind_writes_all_its_properties()
{
    // The loop runs over the component table, so a kind added there is checked without a new test
    // row.
    for (const KindRow& row : component_kinds().rows()) {
        WriteBackBench bench;
        DesignControl& c = bench.add_bare(row.kind_id, QStringLiteral("件"));
        TagFields tag;
        // The tag gets the field count of the kind's own row, filled with v1, v2 and so on. That
        // keeps the switch on its storing path, where a different count would leave its attributes
        // out.
        for (int i = 0; i < row.tag_field_count(); ++i)
            tag.append(QStringLiteral("v%1").arg(i + 1));
        c.set_tag_fields(tag);
        QVERIFY(bench.write_back(QStringLiteral("件")).written);
        const QString node = WriteBackBench::node(QStringLiteral("件"));
        for (const PropertyRow& p : row.properties) {
            // Properties bound elsewhere, such as those kept as the node's text, have no attribute
            // to look for and are passed over.
            if (p.binding == Binding::Attribute)
                QVERIFY2(bench.project.window_tree.has_attribute(node, p.attribute.toString()),
                         qPrintable(row.type_name.toString() + QLatin1Char(' ') + p.attribute.toString()));
        }
    }
}

// Makes the program's entry point; each private slot above runs as a test, and a slot ending in
// _data supplies the rows for the one without that ending.
QTEST_MAIN(TestWriteBackKinds)
#include "test_write_back_kinds.moc"
