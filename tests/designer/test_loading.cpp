/*
 * Opens fixture windows through a LoadingBench and checks what loading produces: controls, combo
 * items, attributes written back to the project tree, the code module and its document. The main
 * table-driven test opens the window 全部组件 once for each row and compares one component with the
 * row's expectations; the other tests set up a special case and look at one rule. Input has to be
 * changed in the tree or the libraries before the bench's open call, since that call does the
 * reading. Loading both reads and writes the tree, so several tests save attribute names or bytes
 * first and compare afterwards. The last tests call the alignment and integer readers directly,
 * without a window.
 */
#include <QtTest>

#include "designer/colour_text.h"
#include "designer/component_kinds.h"
#include "designer/component_looks.h"
#include "designer/load_builtin_pictures.h"
#include "test_loading_bench.h"

using namespace qiv;
using namespace qiv::test;

namespace {

// What the fixture's component of each kind must load as. Empty expectations are not checked.
struct Expected {
    // Also the last part of the node's path, 窗口/全部组件/组件/ followed by the name, and the name of the
    // test row.
    const char* name;
    int kind;
    const char* caption;
    const char* back;       // ColourText of the background colour
    const char* text;       // ColourText of the text colour
    const char* font;       // "points/bold/italic"
    // Compared even when empty. Joining cannot tell no fields from one empty field, so the count
    // below decides: 时钟1 has an empty tag with 1 field, while a kind from kNonVisual has an empty
    // tag with 0.
    const char* tag;        // the fields joined by "|"
    int fields;
    // Also compared when empty, in which case the node must gain nothing at all.
    const char* added;      // attributes the node gains, in order, joined by ";"
    // Checks are separated by blanks, so a value cannot contain one. Each is either key=value or a
    // bare key such as overlay.
    const char* look;       // further checks: picture=, range=, mark=, align=, pen=, overlay
};

// With kNonVisual and kPlaceholders this covers kinds 1 to 97 exactly once: 38 + 46 + 13 = 97. A
// new kind needs an entry in one of the three tables. The number of fields is one more than the
// number of bars in the tag, so "真|||" of 水平滑块条1 goes with 4.
const Expected kShown[] = {
    {"按钮1", 1, "确定", "", "&HFF000000", "12/1/0", "真|确定||||255|真", 7, "图片;按下图片;弹起图片;字体颜色;透明度;可视", "picture=face"},
    {"编辑框1", 2, "hello", "", "&HFF0000FF", "9/0/1", "||真|真|多行输入|靠中右对齐|255|真", 8, "可停留焦点;提示信息;背景图片;透明度;可视", "align=2,1,wrap"},
    {"标签1", 3, "标签文字", "&HFF008000", "&HFFFFFFFF", "10/1/0", "200|假", 2, "", "align=2,2,nowrap"},
    {"图片框1", 4, "", "&HFF0088FF", "", "", "R.pic|真|3", 3, "可视", "picture=hdpi-pic fit=scaled"},
    {"单选框1", 5, "单选", "&HFFFFFFFF", "&HFF000000", "9/0/0", "真|单选|真|255|真", 5, "透明度;可视", "mark=radio-on@2,3"},
    {"选择框1", 6, "选择", "&HFFFFFFFF", "&HFF000000", "9/0/0", "|选择|真|255|真", 5, "透明度;可视", "mark=check-off@2,-1"},
    {"画板1", 7, "", "&HFFFFFF00", "", "14/0/0", "bg.jpg|真", 2, "画笔粗细;画笔类型;字体大小;可视", "pen=&HFFFF0000,1,1 picture=none"},
    {"密码编辑框1", 8, "abc", "", "&HFF000000", "9/0/0", "||真|假|255|真", 6, "可停留焦点;提示信息;背景图片;透明度;可视", ""},
    {"时钟1", 12, "", "", "", "", "", 1, "", ""},
    {"进度条1", 14, "", "", "", "", "真||", 3, "可视;前景图片;背景图片", "range=0,100,30 overlay"},
    {"列表框1", 18, "", "&HFF000000", "", "", "14|&HFFFFFFFF||真", 4, "字体大小;字体颜色;背景图片;可视", ""},
    {"单选列表框1", 19, "", "&HFF00A2E8", "", "", "x.png|真", 2, "", ""},
    {"多选列表框1", 20, "", "&HFF000000", "", "", "|真", 2, "背景图片;可视", ""},
    {"下拉列表框1", 21, "", "&HFFC0C0C0", "", "", "真", 1, "可视", ""},
    {"面板1", 22, "", "&HFF0088FF", "", "", "|绝对布局|横向|3|3|真", 6, "可视", ""},
    {"水平滑块条1", 25, "", "", "", "", "真|||", 4, "可视;前景图片;背景图片;滑块图片", "range=0,0,0 overlay"},
    {"垂直滑块条1", 26, "", "", "", "", "真|a|b|c", 4, "", "range=-100,0,-30 overlay"},
    {"高级列表框1", 29, "", "&HFF000000", "", "", "||||12|&HFF000000||真|真|真|50|50|55|35", 14,
     "按钮字体大小;按钮字体颜色;背景图片;可视;显示按钮;显示图片;图片宽度;图片高度;按钮宽度;按钮高度", ""},
    {"图片列表框1", 30, "", "&HFF112233", "", "", "9|&HFFFFFFFF|3|15|15|60|70||真", 9, "", ""},
    {"表格1", 31, "", "&HFFFFFFFF", "", "", "4|真|真|靠中居中", 4, "", ""},
    {"丰富文本框1", 32, "rich", "", "&HFF000000", "9/0/0", "||真||输入数字|靠中|真", 7, "可停留焦点;提示信息;背景图片;可视", "align=0,1,nowrap"},
    {"聊天框1", 33, "", "&HFF000000", "", "", "||||||||真", 9, "背景图片;可视", ""},
    {"百度定位1", 41, "", "", "", "", "", 1, "秘钥", ""},
    {"有米广告1", 43, "", "", "", "", "真|0", 2, "可视;推广渠道号", ""},
    {"超级链接框1", 45, "青柚论坛", "&HFFECECEC", "&HFF0088FF", "11/0/0", "http://x|真", 2, "可视;链接标题", ""},
    {"GIF图片框1", 46, "", "&H00000000", "", "", "anim.gif|真", 2, "可视", "picture=none"},
    {"饼状图1", 48, "", "", "", "", "假", 1, "", ""},
    {"开关1", 53, "", "", "", "", "R.switch_on|R.switch_off|R.switch_slider|真|真", 5, "可视", "picture=switch-on"},
    {"万普支付1", 54, "", "", "", "", "假", 1, "使用微信支付", ""},
    {"分组列表框1", 56, "", "&HFF000000", "", "", "||||||||||||真", 13, "显示子项按钮", ""},
    {"日历1", 59, "", "&HFF00FF00", "", "", "", 1, "", ""},
    {"腾讯互联1", 67, "", "", "", "", "KEY", 1, "", ""},
    {"下拉刷新列表框1", 84, "", "&HFF000000", "", "", "9||||12|&HFF000000||真|真|真|50|50|55|35", 14,
     "按钮字体大小;按钮字体颜色;背景图片;可视;显示按钮;显示图片;图片宽度;图片高度;按钮宽度;按钮高度", ""},
    {"时间轴1", 85, "", "&HFFFFFFFF", "", "", "真|真", 2, "显示图片;可视", ""},
    {"高德地图1", 89, "", "", "", "", "|", 2, "", ""},
    {"融云通讯1", 90, "", "", "", "", "", 1, "", ""},
    {"高级表格1", 95, "", "&HFF00A2E8", "", "", "||||||||||", 11, "", ""},
    {"地图1", 97, "", "", "", "", "|97", 2, "频道", "picture=icon"},
};

// Kinds that show only their template: nothing read beyond the geometry, nothing written.
const int kNonVisual[] = {9, 10, 11, 13, 24, 27, 28, 34, 35, 36, 37, 38, 39, 40, 42, 44, 47, 51, 52, 55, 58, 60, 61,
                          62, 64, 65, 66, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 82, 83, 86, 87, 91, 93, 96};
// Placeholders whose only value is 可视, gained as "真" by an old node.
const int kPlaceholders[] = {15, 16, 17, 23, 49, 50, 57, 63, 80, 81, 88, 92, 94};

// Gives an empty array when the file cannot be opened, the same value the picture checks use for a
// control without a picture.
QByteArray image_bytes_of(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// QtTest pairs a slot with the one of the same name ending in _data, calls that first, and then
// runs the slot once for each row. Renaming one of a pair means renaming both.
class TestLoading : public QObject {
    Q_OBJECT
private slots:
    void every_kind_loads_as_its_node_says_data();
    void every_kind_loads_as_its_node_says();
    void registrations_follow_document_order();
    void unknown_types_are_left_out();
    void numbers_are_truncated();
    void reopening_changes_nothing();
    void window_attributes_and_old_window_node();
    void design_page_follows_the_two_flags_data();
    void design_page_follows_the_two_flags();
    void code_module_is_made_once();
    void missing_code_module_is_made_again();
    void module_document_already_shown_stays();
    void library_kinds_follow_the_palette();
    void library_with_only_a_second_name();
    void button_face_data();
    void button_face();
    void centred_picture_mode();
    void alignment_readings_data();
    void alignment_readings();
    void stored_integers_data();
    void stored_integers();
};

void TestLoading::every_kind_loads_as_its_node_says_data()
{
    // QFETCH looks columns up by these names and expects exactly these types; the values streamed
    // into a row must follow the same order.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("look");
    for (const Expected& e : kShown)
        QTest::newRow(e.name) << QString::fromUtf8(e.name) << e.kind << QString::fromUtf8(e.caption)
                              << QString::fromUtf8(e.back) << QString::fromUtf8(e.text) << QString::fromUtf8(e.font)
                              << QString::fromUtf8(e.tag) << e.fields << QString::fromUtf8(e.added)
                              << QString::fromUtf8(e.look);
    // These rows take the component's name from the kind table: the fixture calls each one by its
    // type name followed by 1, so kind 35 is 蓝牙1. The result of by_id is used unchecked, so each
    // number listed must be a registered kind.
    for (int kind : kNonVisual) {
        const QString name = component_kinds().by_id(kind)->type_name.toString() + QStringLiteral("1");
        QTest::newRow(qPrintable(name)) << name << kind << QString() << QString() << QString() << QString() << QString()
                                        << 0 << QString() << QString();
    }
    // Here the single tag field and the single gained attribute belong together: the node lacks
    // 可视, loading adds it, and its value 真 becomes the tag.
    for (int kind : kPlaceholders) {
        const QString name = component_kinds().by_id(kind)->type_name.toString() + QStringLiteral("1");
        QTest::newRow(qPrintable(name)) << name << kind << QString() << QString() << QString() << QString()
                                        << QStringLiteral("真") << 1 << QStringLiteral("可视") << QString();
    }
}

void TestLoading::every_kind_loads_as_its_node_says()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    LoadingBench bench;
    const QString node = QStringLiteral("窗口/全部组件/组件/") + name;
    // Read before opening, because loading appends the attributes an old node lacks.
    const QStringList before = bench.project.window_tree.attribute_names(node);
    QVERIFY(bench.open(QStringLiteral("全部组件")).loaded);
    DesignControl* c = bench.control_named(name);
    QVERIFY(c);
    QCOMPARE(c->kind_id(), kind);
    QVERIFY(c->is_visible());

    QFETCH(QString, added);
    // New attributes go to the end of the node, so everything past the old count is what loading
    // added. With 5 names before and 7 after, mid(5) gives the last two, in the order they were
    // written.
    QStringList gained = bench.project.window_tree.attribute_names(node).mid(before.size());
    QCOMPARE(gained.join(QLatin1Char(';')), added);
    QFETCH(QString, tag);
    QFETCH(int, fields);
    // Checked before the joined text, which would hide a difference between no field and one empty
    // field.
    QCOMPARE(c->tag_fields().size(), fields);
    QCOMPARE(c->tag_fields().join(QLatin1Char('|')), tag);

    QFETCH(QString, caption);
    if (!caption.isEmpty())
        QCOMPARE(c->caption(), caption);
    QFETCH(QString, back);
    if (!back.isEmpty())
        QCOMPARE(format_colour_text(c->back_colour()), back);
    QFETCH(QString, text);
    if (!text.isEmpty())
        QCOMPARE(format_colour_text(c->text_colour()), text);
    QFETCH(QString, font);
    // The two flags print as 1 or 0, so "12/1/0" means 12 points, bold and not italic.
    if (!font.isEmpty())
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(c->font_size()).arg(int(c->bold())).arg(int(c->italic())), font);

