/*
 * Turns a palette choice and a drawn rectangle into a component of the open window.
 * arm_palette_kind leaves the kind in the Designer state, and create_component_from_drawing reads
 * it back with the rubber band and hands both to create_component. That routine picks a free name,
 * adds the node to project.window_tree, makes the design control and fills both from the kind's
 * KindRow, or from the LibraryKind for a class-library component. The refusals come before the
 * control exists, so a failed creation leaves no control behind. finish_creation then updates the
 * selection and calls the sinks that are set.
 */
#include "designer/component_factory.h"

#include "common/xml_tree.h"
#include "designer/component_looks.h"
#include "designer/component_switch_pictures.h"
#include "designer/window_loading.h"
#include "designer/window_paths.h"

namespace qiv {

namespace {

const QString kVersionAttribute = QStringLiteral("版本");

// The look a Copy* creation source reads from the new copy.
LookTarget copied_look(CreationSource source)
{
    // The cases pair a Copy* source with the look it reads. Literal and TypeName have no look and
    // would fall to None; creation_value deals with those two before it comes here.
    switch (source) {
    case CreationSource::CopyFontSize:
        return LookTarget::FontSize;
    case CreationSource::CopyBold:
        return LookTarget::Bold;
    case CreationSource::CopyItalic:
        return LookTarget::Italic;
    case CreationSource::CopyTextColour:
        return LookTarget::TextColour;
    case CreationSource::CopyBackColour:
        return LookTarget::BackColour;
    case CreationSource::CopyPenColour:
        return LookTarget::PenColour;
    case CreationSource::CopyPenWidth:
        return LookTarget::PenWidth;
    case CreationSource::CopyPenType:
        return LookTarget::PenType;
    default:
        return LookTarget::None;
    }
}

// The first value of a property: a literal or what the new copy carries from its template.
QString creation_value(const PropertyRow& p, const DesignControl& c, const QString& type_name)
{
    switch (p.creation) {
    case CreationSource::Literal:
        return p.creation_value.toString();
    case CreationSource::TypeName:
        return type_name;
    default:
        // A look that yields no text becomes an empty string, so the attribute is still written
        // and keeps its place in the order.
        return look_value_text(c, copied_look(p.creation)).value_or(QString());
    }
}

QString default_node_text(const KindRow& row, const CreationSettings& settings)
{
    // The hook wins over the row's own text: 超级链接框 takes the address from the settings, while 编辑框
    // takes the text its row names.
    return row.has(kHookDefaultLinkAddress) ? settings.default_link_address : row.node_text.toString();
}

void add_attribute(XmlTree& tree, const QString& node, const QString& name, const QString& value)
{
    tree.add_attribute(node, name, value);
}

// Takes the rectangle from the control after placement, not from the raw band. A click at (10, 20)
// without dragging is therefore stored as 左边 10, 顶边 20, 宽度 80 and 高度 32.
void write_geometry(XmlTree& tree, const QString& node, const QRect& g)
{
    add_attribute(tree, node, QStringLiteral("左边"), QString::number(g.left()));
    add_attribute(tree, node, QStringLiteral("顶边"), QString::number(g.top()));
    add_attribute(tree, node, QStringLiteral("宽度"), QString::number(g.width()));
    add_attribute(tree, node, QStringLiteral("高度"), QString::number(g.height()));
}

void write_kind_attributes(XmlTree& tree, const QString& node, const KindRow& row, const DesignControl& c)
{
    for (const PropertyRow& p : row.properties) {
        // The node text was already given to add_child; writing it here would store it a second
        // time, as an attribute named after its grid label.
        if (p.binding == Binding::NodeText)
            continue;
        add_attribute(tree, node, p.attribute.toString(), creation_value(p, c, row.type_name.toString()));
    }
}

void emit_line(const CreationSinks& sinks, const QString& line)
{
    if (sinks.output)
        sinks.output(line);
}

// 版本 of the library's node in the class-library tree, "1.0" (and set so) when it has none.
QString library_version(XmlTree* library_tree, const QString& library_name)
{
    const QString fallback = QStringLiteral("1.0");
    if (!library_tree)
        return fallback;
    const QString path = QStringLiteral("类库/") + library_name + QStringLiteral("类库");
    if (library_tree->has_attribute(path, kVersionAttribute))
        return library_tree->attribute(path, kVersionAttribute);
    // Storing the fallback means that drawing a component can change the class-library tree as
    // well as the window tree. With a null tree the same "1.0" is returned and nothing is stored.
    library_tree->put_attribute(path, kVersionAttribute, fallback);
    return fallback;
}

// Custom attributes follow 版本, with empty values. A name that cannot be stored (no XML name,
// or the name of an attribute the node already has) would corrupt the node: it is left out with
// a line in the output pane, and loading and the write-back leave it out the same way.
void write_custom_attributes(XmlTree& tree, const QString& node, const LibraryKind& library,
                             const CreationSinks& sinks)
{
    for (const CustomProperty& p : library.custom) {
        switch (p.check) {
        case CustomNameCheck::Usable:
            add_attribute(tree, node, p.name, QString());
            break;
        case CustomNameCheck::NotAnXmlName:
            // Both names go into one arg call, which replaces the places in a single pass. With
            // two chained calls, a "%2" inside the library name would be taken for a place to
            // fill.
            emit_line(sinks, QStringLiteral("类库“%1”的自定义属性名称“%2”不是有效的属性名，已忽略该属性。")
                                 .arg(library.name, p.name));
            break;
        case CustomNameCheck::Taken:
            emit_line(sinks, QStringLiteral("类库“%1”的自定义属性名称“%2”与组件已有的属性重名，已忽略该属性。")
                                 .arg(library.name, p.name));
            break;
        }
    }
}

void finish_creation(Project& project, Designer& designer, const DesignControl& c,
                     const CreationSinks& sinks)
{
    // The item has to be added before select_last_combo_item runs further down, because that call
    // selects whatever stands last at that time.
    if (sinks.add_combo_item)
        sinks.add_combo_item(c.name(), c.kind_id(), c.control_id());
    project.project_modified = true;
    // One arming makes one component: the next drawing has to go through arm_palette_kind again.
    designer.palette_draw_mode = false;
    designer.selected_component_kind = c.kind_id();
    designer.selected_component_hwnd = c.control_id();
    designer.selected_component_name = c.name();
    designer.set_current_design_control(c.kind_id(), c.control_id());
    if (sinks.place_selection_handles)
        sinks.place_selection_handles(c.geometry());
    designer.rubber_band_active = false;
    if (sinks.end_drawing)
        sinks.end_drawing();
    if (sinks.select_last_combo_item)
        sinks.select_last_combo_item();
    // The grid is filled last, when the selected_component_* fields and the combo already point to
    // the new component.
    if (sinks.fill_property_grid)
        sinks.fill_property_grid();
}

CreationResult failure(const QString& error)
{
    CreationResult result;
    result.error = error;
    return result;
}

}  // namespace

QRect placed_rectangle(const QRect& band)
{
    // Both sides must be zero for the default size; a band of 0 x 40 is returned as it is.
    if (band.width() == 0 && band.height() == 0)
        return QRect(band.left(), band.top(), 80, 32);
    return band;
}

QString free_component_name(const XmlTree& window_tree, const QString& window_name, const QString& prefix)
{
    const QString parent = components_node_path(window_name);
    // Counts up from 1 and stops at the first gap: with 按钮1 and 按钮3 in the window the result is
    // 按钮2, so the number of a removed component is used again.
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        if (!window_tree.exists(parent + QLatin1Char('/') + candidate))
            return candidate;
    }
}

