/*
 * Gives the selected window or component a new name and carries it through the window tree, the
 * code tree, the design state and, by way of the hooks, the widgets and the shown code text.
 * rename_selected_item picks the window or the component path; both run their checks before the
 * first change, so a refusal leaves the project as it was. Once the tree node has its new name,
 * finish_rename does the work both paths share. Nodes are looked up by path, so each step has to
 * use the name the node bears at that moment.
 */
#include "properties/property_rename.h"

#include <QFile>

#include "common/xml_tree.h"
#include "designer/window_paths.h"
#include "properties/name_checks.h"

namespace qiv {

namespace {

const QString kModules = QStringLiteral("代码/");
constexpr int kWindowPicture = 1;
constexpr int kModulePicture = 2;

// A module name read from the window tree names a file in the working folder only when it is a
// bare file name; anything else would reach outside it.
bool is_bare_file_name(const QString& name)
{
    // The colon rules out a Windows drive prefix such as "C:"; the two dot names hold no separator
    // and need tests of their own.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(QLatin1Char(':'));
}

RenameResult refuse(const QString& message, const RenameHooks& hooks)
{
    // The message is returned as well as shown, so a caller that sets no hook still learns the
    // reason.
    if (hooks.show_info_message)
        hooks.show_info_message(message);
    return {RenameOutcome::Refused, message};
}

void rename_in_code(const QString& old_name, const QString& new_name, const RenameHooks& hooks)
{
    // Both hooks are needed, since a text that can be read but not put back, or the reverse, is of
    // no use here.
    if (!hooks.code_document_text || !hooks.set_code_document_text)
        return;
    const QString before = hooks.code_document_text();
    const QString after = replace_member_uses(before, old_name, new_name);
    // The document is set only when the text differs, so one without uses of the name is left
    // untouched.
    if (after != before)
        hooks.set_code_document_text(after);
}

// Runs only after the tree has accepted the new name, so a refused rename never marks the project
// as modified.
void finish_rename(Project& project, Designer& designer, const QString& old_name, const QString& new_name,
                   const RenameHooks& hooks)
{
    project.project_modified = true;
    // Other commands find the selected node by this name; it follows the rename at once.
    designer.selected_component_name = new_name;
    if (hooks.set_combo_current_text)
        hooks.set_combo_current_text(new_name);
    rename_in_code(old_name, new_name, hooks);
}

RenameResult rename_component(Project& project, Designer& designer, const QString& old_name,
                              const QString& new_name, const QSet<QString>& keywords, const RenameHooks& hooks)
{
    const QString message = check_component_name(new_name, keywords, project.window_tree, project.current_window_name);
    if (!message.isEmpty())
        return refuse(message, hooks);
    const QString node = component_node_path(project.current_window_name, old_name);
    // The tree can still refuse a name that passed the checks; nothing else has changed yet, so
    // returning here needs no undoing.
    if (!project.window_tree.rename_node(node, new_name))
        return refuse(kNameInvalidMessage, hooks);
    // The control is found by its handle, not by name, so the lookup works whichever name the
    // control still bears.
    if (DesignControl* control = designer.control(designer.selected_component_hwnd))
        control->set_name(new_name);
    finish_rename(project, designer, old_name, new_name, hooks);
    return {RenameOutcome::Renamed, {}};
}

// The window's code module follows the window: its node, its document, its tree item.
void rename_window_module(Project& project, const QString& new_window, const RenameHooks& hooks)
{
    // The window's node is already renamed when this runs, so its path is built from the new name.
    const QString window_node = window_node_path(new_window);
    const QString module = project.window_tree.attribute(window_node, QStringLiteral("代码"));
    if (module.isEmpty())
        return;
    const QString new_module = new_window + QStringLiteral("代码");
    if (is_bare_file_name(module)) {
        const QString file = project.project_work_folder + QLatin1Char('/') + module + QStringLiteral(".cde");
        // The result of the deletion is not looked at, so a missing file does not stop the rename.
        if (hooks.remove_file)
            hooks.remove_file(file);
        else
            QFile::remove(file);
    }
    // The attribute is written while the node still has its old path; after rename_node that path
    // no longer leads to it.
    project.code_tree.put_attribute(kModules + module, QStringLiteral("窗口"), new_window);
    project.code_tree.rename_node(kModules + module, new_module);
    // take removes the document under the old key and hands it to insert, so the content moves and
    // no stale entry stays behind.
    if (project.module_documents.contains(module))
        project.module_documents.insert(new_module, project.module_documents.take(module));
    project.current_code_module_name = new_module;
    if (hooks.relabel_tree_item)
        hooks.relabel_tree_item(kModulePicture, module, new_module, false);
    project.window_tree.put_attribute(window_node, QStringLiteral("代码"), new_module);
}

// The module's new node name must be free before anything changes, or the window and its
// module would part.
bool module_name_free(const Project& project, const QString& old_window, const QString& new_window)
{
    // Asked before the window is renamed, so the path uses the old name, unlike in
    // rename_window_module.
    const QString module = project.window_tree.attribute(window_node_path(old_window), QStringLiteral("代码"));
    if (module.isEmpty() || !project.code_tree.exists(kModules + module))
        return true;
    const QString new_module = new_window + QStringLiteral("代码");
    // A module may keep its own name: window A with module B代码, renamed to B, needs B代码 again, and
    // the exists test alone would refuse it.
    return new_module == module || (!project.code_tree.exists(kModules + new_module) && is_valid_xml_name(new_module));
}

RenameResult rename_window(Project& project, Designer& designer, const QString& old_name, const QString& new_name,
                           const QSet<QString>& keywords, const RenameHooks& hooks)
{
    const QString message = check_window_name(new_name, keywords, project.window_tree);
    if (!message.isEmpty())
        return refuse(message, hooks);
    if (!module_name_free(project, old_name, new_name))
        return refuse(kNameWindowTakenMessage, hooks);
    if (!project.window_tree.rename_node(window_node_path(old_name), new_name))
        return refuse(kNameInvalidMessage, hooks);
    project.current_window_name = new_name;
    rename_window_module(project, new_name, hooks);
    // Comes after the module's item was relabelled with false, so the window's item is the one
    // made current.
    if (hooks.relabel_tree_item)
        hooks.relabel_tree_item(kWindowPicture, old_name, new_name, true);
    finish_rename(project, designer, old_name, new_name, hooks);
    return {RenameOutcome::Renamed, {}};
}

}  // namespace

QString replace_every_occurrence(const QString& text, const QString& old_text, const QString& new_text)
{
    // An empty search text is found at every position without moving forward, so the loop would
    // never end.
    if (old_text.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(old_text); at >= 0; at = text.indexOf(old_text, from)) {
        out += QStringView(text).mid(from, at - from);
        out += new_text;
        // The search goes on behind the match in the source text, so matches do not overlap: "aa"
        // to "b" turns "aaa" into "ba".
        from = at + old_text.size();
    }
    out += QStringView(text).mid(from);
    return out;
}

bool is_name_character(QChar c)
{
    // The 0x80 test also takes in surrogate halves, so a character QString holds as two units
    // counts as part of a name.
    return c.unicode() >= 0x80 || c.isLetterOrNumber() || c == QLatin1Char('_');
}

QString replace_member_uses(const QString& code, const QString& old_name, const QString& new_name)
{
    // With an empty name the pattern would be a lone "." and match each dot in the code.
    if (old_name.isEmpty())
        return code;
    const QString pattern = old_name + QLatin1Char('.');
    QString out;
    qsizetype from = 0;
    for (qsizetype at = code.indexOf(pattern); at >= 0; at = code.indexOf(pattern, at + pattern.size())) {
        // A skipped match leaves from where it is, so its text is copied with the next piece.
        // Renaming 按钮1 to 确认 in "大按钮1.a 按钮1.a" skips the match at 1, takes the one at 7 and gives
        // "大按钮1.a 确认.a".
        if (at > 0 && is_name_character(code.at(at - 1)))
            continue;
        out += QStringView(code).mid(from, at - from);
        out += new_name;
        out += QLatin1Char('.');
        from = at + pattern.size();
    }
    out += QStringView(code).mid(from);
    return out;
}

RenameResult rename_selected_item(Project& project, Designer& designer, const QString& old_name,
                                  const QString& typed, const QSet<QString>& keywords, const RenameHooks& hooks)
{
    const QString new_name = strip_name_blanks(typed);
    // Kind 0 is the window; any other kind is renamed as a component of the current window.
    if (designer.selected_component_kind == 0)
        return rename_window(project, designer, old_name, new_name, keywords, hooks);
    return rename_component(project, designer, old_name, new_name, keywords, hooks);
}

}  // namespace qiv