    QFETCH(QString, look);
    // An empty look gives no parts and so no further checks. "pen=&HFFFF0000,1,1 picture=none"
    // gives two, handled one after the other.
    for (const QString& check : look.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A bare key such as overlay has no '=', so the whole word becomes the key and the value
        // is empty.
        const QString key = check.section(QLatin1Char('='), 0, 0);
        const QString value = check.section(QLatin1Char('='), 1);
        if (key == QLatin1String("picture")) {
            // The value none matches no named picture and ends in the last branch, which demands
            // an empty picture. That is how 画板1, whose tag names bg.jpg, is required to show none.
            const QByteArray expected = value == QLatin1String("face")        ? default_button_face()
                                        : value == QLatin1String("switch-on") ? switch_design_picture(true)
                                        : value == QLatin1String("hdpi-pic")
                                            ? image_bytes_of(bench.work() + QStringLiteral("/res/drawable-hdpi/pic.png"))
                                        : value == QLatin1String("icon") ? image_bytes_of(bench.libraries.at(0).design_icon_path())
                                                                         : QByteArray();
            QCOMPARE(c->picture(), expected);
        } else if (key == QLatin1String("fit")) {
            // The value is not read, as scaled is the one fit the table uses; centred_picture_mode
            // covers the other.
            QCOMPARE(c->picture_fit(), DesignControl::PictureFit::Scaled);
        } else if (key == QLatin1String("range")) {
            // Minimum, maximum and position, in that order. They may be negative: 垂直滑块条1 expects
            // -100,0,-30.
            QCOMPARE(QStringLiteral("%1,%2,%3").arg(c->range_minimum()).arg(c->range_maximum()).arg(c->position()), value);
        } else if (key == QLatin1String("overlay")) {
            QVERIFY(c->has_overlay());
            // The overlay is placed relative to its control, so it starts at 0,0 wherever the
            // control itself lies and has the control's full size.
            QCOMPARE(c->overlay_geometry(), QRect(QPoint(0, 0), c->geometry().size()));
        } else if (key == QLatin1String("align")) {
            // The horizontal value comes first, then the vertical one, so "2,1,wrap" of 编辑框1 is
            // its 靠中右对齐 with wrapping on.
            const QString wrap = c->word_wrap() ? QStringLiteral("wrap") : QStringLiteral("nowrap");
            QCOMPARE(QStringLiteral("%1,%2,%3").arg(c->horizontal_alignment()).arg(c->vertical_alignment()).arg(wrap), value);
        } else if (key == QLatin1String("mark")) {
            // The value has the mark before the @ and its position after it: "check-off@2,-1" is
            // an unchecked box at x 2, y -1. A text that fits neither prefix stands for no mark.
            const ChoiceMark mark = value.startsWith(QLatin1String("radio-on"))    ? ChoiceMark::RadioChecked
                                    : value.startsWith(QLatin1String("check-off")) ? ChoiceMark::CheckUnchecked
                                                                                   : ChoiceMark::None;
            QCOMPARE(c->mark(), mark);
            const QStringList at = value.section(QLatin1Char('@'), 1).split(QLatin1Char(','));
            QCOMPARE(c->mark_position(), QPoint(at.at(0).toInt(), at.at(1).toInt()));
            // The caption's left edge is the same constant for both marks and does not depend on
            // where the mark was put.
            QCOMPARE(c->caption_position().x(), DesignControl::kMarkCaptionLeft);
        } else if (key == QLatin1String("pen")) {
            // Colour, width and type, separated by commas; the colour is compared as text and the
            // other two as numbers.
            const QStringList p = value.split(QLatin1Char(','));
            QCOMPARE(format_colour_text(c->pen_colour()), p.at(0));
            QCOMPARE(c->pen_width(), p.at(1).toInt());
            QCOMPARE(c->pen_type(), p.at(2).toInt());
        } else {
            // A key misspelt in the table fails its row instead of being passed over.
            QFAIL(qPrintable(QStringLiteral("unknown check ") + check));
        }
    }
}

