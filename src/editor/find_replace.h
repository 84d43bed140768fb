#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace qiv {

class EditorComponent;

// Search flags of the find windows, as the editor's find operation takes them.
namespace find_flag {
constexpr int whole_word = 2;
constexpr int match_case = 4;
constexpr int regular_expression = 0x200000;
}  // namespace find_flag
int find_flags(bool whole_word, bool match_case, bool regular_expression);

// What the find windows keep for the whole run, across projects.
struct FindState {
    int window_mode = 1;  // 1 find, 2 find and replace
    QStringList find_history, replace_history, global_search_history;
    QByteArray last_find_text;  // UTF-8, as the editor receives it
    QString last_find_display_text;
    int last_find_flags = 0;
    bool find_previous_enabled = false;
    bool find_next_enabled = false;
};

// Appends text to the history unless an equal entry is there; true when it was appended.
bool add_to_history(QStringList& history, const QString& text);

// "没有找到与“T”匹配的文本"
QString not_found_message(const QString& text);

struct FoundRange {
    int start = 0;
    int end = 0;
};

// Searches the editor's document from `from` towards `to` (backwards when to < from). A range
// that starts and ends at 0 counts as not found. An empty match right at `from` of a forward
// search is stepped past: the search goes on one character further, so repeating it moves on.
std::optional<FoundRange> find_in_editor(EditorComponent& editor, const QByteArray& utf8_text, int flags, int from, int to);

// Every occurrence of find replaced by replacement, from the start, on the characters of the text
// (a letter matches its other case unless match_case); an empty find changes nothing.
QString replace_all_text(const QString& text, const QString& find, const QString& replacement, bool match_case);

// One match of a global search.
struct SearchMatch {
    QString module;
    quintptr document = 0;
    int start = 0;
    int end = 0;
    QString line;  // the document line holding the start, line end included
};

// Searches the documents of the modules (name, document handle) in order with the editor's find
// operation, each search starting at the end of the previous match (one character further after
// an empty one); the editor shows the document it showed before afterwards.
std::vector<SearchMatch> search_module_documents(EditorComponent& editor,
                                                 const QList<std::pair<QString, quintptr>>& modules,
                                                 const QByteArray& utf8_text, int flags);

// The texts of the result list's first and last rows.
QString search_running_row();
QString search_total_row(int count);

// The text a match row shows under 结果: the module's name, "：" and the line with its leading
// blanks and its line end left out.
QString search_result_text(const SearchMatch& match);

// A global search listed in the result list: its rows are replaced by the running row, a row per
// match (number, module, start, end, result text; the module's document as its data) and the
// total row, which becomes the current row, scrolled into view, in a list that has the focus.
void list_global_search(QTreeWidget& list, EditorComponent& editor,
                        const QList<std::pair<QString, quintptr>>& modules, const QByteArray& utf8_text, int flags);

// What a match row of the result list leads to; nothing for the running and total rows.
struct SearchResultRow {
    QString module;
    int start = 0;
    int end = 0;
};
std::optional<SearchResultRow> search_result_row(const QTreeWidgetItem* row);

}  // namespace qiv
