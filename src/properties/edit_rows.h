#pragma once
#include <QRect>
#include <QString>
#include <functional>

#include "designer/component_kinds.h"
#include "designer/design_control.h"

namespace qiv {

struct WindowSurfaceState;

// The value texts of the grid by row number (column 1).
using GridValue = std::function<QString(int row)>;

// The value the design control keeps for the text a property's row holds: the grid's shown
// form turned back (the pen style), the row's edit rule applied, and the kind's hooks.
QString edited_value(const KindRow& kind, const PropertyRow& property, const QString& text);

// Rows 1 to 4 as left, top, width and height; a text that is no number gives 0.
QRect edited_geometry(const GridValue& value);

// A built-in kind's rows on its design control, whichever row changed: the geometry first,
// then every row the control shows, then the tag from the rows it cannot show. Fields stay
// a list, so a "|" or an empty last value never moves another value.
void apply_component_rows(DesignControl& control, const KindRow& kind, const GridValue& value,
                          const QString& work_folder);

// A class-library component: the geometry, then its custom values (rows 5 and 6) in front of
// the kind id its tag ends with. A tag of another layout is left as it is.
void apply_library_rows(DesignControl& control, const GridValue& value);

// The designed window's rows 5 to 9 on the design surface.
void apply_window_rows(WindowSurfaceState& surface, const GridValue& value);

}  // namespace qiv
