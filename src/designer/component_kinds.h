#pragma once
#include <QHash>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <span>

#include "designer/colour_text.h"
#include "designer/tag_string.h"

namespace qiv {

// The component kind table: one row per kind holding everything every subsystem needs to know
// of that kind (creation, loading, the property grid, editing, write-back, paste, build lines).
// Built-in kinds are 1 to 96; 0 is the designed window; class-library kinds are 96 plus the
// library's place in the extension palette. Rows are constant data; nothing changes them after
// the table is built.

inline constexpr int kBuiltInKindCount = 96;
inline constexpr int kWindowKind = 0;
inline constexpr int kFirstLibraryKind = kBuiltInKindCount + 1;

constexpr bool is_library_kind(int kind) { return kind >= kFirstLibraryKind; }
// Kind id of the library at 1-based position n among the extension palette's library rows.
constexpr int library_kind_id(int position) { return kBuiltInKindCount + position; }

// The control a kind's design controls are copies of.
enum class TemplateControlKind { AnimationBox, Label, PictureBox, Canvas, EditBox, ProgressBar, Slider };

// Where a property's value lives.
enum class Binding {
    Attribute,  // the node's attribute of that name
    NodeText,   // the node's text
    TypeName,   // the 类型 attribute: the kind's type name (or the library name)
};

// Where creation takes a property's first value from. The Copy* sources read the new design
// control, which carries its template's look, so a different template gives another default.
enum class CreationSource {
    Literal,
    TypeName,
    CopyFontSize,
    CopyBold,
    CopyItalic,
    CopyTextColour,
    CopyBackColour,
    CopyPenColour,
    CopyPenWidth,
    CopyPenType,
};

// The in-place editor of a property grid row.
enum class EditorKind { Text, ColourList, SizeList, TruthList, OptionList, PictureButtons };

enum class OptionList {
    None,
    InputMode,       // 单行输入, 输入数字, 只读方式, 多行输入
    Alignment,       // the nine alignment texts
    WindowDisplay,   // 1缩放图片, 2平铺图片
    PictureDisplay,  // 1缩放图片, 2图片居中, 3居中缩放
    BrushType,       // 1.实心, 2.空心
    Layout,          // 线性布局, 表格布局, 单帧布局, 绝对布局
    Direction,       // 横向, 纵向
};

// How the design control holds a value that it shows (Text: it does not show it).
enum class Converter {
    Text,
    Integer,
    Colour,
    Truth,
    FontSize,
    PenType,
    PictureMode,   // 显示方式 text <-> display code "1", "2", "3"
    Alignment,
    NegatedRange,  // the vertical slider's range and position are held negated
};

// What a loaded design control shows of a property's value (None: the value is only stored,
// or rides in the tag).
enum class LookTarget {
    None,
    Caption,
    FontSize,
    Bold,
    Italic,
    TextColour,
    BackColour,
    PenColour,
    PenWidth,
    PenType,
    Picture,          // the file the picture name finds; no file: no picture
    FacePicture,      // as Picture, but an empty name shows the built-in button face
    PictureMode,      // 显示方式: scaled or centred, and the display code in the tag
    AlignmentExact,   // one of the nine alignment texts, any other text keeps the template's
    AlignmentHalves,  // vertical from the first two characters, horizontal from the rest
    WordWrap,         // on for 多行输入
    ChoiceMark,       // the selected mark for 真
    RangeMaximum,     // the bar's maximum (its minimum, negated, for kHookNegatedRange)
    Position,         // the bar's position (negated for kHookNegatedRange)
    SwitchState,      // the built-in on picture for 真, the off picture otherwise
};

// A picture the view paints from the first tag field on every paint.
enum class PaintedPicture {
    None,
    ResourceOrAsset,  // "R." names under res/drawable*, other names under assets
    AssetOnly,        // always under assets
};

// How the property grid shows a stored value (Stored: the text as it stands).
enum class GridShown {
    Stored,
    PenStyle,  // "1" is shown as "1.实心", every other text as "2.空心"
};

// How an edited grid text becomes the value the design control keeps (AsTyped: unchanged).
enum class EditedAs {
    AsTyped,
    TrueOrFalse,    // "真" exactly stays "真", every other text becomes "假"
    FalseOrTrue,    // "假" exactly stays "假", every other text becomes "真"
};

// Kind rules that do not fit the columns: each names one routine of its subsystem.
enum KindHook : unsigned {
    kNoHook = 0,
    kHookCentredCaption = 1u << 0,   // 按钮: caption drawn centred on the copy
    kHookRadioMark = 1u << 1,        // 单选框: radio picture and caption drawn
    kHookCheckMark = 1u << 2,        // 选择框: check-box picture and caption drawn
    kHookPasswordEditor = 1u << 3,   // 密码编辑框: the design surface's password-editor handler
    kHookOverlay = 1u << 4,          // 进度条, sliders: a transparent overlay label as child
    kHookNegatedRange = 1u << 5,     // 垂直滑块条
    kHookSwitchPictures = 1u << 6,   // 开关: default pictures written into the project
    kHookPanelLayoutRows = 1u << 7,  // 面板: grid rows 8-10 locked by 布局
    kHookDefaultLinkAddress = 1u << 8,  // 超级链接框: node text from the IDE setting
    kHookFixedGeometry = 1u << 9,    // 窗口: grid shows 左边/顶边 as "0", rows 1-4 locked grey
    kHookBlankSizesZero = 1u << 10,  // 高级列表框: a blank picture or button size is edited as "0"
};

// What a paste writes for a property: the clipboard's text unchanged, or the value the new
// design control holds after the clipboard's text was given to it (a font size as a whole
// number, bold and italic as "真" or "假", colours in the normal colour-text form).
enum class PasteValue { Copied, ReadBack };

struct PropertyRow {
    QStringView attribute;  // XML attribute; for the node text the grid label
    Binding binding = Binding::Attribute;
    CreationSource creation = CreationSource::Literal;
    QStringView creation_value;  // for Literal
    bool has_load_default = false;  // a missing attribute is written with load_default on load
    QStringView load_default;
    int grid_row = -1;  // -1: not shown
    EditorKind editor = EditorKind::Text;
    OptionList options = OptionList::None;
    int tag_field = 0;  // 1-based field of the tag, 0 when not in the tag
    Converter converter = Converter::Text;
    // The grid shows grid_default when the attribute is missing (an empty one shows empty).
    bool has_grid_default = false;
    QStringView grid_default;
    GridShown shown = GridShown::Stored;
    LookTarget look = LookTarget::None;
    // Write-back of a tag-held value: what is stored when the control's tag does not have the
    // kind's layout (without has_fallback the creation value serves, in its tag form).
    bool has_fallback = false;
    QStringView fallback;
    // Write-back of a whole-tag kind: what an empty tag is stored as (without it: empty).
    bool has_empty_value = false;
    QStringView empty_value;
    // Editing: how a typed text is kept (the grid's shown form is turned back first).
    EditedAs edited = EditedAs::AsTyped;
    PasteValue paste = PasteValue::Copied;