bool arm_palette_kind(Designer& designer, int kind, const CreationSinks& sinks, const QString& library_name)
{
    if (kind <= 0) {
        disarm_palette(designer);
        return false;
    }
    // by_id knows the built-in kinds only, so row is null for a library kind and the
    // one-per-window test does not apply to it.
    const KindRow* row = component_kinds().by_id(kind);
    if (row && row->one_per_window && designer.has_design_control_of_kind(kind)) {
        if (sinks.message_box)
            sinks.message_box(kOnePerWindowMessage);
        return false;
    }
    designer.palette_draw_mode = true;
    designer.palette_kind = kind;
    if (is_library_kind(kind))
        designer.palette_library_name = library_name;
    return true;
}

void disarm_palette(Designer& designer)
{
    // palette_kind keeps its old value; create_component_from_drawing looks at palette_draw_mode
    // to decide whether that value counts.
    designer.palette_draw_mode = false;
    designer.rubber_band_active = false;
}

TagFields default_tag_fields(const KindRow& row, const DesignControl& control, const QString& node_text)
{
    TagFields fields;
    // The list gets its full length first, since the properties do not come in field order. For a
    // new 按钮, 可用 lands in field 1 and the caption in field 2, which gives 真, 按钮, three empty
    // fields, 255 and 真.
    for (int i = 0; i < row.tag_field_count(); ++i)
        fields.append(QString());
    for (const PropertyRow& p : row.properties) {
        if (p.tag_field <= 0)
            continue;
        QString value = p.binding == Binding::NodeText ? node_text
                                                       : creation_value(p, control, row.type_name.toString());
        // The tag holds the code of the picture mode, while write_kind_attributes stores the full
        // text in the node.
        if (p.converter == Converter::PictureMode)
            value = picture_mode_code(value);
        fields[p.tag_field - 1] = value;
    }
    return fields;
}

