/*
 * Keeps the text of modules as documents of two editor components and swaps them in and out of the
 * editor to show or read them. Reading a document that is not shown makes it current for a moment,
 * then puts the shown view back. Fold levels of a code document can wait for its first show: a set
 * holds the waiting handles, and showing, updating or releasing a document takes its handle out.
 */
#include "shell/editor_module_documents.h"

#include <QSet>
#include <optional>
#include <utility>

#include "editor/block_folding.h"
#include "editor/class_library_catalogue.h"
#include "editor/code_editor_setup.h"
#include "editor/editor_component.h"
#include "editor/editor_style.h"
#include "editor/editor_style_apply.h"
#include "shell/main_window.h"

namespace qiv {

namespace {

// The module documents of the open project, over the two editors of the main window.
class EditorModuleDocuments : public ModuleDocuments {
public:
    EditorModuleDocuments(MainWindow& window, const ClassLibraryCatalogue& catalogue)
        : m_window(window), m_catalogue(catalogue) {}

    quintptr create_document(DocumentEditor kind, const QString& text) override {
        EditorComponent& e = editor(kind);
        const EditorDocument doc = e.create_document();
        e.set_doc_pointer(doc);
        style(kind);
        e.set_utf8_mode(true);
        e.set_text_bytes(text.toUtf8());
        // Emptied after the text goes in, so that undo cannot take the initial text away; the save
        // point then makes that text the unmodified state.
        e.empty_undo_buffer();
        e.set_save_point();
        return quintptr(doc);
    }
    QString document_text(DocumentEditor kind, quintptr document) override {
        EditorComponent& e = editor(kind);
        const View shown = view_of(e);
        if (EditorDocument(document) != EditorDocument(shown.document)) e.set_doc_pointer(EditorDocument(document));
        // This follows the switch, so the marks cleared are those of the document being read.
        kind == DocumentEditor::Code ? clear_code_editor_marks(e) : clear_interface_editor_marks(e);
        const int length = e.get_length();  // all of it: a NUL in the text does not end it
        // The length counts bytes, so the cut comes before decoding: for 5 bytes of text, 6 are
        // requested and the first 5 decoded.
        const QString text = QString::fromUtf8(e.get_text_bytes(length + 1).left(length));
        // A document made current again starts with its caret at 0: the selection goes back too.
        if (EditorDocument(document) != EditorDocument(shown.document)) show_view(e, shown, shown.anchor);
        // Clearing a mark is a change, which fits the line-number margin to the document read:
        // the shown one keeps its margin, and its text stays where it stood.
        e.set_margin_width_n(1, shown.line_number_margin);
        return text;
    }
    // Each editor has one slot; a second call before a restore replaces the first view.
    void remember_view(DocumentEditor kind) override { m_remembered[int(kind)] = view_of(editor(kind)); }
    void restore_view(DocumentEditor kind) override {
        // The exchange empties the slot, so a repeated restore does nothing.
        const std::optional<View> view = std::exchange(m_remembered[int(kind)], std::nullopt);
        // The caret also serves as the anchor, so the selection collapses: anchor 10 and caret 25
        // come back as a caret at 25 with nothing selected.
        if (view) show_view(editor(kind), *view, view->caret);
    }
    void release_document(DocumentEditor kind, quintptr document) override {
        // A later document could get the same handle value and would otherwise inherit the pending
        // entry.
        if (kind == DocumentEditor::Code) m_fold_levels_pending.remove(document);
        editor(kind).release_document(EditorDocument(document));
    }
    quintptr current_document(DocumentEditor kind) const override {
        return quintptr(const_cast<EditorModuleDocuments*>(this)->editor(kind).get_doc_pointer());
    }
    void show_document(DocumentEditor kind, quintptr document) override {
        EditorComponent& e = editor(kind);
        e.set_doc_pointer(EditorDocument(document));
        style(kind);
        e.set_utf8_mode(true);
        // Each show drops the undo history, so undo does not reach back past it.
        e.empty_undo_buffer();
        e.set_save_point();
        // remove is true only when the handle was waiting, so later shows skip this work unless it
        // is requested again.
        if (kind == DocumentEditor::Code && m_fold_levels_pending.remove(document))
            update_code_fold_levels(e);
    }
    void clear_current_text(DocumentEditor kind) override { editor(kind).clear_all(); }
    int first_visible_line(DocumentEditor kind) const override {
        return const_cast<EditorModuleDocuments*>(this)->editor(kind).get_first_visible_line();
    }
    void set_first_visible_line(DocumentEditor kind, int line) override { editor(kind).set_first_visible_line(line); }
    void update_fold_levels() override {
        EditorComponent& e = m_window.code_editor();
        // The levels are brought up to date here, so the next show need not do it.
        m_fold_levels_pending.remove(quintptr(e.get_doc_pointer()));
        update_code_fold_levels(e);
    }
    void update_fold_levels_when_shown(quintptr document) override { m_fold_levels_pending.insert(document); }

private:
    struct View {
        quintptr document = 0;
        int anchor = 0, caret = 0, first_line = 0;
        int line_number_margin = 0;
    };
    static View view_of(EditorComponent& e) {
        return {quintptr(e.get_doc_pointer()), e.get_anchor(), e.get_current_pos(), e.get_first_visible_line(),
                e.get_margin_width_n(1)};
    }
    static void show_view(EditorComponent& e, const View& view, int anchor) {
        // Positions and lines belong to a document, so the right one must be current before they
        // are applied.
        if (e.get_doc_pointer() != EditorDocument(view.document)) e.set_doc_pointer(EditorDocument(view.document));
        e.set_sel(anchor, view.caret);
        // Setting the selection can scroll the caret into view, so the first visible line is set
        // last.
        e.set_first_visible_line(view.first_line);
    }
    EditorComponent& editor(DocumentEditor kind) {
        return kind == DocumentEditor::Code ? m_window.code_editor() : m_window.interface_editor();
    }
    void style(DocumentEditor kind) {
        const QString style_path = style_file_path(m_window.ide().program_folder);
        if (kind == DocumentEditor::Code)
            apply_code_editor_style(m_window.code_editor(), style_path, m_catalogue.keyword_lists());
        else
            apply_java_editor_style(m_window.interface_editor(), style_path);
    }
    // The window and the catalogue are held by reference and must outlive this object.
    MainWindow& m_window;
    const ClassLibraryCatalogue& m_catalogue;
    QSet<quintptr> m_fold_levels_pending;  // code documents whose levels wait for their first show
    // The enum's integer value is the index, so it must be 0 or 1.
    std::optional<View> m_remembered[2];   // by DocumentEditor, between remember_view and restore_view
};

}  // namespace

std::unique_ptr<ModuleDocuments> make_editor_module_documents(MainWindow& window, const ClassLibraryCatalogue& catalogue) {
    return std::make_unique<EditorModuleDocuments>(window, catalogue);
}

}  // namespace qiv
