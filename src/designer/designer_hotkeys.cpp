/*
 * Turns the designer keys into key sequences, decides what each one may do, and installs them as
 * shortcuts on a page. An activated shortcut passes its key to the target set on
 * DesignerShortcuts. designer_hotkey_action judges a key against a context and only names the
 * action, leaving its execution to the caller.
 */
#include "designer/designer_hotkeys.h"

namespace qiv {

QKeySequence designer_hotkey_sequence(DesignerHotkey key)
{
    switch (key) {
    case DesignerHotkey::Left: return QKeySequence(Qt::Key_Left);
    case DesignerHotkey::Right: return QKeySequence(Qt::Key_Right);
    case DesignerHotkey::Up: return QKeySequence(Qt::Key_Up);
    case DesignerHotkey::Down: return QKeySequence(Qt::Key_Down);
    case DesignerHotkey::CopyComponent: return QKeySequence(Qt::CTRL | Qt::Key_C);
    case DesignerHotkey::DeleteComponent: return QKeySequence(Qt::Key_Delete);
    case DesignerHotkey::PasteComponent: return QKeySequence(Qt::CTRL | Qt::Key_V);
    case DesignerHotkey::Compile: return QKeySequence(Qt::Key_F7);
    case DesignerHotkey::CompileAndRun: return QKeySequence(Qt::Key_F5);
    case DesignerHotkey::Stop: return QKeySequence(Qt::Key_F6);
    }
    // Reached only by a value outside the enumerators; the empty sequence matches no key.
    return {};
}

HotkeyAction designer_hotkey_action(DesignerHotkey key, const HotkeyContext& c)
{
    if (!c.design_page_shown)
        return HotkeyAction::None;
    // Build keys are settled before the selection is looked at, because they need none.
    switch (key) {
    case DesignerHotkey::Compile: return c.compile_enabled ? HotkeyAction::Compile : HotkeyAction::None;
    case DesignerHotkey::CompileAndRun: return c.compile_and_run_enabled ? HotkeyAction::CompileAndRun : HotkeyAction::None;
    case DesignerHotkey::Stop: return c.stop_enabled ? HotkeyAction::Stop : HotkeyAction::None;
    default: break;
    }
    // Kind 0 stands for the window itself, where pasting is the one component action left.
    if (c.selected_component_kind == 0)
        return key == DesignerHotkey::PasteComponent ? HotkeyAction::PasteComponent : HotkeyAction::None;
    if (c.selected_component_hwnd <= 0)
        return HotkeyAction::None;
    switch (key) {
    case DesignerHotkey::Left:
    case DesignerHotkey::Right:
    case DesignerHotkey::Up:
    case DesignerHotkey::Down: return HotkeyAction::Nudge;
    case DesignerHotkey::CopyComponent: return HotkeyAction::CopyComponent;
    case DesignerHotkey::DeleteComponent: return HotkeyAction::DeleteComponent;
    // Catches Ctrl+V while a component is selected.
    default: return HotkeyAction::None;
    }
}

NudgeDirection nudge_direction(DesignerHotkey key)
{
    switch (key) {
    case DesignerHotkey::Right: return NudgeDirection::Right;
    case DesignerHotkey::Up: return NudgeDirection::Up;
    case DesignerHotkey::Down: return NudgeDirection::Down;
    default: return NudgeDirection::Left;
    }
}

}  // namespace qiv

#include <QShortcut>

namespace qiv {

DesignerShortcuts::DesignerShortcuts(QObject* page) : QObject(page)
{
    // of_page finds the object by this name. If the two differed, a second set would be made, and
    // Qt reports equal shortcuts as ambiguous instead of activating them.
    setObjectName(QStringLiteral("designer_hotkeys"));
    for (int i = 0; i < kDesignerHotkeyCount; ++i) {
        // Relies on the enumerators running from 0 without gaps up to kDesignerHotkeyCount.
        const auto key = DesignerHotkey(i);
        auto* s = new QShortcut(designer_hotkey_sequence(key), page);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        s->setAutoRepeat(true);  // a held arrow key moves one pixel per repeat
        // m_target is read at each key press, so a new target takes effect without reconnecting,
        // and an empty one makes the keys do nothing.
        connect(s, &QShortcut::activated, this, [this, key] {
            if (m_target)
                m_target(key);
        });
        m_shortcuts[std::size_t(i)] = s;
    }
}

DesignerShortcuts* DesignerShortcuts::of_page(QObject* page)
{
    if (!page)
        return nullptr;
    // Looks at direct children only, so a set belonging to a page nested inside this one is not
    // taken for its own.
    if (auto* existing = page->findChild<DesignerShortcuts*>(QStringLiteral("designer_hotkeys"), Qt::FindDirectChildrenOnly))
        return existing;
    return new DesignerShortcuts(page);
}

}  // namespace qiv
