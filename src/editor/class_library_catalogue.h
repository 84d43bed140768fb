#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/xml_tree.h"
#include "designer/library_kinds.h"
#include "editor/editor_style_apply.h"

namespace qiv {

// Node kinds of the class-library tree: a node's text is its kind in decimal. The kind is also
// its image index in the library tree and in the completion list.
enum class LibraryNodeKind {
    Library = 0,
    SystemKeyword = 1,
    Function = 2,
    Procedure = 3,
    Class = 4,
    Constant = 5,
    Property = 6,
    Event = 7,
    Method = 8,
    DataType = 9,
};

inline const QString kCoreLibraryName = QStringLiteral("青柚核心类库");
inline const QString kCancelLibraryEntry = QStringLiteral("取消选中类库");
inline const QString kLibraryTreeRoot = QStringLiteral("类库");
inline constexpr int kFirstLibraryComponentKind = 97;

// One item of the library tree view, in depth-first order (its position is the node's 索引).
struct LibraryTreeItem {
    QString text;      // the node's element name
    int kind = 0;      // image and item data
    int parent = -1;   // index of the parent item, -1 for a library item
    int depth = 1;     // 1 library, 2 class or group, 3 member
    QString path;      // 类库/L, 类库/L/N or 类库/L/N/M
};

struct LibrarySearchHit {
    QString text;
    int value = -1;  // the tree item's index, -1 for the two marker lines
};

// A file of the catalogue that could not be read; the catalogue keeps what it could read.
struct CatalogueLoadFailure {
    QString file_path;
    QString error;
};

// The class-library catalogue built once at start-up from the program folder: the installed
// libraries (and so the class-library kind ids), the merged library tree with its view items,
// the three keyword lists and the libraries' part of the completion catalogue. Installing or
// removing a library changes it only at the next start.
class ClassLibraryCatalogue {
public:
    ClassLibraryCatalogue();

    // Runs load_extension_palette and load_class_library_tree over program_folder.
    void load(const QString& program_folder);

    // Lists the folders under <program folder>/libs, sorted by name so that the kind ids are the
    // same on every machine.
    void load_extension_palette(const QString& program_folder);
    // Loads sdk/核心类库.xml, merges every installed library's 类库树.xml and builds the tree
    // items (setting 索引), the keyword lists and library_catalogue.
    void load_class_library_tree(const QString& program_folder);

    // Element 0 is "取消选中类库", then the folder names (the product's 1-based list).
    QStringList installed_library_names() const;
    // The installed libraries as component kinds, the records every subsystem reads.
    const LibraryKinds& library_kinds() const { return m_kinds; }
    const QList<LibraryKind>& libraries() const { return m_kinds.all(); }
    const LibraryKind* library_by_kind(int kind_id) const { return m_kinds.by_id(kind_id); }
    const LibraryKind* library_by_name(const QString& name) const { return m_kinds.by_name(name); }  // by 类型
    int library_kind(const QString& name) const;  // the kind id, or -1

    // Palette rows of 列表框_扩展组件: row 0 "取消选中" (value -1), then one per library.
    QStringList palette_texts() const;
    int palette_value(int row) const;

    XmlTree& library_tree() { return m_tree; }
    const XmlTree& library_tree() const { return m_tree; }
    const QList<LibraryTreeItem>& tree_items() const { return m_items; }

    // Word lists, newest word first, each word followed by one blank.
    const QString& system_keyword_list() const { return m_system_keywords; }
    const QString& command_keyword_list() const { return m_command_keywords; }
    const QString& constant_keyword_list() const { return m_constant_keywords; }
    // The three lists as the code editors take them.
    EditorKeywordLists keyword_lists() const { return {m_system_keywords, m_command_keywords, m_constant_keywords}; }
    // Lines "initials★pinyin★name★kind\r\n" of the classes and of the members of other nodes;
    // made at the first ask (the pinyin of every name is only needed once completion runs).
    const QString& library_catalogue() const;

    // Files that failed to load (a missing or malformed 核心类库.xml or 类库树.xml).
    const QList<CatalogueLoadFailure>& load_failures() const { return m_failures; }

    // The 索引 attribute of a node as an integer (0 when missing or not a number).
    int tree_index(const QString& path) const;
    // The class node of a component kind's 类型: 类库/青柚核心类库/<type> for a built-in kind
    // (kind_id <= 96, 0 meaning the window, 窗口), 类库/<type>类库/<type> for a library kind.
    static QString class_path(const QString& type_name, int kind_id);
    // The children of a class node whose text is exactly "7", in tree order.
    QStringList event_names(const QString& class_path) const;

    // The text shown for a tree item (its description, escapes undone); empty for a bad index.
    QString item_description(int item_index) const;
    // The tree items whose text contains the trimmed search text (case-sensitive), between the
    // two marker lines; empty when the trimmed text is empty.
    QList<LibrarySearchHit> search(const QString& text) const;

private:
    bool merge_library_file(const LibraryKind& library);
    void add_tree_items();
    void add_catalogue_line(const QString& name, int kind);

    LibraryKinds m_kinds;
    XmlTree m_tree;
    QList<LibraryTreeItem> m_items;
    QString m_system_keywords;
    QString m_command_keywords;
    QString m_constant_keywords;
    mutable QString m_catalogue;
    mutable QList<std::pair<QString, int>> m_catalogue_names;  // the lines not made yet, in order
    QList<CatalogueLoadFailure> m_failures;
};

// The sub-folders of <program folder>/libs, sorted by name (ignoring case, then exactly) so that
// the class-library kind ids do not depend on the file system's listing order.
QStringList list_library_folders(const QString& program_folder);

// Undoes the four description marks: ◆ -> ", ■ -> =, ● -> &, then ★ -> CR LF.
QString unescape_library_description(const QString& text);

}  // namespace qiv
