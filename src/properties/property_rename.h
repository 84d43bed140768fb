#pragma once
#include <QSet>
#include <QString>
#include <functional>

#include "common/project_state.h"
#include "designer/designer_state.h"

namespace qiv {

// What a rename reaches beyond the design trees; an unset hook is skipped.
struct RenameHooks {
    std::function<void(const QString& message)> show_info_message;
    // component_combo's current item keeps its picture and gets the new text.
    std::function<void(const QString& text)> set_combo_current_text;
    // The first level-3 item of the project tree with that picture (1 a window, 2 a code
    // module) and that text gets the new text; make_current makes it the current item.
    std::function<void(int picture, const QString& old_text, const QString& new_text, bool make_current)>
        relabel_tree_item;
    // The whole text of the document code_editor shows, and its replacement.
    std::function<QString()> code_document_text;
    std::function<void(const QString& text)> set_code_document_text;
    // The completion's component catalogue follows component_combo by itself (component_catalogue_of
    // in shell/wiring_language.cpp): nothing here rebuilds it.
    // Deletes a file; QFile::remove when unset.
    std::function<bool(const QString& path)> remove_file;
};

// The text with every occurrence of old replaced by new, left to right, case-sensitive;
// inserted text is not scanned again.
QString replace_every_occurrence(const QString& text, const QString& old_text, const QString& new_text);

// True for the characters a name is made of (ASCII letters, digits, "_", anything beyond
// ASCII): a name only starts where the character before it is none of these.
bool is_name_character(QChar c);

// Member uses of a renamed item: old_name + "." becomes new_name + ".", but only where
// old_name stands as a whole name, so 大按钮1. stays when 按钮1 is renamed.
QString replace_member_uses(const QString& code, const QString& old_name, const QString& new_name);

enum class RenameOutcome { Renamed, Refused };
struct RenameResult {
    RenameOutcome outcome = RenameOutcome::Refused;
    QString message;  // the refusal shown, empty when renamed
};

// The name procedure of the grid's name row: checks, then the component or window rename.
// old_name is the value the row had when editing began, typed the row's new text. The design
// control (component) keeps its name in step.
RenameResult rename_selected_item(Project& project, Designer& designer, const QString& old_name,
                                  const QString& typed, const QSet<QString>& keywords, const RenameHooks& hooks);

}  // namespace qiv
