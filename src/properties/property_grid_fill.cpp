#include "properties/property_grid_fill.h"

#include "common/xml_tree.h"
#include "designer/window_paths.h"
#include "editor/class_library_catalogue.h"
#include "properties/property_rows.h"

namespace qiv {

namespace {

QString window_node(const PropertyGridInput& in) { return window_node_path(in.current_window_name); }

QString component_node(const PropertyGridInput& in)
{
    return component_node_path(in.current_window_name, in.item_name);
}

// The value of one row as the grid shows it.
QString row_value(const GridRowSpec& spec, const XmlTree& tree, const QString& node, const QString& name)
{
    QString stored;
    switch (spec.source) {
    case RowValueSource::ItemName:
        return name;
    case RowValueSource::Fixed:
        return spec.fixed;
    case RowValueSource::NodeText:
        stored = tree.text(node);
        break;
    case RowValueSource::Attribute:
        if (spec.has_default && !tree.has_attribute(node, spec.attribute))
            return spec.default_text;
        stored = tree.attribute(node, spec.attribute);
        break;
    }
    return shown_text(spec.shown, stored);
}

void write_rows(PropertyGridFill& fill, const PropertyRowLayout& layout, const XmlTree& tree,
                const QString& node, const QString& name)
{
    for (const GridRowSpec& spec : layout.rows) {
        fill.rows.append({spec.row, spec.label, row_value(spec, tree, node, name), spec.editor, spec.options});
        if (spec.locked)
            fill.states[spec.row] = kLockedRowState;
    }
}

struct ItemLayout {
    PropertyRowLayout layout;
    QString node;
    QString shown_name;
    QString event_node;
};

ItemLayout window_layout(const PropertyGridInput& in)
{
    const KindRow& window = component_kinds().window_row();
    return {property_row_layout(window), window_node(in), in.current_window_name,
            ClassLibraryCatalogue::class_path(window.type_name.toString(), kWindowKind)};
}

ItemLayout built_in_layout(const PropertyGridInput& in, const KindRow& kind)
{
    return {property_row_layout(kind), component_node(in), in.item_name,
            ClassLibraryCatalogue::class_path(kind.type_name.toString(), kind.kind_id)};
}

// A library component: its library is the kind's record; a kind no library has gives only the
// geometry rows and the class node of the empty name, which names nothing real.
ItemLayout library_layout(const PropertyGridInput& in)
{
    const LibraryKind* library = in.libraries ? in.libraries->by_id(in.selected_component_kind) : nullptr;
    return {library_row_layout(in.selected_component_kind, library), component_node(in), in.item_name,
            ClassLibraryCatalogue::class_path(library ? library->name : QString(), in.selected_component_kind)};
}

}  // namespace

const GridFillRow* PropertyGridFill::row(int number) const
{
    for (const GridFillRow& r : rows)
        if (r.row == number)
            return &r;
    return nullptr;
}

QString PropertyGridFill::value(int number) const
{
    const GridFillRow* r = row(number);
    return r ? r->value : QString();
}

QString PropertyGridFill::label(int number) const
{
    const GridFillRow* r = row(number);
    return r ? r->label : QString();
}

void apply_panel_layout_rows(const QString& layout, QMap<int, GridRowState>& states)
{
    // {row 8 locked, rows 9 and 10 locked} per layout text.
    struct Rule {
        const char16_t* layout;
        bool direction_locked;
        bool counts_locked;
    };
    static constexpr Rule kRules[] = {
        {u"线性布局", false, true},
        {u"表格布局", true, false},
        {u"单帧布局", true, true},
        {u"绝对布局", true, true},
    };
    for (const Rule& rule : kRules) {
        if (layout != QStringView(rule.layout))
            continue;
        states[8] = rule.direction_locked ? kLockedRowState : kNormalRowState;
        states[9] = states[10] = rule.counts_locked ? kLockedRowState : kNormalRowState;
        return;
    }
}

QStringList event_items(const XmlTree& library_tree, const QString& event_node)
{
    QStringList items;
    for (const QString& child : library_tree.child_names(event_node))
        if (library_tree.text(event_node + QLatin1Char('/') + child) == QLatin1String("7"))
            items.append(QStringLiteral("  ") + child);
    return items;
}

PropertyGridFill compute_property_grid_fill(const PropertyGridInput& in)
{
    PropertyGridFill fill;
    fill.selected_name = in.item_name;
    for (int r : kResetRows)
        fill.states[r] = kNormalRowState;

    const int kind = in.selected_component_kind;
    ItemLayout item;
    if (kind == kWindowKind) {
        item = window_layout(in);
    } else if (const KindRow* row = component_kinds().by_id(kind)) {
        item = built_in_layout(in, *row);
    } else if (is_library_kind(kind)) {
        item = library_layout(in);
    } else {
        return fill;  // no such kind: the grid keeps its texts
    }

    static const XmlTree kEmptyTree;
    const XmlTree& windows = in.window_tree ? *in.window_tree : kEmptyTree;
    const XmlTree& library = in.library_tree ? *in.library_tree : kEmptyTree;
    fill.writes_texts = true;
    write_rows(fill, item.layout, windows, item.node, item.shown_name);
    if (item.layout.has(kHookPanelLayoutRows))
        apply_panel_layout_rows(windows.attribute(item.node, QStringLiteral("布局")), fill.states);
    fill.event_items = event_items(library, item.event_node);
    return fill;
}

}  // namespace qiv
