#include "dialogs/tool_dialog_prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

namespace qiv {

namespace {

// "描述|*.ext|..." as the name filters of a file dialog.
QStringList name_filters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // A description that already ends with its pattern in brackets is a filter as it stands.
        const QString bracketed = QLatin1Char('(') + parts[i + 1] + QLatin1Char(')');
        filters << (parts[i].endsWith(bracketed) ? parts[i] : parts[i] + QLatin1Char(' ') + bracketed);
    }
    return filters;
}

QString run_file_dialog(QWidget* owner, QFileDialog::AcceptMode mode, const QString& title, const QString& filter,
                        const QString& suffix) {
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(name_filters(filter));
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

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
        return run_file_dialog(o, QFileDialog::AcceptOpen, title, filter, suffix);
    };
    p.choose_save_file = [o](const QString& title, const QString& filter, const QString& suffix) {
        return run_file_dialog(o, QFileDialog::AcceptSave, title, filter, suffix);
    };
    return p;
}

}  // namespace qiv
