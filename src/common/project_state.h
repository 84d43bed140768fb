#pragma once
#include <QHash>
#include <QString>

#include "common/xml_tree.h"

namespace qiv {

// The open project: its files, the five design trees held in memory while it is open, and the
// flags the commands share. The shell's project model (new, open, save, close) fills it; the
// designer, the property grid and the build read and edit it. Passed explicitly, never global.
struct Project {
    bool project_open = false;
    bool project_modified = false;
    QString project_file_path;    // the .qiv file
    QString project_file_folder;  // its folder, without a trailing "/"
    QString project_work_folder;  // program folder + "/workspace/" + stamp, without a trailing "/"
    QString project_work_stamp;
    QString current_window_name;
    QString current_code_module_name;
    // Re-read from 工程.ini by each command that uses them; cleared on close.
    QString package_name;
    QString project_app_name;

    bool close_cancelled = false;
    bool save_in_progress = false;
    bool programmatic_tab_switch = false;

    XmlTree window_tree;     // 窗口树.xml
    XmlTree code_tree;       // 代码树.xml
    XmlTree service_tree;    // 服务树.xml
    XmlTree thread_tree;     // 线程树.xml
    XmlTree interface_tree;  // 接口树.xml

    // The editor document of each module while the project is open, by module name. A 指针
    // value read from a file is never used: documents are found by name.
    QHash<QString, quintptr> module_documents;
    quintptr blank_code_document = 0;

    QString project_ini_path() const { return project_work_folder + QStringLiteral("/工程.ini"); }
};

}  // namespace qiv
