/*
 * Puts the user's side around installing and removing class libraries: questions and messages go
 * through a LibraryPrompts pair, while the file work is left to install_class_library and the free
 * function uninstall_libraries. The removal window fills its list once, in the constructor, and
 * the click handler reads the ticks back from it. Row 0 is the core library, and filling, ticking
 * and removal all rely on that order.
 */
#include "editor/library_dialogs.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "common/shell_helpers.h"
#include "editor/class_library_catalogue.h"
#include "editor/library_icons.h"

namespace qiv {

LibraryPrompts default_library_prompts(QWidget* parent) {
    LibraryPrompts prompts;
    // Both lambdas hold the bare parent pointer, so the prompts must not be called once that
    // widget is gone.
    prompts.ask = [parent](const QString& question) {
        return QMessageBox::question(parent, QStringLiteral("提示"), question) == QMessageBox::Yes;
    };
    prompts.tell = [parent](const QString& message) {
        QMessageBox::information(parent, QStringLiteral("提示"), message);
    };
    return prompts;
}

LibraryInstallResult install_class_library_with_prompts(const QString& program_folder, const QString& package_path,
                                                        const LibraryPrompts& prompts) {
    const LibraryInstallResult result = install_class_library(
        program_folder, package_path, [&](const QString& folder) { return prompts.ask(library_overwrite_question(folder)); });
    if (result.status != LibraryInstallStatus::Cancelled) prompts.tell(result.message);
    return result;
}

void choose_and_install_class_library(const QString& program_folder, const ChooseOpenFile& choose_file,
                                      const LibraryPrompts& prompts) {
    const QString path = choose_file(QStringLiteral("选择类库文件"), QStringLiteral("类库文件(*.qtb)|*.qtb"));
    if (path.isEmpty()) return;
    install_class_library_with_prompts(program_folder, path, prompts);
}

LibraryUninstallDialog::LibraryUninstallDialog(const QString& program_folder, QWidget* parent)
    : QDialog(parent), m_program_folder(program_folder), m_prompts(default_library_prompts(this)) {
    setObjectName(QStringLiteral("卸载类库"));
    setWindowTitle(QStringLiteral("卸载类库"));
    setFixedSize(380, 324);
    m_label = new QLabel(QStringLiteral("请勾选您要卸载的类库："), this);
    m_label->setObjectName(QStringLiteral("标签1"));
    m_label->setGeometry(8, 8, 360, 24);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("超级列表框1"));
    m_list->setGeometry(8, 40, 360, 200);
    m_list->setIconSize(QSize(24, 24));
    m_button = new QPushButton(QStringLiteral("确定卸载"), this);
    m_button->setObjectName(QStringLiteral("按钮1"));
    m_button->setGeometry(115, 248, 144, 40);
    // Filled before itemChanged is connected, so setting the first check states does not run
    // on_item_changed.
    list_installed_libraries();
    connect(m_list, &QListWidget::itemChanged, this, &LibraryUninstallDialog::on_item_changed);
    connect(m_button, &QPushButton::clicked, this, &LibraryUninstallDialog::uninstall_libraries);
}

void LibraryUninstallDialog::list_installed_libraries() {
    const QString sdk = QDir(m_program_folder).filePath(QStringLiteral("sdk/核心类库.bmp"));
    auto add = [this](const QString& text, const QString& icon_path) {
        // Passing m_list appends the item and makes the list its owner. The check state must be
        // set explicitly below, as an item without one shows no check box.
        auto* item = new QListWidgetItem(QIcon(load_library_bitmap(icon_path, 24)), text, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    };
    add(kCoreLibraryName, sdk);
    const QString libs = QDir(m_program_folder).filePath(QStringLiteral("libs"));
    // The item text is the plain folder name, which uninstall_libraries reads back as the folder
    // to delete.
    for (const QString& folder : list_installed_library_folders(m_program_folder))
        add(folder, libs + QLatin1Char('/') + folder + QStringLiteral("/组件区图标.bmp"));
}

// Unticking row 0 emits itemChanged again; the nested call finds the item unchecked and stops
// there.
void LibraryUninstallDialog::on_item_changed(QListWidgetItem* item) {
    // The core library ships with the program and can never be ticked.
    if (m_list->row(item) == 0 && item->checkState() != Qt::Unchecked) item->setCheckState(Qt::Unchecked);
}

void LibraryUninstallDialog::uninstall_libraries() {
    QStringList ticked;
    // Starts at 1 so that the core library's name is not passed on for removal.
    for (int row = 1; row < m_list->count(); ++row)
        if (m_list->item(row)->checkState() == Qt::Checked) ticked.append(m_list->item(row)->text());
    // The qiv:: prefix is needed because the member of the same name hides the free function. The
    // window closes afterwards even if a folder could not be removed or nothing was ticked.
    const LibraryRemovalResult result = qiv::uninstall_libraries(m_program_folder, ticked);
    m_prompts.tell(result.message);
    accept();
}

}  // namespace qiv
