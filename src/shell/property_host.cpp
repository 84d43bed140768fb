/*
 * Binds the main window's property grid to the property editing. The editing object asks for its
 * edit context through a callback; the context is built on the first request, kept for later ones,
 * and has its surface state, combo text and library list refreshed each time. Its hooks carry
 * changes back to the window's combo, code editor, tree, design surface and grid. Filling the grid
 * and showing a row's description are separate paths that read the designer and the catalogue
 * directly.
 */
#include "shell/property_host.h"

#include <QAbstractItemDelegate>

#include "common/widgets/paged_tabs.h"
#include "designer/component_view.h"
#include "designer/design_surface.h"
#include "designer/designer_surface_view.h"
#include "editor/class_library_catalogue.h"
#include "properties/edit_actions.h"
#include "properties/edit_code_text.h"
#include "properties/grid_fill_view.h"
#include "properties/inplace_editors.h"
#include "properties/property_edit.h"
#include "properties/property_grid_fill.h"
#include "properties/property_grid_widget.h"
#include "properties/colour_combo.h"
#include "properties/write_back.h"
#include "shell/main_window.h"
#include "shell/control_names.h"

namespace qiv {

PropertyHost::PropertyHost(MainWindow& window) : m_window(window) {}
// The window's widgets outlive the host while the window is taken down.
PropertyHost::~PropertyHost() {
    // The connection's context object is the window, not this host, so it would not end by itself
    // here, and its lambda would go on using a destroyed host.
    QObject::disconnect(m_edit_box_closed);
    // The editing outlives this host (the window owns it) until the window's children go.
    if (m_property_editing) m_property_editing->detach();
}

void PropertyHost::fill_property_grid() {
    MainWindow& w = m_window;
    if (!w.catalogue) return;
    // The qiv:: prefix is required: inside this member, the bare name finds the member itself and
    // hides the free function.
    qiv::fill_property_grid(*w.ide().designer, w.component_combo(), w.ide().project, *w.catalogue, w.ide().program_folder,
                            find_property_grid_controls(&w));
    w.property_grid()->drop_current_cell_on_empty_row();
}

void PropertyHost::make_edit_context() {
    MainWindow& w = m_window;
    m_grid_texts = std::make_unique<PropertyGridTexts>();
    m_edit_state = std::make_unique<PropertyEditState>();
    // The texts and the edit state must exist before the context that is given them. They are also
    // declared before it in the class, so on destruction the context goes first.
    m_edit_context.reset(new PropertyEditContext{w.ide().project, *w.ide().designer, *m_grid_texts, *m_edit_state, nullptr, {}, {}, {}});
    // Each hook captures w, a reference to the window itself, so it stays valid after this
    // function returns. Parts of the window that may be absent, such as the design surface, are
    // looked up at each call rather than stored here.
    PropertyEditHooks& h = m_edit_context->hooks;
    h.rename.show_info_message = [&w](const QString& m) { w.show_info_message(m); };
    h.rename.set_combo_current_text = [&w](const QString& text) { set_combo_current_text(w.component_combo(), text); };
    h.rename.code_document_text = [&w] { return document_text(w.code_editor()); };
    h.rename.set_code_document_text = [&w](const QString& text) { set_document_text(w.code_editor(), text); };
    h.rename.relabel_tree_item = [&w](int picture, const QString& old_text, const QString& new_text, bool current) {
        if (w.relabel_tree_item) w.relabel_tree_item(picture, old_text, new_text, current);
    };
    h.set_component_combo_enabled = [&w](bool on) {
        if (QWidget* host = w.control(control::component_combo_host)) host->setEnabled(on);
    };
    h.show_window_surface = [&w](const WindowSurfaceState& surface) { w.designer_host().show_window_surface(surface); };
    h.place_selection_handles = [&w](const QRect& r) {
        if (DesignSurface* surface = w.open_design_surface()) surface->place_selection_handles(Edges::of(r));
    };
    h.control_changed = [&w](const DesignControl& control) {
        DesignerSurfaceView* view = w.surface_view();
        // Without a surface view, or with no view for this control, there is nothing to repaint
        // and the change is passed over.
        if (ComponentView* shown = view ? view->view_of(control.control_id()) : nullptr) shown->update();
    };
    h.show_grid_fill = [&w](const PropertyGridFill& fill) {
        PropertyGridControls controls = find_property_grid_controls(&w);
        // Takes the event list out of the set, so this refill is applied without one;
        // fill_property_grid passes the controls as they were found.
        controls.event_list = nullptr;
        apply_property_grid_fill(fill, controls);
    };
    if (w.catalogue)
        for (const QString& word : w.catalogue->system_keyword_list().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            m_edit_context->system_keywords.insert(word);
}

PropertyEditContext* PropertyHost::property_edit_context() {
    MainWindow& w = m_window;
    // Callers must expect nullptr: it is returned until a project is open and a design surface is
    // loaded, even if a context was built earlier.
    if (!w.ide().project.project_open || !w.design_surface_loaded) return nullptr;
    if (!m_edit_context) make_edit_context();
    // The context outlives a single edit, so what can change between requests is read again here,
    // while the texts and edit state from earlier requests stay. The host keeps ownership of the
    // returned pointer.
    m_edit_context->surface = w.designer_host().window_surface_state();
    WriteBackInput& input = m_edit_context->write_back_input;
    input.combo_item_text = w.component_combo().item_text(w.component_combo().get_cur_sel());
    input.libraries = w.installed_libraries;
    return m_edit_context.get();
}

void PropertyHost::attach_property_editing() {
    // A second call would create another editing object and connect the close signal twice.
    if (m_property_editing) return;
    MainWindow& w = m_window;
    m_property_editing = new PropertyGridEditing(w.property_grid(), &w, [this] { return property_edit_context(); }, w.colour_combo());
    m_property_editing->hide_grid_editors = [&w] { w.hide_grid_editors(); };
    m_property_editing->show_property_description = [this](int, const QString& label) { show_property_description(label); };
    // A cell's edit box that closes unchanged (Escape, a press elsewhere) applies nothing, so
    // nothing else gives the combo back that the edit disabled.
    if (QAbstractItemDelegate* cells = w.property_grid()->itemDelegateForColumn(1))
        m_edit_box_closed = QObject::connect(cells, &QAbstractItemDelegate::closeEditor, &w, [this] {
            // Asking for the context anew, instead of using the stored one, makes this do nothing
            // once no window is open. The signal also comes after an accepted edit, where enabling
            // the combo again does no harm.
            PropertyEditContext* c = property_edit_context();
            if (c && c->hooks.set_component_combo_enabled) c->hooks.set_component_combo_enabled(true);
        });
}

void PropertyHost::show_property_description(const QString& label) {
    MainWindow& w = m_window;
    // The hint page comes to the front even when no catalogue is loaded; the text is then left as
    // it was.
    w.show_output_page(OutputPage::hints);
    if (!w.catalogue) return;
    const Project& project = w.ide().project;
    const Designer& designer = *w.ide().designer;
    // The row label alone does not identify a description: the lookup also takes the selected
    // component's kind and name and the current window, along with the library and window trees.
    show_description_in(&w, property_description(w.catalogue->library_tree(), project.window_tree,
                                                 designer.selected_component_kind, project.current_window_name,
                                                 designer.selected_component_name, label));
}

}  // namespace qiv
