#include "shell/designer_host.h"

#include <QScrollBar>
#include <utility>
#include <vector>

#include "common/widgets/paged_tabs.h"
#include "designer/design_surface.h"
#include "designer/designer_hotkeys.h"
#include "designer/designer_surface_view.h"
#include "designer/picture_painting.h"
#include "designer/window_loading.h"
#include "editor/class_library_catalogue.h"
#include "editor/editor_component.h"
#include "properties/grid_fill_view.h"
#include "properties/write_back.h"
#include "shell/main_window.h"
#include "shell/control_names.h"

namespace qiv {

DesignerHost::DesignerHost(MainWindow& window) : m_window(window), m_surface_hooks(std::make_unique<SurfaceHooks>()) {
    MainWindow& w = m_window;
    SurfaceHooks& h = *m_surface_hooks;
    h.fill_property_grid = [&w] { w.property_host().fill_property_grid(); };
    h.select_combo_item = [&w](int control_id) {
        ImageComboBox& combo = w.component_combo();
        for (int i = 0; i < combo.get_count(); ++i)
            if (combo.item_data(i) == control_id) return combo.set_cur_sel(i);
    };
    h.write_back_selection = [this, &w] {
        WriteBackInput input;
        input.combo_item_text = w.component_combo().item_text(w.component_combo().get_cur_sel());
        input.libraries = w.installed_libraries;
        if (WindowSurfaceState* surface = window_surface_state()) input.surface = *surface;
        const WriteBackResult result = write_back_selection(w.ide().project, *w.ide().designer, input);
        if (!result.written) return;
        w.ide().project.project_modified = true;
        PropertyGridControls controls = find_property_grid_controls(&w);
        controls.event_list = nullptr;  // the write-back leaves the event list alone
        apply_property_grid_fill(result.grid, controls);
    };
    h.message_box = [&w](const QString& text) { w.show_message(text); };
    h.design_page_shown = [&w] { return w.tabs(control::design_code_tabs)->current_index() == 0; };
}
DesignerHost::~DesignerHost() = default;

void DesignerHost::load_window_in_designer(int show_design, int keep_page) {
    MainWindow& w = m_window;
    Project& project = w.ide().project;
    ImageComboBox& combo = w.component_combo();
    WindowLoadEnvironment env;
    env.libraries = w.installed_libraries;
    // The components' items reach the combo in one insertion, before anything selects or reads
    // an item (and when the window is loaded).
    QList<ImageComboBox::Item> items;
    const auto add_pending_items = [&combo, &items] { combo.add_items(std::exchange(items, {})); };
    env.sinks.reset_combo = [&combo, &items] {
        items.clear();
        combo.reset_content();
    };
    env.sinks.add_combo_item = [&items](const QString& text, int image, int data) { items.append({text, image, 0, data}); };
    env.sinks.select_combo_item = [&combo, &add_pending_items](int index) {
        add_pending_items();
        combo.set_cur_sel(index);
    };
    env.sinks.show_design_page = [&w] {
        // Enabling an enabled tab would still repaint the whole tab strip.
        QTabBar* bar = w.tabs(control::design_code_tabs)->tab_bar();
        if (!bar->isTabEnabled(0)) bar->setTabEnabled(0, true);
        w.select_design_code_page(0, true);
    };
    env.sinks.focus_code_editor = [&w] { w.code_editor().grab_focus(); };
    // The previous window's selection, handles and keys go before the new one is built. Its
    // design controls stay alive, out of the designer, until the new window's controls have
    // taken over their views: a view that would look the same is not painted again.
    std::vector<DesignControlRecord> retired;
    env.sinks.clear_design_surface = [this, &w, &retired] {
        for (DesignControlRecord& record : w.ide().designer->take_controls()) retired.push_back(std::move(record));
        if (m_design_surface) m_design_surface->clear_design_surface();
    };
    env.code.create_document = w.create_code_document;
    env.code.current_document = w.current_code_document;
    env.code.set_document = w.set_code_document;
    env.code.reset_document_state = w.reset_code_document_state;
    env.code.add_module_tree_item = w.add_module_tree_item;
    const WindowDesign design = qiv::open_window_in_designer(project, *w.ide().designer, env, show_design, keep_page);
    add_pending_items();
    if (DesignerSurfaceView* view = w.surface_view()) {
        if (design.loaded) view->show_window(design, *w.ide().designer, project.project_work_folder);
        else view->clear();
        view->move(8, 8);
    }
    retired.clear();
    w.design_surface_loaded = design.loaded;
    if (!design.loaded) return;
    if (!m_window_surface) m_window_surface = std::make_unique<WindowSurfaceState>();
    m_window_design = std::make_unique<WindowDesign>(design);
    // The size as shown, the minimum height that opening applies included.
    m_window_surface->width = design.frame.container.width();
    m_window_surface->height = design.frame.container.height();
    m_window_surface->caption = design.caption;
    m_window_surface->tag = design.tag;
    m_window_surface->grid_back_colour = design.back_colour;
    m_window_surface->picture_scaled = design.picture_stretched;
    attach_design_surface();
    // The window itself is the selection: its handles, the scroll bars for its size, and the
    // grid and event list showing it. (The surface exists only now, after the views are made.)
    if (m_design_surface) {
        m_design_surface->update_designer_scrollbars();
        m_design_surface->show_window_handles();
        // Clearing the previous window released the designer keys: they serve this one now.
        if (QWidget* page = w.control(control::designer_area))
            DesignerShortcuts::of_page(page)->set_target([this](DesignerHotkey key) {
                if (m_design_surface && m_window.design_surface_loaded) m_design_surface->dispatch_designer_hotkey(key);
            });
    }
    combo.set_cur_sel(0);
    w.ide().designer->selected_component_kind = 0;
    w.property_host().fill_property_grid();
}

// Selection, dragging, handles and the designer keys on the shown window. Made with the first
// window; the views of each later window are served as they come.
void DesignerHost::attach_design_surface() {
    MainWindow& w = m_window;
    DesignerSurfaceView* view = w.surface_view();
    if (!view) return;
    if (m_design_surface) {
        for (const DesignControlRecord& r : w.ide().designer->design_control_kinds())
            if (ComponentView* v = view->view_of(r.control_id)) m_design_surface->attach_view(v);
        return;
    }
    SurfaceWidgets widgets;
    widgets.pane = w.control(control::designer_area);
    widgets.container = view;
    widgets.surface = view->design_surface();
    widgets.grid = view->grid();
    widgets.status_bar = view->status_bar();
    widgets.title_bar = view->title_bar();
    widgets.design_page = widgets.pane;
    widgets.horizontal_bar = w.control<QScrollBar>(QStringLiteral("横向滚动条"));
    widgets.vertical_bar = w.control<QScrollBar>(QStringLiteral("纵向滚动条"));
    m_design_surface = new DesignSurface(w.ide().project, *w.ide().designer, widgets, *m_surface_hooks, w.ide().program_folder, &w);
    if (w.surface_made) w.surface_made(*m_design_surface);
}

WindowSurfaceState* DesignerHost::window_surface_state() {
    if (!m_window_surface || !m_window.design_surface_loaded) return nullptr;
    // A resize of the designed window changes the container; the state follows it so that a
    // later write-back of the window stores the size the user made.
    if (DesignerSurfaceView* view = m_window.surface_view()) {
        m_window_surface->width = view->width();
        m_window_surface->height = view->height();
    }
    return m_window_surface.get();
}

void DesignerHost::show_window_surface(const WindowSurfaceState& surface) {
    DesignerSurfaceView* view = m_window.surface_view();
    if (!view || !m_window_design) return;
    WindowDesign& design = *m_window_design;
    if (design.tag.value(0) != surface.tag.value(0))
        design.back_picture =
            read_picture_bytes(find_design_picture_file(m_window.ide().project.project_work_folder, surface.tag.value(0)));
    design.caption = surface.caption;
    design.back_colour = surface.grid_back_colour;
    design.picture_stretched = surface.picture_scaled;
    design.tag = surface.tag;
    view->caption_label()->setText(surface.caption);
    view->grid()->show_window(design);
}

void DesignerHost::clear_designer() {
    if (m_design_surface && m_window.design_surface_loaded) m_design_surface->clear_design_surface();
    if (DesignerSurfaceView* view = m_window.surface_view()) view->clear();
    m_window.ide().designer->clear_controls();
    m_window.component_combo().reset_content();
    m_window.design_surface_loaded = false;
}

void DesignerHost::reset_scrollbars() {
    for (const char* name : {"横向滚动条", "纵向滚动条"})
        if (auto* bar = m_window.control<QScrollBar>(QString::fromUtf8(name))) bar->setValue(0);
}

}  // namespace qiv
