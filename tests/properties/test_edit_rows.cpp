/*
 * Checks what an edited grid row does to the control in the designer: its tag fields, look, range,
 * geometry and overlay, and the surface when the window is selected. An edit applies all the rows
 * of the item, not just the typed one, so several tests put values straight into the grid and then
 * type a single row to set them off. The tag is a list of fields whose order depends on the kind;
 * the tables give it with ¦ as the separator. Library rows are applied to a bare control without
 * the harness.
 */
#include <QtTest>

#include "designer/load_builtin_pictures.h"
#include "fixtures/edit_harness.h"
#include "properties/edit_rows.h"

using namespace qiv;
using namespace qiv::edit_test;

namespace {

// Fields written with "¦" between them, so that a "|" inside a field stays visible.
QStringList fields(const QString& text) { return text.split(QStringLiteral("¦")); }

}  // namespace

class TestEditRows : public QObject {
    Q_OBJECT
private slots:
    void tag_after_edits_data();
    void tag_after_edits();
    void looks_data();
    void looks();
    void sliders();
    void geometry_conversion_data();
    void geometry_conversion();
    void overlay_follows_size();
    void library_tags_data();
    void library_tags();
    void unchanged_and_unlabelled_rows_apply_nothing();
    void window_rows();
};

void TestEditRows::tag_after_edits_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tag");
    // A new component's rows, re-applied by an edit of 左边.
    QTest::newRow("单选框 new") << 5 << "左边=40" << "假¦单选框¦真¦255¦真";
    // The trailing blank makes it a different text, so the button is not chosen.
    QTest::newRow("选中 only 真 exactly") << 5 << "选中=真 " << "假¦单选框¦真¦255¦真";
    QTest::newRow("选中 真") << 6 << "选中=真" << "真¦选择框¦真¦255¦真";
    QTest::newRow("可用 否 stays 真") << 5 << "可用=否" << "假¦单选框¦真¦255¦真";
    QTest::newRow("可用 empty stays 真") << 5 << "可用=" << "假¦单选框¦真¦255¦真";
    QTest::newRow("可用 假") << 5 << "可用=假" << "假¦单选框¦假¦255¦真";
    // An empty 可视 is copied as it stands, unlike an empty 可用, which becomes 真.
    QTest::newRow("单选框 empty 可视 is a field") << 5 << "可视=" << "假¦单选框¦真¦255¦";
    QTest::newRow("图片框 empty 图像") << 4 << "左边=0" << "¦真¦1";
    QTest::newRow("图片框 3居中缩放") << 4 << "显示方式=3居中缩放" << "¦真¦3";
    // A new 图片框 has mode 1, but an empty or unknown text means 3, so clearing the row is not the
    // same as leaving it.
    QTest::newRow("图片框 empty mode") << 4 << "显示方式=" << "¦真¦3";
    QTest::newRow("图片框 2图片居中") << 4 << "显示方式=2图片居中" << "¦真¦2";
    QTest::newRow("密码编辑框") << 8 << "提示信息=请输入" << "请输入¦¦真¦真¦255¦真";
    QTest::newRow("进度条") << 14 << "左边=1" << "真¦¦";
    QTest::newRow("时钟") << 12 << "时钟周期=1000" << "1000";
    QTest::newRow("时钟 empty") << 12 << "时钟周期=" << "";
    QTest::newRow("列表框") << 18 << "左边=3" << "9¦&HFFFFFFFF¦¦真";
    // Four fields, with a|b as one of them: the | is never a separator.
    QTest::newRow("列表框 | in a picture") << 18 << "背景图片=a\\|b" << "9¦&HFFFFFFFF¦a|b¦真";
    QTest::newRow("下拉列表框 whole") << 21 << "可视=假" << "假";
    QTest::newRow("面板") << 22 << "左边=2" << "¦绝对布局¦横向¦3¦3¦真";
    // Only blanks count as 0, while the next row keeps " 35 " with its blanks untouched.
    QTest::newRow("高级列表框 blank size is 0") << 29 << "按钮高度=  " << "9¦&HFF000000¦9¦&HFF888888¦9¦&HFF000000¦¦真¦真¦真¦50¦50¦55¦0";
    QTest::newRow("高级列表框 size kept with blanks") << 29 << "按钮高度= 35 " << "9¦&HFF000000¦9¦&HFF888888¦9¦&HFF000000¦¦真¦真¦真¦50¦50¦55¦ 35 ";
    // This kind copies its sizes as typed: an empty width stays empty here, where kind 29 would
    // store 0.
    QTest::newRow("下拉刷新列表框 blank kept") << 84 << "图片宽度=;按钮高度=abc" << "9¦&HFF000000¦9¦&HFF888888¦9¦&HFF000000¦¦真¦真¦真¦¦50¦55¦abc";
    QTest::newRow("表格") << 31 << "左边=0" << "4¦真¦真¦靠中居中";
    QTest::newRow("丰富文本框 order") << 32 << "左边=0" << "¦¦真¦真¦单行输入¦靠上左对齐¦真";
    QTest::newRow("聊天框") << 33 << "左边=0" << "6¦&HFFFFFFFF¦&HFF888888¦6¦&HFF888888¦9¦&HFF000000¦¦真";
    QTest::newRow("百度定位 key whole") << 41 << "秘钥=a\\|b" << "a|b";
    QTest::newRow("有米广告") << 43 << "左边=0" << "真¦0";
    QTest::newRow("GIF图片框") << 46 << "图像=a.gif" << "a.gif¦真";
    QTest::newRow("开关 new") << 53 << "左边=0" << "R.switch_on¦R.switch_off¦R.switch_slider¦假¦真";
    QTest::newRow("开关 cleared picture") << 53 << "关闭图片=" << "R.switch_on¦¦R.switch_slider¦假¦真";
    QTest::newRow("万普支付 cleared") << 54 << "使用微信支付=" << "";
    // The typed 14 becomes the fifth field and its neighbours stay where they were.
    QTest::newRow("分组列表框 field 5") << 56 << "子项标题字体大小=14" << "9¦&HFF000000¦9¦&HFF888888¦14¦&HFF000000¦9¦&HFF888888¦9¦&HFF000000¦¦真¦真";
    QTest::newRow("高德地图 key first") << 89 << "左边=0" << "¦真";
    QTest::newRow("高德地图 typed key") << 89 << "秘钥=k1" << "k1¦真";
    QTest::newRow("腾讯互联 key") << 67 << "秘钥=x\\|y" << "x|y";
    // The typed &HFF112233 appears nowhere in the tag; the first colour in it belongs to another
    // row.
    QTest::newRow("高级表格 own colour not in tag") << 95 << "背景颜色=&HFF112233" << "&HFF00A2E8¦&HFFFFFFFF¦12¦5¦&HFF888888¦3¦2¦真¦&HFF000000¦9¦真";
}

