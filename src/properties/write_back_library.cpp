#include "properties/write_back_parts.h"

#include "common/ini_file.h"
#include "common/xml_tree.h"
#include "properties/property_rows.h"

namespace qiv {

namespace {

// Attributes every library component has: a custom property of one of these names would
// overwrite the component's place, size, kind or version.
bool is_reserved_attribute(const QString& name)
{
    static const QStringList kReserved = {QStringLiteral("左边"), QStringLiteral("顶边"), QStringLiteral("宽度"),
                                          QStringLiteral("高度"), QStringLiteral("类型"), QStringLiteral("版本")};
    return kReserved.contains(name);
}

QString library_ini_path(const WriteBackInput& input, int kind_id)
{
    const QString library = input.extension_palette.value(kind_id - kBuiltInKindCount);
    return input.program_folder + QStringLiteral("/libs/") + library + QStringLiteral("类库/工程.ini");
}

// The custom names the tag's values are stored under: one with two fields, two with three
// (the kind id is always the last field). The names are read again at every write-back, since
// the library may have been changed.
QStringList custom_names_for(const TagFields& tag, const QString& ini_path)
{
    const int values = int(tag.size()) - 1;
    if (values < 1 || values > 2)
        return {};
    const IniFile ini(ini_path);
    const QString section = QStringLiteral("工程属性");
    QStringList names{ini.read(section, QStringLiteral("自定义属性名称1"))};
    if (values == 2)
        names.append(ini.read(section, QStringLiteral("自定义属性名称2")));
    return names;
}

}  // namespace

WriteBackResult write_back_library_component(Project& project, const DesignControl& control, int kind_id,
                                             const QString& name, const WriteBackInput& input)
{
    WriteBackResult result;
    WrittenValues values;
    const QRect g = control.geometry();
    values.set(QStringLiteral("左边"), QString::number(g.left()));
    values.set(QStringLiteral("顶边"), QString::number(g.top()));
    values.set(QStringLiteral("宽度"), QString::number(g.width()));
    values.set(QStringLiteral("高度"), QString::number(g.height()));

    const TagFields& tag = control.tag_fields();
    const QStringList names = custom_names_for(tag, library_ini_path(input, kind_id));
    QStringList stored;
    QList<bool> kept(names.size(), false);
    for (int i = 0; i < names.size(); ++i) {
        const QString& custom = names.at(i);
        if (custom.isEmpty())
            continue;  // the library no longer names this value: there is no attribute for it
        if (!is_valid_xml_name(custom) || is_reserved_attribute(custom) || stored.contains(custom)) {
            result.refused_names.append(custom);
            continue;
        }
        values.set(custom, tag.at(i));
        stored.append(custom);
        kept[i] = true;
    }

    const QString node = component_node_path(project.current_window_name, name);
    if (!store_written_values(project.window_tree, node, values, false)) {
        result.error = QStringLiteral("component node %1 cannot be written").arg(node);
        return result;
    }
    result.written = true;
    // Rows 0 to 4, then value n of the tag in row 4 + n under its name, when it was stored.
    result.grid = written_grid(library_row_layout(kind_id, QString(), QString()), values, name);
    for (int i = 0; i < names.size(); ++i)
        if (kept.at(i))
            result.grid.rows.append({5 + i, names.at(i), tag.at(i)});
    return result;
}

}  // namespace qiv