    // Builders, so that the table reads like a list of properties.
    constexpr PropertyRow value(QStringView v) const { auto r = *this; r.creation = CreationSource::Literal; r.creation_value = v; return r; }
    constexpr PropertyRow from(CreationSource s) const { auto r = *this; r.creation = s; return r; }
    constexpr PropertyRow load(QStringView v) const { auto r = *this; r.has_load_default = true; r.load_default = v; return r; }
    constexpr PropertyRow row(int n) const { auto r = *this; r.grid_row = n; return r; }
    constexpr PropertyRow tag(int n) const { auto r = *this; r.tag_field = n; return r; }
    constexpr PropertyRow colour() const { auto r = *this; r.editor = EditorKind::ColourList; r.converter = Converter::Colour; return r; }
    constexpr PropertyRow size() const { auto r = *this; r.editor = EditorKind::SizeList; r.converter = Converter::FontSize; return r; }
    constexpr PropertyRow truth() const { auto r = *this; r.editor = EditorKind::TruthList; r.converter = Converter::Truth; return r; }
    constexpr PropertyRow picture() const { auto r = *this; r.editor = EditorKind::PictureButtons; return r; }
    constexpr PropertyRow options_of(OptionList o) const { auto r = *this; r.editor = EditorKind::OptionList; r.options = o; return r; }
    constexpr PropertyRow held_as(Converter c) const { auto r = *this; r.converter = c; return r; }
    constexpr PropertyRow shown_default(QStringView v) const { auto r = *this; r.has_grid_default = true; r.grid_default = v; return r; }
    constexpr PropertyRow shown_as(GridShown g) const { auto r = *this; r.shown = g; return r; }
    constexpr PropertyRow shows(LookTarget t) const { auto r = *this; r.look = t; return r; }
    constexpr PropertyRow plain() const { auto r = *this; r.converter = Converter::Text; return r; }
    constexpr PropertyRow fallback_of(QStringView v) const { auto r = *this; r.has_fallback = true; r.fallback = v; return r; }
    constexpr PropertyRow empty_stored_as(QStringView v) const { auto r = *this; r.has_empty_value = true; r.empty_value = v; return r; }
    constexpr PropertyRow edited_as(EditedAs e) const { auto r = *this; r.edited = e; return r; }
    constexpr PropertyRow read_back() const { auto r = *this; r.paste = PasteValue::ReadBack; return r; }
    constexpr PropertyRow copied() const { auto r = *this; r.paste = PasteValue::Copied; return r; }
};

// ---- build lines: what the packaging program is told of a component ----

// Where a build line's value comes from.
enum class LineSource { Attribute, NodeText, Left, Top, Width, Height, Nothing };

// How a build line's value is written.
enum class LineForm {
    Bare,                // <line> = <value>
    BareSkipEmpty,       // as Bare; no line when the value is empty
    Quoted,              // <line> = "<value>"
    QuotedSkipEmpty,     // as Quoted; no line when the value is empty
    TruthUnlessFalse,    // 假 only for exactly "假", else 真
    TruthUnlessTrue,     // 真 only for exactly "真", else 假
    Picture,             // resource (<line>2 = R.x) or asset (quoted); empty: an empty quoted value
    PictureOrNothing,    // as Picture; empty: no line
    Fixed,               // the line "<line> = <fixed>", nothing read
    OptionNumber,        // 1-based place in the options, the count + 1 for any other text
    OptionText,          // the text when it is one of the options, else the fallback
    ZeroWhenEmpty,       // as Bare; an empty value is written as 0
    SeekbarDrawable,     // 进度图片: a generated layer-list from 前景图片 and 背景图片
    SwitchPicture,       // as Bare; a value that is not empty names a drawable after its first two characters
    AssetQuoted,         // as Quoted, written also when empty; a value that is not empty names an asset
    NoLine,              // read (and written back) for the build's own use; no line
};

struct BuildLine {
    QStringView name;       // the property name before " = "
    QStringView attribute;  // for LineSource::Attribute; empty: the same as name
    LineSource source = LineSource::Attribute;
    bool written_back = false;  // a missing attribute is stored with default_value and used
    QStringView default_value;
    LineForm form = LineForm::Bare;
    QStringView fixed;      // LineForm::Fixed: the value; OptionText: the fallback
    std::span<const QStringView> options = {};
    // Written only when attribute `when_attribute` of the node is exactly `when_value`.
    QStringView when_attribute;
    QStringView when_value;

