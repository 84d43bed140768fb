// 编译 of the libsmith main window: the library build into <name>类库.qtb beside the project,
// reported in the output box.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolBar>

#include "common/shell_helpers.h"
#include "editor/editor_component.h"
#include "libsmith/library_build.h"
#include "libsmith/library_tool_window.h"

namespace qiv {

// Runs the whole build within this call and returns the package path, which is empty without an
// open project or after a failed build. Sources are the editors' present text.
QString LibraryToolWindow::build_library()
{
    if (!m_project_open)
        return {};
    set_build_running(true);
    m_output->clear();
    LibraryBuildInput input;
    input.program_folder = m_program_folder;
    input.work_folder = m_work_folder;
    input.project_path = m_project_path;
    input.library_name = m_library_name;
    for (size_t i = 0; i < m_editors.size(); ++i)
        input.sources.append({m_editors[i].tag, editor_text(*editor_at(i))});
    // Called back when the tree is written, so it hands over m_commands as it is then.
    input.commands = [this] { return m_commands; };
    const LibraryBuildResult result = build_library_package(input, [this](const QString& text) {
        // insertPlainText writes at the cursor, which a click may have moved, so the cursor goes
        // to the end first.
        m_output->moveCursor(QTextCursor::End);
        m_output->insertPlainText(text);
        m_output->verticalScrollBar()->setValue(m_output->verticalScrollBar()->maximum());
    });
    if (result.ok)
        show_file_in_explorer(result.package_path);
    // Reached after success and failure alike, since a failed build returns normally.
    set_build_running(false);
    return result.package_path;
}

}  // namespace qiv
