/*
 * Starts from a reset grid fill for the name, then fills the layout's rows from the stored values.
 */
#include "properties/write_back_parts.h"

namespace qiv {

PropertyGridFill written_grid(const PropertyRowLayout& layout, const WrittenValues& values, const QString& name)
{
    PropertyGridFill fill = reset_grid_fill(name);
    fill_grid_rows(fill, layout, name, values, UnstoredRow::Left);
    return fill;
}

}  // namespace qiv
