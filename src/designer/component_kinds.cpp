/*
 * Holds the table that describes the designer's component kinds as compile-time data, and the
 * lookups over it. Small constexpr functions build PropertyRow and BuildLine values, arrays of
 * these form the property and line lists, and RowBuilder ties the lists to one KindRow per
 * built-in kind. static_asserts check ids, tag fields, types and palette, so an entry that breaks
 * these rules stops the build. ComponentKindTable, reached through component_kinds(), indexes the
 * rows by id and by type name and hands out pointers and spans into the static arrays.
 * Class-library components and the designed window have rows of their own outside that index.
 */
#include "designer/component_kinds.h"

#include <algorithm>
#include <array>

namespace qiv {

namespace {

using CS = CreationSource;
using OL = OptionList;
using TC = TemplateControlKind;

// Sets the name alone; the chained calls behind it add first value, converter, grid row and tag
// field. A call that is left out keeps the PropertyRow default, and a row without tag() thereby
// stays out of the tag.
constexpr PropertyRow attr(QStringView name)
{
    PropertyRow r;
    r.attribute = name;
    return r;
}

// The node text as a property shown under label.
constexpr PropertyRow node_text(QStringView label)
{
    // The label is a name for display and not an XML attribute: KindRow::property() passes over
    // such a row, and creation gives its value to the node itself.
    PropertyRow r;
    r.attribute = label;
    r.binding = Binding::NodeText;
    return r;
}

constexpr PropertyRow type_attr()
{
    // No fixed value stands here. CS::TypeName makes creation fill in the type name of the kind
    // being created, so the same row serves 按钮 and 标签.
    PropertyRow r;
    r.attribute = u"类型";
    r.binding = Binding::TypeName;
    r.creation = CS::TypeName;
    return r;
}

// Rows that recur in many kinds.
constexpr PropertyRow visible(int row, int tag) { return attr(u"可视").value(u"真").truth().row(row).tag(tag); }
// Adds the load default 真 to visible(). Kinds that list visible() itself, such as 日历 and 高级表格, go
// without that default. The two numbers these helpers take are the grid row and then the tag
// field.
constexpr PropertyRow visible_loaded(int row, int tag) { return visible(row, tag).load(u"真"); }
// The copy_* rows carry no literal: the first value is read from the new control, so the template
// look in the kind's row decides it. Source and LookTarget must name the same look, as
// CopyFontSize and FontSize do, or the value would be read from one look and shown on another.
// These rows set no tag field; the value is kept in the attribute and not in the tag.
constexpr PropertyRow copy_font_size(int row) { return attr(u"字体大小").from(CS::CopyFontSize).size().row(row).shows(LookTarget::FontSize).read_back(); }
constexpr PropertyRow copy_bold(int row) { return attr(u"粗体").from(CS::CopyBold).truth().row(row).shows(LookTarget::Bold).read_back(); }
constexpr PropertyRow copy_italic(int row) { return attr(u"斜体").from(CS::CopyItalic).truth().row(row).shows(LookTarget::Italic).read_back(); }
constexpr PropertyRow copy_text_colour(int row) { return attr(u"字体颜色").from(CS::CopyTextColour).colour().row(row).shows(LookTarget::TextColour).read_back(); }
constexpr PropertyRow copy_back_colour(int row) { return attr(u"背景颜色").from(CS::CopyBackColour).colour().row(row).shows(LookTarget::BackColour).read_back(); }
// The empty text is both the first value and the load default. The row still takes up its tag
// field, so an unset picture leaves an empty field and the numbers behind it do not move.
constexpr PropertyRow empty_picture(QStringView name, int row, int tag) { return attr(name).value(u"").picture().plain().row(row).tag(tag).load(u""); }
// 255 is the first value and the load default, and kAlphaLine falls back to the same text; the
// three belong together when the default changes.
constexpr PropertyRow alpha(int row, int tag) { return attr(u"透明度").value(u"255").row(row).tag(tag).load(u"255"); }
constexpr PropertyRow size_value(QStringView name, QStringView v, int row, int tag) { return attr(name).value(v).size().plain().row(row).tag(tag); }
constexpr PropertyRow colour_value(QStringView name, QStringView v, int row, int tag) { return attr(name).value(v).colour().plain().row(row).tag(tag); }
// A tag of 0 means that the value has no tag field, as for 链接标题 of 超级链接框; default_tag_fields
// passes over such rows.
constexpr PropertyRow text_value(QStringView name, QStringView v, int row, int tag) { return attr(name).value(v).row(row).tag(tag); }
constexpr PropertyRow truth_value(QStringView name, QStringView v, int row, int tag) { return attr(name).value(v).truth().plain().row(row).tag(tag); }

// Runs of rows written once and shared by kinds whose lists begin or end alike: the runs one
// after the other, as one list.
template <typename T, std::size_t... N>
constexpr std::array<T, (N + ...)> joined(const T (&... runs)[N])
{
    // The size is the sum of the run lengths, and at is the next free place. The comma fold works
    // from left to right, so the runs keep the order of the arguments: for 编辑框, runs of 7, 5 and 2
    // rows are copied to places 0, 7 and 12 and fill 14. A braced list in the call counts as a run
    // too, with its length deduced from its items.
    std::array<T, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(runs, runs + N, all.begin() + at), at += N), ...);
    return all;
}

// These take rows 1 to 4 of the grid, and the kind lists therefore number their own rows from 5.
// They stand outside the kind lists and have no tag field; write_geometry stores them from the
// control's rectangle.
constexpr PropertyRow kGeometry[] = {
    attr(u"左边").row(1).held_as(Converter::Integer),
    attr(u"顶边").row(2).held_as(Converter::Integer),
    attr(u"宽度").row(3).held_as(Converter::Integer),
    attr(u"高度").row(4).held_as(Converter::Integer),
};

// ---- property lists, in the order creation writes the attributes ----

constexpr PropertyRow kTypeOnly[] = {type_attr()};

// Three orders are independent in such a list: the position is the order of writing, row() the
// place in the grid and tag() the field number. 可用 is sixth here, on grid row 9 and in field 1,
// while the caption is first, on row 5 and in field 2. Moving an entry changes the order of the
// attributes, but neither the grid nor the tag.
constexpr PropertyRow kButton[] = {
    node_text(u"标题").row(5).tag(2).shows(LookTarget::Caption),
    type_attr(),
    copy_font_size(6),
    copy_bold(7),
    copy_italic(8),
    truth_value(u"可用", u"真", 9, 1).held_as(Converter::Text),
    empty_picture(u"图片", 10, 3).shows(LookTarget::FacePicture),
    empty_picture(u"按下图片", 11, 4),
    empty_picture(u"弹起图片", 12, 5),
    copy_text_colour(13).load(u"&HFF000000").copied(),
    alpha(14, 6),
    visible_loaded(15, 7).plain(),
};

// The text entries (编辑框, 密码编辑框, 丰富文本框) begin alike.
constexpr PropertyRow kTextEntry[] = {
    node_text(u"内容").row(5).shows(LookTarget::Caption),
    type_attr(),
    copy_font_size(6),
    copy_text_colour(7),
    copy_bold(8),
    copy_italic(9),
    truth_value(u"可用", u"真", 10, 4),
};

// 编辑框 and 丰富文本框 go on alike; only 编辑框 has 透明度.
constexpr PropertyRow kTextEditor[] = {
    text_value(u"输入方式", u"单行输入", 11, 5).options_of(OL::InputMode).load(u"单行输入").shows(LookTarget::WordWrap),
    text_value(u"对齐方式", u"靠上左对齐", 12, 6).options_of(OL::Alignment).held_as(Converter::Alignment).load(u"靠上左对齐").shows(LookTarget::AlignmentExact),
    truth_value(u"可停留焦点", u"真", 13, 3).load(u"真"),
    text_value(u"提示信息", u"", 14, 1).load(u""),
    empty_picture(u"背景图片", 15, 2),
};

// The two shared runs use fields 1 to 6 between them, so the rows joined behind them have to go on
// from 7 without a gap: 透明度 is 7 and 可视 is 8.
constexpr auto kEditBox = joined(kTextEntry, kTextEditor, {alpha(16, 7), visible_loaded(17, 8).plain()});
// A row added to kTextEditor breaks this check and the one for 丰富文本框, a reminder that the run
// belongs to both kinds.
static_assert(kEditBox.size() == 14);

// Only 透明度 and 可视 are tag fields. Caption, alignment, font and colours are shown by the control
// itself and take none, so a new 标签 starts with the two fields 255 and 真.
constexpr PropertyRow kLabel[] = {
    node_text(u"标题").row(5).shows(LookTarget::Caption),
    type_attr(),
    attr(u"对齐方式").value(u"靠中左对齐").options_of(OL::Alignment).held_as(Converter::Alignment).row(6).shows(LookTarget::AlignmentHalves),
    copy_font_size(7),
    copy_text_colour(8),
    copy_bold(9),
    copy_italic(10),
    copy_back_colour(11),
    alpha(12, 1),
    visible_loaded(13, 2).plain(),
};

// The picture is the node text and the kind's row names no text for it, so tag field 1 starts
// empty. It is first in the list but on grid row 6, below 背景颜色 on row 5.
constexpr PropertyRow kPictureBox[] = {
    node_text(u"图像").row(6).tag(1).picture().shows(LookTarget::Picture),
    type_attr(),
    copy_back_colour(5),
    text_value(u"显示方式", u"1缩放图片", 7, 3).options_of(OL::PictureDisplay).held_as(Converter::PictureMode).load(u"1缩放图片").shown_default(u"1缩放图片").shows(LookTarget::PictureMode),
    visible_loaded(8, 2).plain(),
};

