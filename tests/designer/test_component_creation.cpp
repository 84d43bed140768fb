/*
 * Runs component creation against an in-memory project and designer and checks the traces it
 * leaves: the node in the window tree, the design control with its tag fields, and the calls sent
 * back to the main window. A bench loads a window tree from a fixture, turns a kind and a drawn
 * band into a request, and passes recording callbacks in place of the real window. Expected values
 * for the built-in kinds come from one table, while class libraries are laid out on disk for the
 * test that needs them. Some tests then load the new node into a second designer and compare both
 * controls, since drawing and reopening must agree. Test functions build their own bench, so
 * names, selection and files do not carry over from one to the next.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "common/ini_file.h"
#include "common/xml_tree.h"
#include "designer/component_factory.h"
#include "designer/component_kinds.h"
#include "designer/component_switch_pictures.h"
#include "designer/load_builtin_pictures.h"
#include "designer/window_loading.h"
#include "designer/designer_state.h"
#include "designer/tag_string.h"

using namespace qiv;

namespace {

// What a new component of each built-in kind must hold, drawn with a click (80 x 32) at
// (16, 24) into an empty window: its node text, its attributes after the geometry in order,
// and its tag text with the number of fields the tag holds.
struct ExpectedKind {
    // Serves as the request's kind, the expected kind_id() of the control and the key for looking
    // up the tag mode.
    int kind;
    // The expected name in an empty window, hence the type name followed by 1.
    const char* name;
    const char* node_text;
    const char* attributes;  // "name=value" joined by ";"
    const char* tag;
    // Stored apart from the tag because counting bars does not give it: kind 1 has six bars and 7
    // fields, while kind 14 has three bars and 3 fields.
    int fields;
};

// Attribute order is part of the expectation, because the lists are compared as joined text. Kind
// 12, for example, must have 时钟周期 before 类型, and kind 14 must have its range values before 类型. The
// number of rows has to equal kBuiltInKindCount, so a new built-in kind needs a row here.
const ExpectedKind kExpected[] = {
    {1, "按钮1", "按钮", "类型=按钮;字体大小=9;粗体=假;斜体=假;可用=真;图片=;按下图片=;弹起图片=;字体颜色=&HFF000000;透明度=255;可视=真", "真|按钮||||255|真", 7},
    {2, "编辑框1", "编辑框", "类型=编辑框;字体大小=9;字体颜色=&HFF000000;粗体=假;斜体=假;可用=真;输入方式=单行输入;对齐方式=靠上左对齐;可停留焦点=真;提示信息=;背景图片=;透明度=255;可视=真", "||真|真|单行输入|靠上左对齐|255|真", 8},
    {3, "标签1", "标签", "类型=标签;对齐方式=靠中左对齐;字体大小=9;字体颜色=&HFF000000;粗体=假;斜体=假;背景颜色=&HFF0088FF;透明度=255;可视=真", "255|真", 2},
    {4, "图片框1", "", "类型=图片框;背景颜色=&HFF0088FF;显示方式=1缩放图片;可视=真", "|真|1", 3},
    {5, "单选框1", "单选框", "类型=单选框;字体大小=9;字体颜色=&HFF000000;粗体=假;斜体=假;背景颜色=&HFF0088FF;选中=假;可用=真;透明度=255;可视=真", "假|单选框|真|255|真", 5},
    {6, "选择框1", "选择框", "类型=选择框;字体大小=9;字体颜色=&HFF000000;粗体=假;斜体=假;背景颜色=&HFF0088FF;选中=假;可用=真;透明度=255;可视=真", "假|选择框|真|255|真", 5},
    {7, "画板1", "", "类型=画板;背景颜色=&HFF0088FF;画笔颜色=&HFF000000;画笔粗细=1;画笔类型=1;字体大小=9;可视=真", "|真", 2},
    {8, "密码编辑框1", "123", "类型=密码编辑框;字体大小=9;字体颜色=&HFF000000;粗体=假;斜体=假;可用=真;可停留焦点=真;提示信息=;背景图片=;透明度=255;可视=真", "||真|真|255|真", 6},
    {9, "手机1", "", "类型=手机", "", 0},
    {10, "位置传感器1", "", "类型=位置传感器", "", 0},
    {11, "方向传感器1", "", "类型=方向传感器", "", 0},
    {12, "时钟1", "", "时钟周期=0;类型=时钟", "0", 1},
    {13, "加速度传感器1", "", "类型=加速度传感器", "", 0},
    {14, "进度条1", "", "最大位置=100;位置=50;类型=进度条;可视=真;前景图片=;背景图片=", "真|||", 3},
    {15, "浏览框1", "", "类型=浏览框;可视=真", "真", 1},
    {16, "进度框1", "进度框", "类型=进度框;可视=真", "真", 1},
    {17, "进度圈1", "进度圈", "类型=进度圈;可视=真", "真", 1},
    {18, "列表框1", "列表框", "类型=列表框;背景颜色=&HFF000000;字体大小=9;字体颜色=&HFFFFFFFF;背景图片=;可视=真", "9|&HFFFFFFFF||真", 4},
    {19, "单选列表框1", "单选列表框", "类型=单选列表框;背景颜色=&HFF000000;背景图片=;可视=真", "|真", 2},
    {20, "多选列表框1", "多选列表框", "类型=多选列表框;背景颜色=&HFF000000;背景图片=;可视=真", "|真", 2},
    {21, "下拉列表框1", "下拉列表框", "类型=下拉列表框;可视=真", "真", 1},
    {22, "面板1", "", "类型=面板;背景颜色=&HFF0088FF;布局=绝对布局;方向=横向;行数=3;列数=3;可视=真", "|绝对布局|横向|3|3|真", 6},
    {23, "视频播放器1", "视频播放器", "类型=视频播放器;可视=真", "真", 1},
    {24, "录音器1", "", "类型=录音器", "", 0},
    {25, "水平滑块条1", "", "最大位置=100;位置=50;类型=水平滑块条;可视=真;前景图片=;背景图片=;滑块图片=", "真||||", 4},
    {26, "垂直滑块条1", "", "最大位置=100;位置=50;类型=垂直滑块条;可视=真;前景图片=;背景图片=;滑块图片=", "真||||", 4},
    {27, "相机1", "", "类型=相机", "", 0},
    {28, "系统设置1", "", "类型=系统设置", "", 0},
    {29, "高级列表框1", "高级列表框", "类型=高级列表框;背景颜色=&HFFC0C0C0;标题字体大小=9;标题字体颜色=&HFF000000;信息字体大小=9;信息字体颜色=&HFF888888;按钮字体大小=9;按钮字体颜色=&HFF000000;背景图片=;可视=真;显示按钮=真;显示图片=真;图片宽度=50;图片高度=50;按钮宽度=55;按钮高度=35", "9|&HFF000000|9|&HFF888888|9|&HFF000000||真|真|真|50|50|55|35", 14},
    {30, "图片列表框1", "图片列表框", "类型=图片列表框;背景颜色=&HFF000000;字体大小=9;字体颜色=&HFFFFFFFF;列数=3;行间距=15;列间距=15;图片宽度=50;图片高度=50;背景图片=;可视=真", "9|&HFFFFFFFF|3|15|15|50|50||真", 9},
    {31, "表格1", "表格", "类型=表格;背景颜色=&HFFC0C0C0;列数=4;可视=真;缩略内容=真;对齐方式=靠中居中", "4|真|真|靠中居中", 4},
    {32, "丰富文本框1", "丰富文本框", "类型=丰富文本框;字体大小=9;字体颜色=&HFF000000;粗体=假;斜体=假;可用=真;输入方式=单行输入;对齐方式=靠上左对齐;可停留焦点=真;提示信息=;背景图片=;可视=真", "||真|真|单行输入|靠上左对齐|真", 7},
    {33, "聊天框1", "聊天框", "类型=聊天框;背景颜色=&HFFC0C0C0;时间字体大小=6;时间字体颜色=&HFFFFFFFF;时间背景颜色=&HFF888888;昵称字体大小=6;昵称字体颜色=&HFF888888;消息字体大小=9;消息字体颜色=&HFF000000;背景图片=;可视=真", "6|&HFFFFFFFF|&HFF888888|6|&HFF888888|9|&HFF000000||真", 9},
    {34, "语音1", "", "类型=语音", "", 0},
    {35, "蓝牙1", "", "类型=蓝牙", "", 0},
    {36, "下载器1", "", "类型=下载器", "", 0},
    {37, "客户1", "", "类型=客户", "", 0},
    {38, "FTP操作1", "", "类型=FTP操作", "", 0},
    {39, "二维码1", "", "类型=二维码", "", 0},
    {40, "WIFI管理1", "", "类型=WIFI管理", "", 0},
    {41, "百度定位1", "", "类型=百度定位;秘钥=", "", 1},
    {42, "多线程1", "", "类型=多线程", "", 0},
    {43, "有米广告1", "", "类型=有米广告;可视=真;推广渠道号=0", "真|0", 2},
    {44, "服务器1", "", "类型=服务器", "", 0},
    {45, "超级链接框1", "", "类型=超级链接框;链接标题=青柚论坛;字体大小=9;背景颜色=&HFFECECEC;可视=真", "|真", 2},
    {46, "GIF图片框1", "", "类型=GIF图片框;背景颜色=&HFF0088FF;可视=真", "|真", 2},
    {47, "数据库1", "", "类型=数据库", "", 0},
    {48, "饼状图1", "", "类型=饼状图;可视=真", "真", 1},
    {49, "柱状图1", "", "类型=柱状图;可视=真", "真", 1},
    {50, "折线图1", "", "类型=折线图;可视=真", "真", 1},
    {51, "数据报1", "", "类型=数据报", "", 0},
    {52, "距离传感器1", "", "类型=距离传感器", "", 0},
    {53, "开关1", "", "类型=开关;开启图片=R.switch_on;关闭图片=R.switch_off;滑块图片=R.switch_slider;状态=假;可视=真", "R.switch_on|R.switch_off|R.switch_slider|假|真", 5},
    {54, "万普支付1", "", "类型=万普支付;使用微信支付=假", "假", 1},
    {55, "音效播放器1", "", "类型=音效播放器", "", 0},
    {56, "分组列表框1", "分组列表框", "类型=分组列表框;背景颜色=&HFFC0C0C0;分组标题字体大小=9;分组标题字体颜色=&HFF000000;分组信息字体大小=9;分组信息字体颜色=&HFF888888;子项标题字体大小=9;子项标题字体颜色=&HFF000000;子项信息字体大小=9;子项信息字体颜色=&HFF888888;子项按钮字体大小=9;子项按钮字体颜色=&HFF000000;背景图片=;可视=真;显示子项按钮=真", "9|&HFF000000|9|&HFF888888|9|&HFF000000|9|&HFF888888|9|&HFF000000||真|真", 13},
    {57, "高级播放器1", "高级播放器", "类型=高级播放器;可视=真", "真", 1},
    {58, "百度积分墙1", "", "类型=百度积分墙", "", 0},
    {59, "日历1", "", "类型=日历;背景颜色=&HFF0000FF;可视=真", "真", 1},
    {60, "系统广播1", "", "类型=系统广播", "", 0},
    {61, "易积分广告1", "", "类型=易积分广告", "", 0},
    {62, "光线传感器1", "", "类型=光线传感器", "", 0},
    {63, "摄像框1", "摄像框", "类型=摄像框;可视=真", "真", 1},
    {64, "lua脚本1", "", "类型=lua脚本", "", 0},
    {65, "事件监听器1", "", "类型=事件监听器", "", 0},
    {66, "讯飞语音1", "", "类型=讯飞语音", "", 0},
    {67, "腾讯互联1", "", "类型=腾讯互联;秘钥=", "", 1},
    {68, "百度推送1", "", "类型=百度推送", "", 0},
    {69, "微信分享1", "", "类型=微信分享", "", 0},
    {70, "人脸识别1", "", "类型=人脸识别", "", 0},
    {71, "短信1", "", "类型=短信", "", 0},
    {72, "电话簿1", "", "类型=电话簿", "", 0},
    {73, "状态栏通知1", "", "类型=状态栏通知", "", 0},
    {74, "文件浏览框1", "", "类型=文件浏览框", "", 0},
    {75, "MySQL数据库1", "", "类型=MySQL数据库", "", 0},
    {76, "系统闹钟1", "", "类型=系统闹钟", "", 0},
    {77, "XML解析1", "", "类型=XML解析", "", 0},
    {78, "XML合成1", "", "类型=XML合成", "", 0},
    {79, "活动栏1", "", "类型=活动栏", "", 0},
    {80, "水平滚动框1", "水平滚动框", "类型=水平滚动框;可视=真", "真", 1},
    {81, "垂直滚动框1", "垂直滚动框", "类型=垂直滚动框;可视=真", "真", 1},
    {82, "友盟更新1", "", "类型=友盟更新", "", 0},
    {83, "友盟统计1", "", "类型=友盟统计", "", 0},
    {84, "下拉刷新列表框1", "下拉刷新列表框", "类型=下拉刷新列表框;背景颜色=&HFFC0C0C0;标题字体大小=9;标题字体颜色=&HFF000000;信息字体大小=9;信息字体颜色=&HFF888888;按钮字体大小=9;按钮字体颜色=&HFF000000;背景图片=;可视=真;显示按钮=真;显示图片=真;图片宽度=50;图片高度=50;按钮宽度=55;按钮高度=35", "9|&HFF000000|9|&HFF888888|9|&HFF000000||真|真|真|50|50|55|35", 14},
    {85, "时间轴1", "时间轴", "类型=时间轴;背景颜色=&HFFFFFFFF;显示图片=真;可视=真", "真|真", 2},
    {86, "百度播放器1", "", "类型=百度播放器", "", 0},
    {87, "NFC1", "", "类型=NFC", "", 0},
    {88, "滑动页面框1", "滑动页面框", "类型=滑动页面框;可视=真", "真", 1},
    {89, "高德地图1", "高德地图", "类型=高德地图;可视=真;秘钥=", "|真", 2},
    {90, "融云通讯1", "", "类型=融云通讯;秘钥=", "", 1},
    {91, "短信验证1", "", "类型=短信验证", "", 0},
    {92, "滑动面板1", "滑动面板", "类型=滑动面板;可视=真", "真", 1},
    {93, "图片下载器1", "", "类型=图片下载器", "", 0},
    {94, "融云会话列表框1", "融云会话列表框", "类型=融云会话列表框;可视=真", "真", 1},
    {95, "高级表格1", "高级表格", "类型=高级表格;表头背景颜色=&HFF00A2E8;表头字体颜色=&HFFFFFFFF;表头字体大小=12;最大字长=5;分割线颜色=&HFF888888;分割线宽度=3;拉伸列=2;显示图片=真;单元格字体颜色=&HFF000000;单元格字体大小=9;背景颜色=&HFFC0C0C0;可视=真", "&HFF00A2E8|&HFFFFFFFF|12|5|&HFF888888|3|2|真|&HFF000000|9|真", 11},
    {96, "微信支付1", "", "类型=微信支付", "", 0},
};

// Decodes at run time, so it also accepts the const char* members of the table, which
// QStringLiteral could not take.
QString u(const char* text) { return QString::fromUtf8(text); }

// QIV_TEST_FIXTURES has to be a string literal defined by the build, because it is joined to "/"
// by literal concatenation.
QString fixture(const QString& name) { return QStringLiteral(QIV_TEST_FIXTURES "/") + name; }

// The node's attributes as "name=value" joined by ";".
QString attribute_list(const XmlTree& tree, const QString& node)
{
    QStringList parts;
    // Names are taken in the order the tree reports them and are not sorted, so a comparison of
    // the result checks order as well as values.
    for (const QString& name : tree.attribute_names(node))
        parts << name + QLatin1Char('=') + tree.attribute(node, name);
    return parts.join(QLatin1Char(';'));
}

// The main window's part of the IDE that creation talks to, recorded.
struct RecordingSinks {
    QStringList output;
    QStringList messages;
    // One entry per added item, as text, image and data in the order of the callback's arguments.
    QList<std::tuple<QString, int, int>> combo;
    // Stays -1 until a selection is made, so a missing call can be told from a selection of item
    // 0.
    int combo_selected = -1;
    // Counts calls, which shows whether the grid is filled once per component.
    int grid_fills = 0;
    // Holds the latest rectangle; an earlier one is overwritten.
    QRect handles;

    // The callbacks capture this, so the recorder must outlive the returned sinks and stay at the
    // same address while they are in use.
    CreationSinks sinks()
    {
        CreationSinks s;
        s.output = [this](const QString& line) { output << line; };
        s.message_box = [this](const QString& text) { messages << text; };
        s.add_combo_item = [this](const QString& text, int image, int data) { combo.append({text, image, data}); };
        // The index is derived from what has been recorded so far, so the item must be added
        // before it is selected. With three items recorded it gives 2; selecting ahead of adding
        // would give 1.
        s.select_last_combo_item = [this] { combo_selected = int(combo.size()) - 1; };
        s.place_selection_handles = [this](const QRect& r) { handles = r; };
        s.fill_property_grid = [this] { ++grid_fills; };
        return s;
    }
};

// Holds all that one creation needs. The project, designer and recorder stay alive between calls,
// so repeated create() calls build up one window as a user would.
struct Bench {
    // The folder and whatever creation writes into it are removed together with the bench.
    QTemporaryDir work;
    Project project;
    Designer designer;
    RecordingSinks record;
    // Passed anew on each create() call, so a test can change it after construction as long as it
    // does so before creating.
    CreationSettings settings;

    // The default tree has no components, so numbering starts at 1. Tests about taken names pass
    // window_tree.xml instead.
    explicit Bench(const QString& tree_file = QStringLiteral("empty_window_tree.xml"))
    {
        QString error;
        // A failing QVERIFY would merely return from the constructor and let the calling test go
        // on without a tree, so a fixture that does not load ends the whole run.
        if (!project.window_tree.load_file(fixture(tree_file), &error))
            qFatal("cannot load the fixture: %s", qPrintable(error));
        project.project_open = true;
        // Switch pictures are written below this folder, in res/drawable-hdpi, which keeps them
        // inside the temporary directory.
        project.project_work_folder = work.path();
        project.current_window_name = QStringLiteral("主窗口");
    }

    // The default band has no size and therefore stands for a click. A library kind also needs its
    // record passed in, while built-in kinds leave library null.
    CreationResult create(int kind, const QRect& band = QRect(16, 24, 0, 0),
                          const LibraryKind* library = nullptr,
                          const QString& window = QStringLiteral("主窗口"))
    {
        CreationRequest request;
        request.window_name = window;
        request.kind = kind;
        request.band = band;
        request.library = library;
        // Goes straight to creation without the palette, so palette_draw_mode need not be set. The
        // armed path is exercised separately through create_component_from_drawing().
        return create_component(project, designer, request, settings, record.sinks());
    }

    // Builds the path only and does not check that the node exists.
    QString node(const QString& name, const QString& window = QStringLiteral("主窗口")) const
    {
        return QStringLiteral("窗口/") + window + QStringLiteral("/组件/") + name;
    }
};

// A class library laid out like an installed one, in a temporary folder.
struct FakeLibrary {
    // Deletes the library's files when the object goes out of scope, so it must live as long as
    // creation or loading may read the design icon.
    QTemporaryDir folder;
    // Filled in two stages: first just folder_path, which is enough to derive the file paths, then
    // replaced by the complete record.
    LibraryKind info;

    // The folder name is the library name plus 类库, so 地图 is laid out in 地图类库. Components made from
    // it are nevertheless typed 地图 and named 地图1.
    FakeLibrary(const QString& name, int kind, const QString& custom_1, const QString& custom_2)
    {
        const QString folder_name = name + QStringLiteral("类库");
        info.folder_path = folder.path() + QLatin1Char('/') + folder_name;
        QDir().mkpath(info.folder_path);
        IniFile ini(info.project_ini_path());
        // A null name leaves the key out of the file, which is how a library without custom
        // properties is set up. The test is for null and not for empty, so an empty name would
        // still be written.
        if (!custom_1.isNull())
            ini.write(QStringLiteral("工程属性"), QStringLiteral("自定义属性名称1"), custom_1);
        if (!custom_2.isNull())
            ini.write(QStringLiteral("工程属性"), QStringLiteral("自定义属性名称2"), custom_2);
        // The settings file and the icon have to be on disk before make_library_kind() is called
        // below, because that call is given nothing but the kind, the folder name and the path.
        ini.save();
        QFile icon(info.design_icon_path());
        if (icon.open(QIODevice::WriteOnly))
            icon.write("BM-design-icon");
        // Replaces the provisional record, which carried no more than the folder path.
        info = make_library_kind(kind, folder_name, info.folder_path);
    }
};

}  // namespace

// Qt Test runs the private slots in declaration order and calls a slot once per row when a slot of
// the same name with _data exists. Renaming one half of such a pair therefore cuts the test off
// from its rows.
class TestComponentCreation : public QObject {
    Q_OBJECT

private slots:
    void every_built_in_kind_data();
    void every_built_in_kind();
    void geometry_of_the_band_data();
    void geometry_of_the_band();
    void free_names_data();
    void free_names();
    void same_name_on_two_windows();
    void one_per_window_data();
    void one_per_window();
    void any_number_of_other_kinds();
    void registration_and_selection();
    void drawing_is_armed_once();
    void overlays_follow_their_control_data();
    void overlays_follow_their_control();
    void button_caption_is_centred();
    void choice_mark_position_data();
    void choice_mark_position();
    void hyperlink_takes_the_default_address();
    void drawn_looks_as_reopened_data();
    void drawn_looks_as_reopened();
    void new_button_shows_the_face_of_a_loaded_one();
    void switch_pictures_are_written_once();
    void switch_keeps_a_picture_of_the_user();
    void switch_is_made_when_pictures_cannot_be_written();
    void library_kind_data();
    void library_kind();
    void library_version_is_read_or_defaulted();
    void library_custom_name_that_is_no_xml_name();
    void library_custom_name_that_repeats_an_attribute();
    void library_name_that_is_no_xml_name();
    void library_drawn_as_reopened_data();
    void library_drawn_as_reopened();
};

// Turns the table into one row per kind, labelled with number and name so that a failure points to
// its kind.
void TestComponentCreation::every_built_in_kind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("node_text");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("fields");
    // Catches a kind that was added to the factory without an expectation here, which the loop
    // alone would pass over in silence.
    QCOMPARE(int(std::size(kExpected)), kBuiltInKindCount);
    for (const ExpectedKind& e : kExpected)
        QTest::addRow("%d %s", e.kind, e.name) << e.kind << u(e.name) << u(e.node_text)
                                               << u(e.attributes) << u(e.tag) << e.fields;
}

// Checks three views of the same component, namely its node, its control and its tag text, each
// against the table.
void TestComponentCreation::every_built_in_kind()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, node_text);
    QFETCH(QString, attributes);
    QFETCH(QString, tag);
    QFETCH(int, fields);

    Bench bench;
    const CreationResult result = bench.create(kind);
    QVERIFY2(result.created, qPrintable(result.error));
    QCOMPARE(result.name, name);

    const XmlTree& tree = bench.project.window_tree;
    const QString node = bench.node(name);
    // The new node must be the last child, so components keep the order in which they were drawn.
    QCOMPARE(tree.content_child_names(QStringLiteral("窗口/主窗口/组件")).last(), name);
    QCOMPARE(tree.text(node), node_text);
    // The four geometry attributes come first and are the same for all rows: a click at (16, 24)
    // gives 80 x 32.
    QCOMPARE(attribute_list(tree, node), QStringLiteral("左边=16;顶边=24;宽度=80;高度=32;") + attributes);

    const DesignControl* control = bench.designer.control(result.control_id);
    // Stops the test here if the id is unknown to the designer, since the lines below dereference
    // the pointer.
    QVERIFY(control);
    QCOMPARE(control->kind_id(), kind);
    QCOMPARE(control->geometry(), QRect(16, 24, 80, 32));
    QCOMPARE(control->tag_fields().size(), fields);
    const KindRow* row = component_kinds().by_id(kind);
    // How fields are joined depends on the kind's tag_mode: kind 1 gets bars between fields, while
    // kind 14 also ends with one.
    QCOMPARE(write_tag(control->tag_fields(), row->tag_mode), tag);
    // The reverse direction: reading the expected text in the same mode must give back the fields,
    // or a tag would change on its way through text.
    QCOMPARE(control->tag_fields(), read_tag(tag, row->tag_mode));
}

// The band is what the mouse drew and placed is where the component must end up. The default size
// replaces the band's size when both sides are 0.
void TestComponentCreation::geometry_of_the_band_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("band");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("click makes 80x32") << 1 << QRect(40, 56, 0, 0) << QRect(40, 56, 80, 32);
    QTest::newRow("dragged 40x24") << 1 << QRect(8, 16, 40, 24) << QRect(8, 16, 40, 24);
    // Kinds shown as an icon get no size of their own at creation; they follow the same rule as
    // visible ones.
    QTest::newRow("icon kind takes the band, not 24x24") << 47 << QRect(0, 0, 0, 0) << QRect(0, 0, 80, 32);
    QTest::newRow("table from the band") << 31 << QRect(64, 8, 160, 96) << QRect(64, 8, 160, 96);
    // The band is 0 x 16 and stays so: one side of 0 is not enough to count as a click, so 80 x 32
    // is not used.
    QTest::newRow("one side 0 is kept") << 3 << QRect(8, 8, 0, 16) << QRect(8, 8, 0, 16);
}

// The geometry is held twice, as text in the node and as a rectangle in the control, and the two
// must not drift apart.
void TestComponentCreation::geometry_of_the_band()
{
    QFETCH(int, kind);
    QFETCH(QRect, band);
    QFETCH(QRect, placed);
    Bench bench;
    const CreationResult result = bench.create(kind, band);
    const QString node = bench.node(result.name);
    const XmlTree& tree = bench.project.window_tree;
    QCOMPARE(tree.attribute(node, QStringLiteral("左边")), QString::number(placed.left()));
    QCOMPARE(tree.attribute(node, QStringLiteral("顶边")), QString::number(placed.top()));
    QCOMPARE(tree.attribute(node, QStringLiteral("宽度")), QString::number(placed.width()));
    QCOMPARE(tree.attribute(node, QStringLiteral("高度")), QString::number(placed.height()));
    QCOMPARE(bench.designer.control(result.control_id)->geometry(), placed);
}

// The number chosen is the lowest free one, not the highest plus one: with 1 and 3 taken the
// result is 2, not 4.
void TestComponentCreation::free_names_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("按钮1 and 按钮3 give 按钮2") << 1 << u("按钮2");
    QTest::newRow("数据库1 and 数据库3 give 数据库2") << 47 << u("数据库2");
    QTest::newRow("短信1 and 短信3 give 短信2") << 71 << u("短信2");
    QTest::newRow("a kind not yet used starts at 1") << 3 << u("标签1");
    QTest::newRow("Latin letters stay") << 87 << u("NFC1");
}

// Uses the fixture that already contains components, since an empty window would give number 1 for
// all kinds.
void TestComponentCreation::free_names()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    Bench bench(QStringLiteral("window_tree.xml"));
    QCOMPARE(bench.create(kind).name, expected);
}

// Names are unique within one window, and the window tree decides what is taken: the bench loads
// no controls for the fixture's components, yet their names still count.
void TestComponentCreation::same_name_on_two_windows()
{
    Bench bench(QStringLiteral("window_tree.xml"));
    // 按钮1 exists on 主窗口 only: 窗口2 gets its own 按钮1.
    QCOMPARE(bench.create(1, QRect(0, 0, 0, 0), nullptr, QStringLiteral("窗口2")).name, u("按钮1"));
    // After 按钮1 of 主窗口 is deleted its name is free again.
    QVERIFY(bench.project.window_tree.remove_node(bench.node(u("按钮1"))));
    // With 按钮1 gone and 按钮3 still present, the three calls fill 1, then 2, then step over 3 to 4.
    QCOMPARE(bench.create(1).name, u("按钮1"));
    QCOMPARE(bench.create(1).name, u("按钮2"));
    QCOMPARE(bench.create(1).name, u("按钮4"));
}

// The kinds of which a window may hold one; the tests for other kinds check that no such limit
// applies to them.
void TestComponentCreation::one_per_window_data()
{
    QTest::addColumn<int>("kind");
    for (int kind : {9, 10, 11, 13, 24, 27, 28})
        QTest::addRow("%d", kind) << kind;
}

// The limit is enforced at two points, when the palette is armed and again when the component is
// created, so calling creation directly does not get round it.
void TestComponentCreation::one_per_window()
{
    QFETCH(int, kind);
    Bench bench;
    const CreationResult first = bench.create(kind);
    QVERIFY(first.created);

    // The palette refuses a second one and leaves drawing off.
    QVERIFY(!arm_palette_kind(bench.designer, kind, bench.record.sinks()));
    // Comparing the whole list also shows that the first creation raised no message and that the
    // refusal raised exactly one.
    QCOMPARE(bench.record.messages, QStringList{kOnePerWindowMessage});
    QVERIFY(!bench.designer.palette_draw_mode);
    // Creation refuses it as well, and nothing is added.
    const int nodes = bench.project.window_tree.child_count(QStringLiteral("窗口/主窗口/组件"));
    QVERIFY(!bench.create(kind).created);
    // Comparing against the count taken before the refused call shows that the tree was not
    // touched.
    QCOMPARE(bench.project.window_tree.child_count(QStringLiteral("窗口/主窗口/组件")), nodes);
    QCOMPARE(bench.designer.design_controls(kind).size(), 1);

    // Once it is deleted a new one can be drawn, and it takes the first free name again.
    QVERIFY(bench.project.window_tree.remove_node(bench.node(first.name)));
    // Node and control are removed separately. arm_palette_kind() is given the designer and not
    // the project, so the control has to go before the palette accepts the kind again; removing
    // the node frees the name.
    QVERIFY(bench.designer.remove_control(first.control_id));
    QVERIFY(arm_palette_kind(bench.designer, kind, bench.record.sinks()));
    QCOMPARE(bench.create(kind).name, first.name);
}

// Arms and creates each kind twice, so the second arming happens while one component of that kind
// already exists.
void TestComponentCreation::any_number_of_other_kinds()
{
    Bench bench;
    for (int kind : {34, 35, 36, 88}) {
        QVERIFY(arm_palette_kind(bench.designer, kind, bench.record.sinks()));
        QVERIFY(bench.create(kind).created);
        QVERIFY(arm_palette_kind(bench.designer, kind, bench.record.sinks()));
        QVERIFY(bench.create(kind).created);
    }
    QCOMPARE(bench.record.messages, QStringList());
    // Two 语音 components were made in the loop, so the next free number is 3.
    QCOMPARE(bench.create(34).name, u("语音3"));
}

// Checks what creation leaves in the designer and in the main window. Kinds 35, 3 and 35 are
// created in that order so that per-kind lists can be told from the overall one.
void TestComponentCreation::registration_and_selection()
{
    Bench bench;
    // Both flags are set by hand so that the checks at the end prove that creation clears them.
    bench.designer.palette_draw_mode = true;
    bench.designer.rubber_band_active = true;
    const CreationResult a = bench.create(35);
    const CreationResult b = bench.create(3);
    const CreationResult c = bench.create(35);

    const auto& records = bench.designer.design_control_kinds();
    // Records follow creation order across kinds and are not grouped: 35, 3, 35.
    QCOMPARE(int(records.size()), 3);
    QCOMPARE(records[0].kind_id, 35);
    QCOMPARE(records[1].kind_id, 3);
    QCOMPARE(records[2].control_id, c.control_id);
    QCOMPARE(bench.designer.design_controls(35).size(), 2);
    // The current control is tracked per kind: the newest one of kind 35 replaces the first, while
    // kind 3 keeps its own even though something was created after it.
    QCOMPARE(bench.designer.current_design_control(35)->control_id(), c.control_id);
    QCOMPARE(bench.designer.current_design_control(3)->control_id(), b.control_id);
    QVERIFY(a.control_id != c.control_id);

    QCOMPARE(bench.record.combo.size(), 3);
    // The item's image is the kind number and its data is the control id, which ties the list
    // entry to the control. The name ends in 2 because this is the second component of kind 35.
    QCOMPARE(bench.record.combo.last(), std::make_tuple(u("蓝牙2"), 35, c.control_id));
    // Index of the third item, counted from 0.
    QCOMPARE(bench.record.combo_selected, 2);
    QCOMPARE(bench.record.grid_fills, 3);
    // Bands were left at the default click, so the handles must surround the enlarged 80 x 32
    // rectangle and not the empty band.
    QCOMPARE(bench.record.handles, QRect(16, 24, 80, 32));

    // The selection moves to the newest component, and its kind, id and name must all refer to
    // that same one.
    QCOMPARE(bench.designer.selected_component_kind, 35);
    QCOMPARE(bench.designer.selected_component_hwnd, c.control_id);
    QCOMPARE(bench.designer.selected_component_name, u("蓝牙2"));
    QVERIFY(bench.project.project_modified);
    QVERIFY(!bench.designer.palette_draw_mode);
    QVERIFY(!bench.designer.rubber_band_active);
}

// Follows a palette choice to the mouse release. Arming sets palette_draw_mode, the release uses
// it up, and a further component needs a new choice.
void TestComponentCreation::drawing_is_armed_once()
{
    Bench bench;
    const LibraryKind* no_library = nullptr;
    // Not armed: the release does nothing.
    QVERIFY(!create_component_from_drawing(bench.project, bench.designer, no_library, bench.settings,
                                           bench.record.sinks()).created);
    QVERIFY(arm_palette_kind(bench.designer, 88, bench.record.sinks()));
    // The drawing path takes its rectangle from the designer and not from a parameter; a band
    // without size is again a click.
    bench.designer.rubber_band_rect = QRect(8, 8, 0, 0);
    const CreationResult made = create_component_from_drawing(bench.project, bench.designer, no_library,
                                                              bench.settings, bench.record.sinks());
    QVERIFY(made.created);
    QCOMPARE(made.name, u("滑动页面框1"));
    // One palette choice draws one component.
    QVERIFY(!create_component_from_drawing(bench.project, bench.designer, no_library, bench.settings,
                                           bench.record.sinks()).created);
    // "取消选中" (value 0) switches drawing off.
    QVERIFY(arm_palette_kind(bench.designer, 1, bench.record.sinks()));
    // Arming with 0 returns false just as a refusal does, but here that is the wanted result. A
    // kind is armed first so that there is something to switch off.
    QVERIFY(!arm_palette_kind(bench.designer, 0, bench.record.sinks()));
    QVERIFY(!bench.designer.palette_draw_mode);
}

// Covers both a dragged band and a click, since the overlay must follow the size after the default
// has been applied and not the raw band.
void TestComponentCreation::overlays_follow_their_control_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("band");
    QTest::newRow("进度条 dragged") << 14 << QRect(8, 8, 120, 16);
    QTest::newRow("水平滑块条 clicked") << 25 << QRect(8, 8, 0, 0);
    QTest::newRow("垂直滑块条 dragged") << 26 << QRect(8, 8, 32, 96);
}

// Two controls of the kind are created so that the overlay of the older one is checked as well as
// that of the newest.
void TestComponentCreation::overlays_follow_their_control()
{
    QFETCH(int, kind);
    QFETCH(QRect, band);
    Bench bench;
    bench.create(kind, band);
    bench.create(kind, band);
    const QList<DesignControl*> controls = bench.designer.design_controls(kind);
    QCOMPARE(controls.size(), 2);
    for (const DesignControl* control : controls) {
        QVERIFY(control->has_overlay());
        // Overlay coordinates are relative to the control, hence the origin (0, 0). For the
        // clicked row placed_rectangle() gives 80 x 32 as the size.
        QCOMPARE(control->overlay_geometry(), QRect(QPoint(0, 0), placed_rectangle(band).size()));
    }
    // Other kinds have none.
    QVERIFY(!bench.designer.control(bench.create(3).control_id)->has_overlay());
}

void TestComponentCreation::button_caption_is_centred()
{
    Bench bench;
    const DesignControl* wide = bench.designer.control(bench.create(1).control_id);
    const QFontMetrics metrics(wide->font());
    // Measured with the control's own font, because text widths differ between machines and a
    // fixed number would not hold.
    const int text_width = metrics.horizontalAdvance(u("按钮"));
    QCOMPARE(wide->caption(), u("按钮"));
    // Half of the space left over in each direction, within the 80 x 32 of a click.
    QCOMPARE(wide->caption_position(), QPoint((80 - text_width) / 2, (32 - metrics.height()) / 2));
    // A caption wider than the control starts left of it, truncated toward zero.
    const DesignControl* narrow = bench.designer.control(bench.create(1, QRect(0, 0, 8, 8)).control_id);
    // The control is 8 wide, less than the caption needs, so the offset becomes negative and is
    // not clamped to 0.
    QVERIFY(narrow->caption_position().x() < 0);
    // (20 - 25) / 2 is -2.5 and must become -2; rounding down would give -3 and shift the caption
    // by a pixel.
    QCOMPARE(centred_offset(20, 25), -2);
}

// Rows come from the kind registry itself, so a newly registered kind is covered without a change
// here.
void TestComponentCreation::drawn_looks_as_reopened_data()
{
    QTest::addColumn<int>("kind");
    for (const KindRow& row : component_kinds().rows())
        QTest::addRow("%d %s", row.kind_id, qPrintable(row.type_name.toString())) << row.kind_id;
}

void TestComponentCreation::drawn_looks_as_reopened()
{
    // What the user sees right after drawing is what the window shows when it is opened again:
    // a control loaded from the new node carries the same look.
    QFETCH(int, kind);
    Bench bench;
    // The band differs from the 80 x 32 default, so a loader that fell back to the default size
    // could show up in the caption position.
    const CreationResult made = bench.create(kind, QRect(16, 24, 120, 40));
    QVERIFY(made.created);
    const DesignControl* drawn = bench.designer.control(made.control_id);
    // A second designer keeps the loaded control apart from the drawn one, while both work from
    // the same project tree.
    Designer reopened;
    // The type is read back from the node, as it would be for a stored window, and the geometry is
    // taken from the drawn control.
    const DesignControl* loaded = load_design_control(
        bench.project, reopened, WindowLoadEnvironment{}, made.name,
        bench.project.window_tree.attribute(bench.node(made.name), QStringLiteral("类型")), drawn->geometry());
    QVERIFY(loaded);
    // The properties are compared one at a time, so a failure names the one that differs between
    // drawing and loading.
    QCOMPARE(loaded->caption(), drawn->caption());
    QCOMPARE(loaded->font_size(), drawn->font_size());
    QCOMPARE(loaded->bold(), drawn->bold());
    QCOMPARE(loaded->text_colour(), drawn->text_colour());
    QCOMPARE(loaded->back_colour(), drawn->back_colour());
    QCOMPARE(loaded->range_minimum(), drawn->range_minimum());
    QCOMPARE(loaded->range_maximum(), drawn->range_maximum());
    QCOMPARE(loaded->position(), drawn->position());
    QCOMPARE(loaded->picture(), drawn->picture());
    QCOMPARE(int(loaded->mark()), int(drawn->mark()));
    QCOMPARE(loaded->caption_position(), drawn->caption_position());
    // Tag fields hold values beyond the plain look, so they are compared as a complete list, with
    // order and number included.
    QCOMPARE(loaded->tag_fields(), drawn->tag_fields());
}

void TestComponentCreation::new_button_shows_the_face_of_a_loaded_one()
{
    // A freshly drawn button looks as it will after the window is opened again.
    Bench bench;
    const DesignControl* button = bench.designer.control(bench.create(1).control_id);
    // Checked before the comparison, because two empty pictures would compare equal and prove
    // nothing.
    QVERIFY(!button->picture().isEmpty());
    QCOMPARE(button->picture(), default_button_face());
    // Kinds without a face picture start with none.
    QVERIFY(bench.designer.control(bench.create(3).control_id)->picture().isEmpty());
}

// The expected offsets fit (height - 34) / 2: 16 gives -9, the default 32 gives -1 and 40 gives 3.
// Negative values are intended and place the mark partly above the control.
void TestComponentCreation::choice_mark_position_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("mark_y");
    QTest::addColumn<int>("mark");
    QTest::newRow("单选框 16 high") << 5 << 16 << -9 << int(ChoiceMark::RadioUnchecked);
    QTest::newRow("单选框 default height") << 5 << 0 << -1 << int(ChoiceMark::RadioUnchecked);
    QTest::newRow("选择框 40 high") << 6 << 40 << 3 << int(ChoiceMark::CheckUnchecked);
}

void TestComponentCreation::choice_mark_position()
{
    QFETCH(int, kind);
    QFETCH(int, height);
    QFETCH(int, mark_y);
    QFETCH(int, mark);
    Bench bench;
    // A height of 0 in the row stands for a click, which gives 80 x 32; other rows drag a band 96
    // wide.
    const QRect band = height == 0 ? QRect(0, 0, 0, 0) : QRect(0, 0, 96, height);
    const DesignControl* control = bench.designer.control(bench.create(kind, band).control_id);
    QCOMPARE(int(control->mark()), mark);
    // The x offset is 2 in all rows and y alone follows the height, so the mark is centred
    // vertically and fixed at the left.
    QCOMPARE(control->mark_position(), QPoint(2, mark_y));
    // The caption begins at 38 whether the control is 80 or 96 wide, so it is not centred as on a
    // button.
    QCOMPARE(control->caption_position().x(), 38);
}

void TestComponentCreation::hyperlink_takes_the_default_address()
{
    Bench bench;
    // Has to be set before creation, which is handed the settings with the call.
    bench.settings.default_link_address = u("http://bbs.example.org/");
    const CreationResult result = bench.create(45);
    // The address is stored in two places, as the node's text and as the first tag field, and both
    // must receive the default.
    QCOMPARE(bench.project.window_tree.text(bench.node(result.name)), u("http://bbs.example.org/"));
    QCOMPARE(bench.designer.control(result.control_id)->tag_fields(),
             (QStringList{u("http://bbs.example.org/"), u("真")}));
}

// The first switch in a project brings its pictures along; later ones find them present and leave
// them alone.
void TestComponentCreation::switch_pictures_are_written_once()
{
    Bench bench;
    const QString folder = bench.work.path() + QStringLiteral("/res/drawable-hdpi/");
    // Establishes that the folder is absent, so creation must make it as well as the files.
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(bench.create(53).created);
    for (const QString& name : switch_picture_file_names()) {
        QImage picture(folder + name);
        QVERIFY2(!picture.isNull(), qPrintable(name));
        QVERIFY(picture.hasAlphaChannel());
        // An alpha channel may still be fully opaque, so the corner pixel is checked to be really
        // transparent.
        QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
    }
    QCOMPARE(QImage(folder + u("switch_on.png")).size(), QSize(99, 48));
    QCOMPARE(QImage(folder + u("switch_slider.png")).size(), QSize(63, 48));
    const QDateTime written = QFileInfo(folder + u("switch_on.png")).lastModified();
    QVERIFY(bench.create(53).created);
    // An unchanged modification time shows that the second switch did not write the file again.
    QCOMPARE(QFileInfo(folder + u("switch_on.png")).lastModified(), written);
}

// What counts is that a file of that name exists, not what is in it: the content used here is not
// even an image, yet it has to survive byte for byte.
void TestComponentCreation::switch_keeps_a_picture_of_the_user()
{
    Bench bench;
    const QString folder = bench.work.path() + QStringLiteral("/res/drawable-hdpi/");
    QVERIFY(QDir().mkpath(folder));
    QFile own(folder + u("switch_off.png"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("my own picture");
    // Closing writes out the buffered bytes before creation looks at the folder.
    own.close();
    QVERIFY(bench.create(53).created);
    QFile again(folder + u("switch_off.png"));
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), QByteArray("my own picture"));
    // Presence is decided per file, so one picture supplied by the user does not hold back the
    // other two.
    QVERIFY(QFileInfo::exists(folder + u("switch_on.png")));
    QVERIFY(QFileInfo::exists(folder + u("switch_slider.png")));
}

void TestComponentCreation::switch_is_made_when_pictures_cannot_be_written()
{
    Bench bench;
    // res is a file: no picture can be written, the switch is made all the same, silently.
    QFile blocker(bench.work.path() + QStringLiteral("/res"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const CreationResult result = bench.create(53);
    QVERIFY(result.created);
    // The attribute still refers to the resource although its file is absent, so the node is the
    // same as after a successful write.
    QCOMPARE(bench.project.window_tree.attribute(bench.node(result.name), u("开启图片")), u("R.switch_on"));
    QCOMPARE(bench.record.output, QStringList());
}

// Custom names become attributes after 版本 and each adds a tag field in front of the library's kind
// number, which stays last. With two names the 98 is the third field.
void TestComponentCreation::library_kind_data()
{
    QTest::addColumn<QString>("custom_1");
    QTest::addColumn<QString>("custom_2");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QStringList>("tag");
    const QString base = u("左边=16;顶边=24;宽度=80;高度=32;类型=地图;版本=2.3");
    QTest::newRow("no custom names") << QString() << QString() << base << QStringList{u("98")};
    QTest::newRow("first name only") << u("秘钥") << QString() << base + u(";秘钥=")
                                     << QStringList{QString(), u("98")};
    QTest::newRow("both names") << u("秘钥") << u("城市") << base + u(";秘钥=;城市=")
                                << QStringList{QString(), QString(), u("98")};
    // The second name is considered only when a first one is given, so this row expects the same
    // result as no names at all.
    QTest::newRow("second name alone counts as none") << QString() << u("城市") << base << QStringList{u("98")};
}

void TestComponentCreation::library_kind()
{
    QFETCH(QString, custom_1);
    QFETCH(QString, custom_2);
    QFETCH(QString, attributes);
    QFETCH(QStringList, tag);
    Bench bench;
    XmlTree library_tree;
    library_tree.create(u("类库"));
    library_tree.add_child(u("类库"), u("地图类库"));
    library_tree.add_attribute(u("类库/地图类库"), u("版本"), u("2.3"));
    // The settings hold just the address, so library_tree must stay alive for all creations below.
    // The version 2.3 in the expected attributes comes from this tree.
    bench.settings.library_tree = &library_tree;
    FakeLibrary library(u("地图"), 98, custom_1, custom_2);

    const CreationResult first = bench.create(98, QRect(16, 24, 0, 0), &library.info);
    QVERIFY2(first.created, qPrintable(first.error));
    QCOMPARE(first.name, u("地图1"));
    const QString node = bench.node(first.name);
    QCOMPARE(attribute_list(bench.project.window_tree, node), attributes);
    QCOMPARE(bench.project.window_tree.text(node), QString());
    const DesignControl* control = bench.designer.control(first.control_id);
    QCOMPARE(control->tag_fields(), tag);
    // The kind can be recovered from the tag alone, which matters because controls of different
    // libraries are kept in one family.
    QCOMPARE(library_kind_from_tag(control->tag_fields()), 98);
    // The icon file's bytes are taken over unchanged; they need not form a valid image.
    QCOMPARE(control->picture(), QByteArray("BM-design-icon"));
    QCOMPARE(bench.record.combo.last(), std::make_tuple(u("地图1"), 98, first.control_id));
    QCOMPARE(bench.record.output, QStringList());

    // Library kinds are never one per window and share one family of design controls.
    FakeLibrary other(u("相册"), 99, QString(), QString());
    QCOMPARE(bench.create(98, QRect(0, 0, 0, 0), &library.info).name, u("地图2"));
    QVERIFY(bench.create(99, QRect(0, 0, 0, 0), &other.info).created);
    // The record of another library is no record of kind 98: nothing is made.
    QVERIFY(!bench.create(98, QRect(0, 0, 0, 0), &other.info).created);
    // Asking for kind 98 returns the whole library family: two controls of 98 and one of 99.
    QCOMPARE(bench.designer.design_controls(98).size(), 3);
    // kind_of() still tells family members apart. The refused creation just before it also left
    // the selection on the component of kind 99.
    QCOMPARE(bench.designer.kind_of(bench.designer.selected_component_hwnd), 99);
}

// The library's entry exists but has no 版本, so the default 1.0 is used and also written back to
// the library tree, not just to the new node.
void TestComponentCreation::library_version_is_read_or_defaulted()
{
    Bench bench;
    XmlTree library_tree;
    library_tree.create(u("类库"));
    library_tree.add_child(u("类库"), u("地图类库"));
    bench.settings.library_tree = &library_tree;
    FakeLibrary library(u("地图"), 97, QString(), QString());
    const CreationResult result = bench.create(97, QRect(0, 0, 0, 0), &library.info);
    QCOMPARE(bench.project.window_tree.attribute(bench.node(result.name), u("版本")), u("1.0"));
    QCOMPARE(library_tree.attribute(u("类库/地图类库"), u("版本")), u("1.0"));
    // A missing design icon leaves the picture empty.
    QFile::remove(library.info.design_icon_path());
    // The icon was deleted after the record had been built, so the empty picture shows that the
    // file is read when the component is created.
    QVERIFY(bench.designer.control(bench.create(97, QRect(), &library.info).control_id)->picture().isEmpty());
}

// "1st value" starts with a digit and contains a space, either of which rules it out as an XML
// name. It is skipped and reported, and the component is still made.
void TestComponentCreation::library_custom_name_that_is_no_xml_name()
{
    Bench bench;
    FakeLibrary library(u("地图"), 97, u("1st value"), u("城市"));
    const CreationResult result = bench.create(97, QRect(0, 0, 0, 0), &library.info);
    QVERIFY(result.created);
    const QString node = bench.node(result.name);
    QVERIFY(!bench.project.window_tree.has_attribute(node, u("1st value")));
    // The second name is kept although the first was unusable. This differs from a missing first
    // name, which makes the second be ignored.
    QCOMPARE(bench.project.window_tree.attribute_names(node).last(), u("城市"));
    QCOMPARE(bench.record.output.size(), 1);
    QVERIFY(bench.record.output.first().contains(u("1st value")));
    // The window tree still saves and loads as well-formed XML.
    XmlTree reloaded;
    // Goes through the serialised bytes, since a bad attribute name would show up at parsing and
    // not in the tree held in memory.
    QVERIFY(reloaded.load_bytes(bench.project.window_tree.save_bytes()));
    QVERIFY(reloaded.exists(node));
}

// Both custom names equal 类型, which the node already has by the time they are added, so neither
// may be stored.
void TestComponentCreation::library_custom_name_that_repeats_an_attribute()
{
    Bench bench;
    FakeLibrary library(u("地图"), 97, u("类型"), u("类型"));
    const CreationResult result = bench.create(97, QRect(0, 0, 0, 0), &library.info);
    QVERIFY(result.created);
    const QString node = bench.node(result.name);
    // The kind is not overwritten with an empty value, and no attribute appears twice.
    QCOMPARE(bench.project.window_tree.attribute(node, u("类型")), u("地图"));
    QCOMPARE(bench.project.window_tree.attribute_names(node),
             (QStringList{u("左边"), u("顶边"), u("宽度"), u("高度"), u("类型"), u("版本")}));
    // One line is reported per name left out, even though both names are the same.
    QCOMPARE(bench.record.output.size(), 2);
}

// The component's own node name is built from the library name, and one starting with 3 cannot be
// an XML element. Unlike a bad custom name, this stops the creation altogether.
void TestComponentCreation::library_name_that_is_no_xml_name()
{
    Bench bench;
    FakeLibrary library(u("3D"), 97, QString(), QString());
    const CreationResult result = bench.create(97, QRect(0, 0, 0, 0), &library.info);
    QVERIFY(!result.created);
    QCOMPARE(bench.record.output.size(), 1);
    // The refusal must come before anything is registered: no control record, no list entry and no
    // node may remain.
    QVERIFY(bench.designer.design_control_kinds().empty());
    QVERIFY(bench.record.combo.isEmpty());
    QCOMPARE(bench.project.window_tree.content_child_names(u("窗口/主窗口/组件")), QStringList());
}

// Each row lists which custom attributes survive and how many lines report the others. For 左边 and
// 城市 the first is already taken by the geometry, so 城市 remains and one line is written.
void TestComponentCreation::library_drawn_as_reopened_data()
{
    QTest::addColumn<QString>("custom_1");
    QTest::addColumn<QString>("custom_2");
    QTest::addColumn<QString>("custom_attributes");  // after 版本
    QTest::addColumn<int>("output_lines");
    QTest::newRow("two plain names") << u("秘钥") << u("城市") << u(";秘钥=;城市=") << 0;
    QTest::newRow("geometry name") << u("左边") << u("城市") << u(";城市=") << 1;
    QTest::newRow("version name") << u("版本") << QString() << QString() << 1;
    // The first 城市 is stored, and the second then finds the name in use and is reported.
    QTest::newRow("one name twice") << u("城市") << u("城市") << u(";城市=") << 1;
    QTest::newRow("no XML name") << u("1st") << u("城市") << u(";城市=") << 1;
}

void TestComponentCreation::library_drawn_as_reopened()
{
    // A custom name that cannot be stored is left out alike when the component is drawn and
    // when its window is opened again: the node keeps its values and the tag stays as drawn.
    QFETCH(QString, custom_1);
    QFETCH(QString, custom_2);
    QFETCH(QString, custom_attributes);
    QFETCH(int, output_lines);
    Bench bench;
    FakeLibrary library(u("地图"), 97, custom_1, custom_2);
    const CreationResult made = bench.create(97, QRect(16, 24, 0, 0), &library.info);
    QVERIFY(made.created);
    const QString node = bench.node(made.name);
    // No library tree is set in the settings here, so the version is the default 1.0.
    QCOMPARE(attribute_list(bench.project.window_tree, node),
             u("左边=16;顶边=24;宽度=80;高度=32;类型=地图;版本=1.0") + custom_attributes);
    QCOMPARE(bench.record.output.size(), output_lines);
    const DesignControl* drawn = bench.designer.control(made.control_id);
    // Taken before loading, to be compared afterwards.
    const QByteArray saved = bench.project.window_tree.save_bytes();

    const LibraryKinds installed(QList<LibraryKind>{library.info});
    WindowLoadEnvironment environment;
    // The environment keeps a pointer, so installed must live until loading is done.
    environment.libraries = &installed;
    Designer reopened;
    const DesignControl* loaded =
        load_design_control(bench.project, reopened, environment, made.name, u("地图"), drawn->geometry());
    QVERIFY(loaded);
    QCOMPARE(loaded->kind_id(), 97);
    // The loader works out the tag fields from the node and the library record, and must leave out
    // the same names that drawing did, or the fields would shift.
    QCOMPARE(loaded->tag_fields(), drawn->tag_fields());
    QCOMPARE(loaded->picture(), drawn->picture());
    // Opening a window must not alter its tree; in particular a clashing custom name must not
    // blank a value such as 左边.
    QCOMPARE(bench.project.window_tree.save_bytes(), saved);
}

// Supplies main() with the application object that font metrics depend on. The moc output has to
// be included after it because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestComponentCreation)
#include "test_component_creation.moc"
