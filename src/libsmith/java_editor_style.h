#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

class EditorComponent;

// The 68 words of the Java keyword group (also the completion words) and the 20 operators.
QString library_java_keyword_list();
QStringList library_java_operators();

// The one style every Java editor of libsmith shares: font, widths, literal and comment colours,
// the caret line, the keyword and operator groups; the three display options (line numbers,
// symbols, folding) switched off.
void apply_library_java_style(EditorComponent& editor);

}  // namespace qiv