void TestLoading::registrations_follow_document_order()
{
    LoadingBench bench;
    bench.open(QStringLiteral("全部组件"));
    const QStringList names = bench.project.window_tree.child_names(QStringLiteral("窗口/全部组件/组件"));
    // Item 0 is the window; then one item per shown component, in document order.
    QCOMPARE(bench.combo.size(), 1 + 97);
    QCOMPARE(bench.combo.at(0).text, QStringLiteral("全部组件"));
    QCOMPARE(bench.combo.at(0).image, 0);
    QCOMPARE(bench.combo.at(0).data, 0);
    QCOMPARE(bench.combo_current, 0);
    const auto& records = bench.designer.design_control_kinds();
    QCOMPARE(int(records.size()), 97);
    for (int i = 0; i < 97; ++i) {
        // The two offsets of one have different causes. Combo item 0 is the window, while child 0
        // of 组件 is skipped by loading, so item 1 and child 1 are both the first component shown.
        QCOMPARE(bench.combo.at(i + 1).text, names.at(i + 1));
        QCOMPARE(bench.combo.at(i + 1).image, i + 1);  // the fixture lists kinds 1 to 97 in order
        // The combo stores the control's id, not its position. This is the link by which a choice
        // in the combo finds its control.
        QCOMPARE(bench.combo.at(i + 1).data, records.at(i).control_id);
        QCOMPARE(records.at(i).kind_id, i + 1);
    }
    // No component is selected after loading, yet the designer already has a current control for a
    // kind, as the next line shows for kind 35.
    QCOMPARE(bench.designer.selected_component_kind, 0);
    QCOMPARE(bench.designer.current_design_control(35)->name(), QStringLiteral("蓝牙1"));
}

