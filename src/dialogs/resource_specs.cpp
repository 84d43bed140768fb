/*
 * Builds the descriptions that drive the resource dialogs: captions, pages with their folders and
 * file patterns, buttons, messages and name rules. resource_dialog_spec picks the builder for a
 * kind and, for the class-library tool, turns on folder creation for each page. The builders fill
 * their pages through shared helpers, so a change in picture_res_page, assets_page or library_page
 * reaches more than one page or dialog. Names are judged by first_refusal, which walks a page's
 * NameChain and asks rule_refuses about each entry until one refuses. Specs are built afresh as
 * plain values at each call.
 */
#include "dialogs/resource_specs.h"

#include "common/resource_names.h"
#include "common/widgets/form_widgets.h"

namespace qiv {

namespace {

using form::u;

// The standard texts shared by the dialogs.
const char* const kSameNameImport = "资源中存在同名文件：%1\r\n请更改文件名称后再导入！";
const char* const kCharsImport = "资源文件名只能由英文字母、数字、点号和下划线构成，\r\n请更改文件名称后再导入！";
const char* const kSameNameRename = "资源中已存在同名文件，请使用其他名称！";
const char* const kRenamePrompt = "请输入新的文件名称，注意：文件名只能由英文字母、数字、点号和下划线构成！";
const char* const kCharsRename = "资源文件名只能由英文字母、数字、点号和下划线构成，请重新修改文件名称！";
// The res pages' name rules, which the resource compiler holds to: the same for import and rename.
const char* const kResChars = "res图片文件名只能由小写英文字母、数字、点号和下划线构成，\r\n请更改文件名称后再导入！";
const char* const kResLetter = "res图片文件名称必须以英文字母开头，\r\n请更改文件名称后再导入！";

NameCheck check(NameRule rule, const char* message) { return {rule, u(message)}; }

// True means the name is refused. Exists and StemTaken look into the folder, while the other rules
// judge the name alone. The == comparisons here are case-sensitive, so a stem of NULL is not
// caught by StemNull.
bool rule_refuses(NameRule rule, const QString& name, const QString& folder) {
    const QString stem = resource_stem(name);
    switch (rule) {
    case NameRule::NameIsR: return name_less_extension(name) == QStringLiteral("R");
    case NameRule::Exists: return folder_holds_name(folder, name);
    case NameRule::NotResourceName: return !is_resource_file_name(name);
    // Android drops .9.png as well as .png when it forms a drawable's resource name, so either
    // file would become the resource called icon.
    case NameRule::AppIconName: return name == QStringLiteral("icon.png") || name == QStringLiteral("icon.9.png");
    case NameRule::NotValidResName: return !is_valid_res_name(name);
    case NameRule::NoLeadingLetter: return !starts_with_ascii_letter(name);
    // Drawable resource names carry no extension, so two files with one stem would clash. For the
    // stem a, any of a.9.png, a.png or a.xml already in the folder refuses the new name, even if
    // its own extension differs.
    case NameRule::StemTaken:
        for (const char* ext : {".9.png", ".png", ".xml"})
            if (folder_holds_name(folder, stem + QLatin1String(ext))) return true;
        return false;
    case NameRule::StemNull: return stem == QStringLiteral("null");
    case NameRule::StemNew: return stem == QStringLiteral("new");
    case NameRule::DoubleByte: return has_double_byte_chars(name);
    // This rule and NewXml compare the whole file name, unlike the stem rules above; they serve
    // the layout page, which lists *.xml files.
    case NameRule::NullXml: return name == QStringLiteral("null.xml");
    case NameRule::NewXml: return name == QStringLiteral("new.xml");
    // libfoo.so passes, while Libfoo.so and foo.so are refused. A name shorter than three
    // characters is refused too, since left(3) then returns the whole name.
    case NameRule::NoLibPrefix: return name.left(3) != QStringLiteral("lib");
    }
    // Each case above returns by itself, so this is reached only by a value outside the listed
    // rules, which then refuses nothing.
    return false;
}

// place holds x, y, width and height, so {272, 336, 80, 32} covers the 80 pixels from x 272.
ResourceButton button(const char* name, const char* text, ResourceAction action, QRect place, bool icon = false) {
    return {u(name), u(text), action, place, icon};
}

// Assets pages: pictures, sounds and other files share the plain file-name chains.
NameChain assets_import_chain() { return {check(NameRule::Exists, kSameNameImport), check(NameRule::NotResourceName, kCharsImport)}; }
// The rules and their order match the import chain, only the texts differ. A name that breaks both
// rules gets the same-name text, because that check comes first.
NameChain assets_rename_chain() { return {check(NameRule::Exists, kSameNameRename), check(NameRule::NotResourceName, kCharsRename)}; }

ResourcePage picture_assets_page() {
    ResourcePage p;
    p.title = u("assets图片资源");
    p.list_name = u("列表框1");
    p.folder = u("assets");
    p.patterns = {u("*.jpg"), u("*.bmp"), u("*.png"), u("*.gif")};
    p.column_widths = {480};
    p.rename_prompt = u(kRenamePrompt);
    // The check for R stands before the folder check, so R.png is refused for its name even when
    // the folder already holds an R.png.
    p.import_checks = {check(NameRule::NameIsR, "图片名称与系统关键词R冲突，\r\n请更改文件名称后再导入！"),
                       check(NameRule::Exists, kSameNameImport), check(NameRule::NotResourceName, kCharsImport)};
    // This is a copy, so a check added to import_checks further down would not reach batch import.
    p.batch_checks = p.import_checks;
    p.rename_checks = {check(NameRule::NameIsR, "图片名称与系统关键词R冲突，\r\n请使用其他名称！"),
                       check(NameRule::Exists, kSameNameRename), check(NameRule::NotResourceName, kCharsRename)};
    p.open_title = u("选择图片");
    p.open_filter = u("图片文件(*.png;*.bmp;*.jpg;*.gif)|*.png;*.bmp;*.jpg;*.gif");
    p.batch_title = u("导入图片");
    p.batch_filter = u("图片文件(*.bmp;*.jpg;*.png;*.gif)|*.bmp;*.jpg;*.png;*.gif");
    p.save_title = u("导出图片");
    // The filter text is made of label and pattern pairs split by "|". Here each type has its own
    // pair, while the open filters above join the types with ";" in a single pair.
    p.save_filter = u("*.png|*.png|*.bmp|*.bmp|*.jpg|*.jpg|*.gif|*.gif");
    return p;
}

// Serves both drawable folders. With library_tool set, the page has no resource-id column, does
// not refuse the stem new, and offers only PNG files for batch import.
ResourcePage picture_res_page(const char* title, const char* list, const char* folder, bool library_tool) {
    ResourcePage p;
    p.title = u(title);
    p.list_name = u(list);
    p.folder = u(folder);
    p.patterns = {u("*.png"), u("*.xml")};
    p.resource_id_column = !library_tool;
    // One width per column, so this choice must agree with resource_id_column above: 280 + 200
    // fills the same 480 as the single column.
    p.column_widths = library_tool ? std::vector<int>{480} : std::vector<int>{280, 200};
    // Order decides which text the user sees. An icon.png that is already in the folder is refused
    // as the app icon's name, not as a duplicate, and a name with bad characters is refused before
    // the folder is searched.
    p.import_checks = {check(NameRule::AppIconName, "图片名称与应用图标名称冲突，\r\n请更改文件名称后再导入！"),
                       check(NameRule::NotValidResName, kResChars), check(NameRule::NoLeadingLetter, kResLetter),
                       check(NameRule::StemTaken, kSameNameImport),
                       check(NameRule::StemNull, "图片名称不能为null，\r\n请更改文件名称后再导入！")};
    // The copy is taken before the StemNew checks are appended, because import and batch import
    // give different texts for that rule. Moving it below them would give the batch chain two
    // StemNew entries.
    p.batch_checks = p.import_checks;
    p.rename_checks = {check(NameRule::AppIconName, "图片名称与应用图标名称冲突，\r\n请使用其他名称！"),
                       check(NameRule::NotValidResName, kResChars), check(NameRule::NoLeadingLetter, kResLetter),
                       check(NameRule::StemTaken, kSameNameRename),
                       check(NameRule::StemNull, "图片名称不能为null，\r\n请使用其他名称！")};
    if (!library_tool) {
        p.import_checks.push_back(check(NameRule::StemNew, "图片名称与系统关键词new冲突，\r\n请更改文件名称后再导入！"));
        p.batch_checks.push_back(check(NameRule::StemNew, "图片名称不能为new，\r\n请更改文件名称后再导入！"));
        p.rename_checks.push_back(check(NameRule::StemNew, "图片名称不能为new，\r\n请更改文件名称后再导入！"));
    }
    // The flag makes app_icon_refusal keep the existing icon.png from being renamed or deleted.
    // The AppIconName checks above work the other way round: they stop another file from taking
    // that name.
    p.protect_app_icon = true;
    p.rename_prompt = u("请输入新的文件名称，注意：文件名不能有中文！");
    p.open_title = u("选择图片");
    p.open_filter = u("9宫格图片、PNG图片、xml文件(*.9.png;*.png;*.xml)|*.9.png;*.png;*.xml");
    p.batch_title = u("导入图片");
    p.batch_filter = library_tool ? u("9宫格或普通PNG图片文件(*.9.png;*.png)|*.9.png;*.png")
                                  : u("9宫格图片、普通PNG图片、xml文件(*.9.png;*.png;*.xml)|*.9.png;*.png;*.xml");
    p.save_title = u("导出图片");
    p.save_filter = u("*.9.png|*.9.png|*.png|*.png|*.xml|*.xml");
    return p;
}

ResourceDialogSpec pictures(ResourceVariant v) {
    ResourceDialogSpec s;
    s.kind = ResourceDialogKind::Pictures;
    s.caption = u("图片资源");
    s.size = {806, 409};
    s.list_place = {272, 32, 520, 296};
    // The order is part of the contract with picture_start_page, which returns 0 for assets, 1 for
    // drawable and 2 for drawable-hdpi.
    s.pages = {picture_assets_page(),
               picture_res_page("res-drawable图片资源/xml配置文件", "列表框2", "res/drawable", v.library_tool)};
    // The class-library tool stops at two pages. picture_start_page is therefore given the page
    // count and stays on drawable when the third page is absent.
    if (!v.library_tool)
        s.pages.push_back(picture_res_page("res-drawable-hdpi图片资源/xml配置文件", "列表框3", "res/drawable-hdpi", false));
    const bool icons = !v.library_tool;
    s.buttons = {button("按钮_导入图片", "导入图片", ResourceAction::Import, {272, 336, 80, 32}, icons),
                 button("按钮_批量导入", "批量导入", ResourceAction::BatchImport, {360, 336, 80, 32})};
    // The buttons stand 88 apart. Without this one, the places of the others do not move, so a gap
    // stays at x 448 between 批量导入 at 360 and 修改名称 at 536.
    if (!v.library_tool) s.buttons.push_back(button("按钮_使用图片", "使用图片", ResourceAction::Use, {448, 336, 80, 32}, true));
    s.buttons.push_back(button("按钮_修改名称", "修改名称", ResourceAction::Rename, {536, 336, 80, 32}));
    s.buttons.push_back(button("按钮_删除图片", "删除图片", ResourceAction::Delete, {624, 336, 80, 32}));
    s.buttons.push_back(button("按钮_导出图片", "导出图片", ResourceAction::Export, {712, 336, 80, 32}));
    s.no_selection = {{ResourceAction::Rename, u("请选择要修改名称的文件！")},
                      {ResourceAction::Delete, u("请选择要删除的图片！")},
                      {ResourceAction::Export, u("请选择要导出的图片！")},
                      {ResourceAction::Use, u("请选择要使用的图片！")}};
    if (!v.library_tool) {
        // 500 × 1024 = 512000 bytes. import_resource refuses only a larger file, so one of exactly
        // 512000 bytes passes.
        s.size_limit = 512000;
        s.size_message = u("请勿导入体积超过500kb的图片！");
    }
    s.after_delete = AfterDelete::BeforeOrFirst;
    s.double_click = ResourceAction::Use;
    s.details_pane = true;
    s.picking = !v.library_tool;
    s.page_switch_selects_first = v.library_tool;
    s.creates_page_folders = !v.library_tool;
    return s;
}

// Common base of the sound and other-file pages. The caller still has to set the column widths,
// the dialog titles and the filters. Unlike the picture page over the same folder, it has no check
// for the name R.
ResourcePage assets_page(const QStringList& patterns) {
    ResourcePage p;
    p.list_name = u("列表框1");
    p.folder = u("assets");
    p.patterns = patterns;
    p.import_checks = assets_import_chain();
    p.batch_checks = p.import_checks;
    p.rename_checks = assets_rename_chain();
    p.rename_prompt = u(kRenamePrompt);
    return p;
}

ResourceDialogSpec sounds() {
    ResourceDialogSpec s;
    s.kind = ResourceDialogKind::Sounds;
    s.caption = u("声音资源");
    s.size = {632, 401};
    s.list_place = {8, 8, 608, 312};
    ResourcePage p = assets_page({u("*.mp3"), u("*.wav")});
    p.column_widths = {580};
    p.open_title = u("选择声音");
    p.open_filter = u("声音文件(*.mp3;*.wav;*.ogg)|*.mp3;*.wav;*.ogg");
    p.batch_title = u("导入声音");
    p.batch_filter = u("声音文件(*.mp3;*.wav)|*.mp3;*.wav");
    p.save_title = u("导出声音");
    p.save_filter = u("*.mp3|*.mp3|*.wav|*.wav|*.ogg|*.ogg");
    s.pages = {p};
    // Seven buttons at steps of 88 run from x 8 to 536, and the last one ends at 616, level with
    // the right edge of the list (8 + 608). An eighth would need a wider dialog.
    s.buttons = {button("按钮_导入声音", "导入声音", ResourceAction::Import, {8, 328, 80, 32}, true),
                 button("按钮_批量导入", "批量导入", ResourceAction::BatchImport, {96, 328, 80, 32}),
                 button("按钮_播放声音", "播放声音", ResourceAction::Play, {184, 328, 80, 32}),
                 button("按钮_停止播放", "停止播放", ResourceAction::Stop, {272, 328, 80, 32}),
                 button("按钮_修改名称", "修改名称", ResourceAction::Rename, {360, 328, 80, 32}),
                 button("按钮_删除声音", "删除声音", ResourceAction::Delete, {448, 328, 80, 32}),
                 button("按钮_导出声音", "导出声音", ResourceAction::Export, {536, 328, 80, 32})};
    // Import, batch import and stop need no selected row, so they have no entry here and
    // no_selection_message returns an empty text for them.
    s.no_selection = {{ResourceAction::Play, u("请选择要播放的音频！")},
                      {ResourceAction::Rename, u("请选择要修改名称的文件！")},
                      {ResourceAction::Delete, u("请选择要删除的音频！")},
                      {ResourceAction::Export, u("请选择要导出的音频！")}};
    s.double_click = ResourceAction::Play;
    return s;
}

ResourceDialogSpec others() {
    ResourceDialogSpec s;
    s.kind = ResourceDialogKind::Others;
    s.caption = u("其他资源");
    s.size = {541, 401};
    s.list_place = {8, 8, 520, 312};
    ResourcePage p = assets_page({u("*.*")});
    // Pictures and sounds share the assets folder with these files, and *.* matches them as well;
    // the flag makes ResourceFolder::list filter the names further.
    p.other_files_only = true;
    p.column_widths = {480};
    p.open_title = u("选择文件");
    // One filter serves the import, batch and export dialogs.
    p.open_filter = p.batch_filter = p.save_filter = u("所有文件(*.*)|*.*");
    p.batch_title = u("导入文件");
    p.save_title = u("保存文件");
    s.pages = {p};
    s.buttons = {button("按钮_导入文件", "导入文件", ResourceAction::Import, {8, 328, 80, 32}, true),
                 button("按钮_批量导入", "批量导入", ResourceAction::BatchImport, {96, 328, 80, 32}),
                 button("按钮_修改名称", "修改名称", ResourceAction::Rename, {184, 328, 80, 32}),
                 button("按钮_打开文件", "打开文件", ResourceAction::Open, {271, 328, 80, 32}),
                 button("按钮_删除文件", "删除文件", ResourceAction::Delete, {360, 328, 80, 32}),
                 button("按钮_导出文件", "导出文件", ResourceAction::Export, {448, 328, 80, 32})};
    s.no_selection = {{ResourceAction::Open, u("请选择要打开的文件！")},
                      {ResourceAction::Rename, u("请选择要修改名称的文件！")},
                      {ResourceAction::Delete, u("请选择要删除的文件！")},
                      {ResourceAction::Export, u("请选择要导出的文件！")}};
    s.double_click = ResourceAction::Open;
    return s;
}

// The layout, jar and native-library pages: one file filter for both file dialogs.
ResourcePage library_page(const char* folder, const char* pattern, const char* filter, NameChain checks, int width) {
    // batch_checks and rename_checks stay empty, and an empty chain refuses nothing. The dialogs
    // built on this page have no batch or rename button; adding one means filling its chain first.
    ResourcePage p;
    p.list_name = u("列表框1");
    p.folder = u(folder);
    p.patterns = {u(pattern)};
    p.column_widths = {width};
    p.import_checks = std::move(checks);
    p.open_title = u("选择文件");
    p.save_title = u("保存文件");
    p.open_filter = p.save_filter = u(filter);
    return p;
}

ResourceDialogSpec layouts(ResourceVariant v) {
    ResourceDialogSpec s;
    s.kind = ResourceDialogKind::Layouts;
    s.caption = u("layout布局");
    s.size = {455, 401};
    s.list_place = {8, 8, 432, 288};
    // The double-byte check comes before the stricter character rule below, so a Chinese name gets
    // the text that speaks of Chinese characters.
    NameChain chain = {check(NameRule::Exists, kSameNameImport),
                       check(NameRule::DoubleByte, "布局文件名不能含有中文，\r\n请更改文件名称后再导入！")};
    if (!v.library_tool) {
        chain.push_back(check(NameRule::NotValidResName, "布局文件名只能由小写英文字母、数字、点号和下划线构成，\r\n请更改文件名称后再导入！"));
        chain.push_back(check(NameRule::NoLeadingLetter, "布局文件名必须以英文字母开头，\r\n请更改文件名称后再导入！"));
        // null and new consist of permitted lowercase letters, so the character and first-letter
        // checks let them through and they need checks of their own.
        chain.push_back(check(NameRule::NullXml, "布局文件名不能为null，\r\n请更改文件名称后再导入！"));
        chain.push_back(check(NameRule::NewXml, "布局文件名与系统关键词new冲突，\r\n请更改文件名称后再导入！"));
    }
    ResourcePage p = library_page("res/layout", "*.xml", "layout布局文件(*.xml)|*.xml", std::move(chain), 400);
    // Without the class-library tool, import does not create res/layout itself.
    p.create_folder = v.library_tool;
    s.pages = {p};
    s.buttons = {button("按钮_导入", "导入", ResourceAction::Import, {8, 328, 100, 32}, !v.library_tool),
                 button("按钮_打开", "打开", ResourceAction::Open, {120, 328, 100, 32}),
                 button("按钮_删除", "删除", ResourceAction::Delete, {232, 328, 100, 32}),
                 button("按钮_导出", "导出", ResourceAction::Export, {344, 328, 100, 32})};
    s.no_selection = {{ResourceAction::Open, u("请选择要打开的布局文件！")},
                      {ResourceAction::Delete, u("请选择要删除的布局文件！")},
                      {ResourceAction::Export, u("请选择要导出的布局文件！")}};
    s.row_icon = RowIcon::ListOwn;
    return s;
}

ResourceDialogSpec jars(ResourceVariant v) {
    ResourceDialogSpec s;
    s.kind = ResourceDialogKind::Jars;
    s.caption = u("JAR包");
    s.size = {455, 401};
    s.list_place = {8, 8, 432, 304};
    ResourcePage p = library_page("libs", "*.jar", "JAR包文件(*.jar)|*.jar",
                                  {check(NameRule::Exists, kSameNameImport),
                                   check(NameRule::DoubleByte, "资源文件名不能含有中文，\r\n请更改文件名称后再导入！")},
                                  420);
    // Set for both variants, so the first import creates libs when it is absent. The variant
    // changes only the icon of the import button in this dialog.
    p.create_folder = true;
    s.pages = {p};
    s.buttons = {button("按钮_导入JAR包", "导入JAR包", ResourceAction::Import, {8, 328, 112, 32}, !v.library_tool),
                 button("按钮_删除JAR包", "删除JAR包", ResourceAction::Delete, {168, 328, 112, 32}),
                 button("按钮_导出JAR包", "导出JAR包", ResourceAction::Export, {328, 328, 112, 32})};
    s.no_selection = {{ResourceAction::Delete, u("请选择要删除的JAR包！")}, {ResourceAction::Export, u("请选择要导出的JAR包！")}};
    return s;
}

ResourceDialogSpec native_libraries(ResourceVariant v) {
    ResourceDialogSpec s;
    s.kind = ResourceDialogKind::NativeLibraries;
    s.caption = u("SO库");
    s.size = {463, 401};
    s.list_place = {8, 8, 440, 312};
    // ResourceFolder::path puts the chosen ABI in place of %1, so arm64-v8a leads to
    // libs/arm64-v8a. The same-name check therefore looks at one ABI only, and one library name
    // may exist under several.
    ResourcePage p = library_page("libs/%1", "*.so", "SO库文件(*.so)|*.so",
                                  {check(NameRule::Exists, kSameNameImport),
                                   check(NameRule::DoubleByte, "SO库文件名不能含有中文，\r\n请更改文件名称后再导入！"),
                                   check(NameRule::NoLibPrefix, "SO库文件名必须以lib开头，\r\n请更改文件名称后再导入！")},
                                  420);
    p.create_folder = true;
    s.pages = {p};
    // This dialog has two levels, the ABI list and the files of one ABI, and this button leads
    // from the second back to the first.
    s.buttons = {button("按钮_返回", "返回", ResourceAction::Back, {8, 328, 104, 32}),
                 button("按钮_导入SO库", "导入SO库", ResourceAction::Import, {120, 328, 104, 32}),
                 button("按钮_删除SO库", "删除SO库", ResourceAction::Delete, {232, 328, 104, 32}),
                 button("按钮_导出SO库", "导出SO库", ResourceAction::Export, {344, 328, 104, 32})};
    s.no_selection = {{ResourceAction::Delete, u("请选择要删除的SO库！")}, {ResourceAction::Export, u("请选择要导出的SO库！")}};
    s.row_icon = v.library_tool ? RowIcon::Shell : RowIcon::ListOwn;
    s.abi_page = true;
    return s;
}

}  // namespace

QString ResourceDialogSpec::no_selection_message(ResourceAction action) const {
    // A short list searched in order, where the first entry for the action wins.
    for (const auto& [a, text] : no_selection)
        if (a == action) return text;
    return {};
}

ResourceDialogSpec resource_dialog_spec(ResourceDialogKind kind, ResourceVariant variant) {
    ResourceDialogSpec spec;
    // sounds() and others() take no variant; for them the class-library tool differs only through
    // the loop after the switch. A kind outside these cases leaves the spec as
    // default-constructed.
    switch (kind) {
    case ResourceDialogKind::Pictures: spec = pictures(variant); break;
    case ResourceDialogKind::Sounds: spec = sounds(); break;
    case ResourceDialogKind::Others: spec = others(); break;
    case ResourceDialogKind::Layouts: spec = layouts(variant); break;
    case ResourceDialogKind::Jars: spec = jars(variant); break;
    case ResourceDialogKind::NativeLibraries: spec = native_libraries(variant); break;
    }
    // The class-library tool creates every missing folder of an import's chain before copying.
    if (variant.library_tool)
        for (ResourcePage& page : spec.pages) page.create_folder = true;
    return spec;
}

// These are Android's own ABI names and serve unchanged as folder names under libs, so the
// spelling has to stay exact.
QStringList native_library_abis() {
    return {u("armeabi"), u("armeabi-v7a"), u("arm64-v8a"), u("mips"), u("mips64"), u("x86"), u("x86_64")};
}

// Returns the text of the first check that refuses, or an empty text when the name is accepted or
// the chain is empty. Callers take empty as acceptance, so a check with an empty message would let
// its name through.
QString first_refusal(const NameChain& chain, const QString& name, const QString& folder) {
    // The message is copied before %1 is filled in, which keeps the chain reusable. For a.png the
    // same-name text then contains a.png, and a message without %1 comes back unchanged.
    for (const NameCheck& c : chain)
        if (rule_refuses(c.rule, name, folder)) return QString(c.message).replace(QStringLiteral("%1"), name);
    return {};
}

}  // namespace qiv
