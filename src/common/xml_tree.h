#pragma once
#include <QString>
#include <QStringList>
#include <memory>

namespace pugi {
class xml_document;
class xml_node;
}

namespace qiv {

// The text every tree's placeholder first child carries in its 说明 or 指针 attribute.
inline const QString kPlaceholderText = QStringLiteral("这是一个空白的节点");

// True when name can stand as an XML element or attribute name.
bool is_valid_xml_name(const QString& name);

// An XML tree over pugixml, addressed by "/"-joined element names starting at the root
// ("窗口/主窗口/组件/按钮1"). Attribute order is kept. Files are read whether they declare GBK,
// GB2312, GB18030 or UTF-8 (no declaration: UTF-8 when the bytes are valid UTF-8, else GBK) and
// written as GBK with an encoding declaration. Texts round-trip exactly.
class XmlTree {
public:
    XmlTree();
    ~XmlTree();
    XmlTree(XmlTree&&) noexcept;
    XmlTree& operator=(XmlTree&&) noexcept;
    XmlTree(const XmlTree&) = delete;
    XmlTree& operator=(const XmlTree&) = delete;

    // An empty document with a root element of that name.
    void create(const QString& root_name);
    // False with error (when given) for a missing or unreadable file, an encoding that is not
    // GBK, GB2312, GB18030 or UTF-8, bytes invalid in their encoding and malformed XML; the
    // tree is then empty.
    bool load_file(const QString& path, QString* error = nullptr);
    bool load_bytes(const QByteArray& bytes, QString* error = nullptr);
    // Atomic: written to a temporary file and moved into place; false leaves the file as it was.
    // A character GBK cannot hold fails the save, and error names it.
    bool save_file(const QString& path, QString* error = nullptr) const;
    // GBK bytes; lossless is false when some character had no GBK form (it became "?").
    // Both saves indent the elements; a text made only of blanks that stands beside child
    // elements is turned into CDATA first, so that reading it back does not take it for
    // indentation.
    QByteArray save_bytes(bool* lossless = nullptr) const;
    void clear();
    bool is_empty() const;
    QString root_name() const;

    bool exists(const QString& path) const;
    int child_count(const QString& path) const;  // child elements; -1 when the node is missing
    QStringList child_names(const QString& path) const;
    // Children from the second on: the first child of every list is the placeholder.
    QStringList content_child_names(const QString& path) const;

    // Appends an element; text as character data, or protected (CDATA) when cdata is true.
    // False when the parent is missing, the name is not a valid XML name or a sibling has it
    // already (a second one could never be addressed).
    bool add_child(const QString& parent_path, const QString& name, const QString& text = {},
                   bool cdata = false);
    // Inserts an element right after a sibling (z-order moves, pastes); the same checks as add_child.
    bool insert_child_after(const QString& parent_path, const QString& name,
                            const QString& after_name, const QString& text = {}, bool cdata = false);
    bool move_child_after(const QString& parent_path, const QString& name, const QString& after_name);
    bool move_child_to_end(const QString& parent_path, const QString& name);
    bool rename_node(const QString& path, const QString& new_name);
    bool remove_node(const QString& path);

    // The element's own text (its character data and CDATA pieces joined); empty when missing.
    QString text(const QString& path) const;
    bool set_text(const QString& path, const QString& text, bool cdata = false);
    bool text_is_cdata(const QString& path) const;

    // Appends the attribute; when it exists already its value is set instead, since a second
    // attribute of one name would make the file unreadable.
    bool add_attribute(const QString& path, const QString& name, const QString& value);
    // Sets an existing attribute; false when the node or the attribute is missing.
    bool set_attribute(const QString& path, const QString& name, const QString& value);
    // Sets the attribute, appending it when missing.
    bool put_attribute(const QString& path, const QString& name, const QString& value);
    QString attribute(const QString& path, const QString& name) const;  // empty when absent
    bool has_attribute(const QString& path, const QString& name) const;
    bool remove_attribute(const QString& path, const QString& name);
    QStringList attribute_names(const QString& path) const;

    // Copies the element at source_path of another tree (with its subtree) under parent_path.
    bool append_copy(const QString& parent_path, const XmlTree& source, const QString& source_path);

    // For code that walks large trees itself. Nodes are added through these handles, never
    // removed or renamed: the child lookup keeps an index of long child lists (the non-const
    // document() drops it).
    pugi::xml_document& document();
    const pugi::xml_document& document() const;
    pugi::xml_node node(const QString& path) const;

private:
    struct ChildIndex;
    pugi::xml_node child_named(const pugi::xml_node& parent, const QByteArray& name) const;
    void note_children(const pugi::xml_node& parent, const pugi::xml_node& added) const;
    void forget_index() const;

    std::unique_ptr<pugi::xml_document> m_doc;
    // A window holds thousands of components in one list, and every read finds its node by
    // name: a hash per long list keeps loading linear.
    mutable std::unique_ptr<ChildIndex> m_index;
};

}  // namespace qiv
