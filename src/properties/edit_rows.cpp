/*
 * Carries the grid's texts over to the design controls and the design surface. Both component
 * functions set the geometry from rows 1 to 4 first. Built-in kinds then collect their rows from 5
 * on through edited_value into one list that serves both the look and the tag, whereas library
 * components only get new tag fields.
 */
#include "properties/edit_rows.h"

#include "designer/colour_text.h"
#include "designer/component_looks.h"
#include "designer/display_limits.h"
#include "properties/property_rows.h"
#include "properties/write_back.h"

namespace qiv {

namespace {

const QString kTrue = QStringLiteral("真");
const QString kFalse = QStringLiteral("假");

// The sizes the 高级列表框 keeps as "0" when they are left blank.
bool is_blank_zero_size(QStringView attribute)
{
    return attribute == u"图片宽度" || attribute == u"图片高度" || attribute == u"按钮宽度" || attribute == u"按钮高度";
}

}  // namespace

QString edited_value(const KindRow& kind, const PropertyRow& property, const QString& text)
{
    QString v = stored_from_shown(property.shown, text);
    switch (property.edited) {
    case EditedAs::AsTyped:
        break;
    case EditedAs::TrueOrFalse:
        // A text that is neither word falls to the rule's default: "abc" becomes 假 here and 真
        // under the opposite rule below.
        v = v == kTrue ? kTrue : kFalse;
        break;
    case EditedAs::FalseOrTrue:
        v = v == kFalse ? kFalse : kTrue;
        break;
    }
    // Runs after the edit rule and counts spaces as blank, so "  " for 图片宽度 becomes "0".
    if (kind.has(kHookBlankSizesZero) && is_blank_zero_size(property.attribute) && v.trimmed().isEmpty())
        v = QStringLiteral("0");
    return v;
}

QRect edited_geometry(const GridValue& value)
{
    return displayed_geometry(stored_integer(value(1)), stored_integer(value(2)), stored_integer(value(3)),
                              stored_integer(value(4)));
}

void apply_component_rows(DesignControl& control, const KindRow& kind, const GridValue& value,
                          const QString& work_folder)
{
    control.set_geometry(edited_geometry(value));
    LoadedValues values;
    for (const PropertyRow& p : kind.properties) {
        if (p.grid_row < 5)
            continue;
        values.append({&p, edited_value(kind, p, value(p.grid_row))});
    }
    apply_loaded_look(control, kind, values, work_folder);
    if (kind.tag_mode != TagMode::None)
        control.set_tag_fields(loaded_tag_fields(kind, values));
}

void apply_library_rows(DesignControl& control, const GridValue& value)
{
    control.set_geometry(edited_geometry(value));
    // The last field is carried over from the old tag: {a, id} becomes {row 5, id} and {a, b, id}
    // becomes {row 5, row 6, id}.
    const TagFields old = control.tag_fields();
    if (old.size() == 2)
        control.set_tag_fields({value(5), old.at(1)});
    else if (old.size() == 3)
        control.set_tag_fields({value(5), value(6), old.at(2)});
}

void apply_window_rows(WindowSurfaceState& surface, const GridValue& value)
{
    surface.caption = value(5);
    surface.grid_back_colour = parse_colour_text(value(6));
    // The tag takes rows 7 and 9; row 8 between them is the scaling choice.
    surface.tag = TagFields{value(7), value(9)};
    surface.picture_scaled = value(8) == QStringLiteral("1缩放图片");
}

}  // namespace qiv
