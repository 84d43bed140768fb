#pragma once
#include <QString>

namespace qiv {

// The brace layout of 整理代码: every brace of code (outside parentheses, string and character
// literals and comments) goes on a line of its own, indented with one TAB per nesting level, the
// text after it starts a new line; then blank lines go. The new line breaks are the text's own
// (the break that ends its first line: CR LF, LF or CR; CR LF for a text of one line).
QString reindent_braces(const QString& text);

// Splits at every line end (CR LF, LF or a lone CR), drops every line that holds nothing but
// blanks and TABs, joins the rest with the text's own line break as above, and no break after the
// last line.
QString remove_blank_lines(const QString& text);

}  // namespace qiv
