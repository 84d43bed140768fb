/*
 * Copies a component or the open window into a small XML clipboard file and pastes it back into a
 * project. Copying builds a reduced tree from the project's window tree and hands its bytes to one
 * shared writing routine. Pasting checks the clipboard's shape first, then adds a node under a
 * free name to the same window tree; a component also gets a design control and becomes the
 * selection. The project's current window name decides where nodes are read and added, and a
 * window paste moves it to the new window.
 */
#include "designer/component_clipboard.h"

#include <QDir>
#include "common/file_write.h"
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <string>
#include <unordered_set>

#include "common/xml_tree.h"
#include "designer/component_factory.h"
#include "designer/component_looks.h"
#include "designer/display_limits.h"
#include "designer/picture_painting.h"
#include "designer/surface_menu_rules.h"
#include "designer/window_paths.h"

namespace qiv {

namespace {

// These names go into the clipboard files and are compared again when pasting, so changing one
// makes clipboard files written earlier fail to paste.
const QString kComponentRoot = QStringLiteral("组件");
const QString kWindowRoot = QStringLiteral("窗口");
const QString kTypeAttribute = QStringLiteral("类型");
const QString kCodeAttribute = QStringLiteral("代码");
const QString kWidth = QStringLiteral("宽度");
const QString kHeight = QStringLiteral("高度");

// Sinks may be left empty, and calling an empty std::function throws, so every sink of a paste
// goes through this check.
template <typename F, typename... A>
void call(const F& f, A&&... args)
{
    if (f)
        f(std::forward<A>(args)...);
}

void copy_attributes(const XmlTree& from, const QString& from_path, XmlTree& to, const QString& to_path)
{
    for (const QString& name : from.attribute_names(from_path))
        to.put_attribute(to_path, name, from.attribute(from_path, name));
}

// A tree that cannot be saved without loss is refused before the file is touched, so the earlier
// clipboard content survives. The error text is filled only when the caller passed a pointer.
bool save_tree(const XmlTree& tree, const QString& path, QString* error)
{
    bool lossless = true;
    const QByteArray bytes = tree.save_bytes(&lossless);
    if (!lossless) {
        if (error)
            *error = kClipboardWriteFailed.arg(QDir::toNativeSeparators(path));
        return false;
    }
    return write_clipboard_file(path, bytes, error);
}

// The one component of a loaded component clipboard.
struct ClipboardComponent {
    const XmlTree& tree;
    QString path;
    QString text() const { return tree.text(path); }
    QString attribute(QStringView name) const { return tree.attribute(path, name.toString()); }
    bool has(QStringView name) const { return tree.has_attribute(path, name.toString()); }
};

// The clipboard's texts of a built-in kind's properties, in the order the kind reads them; a
// missing attribute reads as the empty text.
LoadedValues clipboard_values(const ClipboardComponent& clip, const KindRow& row)
{
    // Each value is stored with the address of its property row, so the kind row must outlive the
    // list. The type name is left out because the paste already knows it from the kind.
    LoadedValues values;
    const auto add = [&](const PropertyRow& p) {
        if (p.binding == Binding::TypeName)
            return;
        if (p.binding == Binding::NodeText)
            values.append({&p, clip.text()});
        else if (p.has_empty_value && !clip.has(p.attribute))  // an option whose absence means its default
            values.append({&p, p.empty_value.toString()});
        else
            values.append({&p, clip.attribute(p.attribute)});
    };
    // With a load order, the names in it decide both the sequence and which properties are taken;
    // a property it does not name gets no value here, and value_of then gives the empty text for
    // it. Without one, the table order is used.
    if (!row.load_order.empty()) {
        for (QStringView name : row.load_order)
            for (const PropertyRow& p : row.properties)
                if (p.attribute == name && p.binding != Binding::TypeName)
                    add(p);
    } else {
        for (const PropertyRow& p : row.properties)
            add(p);
    }
    return values;
}

// Compares row addresses, not names, so p must come from the same kind row the values were built
// from.
QString value_of(const LoadedValues& values, const PropertyRow& p)
{
    for (const LoadedValue& v : values)
        if (v.property == &p)
            return v.value;
    return {};
}

void write_geometry(XmlTree& tree, const QString& node, const QRect& g)
{
    tree.add_attribute(node, QStringLiteral("左边"), QString::number(g.x()));
    tree.add_attribute(node, QStringLiteral("顶边"), QString::number(g.y()));
    tree.add_attribute(node, kWidth, QString::number(g.width()));
    tree.add_attribute(node, kHeight, QString::number(g.height()));
}

// The paste rectangle as stored (x, y, w, h as numbers) and as the design control shows it.
struct PasteRectangle {
    qint64 x = 0, y = 0, w = 0, h = 0;
    QRect shown() const { return displayed_geometry(x, y, w, h); }
};

// Stores the numbers as they came from the paste point and the clipboard, before
// displayed_geometry adapts them for the screen; write_geometry is the counterpart for what the
// control shows.
void write_rectangle(XmlTree& tree, const QString& node, const PasteRectangle& r)
{
    tree.add_attribute(node, QStringLiteral("左边"), QString::number(r.x));
    tree.add_attribute(node, QStringLiteral("顶边"), QString::number(r.y));
    tree.add_attribute(node, kWidth, QString::number(r.w));
    tree.add_attribute(node, kHeight, QString::number(r.h));
}

DesignControl& place_preview(Designer& designer, int kind, const TemplateLook& look, const QString& name,
                             const PasteRectangle& r)
{
    DesignControl& c = designer.add_control(kind, look);
    c.set_name(name);
    c.set_geometry(r.shown());
    c.set_visible(true);
    return c;
}

// A built-in kind: the preview takes the look of the clipboard's texts through the routine
// loading uses, then the node gets each property in the kind's attribute order, as copied or
// as read back from the preview (the kind table's paste column).
DesignControl* paste_built_in(Project& project, Designer& designer, const KindRow& row,
                              const ClipboardComponent& clip, const PasteRectangle& r, const QString& components)
{
    // The node is added before the control, so a failed add returns with no design control
    // created. After that the look is applied, and only then are the attributes written, since
    // some of them are read back from the control.
    XmlTree& tree = project.window_tree;
    const QString type = row.type_name.toString();
    const QString name = find_free_component_name(tree, project.current_window_name, type);
    QString text;
    switch (row.paste_text()) {
    case PasteText::Clipboard: text = clip.text(); break;
    case PasteText::TypeName: text = type; break;
    case PasteText::Empty: break;
    }
    if (!tree.add_child(components, name, text, row.node_text_protected))
        return nullptr;
    const LoadedValues values = clipboard_values(clip, row);
    DesignControl& c = place_preview(designer, row.kind_id, row.look, name, r);
    apply_loaded_look(c, row, values, project.project_work_folder);
    // A picture name from outside that climbs or is absolute shows nothing; it is stored as it came.
    for (const LoadedValue& v : values)
        if ((v.property->look == LookTarget::Picture || v.property->look == LookTarget::FacePicture)
            && is_unsafe_picture_name(v.value))
            c.set_picture({});
    if (row.tag_mode != TagMode::None)
        c.set_tag_fields(loaded_tag_fields(row, values));

    const QString node = components + QLatin1Char('/') + name;
    // The preview's rectangle is read after the look has been applied, so what is stored is the
    // geometry the control ended up with. Other kinds keep the requested rectangle unchanged.
    if (row.paste_geometry == PasteGeometry::FromPreview)
        write_geometry(tree, node, c.geometry());
    else
        write_rectangle(tree, node, r);
    // The node text was already given to add_child, so only real attributes remain. Their order in
    // the node follows the property table, not the load order.
    for (const PropertyRow& p : row.properties) {
        if (p.binding == Binding::NodeText)
            continue;
        QString value;
        // The type is missing from the values list, hence this branch. A read-back property falls
        // back to the clipboard's text when the control holds none for that look.
        if (p.binding == Binding::TypeName)
            value = type;
        else if (p.paste == PasteValue::ReadBack)
            value = held_look_text(c, row, p.look).value_or(value_of(values, p));
        else
            value = value_of(values, p);
        tree.add_attribute(node, p.attribute.toString(), value);
    }
    return &c;
}

// A class-library kind: its design icon, the tag of empty custom values and the kind id, and a
// node with the paste rectangle, the type and the custom properties, all empty.
DesignControl* paste_library(Project& project, Designer& designer, const LibraryKind& library,
                             const PasteRectangle& r, const QString& components)
{
    // As with built-in kinds, a node that cannot be added ends the paste before a control exists.
    // The custom properties start empty because nothing but the type and the rectangle is taken
    // from the clipboard.
    XmlTree& tree = project.window_tree;
    const QString name = find_free_component_name(tree, project.current_window_name, library.name);
    if (!tree.add_child(components, name))
        return nullptr;
    DesignControl& c = place_preview(designer, library.kind_id, component_kinds().library_row().look, name, r);
    apply_library_look(c, library);
    c.set_tag_fields(library.new_tag());
    const QString node = components + QLatin1Char('/') + name;
    write_rectangle(tree, node, r);
    tree.add_attribute(node, kTypeAttribute, library.name);
    // A field for which stored_property returns null gets no attribute; the rest are written in
    // field order.
    for (int field = 0; field < library.custom.size(); ++field)
        if (const CustomProperty* p = library.stored_property(field))
            tree.add_attribute(node, p->name, QString());
    return &c;
}

}  // namespace

bool write_clipboard_file(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto fail = [&] {
        if (error)
            *error = kClipboardWriteFailed.arg(QDir::toNativeSeparators(path));
        return false;
    };
    // The folder has to exist before the atomic write can place its file there; mkpath also
    // succeeds when it already does.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail();
    if (!write_file_atomically(path, bytes))
        return fail();
    return true;
}

bool copy_component(const Project& project, const Designer& designer, const QString& program_folder, QString* error)
{
    const XmlTree& tree = project.window_tree;
    const QString& name = designer.selected_component_name;
    const QString source = component_node_path(project.current_window_name, name);
    // These cases return false without setting an error text, unlike a failed write. The exists
    // test also covers a selected name whose node is no longer in the tree.
    if (name.isEmpty() || designer.selected_component_kind == kWindowKind || !tree.exists(source))
        return false;
    XmlTree copy;
    copy.create(kComponentRoot);
    // The CDATA state travels with the text, so the copy is stored in the same form as the
    // original node.
    if (!copy.add_child(kComponentRoot, name, tree.text(source), tree.text_is_cdata(source)))
        return false;
    copy_attributes(tree, source, copy, kComponentRoot + QLatin1Char('/') + name);
    return save_tree(copy, component_clipboard_path(program_folder), error);
}

bool copy_window(const Project& project, const QString& program_folder, QString* error)
{
    const XmlTree& tree = project.window_tree;
    const QString window = window_node_path(project.current_window_name);
    if (!tree.exists(window))
        return false;
    // The root as it is, holding that one window with its subtree: the placeholder 窗口 and
    // every other window stay behind.
    XmlTree copy;
    copy.create(kWindowRoot);
    copy_attributes(tree, kWindowRoot, copy, kWindowRoot);
    if (const QString text = tree.text(kWindowRoot); !text.isEmpty())
        copy.set_text(kWindowRoot, text, tree.text_is_cdata(kWindowRoot));
    if (!copy.append_copy(kWindowRoot, tree, window))
        return false;
    // The window's path is the same in both trees, because the copy has the same root name and the
    // window keeps its own. Clearing the attribute touches only the copy, so the project's window
    // keeps its value.
    copy.put_attribute(window, kCodeAttribute, QString());
    return save_tree(copy, window_clipboard_path(program_folder), error);
}

// Parses as a double so that fractions and exponents are accepted: " 12.9 " gives 12, "-3.7" gives
// -3, "1e3" gives 1000 and "abc" gives 0. The range tests must come before the cast, since
// converting an out-of-range double to int is undefined behaviour; "1e12" therefore stops at the
// largest int.
int clipboard_integer(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(std::trunc(value));
}

bool is_unsafe_picture_name(const QString& picture_name)
{
    QString name = picture_name;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The colon test catches drive letters on platforms where QDir does not treat them as
    // absolute, and drive-relative names such as "C:a.png" as well.
    if (name.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(name) || (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return true;
    // Whole segments are compared, so "..\a.png" is refused while "a..b.png" passes.
    return name.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

QString resolve_picture_name(const QString& work_folder, const QString& picture_name)
{
    if (is_unsafe_picture_name(picture_name))
        return {};
    return find_design_picture_file(work_folder, picture_name);
}

QString find_free_component_name(const XmlTree& window_tree, const QString& window_name, const QString& base)
{
    return free_component_name(window_tree, window_name, base);
}

// Constructor and destructor are defined here because the header only declares XmlTree, and the
// unique_ptr needs the complete type to delete it.
WindowClipboardReader::WindowClipboardReader() = default;
WindowClipboardReader::~WindowClipboardReader() = default;

// The returned tree belongs to the reader and stays valid until a later read parses again or the
// reader is destroyed, so callers must not keep the pointer. A null result for a missing file
// leaves the remembered tree in place.
const XmlTree* WindowClipboardReader::read(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    QByteArray bytes = file.readAll();
    // The outcome of parsing is remembered too: the same malformed bytes give nullptr again
    // without another parse.
    if (!m_tree || path != m_path || bytes != m_bytes) {
        m_tree = std::make_unique<XmlTree>();
        m_valid = m_tree->load_bytes(bytes);
        m_path = path;
        m_bytes = std::move(bytes);
    }
    return m_valid ? m_tree.get() : nullptr;
}

QString paste_window_tree(Project& project, const QString& program_folder, WindowClipboardReader* reader)
{
    // Declared at function scope because the tree used below lives inside it when the caller
    // passes no reader.
    WindowClipboardReader once;
    const XmlTree* read = (reader ? reader : &once)->read(window_clipboard_path(program_folder));
    if (!read || read->root_name() != kWindowRoot)
        return {};
    const XmlTree& clip = *read;
    const QStringList windows = clip.child_names(kWindowRoot);
    if (windows.size() != 1)
        return {};
    XmlTree& tree = project.window_tree;
    const QString source = kWindowRoot + QLatin1Char('/') + windows.first();
    // A name is taken whenever the tree holds a child of that name (the placeholder 窗口 too).
    QString name = windows.first();
    // Tries the window's own name first, then 窗口1, 窗口2 and so on until the tree has no such node.
    for (int n = 1; tree.exists(window_node_path(name)); ++n)
        name = kWindowRoot + QString::number(n);
    // The size must be read while the current window name still points to the open window; it is
    // switched to the pasted one at the end.
    const QString open_window = window_node_path(project.current_window_name);
    const QString width = tree.attribute(open_window, kWidth);
    const QString height = tree.attribute(open_window, kHeight);
    if (!tree.add_child(kWindowRoot, name, clip.text(source), clip.text_is_cdata(source)))
        return {};
    const QString target = window_node_path(name);
    copy_attributes(clip, source, tree, target);
    // Has to follow copy_attributes, which brings the clipboard window's own size along; these
    // calls replace it.
    tree.put_attribute(target, kWidth, width);
    tree.put_attribute(target, kHeight, height);
    tree.add_child(target, kComponentRoot);
    // The components copied in one walk over the clipboard's list (a window holds hundreds):
    // each name once, the first of a repeated one kept.
    pugi::xml_node into = tree.node(components_node_path(name));
    // Tree paths address nodes by name, so a second component of the same name could not be told
    // apart from the first. The copy takes each component with its whole subtree.
    std::unordered_set<std::string> names;
    for (pugi::xml_node child = clip.node(source + QLatin1Char('/') + kComponentRoot).first_child(); child && into;
         child = child.next_sibling())
        if (child.type() == pugi::node_element && names.insert(child.name()).second)
            into.append_copy(child);
    project.project_modified = true;
    project.current_window_name = name;
    return name;
}

PasteResult paste_component(Project& project, Designer& designer, const QString& program_folder,
                            const LibraryKinds* libraries, const QPoint& paste_point, const PasteSinks& sinks)
{
    // Every early return up to the creation of the control leaves the default result, with pasted
    // false, and has changed neither the project nor the designer.
    PasteResult result;
    XmlTree clip;
    if (!clip.load_file(component_clipboard_path(program_folder)) || clip.root_name() != kComponentRoot)
        return result;
    const QStringList children = clip.child_names(kComponentRoot);
    if (children.size() != 1)
        return result;
    const ClipboardComponent component{clip, kComponentRoot + QLatin1Char('/') + children.first()};
    const QString type = component.attribute(kTypeAttribute);
    if (type.isEmpty())
        return result;
    const QString components = components_node_path(project.current_window_name);
    if (!project.window_tree.exists(components))
        return result;
    // The position comes from the paste point and only the size from the clipboard. A size
    // attribute that is missing or no number becomes 0.
    PasteRectangle r;
    r.x = paste_point.x();
    r.y = paste_point.y();
    r.w = clipboard_integer(component.attribute(kWidth));
    r.h = clipboard_integer(component.attribute(kHeight));

    DesignControl* c = nullptr;
    const KindRow* row = component_kinds().by_type_name(type);
    // A kind allowed once per window is not pasted as a built-in; its type name is then looked up
    // among the libraries, and with no match c stays null and nothing changes.
    if (row && !row->one_per_window) {
        c = paste_built_in(project, designer, *row, component, r, components);
    } else if (const LibraryKind* library = libraries ? libraries->by_name(type) : nullptr) {
        c = paste_library(project, designer, *library, r, components);
    }
    if (!c)
        return result;

    // The item has to be added before select_last_combo_item runs, which relies on the new
    // component being the last one.
    call(sinks.add_combo_item, c->name(), c->kind_id(), c->control_id());
    project.project_modified = true;
    // The pasted control becomes the selection as a left press on it would make it, so the
    // grid shows its rows and an edit goes to it.
    designer.selected_component_kind = c->kind_id();
    designer.selected_component_hwnd = c->control_id();
    designer.selected_component_name = c->name();
    designer.set_current_design_control(c->kind_id(), c->control_id());
    call(sinks.place_selection_handles, c->geometry());
    call(sinks.select_last_combo_item);
    // Runs after the selection fields and the current design control are set, so the grid is
    // filled for the pasted component.
    call(sinks.fill_property_grid);
    result.pasted = true;
    result.control_id = c->control_id();
    result.name = c->name();
    return result;
}

}  // namespace qiv