// Shared by 单选框 and 选择框, whose rows differ in hook, template and text. The tag runs 选中, caption,
// 可用, 透明度, 可视, so a new 选择框 starts with 假, 选择框, 真, 255 and 真.
constexpr PropertyRow kChoiceBox[] = {
    node_text(u"标题").row(5).tag(2).shows(LookTarget::Caption),
    type_attr(),
    copy_font_size(6),
    copy_text_colour(7),
    copy_bold(8),
    copy_italic(9),
    copy_back_colour(10),
    truth_value(u"选中", u"假", 11, 1).held_as(Converter::Truth).shows(LookTarget::ChoiceMark).fallback_of(u"真").edited_as(EditedAs::TrueOrFalse),
    truth_value(u"可用", u"真", 12, 3).edited_as(EditedAs::FalseOrTrue),
    alpha(13, 4),
    visible_loaded(14, 5).plain(),
};

// Pen colour, width and type are taken from the new control just as the font and back colour are,
// so the template look of 画板 sets them. The load defaults 1, 1 and 14 are separate values and do
// not follow a change of the template. Only the picture and 可视 have tag fields.
constexpr PropertyRow kCanvas[] = {
    node_text(u"背景图片").row(9).tag(1).picture(),
    type_attr(),
    copy_back_colour(5),
    attr(u"画笔颜色").from(CS::CopyPenColour).colour().row(6).shows(LookTarget::PenColour).read_back(),
    attr(u"画笔粗细").from(CS::CopyPenWidth).held_as(Converter::Integer).row(7).load(u"1").shows(LookTarget::PenWidth).read_back(),
    attr(u"画笔类型").from(CS::CopyPenType).options_of(OL::BrushType).held_as(Converter::PenType).row(8).load(u"1").shown_as(GridShown::PenStyle).shows(LookTarget::PenType).read_back(),
    copy_font_size(10).load(u"14"),
    visible_loaded(11, 2).plain(),
};

// The shared run supplies field 4 alone, through 可用, so the five rows added here have to bring 1,
// 2, 3, 5 and 6.
constexpr auto kPasswordBox = joined(kTextEntry, {
    truth_value(u"可停留焦点", u"真", 11, 3).load(u"真"),
    text_value(u"提示信息", u"", 12, 1).load(u""),
    empty_picture(u"背景图片", 13, 2),
    alpha(14, 5),
    visible_loaded(15, 6).plain(),
});
static_assert(kPasswordBox.size() == 12);

// 时钟周期 stands before 类型, so creation writes it first. It is the only tag field, as the
// TagMode::Whole of this kind demands.
constexpr PropertyRow kTimer[] = {
    text_value(u"时钟周期", u"0", 5, 1),
    type_attr(),
};

// 进度条 and the two sliders: 最大位置 and 位置 (the vertical slider holds them negated), then
// alike; the sliders add 滑块图片.
constexpr PropertyRow range_maximum(Converter range) { return attr(u"最大位置").value(u"100").held_as(range).row(5).shows(LookTarget::RangeMaximum); }
// The converter is a parameter because the vertical slider stores the same texts, 100 and 50, but
// holds them negated. Neither range row has a tag field.
constexpr PropertyRow range_position(Converter range) { return attr(u"位置").value(u"50").held_as(range).row(6).shows(LookTarget::Position); }
// These rows use fields 1 to 3, and kThumbPicture goes on with 4. Since the range rows in front
// have no field, each joined list still counts from 1 without a gap.
constexpr PropertyRow kRangePictures[] = {
    type_attr(),
    visible_loaded(7, 1).plain(),
    empty_picture(u"前景图片", 8, 2),
    empty_picture(u"背景图片", 9, 3),
};
constexpr PropertyRow kThumbPicture[] = {empty_picture(u"滑块图片", 10, 4)};
constexpr PropertyRow kIntegerRange[] = {range_maximum(Converter::Integer), range_position(Converter::Integer)};

constexpr auto kProgressBar = joined(kIntegerRange, kRangePictures);
static_assert(kProgressBar.size() == 6);

// Kinds whose only own value is 可视, the whole tag; 日历 and 高德地图 read it without default.
constexpr PropertyRow kVisibleOnly[] = {type_attr(), visible_loaded(5, 1).plain()};

// First value and load default are separate: a new 列表框 gets size 9, while the load default is 14.
// A change of value() alone reaches new components only.
constexpr PropertyRow kListBox[] = {
    type_attr(),
    copy_back_colour(5),
    size_value(u"字体大小", u"9", 6, 1).load(u"14").fallback_of(u"14"),
    colour_value(u"字体颜色", u"&HFFFFFFFF", 7, 2).load(u"&HFFFFFFFF"),
    empty_picture(u"背景图片", 8, 3),
    visible_loaded(9, 4).plain(),
};

// Used by 单选列表框 and 多选列表框, so a change here reaches both kinds.
constexpr PropertyRow kChoiceListBox[] = {
    type_attr(),
    copy_back_colour(5),
    empty_picture(u"背景图片", 6, 1),
    visible_loaded(7, 2).plain(),
};

// 布局 decides which of 方向, 行数 and 列数 matter, yet node and tag carry them all: a new 面板 starts with
// an empty picture, 绝对布局, 横向, 3, 3 and 真. The choice between them is made in kPanelLines.
constexpr PropertyRow kPanel[] = {
    node_text(u"背景图片").row(6).tag(1).picture(),
    type_attr(),
    copy_back_colour(5),
    text_value(u"布局", u"绝对布局", 7, 2).options_of(OL::Layout),
    text_value(u"方向", u"横向", 8, 3).options_of(OL::Direction),
    text_value(u"行数", u"3", 9, 4),
    text_value(u"列数", u"3", 10, 5),
    visible_loaded(11, 6).plain(),
};

constexpr auto kHorizontalSlider = joined(kIntegerRange, kRangePictures, kThumbPicture);
// Only the first run differs from the horizontal slider: the same two range rows, held through
// NegatedRange. With 2 + 4 + 1 rows both lists have 7 entries, and their tag fields are the same.
constexpr auto kVerticalSlider =
    joined({range_maximum(Converter::NegatedRange), range_position(Converter::NegatedRange)}, kRangePictures, kThumbPicture);
static_assert(kHorizontalSlider.size() == 7 && kVerticalSlider.size() == 7);

// 高级列表框 and 下拉刷新列表框.
constexpr PropertyRow kAdvancedList[] = {
    type_attr(),
    copy_back_colour(5),
    size_value(u"标题字体大小", u"9", 6, 1),
    colour_value(u"标题字体颜色", u"&HFF000000", 7, 2),
    size_value(u"信息字体大小", u"9", 8, 3).fallback_of(u"6"),
    colour_value(u"信息字体颜色", u"&HFF888888", 9, 4),
    size_value(u"按钮字体大小", u"9", 10, 5).load(u"12").fallback_of(u"6"),
    colour_value(u"按钮字体颜色", u"&HFF000000", 11, 6).load(u"&HFF000000"),
    empty_picture(u"背景图片", 12, 7),
    visible_loaded(13, 8).plain(),
    truth_value(u"显示按钮", u"真", 14, 9).load(u"真"),
    truth_value(u"显示图片", u"真", 15, 10).load(u"真"),
    text_value(u"图片宽度", u"50", 16, 11).load(u"50"),
    text_value(u"图片高度", u"50", 17, 12).load(u"50"),
    text_value(u"按钮宽度", u"55", 18, 13).load(u"55"),
    text_value(u"按钮高度", u"35", 19, 14).load(u"35"),
};

// From 字体大小 to 可视 the tag field is the grid row minus 5: row 6 is field 1 and row 14 is field 9.
// 背景颜色 on row 5 is a look of the control and has no field. A row put in the middle shifts both
// counts for the rows behind it.
constexpr PropertyRow kPictureList[] = {
    type_attr(),
    copy_back_colour(5),
    size_value(u"字体大小", u"9", 6, 1).fallback_of(u"14"),
    colour_value(u"字体颜色", u"&HFFFFFFFF", 7, 2),
    text_value(u"列数", u"3", 8, 3),
    text_value(u"行间距", u"15", 9, 4),
    text_value(u"列间距", u"15", 10, 5),
    text_value(u"图片宽度", u"50", 11, 6).load(u"50"),
    text_value(u"图片高度", u"50", 12, 7).load(u"50"),
    empty_picture(u"背景图片", 13, 8),
    visible_loaded(14, 9).plain(),
};

// 可视 is field 2, ahead of 缩略内容 and 对齐方式. The kind's row names TagReadBack::Positional, so the
// numbers matter as places and should not be reordered to match another list.
constexpr PropertyRow kTable[] = {
    type_attr(),
    copy_back_colour(5),
    text_value(u"列数", u"4", 6, 1),
    visible_loaded(7, 2).plain(),
    truth_value(u"缩略内容", u"真", 8, 3).load(u"真"),
    text_value(u"对齐方式", u"靠中居中", 9, 4).options_of(OL::Alignment).load(u"靠中居中"),
};

// Without 透明度, 可视 moves up to grid row 16 and field 7, against 17 and 8 in 编辑框.
constexpr auto kRichText = joined(kTextEntry, kTextEditor, {visible_loaded(16, 7).plain()});
static_assert(kRichText.size() == 13);

// The sizes name a fallback that differs from the first value: 时间字体大小 starts at 6 with fallback
// 12, 消息字体大小 starts at 9 with fallback 14. As in the picture list, the field is the grid row minus
// 5.
constexpr PropertyRow kChatBox[] = {
    type_attr(),
    copy_back_colour(5),
    size_value(u"时间字体大小", u"6", 6, 1).fallback_of(u"12"),
    colour_value(u"时间字体颜色", u"&HFFFFFFFF", 7, 2),
    colour_value(u"时间背景颜色", u"&HFF888888", 8, 3),
    size_value(u"昵称字体大小", u"6", 9, 4).fallback_of(u"12"),
    colour_value(u"昵称字体颜色", u"&HFF888888", 10, 5),
    size_value(u"消息字体大小", u"9", 11, 6).fallback_of(u"14"),
    colour_value(u"消息字体颜色", u"&HFF000000", 12, 7),
    empty_picture(u"背景图片", 13, 8),
    visible_loaded(14, 9).plain(),
};

// 百度定位 and 腾讯互联: the key is written into older nodes on load; 融云通讯 has no default.
constexpr PropertyRow kKeyLoaded[] = {type_attr(), text_value(u"秘钥", u"", 5, 1).load(u"")};
constexpr PropertyRow kKey[] = {type_attr(), text_value(u"秘钥", u"", 5, 1)};