void TestLoading::unknown_types_are_left_out()
{
    LoadingBench bench;
    const QString node = QStringLiteral("窗口/全部组件/组件/nfc1");
    // The type of nfc1 is not a known kind. Such a node must get no control and no combo item, and
    // its attributes must stay as they are, without the defaults that known kinds receive.
    const QStringList before = bench.project.window_tree.attribute_names(node);
    bench.open(QStringLiteral("全部组件"));
    QVERIFY(!bench.control_named(QStringLiteral("nfc1")));
    QCOMPARE(bench.project.window_tree.attribute_names(node), before);
    for (const ComboItem& item : bench.combo)
        QVERIFY(item.text != QStringLiteral("nfc1"));
}

void TestLoading::numbers_are_truncated()
{
    LoadingBench bench;
    bench.open(QStringLiteral("全部组件"));
    // 左边 "272.9" of the 录音器 is read as 272.
    QCOMPARE(bench.control_named(QStringLiteral("录音器1"))->geometry(), QRect(272, 4 + 5 * 44, 86, 40));
}

void TestLoading::reopening_changes_nothing()
{
    LoadingBench bench;
    bench.open(QStringLiteral("全部组件"));
    // The baseline is taken after the first load, which fills in missing attributes. From then on
    // nothing is missing, so a second load has to leave the bytes alone.
    const QByteArray first = bench.project.window_tree.save_bytes();
    bench.open(QStringLiteral("全部组件"));
    QCOMPARE(bench.project.window_tree.save_bytes(), first);
    // Attributes filled in by loading do not count as an edit, so merely viewing a window leaves
    // the project unmodified.
    QVERIFY(!bench.project.project_modified);
    // The second surface holds only the second load's controls.
    QCOMPARE(int(bench.designer.design_control_kinds().size()), 97);
    // The window plus 97 components. A list that was appended to instead of rebuilt would hold 196
    // after two loads.
    QCOMPARE(bench.combo.size(), 98);
}

