#pragma once
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qiv {

class XmlTree;

// The completion catalogues: texts of lines "initials★full pinyin★name★kind\r\n". Kind 0 is a
// local variable, 1 to 9 a class-library node kind, 12 + k a design item of component kind k;
// the kind is also the entry's icon in the completion list.
QString completion_catalogue_line(const QString& name, int kind);

// One line per item of the component combo (text, image index), in item order; kind image + 12.
QString component_catalogue(const QList<std::pair<QString, int>>& combo_items);

// The local variables declared above the caret in its routine, nearest first: line(i) gives
// line i of the document; the walk starts at the line above caret_line and ends at the head of
// the routine or at the end of a routine above. It stops at once while *busy is true.
QString local_variable_catalogue(const std::function<QString(int)>& line, int caret_line,
                                 const bool* busy = nullptr);

struct CompletionEntry {
    QString name;
    int kind = 0;
    bool operator==(const CompletionEntry&) const = default;
};

// A catalogue line taken apart once, so that typing filters the fields without reading the text.
struct PreparedCompletionEntry {
    QString initials;
    QString pinyin;
    CompletionEntry entry;
    int sort_length = 0;  // GBK bytes of "name★kind"
};
// The keys a name is also filed under when some of its characters are read in more than one
// way: each key is the name read with some of those characters taken in another reading,
// lower case, beside the first reading's key that the catalogue line holds. At most
// most_reading_keys - 1 of them: the other readings one character at a time, the most often
// read ones first, then (where that leaves room) two characters at a time.
constexpr int most_reading_keys = 4;
struct ReadingKey {
    QString initials;
    QString pinyin;
    bool operator==(const ReadingKey&) const = default;
};
std::vector<ReadingKey> other_reading_keys(const QString& name);

// Prepared entries in catalogue order, indexed by the places a match can begin at: for each
// character (case-folded) that stands at a word boundary of one of an entry's fields (the
// initials and full pinyin of the catalogue line, and those of its other readings' keys), each
// such place, in entry order. Typing then compares the prefix at those places alone, not along
// the fields of the whole catalogue.
class PreparedCatalogue {
public:
    // A word boundary of one entry's field: the entry's number and the place in the case-folded
    // fields (folded_fields()).
    struct Start {
        quint32 entry = 0;
        quint32 at = 0;
    };
    void add(PreparedCompletionEntry entry);
    void clear();
    const std::vector<PreparedCompletionEntry>& entries() const { return m_entries; }
    // The word boundaries where c (case-folded) stands, in entry order.
    const std::vector<Start>* starting_with(QChar folded) const;
    // Every entry's fields case-folded, one after another, each followed by field_end: a text
    // without field_end that stands at a Start is held by that Start's field.
    static constexpr char16_t field_end = 0xFFFF;
    QStringView folded_fields() const { return m_folded; }
    // An entry's fields (0 the initials, 1 the full pinyin, then the other keys' initials and
    // full pinyin, each field once), case-folded.
    int field_count(quint32 entry) const { return int(m_first_fields[entry + 1] - m_first_fields[entry]); }
    QStringView folded_field(quint32 entry, int field) const
    {
        const size_t f = size_t(m_first_fields[entry]) + size_t(field);
        return QStringView(m_folded).sliced(m_bounds[f], m_bounds[f + 1] - m_bounds[f] - 1);
    }
    int sort_length(quint32 entry) const { return m_sort_lengths[entry]; }

private:
    std::vector<PreparedCompletionEntry> m_entries;
    // What filtering reads, close together rather than spread over the entries: the case-folded
    // fields one after another, where each begins (and where the last ends), where each entry's
    // fields begin among them (and the last entry's end), and the entries' lengths.
    QString m_folded;
    std::vector<quint32> m_bounds{0};
    std::vector<quint32> m_first_fields{0};
    std::vector<int> m_sort_lengths;
    std::unordered_map<char16_t, std::vector<Start>> m_starts;
};

// The lines of a catalogue text in order; a line with fewer than three "★" is left out.
PreparedCatalogue prepare_completion_catalogue(const QString& catalogue);
// The entry a catalogue line of that name and kind gives.
PreparedCompletionEntry prepare_completion_entry(const QString& name, int kind);

// The entries whose initials or full pinyin (the catalogue line's, or another reading's key)
// hold the prefix (ignoring case) at a word boundary,
// sorted by the length in GBK bytes of name★kind, ties in catalogue order. The prefix is taken
// literally, so pattern characters ("[", "\", "*") cannot break the search; a prefix that starts
// with no word character, or holds a Chinese character, matches nothing a word boundary allows.
std::vector<CompletionEntry> filter_completion_candidates(const QString& prefix, const QString& candidates);
// The same over prepared catalogues taken as joined in the order given.
std::vector<CompletionEntry> filter_completion_entries(const QString& prefix,
                                                       std::initializer_list<const PreparedCatalogue*> catalogues);
// An entry the filter let through: the catalogue's place in the order given and the entry's
// number in it.
struct CompletionMatch {
    quint32 catalogue = 0;
    quint32 entry = 0;
};
// The entries filter_completion_entries gives, in its order, named by their places.
std::vector<CompletionMatch> match_completion_entries(const QString& prefix,
                                                      std::initializer_list<const PreparedCatalogue*> catalogues);

// Sorts matched entries as the list shows them: by length of "name★kind" in GBK bytes, ties in
// the order given.
void sort_completion_entries(std::vector<CompletionEntry>& entries);

// The members of a component's class for the list after ".": the children of
// 类库/青柚核心类库/<type>, else of 类库/<type>类库/<type>, with their node text as kind.
std::vector<CompletionEntry> class_members(const XmlTree& library_tree, const QString& type_name);

// Entries of kinds 2, 3 and 8 (functions, procedures, methods) are inserted with "()".
bool completes_with_brackets(int kind);

// Bytes the text takes in the UTF-8 editor: 1 for an ASCII character, 3 for any other.
int hint_text_measure(const QString& text);

}  // namespace qiv