constexpr PropertyRow kYoumiAd[] = {
    type_attr(),
    visible_loaded(5, 1).plain(),
    text_value(u"推广渠道号", u"0", 6, 2).load(u"0"),
};

// 链接标题 has field 0: it is kept in its attribute and shown as the caption, while the tag holds the
// address and 可视. The address is the node text, and its first value comes from the settings
// through kHookDefaultLinkAddress.
constexpr PropertyRow kHyperlink[] = {
    node_text(u"链接地址").row(8).tag(1),
    type_attr(),
    text_value(u"链接标题", u"青柚论坛", 7, 0).load(u"青柚论坛").shows(LookTarget::Caption),
    copy_font_size(5),
    copy_back_colour(6),
    visible_loaded(9, 2).plain(),
};

// Both orders name the same five properties, the whole list except 类型, and differ in the place of
// 链接标题: last on loading, third on writing back. The names must match those in kHyperlink,
// including 链接地址, which is the label of the node text.
constexpr QStringView kHyperlinkLoadOrder[] = {u"字体大小", u"背景颜色", u"链接地址", u"可视", u"链接标题"};
constexpr QStringView kHyperlinkWriteBackOrder[] = {u"字体大小", u"背景颜色", u"链接标题", u"链接地址", u"可视"};

constexpr PropertyRow kGifBox[] = {
    node_text(u"图像").row(6).tag(1).picture(),
    type_attr(),
    copy_back_colour(5),
    visible_loaded(7, 2).plain(),
};

// The pictures start as names under "R.", and creation calls write_missing_switch_pictures for
// this kind before it applies the look. They have no load default; the kind's row lists the same
// three names in requires_filled.
constexpr PropertyRow kSwitch[] = {
    type_attr(),
    attr(u"开启图片").value(u"R.switch_on").picture().row(5).tag(1),
    attr(u"关闭图片").value(u"R.switch_off").picture().row(6).tag(2),
    attr(u"滑块图片").value(u"R.switch_slider").picture().row(7).tag(3),
    truth_value(u"状态", u"假", 8, 4).shows(LookTarget::SwitchState),
    visible_loaded(9, 5).plain(),
};

// 假 is given three times, as first value, as load default and for an entry left empty, so none of
// these cases ends in a blank text.
constexpr PropertyRow kWanpuPay[] = {type_attr(), truth_value(u"使用微信支付", u"假", 5, 1).load(u"假").empty_stored_as(u"假")};

// Sizes and colours come in pairs, the size in the odd field and the colour in the even one: 分组标题
// has 1 and 2, 子项按钮 has 9 and 10. 背景图片 is written out instead of using empty_picture and so
// carries no load default.
constexpr PropertyRow kGroupedList[] = {
    type_attr(),
    copy_back_colour(5),
    size_value(u"分组标题字体大小", u"9", 6, 1).fallback_of(u"14"),
    colour_value(u"分组标题字体颜色", u"&HFF000000", 7, 2),
    size_value(u"分组信息字体大小", u"9", 8, 3).fallback_of(u"12"),
    colour_value(u"分组信息字体颜色", u"&HFF888888", 9, 4),
    size_value(u"子项标题字体大小", u"9", 10, 5).fallback_of(u"14"),
    colour_value(u"子项标题字体颜色", u"&HFF000000", 11, 6),
    size_value(u"子项信息字体大小", u"9", 12, 7).fallback_of(u"12"),
    colour_value(u"子项信息字体颜色", u"&HFF888888", 13, 8),
    size_value(u"子项按钮字体大小", u"9", 14, 9).fallback_of(u"12"),
    colour_value(u"子项按钮字体颜色", u"&HFF000000", 15, 10),
    attr(u"背景图片").value(u"").picture().row(16).tag(11),
    visible(17, 12).plain(),
    truth_value(u"显示子项按钮", u"真", 18, 13).load(u"真"),
};

constexpr PropertyRow kCalendar[] = {type_attr(), copy_back_colour(5), visible(6, 1).plain()};

// The background starts from the literal &HFFFFFFFF and not from a copied look. With field 0 it
// stays out of the tag, which holds 显示图片 and 可视.
constexpr PropertyRow kTimeline[] = {
    type_attr(),
    colour_value(u"背景颜色", u"&HFFFFFFFF", 5, 0).held_as(Converter::Colour).shows(LookTarget::BackColour).read_back(),
    truth_value(u"显示图片", u"真", 6, 1).load(u"真"),
    visible_loaded(7, 2).plain(),
};

// Grid and tag run in opposite order: 可视 is on row 5 but in field 2, 秘钥 on row 6 but in field 1. A
// new 高德地图 thus starts with an empty first field and 真 in the second.
constexpr PropertyRow kAmap[] = {type_attr(), visible(5, 2).plain(), text_value(u"秘钥", u"", 6, 1)};

// 背景颜色 has no tag field although it stands between 单元格字体大小 (field 10) and 可视 (field 11), so from
// there on the field is no longer the grid row minus 4.
constexpr PropertyRow kAdvancedGrid[] = {
    type_attr(),
    colour_value(u"表头背景颜色", u"&HFF00A2E8", 5, 1),
    colour_value(u"表头字体颜色", u"&HFFFFFFFF", 6, 2),
    size_value(u"表头字体大小", u"12", 7, 3),
    text_value(u"最大字长", u"5", 8, 4),
    colour_value(u"分割线颜色", u"&HFF888888", 9, 5),
    text_value(u"分割线宽度", u"3", 10, 6),
    text_value(u"拉伸列", u"2", 11, 7),
    truth_value(u"显示图片", u"真", 12, 8),
    colour_value(u"单元格字体颜色", u"&HFF000000", 13, 9),
    size_value(u"单元格字体大小", u"9", 14, 10),
    copy_back_colour(15).copied(),
    visible(16, 11).plain(),
};

// ---- build lines ----

using LS = LineSource;
using LF = LineForm;

// The name is that of the line and, unless from() gives another, also that of the property its
// value is taken from. 布局.方向 in the panel list needs from() because its property is called 方向.
constexpr BuildLine line(QStringView name)
{
    BuildLine l;
    l.name = name;
    return l;
}
// With LS::Nothing as source, neither the node nor the rectangle is asked for a value. This suits
// lines that must be there although the component has no such property, as 对齐方式 for 按钮.
constexpr BuildLine fixed_line(QStringView name, QStringView value)
{
    BuildLine l = line(name).as(LF::Fixed);
    l.source = LS::Nothing;
    l.fixed = value;
    return l;
}
// The value comes from the component's rectangle, so the name is free. 画板 relies on this to give
// width and height a second time as 画布宽度 and 画布高度.
constexpr BuildLine geometry_line(QStringView name, LineSource source)
{
    BuildLine l = line(name);
    l.source = source;
    return l;
}
constexpr BuildLine kLeftLine = geometry_line(u"左边", LS::Left);
constexpr BuildLine kTopLine = geometry_line(u"顶边", LS::Top);
constexpr BuildLine kWidthLine = geometry_line(u"宽度", LS::Width);
constexpr BuildLine kHeightLine = geometry_line(u"高度", LS::Height);
constexpr BuildLine kBoldLine = line(u"粗体").as(LF::TruthUnlessTrue);
constexpr BuildLine kItalicLine = line(u"斜体").as(LF::TruthUnlessTrue);
constexpr BuildLine kEnabledLine = line(u"可用").as(LF::TruthUnlessFalse);
constexpr BuildLine kAlphaLine = line(u"透明度").back(u"255");
constexpr BuildLine kVisibleLine = line(u"可视").back(u"真");
constexpr BuildLine back_picture(QStringView name) { return line(name).back(u"").as(LF::Picture); }
constexpr BuildLine kSeekbarLine = line(u"进度图片").as(LF::SeekbarDrawable);

// Texts and order match option_list_entries(OptionList::InputMode). The grid offers those texts,
// so an entry renamed in one place has to be renamed in the other.
constexpr QStringView kInputModes[] = {u"单行输入", u"输入数字", u"只读方式", u"多行输入"};
constexpr QStringView kPictureModes[] = {u"1缩放图片", u"2图片居中"};
constexpr QStringView kWindowModes[] = {u"1缩放图片"};

