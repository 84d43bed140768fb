#include "common/xml_tree.h"
#include "common/file_write.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/gbk_codec.h"

namespace qiv {
namespace {

// Texts are kept exactly: no end-of-line normalisation (a CR LF inside a text stays CR LF), and a
// text made only of blanks is kept when it is an element's only child. Whitespace between
// elements (indentation) is dropped.
// Parsed as a fragment so that text beside the root element shows up and can be refused.
constexpr unsigned kParseFlags = pugi::parse_cdata | pugi::parse_escapes |
                                 pugi::parse_wconv_attribute | pugi::parse_ws_pcdata_single |
                                 pugi::parse_fragment;
constexpr unsigned kSaveFlags = pugi::format_indent | pugi::format_no_declaration;
constexpr unsigned kDeepSaveFlags = pugi::format_raw | pugi::format_no_declaration;
constexpr int kMaxIndentedDepth = 100;
const QByteArray kDeclaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"GBK\"?>\n");

bool is_text_node(const pugi::xml_node& n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

bool is_name_start(char32_t c) {
    return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0xEFFFF);
}

bool is_name_char(char32_t c) {
    return is_name_start(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Collects pugixml's output.
struct ByteWriter : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* data, size_t size) override {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

int line_of(const QByteArray& text, qsizetype offset) {
    return int(text.left(offset).count('\n')) + 1;
}

bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

// The encoding named by the declaration at the start of the text, or empty when none is named.
QByteArray declared_encoding(const QByteArray& bytes) {
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    if (!bytes.mid(i, 5).startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>", i);
    const QByteArray decl = bytes.mid(i, end < 0 ? 200 : end - i);
    qsizetype at = decl.indexOf("encoding");
    if (at < 0)
        return {};
    at += 8;
    while (at < decl.size() && (decl[at] == ' ' || decl[at] == '\t' || decl[at] == '='))
        ++at;
    if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\''))
        return {};
    const qsizetype close = decl.indexOf(decl[at], at + 1);
    return close < 0 ? QByteArray() : decl.mid(at + 1, close - at - 1).trimmed().toLower();
}

// Offset of the first byte that is not part of a well-formed UTF-8 sequence (no overlong
// forms, no surrogates, nothing above U+10FFFF), or -1.
qsizetype first_invalid_utf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Most of a Chinese text: a lead byte whose every three-byte form is well formed (not
        // E0, whose forms may be overlong, nor ED, whose may be surrogates).
        if (c >= 0xE1 && c != 0xED && c <= 0xEF && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        int len = 0;
        char32_t cp = 0, min = 0;
        if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07, min = 0x10000;
        } else {
            return i;
        }
        if (i + len > n)
            return i;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += len;
    }
    return -1;
}

// GBK text to UTF-8. A declared GB18030 file may hold four-byte forms GBK lacks.
bool gbk_to_utf8(const QByteArray& bytes, bool gb18030, QByteArray* utf8, QString* error) {
    const GbkDecodeResult r = gbk_decode_checked(bytes);
    if (r.ok) {
        *utf8 = r.text.toUtf8();
        return true;
    }
    if (gb18030) {
        QStringDecoder decoder("GB18030", QStringDecoder::Flag::Stateless);
        if (decoder.isValid()) {
            const QString text = decoder(bytes);
            if (!decoder.hasError()) {
                *utf8 = text.toUtf8();
                return true;
            }
        }
    }
    return fail(error, QStringLiteral("文件不是有效的GBK文本（第%1字节）").arg(r.first_bad_byte + 1));
}

// The document's bytes as UTF-8, whatever the declaration says.
bool to_utf8(const QByteArray& bytes, QByteArray* utf8, QString* error) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        *utf8 = bytes.mid(3);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        return fail(error, QStringLiteral("不支持UTF-16编码的XML文件"));
    } else {
        const QByteArray enc = declared_encoding(bytes);
        if (enc == "gbk" || enc == "gb2312" || enc == "gb18030" || enc == "cp936")
            return gbk_to_utf8(bytes, enc == "gb18030", utf8, error);
        if (!enc.isEmpty() && enc != "utf-8" && enc != "utf8")
            return fail(error, QStringLiteral("不支持的编码“%1”").arg(QString::fromLatin1(enc)));
        const qsizetype bad = first_invalid_utf8(bytes);
        if (bad >= 0 && enc.isEmpty())
            return gbk_to_utf8(bytes, false, utf8, error);  // no encoding named: GBK from Windows
        if (bad >= 0)
            return fail(error, QStringLiteral("文件不是有效的UTF-8文本（第%1字节）").arg(bad + 1));
        *utf8 = bytes;
        return true;
    }
    if (const qsizetype bad = first_invalid_utf8(*utf8); bad >= 0)
        return fail(error, QStringLiteral("文件不是有效的UTF-8文本（第%1字节）").arg(bad + 4));
    return true;
}

