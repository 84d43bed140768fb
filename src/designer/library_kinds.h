#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include "designer/tag_string.h"

namespace qiv {

// How a custom property name of a class library can be stored on a component node.
enum class CustomNameCheck {
    Usable,
    NotAnXmlName,  // no valid XML attribute name
    Taken,         // an attribute every library component has, or the first name again
};

// One custom property of a library component: the value it holds in the tag rides in the
// field of the same position, whatever the check says, so the kind id stays the last field.
struct CustomProperty {
    QString name;
    CustomNameCheck check = CustomNameCheck::Usable;
    bool usable() const { return check == CustomNameCheck::Usable; }
};

// One installed class library as a component kind: the folder <program folder>/libs/<folder_name>,
// its place in the extension palette and the custom properties its 工程.ini names. Built once
// when the catalogue lists the libraries; creation, loading, the property grid, editing and the
// write-back all read this one record.
struct LibraryKind {
    int kind_id = 0;      // 97 for the first library, 98 for the second, ...
    QString folder_name;  // "地图类库": the library name followed by 类库
    QString name;         // the folder name less its last four GBK bytes ("地图"): the 类型 of
                          // its components, their name prefix and the palette text
    QString folder_path;  // full path, "/" separated
    // The tag's custom values in field order: none, 自定义属性名称1, or both names. A second name
    // without a first one counts as none.
    QList<CustomProperty> custom;

    QString palette_icon_path() const;  // 组件区图标.bmp (24x24)
    QString kind_icon_path() const;     // 属性区图标.bmp (16x16)
    QString design_icon_path() const;   // 设计区图标.bmp
    QString project_ini_path() const;   // 工程.ini
    QString tree_file_path() const;     // 类库树.xml

    // The tag a component starts with: one empty value per custom property, then the kind id.
    TagFields new_tag() const;
    // The custom property whose value stands in field `field` (0-based) of the tag, when its
    // name can be stored; nullptr otherwise.
    const CustomProperty* stored_property(int field) const;
};

// Reads the custom property names from the library's 工程.ini (section 工程属性, keys
// 自定义属性名称1 and 自定义属性名称2; a missing file or key is the empty text) and checks each.
LibraryKind make_library_kind(int kind_id, const QString& folder_name, const QString& folder_path);

// The one check of a custom property name: a name that is no XML name, or that is the name of
// an attribute every library component has (左边, 顶边, 宽度, 高度, 类型, 版本) or of an earlier
// custom property, would corrupt the node and is never read or written.
CustomNameCheck check_custom_name(const QString& name, const QList<CustomProperty>& earlier);

// The folder name less its last four GBK bytes (the trailing 类库).
QString library_name_from_folder(const QString& folder_name);

// The installed libraries as kinds, in palette order, with lookups by kind id and by 类型.
class LibraryKinds {
public:
    LibraryKinds() = default;
    explicit LibraryKinds(QList<LibraryKind> kinds);

    const QList<LibraryKind>& all() const { return m_kinds; }
    qsizetype size() const { return m_kinds.size(); }
    const LibraryKind* by_id(int kind_id) const;  // nullptr when no library has that place
    // Exact comparison; the first of two libraries with one name wins.
    const LibraryKind* by_name(const QString& name) const;

private:
    QList<LibraryKind> m_kinds;
    QHash<QString, qsizetype> m_by_name;
};

}  // namespace qiv
