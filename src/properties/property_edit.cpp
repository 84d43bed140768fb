/*
 * Decides whether an edited grid cell counts as a change and carries it to a rename, the window's
 * surface or a design control. handle_property_row_selected records the old value and disables the
 * component combo; apply_property_edit compares with that value and asks for the combo to be
 * enabled again on every path. The first must have run for the same row, or the comparison uses
 * another cell's value. Window and component edits end in write_back, whose fill then replaces the
 * grid texts.
 */
#include "properties/property_edit.h"

#include "designer/component_kinds.h"
#include "properties/edit_rows.h"
#include "properties/name_checks.h"

namespace qiv {

PropertyGridTexts::PropertyGridTexts()
{
    // Both lists must hold kRowCount entries from the start: show_fill indexes rows 0 to 34
    // directly, and set_value drops a row beyond the size.
    for (int i = 0; i < kRowCount; ++i) {
        labels.append(QString());
        values.append(QString());
    }
}

void PropertyGridTexts::set_value(int row, const QString& text)
{
    if (row >= 0 && row < values.size())
        values[row] = text;
}

void PropertyGridTexts::show_fill(const PropertyGridFill& fill)
{
    if (!fill.writes_texts)
        return;
    for (int i = 0; i < kRowCount; ++i) {
        labels[i].clear();
        values[i].clear();
    }
    for (const GridFillRow& r : fill.rows) {
        if (r.row < 0 || r.row >= kRowCount)
            continue;
        labels[r.row] = r.label;
        values[r.row] = r.value;
    }
}

namespace {

void enable_combo(PropertyEditContext& c)
{
    if (c.hooks.set_component_combo_enabled)
        c.hooks.set_component_combo_enabled(true);
}

GridValue grid_values(const PropertyEditContext& c)
{
    // Captures the grid by reference, so the reader must not outlive it. It sees the texts as they
    // are when called, including the cell just cleaned.
    return [&grid = c.grid](int row) { return grid.value(row); };
}

void write_back(PropertyEditContext& c)
{
    // The input holds its own copy of the surface, so it is refreshed before each write-back;
    // otherwise the values apply_window_rows has just set would be missed.
    if (c.surface)
        c.write_back_input.surface = *c.surface;
    const WriteBackResult result = c.hooks.write_back ? c.hooks.write_back(c.project, c.designer, c.write_back_input)
                                                      : write_back_selection(c.project, c.designer, c.write_back_input);
    if (!result.written)
        return;
    c.grid.show_fill(result.grid);
    if (c.hooks.show_grid_fill)
        c.hooks.show_grid_fill(result.grid);
}

EditOutcome rename_item(PropertyEditContext& c, const QString& typed)
{
    // Wraps a copy of the hooks: wrapping c.hooks.rename itself would add another layer with each
    // rename. The wrapper stores the new combo text for later write-backs, then calls the hook it
    // replaced.
    RenameHooks hooks = c.hooks.rename;
    const auto set_combo = hooks.set_combo_current_text;
    hooks.set_combo_current_text = [&c, set_combo](const QString& text) {
        c.write_back_input.combo_item_text = text;
        if (set_combo)
            set_combo(text);
    };
    const QString old_name = c.state.property_old_value;
    const RenameResult result = rename_selected_item(c.project, c.designer, old_name, typed, c.system_keywords, hooks);
    if (result.outcome == RenameOutcome::Refused) {
        // Row 0 already holds the refused text by now, so the old name is put back.
        c.grid.set_value(0, old_name);
        enable_combo(c);
        return EditOutcome::NameRefused;
    }
    // The row shows the name as stored, blanks removed.
    c.grid.set_value(0, c.designer.selected_component_name);
    enable_combo(c);
    return EditOutcome::Renamed;
}

EditOutcome apply_window_edit(PropertyEditContext& c)
{
    // The surface is used without a test because apply_property_edit has already returned
    // NoSurface for nullptr.
    apply_window_rows(*c.surface, grid_values(c));
    if (c.hooks.show_window_surface)
        c.hooks.show_window_surface(*c.surface);
    write_back(c);
    enable_combo(c);
    c.project.project_modified = true;
    return EditOutcome::Applied;
}

EditOutcome apply_component_edit(PropertyEditContext& c)
{
    const int kind = c.designer.selected_component_kind;
    DesignControl* control = c.designer.current_design_control(kind);
    const KindRow* row = component_kinds().by_id(kind);
    // A library kind has no KindRow, so a missing row stops the edit only when the kind is not a
    // library one either.
    if (!control || (!row && !is_library_kind(kind))) {
        enable_combo(c);
        return EditOutcome::NotApplied;
    }
    if (row)
        apply_component_rows(*control, *row, grid_values(c), c.project.project_work_folder);
    else
        apply_library_rows(*control, grid_values(c));
    if (c.hooks.control_changed)
        c.hooks.control_changed(*control);
    c.project.project_modified = true;
    // Read after the rows were applied, so the handles follow a changed position or size.
    if (c.hooks.place_selection_handles)
        c.hooks.place_selection_handles(control->geometry());
    write_back(c);
    enable_combo(c);
    return EditOutcome::Applied;
}

}  // namespace

void handle_property_row_selected(PropertyEditContext& c, int current_row)
{
    // An unlabelled row leaves property_old_value as it was; apply_property_edit returns NoLabel
    // for such a row before comparing.
    if (c.grid.label(current_row).isEmpty()) {
        enable_combo(c);
        return;
    }
    if (c.hooks.set_component_combo_enabled)
        c.hooks.set_component_combo_enabled(false);
    c.state.property_old_value = c.grid.value(current_row);
}

EditOutcome apply_property_edit(PropertyEditContext& c)
{
    const int row = c.state.current_grid_row;
    if (!c.surface) {
        enable_combo(c);
        return EditOutcome::NoSurface;
    }
    if (c.grid.label(row).isEmpty()) {
        c.grid.set_value(row, QString());
        enable_combo(c);
        return EditOutcome::NoLabel;
    }
    const QString value = clean_cell_value(c.grid.value(row));
    c.grid.set_value(row, value);
    // Compares the cleaned text: with old value abc, a typed abc plus CR LF is Unchanged and does
    // not mark the project modified.
    if (value == c.state.property_old_value) {
        enable_combo(c);
        return EditOutcome::Unchanged;
    }
    // Comes before the kind test, so windows and components share the rename path.
    if (row == 0 && c.state.current_grid_column == 1)
        return rename_item(c, value);
    if (c.designer.selected_component_kind == kWindowKind)
        return apply_window_edit(c);
    return apply_component_edit(c);
}

EditOutcome write_cell_and_apply(PropertyEditContext& c, const QString& text)
{
    // Must run before set_value: it reads the old value from the grid, and after the write it
    // would record the new text and make the edit look Unchanged.
    handle_property_row_selected(c, c.state.current_grid_row);
    c.grid.set_value(c.state.current_grid_row, text);
    return apply_property_edit(c);
}

}  // namespace qiv