// Whatever row was edited, the kind's tag is rebuilt from all its rows as the grid shows them,
// and a "|" or an empty last value never moves another value.
void TestEditRows::tag_after_edits()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, tag);
    Harness h;
    DesignControl* control = h.create(kind);
    QVERIFY(control);
    for (const auto& [label, value] : typed_rows(typed)) {
        const int row = h.row_of(label);
        QVERIFY2(row >= 0, qPrintable(label));
        h.type(row, value);
        // Filling the grid from the node again shows what was stored, which the next edit then
        // builds its tag from.
        h.select(kind, control->control_id(), control->name());  // the grid as it shows the node
        // If nothing was written back, or the row has gone, the fill would lose the typed value,
        // so it is put back by hand for the next rebuild.
        if (h.write_backs == 0 || h.row_of(label) < 0)
            h.grid.set_value(row, value);
    }
    QCOMPARE(control->tag_fields(), fields(tag));
}

// The last column is a key word that picks the check in the test; a new word needs a branch there
// or the row fails.
void TestEditRows::looks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("check");
    QTest::newRow("按钮 empty 图片 shows the face") << 1 << "图片" << "" << "face";
    // A picture that cannot be found is not the same as none: the button turns blank instead of
    // showing its default face.
    QTest::newRow("按钮 missing resource shows nothing") << 1 << "图片" << "R.none" << "no picture";
    QTest::newRow("图片框 missing asset") << 4 << "图像" << "nothing.png" << "no picture";
    QTest::newRow("开关 on") << 53 << "状态" << "真" << "switch on";
    QTest::newRow("开关 真 and a blank is off") << 53 << "状态" << "真 " << "switch off";
    // Only the exact text 1.实心 gives pen 1; all else, even 实心, gives 0.
    QTest::newRow("画板 2.空心") << 7 << "画笔类型" << "2.空心" << "pen 0";
    QTest::newRow("画板 any other text") << 7 << "画笔类型" << "实心" << "pen 0";
    QTest::newRow("画板 1.实心") << 7 << "画笔类型" << "1.实心" << "pen 1";
    QTest::newRow("列表框 no colour") << 18 << "背景颜色" << "&H00000000" << "no back colour";
    QTest::newRow("时间轴 grey") << 85 << "背景颜色" << "&HFF888888" << "grey back";
    QTest::newRow("font size no number") << 2 << "字体大小" << "abc" << "font 0";
    QTest::newRow("编辑框 多行输入 wraps") << 2 << "输入方式" << "多行输入" << "wrap";
    QTest::newRow("编辑框 只读方式 one line") << 2 << "输入方式" << "只读方式" << "no wrap";
    // The 编辑框 ignores an unknown alignment, while the 标签 two rows down takes it as bottom right.
    QTest::newRow("编辑框 typed alignment keeps the old") << 2 << "对齐方式" << "靠边" << "align kept";
    QTest::newRow("编辑框 靠下右对齐") << 2 << "对齐方式" << "靠下右对齐" << "align 2 2";
    QTest::newRow("标签 typed alignment is bottom right") << 3 << "对齐方式" << "随便" << "align 2 2";
    QTest::newRow("标签 靠上居中") << 3 << "对齐方式" << "靠上居中" << "align 1 0";
    QTest::newRow("选中 draws the checked radio") << 5 << "选中" << "真" << "radio on";
    QTest::newRow("超级链接框 title shown") << 45 << "链接标题" << "论坛" << "caption 论坛";
    QTest::newRow("粗体 only 真") << 1 << "粗体" << "是" << "not bold";
}

