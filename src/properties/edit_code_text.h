#pragma once
#include <QString>

namespace qiv {

class EditorComponent;

// The whole text of the document an editor shows, read without a code-page round trip, so
// that characters outside GBK survive a rename.
QString document_text(const EditorComponent& editor);
// Replaces the whole text of that document the same way.
void set_document_text(EditorComponent& editor, const QString& text);

}  // namespace qiv
