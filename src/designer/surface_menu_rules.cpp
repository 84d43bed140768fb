/*
 * Decides how the component menu reads and which entries a press leaves enabled, and looks up the
 * event positions of a kind. The two enable functions change a ComponentMenuState in place and
 * touch only some entries, so the rest keep what earlier presses left. Both event lookups go
 * through row_of, which maps a kind id to its row in the kinds table.
 */
#include "designer/surface_menu_rules.h"

#include "designer/component_kinds.h"

namespace qiv {

QString component_menu_caption(ComponentMenuEntry entry)
{
    // Without a default label, compilers can warn when a new entry has no caption; a value outside
    // the enum gives an empty string.
    switch (entry) {
    case ComponentMenuEntry::ViewCode: return QStringLiteral("查看代码");
    case ComponentMenuEntry::ViewCommands: return QStringLiteral("查看组件命令");
    case ComponentMenuEntry::SearchExamples: return QStringLiteral("搜索组件例程");
    case ComponentMenuEntry::DeleteComponent: return QStringLiteral("删除组件(Del)");
    case ComponentMenuEntry::CopyComponent: return QStringLiteral("复制组件(Ctrl+C)");
    case ComponentMenuEntry::PasteComponent: return QStringLiteral("粘贴组件(Ctrl+V)");
    case ComponentMenuEntry::BringToTop: return QStringLiteral("到顶层");
    case ComponentMenuEntry::SendToBottom: return QStringLiteral("到底层");
    case ComponentMenuEntry::CentreHorizontally: return QStringLiteral("水平居中");
    case ComponentMenuEntry::CentreVertically: return QStringLiteral("垂直居中");
    case ComponentMenuEntry::InsertWindow: return QStringLiteral("插入新窗口");
    case ComponentMenuEntry::CopyWindow: return QStringLiteral("复制窗口");
    case ComponentMenuEntry::PasteWindow: return QStringLiteral("粘贴窗口");
    }
    return {};
}

bool separator_follows(ComponentMenuEntry entry)
{
    return entry == ComponentMenuEntry::SearchExamples || entry == ComponentMenuEntry::PasteComponent
           || entry == ComponentMenuEntry::CentreVertically;
}

namespace {

// Pasting is left out because it follows the clipboard rather than the pressed control; both
// enable functions set it separately.
constexpr ComponentMenuEntry kComponentEntries[] = {
    ComponentMenuEntry::DeleteComponent, ComponentMenuEntry::CopyComponent,      ComponentMenuEntry::BringToTop,
    ComponentMenuEntry::SendToBottom,    ComponentMenuEntry::CentreHorizontally, ComponentMenuEntry::CentreVertically,
};

const KindRow* row_of(int kind_id)
{
    // The window and library kinds are answered before the search by id, so the library kinds
    // share one row.
    if (kind_id == kWindowKind)
        return &component_kinds().window_row();
    if (is_library_kind(kind_id))
        return &component_kinds().library_row();
    return component_kinds().by_id(kind_id);
}

}  // namespace

void enable_for_component(ComponentMenuState& state)
{
    for (ComponentMenuEntry e : kComponentEntries)
        state.set(e, true);
    // A control is no place to paste into, so this goes off even when a clipboard exists.
    // PasteWindow is not touched and keeps its last state.
    state.set(ComponentMenuEntry::PasteComponent, false);
}

void enable_for_window(ComponentMenuState& state, bool component_clipboard_exists, bool window_clipboard_exists)
{
    for (ComponentMenuEntry e : kComponentEntries)
        state.set(e, false);
    // The caller has to look for the files, since the state knows nothing of the disk.
    state.set(ComponentMenuEntry::PasteComponent, component_clipboard_exists);
    state.set(ComponentMenuEntry::PasteWindow, window_clipboard_exists);
}

int double_click_event_position(int kind_id)
{
    const KindRow* row = row_of(kind_id);
    // An id without a row gives 0, the same answer as a kind whose event is first in the list.
    return row ? row->double_click_event : 0;
}

int menu_event_position(int kind_id)
{
    const KindRow* row = row_of(kind_id);
    return row ? row->menu_event : 0;
}

QString component_clipboard_path(const QString& program_folder)
{
    // The folder comes without a trailing slash; the path is only put together, not checked or
    // created.
    return program_folder + QStringLiteral("/workspace/复制组件树.xml");
}

QString window_clipboard_path(const QString& program_folder)
{
    return program_folder + QStringLiteral("/workspace/复制窗口树.xml");
}

}  // namespace qiv
