#pragma once
#include <QString>
#include <array>

namespace qiv {

// The component menu "组件" that every right press in the designer pops up, and which of its
// entries a press leaves enabled.
enum class ComponentMenuEntry {
    ViewCode,          // 查看代码
    ViewCommands,      // 查看组件命令
    SearchExamples,    // 搜索组件例程
    DeleteComponent,   // 删除组件(Del)
    CopyComponent,     // 复制组件(Ctrl+C)
    PasteComponent,    // 粘贴组件(Ctrl+V)
    BringToTop,        // 到顶层
    SendToBottom,      // 到底层
    CentreHorizontally,  // 水平居中
    CentreVertically,    // 垂直居中
    InsertWindow,      // 插入新窗口
    CopyWindow,        // 复制窗口
    PasteWindow,       // 粘贴窗口
};
inline constexpr int kComponentMenuEntryCount = 13;

// The caption of an entry; the menu puts separators after 搜索组件例程, 粘贴组件(Ctrl+V) and
// 垂直居中.
QString component_menu_caption(ComponentMenuEntry entry);
bool separator_follows(ComponentMenuEntry entry);

// Enabled states; every entry starts enabled, and a state lasts until the next right press.
struct ComponentMenuState {
    std::array<bool, kComponentMenuEntryCount> enabled;
    ComponentMenuState() { enabled.fill(true); }
    bool is_enabled(ComponentMenuEntry e) const { return enabled[std::size_t(e)]; }
    void set(ComponentMenuEntry e, bool on) { enabled[std::size_t(e)] = on; }
};

// A right press on a design control: the six component entries on, 粘贴组件 off, 粘贴窗口 kept.
void enable_for_component(ComponentMenuState& state);
// A right press on a window surface: the six component entries off, each paste entry on
// exactly when its clipboard file exists.
void enable_for_window(ComponentMenuState& state, bool component_clipboard_exists, bool window_clipboard_exists);

// The 0-based entry of the event list that a double click opens for a kind, and the one a
// right press leaves chosen for 查看代码 (the window and every class-library kind: 0).
int double_click_event_position(int kind_id);
int menu_event_position(int kind_id);

// The clipboard files whose presence enables the paste entries, under the program folder.
QString component_clipboard_path(const QString& program_folder);
QString window_clipboard_path(const QString& program_folder);

}  // namespace qiv
