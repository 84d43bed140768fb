/*
 * Reads and replaces an editor's whole text, choosing UTF-8 or GBK bytes by the editor's mode;
 * while the editor is not created, reading gives an empty text and writing does nothing.
 */
#include "properties/edit_code_text.h"

#include "common/gbk_codec.h"
#include "editor/editor_component.h"

namespace qiv {

QString document_text(const EditorComponent& editor)
{
    if (!editor.is_created())
        return {};
    const QByteArray bytes = editor.get_text(editor.get_length() + 1);
    return editor.utf8_mode() ? QString::fromUtf8(bytes) : gbk_decode(bytes);
}

void set_document_text(EditorComponent& editor, const QString& text)
{
    if (!editor.is_created())
        return;
    if (!editor.utf8_mode()) {
        editor.set_text(gbk_encode(text));
        return;
    }
    editor.set_text_bytes(text.toUtf8());
}

}  // namespace qiv
