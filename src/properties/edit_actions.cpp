/*
 * Decides which editor a grid cell gets, what the description box says, and how an editor's result
 * enters the grid. The lookup functions only read the kind table and the trees. The three
 * functions that return an EditOutcome change the shared context instead, writing to the cell of
 * its current_grid_row, so that row has to be right before they are called.
 */
#include "properties/edit_actions.h"

#include "common/xml_tree.h"
#include "designer/window_paths.h"

namespace qiv {

namespace {

const PropertyRow* property_at_row(const KindRow& kind, int row)
{
    for (const PropertyRow& p : kind.properties)
        if (p.grid_row == row)
            return &p;
    return nullptr;
}

const KindRow* kind_row(int kind)
{
    if (kind == kWindowKind)
        return &component_kinds().window_row();
    return component_kinds().by_id(kind);
}

}  // namespace

QStringList editor_entries(EditorKind editor, OptionList options)
{
    switch (editor) {
    case EditorKind::TruthList:
        return {QStringLiteral("真"), QStringLiteral("假")};
    case EditorKind::SizeList: {
        QStringList sizes;
        for (int i = 0; i <= 30; ++i)
            sizes.append(QString::number(i));
        return sizes;
    }
    case EditorKind::OptionList:
        return option_list_entries(options);
    case EditorKind::Text:
    case EditorKind::ColourList:
    case EditorKind::PictureButtons:
        return {};
    }
    return {};
}

GridEditorChoice grid_editor_for(int kind, int row)
{
    // Rows below 5 skip the table lookup. They end in the same default as an unknown kind or a row
    // without a property: the Text editor with no entries.
    const KindRow* k = row >= 5 ? kind_row(kind) : nullptr;
    const PropertyRow* p = k ? property_at_row(*k, row) : nullptr;
    if (!p)
        return {};
    return {p->editor, editor_entries(p->editor, p->options)};
}

int picture_dialog_page(const QString& value, int kind)
{
    // The switch's pictures always live among the res pictures it writes itself.
    const KindRow* k = component_kinds().by_id(kind);
    if (k && k->has(kHookSwitchPictures))
        return 2;
    // "R.icon" has one dot and the prefix, so it gives 2; "R.a.b" has two dots and "icon.png"
    // lacks the prefix, so both give 1.
    const bool one_dot = value.count(QLatin1Char('.')) == 1;
    return one_dot && value.startsWith(QStringLiteral("R.")) ? 2 : 1;
}

EditOutcome apply_property_option(PropertyEditContext& c, const QString& text,
                                  const std::function<void(const QMap<int, GridRowState>&)>& set_states)
{
    handle_property_row_selected(c, c.state.current_grid_row);
    // apply_property_edit receives nothing but the context, so the new text must already be in its
    // grid.
    c.grid.set_value(c.state.current_grid_row, text);
    const KindRow* k = component_kinds().by_id(c.designer.selected_component_kind);
    if (k && k->has(kHookPanelLayoutRows) && text != QStringLiteral("绝对布局")) {
        QMap<int, GridRowState> states;
        apply_panel_layout_rows(text, states);
        if (set_states && !states.isEmpty())
            set_states(states);
    }
    return apply_property_edit(c);
}

std::optional<QString> property_description(const XmlTree& library_tree, const XmlTree& window_tree,
                                            int kind, const QString& window_name,
                                            const QString& component_name, const QString& label)
{
    // An empty text, unlike nullopt, makes show_description_in clear the box.
    if (label.isEmpty())
        return QString();
    QString path;
    if (kind == kWindowKind) {
        path = QStringLiteral("类库/青柚核心类库/窗口/") + label;
    } else {
        const QString node = component_node_path(window_name, component_name);
        if (!window_tree.has_attribute(node, QStringLiteral("类型")))
            return std::nullopt;
        const QString type = window_tree.attribute(node, QStringLiteral("类型"));
        // For type 按钮 and label 标题 a built-in kind gives 类库/青柚核心类库/按钮/标题, while a library kind of
        // type X gives 类库/X类库/X/标题.
        path = is_library_kind(kind) ? QStringLiteral("类库/") + type + QStringLiteral("类库/") + type + QLatin1Char('/') + label
                                     : QStringLiteral("类库/青柚核心类库/") + type + QLatin1Char('/') + label;
    }
    if (!library_tree.has_attribute(path, QStringLiteral("说明")))
        return QString();
    QString text = library_tree.attribute(path, QStringLiteral("说明"));
    text.replace(QStringLiteral("★"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("◆"), QStringLiteral("\""));
    text.replace(QStringLiteral("■"), QStringLiteral("="));
    return text;
}

EditOutcome clear_property_value(PropertyEditContext& c)
{
    // The flag is set before the write and whatever its outcome, so clearing an already empty cell
    // marks the project too.
    c.project.project_modified = true;
    return write_cell_and_apply(c, QString());
}

EditOutcome commit_text_property(PropertyEditContext& c, const QString& text)
{
    c.project.project_modified = true;
    return write_cell_and_apply(c, text);
}

}  // namespace qiv