bool is_blank_text(const char* v) {
    if (!*v)
        return false;
    for (; *v; ++v)
        if (*v != ' ' && *v != '\t' && *v != '\r' && *v != '\n')
            return false;
    return true;
}

// Walks without recursion, so that a deeply nested file cannot exhaust the stack.
struct BlankMixedTexts : pugi::xml_tree_walker {
    std::vector<pugi::xml_node> found;
    int max_depth = 0;
    bool for_each(pugi::xml_node& n) override {
        max_depth = std::max(max_depth, depth());
        if (n.type() == pugi::node_pcdata && (n.previous_sibling() || n.next_sibling()) &&
            is_blank_text(n.value()))
            found.push_back(n);
        return true;
    }
};

// The indentation of the saved file would swallow a blank-only text that stands beside other
// children; such a text is kept as CDATA, which reading never drops.
// Returns the depth of the deepest node.
int protect_blank_mixed_texts(pugi::xml_document& doc) {
    BlankMixedTexts walker;
    doc.traverse(walker);
    for (pugi::xml_node& n : walker.found) {
        pugi::xml_node parent = n.parent();
        parent.insert_child_before(pugi::node_cdata, n).set_value(n.value());
        parent.remove_child(n);
    }
    return walker.max_depth;
}

// pugixml accepts an element with two attributes of one name; XML does not.
struct RepeatedAttributes : pugi::xml_tree_walker {
    bool found = false;
    std::vector<const char*> names;
    bool for_each(pugi::xml_node& n) override {
        names.clear();
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            names.push_back(a.name());
        // Most names differ in their first two bytes: only names that share them are compared whole.
        for (size_t i = 0; i < names.size() && !found; ++i)
            for (size_t j = i + 1; j < names.size() && !found; ++j)
                found = names[i][0] == names[j][0] && (names[i][0] == '\0' || names[i][1] == names[j][1])
                        && std::strcmp(names[i], names[j]) == 0;
        return !found;
    }
};

// Values (attribute values and texts) keep a lone surrogate, which a paste of a broken text
// leaves, in its three-byte form ED A0 80 to ED BF BF, where Qt's UTF-8 makes it a "?": reading
// the value gives it back, and a save refuses it as a character GBK cannot hold instead of
// writing the "?". No read file holds that form: loading refuses it.
QByteArray value_utf8(const QString& text) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    QByteArray out;
    qsizetype done = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (!QChar::isSurrogate(p[i]))
            continue;
        if (QChar::isHighSurrogate(p[i]) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            ++i;
            continue;
        }
        out += QStringView(p + done, i - done).toUtf8();
        out += char(0xE0 | (p[i] >> 12));
        out += char(0x80 | ((p[i] >> 6) & 0x3F));
        out += char(0x80 | (p[i] & 0x3F));
        done = i + 1;
    }
    if (done == 0)
        return text.toUtf8();
    out += QStringView(p + done, n - done).toUtf8();
    return out;
}

QString value_text(const char* bytes, qsizetype size) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    QString out;
    qsizetype done = 0;
    for (qsizetype i = 0; i + 2 < size; ++i) {
        const void* lead = std::memchr(b + i, 0xED, size_t(size - i - 2));
        if (!lead)
            break;
        i = static_cast<const unsigned char*>(lead) - b;
        if (b[i + 1] < 0xA0 || b[i + 1] > 0xBF || (b[i + 2] & 0xC0) != 0x80)
            continue;
        out += QString::fromUtf8(bytes + done, i - done);
        out += QChar(char16_t(0xD000 | (b[i + 1] & 0x3F) << 6 | (b[i + 2] & 0x3F)));
        i += 2;
        done = i + 1;
    }
    if (done == 0)
        return QString::fromUtf8(bytes, size);
    out += QString::fromUtf8(bytes + done, size - done);
    return out;
}

QString value_text(const char* bytes) { return value_text(bytes, qsizetype(std::strlen(bytes))); }

// The whole document as text, declaration first.
QString serialise(pugi::xml_document& doc) {
    // Indentation grows with the square of the depth: a freak deep tree is written unindented.
    const bool deep = protect_blank_mixed_texts(doc) > kMaxIndentedDepth;
    ByteWriter writer;
    writer.bytes = kDeclaration;
    doc.save(writer, "\t", deep ? kDeepSaveFlags : kSaveFlags, pugi::encoding_utf8);
    return value_text(writer.bytes.constData(), writer.bytes.size());
}

