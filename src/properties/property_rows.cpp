/*
 * Builds the list of grid rows for a kind and translates between stored values and the texts shown
 * for them. Both layout functions put the name row and the geometry rows first and then append the
 * kind's own rows from row 5 on. shown_text and stored_from_shown are the two directions of one
 * mapping, so a change to one needs the matching change in the other.
 */
#include "properties/property_rows.h"

#include <algorithm>

namespace qiv {

namespace {

GridRowSpec spec_of(const PropertyRow& p)
{
    GridRowSpec spec;
    spec.row = p.grid_row;
    spec.label = p.attribute.toString();
    spec.source = p.binding == Binding::NodeText ? RowValueSource::NodeText : RowValueSource::Attribute;
    // A NodeText row keeps its label but names no attribute, as its value is the node's own text.
    if (spec.source == RowValueSource::Attribute)
        spec.attribute = spec.label;
    spec.has_default = p.has_grid_default;
    spec.default_text = p.grid_default.toString();
    spec.shown = p.shown;
    spec.editor = p.editor;
    spec.options = p.options;
    return spec;
}

GridRowSpec name_row()
{
    GridRowSpec spec;
    spec.row = 0;
    spec.label = QStringLiteral("名称");
    spec.source = RowValueSource::ItemName;
    return spec;
}

// Rows 1 to 4. A kind with fixed geometry (the window) shows 左边 and 顶边 as "0" and locks
// all four, since the window's place and size follow the screen, not the grid.
void add_geometry_rows(PropertyRowLayout& layout, bool fixed)
{
    for (const PropertyRow& p : geometry_properties()) {
        GridRowSpec spec = spec_of(p);
        if (fixed) {
            spec.locked = true;
            // Only rows 1 and 2 lose their attribute; rows 3 and 4 are locked too but still show
            // the stored width and height.
            if (spec.row <= 2) {
                spec.source = RowValueSource::Fixed;
                spec.attribute.clear();
                spec.fixed = QStringLiteral("0");
            }
        }
        layout.rows.append(spec);
    }
}

}  // namespace

PropertyRowLayout property_row_layout(const KindRow& kind)
{
    PropertyRowLayout layout;
    layout.kind = kind.kind_id;
    layout.hooks = kind.hooks;
    layout.rows.append(name_row());
    add_geometry_rows(layout, kind.has(kHookFixedGeometry));
    QList<GridRowSpec> own;
    for (const PropertyRow& p : kind.properties)
        if (p.grid_row >= 5)
            own.append(spec_of(p));
    // The table need not list properties in grid order. std::sort promises no order among equals,
    // so row numbers should be distinct within a kind.
    std::sort(own.begin(), own.end(), [](const GridRowSpec& a, const GridRowSpec& b) { return a.row < b.row; });
    layout.rows.append(own);
    return layout;
}

PropertyRowLayout library_row_layout(int kind_id, const LibraryKind* library)
{
    PropertyRowLayout layout;
    layout.kind = kind_id;
    layout.rows.append(name_row());
    add_geometry_rows(layout, false);
    // A null library ends the loop at once, which leaves rows 0 to 4.
    for (int field = 0; library && field < library->custom.size(); ++field) {
        const CustomProperty* p = library->stored_property(field);
        if (!p)
            continue;
        GridRowSpec spec;
        // The number follows the field, not the count of rows added: if field 1 is skipped, field
        // 2 still gets row 7, so position in the list and row can differ.
        spec.row = 5 + field;
        spec.label = p->name;
        spec.attribute = p->name;
        layout.rows.append(spec);
    }
    return layout;
}

// No XML attribute name can begin with "#", so this key cannot clash with one.
QString node_text_key() { return QStringLiteral("#text"); }

QString shown_text(GridShown shown, const QString& stored)
{
    switch (shown) {
    case GridShown::Stored:
        return stored;
    case GridShown::PenStyle:
        // Anything but "1", an empty value included, shows as 2.空心.
        return stored == QLatin1String("1") ? QStringLiteral("1.实心") : QStringLiteral("2.空心");
    }
    return stored;
}

QString stored_from_shown(GridShown shown, const QString& text)
{
    switch (shown) {
    case GridShown::Stored:
        return text;
    case GridShown::PenStyle:
        // The way back gives only "1" or "0", so a stored "2", shown as 2.空心, comes back as "0".
        return text == QStringLiteral("1.实心") ? QStringLiteral("1") : QStringLiteral("0");
    }
    return text;
}

}  // namespace qiv
