/*
 * Turns annotated declarations into command rows, edits the row list and writes comments back into
 * the source text. Parsing yields records whose content is built from translated type names;
 * adding or updating copies a record into a row and maps its kind number to an icon. Rows are
 * matched by exact name, and the comment write-back finds its declarations by that name too. No
 * function keeps state between calls.
 */
#include "libsmith/command_generation.h"

#include <QRegularExpression>

#include "libsmith/regex_classes.h"
#include "properties/name_checks.h"

namespace qiv {

int kind_icon_of_kind(int kind)
{
    switch (kind) {
    case 1: return command_icon::property;
    case 2: return command_icon::method;
    case 3: return command_icon::event;
    default: return 0;
    }
}

int kind_of_kind_icon(int icon)
{
    switch (icon) {
    case command_icon::property: return 1;
    case command_icon::method: return 2;
    case command_icon::event: return 3;
    default: return 0;
    }
}

QString kind_word(int icon)
{
    if (icon == command_icon::property)
        return QStringLiteral("属性");
    if (icon == command_icon::event)
        return QStringLiteral("事件");
    return QStringLiteral("方法");
}

QString standard_category(const QString& library_name)
{
    return library_name + QStringLiteral("类库---") + library_name;
}

QString command_details_text(const CommandItem& item)
{
    if (item.name.isEmpty())
        return {};
    return kind_word(item.kind_icon) + QStringLiteral("：") + item.content + QStringLiteral("\r\n分类：") + item.category
           + QStringLiteral("\r\n注释：") + item.comment;
}

QString check_command_name(const QList<CommandItem>& items, const QString& name, int editing_row)
{
    if (name.isEmpty() || !is_valid_identifier(name))
        return QStringLiteral("命令名称不合法！");
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].name == name && i != editing_row)
            return QStringLiteral("已经存在相同的命令名称！");
    }
    return {};
}

int insert_command_after(QList<CommandItem>& items, int selected, const CommandItem& item)
{
    // A selected index outside the list counts as no selection, so a stale one cannot make the
    // insert run out of range.
    const int at = selected >= 0 && selected < items.size() ? selected + 1 : 0;
    items.insert(at, item);
    return at;
}

int remove_command(QList<CommandItem>& items, int k)
{
    if (k < 0 || k >= items.size())
        return -1;
    items.removeAt(k);
    // After the removal k already names the following row. Removing the last of three rows gives
    // 1, and removing the only row gives -1.
    return k < items.size() ? k : int(items.size()) - 1;
}

int move_command(QList<CommandItem>& items, int k, int delta)
{
    const int to = k + delta;
    // A move past either end leaves the list unchanged and returns k as it came, even when k
    // itself is out of range.
    if (k < 0 || k >= items.size() || to < 0 || to >= items.size())
        return k;
    items.move(k, to);
    return to;
}