void add_text(pugi::xml_node element, const QString& text, bool cdata) {
    if (text.isEmpty())
        return;
    pugi::xml_node t = element.prepend_child(cdata ? pugi::node_cdata : pugi::node_pcdata);
    t.set_value(value_utf8(text).constData());
}

// Child lists shorter than this are scanned; longer ones get a hash of their names.
constexpr int kIndexedChildren = 32;

}  // namespace

// Element children by name, per indexed parent; the first of two equal names wins, as in a scan.
// The parent's last child when the list was last known whole: a name missing from the hash is
// missing from the list only while nothing was appended behind this class's back.
struct XmlTree::ChildIndex {
    struct Names {
        std::unordered_map<std::string, pugi::xml_node_struct*> by_name;
        pugi::xml_node_struct* last = nullptr;
    };
    std::unordered_map<pugi::xml_node_struct*, Names> lists;
};

void XmlTree::forget_index() const {
    m_index->lists.clear();
}

// After this class added or moved children of parent.
void XmlTree::note_children(const pugi::xml_node& parent, const pugi::xml_node& added) const {
    const auto list = m_index->lists.find(parent.internal_object());
    if (list == m_index->lists.end())
        return;
    if (added)
        list->second.by_name.try_emplace(added.name(), added.internal_object());
    list->second.last = parent.last_child().internal_object();
}

pugi::xml_node XmlTree::child_named(const pugi::xml_node& parent, const QByteArray& name) const {
    const auto list = m_index->lists.find(parent.internal_object());
    if (list != m_index->lists.end()) {
        const auto hit = list->second.by_name.find(std::string(name.constData(), size_t(name.size())));
        if (hit != list->second.by_name.end())
            return pugi::xml_node(hit->second);
        if (parent.last_child().internal_object() == list->second.last)
            return {};
    }
    int scanned = 0;
    pugi::xml_node found;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        ++scanned;
        if (!found && name == c.name())
            found = c;
    }
    if (list != m_index->lists.end() || scanned > kIndexedChildren) {
        ChildIndex::Names& names = m_index->lists[parent.internal_object()];
        names.by_name.clear();
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                names.by_name.try_emplace(c.name(), c.internal_object());
        names.last = parent.last_child().internal_object();
    }
    return found;
}

bool is_valid_xml_name(const QString& name) {
    if (name.isEmpty())
        return false;
    bool first = true;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i].unicode(), name[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c))
            return false;
        if (!(first ? is_name_start(c) : is_name_char(c)))
            return false;
        first = false;
    }
    return true;
}

XmlTree::XmlTree() : m_doc(std::make_unique<pugi::xml_document>()), m_index(std::make_unique<ChildIndex>()) {}
XmlTree::~XmlTree() = default;

// A moved-from tree stays usable (empty).
XmlTree::XmlTree(XmlTree&& other) noexcept
    : m_doc(std::exchange(other.m_doc, std::make_unique<pugi::xml_document>())),
      m_index(std::exchange(other.m_index, std::make_unique<ChildIndex>())) {}

XmlTree& XmlTree::operator=(XmlTree&& other) noexcept {
    if (this != &other) {
        m_doc = std::move(other.m_doc);
        m_index = std::move(other.m_index);
        other.m_doc = std::make_unique<pugi::xml_document>();
        other.m_index = std::make_unique<ChildIndex>();
    }
    return *this;
}

void XmlTree::create(const QString& root_name) {
    forget_index();
    m_doc->reset();
    m_doc->append_child(root_name.toUtf8().constData());
}

bool XmlTree::load_file(const QString& path, QString* error) {
    clear();
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return fail(error, QStringLiteral("文件“%1”不存在").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("无法读取文件“%1”：%2").arg(path, file.errorString()));
    return load_bytes(file.readAll(), error);
}

