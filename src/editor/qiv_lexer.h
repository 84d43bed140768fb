#pragma once
// Which style each character of Qiv code gets in the code editors. The editors colour Qiv with
// this tokenizer instead of Scintilla's VB lexer, whose keyword test never matches a word that
// is not plain ASCII (事件, 结束, 如果 …). The style numbers are the VB lexer's, so that
// style.dat and the restyle routines colour the same styles as before.
//
// Every line starts afresh: comments, strings, dates and preprocessor lines end with their line,
// so any line start is a safe place to start styling. Fold levels are not set here.
#include <QByteArrayView>

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qiv {

namespace qiv_style {
constexpr char default_ = 0;       // blanks, line ends, characters that are no token
constexpr char comment = 1;        // from ' to the line end
constexpr char number = 2;         // 12, 1.5, 2e10, &HFF, &O17
constexpr char keyword = 3;        // a word of keyword set 0
constexpr char string = 4;         // "text", with "" for a quote inside; an open one to the line end
constexpr char preprocessor = 5;   // a line whose first visible character is #
constexpr char operator_ = 6;      // + - * / \ = < > ( ) , . : ; and the other ASCII operators
constexpr char identifier = 7;     // any other word
constexpr char date = 8;           // #...# after the start of a line
constexpr char command = 10;       // a word of keyword set 1
constexpr char constant = 11;      // a word of keyword set 2
}  // namespace qiv_style

// The three keyword sets of the language (system keywords, commands, constants). A word of
// several sets takes the style of the first. ASCII letters compare without case; a word is a
// run of letters, digits, "_" and "." that starts with a letter or "_" (any character beyond
// ASCII that is no punctuation, symbol or blank counts as a letter).
class QivKeywordSets {
public:
    static constexpr int set_count = 3;

    // Replaces set 0, 1 or 2 by the words of a UTF-8 list separated by blanks, tabs or line
    // ends; other set numbers are ignored. True when the set changed.
    bool set_list(int set, QByteArrayView utf8_list);
    // The style of a word: keyword, command or constant, else identifier.
    char style_of_word(std::string_view utf8_word) const;

private:
    void rebuild();

    std::array<std::string, set_count> m_lists;
    std::unordered_map<std::string, char> m_styles;  // lower-cased word -> style
    size_t m_longest = 0;
};

// Styles UTF-8 text that begins at a line start: styles[i] becomes the style of byte i, for
// every byte of the text (styles must hold text.size() bytes).
void style_qiv_text(std::string_view utf8_text, const QivKeywordSets& keywords, char* styles);

}  // namespace qiv
