#pragma once
#include "editor/editor_events.h"
#include "editor/editor_style_apply.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

namespace qiv {

class EditorComponent;

// What the set-up of the main code editor needs from the rest of the IDE. The routines of the
// language services are bound to their events when given; the editor's own routines (margin
// click, right click, modification) are always bound.
struct CodeEditorSetup {
    QString style_path;  // style.dat in the program folder
    EditorKeywordLists keywords;
    EditorEventRoutine left_button_up;          // 90002: call tip, brace highlight, fold levels …
    EditorEventRoutine character;               // 90005: completion, block end on Enter
    EditorEventRoutine completion_key;          // 90006: keys in the completion list
    EditorEventRoutine tip_request;             // 20300: dwell tips
    EditorEventRoutine full_width_punctuation;  // 10101: character added
    EditorEventRoutine key_up;                  // 90007: command tips
    std::function<void()> mark_project_modified;  // sets project_modified
    std::function<void()> show_edit_menu;  // brings 编辑(&E) up to date and pops it up at the mouse
    std::function<void()> state_changed;   // 10501, 10613: the text, the selection or the undo history changed
};

// Makes code_editor inside parent (at 0, 0, 400 × 350 until the shell lays it out) and gives it
// its lexer, colours from the style file, margins, bookmark and fold markers and routines.
void set_up_code_editor(EditorComponent& code_editor, QWidget* parent,
                        const CodeEditorSetup& setup);

// Margin 0 toggles the bookmark (marker 1), margin 2 toggles the fold of the line and draws or
// clears the round box of indicator 1 over its head line.
void handle_editor_margin_click(EditorComponent& editor, int margin, int position, int modifiers);

// Marks the project modified for a change of the text and fits the line-number margin.
int handle_editor_modified(EditorComponent& editor, int modification_type,
                           const std::function<void()>& mark_project_modified);

// The bookmark margin, the line-number margin, the fold margin and their markers, as the main
// code editor and the style preview share them.
void set_up_bookmark_margin(EditorComponent& editor, int bookmark_colour);
void set_up_line_number_margin(EditorComponent& editor, int points, int fore, int back);
void set_up_fold_margin(EditorComponent& editor, int fold_margin_colour);

// The VB lexer, scroll bars, call-tip colours and selection of a freshly created code view, as
// the main code editor and the style preview share them; the undo history starts empty.
void set_up_vb_code_view(EditorComponent& editor);

// The dwell time, the call tips' colours and the selection's colour that every code view
// shares, the interface functions' Java editor too.
void set_up_tips_and_selection(EditorComponent& editor);

// The two 10 × 9 fold pictures (XPM): an expanded fold (minus) and a folded block (plus).
QByteArray fold_open_picture();
QByteArray fold_closed_picture();

}  // namespace qiv