bool XmlTree::load_bytes(const QByteArray& bytes, QString* error) {
    clear();
    QByteArray utf8;
    if (!to_utf8(bytes, &utf8, error))
        return false;
    if (utf8.contains('\0'))
        return fail(error, QStringLiteral("XML文本中有零字节"));
    const pugi::xml_parse_result r =
        m_doc->load_buffer(utf8.constData(), size_t(utf8.size()), kParseFlags, pugi::encoding_utf8);
    if (!r) {
        const QString why = QStringLiteral("XML格式错误（第%1行）：%2")
                                .arg(line_of(utf8, qsizetype(r.offset)))
                                .arg(QString::fromUtf8(r.description()));
        clear();
        return fail(error, why);
    }
    // One root element and nothing else beside it.
    int elements = 0;
    for (pugi::xml_node c = m_doc->first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || ++elements > 1) {
            clear();
            return fail(error, QStringLiteral("XML格式错误：根元素之外还有内容"));
        }
    }
    if (elements == 0)
        return fail(error, QStringLiteral("XML格式错误：没有根元素"));
    RepeatedAttributes repeated;
    m_doc->traverse(repeated);
    if (repeated.found) {
        clear();
        return fail(error, QStringLiteral("XML格式错误：元素有重复的属性"));
    }
    return true;
}

QByteArray XmlTree::save_bytes(bool* lossless) const {
    const GbkEncodeResult r = gbk_encode_checked(serialise(*m_doc));
    if (lossless)
        *lossless = r.ok;
    return r.bytes;
}

bool XmlTree::save_file(const QString& path, QString* error) const {
    const QString text = serialise(*m_doc);
    const GbkEncodeResult r = gbk_encode_checked(text);
    if (!r.ok)
        return fail(error, gbk_unencodable_message(text, r.first_bad_char));
    QString reason;
    if (!write_file_atomically(path, r.bytes, &reason))
        return fail(error, QStringLiteral("无法写入“%1”：%2").arg(path, reason));
    return true;
}

void XmlTree::clear() {
    forget_index();
    m_doc->reset();
}

bool XmlTree::is_empty() const {
    return !m_doc->document_element();
}

QString XmlTree::root_name() const {
    return QString::fromUtf8(m_doc->document_element().name());
}

pugi::xml_node XmlTree::node(const QString& path) const {
    pugi::xml_node n = m_doc->document_element();
    if (!n || path.isEmpty())
        return {};
    qsizetype start = 0;
    bool root = true;
    while (start <= path.size()) {
        qsizetype slash = path.indexOf(u'/', start);
        if (slash < 0)
            slash = path.size();
        const QByteArray name = QStringView(path).mid(start, slash - start).toUtf8();
        if (name.isEmpty())
            return {};
        if (root) {
            if (name != n.name())
                return {};
            root = false;
        } else {
            n = child_named(n, name);
            if (!n)
                return {};
        }
        start = slash + 1;
    }
    return n;
}

bool XmlTree::exists(const QString& path) const {
    return bool(node(path));
}

int XmlTree::child_count(const QString& path) const {
    const pugi::xml_node n = node(path);
    if (!n)
        return -1;
    int count = 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        count += c.type() == pugi::node_element;
    return count;
}