// The window has no geometry lines, and 布局 is fixed because kWindowProps has no such property. The
// title is read from the node text, as captions of components are.
constexpr BuildLine kWindowLines[] = {
    line(u"标题").node_text().as(LF::Quoted),
    line(u"背景颜色"),
    fixed_line(u"布局", u"绝对布局"),
    line(u"显示方式").back(u"1缩放图片").as(LF::OptionNumber).choices(kWindowModes),
    line(u"背景图片").back(u"").as(LF::PictureOrNothing),
    line(u"可否滚动").back(u"假"),
};
// The entries stand in the order of the lines, which is not that of kButton. 对齐方式 is constant
// text, since a 按钮 has no property to take it from.
constexpr BuildLine kButtonLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"标题").node_text().as(LF::Quoted),
    line(u"字体颜色").back(u"&HFF000000"),
    kBoldLine, kItalicLine,
    fixed_line(u"对齐方式", u"靠中居中"),
    line(u"字体大小"),
    back_picture(u"图片"), back_picture(u"按下图片"), back_picture(u"弹起图片"),
    kEnabledLine, kAlphaLine, kVisibleLine,
};
// 编辑框 and 丰富文本框; only 编辑框 has 透明度.
constexpr BuildLine kTextEditorLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"内容").node_text().as(LF::Quoted),
    line(u"字体颜色").back(u"&HFF000000"),
    kBoldLine, kItalicLine,
    line(u"字体大小"),
    kEnabledLine,
    line(u"输入方式").back(u"单行输入").as(LF::OptionText).choices(kInputModes, u"单行输入"),
    line(u"对齐方式").back(u"靠上左对齐"),
    line(u"可停留焦点").back(u"真"),
    line(u"提示信息").back(u"").as(LF::QuotedSkipEmpty),
    back_picture(u"背景图片"),
};
// The common run has 15 lines. Adding 透明度 and 可视 gives 17 for 编辑框, adding 可视 alone gives 16 for
// 丰富文本框.
constexpr auto kEditBoxLines = joined(kTextEditorLines, {kAlphaLine, kVisibleLine});
constexpr auto kRichTextLines = joined(kTextEditorLines, {kVisibleLine});
static_assert(kEditBoxLines.size() == 17 && kRichTextLines.size() == 16);
constexpr BuildLine kLabelLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"标题").node_text().as(LF::Quoted),
    line(u"背景颜色"), line(u"字体颜色"),
    kBoldLine, kItalicLine,
    line(u"对齐方式"), line(u"字体大小"),
    kAlphaLine, kVisibleLine,
};
constexpr BuildLine kPictureBoxLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"背景颜色"),
    line(u"显示方式").back(u"1缩放图片").as(LF::OptionNumber).choices(kPictureModes),
    line(u"图像").node_text().as(LF::PictureOrNothing),
    kVisibleLine,
};
constexpr BuildLine kChoiceBoxLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"标题").node_text().as(LF::Quoted),
    line(u"背景颜色"), line(u"字体颜色"),
    kBoldLine, kItalicLine,
    fixed_line(u"对齐方式", u"靠中左对齐"),
    line(u"字体大小"),
    kEnabledLine,
    line(u"选中").as(LF::TruthUnlessTrue),
    kAlphaLine, kVisibleLine,
};
// Differs from kTextEditorLines where the properties differ: 密码编辑框 has no 输入方式, so that line is
// absent, and no 对齐方式, so that line is fixed.
constexpr BuildLine kPasswordBoxLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"内容").node_text().as(LF::Quoted),
    line(u"字体颜色"),
    kBoldLine, kItalicLine,
    fixed_line(u"对齐方式", u"靠中左对齐"),
    line(u"字体大小"),
    kEnabledLine,
    line(u"可停留焦点").back(u"真"),
    line(u"提示信息").back(u"").as(LF::QuotedSkipEmpty),
    back_picture(u"背景图片"),
    kAlphaLine, kVisibleLine,
};
// 时钟 has no geometry lines; its period is the only line, with a form of its own for an empty
// value.
constexpr BuildLine kTimerLines[] = {line(u"时钟周期").as(LF::ZeroWhenEmpty)};
// 进度图片 is not among the properties of the progress bar and the sliders, which know 前景图片 and 背景图片.
// Its line therefore needs the special form SeekbarDrawable.
constexpr BuildLine kProgressBarLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"最大位置"), line(u"位置"), kVisibleLine, kSeekbarLine,
};
// Goes with kVisibleOnly and is named by many rows, from 浏览框 to 融云会话列表框; a line added for one of
// these kinds needs a list of its own.
constexpr BuildLine kVisibleOnlyLines[] = {kLeftLine, kTopLine, kWidthLine, kHeightLine, kVisibleLine};
constexpr BuildLine kListBoxLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"背景颜色"), line(u"字体大小"), line(u"字体颜色"), back_picture(u"背景图片"), kVisibleLine,
};
constexpr BuildLine kChoiceListBoxLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"背景颜色"), back_picture(u"背景图片"), kVisibleLine,
};
// The three dotted lines depend on the value of 布局. 线性布局 calls for 布局.方向, 表格布局 for 布局.行数 and
// 布局.列数, and the first value 绝对布局 for none of them. The layout texts must stay equal to the
// entries of OptionList::Layout, or a condition would never be met.
constexpr BuildLine kPanelLines[] = {
    line(u"布局"),
    line(u"布局.方向").from(u"方向").only_when(u"布局", u"线性布局"),
    line(u"布局.行数").from(u"行数").only_when(u"布局", u"表格布局"),
    line(u"布局.列数").from(u"列数").only_when(u"布局", u"表格布局"),
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"背景颜色"),
    line(u"背景图片").node_text().as(LF::PictureOrNothing),
    kVisibleLine,
};
// 推广渠道号 is listed with the form NoLine, and the kind's row names the same attribute in keeps(),
// both with "0" for a missing value.
constexpr BuildLine kYoumiAdLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine, kVisibleLine, line(u"推广渠道号").back(u"0").as(LF::NoLine),
};
// 可视 stands here without the fallback of kVisibleLine, in step with kCalendar, which gives it no
// load default either.
constexpr BuildLine kCalendarLines[] = {kLeftLine, kTopLine, kWidthLine, kHeightLine, line(u"背景颜色"), line(u"可视")};
constexpr BuildLine kAmapLines[] = {kLeftLine, kTopLine, kWidthLine, kHeightLine, line(u"可视")};
// Shared by 高级列表框 and 下拉刷新列表框. The fallbacks are separate from the load defaults in kAdvancedList:
// 按钮字体大小 has 9 here and 12 there, so a change of one does not carry over to the other.
constexpr BuildLine kAdvancedListLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"背景颜色"), line(u"标题字体大小"), line(u"标题字体颜色"), line(u"信息字体大小"), line(u"信息字体颜色"),
    line(u"按钮字体大小").back(u"9"), line(u"按钮字体颜色").back(u"黑色"),
    line(u"背景图片").as(LF::Picture),
    kVisibleLine,
    line(u"显示按钮").back(u"真"), line(u"显示图片").back(u"真"),
    line(u"图片宽度").back(u"50"), line(u"图片高度").back(u"50"),
    line(u"按钮宽度").back(u"55"), line(u"按钮高度").back(u"35"),
};
constexpr BuildLine kPictureListLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"背景颜色"), line(u"字体大小"), line(u"字体颜色"), line(u"列数"), line(u"行间距"), line(u"列间距"),
    line(u"图片宽度"), line(u"图片高度"), line(u"背景图片").as(LF::Picture), kVisibleLine,
};
// 显示子项按钮 is the one line with a fallback, just as it is the one property of kGroupedList with a
// load default.
constexpr BuildLine kGroupedListLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"背景颜色"),
    line(u"分组标题字体大小"), line(u"分组标题字体颜色"), line(u"分组信息字体大小"), line(u"分组信息字体颜色"),
    line(u"子项标题字体大小"), line(u"子项标题字体颜色"), line(u"子项信息字体大小"), line(u"子项信息字体颜色"),
    line(u"子项按钮字体大小"), line(u"子项按钮字体颜色"),
    line(u"背景图片").as(LF::Picture),
    line(u"可视"),
    line(u"显示子项按钮").back(u"真"),
};
constexpr BuildLine kChatBoxLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"背景颜色"), line(u"时间字体大小"), line(u"时间字体颜色"), line(u"时间背景颜色"),
    line(u"昵称字体大小"), line(u"昵称字体颜色"), line(u"消息字体大小"), line(u"消息字体颜色"),
    line(u"背景图片").as(LF::Picture), kVisibleLine,
};
constexpr BuildLine kTimelineLines[] = {kLeftLine, kTopLine, kWidthLine, kHeightLine, line(u"背景颜色"), line(u"显示图片"), line(u"可视")};
constexpr BuildLine kTableLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"背景颜色"), line(u"列数"), kVisibleLine, line(u"缩略内容").back(u"真"), line(u"对齐方式").back(u"靠中居中"),
};
constexpr BuildLine kAdvancedGridLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"表头背景颜色"), line(u"表头字体颜色"), line(u"表头字体大小"), line(u"最大字长"), line(u"分割线颜色"), line(u"分割线宽度"),
    line(u"拉伸列"), line(u"显示图片"), line(u"单元格字体颜色"), line(u"单元格字体大小"), line(u"背景颜色"), line(u"可视"),
};
// The address line needs node_text(), because 链接地址 is only a label: creation writes no attribute
// of that name. 链接标题 is a real attribute and is read by its name.
constexpr BuildLine kHyperlinkLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    fixed_line(u"对齐方式", u"靠中居中"),
    line(u"字体大小"), line(u"背景颜色"),
    line(u"链接标题").back(u"青柚论坛").as(LF::Quoted),
    line(u"链接地址").node_text().as(LF::Quoted),
    kVisibleLine,
};
// The picture is written in the form AssetQuoted and not in the one 图片框 uses, in line with the
// kind's row, which paints from assets only and picks pictures on the Assets page.
constexpr BuildLine kGifBoxLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"背景颜色"), line(u"图像").node_text().as(LF::AssetQuoted), kVisibleLine,
};
constexpr QStringView kPenTypes[] = {u"1"};
constexpr BuildLine kCanvasLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    geometry_line(u"画布宽度", LS::Width), geometry_line(u"画布高度", LS::Height),
    line(u"背景颜色"), line(u"画笔颜色"),
    line(u"画笔粗细").back(u"1"),
    line(u"画笔类型").back(u"1").as(LF::OptionNumber).choices(kPenTypes),
    line(u"字体大小").back(u"14"),
    line(u"背景图片").node_text().as(LF::PictureOrNothing),
    kVisibleLine,
};
// The picture lines name no fallback. An empty picture is a matter for requires_filled in the
// kind's row, which lists these same attributes.
constexpr BuildLine kSwitchLines[] = {
    kLeftLine, kTopLine, kWidthLine, kHeightLine,
    line(u"开启图片").as(LF::SwitchPicture), line(u"关闭图片").as(LF::SwitchPicture), line(u"滑块图片").as(LF::SwitchPicture),
    line(u"状态"), kVisibleLine,
};
constexpr BuildLine kThumbLine = line(u"滑块图片").back(u"").as(LF::BareSkipEmpty);
// The drawn height is not used: 高度 is always the fixed text -2 for this kind, whatever the
// rectangle says, while the width comes from the rectangle.
constexpr BuildLine kHorizontalSliderLines[] = {
    kLeftLine, kTopLine, kWidthLine, fixed_line(u"高度", u"-2"),
    line(u"最大位置"), line(u"位置"), kVisibleLine, kSeekbarLine, kThumbLine,
};
// Mirrors the horizontal list: here 宽度 is fixed at -2 and 高度 comes from the rectangle.
constexpr BuildLine kVerticalSliderLines[] = {
    kLeftLine, kTopLine, fixed_line(u"宽度", u"-2"), kHeightLine,
    line(u"最大位置"), line(u"位置"), kVisibleLine, kSeekbarLine, kThumbLine,
};

