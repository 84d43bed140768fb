#include "properties/edit_code_text.h"

#include <Qsci/qsciscintillabase.h>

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
    QsciScintillaBase* sci = editor.editor_handle();
    if (!sci)
        return;
    if (!editor.utf8_mode()) {
        editor.set_text(gbk_encode(text));
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sci->SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, utf8.constData());
}

}  // namespace qiv
