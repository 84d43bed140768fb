#pragma once
#include <QList>
#include <QString>

#include "designer/component_kinds.h"
#include "designer/library_kinds.h"

namespace qiv {

// Where a grid row's value comes from.
enum class RowValueSource {
    ItemName,   // the selected item's name (row 0)
    Fixed,      // a fixed text (the window's 左边 and 顶边)
    Attribute,  // the node's attribute named in `attribute`
    NodeText,   // the node's own text
};

// One row of a kind's property grid layout.
struct GridRowSpec {
    int row = 0;
    QString label;
    RowValueSource source = RowValueSource::Attribute;
    QString attribute;  // for Attribute
    QString fixed;      // for Fixed
    bool has_default = false;  // shown when the attribute is missing (not when it is empty)
    QString default_text;
    GridShown shown = GridShown::Stored;
    bool locked = false;  // read-only and grey in both cells
    EditorKind editor = EditorKind::Text;
    OptionList options = OptionList::None;
};

// The rows of one kind, numbered from 0 without a gap, and the hooks the fill must run.
struct PropertyRowLayout {
    int kind = 0;
    QList<GridRowSpec> rows;
    unsigned hooks = kNoHook;
    bool has(KindHook hook) const { return (hooks & hook) != 0; }
};

// The layout of the window (the kind table's window row) or of a built-in kind: rows 0 to 4
// (名称, 左边, 顶边, 宽度, 高度), then the kind's rows in grid-row order.
PropertyRowLayout property_row_layout(const KindRow& kind);

// The layout of a class-library component: rows 0 to 4, then row 4 + n for custom property n
// whose name can be stored, labelled with it and showing the attribute of that name. Without
// its library (nullptr) only rows 0 to 4.
PropertyRowLayout library_row_layout(int kind_id, const LibraryKind* library);

// The key of a node's own text among an item's stored values (beside its attributes' names).
QString node_text_key();

// The text a row shows for a stored value, and the value an edited text of the row is stored as.
QString shown_text(GridShown shown, const QString& stored);
QString stored_from_shown(GridShown shown, const QString& text);

}  // namespace qiv
