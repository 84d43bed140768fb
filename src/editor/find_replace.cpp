/*
 * Runs searches through the editing component and turns the matches into ranges, list rows and
 * replaced text. A global search puts the modules' documents into the one editor in turn, collects
 * the matches, and restores the document shown before. Each match becomes a row that can later be
 * read back as a module and a range, which relies on the column order used when it was written.
 * Positions are the editor's, not QString indexes.
 */
#include "editor/find_replace.h"

#include "common/text_helpers.h"
#include "editor/editor_component.h"

#include <QTreeWidget>
#include <Qsci/qsciscintillabase.h>

namespace qiv {

namespace {
using B = QsciScintillaBase;

// A UTF-8 character can take several bytes, so adding 1 to a position could land inside one.
int position_after(EditorComponent& e, int position)
{
    return int(e.send_message(B::SCI_POSITIONAFTER, position));
}
}  // namespace

int find_flags(bool whole_word, bool match_case, bool regular_expression)
{
    return (whole_word ? find_flag::whole_word : 0) | (match_case ? find_flag::match_case : 0) |
           (regular_expression ? find_flag::regular_expression : 0);
}

bool add_to_history(QStringList& history, const QString& text)
{
    // The comparison is case-sensitive, so "Abc" and "abc" are separate entries. A repeated text
    // keeps its old place in the list.
    if (history.contains(text))
        return false;
    history.append(text);
    return true;
}

QString not_found_message(const QString& text)
{
    return QStringLiteral("没有找到与“") + text + QStringLiteral("”匹配的文本");
}

std::optional<FoundRange> find_in_editor(EditorComponent& e, const QByteArray& text, int flags, int from, int to)
{
    if (text.isEmpty())
        return std::nullopt;
    int start = 0, end = 0;
    if (!e.find_text(flags, text, from, to, &start, &end) || (start == 0 && end == 0))
        return std::nullopt;
    // With a pattern such as "x*" and from = 5, an empty match 5..5 would come back on each
    // repeat; the search is run again from the next character instead.
    if (start == end && start == from && to > from) {
        const int next = position_after(e, from);
        // At the end of the document there is no further position, so next does not exceed from
        // and the search ends as not found.
        if (next <= from || next > to)
            return std::nullopt;
        if (!e.find_text(flags, text, next, to, &start, &end) || (start == 0 && end == 0))
            return std::nullopt;
    }
    return FoundRange{start, end};
}

QString replace_all_text(const QString& text, const QString& find, const QString& replacement, bool match_case)
{
    // QString::replace with an empty search text would insert the replacement between all
    // characters.
    if (find.isEmpty())
        return text;
    QString result = text;
    result.replace(find, replacement, match_case ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return result;
}

std::vector<SearchMatch> search_module_documents(EditorComponent& e, const QList<std::pair<QString, quintptr>>& modules,
                                                 const QByteArray& text, int flags)
{
    std::vector<SearchMatch> matches;
    if (text.isEmpty())
        return matches;
    // Held while the editor shows the modules, so that a document no module owns survives.
    const EditorDocument shown = e.get_doc_pointer();
    // The extra reference must be taken before the first switch, since the editor drops its own
    // reference to a document it stops showing.
    e.add_ref_document(shown);
    for (const auto& [name, document] : modules) {
        if (document == 0)
            continue;
        e.set_doc_pointer(EditorDocument(document));
        const int length = e.get_length();
        int from = 0;
        // The bound is inclusive so that an empty match at the very end is also tried. With length
        // 10, such a match sets from to 11 and ends the loop.
        while (from <= length) {
            int start = 0, end = 0;
            if (!e.find_text(flags, text, from, length, &start, &end))
                break;
            const int line = e.line_from_position(start);
            matches.push_back({name, document, start, end, QString::fromUtf8(e.get_line(line))});
            // An empty match is stepped past by one character, so every search ends.
            from = end > start ? end : (end >= length ? length + 1 : position_after(e, end));
        }
    }
    e.set_doc_pointer(shown);
    // Released only after the document is shown again, when the editor holds its own reference
    // once more.
    e.release_document(shown);
    return matches;
}

QString search_running_row() { return QStringLiteral("——正在搜索……"); }
QString search_total_row(int count) { return QStringLiteral("——共搜索到%1项").arg(count); }

QString search_result_text(const SearchMatch& match)
{
    // A line break kept in the text would make the row two lines high.
    const QString line = without_line_end(match.line);
    qsizetype blanks = 0;
    while (blanks < line.size() && (line[blanks] == QLatin1Char(' ') || line[blanks] == QLatin1Char('\t')))
        ++blanks;
    return match.module + QStringLiteral("：") + line.mid(blanks);
}

namespace {
QTreeWidgetItem* add_result_row(QTreeWidget& list, const QStringList& columns, qint64 document)
{
    auto* item = new QTreeWidgetItem(&list, columns);
    // The handle travels with the row; -1 marks the running and total rows, which lead nowhere.
    item->setData(0, Qt::UserRole, document);
    return item;
}
}  // namespace

void list_global_search(QTreeWidget& list, EditorComponent& editor, const QList<std::pair<QString, quintptr>>& modules,
                        const QByteArray& text, int flags)
{
    list.clear();
    add_result_row(list, {{}, {}, {}, {}, search_running_row()}, -1);
    const std::vector<SearchMatch> matches = search_module_documents(editor, modules, text, flags);
    int number = 0;
    for (const SearchMatch& m : matches) {
        add_result_row(list, {QString::number(++number), m.module, QString::number(m.start), QString::number(m.end),
                              search_result_text(m)}, qint64(m.document));
    }
    // number was raised once per match, so it now equals the total, and is 0 when nothing matched.
    QTreeWidgetItem* last = add_result_row(list, {{}, {}, {}, {}, search_total_row(number)}, -1);
    list.setCurrentItem(last);
    list.scrollToItem(last);
    list.setFocus();
}

std::optional<SearchResultRow> search_result_row(const QTreeWidgetItem* row)
{
    if (!row || row->data(0, Qt::UserRole).toLongLong() < 0)
        return std::nullopt;
    // Columns 1 to 3 are module, start and end, as list_global_search fills them; changing the
    // order there means changing it here.
    return SearchResultRow{row->text(1), row->text(2).toInt(), row->text(3).toInt()};
}

}  // namespace qiv
