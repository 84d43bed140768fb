#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

// The runtime's classes with "." between their parts, in list order: the built-in component
// kinds' classes come from the component kind table, the other groups are fixed; sorted by code
// point with the part separator above every letter and digit (so n19 comes before n1).
const QStringList& runtime_class_paths();
// The part after the last ".".
QString simple_class_name(const QString& path);
// The 1-based places of the paths whose simple name holds text (case ignored).
QList<int> search_runtime_classes(const QString& text);
// "import <path>;".
QString import_line(const QString& path);

// The completion table: one line "key★word\r\n" per Java keyword, in reverse list order.
const QString& java_completion_words();
// The snippet table: entries "key★expansion■\r\n".
const QString& java_snippets();
// The words whose key holds key at a word boundary (anywhere for a key starting with "@"),
// case ignored, in table order. The key is matched as text.
QStringList completion_matches(const QString& key, const QString& table = java_completion_words());
// The expansion of an entry, or the empty text.
QString expand_snippet(const QString& item, const QString& snippets = java_snippets());
// The word around column (in characters) of line, with typed (may be empty) standing at the
// column; it ends at the word delimiters.
QString word_around_position(const QString& line, int column, const QString& typed);
// The ASCII form of a full-width punctuation mark, or the empty text.
QString ascii_punctuation(const QString& typed);

}  // namespace qiv