void TestLoading::window_attributes_and_old_window_node()
{
    LoadingBench bench;
    const QString node = QStringLiteral("窗口/旧窗口");
    const QStringList before = bench.project.window_tree.attribute_names(node);
    const WindowDesign w = bench.open(QStringLiteral("旧窗口"));
    // The old node lacks these three, and loading writes them in this order.
    QCOMPARE(bench.project.window_tree.attribute_names(node).mid(before.size()),
             (QStringList{QStringLiteral("背景图片"), QStringLiteral("显示方式"), QStringLiteral("可否滚动")}));
    QCOMPARE(bench.project.window_tree.attribute(node, QStringLiteral("显示方式")), QStringLiteral("1缩放图片"));
    QCOMPARE(bench.project.window_tree.attribute(node, QStringLiteral("可否滚动")), QStringLiteral("假"));
    // A missing 背景颜色 is treated differently from the three above: it is not written back, and the
    // window is black.
    QVERIFY(!bench.project.window_tree.has_attribute(node, QStringLiteral("背景颜色")));
    QCOMPARE(w.back_colour, 0);  // black
    QCOMPARE(w.caption, QStringLiteral("旧"));
    QCOMPARE(w.tag, (TagFields{QString(), QStringLiteral("假")}));
    QVERIFY(w.picture_stretched);
    QVERIFY(!bench.project.project_modified);
    // The first child of 组件 is skipped whatever its name.
    QCOMPARE(int(bench.designer.design_control_kinds().size()), 3);
    // 界面风格 1 in a 320 x 480 window: the surface below a 50-pixel title bar.
    QCOMPARE(w.frame.surface, QRect(0, 75, 320, 405));
    QVERIFY(!w.icon.isEmpty());

    // Opened on the same bench, so the checks below also show that the controls and combo items of
    // 旧窗口 are gone.
    const WindowDesign green = bench.open(QStringLiteral("空窗口"));
    QCOMPARE(green.back_colour, colour_from_rgb(0, 255, 0));
    // Only the window's own item is left, as 空窗口 has no components to show.
    QCOMPARE(bench.combo.size(), 1);
    QVERIFY(bench.designer.design_control_kinds().empty());
    // 高度 320 in portrait is shown 480 high and stays 320 in the tree.
    QCOMPARE(green.frame.container.height(), 480);
    QCOMPARE(bench.project.window_tree.attribute(QStringLiteral("窗口/空窗口"), QStringLiteral("高度")), QStringLiteral("320"));
}

