#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

#include "designer/component_kinds.h"
#include "designer/library_kinds.h"
#include "properties/grid_colours.h"
#include "properties/property_rows.h"

namespace qiv {

class XmlTree;

// The state of one grid row: the value cell's read-only flag and both cells' text colours.
struct GridRowState {
    bool read_only = false;
    quint32 label_colour = kGridLabelColour;
    quint32 value_colour = kGridValueColour;
    bool operator==(const GridRowState&) const = default;
};
inline constexpr GridRowState kNormalRowState{};
inline constexpr GridRowState kLockedRowState{true, kGridReadOnlyColour, kGridReadOnlyColour};

// One written row of the grid.
struct GridFillRow {
    int row = 0;
    QString label;
    QString value;
    EditorKind editor = EditorKind::Text;
    OptionList options = OptionList::None;
};

// Everything the property grid and the event list show for the selected item, worked out
// without widgets. Applying it empties every grid text, writes `rows`, sets `states` and
// refills the event list; when `writes_texts` is false (a kind below 0) only `states` are set
// and the texts and the event list stay as they were.
struct PropertyGridFill {
    QString selected_name;  // becomes the designer's selected_component_name
    bool writes_texts = false;
    QList<GridFillRow> rows;           // from row 0 without a gap
    QMap<int, GridRowState> states;    // every row whose state the fill sets
    QStringList event_items;           // two blanks and the event's name, in tree order

    // The state the row has after the fill (rows the fill leaves alone keep the normal state
    // the grid was set up with).
    GridRowState state(int row) const { return states.value(row, kNormalRowState); }
    const GridFillRow* row(int number) const;
    QString value(int number) const;  // empty for a row not written
    QString label(int number) const;
};

// What the fill reads.
struct PropertyGridInput {
    int selected_component_kind = 0;
    QString item_name;            // the text of component_combo's current item, empty for none
    QString current_window_name;
    const XmlTree* window_tree = nullptr;
    const XmlTree* library_tree = nullptr;
    const LibraryKinds* libraries = nullptr;  // the installed class libraries
};

PropertyGridFill compute_property_grid_fill(const PropertyGridInput& input);

// The rows the fill always sets back to the normal state before it writes: those the window
// locks (1 to 4), the name row and those the panel's rule changes (8 to 10).
inline constexpr int kResetRows[] = {1, 2, 3, 4, 0, 9, 10, 8};

// The panel's cell-state rule: rows 8 (方向) and 9, 10 (行数, 列数) by the text of 布局. A text
// that is none of the four layouts changes nothing.
void apply_panel_layout_rows(const QString& layout, QMap<int, GridRowState>& states);

// A fill with nothing written yet: the selected name, and the rows of kResetRows set back to the
// normal state.
PropertyGridFill reset_grid_fill(const QString& selected_name);

// What a row shows whose value the item does not store.
enum class UnstoredRow {
    Default,  // its default text when it has one, else the empty value (a node of the windows)
    Left,     // nothing: the row is left out (the values a write-back stored)
};

// The value of one row as the grid shows it: the item's name, the fixed text, or what the item
// stores under the row's attribute or node_text_key() (`stored.has(key)`, `stored.value(key)`);
// nothing when the row is left out.
template <typename Stored>
std::optional<QString> grid_row_value(const GridRowSpec& spec, const QString& name, const Stored& stored,
                                      UnstoredRow unstored)
{
    switch (spec.source) {
    case RowValueSource::ItemName:
        return name;
    case RowValueSource::Fixed:
        return spec.fixed;
    case RowValueSource::NodeText:
    case RowValueSource::Attribute:
        break;
    }
    const QString text_key = node_text_key();
    const QString& key = spec.source == RowValueSource::NodeText ? text_key : spec.attribute;
    // Only a default or a left-out row asks whether the value is there at all.
    const bool left = unstored == UnstoredRow::Left;
    if ((left || spec.has_default) && !stored.has(key))
        return left ? std::nullopt : std::optional<QString>(spec.default_text);
    return shown_text(spec.shown, stored.value(key));
}

// Writes the layout's rows that are not left out, with the locks they carry, and the panel's
// cell states from the stored 布局.
template <typename Stored>
void fill_grid_rows(PropertyGridFill& fill, const PropertyRowLayout& layout, const QString& name,
                    const Stored& stored, UnstoredRow unstored)
{
    fill.writes_texts = true;
    for (const GridRowSpec& spec : layout.rows) {
        const std::optional<QString> value = grid_row_value(spec, name, stored, unstored);
        if (!value)
            continue;
        fill.rows.append({spec.row, spec.label, *value, spec.editor, spec.options});
        if (spec.locked)
            fill.states[spec.row] = kLockedRowState;
    }
    if (layout.has(kHookPanelLayoutRows))
        apply_panel_layout_rows(stored.value(QStringLiteral("布局")), fill.states);
}

// The event items of a library-tree class node: its children whose text is exactly "7".
QStringList event_items(const XmlTree& library_tree, const QString& event_node);

}  // namespace qiv
