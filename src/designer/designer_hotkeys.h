#pragma once
#include <QKeySequence>

#include "designer/surface_geometry.h"

namespace qiv {

// The ten designer keys of the design page, in their fixed order.
enum class DesignerHotkey { Left, Right, Up, Down, CopyComponent, DeleteComponent, PasteComponent, Compile, CompileAndRun, Stop };
inline constexpr int kDesignerHotkeyCount = 10;

QKeySequence designer_hotkey_sequence(DesignerHotkey key);

// What the designer knows when a key arrives.
struct HotkeyContext {
    bool design_page_shown = false;
    int selected_component_kind = 0;
    int selected_component_hwnd = 0;  // the selected design control's id, 0 or less: none
    bool compile_enabled = false;          // 编译(&C)
    bool compile_and_run_enabled = false;  // 编译并安装运行(&R)
    bool stop_enabled = false;             // 停止并卸载(&S)
};

enum class HotkeyAction { None, Nudge, CopyComponent, DeleteComponent, PasteComponent, Compile, CompileAndRun, Stop };

// Ignored on the code page; the build keys act while their menu entries are enabled; the
// arrows, Ctrl+C and Del act on a selected component, Ctrl+V only while the window is selected.
HotkeyAction designer_hotkey_action(DesignerHotkey key, const HotkeyContext& context);
// The direction of an arrow key (Left for the other keys).
NudgeDirection nudge_direction(DesignerHotkey key);

}  // namespace qiv

#include <QObject>
#include <array>
#include <functional>

class QShortcut;

namespace qiv {

// The ten keys as shortcuts of the design page: made once per page (the first call for a page
// makes them, later ones return the same object) and released with it; they act only while the
// focus is inside the page. The design surface of the window now open sets the target.
class DesignerShortcuts : public QObject {
    Q_OBJECT
public:
    static DesignerShortcuts* of_page(QObject* design_page);
    void set_target(std::function<void(DesignerHotkey)> target) { m_target = std::move(target); }
    QShortcut* shortcut(DesignerHotkey key) const { return m_shortcuts[std::size_t(key)]; }

private:
    explicit DesignerShortcuts(QObject* design_page);
    std::array<QShortcut*, kDesignerHotkeyCount> m_shortcuts{};
    std::function<void(DesignerHotkey)> m_target;
};

}  // namespace qiv