void TestLoading::design_page_follows_the_two_flags_data()
{
    QTest::addColumn<int>("show_design");
    QTest::addColumn<int>("keep_page");
    QTest::addColumn<bool>("shown");
    // Of these three cases only keep_page without show_design leaves the design page hidden;
    // show_design wins when both are set.
    QTest::newRow("view a window") << 0 << 0 << true;
    QTest::newRow("a module's window, code page kept") << 0 << 1 << false;
    QTest::newRow("both set") << 1 << 1 << true;
}

void TestLoading::design_page_follows_the_two_flags()
{
    QFETCH(int, show_design);
    QFETCH(int, keep_page);
    QFETCH(bool, shown);
    LoadingBench bench;
    bench.open(QStringLiteral("空窗口"), show_design, keep_page);
    QCOMPARE(bench.design_page_shown, shown);
    // Whether or not the page was changed, the flag has to be down again after loading, or later
    // tab changes by the user would be taken for the program's own.
    QVERIFY(!bench.project.programmatic_tab_switch);
}

void TestLoading::code_module_is_made_once()
{
    LoadingBench bench;
    bench.open(QStringLiteral("空窗口"));
    const QString module = QStringLiteral("空窗口代码");
    // The module's name is the window's name followed by 代码. The window node stores that name and
    // the module node stores the window's, so each leads to the other.
    QCOMPARE(bench.project.current_code_module_name, module);
    QCOMPARE(bench.project.window_tree.attribute(QStringLiteral("窗口/空窗口"), QStringLiteral("代码")), module);
    const QString node = QStringLiteral("代码/") + module;
    QCOMPARE(bench.project.code_tree.text(node), QStringLiteral("代码"));
    QCOMPARE(bench.project.code_tree.attribute(node, QStringLiteral("窗口")), QStringLiteral("空窗口"));
    QCOMPARE(bench.documents_made, 1);
    // The same document handle is kept in two places, as decimal text in the code tree and as a
    // number in module_documents, and both must match the document shown.
    QCOMPARE(bench.project.code_tree.attribute(node, QStringLiteral("指针")), QString::number(bench.shown_document));
    QCOMPARE(bench.project.module_documents.value(module), bench.shown_document);
    QCOMPARE(bench.module_tree_items, QStringList{module});
    QVERIFY(!bench.project.project_modified);

    bench.shown_document = 500;  // another module's document is shown meanwhile
    bench.open(QStringLiteral("空窗口"));
    QCOMPARE(bench.documents_made, 1);
    // 1001 is the handle of the document made by the first load. Getting it back, with
    // documents_made still 1, shows that the second load found the module's existing document.
    QCOMPARE(bench.shown_document, quintptr(1001));
    QCOMPARE(bench.module_tree_items.size(), 1);
}

