#include "properties/write_back_parts.h"

#include <optional>

#include "properties/property_rows.h"

namespace qiv {

namespace {

// The text a row shows, or nothing when the write-back stored no value for it.
std::optional<QString> written_row_value(const GridRowSpec& spec, const WrittenValues& values, const QString& name)
{
    switch (spec.source) {
    case RowValueSource::ItemName:
        return name;
    case RowValueSource::Fixed:
        return spec.fixed;
    case RowValueSource::NodeText:
        if (!values.has(node_text_key()))
            return std::nullopt;
        return shown_text(spec.shown, values.value(node_text_key()));
    case RowValueSource::Attribute:
        if (!values.has(spec.attribute))
            return std::nullopt;
        return shown_text(spec.shown, values.value(spec.attribute));
    }
    return std::nullopt;
}

}  // namespace

PropertyGridFill written_grid(const PropertyRowLayout& layout, const WrittenValues& values, const QString& name)
{
    PropertyGridFill fill;
    fill.selected_name = name;
    fill.writes_texts = true;
    for (int r : kResetRows)
        fill.states[r] = kNormalRowState;
    for (const GridRowSpec& spec : layout.rows) {
        const std::optional<QString> value = written_row_value(spec, values, name);
        if (!value)
            continue;
        fill.rows.append({spec.row, spec.label, *value, spec.editor, spec.options});
        if (spec.locked)
            fill.states[spec.row] = kLockedRowState;
    }
    if (layout.has(kHookPanelLayoutRows))
        apply_panel_layout_rows(values.value(QStringLiteral("布局")), fill.states);
    return fill;
}

}  // namespace qiv
