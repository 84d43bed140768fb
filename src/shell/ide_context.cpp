/*
 * Translates between the texts of config.ini and typed settings. Start-up reads them in one pass,
 * with a default for each missing key; later writes go back either as a single key for a build
 * menu setting or as a batch of pane sizes, pane switches and the build type. Reader and writers
 * must agree on sections, keys and value texts, so a change on one side needs the same change on
 * the other.
 */
#include "shell/ide_context.h"

#include "common/ini_file.h"
#include "designer/designer_state.h"

namespace qiv {

namespace {
const QString kSizes = QStringLiteral("尺寸位置");
const QString kOpenApkFolder = QStringLiteral("编译后打开APK位置");
const QString kOpenApkFolderKey = QStringLiteral("开启");
const QString kOutput = QStringLiteral("输出内容");
const QString kOutputKey = QStringLiteral("输出方式");
}


bool ini_truth(const QString& text) { return text == QStringLiteral("真"); }
QString ini_truth_text(bool value) { return value ? QStringLiteral("真") : QStringLiteral("假"); }

// Drops blanks at both ends, takes one optional sign, then stops at the first character that is
// not an ASCII digit: "-40px" gives -40, while "px40" or a lone "-" gives 0.
int leading_number(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    qint64 value = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        value = value * 10 + (t[i].unicode() - '0');
        // The test runs after each digit, so value is at most INT_MAX before the next
        // multiplication and the qint64 cannot overflow. "2147483648" therefore gives 0, not a
        // clipped number.
        if (value > INT_MAX) return 0;
    }
    return int(negative ? -value : value);
}

StartupSettings read_startup_settings(const QString& config_path) {
    const IniFile ini(config_path);
    StartupSettings s;
    const auto read = [&](const QString& section, const QString& key, const QString& fallback) {
        return ini.read(section, key, fallback);
    };
    s.ide_version = read(QStringLiteral("当前版本"), QStringLiteral("版本号"), QString());
    s.ide_release_date = read(QStringLiteral("当前版本"), QStringLiteral("发布日期"), QString());
    s.build_type = read(QStringLiteral("编译"), QStringLiteral("编译方式"), QStringLiteral("0")) == QStringLiteral("1") ? 1 : 0;
    s.panes.property_pane_visible = ini_truth(read(kSizes, QStringLiteral("属性区可视"), QStringLiteral("真")));
    s.panes.component_pane_visible = ini_truth(read(kSizes, QStringLiteral("组件区可视"), QStringLiteral("真")));
    s.panes.output_pane_visible = ini_truth(read(kSizes, QStringLiteral("输出区可视"), QStringLiteral("真")));
    s.panes.property_pane_width = leading_number(read(kSizes, QStringLiteral("属性区宽度"), QStringLiteral("211")));
    s.panes.component_pane_width = leading_number(read(kSizes, QStringLiteral("组件区宽度"), QStringLiteral("168")));
    s.panes.output_pane_height = leading_number(read(kSizes, QStringLiteral("输出区高度"), QStringLiteral("139")));

    // A missing period reads as "0" and so turns auto-save off, while a present but unlisted one
    // such as "3" matches no branch and leaves autosave empty.
    const QString period = read(QStringLiteral("自动保存"), QStringLiteral("保存周期"), QStringLiteral("0"));
    if (period == QStringLiteral("0")) s.autosave = AutosaveChoice::off;
    else if (period == QStringLiteral("2")) s.autosave = AutosaveChoice::every_2_minutes;
    else if (period == QStringLiteral("5")) s.autosave = AutosaveChoice::every_5_minutes;
    else if (period == QStringLiteral("10")) s.autosave = AutosaveChoice::every_10_minutes;

    s.open_apk_folder_after_build = ini_truth(read(kOpenApkFolder, kOpenApkFolderKey, QStringLiteral("真")));
    s.encrypt_release_after_build = ini_truth(read(QStringLiteral("编译后自动加密APK"), QStringLiteral("开启"), QStringLiteral("真")));
    s.output_debug_only = read(kOutput, kOutputKey, QStringLiteral("1")) == QStringLiteral("1");
    return s;
}

IniWrite open_apk_folder_setting(bool ticked) { return {kOpenApkFolder, kOpenApkFolderKey, ini_truth_text(ticked)}; }
IniWrite output_mode_setting(bool debug_output_only) {
    return {kOutput, kOutputKey, debug_output_only ? QStringLiteral("1") : QStringLiteral("2")};
}
bool write_ide_setting(const QString& config_path, const IniWrite& setting) {
    return ini_write(config_path, setting.section, setting.key, setting.value);
}

// The sizes are stored as plain decimals that leading_number reads back, the switches as the two
// texts of ini_truth_text. A build_type_index other than 1 is read back as 0.
QList<IniWrite> layout_settings_writes(const PaneState& p, int build_type_index) {
    return {
        {kSizes, QStringLiteral("属性区宽度"), QString::number(p.property_pane_width)},
        {kSizes, QStringLiteral("组件区宽度"), QString::number(p.component_pane_width)},
        {kSizes, QStringLiteral("输出区高度"), QString::number(p.output_pane_height)},
        {kSizes, QStringLiteral("属性区可视"), ini_truth_text(p.property_pane_visible)},
        {kSizes, QStringLiteral("组件区可视"), ini_truth_text(p.component_pane_visible)},
        {kSizes, QStringLiteral("输出区可视"), ini_truth_text(p.output_pane_visible)},
        {QStringLiteral("编译"), QStringLiteral("编译方式"), QString::number(build_type_index)},
    };
}

// make_shared needs the complete type, which comes from designer_state.h; ide_context.h only
// declares Designer.
std::shared_ptr<Designer> make_designer() { return std::make_shared<Designer>(); }

// The entries go into one IniFile followed by a single save, whose result is returned for the
// whole batch.
bool save_layout_settings(const QString& config_path, const PaneState& panes, int build_type_index) {
    IniFile ini(config_path);
    for (const IniWrite& w : layout_settings_writes(panes, build_type_index))
        ini.write(w.section, w.key, w.value);
    return ini.save();
}

}  // namespace qiv
