#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/project_state.h"
#include "designer/designer_state.h"
#include "properties/property_grid_fill.h"
#include "properties/property_rename.h"
#include "properties/write_back.h"

namespace qiv {

// The texts of the property grid 高级表格_属性: a row label and a row value per row.
struct PropertyGridTexts {
    static constexpr int kRowCount = 35;
    PropertyGridTexts();
    QStringList labels;
    QStringList values;

    QString label(int row) const { return labels.value(row); }
    QString value(int row) const { return values.value(row); }
    void set_value(int row, const QString& text);
    // Every text emptied, then the fill's rows written (what a fill or a write-back shows).
    void show_fill(const PropertyGridFill& fill);
};

// The cell being edited and the value it had when editing began.
struct PropertyEditState {
    int current_grid_row = 0;
    int current_grid_column = 1;
    QString property_old_value;
};

// What an edit reaches beyond the project, the designer and the grid; unset hooks are skipped.
struct PropertyEditHooks {
    RenameHooks rename;  // show_info_message and the rename's reach
    // 标签_高级组合框_组件名 enabled or disabled (component_combo follows it).
    std::function<void(bool enabled)> set_component_combo_enabled;
    // The selection handles around a design control's rectangle (design-surface co-ordinates).
    std::function<void(const QRect& rectangle)> place_selection_handles;
    // The write-back; write_back_selection when unset.
    std::function<WriteBackResult(Project&, Designer&, const WriteBackInput&)> write_back;
    // The grid shows what the write-back stored (texts and cell states).
    std::function<void(const PropertyGridFill& fill)> show_grid_fill;
    // The design surface shows the window's new caption, colour, picture and grid dots.
    std::function<void(const WindowSurfaceState& surface)> show_window_surface;
    // A design control's look changed (its view repaints).
    std::function<void(const DesignControl& control)> control_changed;
};

// Everything apply_property_edit works on, passed explicitly.
struct PropertyEditContext {
    Project& project;
    Designer& designer;
    PropertyGridTexts& grid;
    PropertyEditState& state;
    // The design surface of the window open in the designer; nullptr when none is open.
    WindowSurfaceState* surface = nullptr;
    QSet<QString> system_keywords;
    // Read by the write-back: the combo's current text is kept here and follows renames.
    WriteBackInput write_back_input;
    PropertyEditHooks hooks;
};

enum class EditOutcome {
    NoSurface,   // no window open in the designer: dropped
    NoLabel,     // a row without a label holds no value: emptied
    Unchanged,   // the cleaned value equals the old one: nothing applied
    Renamed,
    NameRefused,
    Applied,     // applied to the design control (or the surface) and written back
    NotApplied,  // the selected item has no design control of its kind
};

// Grid event 0: the current cell changed; the grid opens it for editing (the widget's part).
// Grid event 1: editing of the current cell begins.
void handle_property_row_selected(PropertyEditContext& context, int current_row);

// Grid event 2, and the end of every in-place editor: applies the edited cell
// (state.current_grid_row, state.current_grid_column).
EditOutcome apply_property_edit(PropertyEditContext& context);

// The road every in-place editor takes: row selected, text written into the recorded cell,
// edit applied.
EditOutcome write_cell_and_apply(PropertyEditContext& context, const QString& text);

}  // namespace qiv
