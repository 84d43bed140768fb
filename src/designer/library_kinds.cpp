/*
 * Turns the folder of an installed class library into a component kind and finds kinds again by id
 * or name. make_library_kind derives the name from the folder name, reads up to two custom
 * property names from the ini file and stores each with the verdict of check_custom_name. Their
 * order fixes the tag layout that new_tag writes and stored_property checks against. LibraryKinds
 * holds the finished list, and its lookups return pointers into that list, so they must not
 * outlive it.
 */
#include "designer/library_kinds.h"

#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/xml_tree.h"

namespace qiv {

QString LibraryKind::palette_icon_path() const { return folder_path + QStringLiteral("/组件区图标.bmp"); }
QString LibraryKind::kind_icon_path() const { return folder_path + QStringLiteral("/属性区图标.bmp"); }
QString LibraryKind::design_icon_path() const { return folder_path + QStringLiteral("/设计区图标.bmp"); }
QString LibraryKind::project_ini_path() const { return folder_path + QStringLiteral("/工程.ini"); }
QString LibraryKind::tree_file_path() const { return folder_path + QStringLiteral("/类库树.xml"); }

TagFields LibraryKind::new_tag() const
{
    TagFields fields;
    for (qsizetype i = 0; i < custom.size(); ++i)
        fields.append(QString());
    // The kind id closes the tag: two custom names and kind 98 give two empty fields, then "98".
    fields.append(QString::number(kind_id));
    return fields;
}

const CustomProperty* LibraryKind::stored_property(int field) const
{
    // The field just past the custom values holds the kind id, so it yields nullptr like any other
    // position out of range.
    if (field < 0 || field >= custom.size())
        return nullptr;
    const CustomProperty& p = custom.at(field);
    return p.usable() ? &p : nullptr;
}

CustomNameCheck check_custom_name(const QString& name, const QList<CustomProperty>& earlier)
{
    static const QStringList kEveryComponentHas = {QStringLiteral("左边"), QStringLiteral("顶边"),
                                                   QStringLiteral("宽度"), QStringLiteral("高度"),
                                                   QStringLiteral("类型"), QStringLiteral("版本")};
    if (!is_valid_xml_name(name))
        return CustomNameCheck::NotAnXmlName;
    if (kEveryComponentHas.contains(name))
        return CustomNameCheck::Taken;
    for (const CustomProperty& p : earlier)
        if (p.name == name)
            return CustomNameCheck::Taken;
    return CustomNameCheck::Usable;
}

LibraryKind make_library_kind(int kind_id, const QString& folder_name, const QString& folder_path)
{
    LibraryKind library;
    library.kind_id = kind_id;
    library.folder_name = folder_name;
    library.name = library_name_from_folder(folder_name);
    library.folder_path = folder_path;
    // The path is built from folder_path, which must be set by now.
    const IniFile ini(library.project_ini_path());
    const QString section = QStringLiteral("工程属性");
    for (const QString& key : {QStringLiteral("自定义属性名称1"), QStringLiteral("自定义属性名称2")}) {
        const QString name = ini.read(section, key);
        if (name.isEmpty())
            break;
        // An unusable name is appended too, since dropping it would shift the fields after it.
        // Passing the list so far makes a second name equal to the first come out as Taken.
        library.custom.append({name, check_custom_name(name, library.custom)});
    }
    return library;
}

QString library_name_from_folder(const QString& folder_name)
{
    // Counted in GBK bytes, not characters: 地图类库 is 8 bytes, so the first 4 remain. Names of 4
    // bytes or fewer give an empty result.
    const QByteArray bytes = gbk_encode(folder_name);
    if (bytes.size() <= 4)
        return {};
    return gbk_decode(gbk_cut(bytes, int(bytes.size()) - 4));
}

LibraryKinds::LibraryKinds(QList<LibraryKind> kinds) : m_kinds(std::move(kinds))
{
    // The map holds positions rather than pointers, so a copied LibraryKinds looks up in its own
    // list.
    for (qsizetype i = 0; i < m_kinds.size(); ++i)
        if (!m_by_name.contains(m_kinds.at(i).name))
            m_by_name.insert(m_kinds.at(i).name, i);
}

const LibraryKind* LibraryKinds::by_id(int kind_id) const
{
    for (const LibraryKind& library : m_kinds)
        if (library.kind_id == kind_id)
            return &library;
    return nullptr;
}

const LibraryKind* LibraryKinds::by_name(const QString& name) const
{
    const auto it = m_by_name.constFind(name);
    return it == m_by_name.constEnd() ? nullptr : &m_kinds.at(*it);
}

}  // namespace qiv
