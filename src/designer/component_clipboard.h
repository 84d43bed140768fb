#pragma once
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "common/project_state.h"
#include "designer/component_kinds.h"
#include "designer/designer_state.h"
#include "designer/library_kinds.h"

namespace qiv {

class XmlTree;

// The component clipboard: one component, or the window open in the designer, kept as an XML
// file in the program folder's workspace folder (workspace/复制组件树.xml and
// workspace/复制窗口树.xml). Every project and every running instance shares the two files, so
// they are always replaced whole: a reader sees the old file or the new one, never a half.

inline const QString kClipboardWriteFailed = QStringLiteral("无法写入剪贴板文件“%1”，复制没有完成，原有的剪贴板内容保持不变。");

// Writes bytes to path through a temporary file moved into place; the workspace folder is made
// when missing. On failure the file that was there stays whole and false is returned.
bool write_clipboard_file(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The selected component of the open window (its node text and every attribute in order) into
// the component clipboard. False, with nothing written, when no component node is selected or
// the file cannot be written.
bool copy_component(const Project& project, const Designer& designer, const QString& program_folder,
                    QString* error = nullptr);
// The open window (the window tree reduced to it, its 代码 empty) into the window clipboard.
bool copy_window(const Project& project, const QString& program_folder, QString* error = nullptr);

// A number from a clipboard text: truncated toward zero; a text that is no number, or NaN,
// reads 0; values beyond the int range stop at its ends.
int clipboard_integer(const QString& text);

// A picture name that is absolute or holds a ".." segment: a pasted design control shows no
// picture for it (the name itself is stored as it came).
bool is_unsafe_picture_name(const QString& picture_name);
// The file a clipboard picture name stands for (empty: none): "R.<stem>" under the project's
// res/drawable folders, any other name under assets; unsafe names find nothing.
QString resolve_picture_name(const QString& work_folder, const QString& picture_name);

// The pasted name: base followed by the smallest number whose node the open window lacks.
QString find_free_component_name(const XmlTree& window_tree, const QString& window_name, const QString& base);

// The window clipboard as it was last read: a window pasted again and again is parsed once.
// The file is read each time, and parsed again whenever its bytes differ from the last ones
// (another instance may have replaced it).
class WindowClipboardReader {
public:
    WindowClipboardReader();
    ~WindowClipboardReader();
    // The clipboard's tree; nullptr when the file is missing, unreadable or no XML.
    const XmlTree* read(const QString& path);

private:
    QString m_path;
    QByteArray m_bytes;
    std::unique_ptr<XmlTree> m_tree;
    bool m_valid = false;
};

// Adds the window of the window clipboard to the project's window tree under a free name (its
// own, or 窗口<N> when a window of that name exists) with the size of the open window. Returns
// the new name; empty, with nothing changed, when the clipboard is missing or malformed. A
// reader keeps the parsed clipboard for the next paste; without one it is parsed for this one.
QString paste_window_tree(Project& project, const QString& program_folder, WindowClipboardReader* reader = nullptr);

// The main window parts a component paste updates; each may be empty.
struct PasteSinks {
    std::function<void(const QString&, int, int)> add_combo_item;  // text, image (kind), control id
    std::function<void()> select_last_combo_item;
    std::function<void(const QRect&)> place_selection_handles;
    std::function<void()> fill_property_grid;
    // The completion's component catalogue follows component_combo by itself (component_catalogue_of
    // in shell/wiring_language.cpp): nothing here rebuilds it.
};

struct PasteResult {
    bool pasted = false;
    int control_id = 0;
    QString name;
};

// Pastes the component of the component clipboard into the open window at the paste point: a
// new design control of its kind with the stored look, a node under a free name, its combo item
// and registrations, and the selection on it. A missing or malformed clipboard, a missing or
// empty 类型 or a type that no kind and no installed library has changes nothing.
PasteResult paste_component(Project& project, Designer& designer, const QString& program_folder,
                            const LibraryKinds* libraries, const QPoint& paste_point, const PasteSinks& sinks);

}  // namespace qiv
