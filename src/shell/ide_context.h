#pragma once
#include <QList>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

#include "common/project_state.h"

namespace qiv {

struct Designer;

// The user's pane switches and sizes: read from config.ini at start-up, changed by the
// splitters and pane switches, written back when the IDE closes.
struct PaneState {
    bool property_pane_visible = true;
    bool component_pane_visible = true;
    bool output_pane_visible = true;
    int property_pane_width = 211;
    int component_pane_width = 168;
    int output_pane_height = 139;
};

// The auto-save choices of the 设置 menu, in menu order.
enum class AutosaveChoice { off = 0, every_2_minutes, every_5_minutes, every_10_minutes };

// Everything start-up reads from config.ini, with the defaults of a missing file or key.
struct StartupSettings {
    QString ide_version;       // [当前版本] 版本号
    QString ide_release_date;  // [当前版本] 发布日期
    int build_type = 0;        // [编译] 编译方式: 1 release, else debug
    PaneState panes;
    // [自动保存] 保存周期; empty when the text is none of "0", "2", "5", "10", which leaves
    // the timer and the four menu ticks as the window defines them.
    std::optional<AutosaveChoice> autosave;
    bool open_apk_folder_after_build = true;      // [编译后打开APK位置] 开启
    bool encrypt_release_after_build = true;      // [编译后自动加密APK] 开启
    bool output_debug_only = true;                // [输出内容] 输出方式 == "1"
};

// "真" is the only true text of config.ini.
bool ini_truth(const QString& text);
QString ini_truth_text(bool value);

// The leading decimal number of a text, 0 when it does not start with one (" 12px" is 12).
int leading_number(const QString& text);

StartupSettings read_startup_settings(const QString& config_path);

// One key written back to config.ini.
struct IniWrite {
    QString section;
    QString key;
    QString value;
    bool operator==(const IniWrite&) const = default;
};

// The build menu's settings as config.ini holds them, written when their items are chosen and
// read back by read_startup_settings: [编译后打开APK位置] 开启 "真"/"假" and [输出内容]
// 输出方式 "1" (only the debug output) / "2" (the whole device log).
IniWrite open_apk_folder_setting(bool ticked);
IniWrite output_mode_setting(bool debug_output_only);
bool write_ide_setting(const QString& config_path, const IniWrite& setting);

// The keys the IDE writes when it closes, in the order they are written.
QList<IniWrite> layout_settings_writes(const PaneState& panes, int build_type_index);
bool save_layout_settings(const QString& config_path, const PaneState& panes, int build_type_index);

// The state of the running IDE shared by the shell's commands. Passed explicitly.
struct IdeContext {
    QString program_folder;
    QString config_path() const { return program_folder + QStringLiteral("/config.ini"); }

    QString ide_version;
    QString ide_release_date;
    double windows_version = 0.0;
    PaneState panes;
    Project project;
    // The designer's selection and design controls (shared so that files which cannot see
    // the designer's types still hold it).
    std::shared_ptr<Designer> designer;

    quint32 gdiplus_token = 0;
    bool debug_run_active = false;
    bool build_running = false;
    bool keep_caret_on_code_view = false;

    // Shared with the update-notice thread: it writes the address, then sets the flag; the
    // GUI reads both from its 100 ms timer. Until that thread exists the check counts as done.
    std::atomic<int> update_check_done{1};
    QString update_download_url;
};

// A new, empty designer context.
std::shared_ptr<Designer> make_designer();

}  // namespace qiv