void TestLoading::missing_code_module_is_made_again()
{
    LoadingBench bench;
    // 旧窗口 names 旧窗口代码, which the code tree lacks; its document is still the project's.
    bench.project.module_documents.insert(QStringLiteral("旧窗口代码"), 77);
    // Only the node in the code tree has to be rebuilt here. The document is looked up by the
    // module's name, so 77 is shown again and no new one is made.
    bench.open(QStringLiteral("旧窗口"));
    const QString node = QStringLiteral("代码/旧窗口代码");
    QVERIFY(bench.project.code_tree.exists(node));
    QCOMPARE(bench.project.code_tree.attribute(node, QStringLiteral("窗口")), QStringLiteral("旧窗口"));
    QCOMPARE(bench.documents_made, 0);
    QCOMPARE(bench.shown_document, quintptr(77));
    QCOMPARE(bench.project.current_code_module_name, QStringLiteral("旧窗口代码"));
    QCOMPARE(bench.module_tree_items, QStringList{QStringLiteral("旧窗口代码")});

    // Without a document either, a new empty one is made for it.
    LoadingBench fresh;
    fresh.open(QStringLiteral("旧窗口"));
    QCOMPARE(fresh.documents_made, 1);
    QCOMPARE(fresh.project.module_documents.value(QStringLiteral("旧窗口代码")), fresh.shown_document);
}

void TestLoading::module_document_already_shown_stays()
{
    LoadingBench bench;
    // 500 is the document belonging to the module of 全部组件, so the first load finds it shown
    // already.
    bench.shown_document = 500;
    bench.open(QStringLiteral("全部组件"));
    QCOMPARE(bench.document_resets, 0);  // caret and undo history stay
    bench.shown_document = 9;
    bench.open(QStringLiteral("全部组件"));
    QCOMPARE(bench.shown_document, quintptr(500));
    // Only the second load had to switch, from 9 to 500, so there is one reset in all.
    QCOMPARE(bench.document_resets, 1);
}

void TestLoading::library_kinds_follow_the_palette()
{
    LoadingBench bench;
    // Starts from an empty list because a library's kind depends on its place in it: 甲 comes first
    // and takes 97, which leaves 98 for 地图.
    bench.libraries.clear();
    bench.add_library(QStringLiteral("甲"), {});
    bench.add_library(QStringLiteral("地图"), {QStringLiteral("自定义属性名称1=频道")});
    bench.project.window_tree.set_attribute(QStringLiteral("窗口/全部组件/组件/地图1"), QStringLiteral("类型"), QStringLiteral("地图"));
    bench.open(QStringLiteral("全部组件"));
    QCOMPARE(bench.control_named(QStringLiteral("地图1"))->kind_id(), 98);
    QCOMPARE(bench.combo.last().image, 98);
    // The last field is the library's current kind as text. The field before it belongs to 频道,
    // which the node leaves empty.
    QCOMPARE(bench.control_named(QStringLiteral("地图1"))->tag_fields(), (TagFields{QString(), QStringLiteral("98")}));
    const QByteArray node = bench.project.window_tree.save_bytes();

    bench.libraries.removeFirst();
    // Removing 甲 does not renumber the list by itself, so the move of 地图 from 98 to 97 is made by
    // hand before reopening.
    bench.libraries[0].kind_id = 97;
    bench.open(QStringLiteral("全部组件"));
    QCOMPARE(bench.control_named(QStringLiteral("地图1"))->kind_id(), 97);
    // The kind changed while the tree stayed the same to the byte, so the number is not stored
    // there; the component is tied to its library by the type name.
    QCOMPARE(bench.project.window_tree.save_bytes(), node);
    // Every library component shares the one family of the library template.
    QCOMPARE(bench.designer.design_controls(97).size(), 1);
}

void TestLoading::library_with_only_a_second_name()
{
    LoadingBench bench;
    bench.libraries.clear();
    bench.add_library(QStringLiteral("地图"), {QStringLiteral("自定义属性名称2=频道")});
    bench.open(QStringLiteral("全部组件"));
    // A name numbered 2 without a number 1 adds no custom field. The tag holds just the kind,
    // where a library with 自定义属性名称1=频道 gives "|97", and 频道 is not written to the node either.
    QCOMPARE(bench.control_named(QStringLiteral("地图1"))->tag_fields(), TagFields{QStringLiteral("97")});
    QVERIFY(!bench.project.window_tree.has_attribute(QStringLiteral("窗口/全部组件/组件/地图1"), QStringLiteral("频道")));
}

void TestLoading::button_face_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("shows");
    // Only an empty attribute brings the built-in face. A value that names a picture which cannot
    // be found leaves the button without one and does not fall back to that face, as the last two
    // rows show.
    QTest::newRow("empty: the built-in face") << "" << "face";
    QTest::newRow("resource found in hdpi") << "R.pic" << "pic";
    QTest::newRow("resource with none of the four files: no face") << "R.none" << "";
    QTest::newRow("two dots: a missing asset, no face") << "R.pic.png" << "";
}