    constexpr QStringView read_attribute() const { return attribute.isEmpty() ? name : attribute; }
    constexpr BuildLine from(QStringView a) const { auto r = *this; r.attribute = a; return r; }
    constexpr BuildLine node_text() const { auto r = *this; r.source = LineSource::NodeText; return r; }
    constexpr BuildLine back(QStringView v) const { auto r = *this; r.written_back = true; r.default_value = v; return r; }
    constexpr BuildLine as(LineForm f) const { auto r = *this; r.form = f; return r; }
    constexpr BuildLine choices(std::span<const QStringView> o, QStringView fallback = {}) const
    { auto r = *this; r.options = o; r.fixed = fallback; return r; }
    constexpr BuildLine only_when(QStringView a, QStringView v) const { auto r = *this; r.when_attribute = a; r.when_value = v; return r; }
};

// ---- what the build and the resource dialogs take from a kind ----

// What a kind's components make the build bring into the app: the outside SDKs, libraries and
// carried files of the build's library chain, one flag per kind or group of kinds.
enum class KindNeed {
    Ftp, QrCode, BaiduLocation, Charts, YoumiAds, Database, WanpuPay, AdvancedPlayer, BaiduOfferWall, YjfAds,
    Lua, Iflytek, Tencent, BaiduPush, WeChatShare, FaceRecognition, FileBrowser, UmengUpdate, UmengAnalytics,
    PullRefreshList, Timeline, BaiduPlayer, Nfc, SlidingPages, AMap, RongCloud, RongConversationList,
    SmsVerification, AdvancedList, PictureList, SlidingPanel, ImageLoader, WeChatPay,
    Count,
    None = Count,
};

// The picture manager's page when it picks a picture for one of the kind's properties.
enum class PickedPicturePage {
    Opener,        // the page the opener chose; the page chooser stays free
    Drawable,      // the res/drawable page, the chooser locked
    Assets,        // the assets page, the chooser locked
    DrawableHdpi,  // as Drawable; and the hdpi page, when there is one, wherever a res page shows
};

// How the write-back takes the tag's fields of a kind with several fields.
enum class TagReadBack {
    Counted,       // the fields when their number is the kind's, else every fallback
    Positional,    // field n wherever it stands; a missing field takes its fallback
    AllOrNothing,  // the fields when their number is the kind's, else none is stored
};

// Where a paste takes the stored 左边, 顶边, 宽度 and 高度 from: the new design control as it
// was placed (within the display bounds), or the paste rectangle itself.
enum class PasteGeometry { FromPreview, FromRectangle };

// The text a pasted node carries: the clipboard's node text for kinds whose node text is a
// property, else the type name or nothing.
enum class PasteText { Clipboard, TypeName, Empty };

// The look of a kind's template control, which every new copy starts with.
struct TemplateLook {
    TemplateControlKind control = TemplateControlKind::Canvas;
    QStringView name;  // the template's objectName on the design surface
    QStringView caption;
    qint32 back_colour = kNoColour;
    qint32 text_colour = 0;
    bool underline = false;
    qint32 pen_colour = 0;
    int pen_width = 1;
    int pen_type = 1;
    int range_minimum = 0;  // progress bars and sliders
    int range_maximum = 100;
};

struct KindRow {
    int kind_id = 0;
    QStringView type_name;  // 类型, name prefix, palette text, class name in the library tree
    TemplateLook look;
    int palette_group = 0;  // 1 to 10
    QStringView node_text;  // the default node text written at creation
    bool node_text_protected = false;  // the node is added with its text as protected data
    bool one_per_window = false;
    QStringView overlay;  // template of the overlay label, kinds with kHookOverlay
    TagMode tag_mode = TagMode::None;
    unsigned hooks = kNoHook;
    std::span<const PropertyRow> properties;  // after 左边, 顶边, 宽度, 高度, in attribute order
    PaintedPicture painted_picture = PaintedPicture::None;
    // Loading reads the attributes in this order when it differs from the properties' order
    // (it decides where missing defaults are appended); empty: the properties' order.
    std::span<const QStringView> load_order;
    TagReadBack tag_read_back = TagReadBack::Counted;
    // The write-back writes the attributes in this order when it differs from the properties'
    // order (the node text stands under its grid label); empty: the properties' order.
    std::span<const QStringView> write_back_order;
    // The event a double click opens and the one the component menu's "查看代码" opens: 0-based
    // positions among the kind's events in the class-library descriptions.
    int double_click_event = 1;
    int menu_event = 1;
    PasteGeometry paste_geometry = PasteGeometry::FromPreview;
    bool paste_type_name_text = false;  // the pasted node's text is the type name
    // The property lines the build writes for the kind, in order (empty: the block has only
    // its $定义 and $结束 lines).
    std::span<const BuildLine> build_lines;
    // What the build brings into the app for the kind's components.
    std::span<const KindNeed> needs;
    // The attribute whose value the build keeps for its checks and manifest pieces (the last
    // component's), and the value it keeps when the node lacks it; empty: none.
    QStringView kept_attribute;
    QStringView kept_default;
    // Attributes that must not be empty for the build to go on (开关: its three pictures).
    std::span<const QStringView> required_attributes;
    // The runtime library's folder components/impl/android/n<runtime_folder> that holds the
    // kind's classes; 0: the runtime has none of its own for the kind.
    int runtime_folder = 0;
    // The kind's runtime package stays in the app's library when no window uses the kind.
    bool kept_in_runtime = false;
    PickedPicturePage picked_picture_page = PickedPicturePage::Opener;

