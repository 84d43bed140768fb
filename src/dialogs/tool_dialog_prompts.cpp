#include "dialogs/tool_dialog_prompts.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include "common/shell_helpers.h"

namespace qiv {

QPushButton* tool_push_button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

ToolDialogPrompts default_tool_dialog_prompts(QWidget* owner) {
    QPointer<QWidget> o(owner);
    ToolDialogPrompts p;
    p.tell = [o](const QString& text, const QString& title) { QMessageBox::information(o, title, text); };
    p.ask_ok_cancel = [o](const QString& text, const QString& title) {
        return QMessageBox::question(o, title, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    p.choose_open_file = [o](const QString& title, const QString& filter, const QString& suffix) {
        return choose_file(o, FileDialogMode::Open, title, filter, {}, {}, suffix);
    };
    p.choose_save_file = [o](const QString& title, const QString& filter, const QString& suffix) {
        return choose_file(o, FileDialogMode::Save, title, filter, {}, {}, suffix);
    };
    return p;
}

}  // namespace qiv
