#include "properties/write_back_parts.h"

#include "common/xml_tree.h"
#include "properties/property_rows.h"

namespace qiv {

WriteBackResult write_back_library_component(Project& project, const DesignControl& control, int kind_id,
                                             const QString& name, const WriteBackInput& input)
{
    WriteBackResult result;
    WrittenValues values;
    write_geometry_values(values, control.geometry());

    // The tag holds value n in field n when it has two or three fields (the kind id is always
    // the last); a value whose name the library gives no more, or cannot be stored, is kept in
    // the tag only.
    const LibraryKind* library = input.libraries ? input.libraries->by_id(kind_id) : nullptr;
    const TagFields& tag = control.tag_fields();
    const int held = tag.size() == 2 || tag.size() == 3 ? int(tag.size()) - 1 : 0;
    for (int field = 0; field < held && library && field < library->custom.size(); ++field) {
        if (const CustomProperty* p = library->stored_property(field))
            values.set(p->name, tag.at(field));
        else
            result.refused_names.append(library->custom.at(field).name);
    }

    const QString node = component_node_path(project.current_window_name, name);
    if (!store_written_values(project.window_tree, node, values, false)) {
        result.error = QStringLiteral("component node %1 cannot be written").arg(node);
        return result;
    }
    result.written = true;
    // Rows 0 to 4, then value n of the tag in row 4 + n under its name, when it was stored.
    result.grid = written_grid(library_row_layout(kind_id, library), values, name);
    return result;
}

}  // namespace qiv