constexpr qint32 kSkyBlue = colour_from_rgb(0, 136, 255);
constexpr qint32 kSilver = colour_from_rgb(192, 192, 192);
constexpr qint32 kBlack = colour_from_rgb(0, 0, 0);

// Caption, colours and range keep their TemplateLook defaults; the progress bar and the sliders
// start from this look.
constexpr TemplateLook plain_look(TC control, QStringView name)
{
    TemplateLook look;
    look.control = control;
    look.name = name;
    return look;
}
constexpr TemplateLook canvas(QStringView name) { return {TC::Canvas, name, {}, kSilver}; }
constexpr TemplateLook picture_box(QStringView name, qint32 back = kSilver) { return {TC::PictureBox, name, {}, back}; }
constexpr TemplateLook label(QStringView name, QStringView caption, qint32 back) { return {TC::Label, name, caption, back, kBlack}; }
// The vertical slider holds its range negated: its maximum stays 0, the loaded minimum is
// minus 最大位置.
constexpr TemplateLook negated_slider(QStringView name)
{
    // The numbers agree with the first values in range_maximum and range_position: a maximum of
    // 100 is held as the minimum -100, and the position 50 as -50, half way to 0.
    TemplateLook look = plain_look(TC::Slider, name);
    look.range_minimum = -100;
    look.range_maximum = 0;
    return look;
}

// ---- the rows ----

// What the build brings in for the kinds (the library chain acts on these flags).
constexpr KindNeed kNeedsAdvancedListImageLoader[] = {KindNeed::AdvancedList, KindNeed::ImageLoader};
constexpr KindNeed kNeedsPictureListImageLoader[] = {KindNeed::PictureList, KindNeed::ImageLoader};
// KindRow keeps a span to such an array and not a copy. The arrays therefore have to live as long
// as the rows, which a list written inside the row expression would not.
constexpr KindNeed kNeedsImageLoader[] = {KindNeed::ImageLoader};
constexpr KindNeed kNeedsFtp[] = {KindNeed::Ftp};
constexpr KindNeed kNeedsQrCode[] = {KindNeed::QrCode};
constexpr KindNeed kNeedsBaiduLocation[] = {KindNeed::BaiduLocation};
constexpr KindNeed kNeedsYoumiAds[] = {KindNeed::YoumiAds};
constexpr KindNeed kNeedsDatabase[] = {KindNeed::Database};
constexpr KindNeed kNeedsCharts[] = {KindNeed::Charts};
constexpr KindNeed kNeedsWanpuPay[] = {KindNeed::WanpuPay};
constexpr KindNeed kNeedsAdvancedPlayer[] = {KindNeed::AdvancedPlayer};
constexpr KindNeed kNeedsBaiduOfferWall[] = {KindNeed::BaiduOfferWall};
constexpr KindNeed kNeedsYjfAds[] = {KindNeed::YjfAds};
constexpr KindNeed kNeedsLua[] = {KindNeed::Lua};
constexpr KindNeed kNeedsIflytek[] = {KindNeed::Iflytek};
constexpr KindNeed kNeedsTencent[] = {KindNeed::Tencent};
constexpr KindNeed kNeedsBaiduPush[] = {KindNeed::BaiduPush};
constexpr KindNeed kNeedsWeChatShare[] = {KindNeed::WeChatShare};
constexpr KindNeed kNeedsFaceRecognition[] = {KindNeed::FaceRecognition};
constexpr KindNeed kNeedsFileBrowser[] = {KindNeed::FileBrowser};
constexpr KindNeed kNeedsUmengUpdate[] = {KindNeed::UmengUpdate};
constexpr KindNeed kNeedsUmengAnalytics[] = {KindNeed::UmengAnalytics};
constexpr KindNeed kNeedsPullRefreshListImageLoader[] = {KindNeed::PullRefreshList, KindNeed::ImageLoader};
constexpr KindNeed kNeedsTimelineImageLoader[] = {KindNeed::Timeline, KindNeed::ImageLoader};
constexpr KindNeed kNeedsBaiduPlayer[] = {KindNeed::BaiduPlayer};
constexpr KindNeed kNeedsNfc[] = {KindNeed::Nfc};
constexpr KindNeed kNeedsSlidingPagesImageLoader[] = {KindNeed::SlidingPages, KindNeed::ImageLoader};
constexpr KindNeed kNeedsAMap[] = {KindNeed::AMap};
constexpr KindNeed kNeedsRongCloud[] = {KindNeed::RongCloud};
constexpr KindNeed kNeedsSmsVerification[] = {KindNeed::SmsVerification};
constexpr KindNeed kNeedsSlidingPanel[] = {KindNeed::SlidingPanel};
constexpr KindNeed kNeedsRongConversationList[] = {KindNeed::RongConversationList};
constexpr KindNeed kNeedsWeChatPay[] = {KindNeed::WeChatPay};
// The pictures a 开关 cannot be built without.
constexpr QStringView kSwitchPictures[] = {u"开启图片", u"关闭图片", u"滑块图片"};

using TM = TagMode;

// Collects one KindRow by chained calls. The constructor takes what each kind must state, and the
// calls add what differs from the defaults, so a row in kRows shows only its peculiarities. The
// setters return the same object, which means that of two calls on one member the later one wins;
// hook() and overlay() add bits instead.
struct RowBuilder {
    KindRow r;
    constexpr RowBuilder(int id, QStringView type, TemplateLook look, int group, std::span<const PropertyRow> props)
    {
        r.kind_id = id;
        r.type_name = type;
        r.look = look;
        r.palette_group = group;
        r.properties = props;
        // The runtime folder is the kind's own id unless classes_in() or no_runtime_folder() says
        // otherwise.
        r.runtime_folder = id;
    }
    constexpr RowBuilder& text(QStringView t) { r.node_text = t; return *this; }
    constexpr RowBuilder& protect() { r.node_text_protected = true; return *this; }
    constexpr RowBuilder& one_per_window() { r.one_per_window = true; return *this; }
    // Sets the name and the hook bit together, so a row cannot have the one without the other.
    constexpr RowBuilder& overlay(QStringView o) { r.overlay = o; r.hooks |= kHookOverlay; return *this; }
    constexpr RowBuilder& tag(TagMode m) { r.tag_mode = m; return *this; }
    // Bits are added with OR, so hooks set before, such as the one from overlay(), remain.
    constexpr RowBuilder& hook(unsigned h) { r.hooks |= h; return *this; }
    constexpr RowBuilder& paints(PaintedPicture p) { r.painted_picture = p; return *this; }
    constexpr RowBuilder& load_order(std::span<const QStringView> order) { r.load_order = order; return *this; }
    constexpr RowBuilder& events(int double_click, int menu) { r.double_click_event = double_click; r.menu_event = menu; return *this; }
    // Gives both events the same number; events(1, 0), as 视频播放器 has it, sets 1 for the double
    // click and 0 for the menu.
    constexpr RowBuilder& events(int both) { return events(both, both); }
    constexpr RowBuilder& read_back(TagReadBack m) { r.tag_read_back = m; return *this; }
    constexpr RowBuilder& write_back_order(std::span<const QStringView> order) { r.write_back_order = order; return *this; }
    constexpr RowBuilder& paste_in_rectangle() { r.paste_geometry = PasteGeometry::FromRectangle; return *this; }
    constexpr RowBuilder& paste_named_text() { r.paste_type_name_text = true; return *this; }
    constexpr RowBuilder& lines(std::span<const BuildLine> l) { r.build_lines = l; return *this; }
    constexpr RowBuilder& needs(std::span<const KindNeed> n) { r.needs = n; return *this; }
    // The second argument is the text for a missing attribute. 秘钥 is kept without one, 推广渠道号 with
    // "0".
    constexpr RowBuilder& keeps(QStringView attribute, QStringView missing = {}) { r.kept_attribute = attribute; r.kept_default = missing; return *this; }
    constexpr RowBuilder& requires_filled(std::span<const QStringView> a) { r.required_attributes = a; return *this; }
    // Lets a kind use the folder of another: 滑动面板, kind 92, names 88, the folder of 滑动页面框. Folder
    // 0 stands for none.
    constexpr RowBuilder& classes_in(int folder) { r.runtime_folder = folder; return *this; }
    constexpr RowBuilder& no_runtime_folder() { return classes_in(0); }
    constexpr RowBuilder& kept_in_runtime() { r.kept_in_runtime = true; return *this; }
    constexpr RowBuilder& picks_pictures_on(PickedPicturePage p) { r.picked_picture_page = p; return *this; }
    constexpr operator KindRow() const { return r; }
};

// The chain ends in a reference to a temporary RowBuilder. Taking the parameter by value copies it
// while the temporary is still alive, and the conversion operator then yields the KindRow.
constexpr KindRow K(RowBuilder b) { return b; }

