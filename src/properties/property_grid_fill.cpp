/*
 * Works out what the property grid and the event list show for the selected item.
 * compute_property_grid_fill starts from the reset states, picks a layout by kind, and lets
 * fill_grid_rows read the item's node through NodeValues. Row states gather in one map where later
 * writes win: the reset first, then the layout's locks, then the panel rule. The event names are
 * read last, from the class node in the library tree.
 */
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

// The selected item's node in the windows' tree, as the rows read it: the node has its text
// always (empty when it has none), an attribute only when it is there.
struct NodeValues {
    // Both members are references, so the tree and the path must outlive this object;
    // compute_property_grid_fill keeps the path in its local item until the rows are written.
    const XmlTree& tree;
    const QString& node;
    // Since the node text always counts as present, a row read from it never falls back to a
    // default text.
    bool has(const QString& key) const { return key == node_text_key() || tree.has_attribute(node, key); }
    QString value(const QString& key) const
    {
        return key == node_text_key() ? tree.text(node) : tree.attribute(node, key);
    }
};

// The three texts share one type and are filled by position below, so a swapped order would still
// compile.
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

// The pointer leads into rows and is valid only until that list changes. A row not written gives
// nullptr, which value() and label() turn into an empty text.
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

PropertyGridFill reset_grid_fill(const QString& selected_name)
{
    PropertyGridFill fill;
    fill.selected_name = selected_name;
    // Normal states are entered explicitly because applying a fill sets only the rows found in
    // states; a lock left by the item shown before would otherwise stay.
    for (int r : kResetRows)
        fill.states[r] = kNormalRowState;
    return fill;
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
        // Normal is written as well as locked, so an earlier entry for these rows is replaced
        // either way. 表格布局 locks row 8 and opens rows 9 and 10; 线性布局 does the reverse.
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
    // The two leading blanks are part of each item, so they must come off before the name is used
    // as a tree path again.
    return items;
}

PropertyGridFill compute_property_grid_fill(const PropertyGridInput& in)
{
    // selected_name is taken from item_name for a window too, although its name row shows
    // current_window_name.
    PropertyGridFill fill = reset_grid_fill(in.item_name);
    const int kind = in.selected_component_kind;
    ItemLayout item;
    // The window kind is tested first, then the built-in table, then the library kinds. What is
    // left returns with writes_texts still false and only the reset states set.
    if (kind == kWindowKind) {
        item = window_layout(in);
    } else if (const KindRow* row = component_kinds().by_id(kind)) {
        item = built_in_layout(in, *row);
    } else if (is_library_kind(kind)) {
        item = library_layout(in);
    } else {
        return fill;  // no such kind: the grid keeps its texts
    }

    // Takes the place of a tree that was not given, so the fill still runs: no attribute is found,
    // and rows with a default text show it.
    static const XmlTree kEmptyTree;
    const XmlTree& windows = in.window_tree ? *in.window_tree : kEmptyTree;
    const XmlTree& library = in.library_tree ? *in.library_tree : kEmptyTree;
    fill_grid_rows(fill, item.layout, item.shown_name, NodeValues{windows, item.node}, UnstoredRow::Default);
    fill.event_items = event_items(library, item.event_node);
    return fill;
}

}  // namespace qiv
