#include "libsmith/library_prompts.h"

#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

#include "common/shell_helpers.h"

namespace qiv {

LibraryToolPrompts default_library_tool_prompts(QWidget* owner)
{
    QPointer<QWidget> o(owner);
    LibraryToolPrompts p;
    p.tell = [o](const QString& text, const QString& title) { QMessageBox::information(o, title, text); };
    p.ask_yes_no_cancel = [o](const QString& text) {
        const auto b = QMessageBox::question(o, QString(), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                             QMessageBox::Yes);
        return b == QMessageBox::Yes ? SaveAnswer::yes : b == QMessageBox::No ? SaveAnswer::no : SaveAnswer::cancel;
    };
    p.ask_ok_cancel = [o](const QString& text) {
        return QMessageBox::question(o, QString(), text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    p.choose_open_file = [o](const QString& title, const QString& filter, const QString& start) {
        return choose_file(o, FileDialogMode::Open, title, filter, start);
    };
    p.choose_save_file = [o](const QString& title, const QString& filter, const QString& suffix) {
        return choose_file(o, FileDialogMode::Save, title, filter, {}, {}, suffix);
    };
    p.input_text = [o](const QString& prompt, const QString& title) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(o, title, prompt, QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };
    p.run_modal = [](QDialog& dialog) { dialog.exec(); };
    return p;
}

}  // namespace qiv
