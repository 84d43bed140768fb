/*
 * Writes the open project into its work folder, packs that folder into a zip and moves the zip
 * over the project file. Manual save, save-as and the auto-save tick all go through save_project,
 * steered by two numbers: auto_save 1 writes a backup, update_path 1 makes the target the
 * project's own path. Settings, trees and sources have to be on disk before packing, because the
 * archive is built from the folder. A failed step returns early, so the target is replaced only
 * once everything before it has succeeded.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>

#include "common/ini_file.h"
#include "common/project_settings.h"
#include "common/zip_archive.h"
#include "shell/project_files.h"
#include "shell/project_model.h"

namespace qiv {

namespace {
const QString kSaveFailed = QStringLiteral("保存工程失败！");

// save_in_progress is 1 for the whole of a manual save, whichever way it ends.
struct SaveFlag {
    bool& flag;
    bool active;
    // An auto-save passes manual as false, and then neither the constructor nor the destructor
    // touches the flag.
    SaveFlag(bool& f, bool manual) : flag(f), active(manual) { if (active) flag = true; }
    ~SaveFlag() { if (active) flag = false; }
};

// The busy cursor for the whole of a save; it goes before a failure is told.
struct BusyCursor {
    ProjectUi& ui;
    bool on = true;
    explicit BusyCursor(ProjectUi& u) : ui(u) { ui.begin_busy(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { end(); }
    // A second call does nothing. refuse ends the cursor early and the destructor calls this
    // again, yet end_busy runs once for the one begin_busy.
    void end() {
        if (on) ui.end_busy();
        on = false;
    }
};

// group() gives null when the root has no such group, which counts here as having no items.
bool tree_has_items(const ProjectTreeItem* group) { return group && !group->children.empty(); }

// A refusal followed by the reason its step gave (the character GBK lacks, the file not
// written), when it gave one.
QString with_reason(const QString& message, const QString& reason) {
    if (reason.isEmpty()) return message;
    // A message ending in ！ takes the reason directly after it; one such as 导出窗口文件失败 gets a ： in
    // between.
    return message + (message.endsWith(u'！') ? QString() : QStringLiteral("：")) + reason;
}
}  // namespace

QString ProjectModel::backup_path_for(const QString& project_path) {
    // Swaps the last three characters and keeps the dot: demo.qiv gives demo.bak. qMax keeps the
    // length from going negative, so a path shorter than three characters becomes plain bak.
    return project_path.left(qMax(0, project_path.size() - 3)) + QStringLiteral("bak");
}

// 工程.ini keys that every save writes: the selected tree item, and whether the common module
// and interface functions exist.
bool ProjectModel::write_save_settings(QString* failure) {
    const auto present = [this](int group) {
        return tree_has_items(m_tree.group(group)) ? QStringLiteral("有") : QStringLiteral("无");
    };
    IniFile ini(m_project.project_ini_path());
    // The position is the item's depth-first index with the root as 0, the same number
    // select_position takes.
    write_project_setting(ini, ProjectKey::SelectedItem, QString::number(m_tree.selected_position()));
    write_project_setting(ini, ProjectKey::CommonModule, present(tree_picture::modules));
    write_project_setting(ini, ProjectKey::InterfaceFunctions, present(tree_picture::interfaces));
    return ini.save(failure);
}

// Returns true when there is nothing to write. Otherwise one failed file does not stop the loop:
// the rest are still written, and the result is false if one or more failed.
bool ProjectModel::write_interface_sources(QStringList* failures) {
    Project& p = m_project;
    const QStringList names = p.interface_tree.content_child_names(QStringLiteral("接口"));
    if (!tree_has_items(m_tree.group(tree_picture::interfaces)) || names.isEmpty())
        return true;
    // The early returns all come before remember_view, so it is not left without its restore_view.
    if (!QDir(p.project_work_folder).mkpath(QStringLiteral("api")))
        return false;
    bool ok = true;
    m_documents.remember_view(DocumentEditor::Interface);
    for (const QString& name : names) {
        const quintptr document = m_extras.interface_documents.value(name, 0);
        // No document is held for this name, so there is no text to write and its file on disk is
        // left alone.
        if (document == 0)
            continue;
        QString error;
        const QString text = m_documents.document_text(DocumentEditor::Interface, document);
        if (!write_module_source(p.project_work_folder + QStringLiteral("/api/") + name + QStringLiteral(".java"), text, &error)) {
            *failures << name + QStringLiteral(".java：") + error;
            m_ui.output_line(failures->last());
            ok = false;
        }
    }
    m_documents.restore_view(DocumentEditor::Interface);
    return ok;
}

// Returns nothing: the caller learns of failures from the list, which it passes to several calls
// in a row and checks once afterwards. The caller also brackets those calls with remember_view and
// restore_view.
void ProjectModel::write_module_sources(const QString& root, const XmlTree& tree, QStringList* failures) {
    for (const QString& name : tree.content_child_names(root)) {
        const quintptr document = module_document(name);
        if (document == 0)
            continue;
        QString error;
        const QString text = m_documents.document_text(DocumentEditor::Code, document);
        if (!write_module_source(m_project.project_work_folder + QLatin1Char('/') + name + project_file::module_suffix, text, &error)) {
            *failures << name + project_file::module_suffix + QStringLiteral("：") + error;
            m_ui.output_line(failures->last());
        }
    }
}

// The archive replaces the target in one step: a rename where both lie on one file system,
// else a copy into a temporary file beside the target that is then renamed over it. Until that
// last step the old project file stays as it was.
bool ProjectModel::move_archive_into_place(const QString& zip_path, const QString& target_path) {
    const QByteArray from = QFile::encodeName(zip_path);
    const QByteArray to = QFile::encodeName(target_path);
    if (std::rename(from.constData(), to.constData()) == 0)
        return true;
    // Only EXDEV, a rename across file systems, can be cured by copying; other errors end the move
    // here.
    if (errno != EXDEV)
        return false;
    QFile source(zip_path);
    QSaveFile target(target_path);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    while (!source.atEnd()) {
        // Copies in pieces of 1 MiB, so a 2.5 MiB archive takes three rounds. An empty piece
        // before the end means the read failed, and a short write counts as failure too;
        // cancelWriting then keeps the target as it was.
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            return false;
        }
    }
    // commit() does not notice a failed flush of the last buffered bytes: flush first.
    if (!target.flush() || !target.commit())
        return false;
    // A rename uses up the zip but a copy leaves it behind, so it is removed to end in the same
    // state.
    QFile::remove(zip_path);
    return true;
}

bool ProjectModel::save_project(const QString& target_path, int auto_save, int update_path) {
    Project& p = m_project;
    // Declared before the cursor and so destroyed after it: the flag still stands when the cursor
    // is restored.
    SaveFlag flag(p.save_in_progress, auto_save == 0);
    BusyCursor busy(m_ui);
    // Always returns false, so a failing step can report and leave in one statement.
    const auto refuse = [&](const QString& message) {
        busy.end();
        fail(message);
        return false;
    };
    const QString base = p.project_work_folder + QLatin1Char('/');
    QString error;
    if (!write_save_settings(&error))
        return refuse(with_reason(kSaveFailed + QStringLiteral("写出工程设置失败！"), error));
    QStringList failed_sources;  // the box names the first, the output pane all of them
    // If the tree file fails, the sources are not attempted and the list is empty, so value(0,
    // error) falls back to the reason in error.
    if (!p.interface_tree.save_file(base + project_file::interface_tree, &error) || !write_interface_sources(&failed_sources))
        return refuse(with_reason(kSaveFailed + QStringLiteral("导出接口文件失败"), failed_sources.value(0, error)));
    if (!p.window_tree.save_file(base + project_file::window_tree, &error))
        return refuse(with_reason(kSaveFailed + QStringLiteral("导出窗口文件失败"), error));
    m_documents.remember_view(DocumentEditor::Code);
    // The list is empty here, because a failed interface source has already returned. What it
    // holds at the check below comes from these three calls.
    write_module_sources(QStringLiteral("代码"), p.code_tree, &failed_sources);
    write_module_sources(QStringLiteral("线程"), p.thread_tree, &failed_sources);
    write_module_sources(QStringLiteral("服务"), p.service_tree, &failed_sources);
    m_documents.restore_view(DocumentEditor::Code);
    m_ui.focus_code_editor();
    call_hook(m_services.reset_fold_all_state);
    if (!p.thread_tree.save_file(base + project_file::thread_tree, &error))
        return refuse(with_reason(kSaveFailed + QStringLiteral("导出线程文件失败"), error));
    if (!p.service_tree.save_file(base + project_file::service_tree, &error))
        return refuse(with_reason(kSaveFailed + QStringLiteral("导出服务文件失败"), error));
    if (!failed_sources.isEmpty())
        return refuse(with_reason(kSaveFailed + QStringLiteral("写出代码文件失败！"), failed_sources.first()));
    if (!p.code_tree.save_file(base + project_file::code_tree, &error))
        return refuse(with_reason(kSaveFailed + QStringLiteral("导出代码文件失败！"), error));
    // Done before packing, so that a manual save's archive is made without these folders. An
    // auto-save leaves them in place.
    if (auto_save == 0) {
        remove_folder(base + QStringLiteral("build"));
        remove_folder(base + QStringLiteral("runtime"));
    }
    // The zip lies beside the work folder, not in it, so it does not become part of what is being
    // packed.
    const QString zip_path = p.project_work_folder + QStringLiteral(".zip");
    const bool packed = compress_folder(p.project_work_folder, zip_path, &error);
    // Has to follow compress_folder, which needs these files, and runs whether or not packing
    // worked. Thread and service sources stay.
    if (auto_save == 1)
        for (const QString& name : p.code_tree.content_child_names(QStringLiteral("代码")))
            QFile::remove(base + name + project_file::module_suffix);
    if (!packed) {
        QFile::remove(zip_path);
        // From here on a failed auto-save returns false without a message; the earlier steps
        // report in both modes.
        return auto_save == 0 ? refuse(kSaveFailed + QStringLiteral("压缩工程文件失败！")) : false;
    }
    if (!move_archive_into_place(zip_path, target_path)) {
        QFile::remove(zip_path);
        return auto_save == 0 ? refuse(kSaveFailed + QStringLiteral("移动压缩包文件失败！")) : false;
    }
    // An auto-save wrote only the backup, so the project still counts as modified.
    if (auto_save == 0)
        p.project_modified = false;
    if (update_path == 1) {
        p.project_file_path = target_path;
        p.project_file_folder = folder_of(target_path);
    }
    // Clears the notice that autosave_tick put in this status field.
    if (auto_save == 1)
        m_ui.set_status_text(3, QString());
    return true;
}

bool ProjectModel::save_command() {
    if (!m_project.project_open)
        return false;
    return save_project(m_project.project_file_path, 0, 0);
}

void ProjectModel::save_project_as_command() {
    if (!m_project.project_open)
        return;
    const QString name = m_ui.choose_save_file(QStringLiteral("选择保存工程位置"), project_file::filter,
                                               QStringLiteral("*.qiv"));
    if (name.isEmpty() || !save_project(name, 0, 1))
        return;
    m_project.project_file_path = name;
    m_ui.set_caption(QStringLiteral("Qiv — ") + name);
}

void ProjectModel::autosave_tick() {
    const Project& p = m_project;
    // Skips this tick while a manual save runs, a build is running or can be stopped, or the build
    // command is disabled. Nothing is queued; the next call tests again.
    if (!p.project_open || p.save_in_progress || m_ui.stop_command_enabled() ||
        ask_hook(m_services.build_running) || !m_ui.build_command_enabled())
        return;
    m_ui.set_status_text(3, QStringLiteral("正在自动保存工程，请暂勿操作！"));
    // With update_path 0 the project keeps its own path, and later manual saves do not go to the
    // backup.
    save_project(backup_path_for(p.project_file_path), 1, 0);
}

}  // namespace qiv
