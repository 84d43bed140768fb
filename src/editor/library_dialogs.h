#pragma once
#include <QDialog>
#include <functional>

#include "editor/library_install.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace qiv {

// Message boxes of the install and removal commands; tests replace them.
struct LibraryPrompts {
    std::function<bool(const QString& question)> ask;    // yes/no; default QMessageBox::question
    std::function<void(const QString& message)> tell;    // default QMessageBox::information
};
LibraryPrompts default_library_prompts(QWidget* parent);

// install_class_library with the user's side: the overwrite question and the outcome message
// (nothing is shown when the user declined to replace an installed library). The main window's
// drop target and the menu item 安装类库(&A) both end here.
LibraryInstallResult install_class_library_with_prompts(const QString& program_folder, const QString& package_path,
                                                        const LibraryPrompts& prompts);

// The open-file dialog: title and "desc|pattern" filter in, the chosen path out (empty when
// cancelled).
using ChooseOpenFile = std::function<QString(const QString& title, const QString& filter)>;

// 安装类库(&A): the open-file dialog "选择类库文件" for *.qtb, then the install with the prompts;
// a cancelled dialog does nothing.
void choose_and_install_class_library(const QString& program_folder, const ChooseOpenFile& choose_file,
                                      const LibraryPrompts& prompts);

// The window 卸载类库: every installed library with a check box (the core library first, never
// tickable); 确定卸载 deletes the ticked folders, says so and closes the window.
class LibraryUninstallDialog : public QDialog {
    Q_OBJECT
public:
    LibraryUninstallDialog(const QString& program_folder, QWidget* parent = nullptr);

    QListWidget* library_list() const { return m_list; }
    QPushButton* uninstall_button() const { return m_button; }
    void set_prompts(LibraryPrompts prompts) { m_prompts = std::move(prompts); }

public slots:
    void uninstall_libraries();

private:
    void list_installed_libraries();
    void on_item_changed(QListWidgetItem* item);

    QString m_program_folder;
    QLabel* m_label = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_button = nullptr;
    LibraryPrompts m_prompts;
};

}  // namespace qiv
