#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

namespace qiv {

class EditorComponent;

// Routine structure of Qiv modules: the fold levels that let each routine fold from its head to
// its end line, the block end written after Enter on an opener line, and the fold-all toggle.
// The fold levels every writer of a code editor's levels uses (the editing component's numbering:
// a level number above base per nesting step, the header flag on a line that opens a fold).
namespace fold_level {
constexpr int base = 0x400;
constexpr int header_flag = 0x2000;
constexpr int number_mask = 0x0FFF;
constexpr int head = base | header_flag;  // a routine head
constexpr int body = base + 1;            // a line inside a routine, its end line too
}  // namespace fold_level

enum class RoutineLine { head, end, plain };

// Classifies one line (UTF-8, line end allowed) for folding: leading blanks skipped and tabs
// ignored wherever they stand. "静态 函数 " and "静态 过程 " are heads, "静态 事件 " is not.
RoutineLine classify_routine_line(QByteArrayView utf8_line);

// The fold levels of a whole document from its lines, given the levels the lines hold now
// (a head met while a routine is still open keeps its old level).
std::vector<int> compute_fold_levels(const std::vector<QByteArrayView>& utf8_lines,
                                     const std::vector<int>& old_levels);

// Recomputes the fold levels of the document the editor shows. It stops where it stands as soon
// as *busy becomes true (the completion list is being built); the remaining lines keep theirs.
void update_code_fold_levels(EditorComponent& editor, const bool* busy = nullptr);

// Keeps the fold levels of the document an editor shows in step with its routines while its text
// is edited (typed, pasted, deleted, undone): a change that adds or removes lines, or that makes
// a line another kind of routine line (a head, an end or a plain line), recomputes them at once;
// any other change looks at its own line only, so typing inside a line costs no scan. A whole
// text the program sets is left to its caller (a module loaded at an open gets its levels when
// it is shown).
class FoldLevelFollower {
public:
    explicit FoldLevelFollower(EditorComponent& editor) : m_editor(editor) {}
    // From the modification notice: its type, position and count of lines added.
    void text_modified(int modification_type, int position, int lines_added);

private:
    EditorComponent& m_editor;
    int m_line = -1;  // the line of the change announced, and its kind before the change
    RoutineLine m_kind = RoutineLine::plain;
};

// After Enter (caret at the start of the new line): indents the new line by the block structure
// of the line above and, after a block opener, writes the matching block end below it.
// The space written after "分支" goes through the editor's character routine as a typed one.
void close_block_on_enter(EditorComponent& editor);

// Sets the line's indentation to columns and moves the caret right columns / 4 times.
void indent_line_and_move_caret(EditorComponent& editor, int line, int columns);

// The round box drawn over a folded routine head, in black by 折叠或展开 and in this colour by a
// click in the fold margin.
constexpr int fold_header_indicator = 1;
constexpr int fold_header_colour = 0xFF0090;

// 折叠或展开: folds every expanded routine (state 0) or unfolds every folded one (state 1),
// drawing or clearing the head highlight over each head; returns the new state.
int toggle_fold_all(EditorComponent& editor, int fold_all_state);

// Folds or unfolds the routine headed by line, then draws the head highlight in colour over the
// whole line when it is folded now, or clears it when it is unfolded.
void toggle_fold_with_highlight(EditorComponent& editor, int line, int colour);

// Removes the head highlights (the current indicator) from the document the editor shows.
void clear_code_editor_marks(EditorComponent& editor);
// The same on the interface editor, which also loses its bookmarks (bookmark_marker).
void clear_interface_editor_marks(EditorComponent& editor);

// Texts of lines as the block rules see them: leading blanks (ASCII spaces) removed.
QString strip_leading_spaces(QStringView text);

}  // namespace qiv