    bool has(KindHook hook) const { return (hooks & hook) != 0; }
    // The node text's property (grid row, label, tag field), or nullptr when it is no property.
    const PropertyRow* node_text_property() const;
    const PropertyRow* property(QStringView attribute) const;
    // Number of tag fields (the highest tag field of the properties).
    int tag_field_count() const;
    PasteText paste_text() const;
};

struct PaletteGroup {
    int number = 0;
    QStringView name;
    std::span<const int> kinds;  // in palette order
};

// The build lines of the designed window (after 标题, 背景颜色 and 布局).
std::span<const BuildLine> window_build_lines();

// The four geometry properties every kind writes first (grid rows 1 to 4).
std::span<const PropertyRow> geometry_properties();

class ComponentKindTable {
public:
    ComponentKindTable();

    std::span<const KindRow> rows() const;  // kinds 1 to 96 in id order
    const KindRow* by_id(int kind_id) const;  // built-in kinds only; nullptr otherwise
    // Exact comparison (case and blanks matter); built-in kinds only.
    const KindRow* by_type_name(const QString& type_name) const;
    // The row shared by every class-library kind (template 扩展组件).
    const KindRow& library_row() const;
    // The designed window itself (kind 0).
    const KindRow& window_row() const;
    std::span<const PaletteGroup> palette_groups() const;
    // Place of a kind in the palette (group number and 0-based position), or {0, -1}.
    std::pair<int, int> palette_place(int kind_id) const;

private:
    QHash<int, const KindRow*> m_by_id;
    QHash<QString, const KindRow*> m_by_name;
};

// The one table, built on first use and never changed.
const ComponentKindTable& component_kinds();

// The entries of an option list, in order.
QStringList option_list_entries(OptionList list);

}  // namespace qiv
