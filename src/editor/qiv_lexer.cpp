/*
 * Splits UTF-8 code into tokens in one pass from left to right and writes one style number per
 * byte. The first byte of a token chooses the branch, a helper returns the position just past the
 * token, and that whole span is filled with one style. Words are looked up in a table that is
 * rebuilt whenever one of the three keyword lists changes. The helpers for strings, dates,
 * comments and preprocessor lines stop in front of the line end, so the only state carried between
 * tokens is whether the current line has shown a visible character yet.
 */
#include "editor/qiv_lexer.h"

#include <QChar>

#include <cstring>

namespace qiv {

namespace {

// Setting bit 0x20 folds upper case onto lower case: 'A' (0x41) becomes 0x61. Bytes from 0x80 up
// stay above 'z' and are never taken for letters.
bool is_ascii_letter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(unsigned char c) { return is_digit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
bool is_line_end(unsigned char c) { return c == '\r' || c == '\n'; }
bool is_list_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0; }
char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? char(c | 0x20) : c; }

bool is_operator(unsigned char c)
{
    // strchr also finds the terminating zero of its string, so a zero byte has to be ruled out
    // separately.
    return std::strchr("%^&*()-+=|{}[]:;<>,/?!.~\\", c) != nullptr && c != 0;
}

// One character of UTF-8 text: its code point and its length in bytes. A byte that starts no
// valid sequence is one character of its own that counts as a letter, so that text in another
// code page still reads as words.
struct Utf8Char {
    char32_t code;
    size_t length;
    bool invalid = false;
};

Utf8Char decode(std::string_view text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    // The lead byte tells the length. A continuation byte (0x80 to 0xBF) in this place gets length
    // 1 and is reported as invalid below, as is a sequence cut off by the end of the text.
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (c < 0x80)
        return {c, 1};
    if (length == 1 || i + length > text.size())
        return {c, 1, true};
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. For E4 BA 8B the code grows from 0x4 through 0x13A to 0x4E8B, which is 事.
    char32_t code = c & (0x3F >> (length - 1));
    for (size_t k = 1; k < length; ++k) {
        // Only the lead byte is given up here, so decoding resumes at the very next byte and can
        // find a valid character there.
        if ((byte(i + k) & 0xC0) != 0x80)
            return {c, 1, true};
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    return {code, length};
}

// A character beyond ASCII is part of a word unless it is punctuation (，。（）), a symbol or
// a blank (the ideographic space).
bool is_word_letter_beyond_ascii(char32_t code)
{
    if (code >= 0x4E00 && code <= 0x9FFF)
        return true;  // the common CJK ideographs, without a table lookup
    return !(QChar::isPunct(code) || QChar::isSymbol(code) || QChar::isSpace(code));
}

size_t line_end_from(std::string_view text, size_t i)
{
    while (i < text.size() && !is_line_end(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

// After the opening quote: up to and with the closing quote; "" stands for a quote inside.
size_t string_end(std::string_view text, size_t i)
{
    for (++i; i < text.size() && !is_line_end(static_cast<unsigned char>(text[i])); ++i) {
        // In "a""b" the quote at offset 2 is followed by another, so both are skipped and the
        // token ends after the quote at offset 5. An open string returns the position of the line
        // end, which is left for the caller.
        if (text[i] != '"')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '"')
            ++i;
        else
            return i + 1;
    }
    return i;
}

// Starts on the opening # and ends after the next one; without a second # the token runs up to the
// line end.
size_t date_end(std::string_view text, size_t i)
{
    for (++i; i < text.size() && !is_line_end(static_cast<unsigned char>(text[i])); ++i)
        if (text[i] == '#')
            return i + 1;
    return i;
}

size_t digits_end(std::string_view text, size_t i, bool (*accepts)(unsigned char))
{
    while (i < text.size() && accepts(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

bool digit_at(std::string_view text, size_t i)
{
    return i < text.size() && is_digit(static_cast<unsigned char>(text[i]));
}

// Digits, a fraction, an exponent with an optional sign ("1.5e-3", ".25").
size_t decimal_end(std::string_view text, size_t i)
{
    i = digits_end(text, i, is_digit);
    // The point belongs to the number only when a digit follows, so in "1." it is left over and
    // becomes an operator.
    if (i < text.size() && text[i] == '.' && digit_at(text, i + 1))
        i = digits_end(text, i + 1, is_digit);
    if (i < text.size() && (text[i] | 0x20) == 'e') {
        // The exponent is taken only if a digit follows the letter and its optional sign. "2e+5"
        // is one number, while in "2em" the number ends after the 2 and "em" is read as a word.
        const size_t sign = (i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-')) ? 1 : 0;
        if (digit_at(text, i + 1 + sign))
            i = digits_end(text, i + 1 + sign, is_digit);
    }
    return i;
}

bool is_octal_digit(unsigned char c) { return c >= '0' && c <= '7'; }

// &H followed by hex digits or &O by octal digits; 0 when the ampersand starts no number.
size_t prefixed_number_end(std::string_view text, size_t i)
{
    // A prefixed number needs at least three bytes, such as &H1. Returning 0 cannot be mistaken
    // for an end, since a real end lies at least three bytes past the ampersand.
    if (i + 2 >= text.size())
        return 0;
    const char kind = char(text[i + 1] | 0x20);
    const auto next = static_cast<unsigned char>(text[i + 2]);
    if (kind == 'h' && is_hex_digit(next))
        return digits_end(text, i + 2, is_hex_digit);
    if (kind == 'o' && is_octal_digit(next))
        return digits_end(text, i + 2, is_octal_digit);
    return 0;
}

bool is_word_char(const Utf8Char& ch)
{
    if (ch.invalid)
        return true;
    if (ch.code < 0x80) {
        const auto c = static_cast<unsigned char>(ch.code);
        // A point continues a word but cannot start one, so a name with its member, like a.b, is
        // looked up as a single word.
        return is_ascii_letter(c) || is_digit(c) || c == '_' || c == '.';
    }
    return is_word_letter_beyond_ascii(ch.code);
}

bool is_word_start(const Utf8Char& ch)
{
    if (ch.invalid)
        return true;
    if (ch.code < 0x80)
        return is_ascii_letter(static_cast<unsigned char>(ch.code)) || ch.code == '_';
    return is_word_letter_beyond_ascii(ch.code);
}

size_t word_end(std::string_view text, size_t i, size_t first_length)
{
    // The caller has already judged the first character, so it is stepped over by its byte length
    // without another test.
    i += first_length;
    while (i < text.size()) {
        const Utf8Char ch = decode(text, i);
        if (!is_word_char(ch))
            break;
        i += ch.length;
    }
    return i;
}

}  // namespace

bool QivKeywordSets::set_list(int set, QByteArrayView utf8_list)
{
    if (set < 0 || set >= set_count)
        return false;
    const std::string_view list(utf8_list.data(), size_t(utf8_list.size()));
    // The raw text is compared, not the words, so the same words with other separators count as a
    // change and cause a rebuild.
    if (m_lists[size_t(set)] == list)
        return false;  // the restyle routines set the same lists at every document switch
    m_lists[size_t(set)].assign(list);
    rebuild();
    return true;
}

void QivKeywordSets::rebuild()
{
    static constexpr char styles[set_count] = {qiv_style::keyword, qiv_style::command,
                                               qiv_style::constant};
    m_styles.clear();
    m_longest = 0;
    for (int set = 0; set < set_count; ++set) {
        const std::string& list = m_lists[size_t(set)];
        size_t i = 0;
        while (i < list.size()) {
            while (i < list.size() && is_list_separator(list[i]))
                ++i;
            const size_t start = i;
            while (i < list.size() && !is_list_separator(list[i]))
                ++i;
            if (i == start)
                continue;
            std::string word = list.substr(start, i - start);
            for (char& c : word)
                c = lower_ascii(c);
            // Lengths are in bytes, as in style_of_word, so a Chinese character of the common
            // range counts as three.
            m_longest = std::max(m_longest, word.size());
            m_styles.try_emplace(std::move(word), styles[set]);  // the first set keeps a word
        }
    }
}

char QivKeywordSets::style_of_word(std::string_view word) const
{
    // Spares the copy and the lookup for words longer than any keyword. While no list is set the
    // longest length is 0, so every word is an identifier.
    if (word.empty() || word.size() > m_longest)
        return qiv_style::identifier;
    std::string lowered(word);
    for (char& c : lowered)
        c = lower_ascii(c);
    const auto found = m_styles.find(lowered);
    return found == m_styles.end() ? qiv_style::identifier : found->second;
}

// The order of the branches matters: a point followed by a digit must be tried as a number before
// it can fall through to the operators, and an ampersand is an operator only when no &H or &O
// number starts there. Every branch moves at least one byte on, which guarantees that the loop
// ends.
void style_qiv_text(std::string_view text, const QivKeywordSets& keywords, char* styles)
{
    bool line_has_text = false;  // a visible character came before on this line
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || is_line_end(c)) {
            styles[i] = qiv_style::default_;
            if (c == '\n' || c == '\r')
                line_has_text = false;
            ++i;
            continue;
        }
        // Blanks do not set the flag, so an indented # still opens a preprocessor line, whereas
        // after any visible character it opens a date.
        const bool first_on_line = !line_has_text;
        line_has_text = true;
        const size_t start = i;
        char style = qiv_style::default_;
        if (c == '\'') {
            i = line_end_from(text, i);
            style = qiv_style::comment;
        } else if (c == '"') {
            i = string_end(text, i);
            style = qiv_style::string;
        } else if (c == '#') {
            i = first_on_line ? line_end_from(text, i) : date_end(text, i);
            style = first_on_line ? qiv_style::preprocessor : qiv_style::date;
        } else if (is_digit(c) || (c == '.' && digit_at(text, i + 1))) {
            i = c == '.' ? decimal_end(text, i + 1) : decimal_end(text, i);
            style = qiv_style::number;
        } else if (const size_t end = c == '&' ? prefixed_number_end(text, i) : 0; end > 0) {
            i = end;
            style = qiv_style::number;
        } else if (const Utf8Char ch = decode(text, i); is_word_start(ch)) {
            i = word_end(text, i, ch.length);
            style = keywords.style_of_word(text.substr(start, i - start));
        } else {
            // A character that starts no word is passed over whole, so the three bytes of a
            // full-width comma share one style.
            i += ch.length;
            style = is_operator(c) ? qiv_style::operator_ : qiv_style::default_;
        }
        std::memset(styles + start, style, i - start);
    }
}

}  // namespace qiv
