#pragma once
#include <QString>

namespace qiv {

class EditorComponent;

// The 68 words of the Java keyword group, also the completion words.
QString library_java_keyword_list();

// The one style every Java editor of libsmith shares: font, widths, literal and comment colours,
// the caret line, the keyword group and the operators' colour; the three display options (line numbers,
// symbols, folding) switched off.
void apply_library_java_style(EditorComponent& editor);

}  // namespace qiv