void TestLoading::button_face()
{
    QFETCH(QString, picture);
    QFETCH(QString, shows);
    LoadingBench bench;
    // Set before opening, since loading reads the attribute once and the control keeps the
    // resulting picture bytes.
    bench.project.window_tree.put_attribute(QStringLiteral("窗口/旧窗口/组件/按钮1"), QStringLiteral("图片"), picture);
    bench.open(QStringLiteral("旧窗口"));
    const QByteArray expected = shows == QLatin1String("face") ? default_button_face()
                                : shows == QLatin1String("pic")
                                    ? image_bytes_of(bench.work() + QStringLiteral("/res/drawable-hdpi/pic.png"))
                                    : QByteArray();
    QCOMPARE(bench.control_named(QStringLiteral("按钮1"))->picture(), expected);
}

void TestLoading::centred_picture_mode()
{
    LoadingBench bench;
    const QString node = QStringLiteral("窗口/全部组件/组件/图片框1");
    bench.project.window_tree.put_attribute(node, QStringLiteral("显示方式"), QStringLiteral("2图片居中"));
    bench.open(QStringLiteral("全部组件"));
    DesignControl* c = bench.control_named(QStringLiteral("图片框1"));
    QCOMPARE(c->picture_fit(), DesignControl::PictureFit::Centred);
    // The third field holds the leading digit of the stored text, so "2图片居中" becomes "2". The
    // unchanged fixture node gives 3 and the scaled fit.
    QCOMPARE(c->tag_fields().value(2), QStringLiteral("2"));
}

void TestLoading::alignment_readings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("exact_result");
    QTest::addColumn<QString>("halves_result");
    // Results are written horizontal, then vertical. The exact reading accepts just the full
    // names; the reading by halves judges the two parts separately and takes 2 for a part it does
    // not recognise. So 靠中 alone gives 1 for the vertical part and 2 for the horizontal one, and
    // the trailing blank in the last row spoils 左对齐 but not 靠上.
    QTest::newRow("靠中居中") << QStringLiteral("靠中居中") << true << "1,1" << "1,1";
    QTest::newRow("靠下右对齐") << QStringLiteral("靠下右对齐") << true << "2,2" << "2,2";
    QTest::newRow("居中 without a vertical half") << QStringLiteral("居中") << false << "" << "2,2";
    QTest::newRow("靠中 alone") << QStringLiteral("靠中") << false << "" << "2,1";
    QTest::newRow("empty") << QString() << false << "" << "2,2";
    QTest::newRow("靠上左对齐 with a blank") << QStringLiteral("靠上左对齐 ") << false << "" << "2,0";
}

void TestLoading::alignment_readings()
{
    QFETCH(QString, text);
    QFETCH(bool, exact);
    QFETCH(QString, exact_result);
    QFETCH(QString, halves_result);
    // -1 lies outside the expected values 0 to 2, so a result that was never set cannot match.
    int h = -1;
    int v = -1;
    QCOMPARE(exact_alignment(text, &h, &v), exact);
    // A failed exact reading promises nothing about h and v, so they are compared only on success.
    // The reading by halves has no failure and must give both values for each row.
    if (exact)
        QCOMPARE(QStringLiteral("%1,%2").arg(h).arg(v), exact_result);
    alignment_by_halves(text, &h, &v);
    QCOMPARE(QStringLiteral("%1,%2").arg(h).arg(v), halves_result);
}

void TestLoading::stored_integers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // A reading cannot fail: text without a leading number gives 0. The fraction is cut, not
    // rounded, so "12.9" is 12 and "-0.5" is 0. A number beyond the int range, whose upper end is
    // 2147483647, gives 0 as well and is not clamped to the limit.
    QTest::newRow("plain") << "320" << 320;
    QTest::newRow("negative") << "-30" << -30;
    QTest::newRow("fraction toward zero") << "12.9" << 12;
    QTest::newRow("negative fraction toward zero") << "-0.5" << 0;
    QTest::newRow("leading number") << "14px" << 14;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("too large") << "99999999999" << 0;
}

void TestLoading::stored_integers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(stored_integer(text), value);
}

// Supplies main, so this file builds as a program of its own. The moc file has to be included
// after it because the Q_OBJECT class is declared here and not in a header.
QTEST_MAIN(TestLoading)
#include "test_loading.moc"