CreationResult create_component(Project& project, Designer& designer, const CreationRequest& request,
                                const CreationSettings& settings, const CreationSinks& sinks)
{
    const bool library_kind = is_library_kind(request.kind);
    const KindRow* row = library_kind ? &component_kinds().library_row() : component_kinds().by_id(request.kind);
    // A library record of another kind would give the tag a kind id the control does not have.
    if (!row || (library_kind && (!request.library || request.library->kind_id != request.kind)))
        return failure(QStringLiteral("unknown component kind %1").arg(request.kind));
    if (row->one_per_window && designer.has_design_control_of_kind(request.kind)) {
        if (sinks.message_box)
            sinks.message_box(kOnePerWindowMessage);
        return failure(kOnePerWindowMessage);
    }
    XmlTree& tree = project.window_tree;
    const QString parent = components_node_path(request.window_name);
    // Up to this point neither the tree nor the designer has been changed, so the early returns
    // have nothing to undo.
    if (!tree.exists(parent))
        return failure(QStringLiteral("window %1 has no component list").arg(request.window_name));

    const QString type_name = library_kind ? request.library->name : row->type_name.toString();
    const QString name = free_component_name(tree, request.window_name, type_name);
    const QString node_text = library_kind ? QString() : default_node_text(*row, settings);
    // The node is added before the control is made, so a name the tree refuses ends the creation
    // without a stray control on the design surface.
    if (!tree.add_child(parent, name, node_text, row->node_text_protected)) {
        emit_line(sinks, QStringLiteral("组件名称“%1”不能作为窗口树的节点名，组件未创建。").arg(name));
        return failure(QStringLiteral("cannot add node %1").arg(name));
    }
    const QString node = parent + QLatin1Char('/') + name;

    DesignControl& c = designer.add_control(request.kind, row->look);
    c.set_name(name);
    c.set_geometry(placed_rectangle(request.band));
    c.set_visible(true);
    write_geometry(tree, node, c.geometry());

    if (library_kind) {
        const LibraryKind& library = *request.library;
        apply_library_look(c, library);
        c.set_tag_fields(library.new_tag());
        add_attribute(tree, node, QStringLiteral("类型"), library.name);
        add_attribute(tree, node, kVersionAttribute, library_version(settings.library_tree, library.name));
        write_custom_attributes(tree, node, library, sinks);
    } else {
        if (row->tag_mode != TagMode::None)
            c.set_tag_fields(default_tag_fields(*row, c, node_text));
        // The pictures have to be in the project's work folder before apply_loaded_look runs below
        // with that same folder.
        if (row->has(kHookSwitchPictures))
            write_missing_switch_pictures(project.project_work_folder);
        // Copy* values are read from the control here, while it still has the look of its
        // template. The node must be complete before read_kind_values reads it back in the next
        // step.
        write_kind_attributes(tree, node, *row, c);
        // The new copy takes the look its node gives through the routine loading uses, so a
        // component looks the same when drawn and when its window is opened again.
        apply_loaded_look(c, *row, read_kind_values(tree, node, *row), project.project_work_folder);
    }
    finish_creation(project, designer, c, sinks);

    CreationResult result;
    result.created = true;
    result.control_id = c.control_id();
    result.name = name;
    return result;
}

CreationResult create_component_from_drawing(Project& project, Designer& designer,
                                             const LibraryKind* library,
                                             const CreationSettings& settings, const CreationSinks& sinks)
{
    if (!designer.palette_draw_mode)
        return failure(QStringLiteral("drawing is not armed"));
    CreationRequest request;
    request.window_name = project.current_window_name;
    request.kind = designer.palette_kind;
    request.band = designer.rubber_band_rect;
    request.library = library;
    CreationResult result = create_component(project, designer, request, settings, sinks);
    // After a success finish_creation has already ended the drawing. A refused creation never
    // reaches it, so the armed state and the overlay are cleared here.
    if (!result.created) {
        disarm_palette(designer);
        if (sinks.end_drawing)
            sinks.end_drawing();
    }
    return result;
}

}  // namespace qiv
