#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "designer/component_kinds.h"
#include "designer/design_control.h"
#include "designer/library_kinds.h"

namespace qiv {

// One property value as loading read it from a component node (or the node text).
struct LoadedValue {
    const PropertyRow* property = nullptr;
    QString value;
};
using LoadedValues = QList<LoadedValue>;

// Numbers stored as texts, the way the designer reads them: truncated toward zero; a text that
// is no number gives 0 (a leading number, "12px", gives that number).
int stored_integer(const QString& text);

// The two alignment readings of the text kinds: by the nine exact texts (false when the text is
// none of them), and by halves (the vertical half from the first four GBK bytes).
bool exact_alignment(const QString& text, int* horizontal, int* vertical);
void alignment_by_halves(const QString& text, int* horizontal, int* vertical);
// Alignment as text, the reverse of both readings: vertical part ("靠上", "靠中", "靠下": 0 top,
// 1 middle, anything else bottom) followed by the horizontal part ("左对齐", "居中", "右对齐":
// 0 left, 1 centre, anything else right).
QString alignment_text(int horizontal, int vertical);

// Gives a loaded design control the look the values give it, property by property through the
// kind row's look column, then the kind's hooks (centred caption, choice marks, overlay).
// work_folder is the project's working folder, where picture names are found.
void apply_loaded_look(DesignControl& control, const KindRow& row, const LoadedValues& values,
                       const QString& work_folder);

// The tag fields of a built-in kind from the loaded values, in the kind's field order.
TagFields loaded_tag_fields(const KindRow& row, const LoadedValues& values);

// The display code a 图片框 keeps in its tag for its 显示方式, and the 显示方式 text of a code:
// "1缩放图片", "2图片居中", else "3居中缩放".
QString picture_mode_code(const QString& mode);
QString picture_mode_text(const QString& code);

// The look rules of the kind hooks, one routine each, for creation, loading, editing, the
// write-back and paste alike. They place what depends on the control's size and font.
// kHookCentredCaption: the caption centred on the control.
void place_centred_caption(DesignControl& control);
// kHookRadioMark, kHookCheckMark: the kind's mark for a selected or clear choice box.
ChoiceMark choice_mark(const KindRow& row, bool selected);
// The mark at the left, centred in height, and the caption beside it.
void place_choice_mark(DesignControl& control, ChoiceMark mark);
// kHookOverlay: the transparent overlay over the whole control.
void place_overlay(DesignControl& control);
// Every look hook of the kind on the control (a choice box keeps its mark, or starts clear).
void apply_kind_hooks(DesignControl& control, const KindRow& row);

// A class-library copy shows its library's design icon (no picture when the file is missing).
void apply_library_look(DesignControl& control, const LibraryKind& library);

// The text a node stores for a look the design control holds as one plain value: its caption,
// font size, bold, italic, colours and pen. Nothing for the other looks (pictures, marks,
// alignment, range), which need the kind row or come from the tag.
std::optional<QString> look_value_text(const DesignControl& control, LookTarget look);
// The text a node stores for any look the design control holds: the plain ones, the alignment
// and the bar's range and position (negated back for kHookNegatedRange), the reverse of
// apply_loaded_look. Nothing for the looks that come from the tag only.
std::optional<QString> held_look_text(const DesignControl& control, const KindRow& row, LookTarget look);

}  // namespace qiv