QString to_crlf(const QString& text)
{
    QString t = text;
    // Existing pairs are first reduced to LF; otherwise the second replacement would turn CR LF
    // into CR CR LF.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}

namespace {

QString ascii_lower(const QString& s)
{
    QString out = s;
    for (QChar& c : out) {
        // Only A to Z are shifted, so Chinese and accented letters in a name must match exactly.
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return out;
}

}  // namespace

int find_source_index_by_name(const QStringList& source_names, const QString& name)
{
    const QString wanted = ascii_lower(name);
    for (qsizetype i = 0; i < source_names.size(); ++i) {
        if (ascii_lower(source_names[i]) == wanted)
            return int(i) + 1;
    }
    return 0;
}

QString java_type_to_language_type(const QString& java_type, const QStringList& source_names)
{
    QString t = java_type;
    t.remove(u' ');
    t = ascii_lower(t);
    // Tried from top to bottom as substrings of the lowered type without spaces, and the first hit
    // wins: "java.lang.String" contains "string" and gives 文本型. Source names are tried only when
    // no entry fits, and 对象 is the last resort.
    static const std::pair<const char*, const char*> table[] = {
        {"string", "文本型"},  {"boolean", "逻辑型"},      {"byte", "字节型"},     {"short", "短整数型"},
        {"long", "长整数型"},  {"integer", "整数型"},      {"int", "整数型"},      {"single", "单精度小数型"},
        {"float", "单精度小数型"}, {"double", "双精度小数型"}, {"calendar", "日期时间型"}, {"variant", "通用型"},
        {"void", "空"},
    };
    QString result;
    for (const auto& [contained, qiv_type] : table) {
        if (t.contains(QLatin1String(contained))) {
            result = QString::fromUtf8(qiv_type);
            break;
        }
    }
    if (result.isEmpty()) {
        for (const QString& source : source_names) {
            if (!source.isEmpty() && t.contains(ascii_lower(source))) {
                result = source;
                break;
            }
        }
    }
    if (result.isEmpty())
        result = QStringLiteral("对象");
    // The array mark is looked for in the input type, so "int[]" first gives 整数型 and then 整数型[].
    // Several dimensions still add a single pair of brackets.
    if (t.contains(QStringLiteral("[]")))
        result += QStringLiteral("[]");
    return result;
}

namespace {

int kind_of_marker(const QString& marker)
{
    // The words are tested in this order and the first one found decides, whatever else the marker
    // holds.
    if (marker.contains(QStringLiteral("Property"), Qt::CaseInsensitive))
        return 1;
    if (marker.contains(QStringLiteral("Function"), Qt::CaseInsensitive))
        return 2;
    if (marker.contains(QStringLiteral("Event"), Qt::CaseInsensitive))
        return 3;
    return 0;
}

QString parameter_text(const QString& parameters, const QStringList& source_names)
{
    QString out;
    const QStringList parts = parameters.split(u',');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += u',';
        // The first word is the type and the second the name, and the output swaps them: "String
        // a, int b" gives "a 为 文本型,b 为 整数型". A part with fewer than two words adds no text but
        // keeps its comma, and an empty list gives an empty string.
        const QStringList pieces = parts[i].trimmed().split(u' ', Qt::SkipEmptyParts);
        if (pieces.size() >= 2)
            out += pieces[1] + QStringLiteral(" 为 ") + java_type_to_language_type(pieces[0], source_names);
    }
    return out;
}

}  // namespace

QList<CommandRecord> parse_simple_declarations(const QString& text, const QString& library_name,
                                               const QStringList& source_names)
{
    RegexSession session;
    // The groups are the marker's rest, the return type, the name, the parameters and whatever
    // follows ");". The pattern spells the line end as CR LF, so the text has to pass through
    // to_crlf first. For "@SimpleFunction" above "int add(int a);//sum" the record gets kind 2,
    // name add, comment "sum" and content "add(a 为 整数型) 为 整数型".
    const QString pattern = QStringLiteral("@Simple(.*)\r\n(.*) (.*)\\((.*)\\);(.*)");
    if (!session.create_and_execute(pattern, to_crlf(text), false, true, true, true))
        return {};
    QList<CommandRecord> records;
    for (int m = 1; m <= session.match_count(); ++m) {
        CommandRecord r;
        r.kind = kind_of_marker(session.submatch(m, 1));
        r.comment = session.submatch(m, 5);
        r.comment.remove(QStringLiteral("//"));
        // ASCII semicolons must be handled before the full-width ones. In the other order, the ";"
        // made from a full-width one would be replaced again and gain a second line break.
        r.comment.replace(u';', QStringLiteral(";\r\n"));
        r.comment.replace(QStringLiteral("；"), QStringLiteral(";\r\n"));
        r.name = session.submatch(m, 3, &r.declaration_position);
        if (r.name.isEmpty())
            continue;  // "name (": such a row could neither be saved nor built
        r.category = standard_category(library_name);
        // A property shows its bare name and an event its name with parameters; only kind 2 also
        // gets a return type. Kind 0 is laid out like an event.
        if (r.kind == 1) {
            r.content = r.name;
        } else {
            r.content = r.name + u'(' + parameter_text(session.submatch(m, 4), source_names) + u')';
            if (r.kind == 2)
                r.content += QStringLiteral(" 为 ") + java_type_to_language_type(session.submatch(m, 2), source_names);
        }
        records.append(r);
    }
    return records;
}

CommandItem command_item_of(const CommandRecord& record)
{
    CommandItem item;
    item.name = record.name;
    item.kind_icon = kind_icon_of_kind(record.kind);
    item.content = record.content;
    item.category = record.category;
    item.comment = record.comment;
    item.declaration_position = record.declaration_position;
    return item;
}

namespace {

int row_named(const QList<CommandItem>& items, const QString& name)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].name == name)
            return int(i);
    }
    return -1;
}

}  // namespace

