#pragma once
#include <QString>

namespace qiv {

// The brace layout of 整理代码: every brace of code (outside parentheses, string and character
// literals and comments) goes on a line of its own, indented with one TAB per nesting level, the
// text after it starts a new line; then blank lines go. Lines end with CR LF.
QString reindent_braces(const QString& text);

// Splits at CR LF, drops every line that holds nothing but blanks and TABs, joins the rest with
// CR LF and no break after the last line.
QString remove_blank_lines(const QString& text);

}  // namespace qiv
