#pragma once
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>

#include "common/project_state.h"
#include "designer/component_looks.h"
#include "designer/designer_frame.h"
#include "designer/designer_state.h"
#include "designer/library_kinds.h"
#include "designer/tag_string.h"

namespace qiv {

// The parts of the main window that opening a window updates; any member may be left empty
// (tests, headless callers).
struct WindowLoadSinks {
    // component_combo: empty it, append an item (text, image index, item data = control id,
    // 0 for the window), make an item current.
    std::function<void()> reset_combo;
    std::function<void(const QString&, int, int)> add_combo_item;
    std::function<void(int)> select_combo_item;
    std::function<void()> clear_design_surface;  // event list, grid cells, hotkeys, handles
    std::function<void()> update_designer_scrollbars;
    std::function<void()> show_window_handles;
    std::function<void()> fill_property_grid;
    // Makes the design page 设计区 visible and current; called with programmatic_tab_switch set.
    std::function<void()> show_design_page;
    // The completion's component catalogue follows component_combo by itself (component_catalogue_of
    // in shell/wiring_language.cpp): nothing here rebuilds it.
    std::function<void()> focus_code_editor;  // main window first, then the code editor
};

// The code editor's documents as the shell holds them: the project model keeps each module's
// document by name (Project::module_documents); these reach the editor.
struct CodeModuleHooks {
    std::function<quintptr()> create_document;        // a new, empty document
    std::function<quintptr()> current_document;       // the document the editor shows
    std::function<void(quintptr)> set_document;       // show it and apply the editor style
    std::function<void()> reset_document_state;       // UTF-8 on, undo emptied, save point set
    std::function<void(const QString&)> add_module_tree_item;  // under the project tree's 代码
};

// What the designer needs from outside: the working and program folders come from the
// project; the installed class libraries as kinds (kind 97 first).
struct WindowLoadEnvironment {
    const LibraryKinds* libraries = nullptr;
    WindowLoadSinks sinks;
    CodeModuleHooks code;
};

// The designed window itself as the design surface shows it (kind 0).
struct WindowDesign {
    bool loaded = false;
    QString window_name;
    QString caption;
    qint32 back_colour = 0;
    QByteArray back_picture;     // bytes of the background picture file; empty: none
    bool picture_stretched = true;  // 显示方式 "1缩放图片"; any other text tiles it
    TagFields tag;               // 背景图片, 可否滚动: the window's own tag
    QByteArray icon;             // res/drawable/icon.png
    ProjectLook look;
    FrameLayout frame;
};

// Rebuilds the designer for project.current_window_name: the phone frame, the window's own
// look, the window as the selection, its code module bound to the editor, and one design
// control per component node. show_design and keep_page are the callers' two flags: the design
// page is shown unless keep_page is 1 while show_design is 0. Old nodes gain their missing
// attributes; project_modified is never changed. A window node that does not exist leaves the
// designer empty and the result not loaded.
WindowDesign open_window_in_designer(Project& project, Designer& designer,
                                     const WindowLoadEnvironment& environment, int show_design = 0,
                                     int keep_page = 0);

// Makes the design control of one component node and registers it; nullptr when its 类型 is no
// built-in kind and no installed library (the node is then left as it is).
DesignControl* load_design_control(Project& project, Designer& designer,
                                   const WindowLoadEnvironment& environment, const QString& name,
                                   const QString& type_name, const QRect& geometry);

// Binds the window's code module: creates it when the window's 代码 is empty, and recreates a
// module that 代码 names but the code tree lacks (its document, when the project still holds
// one, is kept). Sets current_code_module_name.
void bind_window_code_module(Project& project, const CodeModuleHooks& code);

// The values of a built-in kind's node in the order the kind loads them; a missing attribute
// that has a load default is written into the node with it (older nodes gain it).
LoadedValues read_kind_values(XmlTree& tree, const QString& node, const KindRow& row);

}  // namespace qiv