void TestEditRows::looks()
{
    QFETCH(int, kind);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QString, check);
    Harness h;
    DesignControl* c = h.create(kind);
    QVERIFY(c);
    const int row = h.row_of(label);
    QVERIFY(row >= 0);
    if (h.grid.value(row) == value)
        h.type(row, "zz.png");  // a value equal to the cell's would be dropped as unchanged
    // Read after the filler value and before the real edit, so "align kept" compares against the
    // state just ahead of it.
    const int h_before = c->horizontal_alignment();
    const int v_before = c->vertical_alignment();
    h.type(row, value);
    if (check == "face")
        QCOMPARE(c->picture(), default_button_face());
    else if (check == "no picture")
        QVERIFY(c->picture().isEmpty());
    else if (check == "switch on")
        QCOMPARE(c->picture(), switch_design_picture(true));
    else if (check == "switch off")
        QCOMPARE(c->picture(), switch_design_picture(false));
    else if (check.startsWith("pen "))
        QCOMPARE(c->pen_type(), check.mid(4).toInt());
    else if (check == "no back colour")
        QCOMPARE(c->back_colour(), kNoColour);
    else if (check == "grey back")
        QCOMPARE(c->back_colour(), colour_from_rgb(0x88, 0x88, 0x88));
    else if (check == "font 0")
        QCOMPARE(c->font_size(), 0);
    else if (check == "wrap" || check == "no wrap")
        QCOMPARE(c->word_wrap(), check == "wrap");
    else if (check == "align kept") {
        // This branch has to come before the one for "align ", which also matches "align kept" and
        // would look for two numbers in it.
        QCOMPARE(c->horizontal_alignment(), h_before);
        QCOMPARE(c->vertical_alignment(), v_before);
    } else if (check.startsWith("align ")) {
        // "align 2 2" leaves "2 2": the horizontal number first, then the vertical.
        const QStringList hv = check.mid(6).split(' ');
        QCOMPARE(c->horizontal_alignment(), hv[0].toInt());
        QCOMPARE(c->vertical_alignment(), hv[1].toInt());
    } else if (check == "radio on")
        QCOMPARE(c->mark(), ChoiceMark::RadioChecked);
    else if (check.startsWith("caption "))
        QCOMPARE(c->caption(), check.mid(8));
    else if (check == "not bold")
        QVERIFY(!c->bold());
    else
        QFAIL("unknown check");
}

void TestEditRows::sliders()
{
    for (int kind : {25, 26}) {
        Harness h;
        DesignControl* c = h.create(kind);
        QVERIFY(c);
        // Set in the grid without an edit, so the control learns of the maximum only when the next
        // line applies all rows.
        h.grid.set_value(h.row_of("最大位置"), "100");
        h.type(h.row_of("位置"), "30");
        if (kind == 25) {
            QCOMPARE(c->range_maximum(), 100);
            QCOMPARE(c->position(), 30);
        } else {
            // The vertical slider runs upside down: a maximum of 100 is stored as a minimum of
            // -100, and position 30 as -30.
            QCOMPARE(c->range_minimum(), -100);
            QCOMPARE(c->position(), -30);
        }
        // Neither the maximum nor the position goes into the tag, so the fields are the defaults
        // still.
        QCOMPARE(c->tag_fields(), fields("真¦¦¦"));
        h.type(h.row_of("最大位置"), "abc");
        // Text that is no number counts as 0 at whichever end the kind uses.
        QCOMPARE(kind == 25 ? c->range_maximum() : c->range_minimum(), 0);
    }
}

void TestEditRows::geometry_conversion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("left");
    QTest::newRow("number") << "120" << 120;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("fraction truncated") << "12.7" << 12;
    // The fraction is cut off, not rounded down, which would give -4.
    QTest::newRow("negative fraction toward zero") << "-3.9" << -3;
    QTest::newRow("empty") << "" << 0;
}

