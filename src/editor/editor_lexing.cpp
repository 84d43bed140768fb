// Container lexing of EditorComponent: Scintilla asks for styles (SCN_STYLENEEDED) and the Qiv
// lexer answers them, whole lines at a time, for whatever document the editor shows.
#include "editor/editor_component.h"

#include "editor/editor_view.h"

#include <algorithm>

namespace qiv {

using B = QsciScintillaBase;

namespace {
constexpr int lexer_vb = B::SCLEX_VB;
// Style bits the lexer writes; the others belong to indicators in older Scintilla releases.
constexpr int style_mask = 0x1F;
}  // namespace

void EditorComponent::set_lexer(int lexer)
{
    const bool was_qiv = m_qiv_lexer && send_message(B::SCI_GETLEXER) == B::SCLEX_CONTAINER;
    m_qiv_lexer = lexer == lexer_vb;
    send_message(B::SCI_SETLEXER, m_qiv_lexer ? B::SCLEX_CONTAINER : lexer);
    if (m_qiv_lexer && !was_qiv)
        restyle_document();
}

void EditorComponent::restyle_document()
{
    if (!ready())
        return;
    send_message(B::SCI_STARTSTYLING, 0, style_mask);
    m_styled_generation.insert(get_doc_pointer(), m_keyword_generation);
    m_editor->viewport()->update();
}

// Lines start in the default state, so styling starts at the line of the first unstyled byte
// and runs to the end of the line that holds the position asked for.
void EditorComponent::style_needed(int position)
{
    if (!m_qiv_lexer || !ready())
        return;
    const long length = send_message(B::SCI_GETLENGTH);
    const long styled = send_message(B::SCI_GETENDSTYLED);
    const long start = send_message(B::SCI_POSITIONFROMLINE, send_message(B::SCI_LINEFROMPOSITION, styled));
    long end = std::clamp<long>(position, 0, length);
    const long end_line = send_message(B::SCI_LINEFROMPOSITION, end);
    if (end > send_message(B::SCI_POSITIONFROMLINE, end_line)) {
        end = end_line + 1 < send_message(B::SCI_GETLINECOUNT)
                  ? send_message(B::SCI_POSITIONFROMLINE, end_line + 1)
                  : length;
    }
    if (end <= start)
        return;
    const size_t count = size_t(end - start);
    const auto* text = reinterpret_cast<const char*>(
        send_message(B::SCI_GETRANGEPOINTER, (unsigned long)start, long(count)));
    if (!text)
        return;
    m_style_buffer.resize(count);
    style_qiv_text(std::string_view(text, count), m_keywords, m_style_buffer.data());
    send_message(B::SCI_STARTSTYLING, (unsigned long)start, style_mask);
    m_editor->SendScintilla(B::SCI_SETSTYLINGEX, uintptr_t(count),
                            static_cast<const char*>(m_style_buffer.data()));
}

}  // namespace qiv
