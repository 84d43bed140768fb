/*
 * Runs a modal dialog for the path of the Android emulator. The field starts with the stored
 * setting and browsing changes only the field; nothing is stored until the save button hands its
 * text to save_emulator_path. The download link works only when the program folder yields a web
 * address.
 */
#include "shell/emulator_dialog.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/shell_helpers.h"
#include "common/widgets/dialog_frame.h"
#include "packaging/build_session.h"
#include "packaging/device_commands.h"

namespace qiv {

void open_emulator_dialog(QWidget* owner, BuildSession& s) {
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("安卓模拟器"));
    dialog.setWindowTitle(QStringLiteral("安卓模拟器"));
    dialog.setFixedSize(client_size_of_outer({407, 147}));
    auto* label = new QLabel(QStringLiteral("请先配置您的安卓模拟器所在路径，以后您就可以在这里直接启动您的安卓模拟器了。"), &dialog);
    label->setObjectName(QStringLiteral("标签1"));
    label->setWordWrap(true);
    // The prompt flag works once: it swaps the label's text and is cleared here, so the next
    // opening shows the general instruction unless the flag is set again.
    if (s.emulator_path_prompt) {
        label->setText(QStringLiteral("请选择您的模拟器路径"));
        s.emulator_path_prompt = false;
    }
    auto* path = new QLineEdit(emulator_path_setting(s.program_folder), &dialog);
    path->setObjectName(QStringLiteral("编辑框1"));
    auto* browse = new QPushButton(QStringLiteral("浏览"), &dialog);
    browse->setObjectName(QStringLiteral("按钮1"));
    auto* save = new QPushButton(QStringLiteral("保存"), &dialog);
    save->setObjectName(QStringLiteral("按钮2"));
    // Without a download page the sentence is shown disabled, as a welcome-page row without an
    // address is: there is nothing to click (an address that is no web page is not opened).
    const QString sentence = QStringLiteral("如果你没有安装安卓模拟器，请单击此处下载安装。");
    const bool has_page = is_web_address(emulator_download_page(s.program_folder));
    auto* link = new QLabel(has_page ? QStringLiteral("<a href=\"#\">") + sentence + QStringLiteral("</a>") : sentence, &dialog);
    link->setObjectName(QStringLiteral("超级链接框1"));
    link->setTextFormat(has_page ? Qt::RichText : Qt::PlainText);
    link->setEnabled(has_page);
    auto* grid = new QGridLayout(&dialog);
    grid->setContentsMargins(9, 6, 9, 6);
    grid->setVerticalSpacing(4);
    grid->addWidget(label, 0, 0, 1, 3);
    grid->addWidget(path, 1, 0, 1, 2);
    grid->addWidget(browse, 1, 2);
    grid->addWidget(link, 2, 0, 1, 2);
    grid->addWidget(save, 2, 2);
    // The lambdas capture locals by reference, which holds because dialog.exec() below keeps this
    // frame alive while the buttons can be clicked. An unset choose_open_file hook counts as a
    // cancelled choice and leaves the typed path as it was.
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        const QString chosen = s.ui.choose_open_file ? s.ui.choose_open_file(QStringLiteral("打开AVD Manager"), QStringLiteral("安卓虚拟机(*)|*")) : QString();
        if (!chosen.isEmpty()) path->setText(chosen);
    });
    QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
        // A false result keeps the dialog open with the text still in the field.
        if (save_emulator_path(s, path->text())) dialog.accept();
    });
    QObject::connect(link, &QLabel::linkActivated, &dialog, [&] { open_web_setting(s, emulator_download_page(s.program_folder)); });
    dialog.exec();
}

}  // namespace qiv