void TestEditRows::geometry_conversion()
{
    QFETCH(QString, typed);
    QFETCH(int, left);
    Harness h;
    DesignControl* c = h.create(9);  // 手机: geometry only, no tag
    QVERIFY(c);
    h.type(1, typed);
    QCOMPARE(c->geometry().left(), left);
    QVERIFY(c->tag_fields().isEmpty());
    // Row 3 is the width; an odd text typed for the left edge before does not stop it from being
    // applied.
    h.type(3, "100");
    QCOMPARE(c->geometry().width(), 100);
}

void TestEditRows::overlay_follows_size()
{
    for (int kind : {14, 25, 26}) {
        Harness h;
        DesignControl* c = h.create(kind);
        QVERIFY(c);
        h.type(3, "200");
        h.type(4, "33");
        // The overlay starts at the control's own corner, so its position is 0, 0 wherever the
        // control lies.
        QCOMPARE(c->overlay_geometry(), QRect(0, 0, 200, 33));
    }
}

void TestEditRows::library_tags_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("row5");
    QTest::addColumn<QString>("row6");
    QTest::addColumn<QString>("after");
    // The number of custom values is the number of fields less one, the last being the kind id. A
    // lone 97 therefore means none, and rows 5 and 6 are not read into the tag.
    QTest::newRow("no custom property") << "97" << "" << "" << "97";
    QTest::newRow("one") << "¦97" << "abc" << "" << "abc¦97";
    QTest::newRow("two") << "a¦b¦97" << "x" << "y" << "x¦y¦97";
    // p|q stays one field, so 97 is still found at the end.
    QTest::newRow("a | in the value keeps the kind id last") << "¦97" << "p|q" << "" << "p|q¦97";
    QTest::newRow("empty value") << "old¦97" << "" << "" << "¦97";
}

void TestEditRows::library_tags()
{
    QFETCH(QString, before);
    QFETCH(QString, row5);
    QFETCH(QString, row6);
    QFETCH(QString, after);
    DesignControl c(1, 97, component_kinds().library_row().look);
    c.set_tag_fields(fields(before));
    // The index is the row number: 0 is unused, 1 to 4 are left, top, width and height, and the
    // custom values follow.
    const QStringList rows = {"", "5", "6", "70", "30", row5, row6};
    apply_library_rows(c, [&](int r) { return rows.value(r); });
    QCOMPARE(c.geometry(), QRect(5, 6, 70, 30));
    QCOMPARE(c.tag_fields(), fields(after));
}

void TestEditRows::unchanged_and_unlabelled_rows_apply_nothing()
{
    Harness h;
    DesignControl* c = h.create(3);
    QVERIFY(c);
    const QRect before = c->geometry();
    // Cleared here so that the check below sees this edit alone, not the creation of the control.
    h.project.project_modified = false;
    QCOMPARE(h.type(1, QString::number(before.left())), EditOutcome::Unchanged);
    QCOMPARE(h.write_backs, 0);
    QVERIFY(!h.project.project_modified);
    QCOMPARE(h.type(30, "x"), EditOutcome::NoLabel);
    // The refused text must not stay in the grid either.
    QCOMPARE(h.grid.value(30), QString());
    // Done last, as the harness cannot apply any edit from here on.
    h.context.surface = nullptr;
    QCOMPARE(h.type(1, "7"), EditOutcome::NoSurface);
    QCOMPARE(c->geometry(), before);
}

void TestEditRows::window_rows()
{
    Harness h;
    h.select_window();
    QStringList shown;
    h.context.hooks.show_window_surface = [&](const WindowSurfaceState& s) { shown << s.caption; };
    // These four rows wait in the grid until the caption is typed, and the checks after it show
    // that they were applied along with it.
    h.grid.set_value(6, "&HFF102030");
    h.grid.set_value(7, "R.bg");
    h.grid.set_value(8, "随便");
    h.grid.set_value(9, "真");
    QCOMPARE(h.type(5, "标题\r\n二行"), EditOutcome::Applied);
    QCOMPARE(h.surface.caption, QString("标题二行"));
    // One entry means the surface was shown once for the whole edit, with the line break already
    // gone from the caption.
    QCOMPARE(shown, QStringList{"标题二行"});
    QCOMPARE(h.surface.grid_back_colour, colour_from_rgb(0x10, 0x20, 0x30));
    // The window's tag holds the picture and the scrolling switch; colour and display mode are
    // kept in members of their own.
    QCOMPARE(h.surface.tag, fields("R.bg¦真"));
    QVERIFY(!h.surface.picture_scaled);
    QVERIFY(h.project.project_modified);
    // Scaling depends on this exact text; the unknown one above left it off.
    h.type(8, "1缩放图片");
    QVERIFY(h.surface.picture_scaled);
}

QTEST_MAIN(TestEditRows)
#include "test_edit_rows.moc"
