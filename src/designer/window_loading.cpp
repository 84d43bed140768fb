/*
 * Fills the designer from the current window's nodes in the project's window tree.
 * open_window_in_designer first empties the surface, the combo and the control list, then reads
 * the window's own attributes, binds its code module and loads the component nodes one by one.
 * load_design_control looks a type up among the built-in kinds first and among the installed
 * libraries second. Reading can also write: an absent attribute that has a default is added to the
 * tree on the way. The shell is reached through optional callbacks, so the model side runs without
 * them.
 */
#include "designer/window_loading.h"

#include <QStringEncoder>
#include <QVarLengthArray>
#include <pugixml.hpp>

#include "common/xml_tree.h"
#include "designer/colour_text.h"
#include "designer/component_looks.h"
#include "designer/display_limits.h"
#include "designer/picture_painting.h"
#include "designer/window_paths.h"

namespace qiv {

namespace {

// Names the window attribute that links a window to its code module; an empty value means the
// window has none yet.
const QString kCodeAttribute = QStringLiteral("代码");

QString window_path(const Project& project) { return window_node_path(project.current_window_name); }

// Runs a callback if it is set and drops its result. Hooks whose result is needed, such as
// create_document, are tested where they are called and yield 0 when absent.
template <typename F, typename... A>
void call(const F& f, A&&... args)
{
    if (f)
        f(std::forward<A>(args)...);
}

// An attribute name as the tree stores it, made on the stack: a window's open reads a few
// dozen names per component, and a heap copy of each would cost more than the look-up.
class Utf8Name {
public:
    explicit Utf8Name(QStringView name)
    {
        QStringEncoder encoder(QStringConverter::Utf8);
        // requiredSpace gives an upper bound, not the exact length, so the terminator goes where
        // appendToBuffer stopped. The extra byte leaves room for it even when the bound is
        // reached.
        m_bytes.resize(encoder.requiredSpace(name.size()) + 1);
        char* end = encoder.appendToBuffer(m_bytes.data(), name);
        *end = '\0';
    }
    // Valid only as long as this object. The callers use a temporary, which lives until the
    // attribute look-up in the same expression has finished.
    const char* data() const { return m_bytes.constData(); }

private:
    // A name whose upper bound and terminator fit in 96 bytes stays on the stack; for a longer one
    // the array allocates by itself.
    QVarLengthArray<char, 96> m_bytes;
};

// One component node, found once: a window holds hundreds of siblings, and finding the node
// by its path again for every attribute would cost a walk through them each time.
class NodeReader {
public:
    // Keeps a reference to the tree and a handle into it, so a reader must not outlive the tree or
    // the removal of its node.
    NodeReader(XmlTree& tree, const QString& path) : m_tree(tree), m_path(path), m_node(tree.node(path)) {}