int add_command_item(QList<CommandItem>& items, const CommandRecord& record, bool force)
{
    if (!force && row_named(items, record.name) >= 0)
        return -1;
    items.append(command_item_of(record));
    return int(items.size()) - 1;
}

int update_or_add_command_item(QList<CommandItem>& items, const CommandRecord& record, bool add_missing)
{
    const int row = row_named(items, record.name);
    // The append cannot be refused as a duplicate here, since the lookup has just found no row of
    // that name.
    if (row < 0)
        return add_missing ? add_command_item(items, record, false) : -1;
    CommandItem& item = items[row];
    item.kind_icon = kind_icon_of_kind(record.kind);
    item.name = record.name;
    item.content = record.content;
    item.category = record.category;
    item.comment = record.comment;
    item.declaration_position = record.declaration_position;
    return row;
}

QString write_comment_into_text(const QString& text, const CommandRecord& record)
{
    QString comment = record.comment;
    // The comment has to fit on the declaration's line, so the breaks that parsing put after
    // semicolons are taken out again: "a;", CR LF, "b" becomes "a;b".
    comment.remove(QStringLiteral("\r\n"));
    comment.remove(u'\r');
    // Without a name the pattern would be reduced to its parentheses and could match unrelated
    // calls.
    if (record.name.isEmpty())
        return text;
    // Whole name: not preceded by an ASCII letter, digit, underscore or a double-byte character.
    // The parameters run to the last ");" of the line; the line end stays outside the match.
    const QRegularExpression declaration(QStringLiteral("(?<![A-Za-z0-9_\\x{80}-\\x{FFFF}])")
                                         + QRegularExpression::escape(record.name)
                                         + QStringLiteral("\\(([^\\r\\n]*)\\);[^\\r\\n]*"));
    QString out;
    qsizetype from = 0;
    // Each match is spliced in by position, with from marking the end of the previous one, so a
    // backslash in the comment stays literal. With the comment "sum", "void add(int a);//old"
    // becomes "void add(int a);//sum", and a second run gives the same text.
    QRegularExpressionMatchIterator it = declaration.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart(0) - from);
        out += record.name + u'(' + m.captured(1) + QStringLiteral(");//") + comment;
        from = m.capturedEnd(0);
    }
    out += QStringView(text).mid(from);
    return out;
}

CommandListKey command_list_key_action(int key, Qt::KeyboardModifiers modifiers)
{
    // Decided before the modifiers are looked at, so Delete removes with or without Ctrl, Shift or
    // Alt.
    if (key == Qt::Key_Delete)
        return CommandListKey::remove;
    // Other modifier bits, such as the keypad flag, are masked out. The comparison is exact, so
    // Ctrl+D removes but Ctrl+Shift+D does nothing.
    const Qt::KeyboardModifiers relevant = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (relevant != Qt::ControlModifier)
        return CommandListKey::none;
    switch (key) {
    case Qt::Key_B: return CommandListKey::jump;
    case Qt::Key_D: return CommandListKey::remove;
    case Qt::Key_L: return CommandListKey::generate;
    case Qt::Key_S: return CommandListKey::remove_all;
    case Qt::Key_U: return CommandListKey::update;
    default: return CommandListKey::none;
    }
}

}  // namespace qiv
