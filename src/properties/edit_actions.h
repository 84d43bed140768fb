#pragma once
#include <QMap>
#include <QString>
#include <optional>
#include <QStringList>

#include "designer/component_kinds.h"
#include "properties/property_edit.h"

namespace qiv {

class XmlTree;

// The in-place editor a cell of the selected kind gets while it is edited. Rows 0 to 4 and the
// rows of kinds without editors (class-library kinds among them) get none from the table:
// having a label, they get the text button.
struct GridEditorChoice {
    EditorKind editor = EditorKind::Text;
    QStringList entries;  // option, truth and size lists
};
GridEditorChoice grid_editor_for(int kind, int row);

// The entries of a list editor: truth list, size list "0" to "30", or the named option list.
QStringList editor_entries(EditorKind editor, OptionList options);

// The page the picture-resource window opens on: 2 (res/drawable) for a value made of "R."
// and a name without a further dot, and always for the 开关; 1 (assets) otherwise.
int picture_dialog_page(const QString& value, int kind);

// The option list's choice: row selected, text written, the 面板's rows 8 to 10 formatted
// for the chosen layout (states handed to set_states; 绝对布局 is left to the write-back),
// then the edit applied.
EditOutcome apply_property_option(PropertyEditContext& context, const QString& text,
                                  const std::function<void(const QMap<int, GridRowState>&)>& set_states);

// The description of a grid row from the class-library tree, "★" as a line break, "◆" as a
// double quote and "■" as "="; the empty text for an empty label or a property without one.
// Nothing (the box keeps its text) when a component's 类型 cannot be read.
std::optional<QString> property_description(const XmlTree& library_tree, const XmlTree& window_tree,
                                            int kind, const QString& window_name,
                                            const QString& component_name, const QString& label);

// The clear button: the project is marked modified, then "" goes into the cell by the road
// every editor takes.
EditOutcome clear_property_value(PropertyEditContext& context);

// The text dialog's confirmation: the project is marked modified, then the text is applied.
EditOutcome commit_text_property(PropertyEditContext& context, const QString& text);

}  // namespace qiv
