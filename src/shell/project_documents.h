#pragma once
#include <QString>
#include <QtGlobal>

namespace qiv {

// The two editors that hold module documents: code_editor (code, thread and service modules and
// the blank document) and interface_editor (one document per interface function).
enum class DocumentEditor { Code, Interface };

// The editor documents of the open project's modules, as the project model sees them. The main
// window implements it over EditorComponent; the headless tests use an in-memory fake. A handle
// is never 0 for a real document.
class ModuleDocuments {
public:
    virtual ~ModuleDocuments() = default;
    // A new document holding text, made the editor's current one, with the editor's style
    // applied, UTF-8 mode on, the undo buffer empty and the save point set.
    virtual quintptr create_document(DocumentEditor editor, const QString& text) = 0;
    // The whole text of a document, with its fold-header highlights (and, for interface
    // functions, its markers) cleared first. The current document, selection and first visible
    // line are as they were afterwards.
    virtual QString document_text(DocumentEditor editor, quintptr document) = 0;
    // Gives up the document (SCI_RELEASEDOCUMENT).
    virtual void release_document(DocumentEditor editor, quintptr document) = 0;
    virtual quintptr current_document(DocumentEditor editor) const = 0;
    // Makes an existing document current, applies the style, UTF-8 mode on, empties the undo
    // buffer and sets the save point.
    virtual void show_document(DocumentEditor editor, quintptr document) = 0;
    // Deletes the current document's whole text (SCI_CLEARALL).
    virtual void clear_current_text(DocumentEditor editor) = 0;
    virtual int first_visible_line(DocumentEditor editor) const = 0;
    virtual void set_first_visible_line(DocumentEditor editor, int line) = 0;
    // Recomputes the fold levels of the current document from its routines.
    virtual void update_fold_levels() {}
    // The same for a document loaded at an open, done when show_document first shows it (or by
    // update_fold_levels while it is current): nobody sees the levels of a document before, and
    // an open of many modules need not pay for them all at once.
    virtual void update_fold_levels_when_shown(quintptr document) {}
    // Around a save: remember and restore the current document, caret and first visible line;
    // the restore collapses the selection onto the caret.
    virtual void remember_view(DocumentEditor editor) {}
    virtual void restore_view(DocumentEditor editor) {}
};

}  // namespace qiv
