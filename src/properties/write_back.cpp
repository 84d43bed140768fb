#include "properties/write_back.h"

#include <algorithm>
#include <optional>

#include "common/xml_tree.h"
#include "designer/component_looks.h"
#include "properties/property_rows.h"
#include "properties/write_back_parts.h"

namespace qiv {

namespace {

const QString kTrue = QStringLiteral("真");

// A tag field as the node stores it: only the picture box's display code is turned into text.
QString stored_from_field(const PropertyRow& p, const QString& field)
{
    return p.converter == Converter::PictureMode ? picture_mode_text(field) : field;
}

// What a tag-held property is stored with when the tag does not have the kind's layout, in the
// tag's own form: the row's own fallback, else the value a new component starts with.
QString fallback_field(const KindRow& kind, const PropertyRow& p)
{
    if (p.has_fallback)
        return p.fallback.toString();
    if (p.binding == Binding::NodeText)
        return kind.node_text.toString();
    const QString value = p.creation_value.toString();
    return p.converter == Converter::PictureMode ? picture_mode_code(value) : value;
}

const PropertyRow* field_property(const KindRow& kind, int field)
{
    for (const PropertyRow& p : kind.properties)
        if (p.tag_field == field)
            return &p;
    return nullptr;
}

// The value of every tag field of the kind (1-based field n at n - 1), or nothing when the
// kind stores no field from this tag. The tag is a list, so a value holding "|" or an empty
// last value is still one field and never makes the others fall back.
std::optional<QStringList> resolved_fields(const KindRow& kind, const TagFields& tag)
{
    const int count = kind.tag_field_count();
    QStringList values;
    if (count == 0)
        return values;
    if (kind.tag_mode == TagMode::Whole) {
        const PropertyRow* p = field_property(kind, 1);
        const QString whole = tag.value(0);
        values.append(whole.isEmpty() && p && p->has_empty_value ? p->empty_value.toString() : whole);
        return values;
    }
    const bool layout_matches = tag.size() == count;
    if (kind.tag_read_back == TagReadBack::AllOrNothing && !layout_matches)
        return std::nullopt;
    for (int field = 1; field <= count; ++field) {
        const bool from_tag = kind.tag_read_back == TagReadBack::Positional ? field <= tag.size() : layout_matches;
        const PropertyRow* p = field_property(kind, field);
        values.append(from_tag ? tag.at(field - 1) : (p ? fallback_field(kind, *p) : QString()));
    }
    return values;
}

QString property_key(const PropertyRow& p)
{
    return p.binding == Binding::NodeText ? node_text_key() : p.attribute.toString();
}

const PropertyRow* property_shown_as(const KindRow& kind, LookTarget look)
{
    for (const PropertyRow& p : kind.properties)
        if (p.look == look)
            return &p;
    return nullptr;
}

void redraw_preview(const KindRow& kind, DesignControl& c, const WrittenValues& values)
{
    const PropertyRow* caption = property_shown_as(kind, LookTarget::Caption);
    const QString caption_text = caption ? values.value(property_key(*caption)) : QString();
    if (kind.has(kHookCentredCaption) && caption) {
        c.set_caption(caption_text);
        place_centred_caption(c);
    }
    if ((kind.has(kHookRadioMark) || kind.has(kHookCheckMark)) && caption) {
        // The selected mark for exactly "真", then the caption beside it.
        const PropertyRow* selected = property_shown_as(kind, LookTarget::ChoiceMark);
        c.set_caption(caption_text);
        place_choice_mark(c, choice_mark(kind, selected && values.value(property_key(*selected)) == kTrue));
    }
}

// The kind's properties in the order the write-back writes them.
QList<const PropertyRow*> write_order(const KindRow& kind)
{
    QList<const PropertyRow*> order;
    for (const PropertyRow& p : kind.properties)
        order.append(&p);
    if (kind.write_back_order.empty())
        return order;
    const auto rank = [&kind](const PropertyRow* p) {
        for (std::size_t i = 0; i < kind.write_back_order.size(); ++i)
            if (kind.write_back_order[i] == p->attribute)
                return int(i);
        return int(kind.write_back_order.size());
    };
    std::stable_sort(order.begin(), order.end(), [&rank](const PropertyRow* a, const PropertyRow* b) { return rank(a) < rank(b); });
    return order;
}

}  // namespace

void WrittenValues::set(const QString& key, const QString& value)
{
    if (!values.contains(key))
        order.append(key);
    values.insert(key, value);
}

void write_geometry_values(WrittenValues& values, const QRect& g)
{
    values.set(QStringLiteral("左边"), QString::number(g.left()));
    values.set(QStringLiteral("顶边"), QString::number(g.top()));
    values.set(QStringLiteral("宽度"), QString::number(g.width()));
    values.set(QStringLiteral("高度"), QString::number(g.height()));
}

WrittenValues component_write_back_values(const KindRow& kind, const DesignControl& control)
{
    WrittenValues values;
    write_geometry_values(values, control.geometry());
    const std::optional<QStringList> fields = resolved_fields(kind, control.tag_fields());
    for (const PropertyRow* property : write_order(kind)) {
        const PropertyRow& p = *property;
        if (p.binding == Binding::TypeName)
            continue;  // 类型 is the creation's and never changes
        if (p.tag_field > 0) {
            if (fields)
                values.set(property_key(p), stored_from_field(p, fields->value(p.tag_field - 1)));
            continue;
        }
        if (const std::optional<QString> v = held_look_text(control, kind, p.look))
            values.set(property_key(p), *v);
    }
    return values;
}

bool store_written_values(XmlTree& tree, const QString& node, const WrittenValues& values, bool text_as_cdata)
{
    if (!tree.exists(node))
        return false;
    bool ok = true;
    for (const QString& key : values.order) {
        if (key == node_text_key())
            ok = tree.set_text(node, values.value(key), text_as_cdata) && ok;
        else
            ok = tree.put_attribute(node, key, values.value(key)) && ok;
    }
    return ok;
}

namespace {

WriteBackResult write_back_built_in(Project& project, const KindRow& kind, DesignControl& control, const QString& name)
{
    WriteBackResult result;
    const WrittenValues values = component_write_back_values(kind, control);
    XmlTree& tree = project.window_tree;
    const QString node = component_node_path(project.current_window_name, name);
    // Keep the text's stored form: protected where creation made it so or the file has it so.
    const bool cdata = kind.node_text_protected || tree.text_is_cdata(node);
    if (!store_written_values(tree, node, values, cdata)) {
        result.error = QStringLiteral("component node %1 cannot be written").arg(node);
        return result;
    }
    result.written = true;
    redraw_preview(kind, control, values);
    result.grid = written_grid(property_row_layout(kind), values, name);
    return result;
}

}  // namespace

WriteBackResult write_back_selection(Project& project, Designer& designer, const WriteBackInput& input)
{
    designer.selected_component_name = input.combo_item_text;
    const int kind = designer.selected_component_kind;
    WriteBackResult result;
    if (kind == kWindowKind) {
        result = write_back_window(project, input.surface);
    } else {
        const KindRow* row = component_kinds().by_id(kind);
        DesignControl* control = designer.current_design_control(kind);
        if ((!row && !is_library_kind(kind)) || !control) {
            result.error = QStringLiteral("no design control of kind %1 is selected").arg(kind);
            return result;
        }
        result = row ? write_back_built_in(project, *row, *control, input.combo_item_text)
                     : write_back_library_component(project, *control, kind, input.combo_item_text, input);
    }
    result.grid.selected_name = input.combo_item_text;
    return result;
}

}  // namespace qiv