    QString text() const { return m_tree.text(m_path); }
    QString attribute(QStringView name) const
    {
        // pugixml gives an empty string for a missing attribute, so missing and empty look the
        // same here. Where the difference matters, use read_with_default.
        return QString::fromUtf8(m_node.attribute(Utf8Name(name).data()).value());
    }
    // A missing attribute with a default takes it and is written at once.
    QString read_with_default(QStringView name, const QString& fallback)
    {
        // Tests the attribute itself, not its value: one that is present but empty stays empty and
        // does not take the default.
        if (const pugi::xml_attribute a = m_node.attribute(Utf8Name(name).data()))
            return QString::fromUtf8(a.value());
        m_tree.add_attribute(m_path, name.toString(), fallback);
        return fallback;
    }

private:
    XmlTree& m_tree;
    QString m_path;
    pugi::xml_node m_node;
};

// For a single read: each call finds the node again. Code that reads many attributes of one node
// keeps a NodeReader instead.
QString read_with_default(XmlTree& tree, const QString& node, const QString& name, const QString& fallback)
{
    return NodeReader(tree, node).read_with_default(name, fallback);
}

// Type-name properties are passed over because the type has already chosen the row. The pointer
// leads into row.properties, so the row must outlive it.
const PropertyRow* property_for_load(const KindRow& row, QStringView name)
{
    for (const PropertyRow& p : row.properties)
        if (p.attribute == name && p.binding != Binding::TypeName)
            return &p;
    return nullptr;
}

// A row's load_order, when given, decides both the order and the choice. With properties a, b, c
// and load_order b, a, x the result is b, a: x has no property and is dropped, and c is not
// loaded. Without a load_order the properties come in table order.
QList<const PropertyRow*> load_sequence(const KindRow& row)
{
    QList<const PropertyRow*> order;
    if (!row.load_order.empty()) {
        for (QStringView name : row.load_order)
            if (const PropertyRow* p = property_for_load(row, name))
                order.append(p);
        return order;
    }
    for (const PropertyRow& p : row.properties)
        if (p.binding != Binding::TypeName)
            order.append(&p);
    return order;
}


// The step shared by built-in and library kinds. The caller adds the look and the tag afterwards,
// since these depend on the kind.
DesignControl& place_new_control(Designer& designer, int kind, const KindRow& row, const QString& name,
                                 const QRect& geometry)
{
    DesignControl& c = designer.add_control(kind, row.look);
    c.set_name(name);
    c.set_geometry(geometry);
    c.set_visible(true);
    return c;
}

// A class-library component: its library's design icon and the tag of its custom values and
// kind. A custom value whose name cannot be stored is neither read nor added: its field stays
// empty, as it is when the component is drawn.
DesignControl& load_library_control(XmlTree& tree, const QString& node, Designer& designer,
                                    const LibraryKind& library, const QString& name, const QRect& geometry)
{
    // The kind id is the library's own, while the look starts from the one row that all library
    // kinds share.
    DesignControl& c = place_new_control(designer, library.kind_id, component_kinds().library_row(), name, geometry);
    apply_library_look(c, library);
    TagFields tag = library.new_tag();
    NodeReader reader(tree, node);
    // The index counts in library.custom and in the tag alike, so a skipped property keeps its
    // place and the fields after it do not shift.
    for (int field = 0; field < library.custom.size(); ++field)
        if (const CustomProperty* p = library.stored_property(field))
            tag[field] = reader.read_with_default(p->name, QString());
    c.set_tag_fields(tag);
    return c;
}

// The background colour is read without a default, so a missing one is not added to the node; the
// other three attributes are.
void read_window_attributes(XmlTree& tree, const QString& node, WindowDesign& w)
{
    w.caption = tree.text(node);
    const QString back_colour = tree.attribute(node, QStringLiteral("背景颜色"));
    const QString picture = read_with_default(tree, node, QStringLiteral("背景图片"), QString());
    const QString mode = read_with_default(tree, node, QStringLiteral("显示方式"), QStringLiteral("1缩放图片"));
    const QString scroll = read_with_default(tree, node, QStringLiteral("可否滚动"), QStringLiteral("假"));
    w.back_colour = parse_colour_text(back_colour);
    w.picture_stretched = mode == QStringLiteral("1缩放图片");
    // The order counts: dress_window takes the picture name back from field 0. The display mode
    // lives in picture_stretched and is not part of the tag.
    w.tag = TagFields{picture, scroll};
}

// Must run after read_window_attributes, because the background picture is looked up by the name
// that call put into the tag.
void dress_window(const Project& project, WindowDesign& w)
{
    const XmlTree& tree = project.window_tree;
    const QString node = window_path(project);
    const QString& work = project.project_work_folder;
    w.look = read_project_look(project.project_ini_path());
    w.icon = read_picture_bytes(work + QStringLiteral("/res/drawable/icon.png"));
    w.back_picture = read_picture_bytes(find_design_picture_file(work, w.tag.value(0)));
    const int width = stored_integer(tree.attribute(node, QStringLiteral("宽度")));
    const int height = stored_integer(tree.attribute(node, QStringLiteral("高度")));
    // The caption is laid out for the window's own width: the width the title bar had before
    // would size it for the previous window.
    w.frame = compute_frame_layout(w.look, width, height, width);
}

void load_components(Project& project, Designer& designer, const WindowLoadEnvironment& environment)
{
    const QString components = components_node_path(project.current_window_name);
    const QStringList names = project.window_tree.child_names(components);
    // Children placeholder, A, B load A and then B, so controls are made from the bottom of the
    // stack upwards. An empty list, or one with the placeholder alone, loads nothing.
    for (int k = 1; k < names.size(); ++k) {  // the first child is the placeholder
        const NodeReader node(project.window_tree, components + QLatin1Char('/') + names.at(k));
        const QRect geometry = displayed_geometry(stored_integer(node.attribute(QStringLiteral("左边"))),
                             stored_integer(node.attribute(QStringLiteral("顶边"))),
                             stored_integer(node.attribute(QStringLiteral("宽度"))),
                             stored_integer(node.attribute(QStringLiteral("高度"))));
        // The result is ignored on purpose: a component of unknown type gives nullptr, and the
        // loop goes on with the next one.
        load_design_control(project, designer, environment, names.at(k), node.attribute(QStringLiteral("类型")),
                            geometry);
    }
}

}  // namespace

// The result has one entry per property of the load sequence, in that order. An absent attribute
// without a load default still gets an entry, with an empty value, and is not written to the node.
LoadedValues read_kind_values(XmlTree& tree, const QString& node, const KindRow& row)
{
    LoadedValues values;
    NodeReader reader(tree, node);
    for (const PropertyRow* p : load_sequence(row)) {
        LoadedValue v{p, {}};
        // Tested first, so a property bound to the node's text is never added as an attribute,
        // even if it has a load default.
        if (p->binding == Binding::NodeText)
            v.value = reader.text();
        else if (p->has_load_default)
            v.value = reader.read_with_default(p->attribute, p->load_default.toString());
        else
            v.value = reader.attribute(p->attribute);
        values.append(v);
    }
    return values;
}

DesignControl* load_design_control(Project& project, Designer& designer, const WindowLoadEnvironment& environment,
                                   const QString& name, const QString& type_name, const QRect& geometry)
{
    XmlTree& tree = project.window_tree;
    const QString node = component_node_path(project.current_window_name, name);
    DesignControl* made = nullptr;
    // Built-in kinds win: a library kind with the same type name is not reached.
    if (const KindRow* row = component_kinds().by_type_name(type_name)) {
        const LoadedValues values = read_kind_values(tree, node, *row);
        DesignControl& c = place_new_control(designer, row->kind_id, *row, name, geometry);
        apply_loaded_look(c, *row, values, project.project_work_folder);
        if (row->tag_mode != TagMode::None)
            c.set_tag_fields(loaded_tag_fields(*row, values));
        made = &c;
    } else if (const LibraryKind* library = environment.libraries ? environment.libraries->by_name(type_name) : nullptr) {
        made = &load_library_control(tree, node, designer, *library, name, geometry);
    }
    // Comes last because the item carries the control id, which exists once the control is made. A
    // node of unknown type gets no item.
    if (made)
        call(environment.sinks.add_combo_item, name, made->kind_id(), made->control_id());
    return made;
}

// Ends in one of three ways: the module is made or made again, its document is shown, or nothing
// changes because the editor shows it already. A window 窗口1 with no module gets the name 窗口1代码 and
// the node 代码/窗口1代码.
void bind_window_code_module(Project& project, const CodeModuleHooks& code)
{
    XmlTree& window_tree = project.window_tree;
    XmlTree& code_tree = project.code_tree;
    const QString window_node = window_path(project);
    QString module = window_tree.attribute(window_node, kCodeAttribute);
    const bool fresh = module.isEmpty();
    if (fresh)
        module = project.current_window_name + QStringLiteral("代码");
    project.current_code_module_name = module;
    const QString module_node = QStringLiteral("代码/") + module;
    quintptr document = project.module_documents.value(module, 0);
    if (fresh || !code_tree.exists(module_node)) {
        // A new module, or one the code tree has lost: made again, keeping a document the
        // project still holds for that name.
        if (!document) {
            // Without the hook the document is 0, and 0 is stored under the name. A later call
            // reads that as no document and asks again.
            document = code.create_document ? code.create_document() : 0;
            project.module_documents.insert(module, document);
        }
        // A fresh name may meet a node that is already there; the node is then kept and only
        // linked to this window.
        if (!code_tree.exists(module_node))
            code_tree.add_child(QStringLiteral("代码"), module, QStringLiteral("代码"));
        code_tree.put_attribute(module_node, QStringLiteral("窗口"), project.current_window_name);
        // reset_document_state takes no document, so the module's own must be shown before it is
        // called.
        call(code.set_document, document);
        code_tree.put_attribute(module_node, QStringLiteral("指针"), QString::number(document));
        window_tree.put_attribute(window_node, kCodeAttribute, module);
        call(code.add_module_tree_item, module);
        call(code.reset_document_state);
        return;
    }
    if (!document) {
        document = code.create_document ? code.create_document() : 0;
        project.module_documents.insert(module, document);
    }
    // A document that is already shown is left alone, since the reset would empty its undo
    // history.
    const quintptr shown = code.current_document ? code.current_document() : 0;
    if (document == shown)
        return;
    call(code.set_document, document);
    call(code.reset_document_state);
}

WindowDesign open_window_in_designer(Project& project, Designer& designer, const WindowLoadEnvironment& environment,
                                     int show_design, int keep_page)
{
    const WindowLoadSinks& sinks = environment.sinks;
    // The previous surface goes with all its controls and registrations.
    call(sinks.clear_design_surface);
    call(sinks.reset_combo);
    designer.clear_controls();
    call(sinks.add_combo_item, project.current_window_name, kWindowKind, 0);
    call(sinks.select_combo_item, 0);
    designer.selected_component_kind = kWindowKind;

    WindowDesign w;
    w.window_name = project.current_window_name;
    const QString node = window_path(project);
    // For a missing node the combo already holds the window's item, while the code module and the
    // editor focus stay as they were.
    if (!project.window_tree.exists(node))
        return w;
    read_window_attributes(project.window_tree, node, w);
    dress_window(project, w);
    w.loaded = true;

    // The window design is still local here and reaches the caller on return, so these callbacks
    // cannot draw from it.
    call(sinks.update_designer_scrollbars);
    call(sinks.show_window_handles);
    call(sinks.select_combo_item, 0);
    designer.selected_component_kind = kWindowKind;
    call(sinks.fill_property_grid);
    // With keep_page 1 and show_design 0 the current page stays. With 1 and 1, or with the
    // defaults 0 and 0, the design page is shown.
    if (!(keep_page == 1 && show_design == 0)) {
        // The flag is up just while the callback runs, so a page change that the callback puts off
        // would find it down again.
        project.programmatic_tab_switch = true;
        call(sinks.show_design_page);
        project.programmatic_tab_switch = false;
    }
    bind_window_code_module(project, environment.code);
    load_components(project, designer, environment);
    call(sinks.focus_code_editor);
    return w;
}

}  // namespace qiv