// Groups: 1 文字类, 2 图像类, 3 进度条类, 4 列表框类, 5 传感器类, 6 网络类, 7 媒体类, 8 手机类,
// 9 系统类, 10 其他类.
constexpr KindRow kRows[] = {
    K(RowBuilder(1, u"按钮", {TC::AnimationBox, u"按钮1", u"按钮", kNoColour, kBlack}, 1, kButton).text(u"按钮").protect().tag(TM::Fields).hook(kHookCentredCaption).lines(kButtonLines)),
    K(RowBuilder(2, u"编辑框", label(u"标签2", u"编辑框", colour_from_rgb(255, 255, 255)), 1, kEditBox).text(u"编辑框").protect().tag(TM::Fields).lines(kEditBoxLines)),
    K(RowBuilder(3, u"标签", label(u"标签1", u"标签", kSkyBlue), 1, kLabel).text(u"标签").protect().tag(TM::Fields).lines(kLabelLines)),
    K(RowBuilder(4, u"图片框", picture_box(u"图片框1", kSkyBlue), 2, kPictureBox).protect().tag(TM::Fields).lines(kPictureBoxLines)),
    K(RowBuilder(5, u"单选框", {TC::Canvas, u"单选框1", u"单选框", kSkyBlue, kBlack}, 1, kChoiceBox).text(u"单选框").protect().tag(TM::Fields).hook(kHookRadioMark).lines(kChoiceBoxLines)),
    K(RowBuilder(6, u"选择框", {TC::Canvas, u"选择框1", u"选择框", kSkyBlue, kBlack}, 1, kChoiceBox).text(u"选择框").protect().tag(TM::Fields).hook(kHookCheckMark).lines(kChoiceBoxLines)),
    K(RowBuilder(7, u"画板", {TC::Canvas, u"画板1", {}, kSkyBlue, kBlack, false, kBlack, 1, 1}, 2, kCanvas).protect().tag(TM::Fields).paints(PaintedPicture::ResourceOrAsset).lines(kCanvasLines)),
    K(RowBuilder(8, u"密码编辑框", {TC::EditBox, u"编辑框2", u"123", colour_from_rgb(255, 255, 255), kBlack}, 1, kPasswordBox).text(u"123").protect().tag(TM::Fields).hook(kHookPasswordEditor).events(0).lines(kPasswordBoxLines)),
    K(RowBuilder(9, u"手机", canvas(u"画板_手机"), 8, kTypeOnly).one_per_window()),
    K(RowBuilder(10, u"位置传感器", canvas(u"画板_位置传感器"), 5, kTypeOnly).one_per_window()),
    K(RowBuilder(11, u"方向传感器", canvas(u"画板_方向传感器"), 5, kTypeOnly).one_per_window()),
    K(RowBuilder(12, u"时钟", canvas(u"画板_时钟"), 9, kTimer).tag(TM::Whole).lines(kTimerLines)),
    K(RowBuilder(13, u"加速度传感器", canvas(u"画板_加速度传感器"), 5, kTypeOnly).one_per_window()),
    K(RowBuilder(14, u"进度条", plain_look(TC::ProgressBar, u"进度条1"), 3, kProgressBar).overlay(u"透明标签_进度条").tag(TM::FieldsClosed).events(0).lines(kProgressBarLines).picks_pictures_on(PickedPicturePage::Drawable)),
    K(RowBuilder(15, u"浏览框", picture_box(u"浏览框1"), 6, kVisibleOnly).tag(TM::Whole).events(2).lines(kVisibleOnlyLines)),
    K(RowBuilder(16, u"进度框", picture_box(u"图片框_进度框"), 3, kVisibleOnly).text(u"进度框").protect().tag(TM::Whole).events(0).lines(kVisibleOnlyLines)),
    K(RowBuilder(17, u"进度圈", picture_box(u"图片框_进度圈"), 3, kVisibleOnly).text(u"进度圈").protect().tag(TM::Whole).events(0).lines(kVisibleOnlyLines)),
    K(RowBuilder(18, u"列表框", picture_box(u"列表框", kBlack), 4, kListBox).text(u"列表框").protect().tag(TM::Fields).paste_named_text().lines(kListBoxLines)),
    K(RowBuilder(19, u"单选列表框", picture_box(u"单选列表框", kBlack), 4, kChoiceListBox).text(u"单选列表框").protect().tag(TM::Fields).paste_named_text().lines(kChoiceListBoxLines)),
    K(RowBuilder(20, u"多选列表框", picture_box(u"多选列表框", kBlack), 4, kChoiceListBox).text(u"多选列表框").protect().tag(TM::Fields).paste_named_text().lines(kChoiceListBoxLines)),
    K(RowBuilder(21, u"下拉列表框", picture_box(u"下拉列表框"), 4, kVisibleOnly).text(u"下拉列表框").protect().tag(TM::Whole).lines(kVisibleOnlyLines)),
    K(RowBuilder(22, u"面板", {TC::Canvas, u"面板", {}, kSkyBlue}, 4, kPanel).protect().tag(TM::Fields).hook(kHookPanelLayoutRows).paints(PaintedPicture::ResourceOrAsset).read_back(TagReadBack::Positional).events(0).lines(kPanelLines).no_runtime_folder()),
    K(RowBuilder(23, u"视频播放器", picture_box(u"视频播放器"), 7, kVisibleOnly).text(u"视频播放器").protect().tag(TM::Whole).events(1, 0).lines(kVisibleOnlyLines)),
    K(RowBuilder(24, u"录音器", canvas(u"录音器"), 7, kTypeOnly).one_per_window().events(0)),
    K(RowBuilder(25, u"水平滑块条", plain_look(TC::Slider, u"水平滑块条1"), 3, kHorizontalSlider).overlay(u"透明标签_水平滑块条").tag(TM::FieldsClosed).lines(kHorizontalSliderLines).picks_pictures_on(PickedPicturePage::Drawable)),
    K(RowBuilder(26, u"垂直滑块条", negated_slider(u"垂直滑块条1"), 3, kVerticalSlider).overlay(u"透明标签_垂直滑块条").tag(TM::FieldsClosed).hook(kHookNegatedRange).lines(kVerticalSliderLines).picks_pictures_on(PickedPicturePage::Drawable)),
    K(RowBuilder(27, u"相机", canvas(u"相机"), 5, kTypeOnly).one_per_window()),
    K(RowBuilder(28, u"系统设置", canvas(u"系统设置"), 9, kTypeOnly).one_per_window().events(0)),
    K(RowBuilder(29, u"高级列表框", picture_box(u"高级列表框"), 4, kAdvancedList).text(u"高级列表框").protect().tag(TM::Fields).hook(kHookBlankSizesZero).paste_named_text().lines(kAdvancedListLines).needs(kNeedsAdvancedListImageLoader)),
    K(RowBuilder(30, u"图片列表框", picture_box(u"图片列表框", kBlack), 4, kPictureList).text(u"图片列表框").protect().tag(TM::Fields).paste_in_rectangle().paste_named_text().lines(kPictureListLines).needs(kNeedsPictureListImageLoader)),
    K(RowBuilder(31, u"表格", picture_box(u"表格"), 4, kTable).text(u"表格").protect().tag(TM::Fields).read_back(TagReadBack::Positional).paste_in_rectangle().paste_named_text().lines(kTableLines)),
    K(RowBuilder(32, u"丰富文本框", label(u"标签3", u"丰富文本框", colour_from_rgb(255, 255, 255)), 1, kRichText).text(u"丰富文本框").protect().tag(TM::Fields).lines(kRichTextLines)),
    K(RowBuilder(33, u"聊天框", picture_box(u"聊天框"), 4, kChatBox).text(u"聊天框").protect().tag(TM::Fields).paste_in_rectangle().paste_named_text().lines(kChatBoxLines).needs(kNeedsImageLoader)),
    K(RowBuilder(34, u"语音", canvas(u"语音"), 7, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(35, u"蓝牙", canvas(u"蓝牙"), 6, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(36, u"下载器", canvas(u"下载器"), 6, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(37, u"客户", canvas(u"客户"), 6, kTypeOnly).paste_in_rectangle().kept_in_runtime()),
    K(RowBuilder(38, u"FTP操作", canvas(u"FTP操作"), 6, kTypeOnly).events(0).paste_in_rectangle().needs(kNeedsFtp)),
    K(RowBuilder(39, u"二维码", canvas(u"二维码"), 2, kTypeOnly).paste_in_rectangle().needs(kNeedsQrCode)),
    K(RowBuilder(40, u"WIFI管理", canvas(u"WIFI管理"), 6, kTypeOnly).events(0).paste_in_rectangle()),
    K(RowBuilder(41, u"百度定位", canvas(u"百度定位"), 5, kKeyLoaded).tag(TM::Whole).paste_in_rectangle().needs(kNeedsBaiduLocation).keeps(u"秘钥")),
    K(RowBuilder(42, u"多线程", canvas(u"多线程"), 9, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(43, u"有米广告", canvas(u"有米广告"), 10, kYoumiAd).tag(TM::Fields).events(0).paste_in_rectangle().lines(kYoumiAdLines).needs(kNeedsYoumiAds).keeps(u"推广渠道号", u"0")),
    K(RowBuilder(44, u"服务器", canvas(u"服务器"), 6, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(45, u"超级链接框", {TC::Label, u"超级链接框", u"青柚论坛", colour_from_rgb(236, 236, 236), kSkyBlue, true}, 1, kHyperlink).protect().tag(TM::Fields).hook(kHookDefaultLinkAddress).load_order(kHyperlinkLoadOrder).read_back(TagReadBack::Positional).write_back_order(kHyperlinkWriteBackOrder).events(0).lines(kHyperlinkLines)),
    K(RowBuilder(46, u"GIF图片框", {TC::Canvas, u"GIF图片框", {}, kSkyBlue}, 2, kGifBox).protect().tag(TM::Fields).paints(PaintedPicture::AssetOnly).read_back(TagReadBack::Positional).lines(kGifBoxLines).picks_pictures_on(PickedPicturePage::Assets)),
    K(RowBuilder(47, u"数据库", canvas(u"数据库"), 9, kTypeOnly).events(0).paste_in_rectangle().needs(kNeedsDatabase)),
    K(RowBuilder(48, u"饼状图", picture_box(u"饼状图"), 2, kVisibleOnly).tag(TM::Whole).events(0).paste_in_rectangle().lines(kVisibleOnlyLines).needs(kNeedsCharts)),
    K(RowBuilder(49, u"柱状图", picture_box(u"柱状图"), 2, kVisibleOnly).tag(TM::Whole).events(0).paste_in_rectangle().lines(kVisibleOnlyLines).needs(kNeedsCharts)),
    K(RowBuilder(50, u"折线图", picture_box(u"折线图"), 2, kVisibleOnly).tag(TM::Whole).events(0).paste_in_rectangle().lines(kVisibleOnlyLines).needs(kNeedsCharts)),
    K(RowBuilder(51, u"数据报", canvas(u"数据报"), 6, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(52, u"距离传感器", canvas(u"距离传感器"), 5, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(53, u"开关", picture_box(u"开关"), 3, kSwitch).tag(TM::Fields).hook(kHookSwitchPictures).read_back(TagReadBack::AllOrNothing).lines(kSwitchLines).requires_filled(kSwitchPictures).picks_pictures_on(PickedPicturePage::DrawableHdpi)),
    K(RowBuilder(54, u"万普支付", canvas(u"万普支付"), 10, kWanpuPay).tag(TM::Whole).paste_in_rectangle().needs(kNeedsWanpuPay).keeps(u"使用微信支付", u"假")),
    K(RowBuilder(55, u"音效播放器", canvas(u"音效播放器"), 7, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(56, u"分组列表框", picture_box(u"分组列表框"), 4, kGroupedList).text(u"分组列表框").protect().tag(TM::Fields).paste_named_text().lines(kGroupedListLines).needs(kNeedsImageLoader)),
    K(RowBuilder(57, u"高级播放器", canvas(u"高级播放器"), 7, kVisibleOnly).text(u"高级播放器").protect().tag(TM::Whole).lines(kVisibleOnlyLines).needs(kNeedsAdvancedPlayer)),
    K(RowBuilder(58, u"百度积分墙", canvas(u"百度积分墙"), 10, kTypeOnly).paste_in_rectangle().needs(kNeedsBaiduOfferWall)),
    K(RowBuilder(59, u"日历", picture_box(u"日历", colour_from_rgb(0, 0, 255)), 4, kCalendar).tag(TM::Whole).lines(kCalendarLines)),
    K(RowBuilder(60, u"系统广播", canvas(u"系统广播"), 9, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(61, u"易积分广告", canvas(u"易积分广告"), 10, kTypeOnly).paste_in_rectangle().needs(kNeedsYjfAds)),
    K(RowBuilder(62, u"光线传感器", canvas(u"光线传感器"), 5, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(63, u"摄像框", picture_box(u"摄像框", kBlack), 5, kVisibleOnly).text(u"摄像框").protect().tag(TM::Whole).events(1, 0).lines(kVisibleOnlyLines)),
    K(RowBuilder(64, u"lua脚本", canvas(u"lua脚本"), 10, kTypeOnly).events(0).paste_in_rectangle().needs(kNeedsLua)),
    K(RowBuilder(65, u"事件监听器", canvas(u"事件监听器"), 9, kTypeOnly).paste_in_rectangle().no_runtime_folder()),
    K(RowBuilder(66, u"讯飞语音", canvas(u"讯飞语音"), 7, kTypeOnly).paste_in_rectangle().needs(kNeedsIflytek)),
    K(RowBuilder(67, u"腾讯互联", canvas(u"腾讯互联"), 10, kKeyLoaded).tag(TM::Whole).paste_in_rectangle().needs(kNeedsTencent).keeps(u"秘钥")),
    K(RowBuilder(68, u"百度推送", canvas(u"百度推送"), 10, kTypeOnly).paste_in_rectangle().needs(kNeedsBaiduPush)),
    K(RowBuilder(69, u"微信分享", canvas(u"微信分享"), 10, kTypeOnly).events(0).paste_in_rectangle().needs(kNeedsWeChatShare)),
    K(RowBuilder(70, u"人脸识别", canvas(u"人脸识别"), 2, kTypeOnly).events(0).paste_in_rectangle().needs(kNeedsFaceRecognition)),
    K(RowBuilder(71, u"短信", canvas(u"短信"), 8, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(72, u"电话簿", canvas(u"电话簿"), 8, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(73, u"状态栏通知", canvas(u"状态栏通知"), 9, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(74, u"文件浏览框", canvas(u"文件浏览框"), 4, kTypeOnly).paste_in_rectangle().needs(kNeedsFileBrowser)),
    K(RowBuilder(75, u"MySQL数据库", canvas(u"MySQL数据库"), 6, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(76, u"系统闹钟", canvas(u"系统闹钟"), 9, kTypeOnly).events(0).paste_in_rectangle()),
    K(RowBuilder(77, u"XML解析", canvas(u"XML解析"), 10, kTypeOnly).paste_in_rectangle()),
    K(RowBuilder(78, u"XML合成", canvas(u"XML合成"), 10, kTypeOnly).events(0).paste_in_rectangle()),
    K(RowBuilder(79, u"活动栏", canvas(u"活动栏"), 9, kTypeOnly).paste_in_rectangle().kept_in_runtime()),
    K(RowBuilder(80, u"水平滚动框", picture_box(u"水平滚动框"), 3, kVisibleOnly).text(u"水平滚动框").protect().tag(TM::Whole).events(1, 0).lines(kVisibleOnlyLines).no_runtime_folder()),
    K(RowBuilder(81, u"垂直滚动框", picture_box(u"垂直滚动框"), 3, kVisibleOnly).text(u"垂直滚动框").protect().tag(TM::Whole).events(1, 0).lines(kVisibleOnlyLines).no_runtime_folder()),
    K(RowBuilder(82, u"友盟更新", canvas(u"友盟更新"), 10, kTypeOnly).paste_in_rectangle().needs(kNeedsUmengUpdate)),
    K(RowBuilder(83, u"友盟统计", canvas(u"友盟统计"), 10, kTypeOnly).events(0).paste_in_rectangle().needs(kNeedsUmengAnalytics)),
    K(RowBuilder(84, u"下拉刷新列表框", picture_box(u"下拉刷新列表框"), 4, kAdvancedList).text(u"下拉刷新列表框").protect().tag(TM::Fields).paste_named_text().lines(kAdvancedListLines).needs(kNeedsPullRefreshListImageLoader)),
    K(RowBuilder(85, u"时间轴", picture_box(u"时间轴", colour_from_rgb(255, 255, 255)), 4, kTimeline).text(u"时间轴").protect().tag(TM::Fields).paste_named_text().lines(kTimelineLines).needs(kNeedsTimelineImageLoader)),
    K(RowBuilder(86, u"百度播放器", canvas(u"百度播放器"), 7, kTypeOnly).paste_in_rectangle().needs(kNeedsBaiduPlayer)),
    K(RowBuilder(87, u"NFC", canvas(u"NFC"), 5, kTypeOnly).paste_in_rectangle().needs(kNeedsNfc)),
    K(RowBuilder(88, u"滑动页面框", picture_box(u"滑动页面框"), 4, kVisibleOnly).text(u"滑动页面框").protect().tag(TM::Whole).lines(kVisibleOnlyLines).needs(kNeedsSlidingPagesImageLoader)),
    K(RowBuilder(89, u"高德地图", picture_box(u"高德地图"), 10, kAmap).text(u"高德地图").protect().tag(TM::Fields).lines(kAmapLines).needs(kNeedsAMap).keeps(u"秘钥")),
    K(RowBuilder(90, u"融云通讯", canvas(u"融云通讯"), 10, kKey).tag(TM::Whole).paste_in_rectangle().needs(kNeedsRongCloud).keeps(u"秘钥").no_runtime_folder()),
    K(RowBuilder(91, u"短信验证", canvas(u"短信验证"), 8, kTypeOnly).paste_in_rectangle().needs(kNeedsSmsVerification)),
    K(RowBuilder(92, u"滑动面板", picture_box(u"滑动面板"), 4, kVisibleOnly).text(u"滑动面板").protect().tag(TM::Whole).lines(kVisibleOnlyLines).needs(kNeedsSlidingPanel).classes_in(88)),
    K(RowBuilder(93, u"图片下载器", canvas(u"图片下载器"), 6, kTypeOnly).events(1, 0).paste_in_rectangle().needs(kNeedsImageLoader)),
    K(RowBuilder(94, u"融云会话列表框", picture_box(u"融云会话列表框"), 10, kVisibleOnly).text(u"融云会话列表框").protect().tag(TM::Whole).events(0).lines(kVisibleOnlyLines).needs(kNeedsRongConversationList).no_runtime_folder()),
    K(RowBuilder(95, u"高级表格", picture_box(u"高级表格"), 4, kAdvancedGrid).text(u"高级表格").protect().tag(TM::Fields).events(0).lines(kAdvancedGridLines).no_runtime_folder()),
    K(RowBuilder(96, u"微信支付", canvas(u"微信支付"), 10, kTypeOnly).events(0).paste_in_rectangle().needs(kNeedsWeChatPay).no_runtime_folder()),
};

// A row added or removed in kRows has to go along with a change of kBuiltInKindCount.
static_assert(std::size(kRows) == kBuiltInKindCount, "one row per built-in kind");

// The row at index i must have id i + 1, so index 52 holds kind 53. This also rules out a repeated
// id, with which the later row would replace the earlier one in m_by_id.
constexpr bool ids_run_from_one()
{
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (kRows[i].kind_id != int(i) + 1)
            return false;
    return true;
}
static_assert(ids_run_from_one(), "rows stand in kind id order, 1 to 96");

// Tag fields of every kind are numbered 1..n without gap or repeat, and a kind has fields
// exactly when it has a tag.
constexpr bool tag_fields_are_consistent(const KindRow& row)
{
    // count is first the highest field number in use. Each number from 1 to count must then be
    // found exactly once: a gap gives 0 uses, a repeat gives 2. For 高德地图 the fields come as 2 and
    // 1, which passes, since the order in the list does not matter.
    int count = 0;
    for (const PropertyRow& p : row.properties)
        count = p.tag_field > count ? p.tag_field : count;
    for (int field = 1; field <= count; ++field) {
        int uses = 0;
        for (const PropertyRow& p : row.properties)
            uses += p.tag_field == field ? 1 : 0;
        if (uses != 1)
            return false;
    }
    // The tag mode has to fit the number found: none for None, exactly one for Whole, and at least
    // one for the modes that hold a list of fields.
    if (row.tag_mode == TagMode::None)
        return count == 0;
    if (row.tag_mode == TagMode::Whole)
        return count == 1;
    return count >= 1;
}

// Covers kRows only. The window's row stands outside it and would not pass, as it has
// TagMode::Fields while its properties carry no field numbers.
constexpr bool all_tag_fields_consistent()
{
    for (const KindRow& row : kRows)
        if (!tag_fields_are_consistent(row))
            return false;
    return true;
}
static_assert(all_tag_fields_consistent(), "tag fields numbered 1..n, matching the tag mode");

// Every kind has exactly one 类型 property.
constexpr bool every_kind_has_one_type()
{
    // Counts by binding and not by name, so an attribute merely called 类型 would not satisfy the
    // check. Both a missing and a doubled entry fail.
    for (const KindRow& row : kRows) {
        int types = 0;
        for (const PropertyRow& p : row.properties)
            types += p.binding == Binding::TypeName ? 1 : 0;
        if (types != 1)
            return false;
    }
    return true;
}
static_assert(every_kind_has_one_type());

// ---- palette ----

constexpr int kGroupText[] = {1, 2, 3, 5, 6, 8, 32, 45};
// The order within a group array is the order in the palette and need not follow the ids: GIF图片框,
// kind 46, is third here, ahead of 二维码, kind 39.
constexpr int kGroupImage[] = {4, 7, 46, 39, 48, 49, 50, 70};
constexpr int kGroupProgress[] = {14, 16, 17, 25, 26, 53, 80, 81};
constexpr int kGroupList[] = {18, 19, 20, 21, 29, 30, 31, 95, 22, 33, 56, 59, 74, 84, 85, 88, 92};
constexpr int kGroupSensor[] = {27, 10, 11, 13, 52, 41, 62, 63, 87};
constexpr int kGroupNetwork[] = {15, 36, 37, 38, 44, 51, 40, 35, 75, 93};
constexpr int kGroupMedia[] = {23, 24, 34, 55, 57, 66, 86};
constexpr int kGroupPhone[] = {9, 71, 72, 91};
constexpr int kGroupSystem[] = {12, 28, 76, 60, 73, 65, 42, 47, 79};
constexpr int kGroupOther[] = {43, 54, 58, 61, 64, 67, 68, 69, 77, 78, 82, 83, 89, 90, 94, 96};

// The number must be the one the rows give as their group. palette_place hands it out as it stands
// here, not as a position in this array.
constexpr PaletteGroup kPalette[] = {
    {1, u"文字类组件", kGroupText},
    {2, u"图像类组件", kGroupImage},
    {3, u"进度条类组件", kGroupProgress},
    {4, u"列表框类组件", kGroupList},
    {5, u"传感器类组件", kGroupSensor},
    {6, u"网络类组件", kGroupNetwork},
    {7, u"媒体类组件", kGroupMedia},
    {8, u"手机类组件", kGroupPhone},
    {9, u"系统类组件", kGroupSystem},
    {10, u"其他类组件", kGroupOther},
};

// Each built-in kind stands exactly once in the palette, in the group its row names.
constexpr bool palette_matches_rows()
{
    // A place in the right group counts 1, a place in a wrong one 100, so the sum is 1 only for a
    // single, correct place. A missing kind gives 0, a kind listed twice in its group 2, and one
    // that also stands in a wrong group 101.
    for (const KindRow& row : kRows) {
        int seen = 0;
        for (const PaletteGroup& group : kPalette)
            for (int kind : group.kinds)
                if (kind == row.kind_id)
                    seen += group.number == row.palette_group ? 1 : 100;
        if (seen != 1)
            return false;
    }
    return true;
}
static_assert(palette_matches_rows(), "palette and rows agree");

// Class-library components: template 扩展组件, empty node text kept protected, tag of custom
// values and the kind id. Their custom properties come from the library's 工程.ini.
constexpr PropertyRow kLibraryProps[] = {type_attr()};
// One row stands for the whole range of library kinds, so its id is only the first of them and its
// type name is empty. create_component takes the real id from the request and the name from the
// LibraryKind.
constexpr KindRow kLibraryRow =
    K(RowBuilder(kFirstLibraryKind, u"", canvas(u"扩展组件"), 0, kLibraryProps).protect().tag(TM::Library).events(0));

// The designed window's own rows of the property grid (5 to 9). Its 宽度 and 高度 are the
// geometry rows; 左边 and 顶边 are not stored, the grid shows them as "0".
constexpr PropertyRow kWindowProps[] = {
    node_text(u"标题").row(5),
    attr(u"背景颜色").colour().plain().row(6),
    attr(u"背景图片").picture().row(7),
    attr(u"显示方式").options_of(OL::WindowDisplay).row(8).shown_default(u"1缩放图片"),
    attr(u"可否滚动").truth().plain().row(9).shown_default(u"假"),
};

// The designed window. Creation and loading of windows belong to the window's own routines.
constexpr KindRow kWindowRow = K(RowBuilder(kWindowKind, u"窗口", {}, 0, kWindowProps).tag(TM::Fields).hook(kHookFixedGeometry).events(0));

}  // namespace

// The span points to a constexpr array of static storage and stays valid for the whole run, as do
// the other spans and row pointers handed out below.
std::span<const PropertyRow> geometry_properties() { return kGeometry; }
std::span<const BuildLine> window_build_lines() { return kWindowLines; }

// Returns null for kinds that list no node text. That does not mean that their node is empty: 列表框
// has a text in its row but no property to edit it.
const PropertyRow* KindRow::node_text_property() const
{
    for (const PropertyRow& p : properties)
        if (p.binding == Binding::NodeText)
            return &p;
    return nullptr;
}

// Node text rows are left out because their name is only a label. Asking 按钮 for 标题 gives null,
// asking it for 可用 gives the row.
const PropertyRow* KindRow::property(QStringView name) const
{
    for (const PropertyRow& p : properties)
        if (p.binding != Binding::NodeText && p.attribute == name)
            return &p;
    return nullptr;
}

// The highest field number is also the number of fields, because the compile-time check allows no
// gaps. Kinds without a tag give 0.
int KindRow::tag_field_count() const
{
    int count = 0;
    for (const PropertyRow& p : properties)
        count = qMax(count, p.tag_field);
    return count;
}

// A node text property decides first, and the row's flag counts only without one. 按钮 thus gives
// Clipboard, 列表框 gives TypeName and 浏览框 gives Empty.
PasteText KindRow::paste_text() const
{
    if (node_text_property())
        return PasteText::Clipboard;
    return paste_type_name_text ? PasteText::TypeName : PasteText::Empty;
}

// The maps hold pointers into kRows, which never moves, so a lookup copies no row. The library row
// and the window row are left out and can be had only through their own functions.
ComponentKindTable::ComponentKindTable()
{
    for (const KindRow& row : kRows) {
        m_by_id.insert(row.kind_id, &row);
        m_by_name.insert(row.type_name.toString(), &row);
    }
}

std::span<const KindRow> ComponentKindTable::rows() const { return kRows; }

// Ids outside 1 to 96 give null. create_component depends on this to refuse an unknown kind, and
// arm_palette_kind to pass over the one-per-window test for library kinds.
const KindRow* ComponentKindTable::by_id(int kind_id) const { return m_by_id.value(kind_id, nullptr); }

// The name must match exactly, including the case of Latin letters as in lua脚本. Names of class
// libraries are not in the map and give null.
const KindRow* ComponentKindTable::by_type_name(const QString& type_name) const
{
    return m_by_name.value(type_name, nullptr);
}

const KindRow& ComponentKindTable::library_row() const { return kLibraryRow; }
const KindRow& ComponentKindTable::window_row() const { return kWindowRow; }
std::span<const PaletteGroup> ComponentKindTable::palette_groups() const { return kPalette; }

// Gives the group number and the place in the group counted from 0: 超级链接框, kind 45, is the eighth
// entry of group 1 and yields {1, 7}. For a kind not in the palette the result is {0, -1}, and the
// caller has to test for it before using the index.
std::pair<int, int> ComponentKindTable::palette_place(int kind_id) const
{
    for (const PaletteGroup& group : kPalette)
        for (std::size_t i = 0; i < group.kinds.size(); ++i)
            if (group.kinds[i] == kind_id)
                return {group.number, int(i)};
    return {0, -1};
}

// The table is built on the first call and then shared. Because it is a local static, it is also
// ready for callers that run during static initialisation, and C++ guards the first call against
// concurrent threads.
const ComponentKindTable& component_kinds()
{
    static const ComponentKindTable table;
    return table;
}

// The texts double as stored values, so the first values, load defaults and conditions above must
// be spelled exactly as here; 靠中左对齐 of 标签, for example, is the fourth entry of Alignment.
QStringList option_list_entries(OptionList list)
{
    switch (list) {
    case OptionList::None:
        return {};
    case OptionList::InputMode:
        return {QStringLiteral("单行输入"), QStringLiteral("输入数字"), QStringLiteral("只读方式"), QStringLiteral("多行输入")};
    case OptionList::Alignment:
        return {QStringLiteral("靠上左对齐"), QStringLiteral("靠上居中"), QStringLiteral("靠上右对齐"),
                QStringLiteral("靠中左对齐"), QStringLiteral("靠中居中"), QStringLiteral("靠中右对齐"),
                QStringLiteral("靠下左对齐"), QStringLiteral("靠下居中"), QStringLiteral("靠下右对齐")};
    // Windows and picture boxes share the first entry but not the second, 2平铺图片 here and 2图片居中
    // below, so the two lists cannot be merged.
    case OptionList::WindowDisplay:
        return {QStringLiteral("1缩放图片"), QStringLiteral("2平铺图片")};
    case OptionList::PictureDisplay:
        return {QStringLiteral("1缩放图片"), QStringLiteral("2图片居中"), QStringLiteral("3居中缩放")};
    // These entries are longer than the load default "1" of 画笔类型; that property is tied to them
    // through Converter::PenType and GridShown::PenStyle.
    case OptionList::BrushType:
        return {QStringLiteral("1.实心"), QStringLiteral("2.空心")};
    case OptionList::Layout:
        return {QStringLiteral("线性布局"), QStringLiteral("表格布局"), QStringLiteral("单帧布局"), QStringLiteral("绝对布局")};
    case OptionList::Direction:
        return {QStringLiteral("横向"), QStringLiteral("纵向")};
    }
    // Reached only with a value outside the enumerators handled above. The switch has no default
    // label, so compilers that check enum switches can warn when a new list has no case.
    return {};
}

}  // namespace qiv
