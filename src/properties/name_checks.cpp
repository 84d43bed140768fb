/*
 * Cleans typed cell texts and decides whether a new name may be used. The checks return the
 * message of the first broken rule, or an empty text for a pass. Component and window checks run
 * check_name_text first and build a tree path only from a name that passed it. A blank left in a
 * name fails is_valid_identifier, so strip_name_blanks has to come before the checks.
 */
#include "properties/name_checks.h"

#include "common/gbk_codec.h"
#include "common/xml_tree.h"
#include "designer/window_paths.h"

namespace qiv {

QString escape_double_quotes(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Looks one character back in the source, not in out: a"b becomes a\"b, while a\"b stays
        // as it is. A quote at index 0 has no predecessor and is escaped.
        if (c == QLatin1Char('"') && (i == 0 || text.at(i - 1) != QLatin1Char('\\')))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString clean_cell_value(const QString& text)
{
    QString joined = text;
    joined.remove(QStringLiteral("\r\n"));
    return escape_double_quotes(joined);
}

QString strip_name_blanks(const QString& name)
{
    QString out = name;
    out.remove(QLatin1Char(' '));
    out.remove(QLatin1Char('\t'));
    return out;
}

namespace {

bool is_ascii_letter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool is_ascii_digit(unsigned char b) { return b >= '0' && b <= '9'; }

}  // namespace

bool is_valid_identifier(const QString& name)
{
    bool lossless = true;
    const QByteArray bytes = gbk_encode(name, &lossless);
    if (!lossless || bytes.isEmpty())
        return false;
    const auto first = static_cast<unsigned char>(bytes.at(0));
    // A digit or "_" may not lead: 1a and _a are refused, a1 passes.
    if (!is_ascii_letter(first) && first < 0x80)
        return false;
    // The second byte of a two-byte character is judged too. GBK second bytes start at 0x40, so
    // one that equals a letter passes, while 0x5C refuses the whole name.
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80 && !is_ascii_letter(b) && !is_ascii_digit(b) && b != '_')
            return false;
    }
    return is_valid_xml_name(name);
}

QSet<QString> keyword_set(const QString& system_keyword_list)
{
    QSet<QString> words;
    for (const QString& w : system_keyword_list.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.insert(w);
    return words;
}

QString check_name_text(const QString& name, const QSet<QString>& keywords)
{
    static const QSet<QString> kReserved = {QStringLiteral("组件"), QStringLiteral("R"), QStringLiteral("new"),
                                            QStringLiteral("null")};
    if (name.isEmpty())
        return kNameEmptyMessage;
    // is_valid_identifier would refuse the hyphen as well; testing it earlier gives it its own
    // message.
    if (name.contains(QLatin1Char('-')))
        return kNameHyphenMessage;
    if (keywords.contains(name) || kReserved.contains(name))
        return kNameKeywordMessage;
    if (!is_valid_identifier(name))
        return kNameInvalidMessage;
    return {};
}

QString check_component_name(const QString& name, const QSet<QString>& keywords,
                             const XmlTree& window_tree, const QString& window_name)
{
    const QString text = check_name_text(name, keywords);
    if (!text.isEmpty())
        return text;
    const QString node = component_node_path(window_name, name);
    // A node of that name holds the place even without a position: the tree can hold one
    // element of a name only.
    if (window_tree.exists(node))
        return kNameComponentTakenMessage;
    return {};
}

QString check_window_name(const QString& name, const QSet<QString>& keywords, const XmlTree& window_tree)
{
    const QString text = check_name_text(name, keywords);
    if (!text.isEmpty())
        return text;
    // Compared by text, so this name is refused even when the tree has no such window.
    if (name == QStringLiteral("公用模块"))
        return kNameCommonModuleMessage;
    if (window_tree.exists(QStringLiteral("窗口/") + name))
        return kNameWindowTakenMessage;
    return {};
}

}  // namespace qiv
