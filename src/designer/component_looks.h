#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "designer/component_kinds.h"
#include "designer/design_control.h"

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

// Gives a loaded design control the look the values give it, property by property through the
// kind row's look column, then the kind's hooks (centred caption, choice marks, overlay).
// work_folder is the project's working folder, where picture names are found.
void apply_loaded_look(DesignControl& control, const KindRow& row, const LoadedValues& values,
                       const QString& work_folder);

// The tag fields of a built-in kind from the loaded values, in the kind's field order.
TagFields loaded_tag_fields(const KindRow& row, const LoadedValues& values);

// The display code a 图片框 keeps in its tag for its 显示方式.
QString picture_mode_code(const QString& mode);

// The text a node stores for a look the design control holds as one plain value: its caption,
// font size, bold, italic, colours and pen. Nothing for the other looks (pictures, marks,
// alignment, range), which need the kind row or come from the tag.
std::optional<QString> look_value_text(const DesignControl& control, LookTarget look);

}  // namespace qiv
