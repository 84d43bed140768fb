/*
 * Checks copy and paste of components and windows through clipboard files, from the XML on disk to
 * the designer's state. A Bench holds a project with one window, a designer and recorders for the
 * calls a paste makes. For a component paste, put_component() writes the clipboard, paste() reads
 * it, and the tests compare the new node, the design control, the combo entry and the selection.
 * The copy tests run the other way: they set the selection or the current window first, since
 * copying works from that, and then read the clipboard file back.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <pugixml.hpp>
#include <limits>

#include "common/ini_file.h"
#include "common/xml_tree.h"
#include "designer/component_clipboard.h"
#include "designer/component_factory.h"
#include "designer/component_kinds.h"
#include "designer/designer_state.h"
#include "designer/library_kinds.h"
#include "designer/surface_menu_rules.h"
#include "designer/tag_string.h"

using namespace qiv;

namespace {

// The smallest project tree the tests work on: one real window, 主窗口, beside the placeholder nodes
// 窗口 and 组件. The placeholders count as taken names and are copied along with a window. 代码 has a
// value here so that a window paste can be seen to empty it.
const char kWindowTree[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<窗口><窗口 说明=\"这是一个空白的节点\"/>"
    "<主窗口 左边=\"0\" 顶边=\"0\" 宽度=\"480\" 高度=\"800\" 背景颜色=\"&amp;HFFFFFFFF\" 背景图片=\"\" 代码=\"主窗口代码\" "
    "显示方式=\"1缩放图片\" 可否滚动=\"假\">主窗口<组件><组件 说明=\"这是一个空白的节点\"/></组件></主窗口></窗口>\n";

// "a=1;b=2" as attribute pairs in order.
QList<std::pair<QString, QString>> pairs(const QString& text)
{
    QList<std::pair<QString, QString>> out;
    // Splitting an empty text gives one empty part, which would become an attribute without a
    // name. For the same reason a text handed to pairs() must not end in a semicolon.
    if (text.isEmpty())
        return out;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        // The cut is made at the first equals sign, so a value may hold further ones. A value
        // cannot hold a semicolon, because the text was split there already.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        out.append({part.left(eq), part.mid(eq + 1)});
    }
    return out;
}

// The reverse of pairs(): the attributes of a node as one text in their stored order. Comparing
// such texts checks names, values and order together, and shows an attribute too many as well as
// one missing.
QString listed_attributes(const XmlTree& tree, const QString& path)
{
    QStringList parts;
    for (const QString& name : tree.attribute_names(path))
        parts << name + QLatin1Char('=') + tree.attribute(path, name);
    return parts.join(QLatin1Char(';'));
}

// One recorded call to add_combo_item. After a paste, image is expected to be the kind id and data
// the id of the new design control.
struct ComboItem {
    QString text;
    int image = 0;
    int data = 0;
};

// A project with one open window 主窗口, a designer and a program folder of its own.
struct Bench {
    // Two separate folders: the clipboard files go under program, while work is the project's own
    // folder, where picture names are looked up. Keeping them apart lets a test see that a paste
    // leaves the project folder empty.
    QTemporaryDir program;
    QTemporaryDir work;
    Project project;
    Designer designer;
    LibraryKinds libraries;
    QList<ComboItem> combo;
    // -1 means that no entry has been selected yet. handles and grid_fills record in the same way
    // what the paste asked of the user interface.
    int combo_current = -1;
    int grid_fills = 0;
    QRect handles;

    Bench()
    {
        // A fixture that does not load would make the later checks meaningless, so the run ends
        // here instead of failing one test after another.
        if (!project.window_tree.load_bytes(QByteArray(kWindowTree)))
            qFatal("window tree fixture does not load");
        project.project_open = true;
        project.project_work_folder = work.path();
        project.current_window_name = QStringLiteral("主窗口");
    }
    QString folder() const { return program.path(); }
    QString node(const QString& name) const { return QStringLiteral("窗口/主窗口/组件/") + name; }

    // Recorders in place of the real user interface. The lambdas hold this Bench by pointer, so
    // the sinks are for use while it lives. Selecting the last item takes the index from the
    // recorded list, which is right just when the paste has added its item before it selects.
    PasteSinks sinks()
    {
        PasteSinks s;
        s.add_combo_item = [this](const QString& text, int image, int data) { combo.append({text, image, data}); };
        s.select_last_combo_item = [this] { combo_current = int(combo.size()) - 1; };
        s.place_selection_handles = [this](const QRect& r) { handles = r; };
        s.fill_property_grid = [this] { ++grid_fills; };
        return s;
    }
    // The default point (96, 16) is the 左边 and 顶边 written into kPreview and kRectangle; change
    // them together. The clipboard file has to be written before this call.
    PasteResult paste(const QPoint& at = QPoint(96, 16))
    {
        return paste_component(project, designer, folder(), &libraries, at, sinks());
    }

    // The component clipboard holding one component.
    void put_component(const QString& name, const QString& text, const QString& attributes)
    {
        // The file format of the component clipboard: a root 组件 with the component as its one
        // child. The attributes are added in the order of the text, so a test can give them in
        // another order than the one a paste stores.
        XmlTree clip;
        clip.create(QStringLiteral("组件"));
        QVERIFY(clip.add_child(QStringLiteral("组件"), name, text));
        for (const auto& [key, value] : pairs(attributes))
            clip.add_attribute(QStringLiteral("组件/") + name, key, value);
        // The program folder is a new, empty temporary folder, so workspace has to be made before
        // a file can be saved into it. copy_component() and copy_window() need no such help.
        QDir().mkpath(folder() + QStringLiteral("/workspace"));
        QVERIFY(clip.save_file(component_clipboard_path(folder())));
    }
    // Writes the bytes as they are, without going through XmlTree, so that text which is not
    // well-formed XML can reach the paste. The file is closed, and so flushed, when f goes out of
    // scope.
    void put_clipboard_bytes(const QByteArray& bytes)
    {
        QDir().mkpath(folder() + QStringLiteral("/workspace"));
        QFile f(component_clipboard_path(folder()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// A missing file and an empty one give the same empty result. Where the difference matters, the
// caller checks that the bytes are not empty before it compares them.
QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The nine stored geometry texts of a paste at (96, 16) of a clipboard 宽度 "80.9", 高度 "-3.5":
// the design control is placed 80 x 0 (no negative size is shown), the rectangle is 80 x -3.
const QString kPreview = QStringLiteral("左边=96;顶边=16;宽度=80;高度=0");
// The fraction is cut toward zero, -3.5 to -3, and the sign is kept. This is the number as read,
// before the limits of a control on screen apply to it.
const QString kRectangle = QStringLiteral("左边=96;顶边=16;宽度=80;高度=-3");
// 左边 5 and 顶边 7 differ from the paste point on purpose: a paste that took its place from the
// clipboard would show at once. The closing semicolon lets further attributes be appended.
const QString kClipSize = QStringLiteral("左边=5;顶边=7;宽度=80.9;高度=-3.5;");

// Kinds that store nothing beyond the rectangle and 类型 and have an empty tag. The rows built from
// this list hand over 字体大小 and 可视 as well, and expect both to be dropped.
const char* const kNonVisual[] = {"语音", "蓝牙", "下载器", "客户", "FTP操作", "二维码", "WIFI管理", "多线程", "服务器",
                                  "数据库", "数据报", "距离传感器", "音效播放器", "百度积分墙", "系统广播", "易积分广告",
                                  "光线传感器", "lua脚本", "事件监听器", "讯飞语音", "百度推送", "微信分享", "人脸识别",
                                  "短信", "电话簿", "状态栏通知", "文件浏览框", "MySQL数据库", "系统闹钟", "XML解析",
                                  "XML合成", "活动栏", "友盟更新", "友盟统计", "百度播放器", "NFC", "短信验证",
                                  "图片下载器", "微信支付"};
// Kinds shown as a fixed picture, and whether their geometry is stored from the rectangle.
const std::pair<const char*, bool> kFixedPicture[] = {
    {"浏览框", false}, {"进度框", false}, {"进度圈", false}, {"下拉列表框", false}, {"视频播放器", false},
    {"饼状图", true}, {"柱状图", true}, {"折线图", true}, {"高级播放器", false}, {"摄像框", false},
    {"水平滚动框", false}, {"垂直滚动框", false}, {"滑动页面框", false}, {"滑动面板", false}, {"融云会话列表框", false}};

// This text and the two after it serve as clipboard input and as expected result at once. Their
// order must therefore be the stored order, and their colours must already be in upper case, or
// the comparison fails.
const char kAdvancedListAttributes[] =
    "背景颜色=&HFFC0C0C0;标题字体大小=9;标题字体颜色=&HFF000000;信息字体大小=9;信息字体颜色=&HFF888888;按钮字体大小=9;"
    "按钮字体颜色=&HFF000000;背景图片=;可视=真;显示按钮=真;显示图片=真;图片宽度=50;图片高度=50;按钮宽度=55;按钮高度=35";
const char kGroupedListAttributes[] =
    "背景颜色=&HFFC0C0C0;分组标题字体大小=9;分组标题字体颜色=&HFF000000;分组信息字体大小=9;分组信息字体颜色=&HFF888888;"
    "子项标题字体大小=9;子项标题字体颜色=&HFF000000;子项信息字体大小=9;子项信息字体颜色=&HFF888888;子项按钮字体大小=9;"
    "子项按钮字体颜色=&HFF000000;背景图片=;可视=真;显示子项按钮=真";
const char kChatAttributes[] =
    "背景颜色=&HFFC0C0C0;时间字体大小=6;时间字体颜色=&HFFFFFFFF;时间背景颜色=&HFF888888;昵称字体大小=6;昵称字体颜色=&HFF888888;"
    "消息字体大小=9;消息字体颜色=&HFF000000;背景图片=;可视=真";
// 背景颜色 and 可视 are left out here and added by the row of 高级表格, since that row gives the background
// colour in lower case to see that it is stored unchanged.
const char kAdvancedGridAttributes[] =
    "表头背景颜色=&HFF00A2E8;表头字体颜色=&HFFFFFFFF;表头字体大小=12;最大字长=5;分割线颜色=&HFF888888;分割线宽度=3;"
    "拉伸列=2;显示图片=真;单元格字体颜色=&HFF000000;单元格字体大小=9";

}  // namespace

// The tests that need a project build a Bench of their own, so they share no state and can run
// alone or in any order.
class TestComponentClipboard : public QObject {
    Q_OBJECT
private slots:
    void every_kind_pastes_its_node_and_tag_data();
    void every_kind_pastes_its_node_and_tag();
    void pasted_looks_follow_the_clipboard();
    void a_library_component_pastes_with_empty_custom_values();
    void rejected_clipboards_change_nothing_data();
    void rejected_clipboards_change_nothing();
    void free_names_fill_the_gaps();
    void clipboard_numbers_data();
    void clipboard_numbers();
    void huge_sizes_are_bounded_on_screen_only();
    void picture_names_resolve_inside_the_work_folder();
    void the_pasted_component_is_the_selection();
    void a_copied_component_pastes_as_it_was_created();
    void copy_component_keeps_text_and_attribute_order();
    void copy_window_holds_only_that_window();
    void a_failed_copy_keeps_the_older_file_data();
    void a_failed_copy_keeps_the_older_file();
    void window_paste_names_and_sizes();
};

// One row for a kind, holding a clipboard and the three results expected of it: node text, stored
// attributes and tag. A new kind that can be pasted needs a row here. The attributes marked in the
// rows by odd values show which texts are normalised, which are kept as read and which are
// dropped.
void TestComponentClipboard::every_kind_pastes_its_node_and_tag_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");         // clipboard node text
    QTest::addColumn<QString>("attributes");   // clipboard attributes after 类型
    QTest::addColumn<QString>("node_text");
    QTest::addColumn<QString>("stored");       // the new node's attributes in order
    QTest::addColumn<QString>("tag");
    const auto row = [](const QString& type, const QString& text, const QString& attrs, const QString& node_text,
                        const QString& stored, const QString& tag) {
        // The values go in by position and must follow the order of the columns above. The type is
        // also the row's name, so a failure names the kind.
        QTest::newRow(type.toUtf8().constData()) << type << text << attrs << node_text << stored << tag;
    };
    const QString P = kPreview, R = kRectangle;
    // 粗体=true becomes 假 because nothing but 真 counts as true. 额外 is unknown to the kind and is
    // dropped. The colour keeps its lower case here, unlike in the label row below.
    row("按钮", "确定", "字体大小=12;粗体=true;斜体=真;可用=假;图片=R.none;按下图片=a.png;弹起图片=;字体颜色=&hff00ff00;透明度=200;可视=假;额外=x",
        "确定", P + ";类型=按钮;字体大小=12;粗体=假;斜体=真;可用=假;图片=R.none;按下图片=a.png;弹起图片=;字体颜色=&hff00ff00;透明度=200;可视=假",
        "假|确定|R.none|a.png||200|假");
    // An empty 斜体 reads as 假. The font colour is parsed and written again, which gives it upper
    // case, and by the same way &H00123456 means no colour and comes back as &H00000000.
    row("标签", "你好", "对齐方式=靠下右对齐;字体大小=10;字体颜色=&hff0000ff;粗体=真;斜体=;背景颜色=&H00123456;透明度=100;可视=真",
        "你好", P + ";类型=标签;对齐方式=靠下右对齐;字体大小=10;字体颜色=&HFF0000FF;粗体=真;斜体=假;背景颜色=&H00000000;透明度=100;可视=真",
        "100|真");
    // One clipboard for the three text box kinds, so that the rows show what each leaves out. 背景颜色
    // is dropped by the three of them, 透明度 by 丰富文本框, and 输入方式 and 对齐方式 by 密码编辑框.
    const QString text_box = "字体大小=11;字体颜色=&hff112233;粗体=假;斜体=假;可用=真;输入方式=多行输入;对齐方式=靠下居中;可停留焦点=假;提示信息=请输入;背景图片=bg.png;透明度=255;可视=真;背景颜色=&HFF000000";
    row("编辑框", "内容", text_box, "内容",
        P + ";类型=编辑框;字体大小=11;字体颜色=&HFF112233;粗体=假;斜体=假;可用=真;输入方式=多行输入;对齐方式=靠下居中;可停留焦点=假;提示信息=请输入;背景图片=bg.png;透明度=255;可视=真",
        "请输入|bg.png|假|真|多行输入|靠下居中|255|真");
    row("丰富文本框", "内容", text_box, "内容",
        P + ";类型=丰富文本框;字体大小=11;字体颜色=&HFF112233;粗体=假;斜体=假;可用=真;输入方式=多行输入;对齐方式=靠下居中;可停留焦点=假;提示信息=请输入;背景图片=bg.png;可视=真",
        "请输入|bg.png|假|真|多行输入|靠下居中|真");
    row("密码编辑框", "内容", text_box, "内容",
        P + ";类型=密码编辑框;字体大小=11;字体颜色=&HFF112233;粗体=假;斜体=假;可用=真;可停留焦点=假;提示信息=请输入;背景图片=bg.png;透明度=255;可视=真",
        "请输入|bg.png|假|真|255|真");
    // 选中 is appended last in the clipboard but stored between 背景颜色 and 可用: the stored order
    // belongs to the kind and does not follow the clipboard.
    const QString choice = "字体大小=9;字体颜色=&HFF000000;粗体=真;斜体=假;背景颜色=&hffffffff;可用=假;透明度=255;可视=真;";
    row("单选框", "男", choice + "选中=真", "男",
        P + ";类型=单选框;字体大小=9;字体颜色=&HFF000000;粗体=真;斜体=假;背景颜色=&HFFFFFFFF;选中=真;可用=假;透明度=255;可视=真",
        "真|男|假|255|真");
    // 选中 is stored as text without being judged: 1 stays 1 in the node and in the tag, where
    // 粗体=true on the button was turned into 假.
    row("选择框", "男", choice + "选中=1", "男",
        P + ";类型=选择框;字体大小=9;字体颜色=&HFF000000;粗体=真;斜体=假;背景颜色=&HFFFFFFFF;选中=1;可用=假;透明度=255;可视=真",
        "1|男|假|255|真");
    // The address is the node text and the first field of the tag, while the title is an
    // attribute. The font colour and 粗体 are not kept for this kind.
    row("超级链接框", "http://a.cn", "链接标题=论坛;字体大小=14;背景颜色=&hff010203;可视=真;字体颜色=&HFF000000;粗体=真", "http://a.cn",
        P + ";类型=超级链接框;链接标题=论坛;字体大小=14;背景颜色=&HFF010203;可视=真", "http://a.cn|真");
    // The node keeps the full text 2图片居中, the tag just its number, 2.
    row("图片框", "R.bg", "背景颜色=&hff0088ff;显示方式=2图片居中;可视=真", "R.bg",
        P + ";类型=图片框;背景颜色=&HFF0088FF;显示方式=2图片居中;可视=真", "R.bg|真|2");
    row("GIF图片框", "a.gif", "背景颜色=&hff0088ff;可视=假", "a.gif", P + ";类型=GIF图片框;背景颜色=&HFF0088FF;可视=假", "a.gif|假");
    // 画笔粗细 is read as a whole number, so 3.9 is stored as 3. The pen attributes and the font size
    // stay in the node and do not enter the tag.
    row("画板", "R.back", "背景颜色=&HFF0088FF;画笔颜色=&hff00ff00;画笔粗细=3.9;画笔类型=2;字体大小=14;可视=真", "R.back",
        P + ";类型=画板;背景颜色=&HFF0088FF;画笔颜色=&HFF00FF00;画笔粗细=3;画笔类型=2;字体大小=14;可视=真", "R.back|真");
    row("面板", "p.png", "背景颜色=&HFF0088FF;布局=线性布局;方向=纵向;行数=2;列数=4;可视=真", "p.png",
        P + ";类型=面板;背景颜色=&HFF0088FF;布局=线性布局;方向=纵向;行数=2;列数=4;可视=真", "p.png|线性布局|纵向|2|4|真");
    // The clipboard's node text x is dropped: this kind has no text of its own.
    row("开关", "x", "开启图片=R.on;关闭图片=R.off;滑块图片=R.s;状态=真;可视=真", "",
        P + ";类型=开关;开启图片=R.on;关闭图片=R.off;滑块图片=R.s;状态=真;可视=真", "R.on|R.off|R.s|真|真");
    // For the bars 最大位置 and 位置 are stored ahead of 类型, and 进度条 leaves out 滑块图片. The tags end in a
    // separator, which stands for an empty last field.
    const QString bar = "最大位置=200;位置=20;可视=真;前景图片=f.png;背景图片=b.png;滑块图片=t.png";
    row("进度条", "x", bar, "", P + ";最大位置=200;位置=20;类型=进度条;可视=真;前景图片=f.png;背景图片=b.png", "真|f.png|b.png|");
    row("水平滑块条", "x", bar, "", P + ";最大位置=200;位置=20;类型=水平滑块条;可视=真;前景图片=f.png;背景图片=b.png;滑块图片=t.png", "真|f.png|b.png|t.png|");
    row("垂直滑块条", "x", bar, "", P + ";最大位置=200;位置=20;类型=垂直滑块条;可视=真;前景图片=f.png;背景图片=b.png;滑块图片=t.png", "真|f.png|b.png|t.png|");
    // The node text is the name of the kind whatever the clipboard holds, and the size comes from
    // the rectangle, so the height is stored as -3 rather than 0.
    row("表格", "x", "背景颜色=&hffffffff;列数=4;可视=真;缩略内容=真;对齐方式=靠中居中", "表格",
        R + ";类型=表格;背景颜色=&HFFFFFFFF;列数=4;可视=真;缩略内容=真;对齐方式=靠中居中", "4|真|真|靠中居中");
    row("聊天框", "x", kChatAttributes, "聊天框", R + ";类型=聊天框;" + kChatAttributes, "6|&HFFFFFFFF|&HFF888888|6|&HFF888888|9|&HFF000000||真");
    row("日历", "x", "背景颜色=&hff0000ff;可视=假", "", P + ";类型=日历;背景颜色=&HFF0000FF;可视=假", "假");
    row("时间轴", "x", "背景颜色=&hffffffff;显示图片=真;可视=真", "时间轴", P + ";类型=时间轴;背景颜色=&HFFFFFFFF;显示图片=真;可视=真", "真|真");
    // The background is written back as read, in lower case, since this kind does not pass it
    // through the colour conversion. Neither it nor 可视 and the grid's own values are reordered,
    // and the tag leaves the background out.
    row("高级表格", "x", QString(kAdvancedGridAttributes) + ";背景颜色=&hff123456;可视=真", "",
        P + ";类型=高级表格;" + kAdvancedGridAttributes + ";背景颜色=&hff123456;可视=真",
        "&HFF00A2E8|&HFFFFFFFF|12|5|&HFF888888|3|2|真|&HFF000000|9|真");
    row("列表框", "x", "背景颜色=&hff000000;字体大小=9;字体颜色=&HFFFFFFFF;背景图片=;可视=真", "列表框",
        P + ";类型=列表框;背景颜色=&HFF000000;字体大小=9;字体颜色=&HFFFFFFFF;背景图片=;可视=真", "9|&HFFFFFFFF||真");
    for (const char* t : {"单选列表框", "多选列表框"})
        row(t, "x", "背景颜色=&HFF000000;背景图片=b.png;可视=假", t, P + ";类型=" + t + ";背景颜色=&HFF000000;背景图片=b.png;可视=假", "b.png|假");
    for (const char* t : {"高级列表框", "下拉刷新列表框"})
        row(t, "x", kAdvancedListAttributes, t, P + ";类型=" + t + ";" + kAdvancedListAttributes,
            "9|&HFF000000|9|&HFF888888|9|&HFF000000||真|真|真|50|50|55|35");
    // The tag skips 背景颜色, and the empty 背景图片 still takes its place as an empty field between 50
    // and 真. Dropping it would shift the fields behind it.
    row("图片列表框", "x", "背景颜色=&HFF000000;字体大小=9;字体颜色=&HFFFFFFFF;列数=3;行间距=15;列间距=15;图片宽度=50;图片高度=50;背景图片=;可视=真",
        "图片列表框", R + ";类型=图片列表框;背景颜色=&HFF000000;字体大小=9;字体颜色=&HFFFFFFFF;列数=3;行间距=15;列间距=15;图片宽度=50;图片高度=50;背景图片=;可视=真",
        "9|&HFFFFFFFF|3|15|15|50|50||真");
    row("分组列表框", "x", kGroupedListAttributes, "分组列表框", P + ";类型=分组列表框;" + kGroupedListAttributes,
        "9|&HFF000000|9|&HFF888888|9|&HFF000000|9|&HFF888888|9|&HFF000000||真|真");
    // 可视 is the one clipboard attribute kept beside the type. The flag in the table decides
    // between the two geometry texts.
    for (const auto& [t, rectangle] : kFixedPicture)
        row(t, "t", "可视=假;字体大小=9", "", (rectangle ? R : P) + ";类型=" + t + ";可视=假", "假");
    // The spaces around the key and the | inside it must come through unchanged in node and tag,
    // although | separates the fields in the tags of other kinds.
    for (const char* t : {"百度定位", "腾讯互联", "融云通讯"})
        row(t, "t", "秘钥= k|ey ;字体大小=9", "", R + ";类型=" + t + ";秘钥= k|ey ", " k|ey ");
    row("有米广告", "", "可视=假;推广渠道号=0", "", R + ";类型=有米广告;可视=假;推广渠道号=0", "假|0");
    // No attributes beyond size and type: 使用微信支付 is then stored as 假 instead of being left out.
    row("万普支付", "", "", "", R + ";类型=万普支付;使用微信支付=假", "假");
    // A missing 秘钥 is stored as an empty attribute. The tag has the two values the other way round
    // from the node, 秘钥 first and then 可视.
    row("高德地图", "t", "可视=真", "", P + ";类型=高德地图;可视=真;秘钥=", "|真");
    row("时钟", "t", "时钟周期=1000", "", P + ";时钟周期=1000;类型=时钟", "1000");
    for (const char* t : kNonVisual)
        row(t, "t", "字体大小=9;可视=真", "", R + ";类型=" + t, "");
}

void TestComponentClipboard::every_kind_pastes_its_node_and_tag()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, attributes);
    Bench b;
    // The clipboard's component is numbered 7 and the paste must still give 1, the first free
    // number. The semicolon is added just for rows with attributes, so that pairs() gets no empty
    // part.
    b.put_component(type + QStringLiteral("7"), text, kClipSize + QStringLiteral("类型=") + type
                                                          + (attributes.isEmpty() ? QString() : QStringLiteral(";") + attributes));
    const PasteResult r = b.paste();
    QVERIFY(r.pasted);
    QCOMPARE(r.name, type + QStringLiteral("1"));
    const QString node = b.node(r.name);
    QTEST(b.project.window_tree.text(node), "node_text");
    QTEST(listed_attributes(b.project.window_tree, node), "stored");
    const KindRow* row = component_kinds().by_type_name(type);
    QVERIFY(row);
    const DesignControl* c = b.designer.control(r.control_id);
    // The design control has to be visible even in the rows with 可视=假: that attribute is stored
    // for the finished program and does not hide the component while it is being designed.
    QVERIFY(c && c->is_visible());
    QCOMPARE(c->kind_id(), row->kind_id);
    // The tag fields are written in the mode of the kind's row, since kinds do not share one tag
    // layout.
    QTEST(write_tag(c->tag_fields(), row->tag_mode), "tag");
    QCOMPARE(b.combo.size(), 1);
    QCOMPARE(b.combo.first().text, r.name);
    QCOMPARE(b.combo.first().image, row->kind_id);
    QCOMPARE(b.combo.first().data, r.control_id);
    // The new control becomes the current one of its kind, and its kind is the last in the
    // designer's list. Both are asked for by kind id, which the combo entry carries as its image.
    QCOMPARE(b.designer.current_design_control(row->kind_id), c);
    QCOMPARE(b.designer.design_control_kinds().back().kind_id, row->kind_id);
}

// What the pasted design control shows, beside what its node stores.
void TestComponentClipboard::pasted_looks_follow_the_clipboard()
{
    Bench b;
    // Pastes one component and gives back its design control, or null when the paste was refused.
    // The controls pile up in the same Bench, so the tests read a control right after its paste.
    // The type comes first here, ahead of the size, which the paste has to accept as well.
    const auto paste = [&](const QString& type, const QString& text, const QString& attributes) -> const DesignControl* {
        b.put_component(type + QStringLiteral("1"), text, QStringLiteral("类型=") + type + QLatin1Char(';') + attributes);
        const PasteResult r = b.paste();
        return r.pasted ? b.designer.control(r.control_id) : nullptr;
    };
    // The box picture at the left, centred in height and truncated toward zero.
    const DesignControl* radio = paste(QStringLiteral("单选框"), QStringLiteral("男"), QStringLiteral("宽度=120;高度=47;选中=真"));
    QCOMPARE(radio->mark(), ChoiceMark::RadioChecked);
    // Both heights fit a picture 34 high: (47 - 34) / 2 = 6.5 is cut to 6, and (21 - 34) / 2 =
    // -6.5 in the next case is cut to -6. Rounding down would give -7 there.
    QCOMPARE(radio->mark_position(), QPoint(2, 6));
    QCOMPARE(radio->caption_position().x(), 38);
    // The space behind 真 is deliberate: the text is compared exactly, so this radio button is
    // shown unchecked.
    const DesignControl* low = paste(QStringLiteral("单选框"), QString(), QStringLiteral("宽度=120;高度=21;选中=真 "));
    QCOMPARE(low->mark(), ChoiceMark::RadioUnchecked);
    QCOMPARE(low->mark_position(), QPoint(2, -6));
    QCOMPARE(paste(QStringLiteral("选择框"), QString(), QStringLiteral("宽度=120;高度=34;选中=真"))->mark(), ChoiceMark::CheckChecked);
    // Labels: alignment by halves; text boxes: only the nine texts, multi-line only for 多行输入.
    const DesignControl* label = paste(QStringLiteral("标签"), QStringLiteral("标题"), QStringLiteral("宽度=80;高度=20;对齐方式=靠中居中"));
    QCOMPARE(std::pair(label->horizontal_alignment(), label->vertical_alignment()), std::pair(1, 1));
    const DesignControl* unaligned = paste(QStringLiteral("标签"), QString(), QStringLiteral("宽度=80;高度=20;对齐方式="));
    // An empty alignment matches neither half of the text and falls through to 2 in both
    // directions. In the vertical direction that is also the value 靠下 gives below.
    QCOMPARE(std::pair(unaligned->horizontal_alignment(), unaligned->vertical_alignment()), std::pair(2, 2));
    const DesignControl* edit = paste(QStringLiteral("编辑框"), QStringLiteral("内容"), QStringLiteral("宽度=80;高度=20;对齐方式=靠下居中;输入方式=多行输入"));
    QCOMPARE(std::pair(edit->horizontal_alignment(), edit->vertical_alignment()), std::pair(1, 2));
    QVERIFY(edit->word_wrap());
    QCOMPARE(edit->caption(), QStringLiteral("内容"));
    // 居中 alone is not one of the nine alignment texts, so the text box must keep the alignment of
    // its kind's look. A fresh control made from that look in a separate Designer supplies the
    // expected values, and the test holds if the look changes.
    const DesignControl* kept = paste(QStringLiteral("编辑框"), QString(), QStringLiteral("宽度=80;高度=20;对齐方式=居中;输入方式=只读方式"));
    Designer scratch;
    const DesignControl& copy = scratch.add_control(2, component_kinds().by_id(2)->look);
    QCOMPARE(std::pair(kept->horizontal_alignment(), kept->vertical_alignment()),
             std::pair(copy.horizontal_alignment(), copy.vertical_alignment()));
    QVERIFY(!kept->word_wrap());
    // The hyperlink shows its title; the node keeps the address.
    QCOMPARE(paste(QStringLiteral("超级链接框"), QStringLiteral("http://a.cn"), QStringLiteral("链接标题=论坛"))->caption(), QStringLiteral("论坛"));
    // Bars: the range and position, negated for the vertical slider, under an overlay over the whole bar.
    const DesignControl* bar = paste(QStringLiteral("进度条"), QString(), QStringLiteral("宽度=120;高度=20;最大位置=200;位置=20"));
    QCOMPARE(std::pair(bar->range_maximum(), bar->position()), std::pair(200, 20));
    QVERIFY(bar->has_overlay());
    // The overlay is placed relative to the bar, so it starts at (0, 0) although the bar itself
    // stands at the paste point.
    QCOMPARE(bar->overlay_geometry(), QRect(0, 0, 120, 20));
    const DesignControl* vertical = paste(QStringLiteral("垂直滑块条"), QString(), QStringLiteral("宽度=20;高度=120;最大位置=200;位置=20"));
    // A maximum of 200 becomes a minimum of -200, and position 20 becomes -20. The node still
    // stores the positive numbers.
    QCOMPARE(std::pair(vertical->range_minimum(), vertical->position()), std::pair(-200, -20));
    QCOMPARE(vertical->overlay_geometry(), QRect(0, 0, 20, 120));
    // A caption wider than the button starts left of it, its middle at the button's middle.
    const DesignControl* button = paste(QStringLiteral("按钮"), QStringLiteral("一个很长很长很长的标题"), QStringLiteral("宽度=20;高度=20"));
    QVERIFY(button->caption_position().x() < 0);
    // The switch shows its on or off picture, and the two differ.
    const QByteArray on = paste(QStringLiteral("开关"), QString(), QStringLiteral("宽度=99;高度=48;状态=真"))->picture();
    const QByteArray off = paste(QStringLiteral("开关"), QString(), QStringLiteral("宽度=99;高度=48;状态=假"))->picture();
    // Both must be non-empty as well: a missing picture would differ from a loaded one and pass
    // the comparison alone.
    QVERIFY(!on.isEmpty() && !off.isEmpty() && on != off);
    // A paste writes no file into the project (the switch's pictures included).
    QVERIFY(QDir(b.work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Custom attributes of a library kind are taken over by name but not by value. The clipboard
// carries appkey=v and channel=w, and the paste stores both names with empty values where the
// library declares them. The node text and 版本 are dropped.
void TestComponentClipboard::a_library_component_pastes_with_empty_custom_values()
{
    Bench b;
    QTemporaryDir libs;
    QList<LibraryKind> kinds;
    // The three libraries declare no custom name, two of them, and just the second one.
    const struct { const char* name; const char* custom_1; const char* custom_2; } libraries[] = {
        {"甲", "", ""}, {"乙", "appkey", "channel"}, {"丙", "", "channel"}};
    for (int i = 0; i < 3; ++i) {
        const QString folder_name = QString::fromUtf8(libraries[i].name) + QStringLiteral("类库");
        const QString path = libs.path() + QLatin1Char('/') + folder_name;
        QDir().mkpath(path);
        IniFile ini(path + QStringLiteral("/工程.ini"));
        ini.write(QStringLiteral("工程属性"), QStringLiteral("自定义属性名称1"), QString::fromUtf8(libraries[i].custom_1));
        ini.write(QStringLiteral("工程属性"), QStringLiteral("自定义属性名称2"), QString::fromUtf8(libraries[i].custom_2));
        // The custom names reach the kind through this file alone, so it must be saved before the
        // folder is given to make_library_kind().
        QVERIFY(ini.save());
        kinds.append(make_library_kind(library_kind_id(i + 1), folder_name, path));
    }
    b.libraries = LibraryKinds(kinds);
    // The tag holds the custom values followed by the kind id: two empty values give ||98, none
    // gives 97. 丙 expects no custom attribute at all, so a second name without a first one has no
    // effect.
    const struct { const char* type; const char* stored; const char* tag; int kind; } cases[] = {
        {"甲", "左边=96;顶边=16;宽度=80;高度=-3;类型=甲", "97", 97},
        {"乙", "左边=96;顶边=16;宽度=80;高度=-3;类型=乙;appkey=;channel=", "||98", 98},
        {"丙", "左边=96;顶边=16;宽度=80;高度=-3;类型=丙", "99", 99},
    };
    for (const auto& c : cases) {
        const QString type = QString::fromUtf8(c.type);
        b.put_component(type + QStringLiteral("5"), QStringLiteral("t"),
                        kClipSize + QStringLiteral("类型=") + type + QStringLiteral(";版本=2.0;appkey=v;channel=w"));
        const PasteResult r = b.paste();
        QVERIFY(r.pasted);
        QCOMPARE(r.name, type + QStringLiteral("1"));
        QCOMPARE(b.project.window_tree.text(b.node(r.name)), QString());
        QCOMPARE(listed_attributes(b.project.window_tree, b.node(r.name)), QString::fromUtf8(c.stored));
        QCOMPARE(join_tag(b.designer.control(r.control_id)->tag_fields()), QString::fromUtf8(c.tag));
        QCOMPARE(b.combo.last().image, c.kind);
        QCOMPARE(b.designer.design_control_kinds().back().kind_id, c.kind);
    }
}

// One way for a clipboard to be unusable in each row. The table covers files that cannot be read
// as XML and well-formed files with the wrong root, the wrong number of children or a type that
// cannot be pasted. NFC is a known kind, and its lower-case spelling is refused because type names
// are compared exactly.
void TestComponentClipboard::rejected_clipboards_change_nothing_data()
{
    QTest::addColumn<QByteArray>("clipboard");  // empty: no file
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("not XML") << QByteArray(head + "<组件><按钮1 类型=\"按钮\">");
    QTest::newRow("no child") << QByteArray(head + "<组件/>");
    QTest::newRow("two children") << QByteArray(head + "<组件><按钮1 类型=\"按钮\"/><按钮2 类型=\"按钮\"/></组件>");
    QTest::newRow("no type") << QByteArray(head + "<组件><按钮1 宽度=\"80\"/></组件>");
    QTest::newRow("empty type") << QByteArray(head + "<组件><按钮1 类型=\"\"/></组件>");
    QTest::newRow("one per window") << QByteArray(head + "<组件><手机1 类型=\"手机\"/></组件>");
    QTest::newRow("case differs") << QByteArray(head + "<组件><nfc1 类型=\"nfc\"/></组件>");
    QTest::newRow("another root") << QByteArray(head + "<窗口><按钮1 类型=\"按钮\"/></窗口>");
}

void TestComponentClipboard::rejected_clipboards_change_nothing()
{
    QFETCH(QByteArray, clipboard);
    Bench b;
    if (!clipboard.isEmpty())
        b.put_clipboard_bytes(clipboard);
    // The window is selected beforehand so that a paste which touches the selection and then gives
    // up would be noticed.
    b.designer.selected_component_kind = 0;
    b.designer.selected_component_name = QStringLiteral("主窗口");
    // Comparing the saved bytes covers the whole tree, including a node added in an unexpected
    // place.
    const QByteArray before = b.project.window_tree.save_bytes();
    QVERIFY(!b.paste().pasted);
    QCOMPARE(b.project.window_tree.save_bytes(), before);
    QVERIFY(b.designer.design_control_kinds().empty());
    QVERIFY(!b.project.project_modified);
    QCOMPARE(b.designer.selected_component_name, QStringLiteral("主窗口"));
    QVERIFY(b.combo.isEmpty());
    QCOMPARE(b.grid_fills, 0);
}

// The number is the lowest free one for the type, searched anew at each paste. With 1, 3 and 4
// taken, the three pastes give 2, then 5, then 6, as each new node takes its name before the next
// search.
void TestComponentClipboard::free_names_fill_the_gaps()
{
    Bench b;
    XmlTree& tree = b.project.window_tree;
    QVERIFY(tree.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("按钮1")));
    QVERIFY(tree.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("按钮3")));
    // A node without 左边 still holds its name: a second sibling of that name could never be addressed.
    QVERIFY(tree.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("按钮4")));
    // 左边 goes to the first and third button; 按钮4 is left without it to make the case described
    // above.
    tree.add_attribute(b.node(QStringLiteral("按钮1")), QStringLiteral("左边"), QStringLiteral("0"));
    tree.add_attribute(b.node(QStringLiteral("按钮3")), QStringLiteral("左边"), QStringLiteral("0"));
    b.put_component(QStringLiteral("确定按钮"), QStringLiteral("确定"), QStringLiteral("宽度=80;高度=32;类型=按钮"));
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << b.paste().name;
    QCOMPARE(names, (QStringList{"按钮2", "按钮5", "按钮6"}));
    // The clipboard's name plays no part, even when it is free.
    b.put_component(QStringLiteral("蓝牙7"), QString(), QStringLiteral("类型=蓝牙"));
    QCOMPARE(b.paste().name, QStringLiteral("蓝牙1"));
}

// The rules in one table: fractions are cut toward zero, spaces around the number are allowed,
// values out of range stop at the limits of int, and nan or a text that is not a number from end
// to end gives 0. So 12px is 0 and not 12.
void TestComponentClipboard::clipboard_numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    const std::pair<const char*, int> cases[] = {
        {"80.9", 80}, {"-3.5", -3}, {"-0.9", 0}, {"48", 48}, {" 12 ", 12}, {"1e12", max}, {"-1e12", min},
        {"2147483647", max}, {"2147483648", max}, {"inf", max}, {"-inf", min}, {"nan", 0}, {"abc", 0}, {"", 0}, {"12px", 0}};
    // The empty text needs another name for its row, or a failure could not be told by its label.
    for (const auto& [text, value] : cases)
        QTest::newRow(text[0] ? text : "empty") << QString::fromUtf8(text) << value;
}

void TestComponentClipboard::clipboard_numbers()
{
    QFETCH(QString, text);
    QTEST(clipboard_integer(text), "value");
}

void TestComponentClipboard::huge_sizes_are_bounded_on_screen_only()
{
    Bench b;
    // Stored from the design control: what it shows; stored from the rectangle: the number read.
    b.put_component(QStringLiteral("按钮1"), QStringLiteral("确定"), QStringLiteral("宽度=1e12;高度=nan;类型=按钮"));
    PasteResult r = b.paste();
    QVERIFY(r.pasted);
    // The number passes two limits: 1e12 is first held to 2147483647 when it is read, then to
    // 32767 for the control. nan reads as 0. The button stores what the control shows, so 32767 is
    // what its node gets.
    QCOMPARE(b.designer.control(r.control_id)->geometry(), QRect(96, 16, 32767, 0));
    QCOMPARE(b.project.window_tree.attribute(b.node(r.name), QStringLiteral("宽度")), QStringLiteral("32767"));
    QCOMPARE(b.project.window_tree.attribute(b.node(r.name), QStringLiteral("高度")), QStringLiteral("0"));
    b.put_component(QStringLiteral("语音1"), QString(), QStringLiteral("宽度=1e12;高度=-1e12;类型=语音"));
    r = b.paste();
    // 语音 is shown within the same limits, with the negative height as 0, but its node stores the
    // rectangle. The two attributes below therefore hold the limits of int.
    QCOMPARE(b.designer.control(r.control_id)->geometry().size(), QSize(32767, 0));
    QCOMPARE(b.project.window_tree.attribute(b.node(r.name), QStringLiteral("宽度")), QStringLiteral("2147483647"));
    QCOMPARE(b.project.window_tree.attribute(b.node(r.name), QStringLiteral("高度")), QStringLiteral("-2147483648"));
}

void TestComponentClipboard::picture_names_resolve_inside_the_work_folder()
{
    Bench b;
    const QString work = b.work.path();
    const auto touch = [&](const QString& relative, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(work + QLatin1Char('/') + relative).absolutePath());
        QFile f(work + QLatin1Char('/') + relative);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    touch(QStringLiteral("res/drawable-hdpi/bg.png"), "hdpi");
    QCOMPARE(resolve_picture_name(work, QStringLiteral("R.bg")), work + QStringLiteral("/res/drawable-hdpi/bg.png"));
    touch(QStringLiteral("res/drawable-hdpi/bg.9.png"), "hdpi9");
    QCOMPARE(resolve_picture_name(work, QStringLiteral("R.bg")), work + QStringLiteral("/res/drawable-hdpi/bg.9.png"));
    touch(QStringLiteral("res/drawable/bg.png"), "plain");
    QCOMPARE(resolve_picture_name(work, QStringLiteral("R.bg")), work + QStringLiteral("/res/drawable/bg.png"));
    touch(QStringLiteral("res/drawable/bg.9.png"), "nine");
    QCOMPARE(resolve_picture_name(work, QStringLiteral("R.bg")), work + QStringLiteral("/res/drawable/bg.9.png"));
    // A name with an extension is a file under assets even when it begins with R. and a resource
    // bg exists.
    QCOMPARE(resolve_picture_name(work, QStringLiteral("R.bg.png")), work + QStringLiteral("/assets/R.bg.png"));
    // The path is given although no such file was made: for assets the name alone decides. R.none
    // below gives an empty text, because a resource name needs a file that is found.
    QCOMPARE(resolve_picture_name(work, QStringLiteral("pic.png")), work + QStringLiteral("/assets/pic.png"));
    QCOMPARE(resolve_picture_name(work, QStringLiteral("R.none")), QString());
    QCOMPARE(resolve_picture_name(work, QString()), QString());
    // Names that would lead out of their folder give an empty path: by going up, by being
    // absolute, or by going up behind the R. prefix.
    QCOMPARE(resolve_picture_name(work, QStringLiteral("../secret.png")), QString());
    QCOMPARE(resolve_picture_name(work, QStringLiteral("/etc/passwd")), QString());
    QCOMPARE(resolve_picture_name(work, QStringLiteral("R.../../x")), QString());

    // A picture box shows the picture its name finds; an unsafe name shows none and is kept.
    touch(QStringLiteral("secret.png"), "secret");
    const struct { const char* name; QByteArray shown; } cases[] = {{"R.bg", "nine"}, {"../secret.png", {}}, {"R.none", {}}};
    for (const auto& c : cases) {
        b.put_component(QStringLiteral("图片框1"), QString::fromUtf8(c.name), QStringLiteral("宽度=80;高度=80;类型=图片框"));
        const PasteResult r = b.paste();
        // The bytes of the file are compared as they are, so short texts can stand in for
        // pictures. The node keeps the name in the three cases, including the two that show
        // nothing.
        QCOMPARE(b.designer.control(r.control_id)->picture(), c.shown);
        QCOMPARE(b.project.window_tree.text(b.node(r.name)), QString::fromUtf8(c.name));
    }
    // A button without 图片 shows the built-in face; one whose file is missing shows none.
    b.put_component(QStringLiteral("按钮1"), QStringLiteral("确定"), QStringLiteral("宽度=80;高度=32;类型=按钮;图片="));
    QVERIFY(!b.designer.control(b.paste().control_id)->picture().isEmpty());
    b.put_component(QStringLiteral("按钮1"), QStringLiteral("确定"), QStringLiteral("宽度=80;高度=32;类型=按钮;图片=R.none"));
    QVERIFY(b.designer.control(b.paste().control_id)->picture().isEmpty());
}

void TestComponentClipboard::the_pasted_component_is_the_selection()
{
    Bench b;
    // The window already has its entry, so the pasted component must become entry 1. With an empty
    // list, selecting the first and selecting the last entry would look alike.
    b.combo.append({QStringLiteral("主窗口"), 0, 0});
    b.designer.selected_component_kind = 0;
    b.designer.selected_component_name = QStringLiteral("主窗口");
    b.put_component(QStringLiteral("标签9"), QStringLiteral("标题"), QStringLiteral("宽度=64;高度=24;类型=标签"));
    const PasteResult r = b.paste(QPoint(40, 48));
    QVERIFY(b.project.project_modified);
    QCOMPARE(b.designer.selected_component_kind, 3);
    // The selection is held in three values, kind, control id and name, and a paste has to set
    // them together: copy_component(), for one, works from the selection.
    QCOMPARE(b.designer.selected_component_hwnd, r.control_id);
    QCOMPARE(b.designer.selected_component_name, QStringLiteral("标签1"));
    QCOMPARE(b.combo_current, 1);
    QCOMPARE(b.combo.at(1).text, QStringLiteral("标签1"));
    // The handles frame the new control: its corner is the paste point and its size comes from the
    // clipboard.
    QCOMPARE(b.handles, QRect(40, 48, 64, 24));
    QCOMPARE(b.grid_fills, 1);
    // The node is the window's last child: the top of its z-order.
    QCOMPARE(b.project.window_tree.child_names(QStringLiteral("窗口/主窗口/组件")).last(), QStringLiteral("标签1"));
}

// Each kind made as drawing makes it, copied and pasted back at its own place: the paste gives
// the node creation gave (the Parts' kinds shown as a fixed picture, and 高级表格 and 高德地图,
// are pasted without the node text creation gives them).
void TestComponentClipboard::a_copied_component_pastes_as_it_was_created()
{
    const QSet<QString> text_dropped = {"进度框", "进度圈", "下拉列表框", "视频播放器", "高级播放器", "摄像框", "水平滚动框",
                                        "垂直滚动框", "滑动页面框", "滑动面板", "融云会话列表框", "高级表格", "高德地图"};
    for (const KindRow& row : component_kinds().rows()) {
        // Kinds limited to one per window are refused by the paste, as the rejected clipboards
        // show, so there is nothing to compare for them.
        if (row.one_per_window)
            continue;
        // A new Bench for each kind lets the numbering begin at 1: creation takes 1 and the paste
        // must then get 2.
        Bench b;
        CreationRequest request;
        request.window_name = QStringLiteral("主窗口");
        request.kind = row.kind_id;
        // The corner of the band is the point the paste uses below. With another point 左边 and 顶边
        // would differ and the attribute texts could not be compared whole.
        request.band = QRect(16, 24, 96, 40);
        const CreationResult made = create_component(b.project, b.designer, request, {}, {});
        QVERIFY(made.created);
        // copy_component() takes the component from the selection, so the selection is set to the
        // created one first.
        b.designer.selected_component_kind = row.kind_id;
        b.designer.selected_component_name = made.name;
        QVERIFY(copy_component(b.project, b.designer, b.folder()));
        const PasteResult pasted = b.paste(QPoint(16, 24));
        QVERIFY(pasted.pasted);
        const QString type = row.type_name.toString();
        QCOMPARE(pasted.name, type + QStringLiteral("2"));
        const XmlTree& tree = b.project.window_tree;
        QCOMPARE(listed_attributes(tree, b.node(pasted.name)), listed_attributes(tree, b.node(made.name)));
        const QString expected_text = text_dropped.contains(type) ? QString() : tree.text(b.node(made.name));
        QCOMPARE(tree.text(b.node(pasted.name)), expected_text);
        // Equal nodes are not enough: the tag fields of the control are set on a separate path in
        // creation and in paste, and have to agree too.
        QCOMPARE(b.designer.control(pasted.control_id)->tag_fields(), b.designer.control(made.control_id)->tag_fields());
    }
}

void TestComponentClipboard::copy_component_keeps_text_and_attribute_order()
{
    Bench b;
    XmlTree& tree = b.project.window_tree;
    // The space inside the text is there to see that it survives saving and loading.
    QVERIFY(tree.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("确定按钮"), QStringLiteral("确 定"), true));
    for (const auto& [k, v] : pairs(QStringLiteral("左边=8;顶边=16;宽度=80;高度=32;类型=按钮;字体颜色=&HFF000000;图片=R.ok;可视=真")))
        tree.add_attribute(b.node(QStringLiteral("确定按钮")), k, v);
    b.designer.selected_component_kind = 1;
    b.designer.selected_component_name = QStringLiteral("确定按钮");
    // Copying a window leaves the component clipboard alone, and the other way round.
    QVERIFY(copy_window(b.project, b.folder()));
    const QByteArray window_clip = file_bytes(window_clipboard_path(b.folder()));
    QVERIFY(copy_component(b.project, b.designer, b.folder()));
    const QByteArray first = file_bytes(component_clipboard_path(b.folder()));
    // A second copy gives the same bytes, so copying replaces the file and does not add to it.
    QVERIFY(copy_component(b.project, b.designer, b.folder()));
    QCOMPARE(file_bytes(component_clipboard_path(b.folder())), first);
    QCOMPARE(file_bytes(window_clipboard_path(b.folder())), window_clip);
    XmlTree clip;
    QVERIFY(clip.load_file(component_clipboard_path(b.folder())));
    QCOMPARE(clip.child_names(QStringLiteral("组件")), QStringList{QStringLiteral("确定按钮")});
    QCOMPARE(clip.text(QStringLiteral("组件/确定按钮")), QStringLiteral("确 定"));
    QCOMPARE(listed_attributes(clip, QStringLiteral("组件/确定按钮")),
             QStringLiteral("左边=8;顶边=16;宽度=80;高度=32;类型=按钮;字体颜色=&HFF000000;图片=R.ok;可视=真"));
    // Copying reads the project without changing it and must not mark it as modified.
    QVERIFY(!b.project.project_modified);
    // With the window selected there is nothing to copy, and the clipboard stays.
    b.designer.selected_component_kind = 0;
    b.designer.selected_component_name = QStringLiteral("主窗口");
    QVERIFY(!copy_component(b.project, b.designer, b.folder()));
    // A refused copy leaves the earlier clipboard usable, byte for byte.
    QCOMPARE(file_bytes(component_clipboard_path(b.folder())), first);
}

void TestComponentClipboard::copy_window_holds_only_that_window()
{
    Bench b;
    XmlTree& tree = b.project.window_tree;
    QVERIFY(tree.add_child(QStringLiteral("窗口"), QStringLiteral("登录窗口"), QStringLiteral("登录")));
    tree.add_attribute(QStringLiteral("窗口/登录窗口"), QStringLiteral("左边"), QStringLiteral("0"));
    tree.add_attribute(QStringLiteral("窗口/登录窗口"), QStringLiteral("代码"), QStringLiteral("登录窗口代码"));
    QVERIFY(tree.add_child(QStringLiteral("窗口/登录窗口"), QStringLiteral("组件")));
    QVERIFY(tree.add_child(QStringLiteral("窗口/登录窗口/组件"), QStringLiteral("组件")));
    // Taken before the copy, because 代码 is emptied in the clipboard: the test has to show that
    // this happens to a copy and not to the open project.
    const QByteArray before = tree.save_bytes();
    b.project.current_window_name = QStringLiteral("登录窗口");
    QVERIFY(copy_window(b.project, b.folder()));
    QCOMPARE(tree.save_bytes(), before);
    XmlTree clip;
    QVERIFY(clip.load_file(window_clipboard_path(b.folder())));
    QCOMPARE(clip.child_names(QStringLiteral("窗口")), QStringList{QStringLiteral("登录窗口")});
    QCOMPARE(listed_attributes(clip, QStringLiteral("窗口/登录窗口")), QStringLiteral("左边=0;代码="));
    QCOMPARE(clip.text(QStringLiteral("窗口/登录窗口")), QStringLiteral("登录"));
    // The placeholder 组件 is copied with the window, so a pasted window has the same component list
    // as one made in the project.
    QCOMPARE(clip.child_names(QStringLiteral("窗口/登录窗口/组件")), QStringList{QStringLiteral("组件")});
    // A character GBK cannot hold in another window does not stop the copy; in this one it
    // fails the copy instead of storing a "?".
    QVERIFY(tree.add_child(QStringLiteral("窗口"), QStringLiteral("表情窗口"), QStringLiteral("😀")));
    QVERIFY(copy_window(b.project, b.folder()));
    QVERIFY(tree.set_text(QStringLiteral("窗口/登录窗口"), QStringLiteral("登录😀")));
    // Read after the last successful copy, so the comparison at the end shows that the failed one
    // wrote nothing.
    const QByteArray kept = file_bytes(window_clipboard_path(b.folder()));
    QString error;
    QVERIFY(!copy_window(b.project, b.folder(), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(file_bytes(window_clipboard_path(b.folder())), kept);
}

void TestComponentClipboard::a_failed_copy_keeps_the_older_file_data()
{
    QTest::addColumn<int>("failure");
    QTest::newRow("target is a folder") << 0;
    QTest::newRow("workspace is a file") << 1;
    QTest::newRow("text GBK cannot hold") << 2;
}

// Three ways for saving to fail, with the same expectations: the copy reports failure, the error
// names the clipboard path, and what was there before is still there.
void TestComponentClipboard::a_failed_copy_keeps_the_older_file()
{
    QFETCH(int, failure);
    Bench b;
    XmlTree& tree = b.project.window_tree;
    QVERIFY(tree.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("按钮1"), failure == 2 ? QStringLiteral("表情😀") : QStringLiteral("确定")));
    tree.add_attribute(b.node(QStringLiteral("按钮1")), QStringLiteral("类型"), QStringLiteral("按钮"));
    b.designer.selected_component_kind = 1;
    b.designer.selected_component_name = QStringLiteral("按钮1");
    const QString path = component_clipboard_path(b.folder());
    QByteArray old;
    if (failure == 0) {
        // Makes a folder under the name of the clipboard file, so no file can be put in its place.
        QVERIFY(QDir().mkpath(path));
    } else if (failure == 1) {
        // A file named workspace keeps the folder of that name from being made. It is closed at
        // the end of this block, before the copy is tried.
        QFile f(b.folder() + QStringLiteral("/workspace"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else {
        // The clipboard gets an older component first, so this case can show that text which
        // cannot be encoded does not cost the user the file already there.
        b.put_component(QStringLiteral("标签1"), QStringLiteral("旧的"), QStringLiteral("类型=标签"));
        old = file_bytes(path);
        QVERIFY(!old.isEmpty());
    }
    QString error;
    QVERIFY(!copy_component(b.project, b.designer, b.folder(), &error));
    QVERIFY(error.contains(QDir::toNativeSeparators(path)));
    if (failure == 0)
        QVERIFY(QFileInfo(path).isDir());
    if (failure == 2)
        QCOMPARE(file_bytes(path), old);
    // No temporary file is left beside it.
    QCOMPARE(QDir(b.folder() + QStringLiteral("/workspace")).entryList(QDir::Files).size(), failure == 2 ? 1 : 0);
}

void TestComponentClipboard::window_paste_names_and_sizes()
{
    Bench source;
    XmlTree& tree = source.project.window_tree;
    QVERIFY(tree.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("按钮1"), QStringLiteral("确定")));
    for (const auto& [k, v] : pairs(QStringLiteral("左边=8;顶边=16;宽度=80;高度=32;类型=按钮;可视=真")))
        tree.add_attribute(source.node(QStringLiteral("按钮1")), k, v);
    QVERIFY(copy_window(source.project, source.folder()));

    // Into the same project: 主窗口 is taken, so 窗口1, then 窗口2; a child without 左边 and the
    // placeholder 窗口 count as taken too.
    QVERIFY(tree.add_child(QStringLiteral("窗口"), QStringLiteral("窗口1")));
    // The clipboard's own name is taken, so the paste numbers from 窗口1, which the line above has
    // made without 左边. The next free name is 窗口2.
    QCOMPARE(paste_window_tree(source.project, source.folder()), QStringLiteral("窗口2"));
    QVERIFY(source.project.project_modified);
    QCOMPARE(source.project.current_window_name, QStringLiteral("窗口2"));
    QCOMPARE(tree.text(QStringLiteral("窗口/窗口2")), QStringLiteral("主窗口"));
    // The attributes arrive in their old order with 代码 empty. The window's code name belongs to
    // the original and is not shared with the copy.
    QCOMPARE(listed_attributes(tree, QStringLiteral("窗口/窗口2")),
             QStringLiteral("左边=0;顶边=0;宽度=480;高度=800;背景颜色=&HFFFFFFFF;背景图片=;代码=;显示方式=1缩放图片;可否滚动=假"));
    QCOMPARE(tree.child_names(QStringLiteral("窗口/窗口2/组件")), (QStringList{"组件", "按钮1"}));
    QCOMPARE(listed_attributes(tree, QStringLiteral("窗口/窗口2/组件/按钮1")), QStringLiteral("左边=8;顶边=16;宽度=80;高度=32;类型=按钮;可视=真"));
    QCOMPARE(tree.text(QStringLiteral("窗口/窗口2/组件/按钮1")), QStringLiteral("确定"));
    // The same clipboard can be pasted again, and the name moves on past the window just added.
    QCOMPARE(paste_window_tree(source.project, source.folder()), QStringLiteral("窗口3"));

    // A clipboard whose component list names one component twice pastes the first of them.
    XmlTree twice;
    QVERIFY(twice.load_file(window_clipboard_path(source.folder())));
    QVERIFY(twice.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("标签1"), QStringLiteral("甲")));
    pugi::xml_node list = twice.node(QStringLiteral("窗口/主窗口/组件"));
    // pugixml is used directly to make a second sibling with the same name. append_copy() returns
    // the new node, so 乙 is set on the copy and the first 标签1 keeps 甲.
    list.append_copy(twice.node(QStringLiteral("窗口/主窗口/组件/标签1"))).text().set("乙");
    QVERIFY(twice.save_file(window_clipboard_path(source.folder())));
    QCOMPARE(paste_window_tree(source.project, source.folder()), QStringLiteral("窗口4"));
    QCOMPARE(tree.child_names(QStringLiteral("窗口/窗口4/组件")), (QStringList{"组件", "按钮1", "标签1"}));
    // A path by name finds one node, so two components of one name could not both be addressed.
    // The first wins, and its text proves which one came through.
    QCOMPARE(tree.text(QStringLiteral("窗口/窗口4/组件/标签1")), QStringLiteral("甲"));

    // Into another project: a free name is kept, and the size is that of the window open there.
    Bench other;
    // Width and height are swapped against the clipboard's 480 x 800, so a window that kept its
    // old size would be seen.
    other.project.window_tree.set_attribute(QStringLiteral("窗口/主窗口"), QStringLiteral("宽度"), QStringLiteral("800"));
    other.project.window_tree.set_attribute(QStringLiteral("窗口/主窗口"), QStringLiteral("高度"), QStringLiteral("480"));
    XmlTree clip;
    QVERIFY(clip.load_file(window_clipboard_path(source.folder())));
    // The window in the clipboard is renamed to one the other project does not have. Otherwise 主窗口
    // would be taken there too and the paste would give a numbered name.
    QVERIFY(clip.rename_node(QStringLiteral("窗口/主窗口"), QStringLiteral("登录窗口")));
    QVERIFY(QDir().mkpath(other.folder() + QStringLiteral("/workspace")));
    QVERIFY(clip.save_file(window_clipboard_path(other.folder())));
    QCOMPARE(paste_window_tree(other.project, other.folder()), QStringLiteral("登录窗口"));
    QCOMPARE(other.project.window_tree.attribute(QStringLiteral("窗口/登录窗口"), QStringLiteral("宽度")), QStringLiteral("800"));
    QCOMPARE(other.project.window_tree.attribute(QStringLiteral("窗口/登录窗口"), QStringLiteral("高度")), QStringLiteral("480"));

    // A clipboard without exactly one window, or none at all, changes nothing.
    Bench empty;
    const QByteArray before = empty.project.window_tree.save_bytes();
    // No clipboard file exists yet, and the empty name is how a paste reports that nothing was
    // pasted.
    QCOMPARE(paste_window_tree(empty.project, empty.folder()), QString());
    QDir().mkpath(empty.folder() + QStringLiteral("/workspace"));
    QFile f(window_clipboard_path(empty.folder()));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Well-formed XML with the right root but two windows. It has to be refused whole, without
    // pasting the first of them.
    f.write("<?xml version=\"1.0\"?>\n<窗口><甲/><乙/></窗口>");
    // Closing writes the buffered bytes to disk; without it the paste could still find an empty
    // file.
    f.close();
    QCOMPARE(paste_window_tree(empty.project, empty.folder()), QString());
    QCOMPARE(empty.project.window_tree.save_bytes(), before);
    QVERIFY(!empty.project.project_modified);
}

QTEST_MAIN(TestComponentClipboard)
#include "test_component_clipboard.moc"
