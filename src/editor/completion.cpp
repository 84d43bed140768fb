#include "editor/completion.h"

#include "common/gbk_codec.h"
#include "common/pinyin_readings.h"
#include "common/text_helpers.h"
#include "common/xml_tree.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace qiv {

namespace {
const QChar kStar(u'★');

bool is_word_character(QChar c)
{
    return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
}

// A word boundary before position p of text (outside the text counts as no word character).
bool word_boundary(QStringView text, qsizetype p)
{
    const bool before = p > 0 && is_word_character(text.at(p - 1));
    const bool after = p < text.size() && is_word_character(text.at(p));
    return before != after;
}

// Whether field holds prefix, ignoring case, starting at a word boundary.
bool field_holds(QStringView field, QStringView prefix)
{
    // The first character is compared alone first (as the whole compare folds it), unless it
    // is half of a pair, which folds only as a pair.
    const QChar first = prefix.front();
    const bool quick = !first.isSurrogate();
    const QChar folded = first.toCaseFolded();
    for (qsizetype p = 0; p + prefix.size() <= field.size(); ++p) {
        if (quick && field.at(p).toCaseFolded() != folded)
            continue;
        if (!word_boundary(field, p))
            continue;
        if (field.mid(p, prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

const QStringList& routine_bounds()
{
    static const QStringList bounds = {
        QStringLiteral("事件 "),     QStringLiteral("函数 "),     QStringLiteral("过程 "),
        QStringLiteral("静态 事件 "), QStringLiteral("静态 函数 "), QStringLiteral("静态 过程 "),
        QStringLiteral("结束 事件"), QStringLiteral("结束 函数"), QStringLiteral("结束 过程")};
    return bounds;
}
}  // namespace

QString completion_catalogue_line(const QString& name, int kind)
{
    return get_pinyin_initials(name).toLower() + kStar + get_full_pinyin(name).toLower() + kStar + name + kStar +
           QString::number(kind) + QStringLiteral("\r\n");
}

QString component_catalogue(const QList<std::pair<QString, int>>& items)
{
    QString text;
    for (const auto& [name, image] : items)
        text += completion_catalogue_line(name, image + 12);
    return text;
}

QString local_variable_catalogue(const std::function<QString(int)>& line_text, int caret_line, const bool* busy)
{
    QString text;
    for (int line = caret_line - 1; line >= 0; --line) {
        if (busy && *busy)
            break;
        QString t = line_text(line);
        t.replace(QLatin1Char('\t'), QLatin1Char(' '));
        qsizetype i = 0;
        while (i < t.size() && t.at(i) == QLatin1Char(' ')) ++i;
        t = t.mid(i);
        if (std::any_of(routine_bounds().begin(), routine_bounds().end(), [&](const QString& b) { return t.startsWith(b); }))
            break;
        if (t.startsWith(QStringLiteral("变量 ")))
            text += completion_catalogue_line(extract_text_between(t, QStringLiteral("变量 "), QStringLiteral(" 为 ")).trimmed(), 0);
    }
    return text;
}

namespace {
int sort_length(const CompletionEntry& entry)
{
    return gbk_length(entry.name) + 1 + int(QString::number(entry.kind).size());
}

// One character of a name as its pinyin keys take it: an ASCII character stands for itself, a
// Chinese character for its first reading or one of its others; anything else gives nothing.
struct KeyCharacter {
    uchar lead = 0, trail = 0;  // trail 0: the ASCII character lead
    const char* first = "";
    const char* others[pinyin_most_other_readings] = {};
    int other_count = 0;
};

// Calls each(lead, trail) for the characters of text that are GBK double-byte characters and
// each(byte, 0) for its ASCII ones, in order; characters GBK lacks are passed over.
template <typename Each>
void for_each_gbk_character(const QString& text, Each each)
{
    bool ok = false;
    const QByteArray all = gbk_encode(text, &ok);
    if (!ok) {  // one character at a time, so that none stands as the "?" it became
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                each(uchar(c.unicode()), uchar(0));
            } else if (!c.isSurrogate()) {
                const QByteArray bytes = gbk_encode(QString(c), &ok);
                if (ok && bytes.size() == 2)
                    each(uchar(bytes[0]), uchar(bytes[1]));
            }
        }
        return;
    }
    for (int i = 0; i < all.size();) {
        const int length = gbk_char_length_at(all, i);
        if (length == 2)
            each(uchar(all[i]), uchar(all[i + 1]));
        else if (uchar(all[i]) < 0x80)
            each(uchar(all[i]), uchar(0));
        i += length;
    }
}

// The ASCII characters' texts, lower case: ascii_texts[c] is c (A to Z as a to z).
const std::array<std::array<char, 2>, 128>& ascii_texts()
{
    static const std::array<std::array<char, 2>, 128> texts = [] {
        std::array<std::array<char, 2>, 128> t{};
        for (int c = 0; c < 128; ++c) t[size_t(c)] = {char(c >= 'A' && c <= 'Z' ? c + 32 : c), 0};
        return t;
    }();
    return texts;
}
}  // namespace

std::vector<ReadingKey> other_reading_keys(const QString& name)
{
    std::vector<ReadingKey> keys;
    // Most names hold no character read in more than one way: told before any is encoded.
    if (std::none_of(name.begin(), name.end(), [](QChar c) { return pinyin_read_in_other_ways(c.unicode()); }))
        return keys;
    const qsizetype zero = name.indexOf(QChar(0));
    QVarLengthArray<KeyCharacter, 32> characters;
    int total = 0;
    for_each_gbk_character(zero < 0 ? name : name.left(zero), [&](uchar lead, uchar trail) {
        KeyCharacter& character = characters.emplace_back();
        character.lead = lead;
        character.trail = trail;
        if (trail != 0) {
            character.other_count = pinyin_other_readings(lead, trail, character.others);
            total += character.other_count;
        }
    });
    if (total == 0)
        return keys;
    qsizetype length = 0;
    for (KeyCharacter& character : characters) {
        character.first = character.trail == 0 ? ascii_texts()[character.lead].data()
                                               : pinyin_first_reading_text(character.lead, character.trail);
        length += qsizetype(std::strlen(character.first)) + 6;  // room for a longer other reading
    }
    // A choice: (character, other reading) pairs read instead of the first readings. One
    // character at a time, the most often read readings of all characters before the less read
    // ones, and among those of one rank the earlier character first; where fewer than the keys
    // allowed come of that (two other readings in all), both of them together.
    struct Change {
        qsizetype character = -1;
        int other = 0;
    };
    struct Choice {
        Change changes[2];
    };
    QVarLengthArray<Change, 8> singles;
    for (int rank = 0; rank < pinyin_most_other_readings; ++rank)
        for (qsizetype p = 0; p < characters.size(); ++p)
            if (rank < characters[p].other_count)
                singles.push_back({p, rank});
    QVarLengthArray<Choice, most_reading_keys - 1> choices;
    for (const Change& change : singles)
        if (choices.size() < most_reading_keys - 1)
            choices.push_back({{change, Change()}});
    if (choices.size() < most_reading_keys - 1 && singles.size() == 2 && singles[0].character != singles[1].character)
        choices.push_back({{singles[0], singles[1]}});
    keys.reserve(size_t(choices.size()));
    for (const Choice& choice : choices) {
        ReadingKey key;
        key.initials.reserve(characters.size());
        key.pinyin.reserve(length);
        for (qsizetype p = 0; p < characters.size(); ++p) {
            const char* reading = characters[p].first;
            if (!*reading)
                continue;
            for (const Change& change : choice.changes)
                if (change.character == p)
                    reading = characters[p].others[change.other];
            key.initials += QLatin1Char(reading[0]);
            key.pinyin += QLatin1String(reading);
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

void PreparedCatalogue::add(PreparedCompletionEntry entry)
{
    const auto number = quint32(m_entries.size());
    // The catalogue line's fields, then the other readings' keys (lower-case letters, folded as
    // they stand); a field another one of the entry already holds is left out.
    const std::vector<ReadingKey> others = other_reading_keys(entry.entry.name);
    QVarLengthArray<const QString*, 2 * most_reading_keys> fields{&entry.initials, &entry.pinyin};
    for (const ReadingKey& key : others) {
        fields.push_back(&key.initials);
        fields.push_back(&key.pinyin);
    }
    int kept = 0;
    for (qsizetype f = 0; f < fields.size(); ++f) {
        const QString& field = *fields[f];
        if (f >= 2 && std::any_of(fields.begin(), fields.begin() + f, [&field](const QString* other) { return *other == field; }))
            continue;
        const auto begin = quint32(m_folded.size());
        if (f < 2)
            m_folded += field.toCaseFolded();
        else
            m_folded += field;
        m_folded += QChar(field_end);
        m_bounds.push_back(quint32(m_folded.size()));
        for (qsizetype p = 0; p < field.size(); ++p) {
            if (!word_boundary(field, p))
                continue;
            m_starts[field.at(p).toCaseFolded().unicode()].push_back({number, begin + quint32(p)});
        }
        ++kept;
    }
    m_first_fields.push_back(m_first_fields.back() + quint32(kept));
    m_sort_lengths.push_back(entry.sort_length);
    m_entries.push_back(std::move(entry));
}

void PreparedCatalogue::clear()
{
    m_entries.clear();
    m_folded.clear();
    m_bounds.assign(1, 0);
    m_first_fields.assign(1, 0);
    m_sort_lengths.clear();
    m_starts.clear();
}

const std::vector<PreparedCatalogue::Start>* PreparedCatalogue::starting_with(QChar folded) const
{
    const auto found = m_starts.find(folded.unicode());
    return found == m_starts.end() ? nullptr : &found->second;
}

PreparedCompletionEntry prepare_completion_entry(const QString& name, int kind)
{
    PreparedCompletionEntry prepared{get_pinyin_initials(name).toLower(), get_full_pinyin(name).toLower(), {name, kind}};
    prepared.sort_length = sort_length(prepared.entry);
    return prepared;
}

PreparedCatalogue prepare_completion_catalogue(const QString& candidates)
{
    PreparedCatalogue prepared;
    const QStringView all(candidates);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = all.size();
        const QStringView line = all.mid(start, end - start);
        start = end + 1;
        const qsizetype s1 = line.indexOf(kStar);
        const qsizetype s2 = s1 < 0 ? -1 : line.indexOf(kStar, s1 + 1);
        const qsizetype s3 = s2 < 0 ? -1 : line.indexOf(kStar, s2 + 1);
        if (s3 < 0)
            continue;
        QStringView kind = line.mid(s3 + 1);
        while (!kind.isEmpty() && kind.back().isSpace()) kind.chop(1);
        PreparedCompletionEntry entry{line.left(s1).toString(), line.mid(s1 + 1, s2 - s1 - 1).toString(),
                                      {line.mid(s2 + 1, s3 - s2 - 1).toString(), kind.toInt()}};
        entry.sort_length = sort_length(entry.entry);
        prepared.add(std::move(entry));
    }
    return prepared;
}

std::vector<CompletionMatch> match_completion_entries(const QString& prefix,
                                                      std::initializer_list<const PreparedCatalogue*> catalogues)
{
    std::vector<CompletionMatch> found;
    if (prefix.isEmpty())
        return found;
    // (length, match) in match order, then taken by length.
    std::vector<std::pair<int, CompletionMatch>> matches;
    // A match begins with the prefix's first character at a word boundary, so the index names
    // every place where one can begin; there the case-folded field holds the case-folded prefix
    // or not, as the whole compare, ignoring case, would tell (a prefix of one character is
    // held by every place the index names for it). The fields are read one after another, each
    // ended by a character the prefix does not hold. A character that is half of a pair folds
    // only as a pair: those prefixes, and those that hold that end, read every entry.
    const QChar first = prefix.front();
    const QString folded = prefix.toCaseFolded();
    const bool one = folded.size() == 1 && folded.front() == first.toCaseFolded();
    const bool every_entry = first.isSurrogate() || folded.contains(QChar(PreparedCatalogue::field_end));
    quint32 number = 0;
    for (const PreparedCatalogue* catalogue : catalogues) {
        const std::vector<PreparedCompletionEntry>& entries = catalogue->entries();
        if (every_entry) {
            for (quint32 e = 0; e < entries.size(); ++e) {
                bool holds = false;
                for (int f = 0; f < catalogue->field_count(e) && !holds; ++f)
                    holds = field_holds(catalogue->folded_field(e, f), prefix);
                if (holds)
                    matches.push_back({catalogue->sort_length(e), {number, e}});
            }
        } else if (const auto* starts = catalogue->starting_with(first.toCaseFolded())) {
            const QStringView fields = catalogue->folded_fields();
            quint32 matched = quint32(-1);  // an entry matches once, at its first place
            for (const PreparedCatalogue::Start& start : *starts) {
                if (start.entry == matched)
                    continue;
                if (!one && (fields.size() - qsizetype(start.at) < folded.size() ||
                             fields.sliced(start.at, folded.size()) != folded))
                    continue;
                matches.push_back({catalogue->sort_length(start.entry), {number, start.entry}});
                matched = start.entry;
            }
        }
        ++number;
    }
    // Lengths are small numbers: the matches are counted by length and then placed, each length's
    // in match order.
    int longest = 0;
    for (const auto& m : matches) longest = std::max(longest, m.first);
    std::vector<size_t> place(size_t(longest) + 2, 0);
    for (const auto& m : matches) ++place[size_t(m.first) + 1];
    for (size_t length = 1; length < place.size(); ++length) place[length] += place[length - 1];
    found.resize(matches.size());
    for (const auto& m : matches) found[place[size_t(m.first)]++] = m.second;
    return found;
}

std::vector<CompletionEntry> filter_completion_entries(const QString& prefix,
                                                       std::initializer_list<const PreparedCatalogue*> catalogues)
{
    std::vector<CompletionEntry> found;
    for (const CompletionMatch& m : match_completion_entries(prefix, catalogues))
        found.push_back(catalogues.begin()[m.catalogue]->entries()[m.entry].entry);
    return found;
}

std::vector<CompletionEntry> filter_completion_candidates(const QString& prefix, const QString& candidates)
{
    if (prefix.isEmpty())
        return {};
    const PreparedCatalogue prepared = prepare_completion_catalogue(candidates);
    return filter_completion_entries(prefix, {&prepared});
}

void sort_completion_entries(std::vector<CompletionEntry>& entries)
{
    std::vector<std::pair<int, size_t>> keys;
    keys.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        keys.emplace_back(sort_length(entries[i]), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CompletionEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& k : keys) sorted.push_back(std::move(entries[k.second]));
    entries = std::move(sorted);
}

std::vector<CompletionEntry> class_members(const XmlTree& tree, const QString& type_name)
{
    QString path = QStringLiteral("类库/青柚核心类库/") + type_name;
    if (tree.child_count(path) <= 0)
        path = QStringLiteral("类库/%1类库/%1").arg(type_name);
    std::vector<CompletionEntry> members;
    for (const QString& name : tree.child_names(path))
        members.push_back({name, tree.text(path + QLatin1Char('/') + name).trimmed().toInt()});
    return members;
}

bool completes_with_brackets(int kind) { return kind == 2 || kind == 3 || kind == 8; }

int hint_text_measure(const QString& text)
{
    int bytes = 0;
    for (QChar c : text) bytes += c.unicode() < 0x80 ? 1 : 3;
    return bytes;
}

}  // namespace qiv
