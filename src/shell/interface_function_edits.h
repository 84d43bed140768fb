#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace qiv {

struct IdeSession;
class LanguageServices;
struct Project;
struct ProjectExtras;
class ProjectTreeModel;
struct ProjectTreeItem;

// The interface functions' edits of the open project, apart from their editor documents: the
// items of the project tree under 接口, the nodes of interface_tree with their 指针 attributes,
// the documents' map of the project model and the files api/<name>.java of the working folder.
class InterfaceFunctionEdits {
public:
    InterfaceFunctionEdits(Project& project, ProjectTreeModel& tree, ProjectExtras& extras)
        : m_project(project), m_tree(tree), m_extras(extras) {}

    QStringList names() const;
    QString api_file(const QString& name) const;
    // The document of the function as its node's 指针 keeps it; 0 for none.
    quintptr document(const QString& name) const;

    // A new function: its item under the selected interface group (or the group of the selected
    // item, or the 接口 group), made current; the api folder; its node with 指针 0; the project
    // modified.
    void add(const QString& name);
    // The function's document: its node's 指针, the model's map, the current function.
    void set_document(const QString& name, quintptr document);
    // The function of the item renamed: the item's text, the node, the map's entry and the file.
    void rename(ProjectTreeItem* item, const QString& name);
    // The function of the item removed: the item, the map's entry, the node and the file. The
    // document is the caller's to release.
    void remove(ProjectTreeItem* item);

private:
    QString node(const QString& name) const;

    Project& m_project;
    ProjectTreeModel& m_tree;
    ProjectExtras& m_extras;
};

// The commands of the project tree's menu 接口 and the window 接口 with its Java editor, over the
// session's open project. The questions and file choices come from the language services'
// hooks (replaceable for tests); a command does nothing while no project commands exist.
class InterfaceFunctionCommands {
public:
    InterfaceFunctionCommands(IdeSession& session, LanguageServices& language);

    bool window_loaded() const;
    // The window 接口 made, hidden, with the blank document in its editor.
    void load_window();
    // Hidden, its caption back to 接口.
    void hide_window();
    // The selected function shown in the window, brought to the front.
    void view();
    // A command of the menu 接口 by its item text: 查看, 创建接口函数, 导入接口函数, 导出接口函数,
    // 重命名, 创建全局应用(Application), 删除.
    void run(const QString& entry);

private:
    IdeSession& m_session;
    LanguageServices& m_language;
};

// The files of the import and the export: a function's Java text, GBK in the file. The read is
// empty, with why in error, when the file cannot be read; the write is false, with why in error,
// when the text holds a character GBK lacks or the file could not be written (an older file of
// that name stays whole).
std::optional<QString> read_interface_file(const QString& path, QString* error = nullptr);
bool write_interface_file(const QString& path, const QString& text, QString* error = nullptr);

// The line the interface commands ask for (a class name), with the standard input box; empty
// when the user cancelled.
std::optional<QString> ask_interface_text(QWidget* parent, const QString& prompt, const QString& title, const QString& initial);

}  // namespace qiv
