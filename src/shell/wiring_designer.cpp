#include "shell/wiring_designer.h"

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QShortcut>
#include <QTableWidget>

#include "common/widgets/paged_tabs.h"
#include "common/xml_tree.h"
#include "designer/component_clipboard.h"
#include "designer/component_delete.h"
#include "designer/component_factory.h"
#include "designer/component_kinds.h"
#include "designer/component_menu.h"
#include "designer/component_view.h"
#include "designer/design_surface.h"
#include "designer/designer_surface_view.h"
#include "designer/palette_view.h"
#include "editor/class_library_catalogue.h"
#include "editor/editor_component.h"
#include "editor/event_handler_generator.h"
#include "editor/library_panel.h"
#include "properties/edit_code_text.h"
#include "properties/event_marks.h"
#include "properties/property_grid_widget.h"
#include "properties/write_back.h"
#include "shell/main_window.h"
#include "shell/project_commands.h"
#include "shell/ide_session.h"
#include "shell/control_names.h"

namespace qiv {

namespace {

QComboBox* event_list(MainWindow& w) { return w.control<QComboBox>(control::event_list); }

// The selected item's name (the window's or the component's), which the grid's first row shows.
QString selected_item_name(IdeSession& s) { return s.ide.designer->selected_component_name; }

// The 类型 of the selected item; "窗口" for the designed window.
QString selected_type_name(IdeSession& s) {
    if (s.ide.designer->selected_component_kind == 0) return QStringLiteral("窗口");
    const Project& p = s.ide.project;
    return p.window_tree.attribute(component_node_path(p.current_window_name, selected_item_name(s)), QStringLiteral("类型"));
}

// The event list's current entry opened in the window's code: the handler found or appended,
// the entry marked, and the code page shown with the caret where the handler is.
void go_to_selected_event(IdeSession& s) {
    MainWindow& w = *s.window;
    QComboBox* events = event_list(w);
    if (!s.ide.project.project_open || !events || events->currentIndex() < 0) return;
    const GoToEventResult r = go_to_event_handler(s.ide.project, s.catalogue->library_tree(), selected_item_name(s),
                                                  events->currentText(), s.ide.designer->selected_component_kind,
                                                  w.code_editor());
    if (!r.done) return;
    events->setItemText(events->currentIndex(), r.marked_entry_text);
    s.ide.keep_caret_on_code_view = true;
    w.select_design_code_page(1, false);
    w.code_editor().grab_focus();
}

// A component made by drawing or by a paste: its item appended to the component combo and made
// current, and the grid filled for it.
template <typename Sinks>
void bind_new_item_sinks(MainWindow& w, Sinks& sinks) {
    sinks.add_combo_item = [&w](const QString& text, int image, int data) { w.component_combo().add_item(text, image, 0, data); };
    sinks.select_last_combo_item = [&w] { w.component_combo().set_cur_sel(w.component_combo().get_count() - 1); };
    sinks.fill_property_grid = [&w] { w.property_host().fill_property_grid(); };
}

// The release of a rubber band: the armed kind made in it, its view added to the shown window.
int create_from_palette(IdeSession& s) {
    MainWindow& w = *s.window;
    Designer& designer = *s.ide.designer;
    const LibraryKind* library = s.catalogue->library_by_kind(designer.palette_kind);
    if (designer.palette_kind > 96 && !library) return 0;
    CreationSettings settings;
    settings.library_tree = &s.catalogue->library_tree();
    CreationSinks sinks;
    sinks.output = [&w](const QString& line) { w.output_line(line); };
    sinks.message_box = [&w](const QString& text) { w.show_message(text, QStringLiteral("提示")); };
    bind_new_item_sinks(w, sinks);
    sinks.place_selection_handles = [&w](const QRect& r) {
        if (DesignSurface* surface = w.open_design_surface()) surface->place_selection_handles(Edges::of(r));
    };
    const CreationResult r = create_component_from_drawing(s.ide.project, designer, library,
                                                           settings, sinks);
    if (!r.created) return 0;
    if (DesignControl* control = designer.control(r.control_id); control && w.surface_view())
        w.surface_view()->add_control_view(*control)->show();
    return r.control_id;
}

void delete_selected_component(IdeSession& s) {
    MainWindow& w = *s.window;
    DeleteSinks sinks;
    sinks.current_combo_index = [&w] { return w.component_combo().get_cur_sel(); };
    sinks.combo_item_text = [&w](int i) { return w.component_combo().item_text(i); };
    sinks.remove_combo_item = [&w](int i) { w.component_combo().delete_item(i); };
    sinks.select_combo_item = [&w](int i) { w.component_combo().set_cur_sel(i); };
    sinks.show_window_handles = [&w] {
        if (DesignSurface* surface = w.open_design_surface()) surface->show_window_handles();
    };
    sinks.fill_property_grid = [&w] { w.property_host().fill_property_grid(); };
    delete_component_command(s.ide.project, *s.ide.designer, sinks);
}

// The component clipboard's four commands. A copy that cannot be written says so once and
// leaves the older clipboard file whole.
void copy_to_clipboard(IdeSession& s, bool window) {
    QString error;
    const Project& p = s.ide.project;
    const bool done = window ? copy_window(p, s.ide.program_folder, &error)
                             : copy_component(p, *s.ide.designer, s.ide.program_folder, &error);
    if (!done && !error.isEmpty()) s.window->show_message(error, QStringLiteral("提示"));
}

void paste_from_clipboard(IdeSession& s) {
    MainWindow& w = *s.window;
    DesignSurface* surface = w.open_design_surface();
    if (!s.ide.project.project_open || !surface) return;
    PasteSinks sinks;
    bind_new_item_sinks(w, sinks);
    const PasteResult r = paste_component(s.ide.project, *s.ide.designer, s.ide.program_folder,
                                          &s.catalogue->library_kinds(), surface->paste_point(), sinks);
    if (!r.pasted) return;
    if (DesignControl* control = s.ide.designer->control(r.control_id); control && w.surface_view()) {
        ComponentView* view = w.surface_view()->add_control_view(*control);
        view->show();
        view->raise();
    }
    surface->place_selection_handles(Edges::of(s.ide.designer->control(r.control_id)->geometry()));
}

void paste_window_from_clipboard(IdeSession& s, WindowClipboardReader& clipboard) {
    if (!s.ide.project.project_open || !s.commands) return;
    const QString name = paste_window_tree(s.ide.project, s.ide.program_folder, &clipboard);
    if (!name.isEmpty()) s.commands->model().show_added_window(name);
}

// The designer keys act only while the design page is shown: the code page releases them.
void set_designer_keys_enabled(MainWindow& w, bool enabled) {
    QWidget* page = w.control(control::designer_area);
    if (!page || !page->findChild<DesignerShortcuts*>()) return;
    DesignerShortcuts* keys = DesignerShortcuts::of_page(page);
    for (int i = 0; i < kDesignerHotkeyCount; ++i)
        if (QShortcut* key = keys->shortcut(DesignerHotkey(i))) key->setEnabled(enabled);
}

// The panes were placed again (a resize of the main window, a splitter, a pane switch): the
// scroll bars take the canvas's new size and the designed window goes back to (8, 8).
void follow_main_window_layout(MainWindow& w) {
    DesignSurface* surface = w.open_design_surface();
    if (!surface) return;
    surface->update_designer_scrollbars();
    if (DesignerSurfaceView* view = w.surface_view()) view->move(8, 8);
    surface->position_window_handles();
}

// The surface's commands that the designer answers.
void bind_surface_hooks(IdeSession& s, SurfaceHooks& hooks) {
    MainWindow& w = *s.window;
    hooks.create_component_from_drawing = [&s] { return create_from_palette(s); };
    hooks.delete_component = [&s] { delete_selected_component(s); };
    hooks.go_to_event_handler = [&s] { go_to_selected_event(s); };
    hooks.choose_event = [&w](int position) {
        QComboBox* events = event_list(w);
        if (!events) return;
        // A kind with fewer events than its default position opens nothing.
        events->setCurrentIndex(position < events->count() ? position : -1);
    };
    hooks.clear_selection_views = [&w] {
        w.component_combo().reset_content();
        if (QComboBox* events = event_list(w)) events->clear();
        w.property_grid()->set_up_rows();
    };
    hooks.view_component_commands = [&s] {
        if (s.library_panel)
            s.library_panel->show_selected_component_commands(s.ide.designer->selected_component_kind, selected_type_name(s));
    };
    hooks.search_component_examples = [&s] {
        if (s.commands) s.commands->search_component_examples(selected_type_name(s));
    };
    hooks.copy_component = [&s] { copy_to_clipboard(s, false); };
    hooks.copy_window = [&s] { copy_to_clipboard(s, true); };
    hooks.paste_component = [&s] { paste_from_clipboard(s); };
    // The window clipboard as last read, kept for the next paste of the same window.
    hooks.paste_window = [&s, clipboard = std::make_shared<WindowClipboardReader>()] {
        paste_window_from_clipboard(s, *clipboard);
    };
    hooks.insert_new_window = [&s] {
        if (s.commands) s.commands->model().insert_new_window();
    };
    hooks.popup_menu = [&w](const QPoint& global) {
        if (DesignSurface* surface = w.designer_host().design_surface()) surface->component_menu()->menu()->popup(global);
    };
}

}  // namespace

void wire_designer(IdeSession& s) {
    MainWindow& w = *s.window;
    auto* palette = new PaletteView(
        w.control<QListWidget>(control::basic_palette), w.control<QListWidget>(control::library_palette),
        [&w](int kind) { return w.component_kind_images().icon(kind); }, [&w] { return w.open_design_surface(); }, &w);
    palette->setObjectName(QStringLiteral("组件箱视图"));
    palette->make_palette_menu(&w, s.catalogue->library_kinds(), [tabs = w.tabs(control::palette_tabs)] {
        return tabs && tabs->current_index() == 1;  // its page 扩展库
    });
    QObject::connect(palette, &PaletteView::component_commands_chosen, &w, [&s](const QString& type_name, bool library) {
        if (s.library_panel) s.library_panel->show_component_commands(type_name, library);
    });
    QObject::connect(palette, &PaletteView::component_examples_chosen, &w, [&s](const QString& type_name) {
        if (s.commands) s.commands->search_component_examples(type_name);
    });
    bind_surface_hooks(s, w.designer_host().surface_hooks());
    w.surface_made = [palette](DesignSurface& surface) {
        QObject::connect(&surface, &DesignSurface::palette_selection_cleared, palette, &PaletteView::clear_selection);
    };
    if (QComboBox* events = event_list(w)) {
        QObject::connect(events, qOverload<int>(&QComboBox::activated), &w, [&s] { go_to_selected_event(s); });
        install_event_marks(events, [&s] { return selected_item_name(s); }, [&w] { return document_text(w.code_editor()); });
    }
    w.after_layout = [&w] { follow_main_window_layout(w); };
    // Choosing an item of the component combo: its handles and its rows.
    s.component_selection.show_window_handles = [&w] {
        if (DesignSurface* surface = w.open_design_surface()) surface->show_window_handles();
    };
    s.component_selection.place_selection_handles = [&s, &w](int control_id) {
        DesignSurface* surface = w.open_design_surface();
        const DesignControl* control = s.ide.designer->control(control_id);
        if (surface && control) surface->place_selection_handles(Edges::of(control->geometry()));
    };
    s.component_selection.fill_property_grid = [&w] { w.property_host().fill_property_grid(); };
    w.unregister_hotkeys = [&w] { set_designer_keys_enabled(w, false); };
    w.register_hotkeys = [&w] { set_designer_keys_enabled(w, true); };
}

}  // namespace qiv
