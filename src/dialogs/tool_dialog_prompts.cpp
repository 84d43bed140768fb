/*
 * Supplies the push buttons of the tool windows and a default set of prompt callbacks, which a
 * window runs through function objects rather than calling the dialogs itself.
 */
#include "dialogs/tool_dialog_prompts.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include "common/shell_helpers.h"
#include "common/widgets/form_widgets.h"

namespace qiv {

QPushButton* tool_push_button(QWidget* parent, const char* name, const char* text) {
    return form::named(new QPushButton(form::u(text), parent), name);
}

ToolDialogPrompts default_tool_dialog_prompts(QWidget* owner) {
    // Every callback copies this guarded pointer. Once the owner is destroyed it reads null, so a
    // prompt that runs late passes no parent instead of a dangling one.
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