QStringList XmlTree::child_names(const QString& path) const {
    QStringList names;
    for (pugi::xml_node c = node(path).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            names.append(QString::fromUtf8(c.name()));
    return names;
}

QStringList XmlTree::content_child_names(const QString& path) const {
    QStringList names = child_names(path);
    if (!names.isEmpty())
        names.removeFirst();
    return names;
}

bool XmlTree::add_child(const QString& parent_path, const QString& name, const QString& text,
                        bool cdata) {
    pugi::xml_node parent = node(parent_path);
    const QByteArray n = name.toUtf8();
    if (!parent || !is_valid_xml_name(name) || child_named(parent, n))
        return false;
    const pugi::xml_node child = parent.append_child(n.constData());
    add_text(child, text, cdata);
    note_children(parent, child);
    return true;
}

bool XmlTree::insert_child_after(const QString& parent_path, const QString& name,
                                 const QString& after_name, const QString& text, bool cdata) {
    pugi::xml_node parent = node(parent_path);
    const QByteArray n = name.toUtf8();
    if (!parent || !is_valid_xml_name(name) || child_named(parent, n))
        return false;
    const pugi::xml_node after = after_name.isEmpty() ? pugi::xml_node() : child_named(parent, after_name.toUtf8());
    if (!after)
        return false;
    const pugi::xml_node child = parent.insert_child_after(n.constData(), after);
    add_text(child, text, cdata);
    note_children(parent, child);
    return true;
}

bool XmlTree::move_child_after(const QString& parent_path, const QString& name,
                               const QString& after_name) {
    pugi::xml_node parent = node(parent_path);
    if (!parent || name.isEmpty() || after_name.isEmpty())
        return false;
    const pugi::xml_node moved = child_named(parent, name.toUtf8());
    const pugi::xml_node after = child_named(parent, after_name.toUtf8());
    if (!moved || !after)
        return false;
    const bool ok = moved == after || bool(parent.insert_move_after(moved, after));
    note_children(parent, {});
    return ok;
}

bool XmlTree::move_child_to_end(const QString& parent_path, const QString& name) {
    pugi::xml_node parent = node(parent_path);
    if (!parent || name.isEmpty())
        return false;
    const pugi::xml_node moved = child_named(parent, name.toUtf8());
    const bool ok = moved && parent.append_move(moved);
    note_children(parent, {});
    return ok;
}

bool XmlTree::rename_node(const QString& path, const QString& new_name) {
    pugi::xml_node n = node(path);
    const QByteArray name = new_name.toUtf8();
    if (!n || !is_valid_xml_name(new_name))
        return false;
    if (name == n.name())
        return true;
    if (n.parent().type() == pugi::node_element && child_named(n.parent(), name))
        return false;
    forget_index();
    return n.set_name(name.constData());
}

bool XmlTree::remove_node(const QString& path) {
    pugi::xml_node n = node(path);
    if (!n)
        return false;
    forget_index();  // the removed nodes' memory may be reused by later ones
    return n.parent().remove_child(n);
}

QString XmlTree::text(const QString& path) const {
    QByteArray bytes;  // a text may lie in several pieces (a CDATA section holding "]]>")
    for (pugi::xml_node c = node(path).first_child(); c; c = c.next_sibling())
        if (is_text_node(c))
            bytes += c.value();
    return value_text(bytes.constData(), bytes.size());
}

bool XmlTree::set_text(const QString& path, const QString& text, bool cdata) {
    pugi::xml_node n = node(path);
    if (!n)
        return false;
    for (pugi::xml_node c = n.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        if (is_text_node(c))
            n.remove_child(c);
        c = next;
    }
    add_text(n, text, cdata);
    note_children(n, {});
    return true;
}

bool XmlTree::text_is_cdata(const QString& path) const {
    for (pugi::xml_node c = node(path).first_child(); c; c = c.next_sibling())
        if (is_text_node(c))
            return c.type() == pugi::node_cdata;
    return false;
}

// A second attribute of the same name would make the file unreadable, so adding one that
// exists sets its value instead.
bool XmlTree::add_attribute(const QString& path, const QString& name, const QString& value) {
    return put_attribute(path, name, value);
}

bool XmlTree::set_attribute(const QString& path, const QString& name, const QString& value) {
    pugi::xml_attribute a = node(path).attribute(name.toUtf8().constData());
    return a && a.set_value(value_utf8(value).constData());
}

bool XmlTree::put_attribute(const QString& path, const QString& name, const QString& value) {
    pugi::xml_node n = node(path);
    if (!n || !is_valid_xml_name(name))
        return false;
    const QByteArray key = name.toUtf8();
    pugi::xml_attribute a = n.attribute(key.constData());
    if (!a)
        a = n.append_attribute(key.constData());
    return a.set_value(value_utf8(value).constData());
}

QString XmlTree::attribute(const QString& path, const QString& name) const {
    return value_text(node(path).attribute(name.toUtf8().constData()).value());
}

bool XmlTree::has_attribute(const QString& path, const QString& name) const {
    return bool(node(path).attribute(name.toUtf8().constData()));
}

bool XmlTree::remove_attribute(const QString& path, const QString& name) {
    pugi::xml_node n = node(path);
    return n && n.remove_attribute(name.toUtf8().constData());
}

QStringList XmlTree::attribute_names(const QString& path) const {
    QStringList names;
    for (pugi::xml_attribute a = node(path).first_attribute(); a; a = a.next_attribute())
        names.append(QString::fromUtf8(a.name()));
    return names;
}

bool XmlTree::append_copy(const QString& parent_path, const XmlTree& source,
                          const QString& source_path) {
    pugi::xml_node parent = node(parent_path);
    const pugi::xml_node from = source.node(source_path);
    if (!parent || !from || child_named(parent, QByteArray(from.name())))
        return false;
    pugi::xml_node copy;
    if (&source != this) {
        copy = parent.append_copy(from);
    } else {
        // Within one tree the source may be an ancestor of the target: copy it out first.
        pugi::xml_document scratch;
        if (scratch.append_copy(from))
            copy = parent.append_copy(scratch.first_child());
    }
    note_children(parent, copy);
    return bool(copy);
}

pugi::xml_document& XmlTree::document() {
    forget_index();
    return *m_doc;
}

const pugi::xml_document& XmlTree::document() const {
    return *m_doc;
}

}  // namespace qiv
