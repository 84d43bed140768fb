#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "designer/component_kinds.h"
#include "designer/library_kinds.h"
#include "properties/grid_colours.h"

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

// The event items of a library-tree class node: its children whose text is exactly "7".
QStringList event_items(const XmlTree& library_tree, const QString& event_node);

}  // namespace qiv
