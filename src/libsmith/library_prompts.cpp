#include "libsmith/library_prompts.h"

#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

#include "common/shell_helpers.h"

namespace qiv {

namespace {

// What a window manager's title bar takes beside the caption: the window's icon, its minimise,
// maximise and close buttons, and the gaps between them.
constexpr int title_bar_controls_width = 140;

// A message box whose title bar holds its whole caption (the program's name where it has none,
// as the title bar then shows). QMessageBox makes itself only as wide as its text and buttons,
// and a caption wider than what is left beside the title bar's buttons is cut ("lib… ith").
QMessageBox::StandardButton run_message_box(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                            const QString& text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton default_button = QMessageBox::NoButton)
{
    QMessageBox box(icon, title, text, buttons, owner);
    if (default_button != QMessageBox::NoButton)
        box.setDefaultButton(default_button);
    QFont caption_font = box.font();
    caption_font.setBold(true);
    const QString caption = title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
    const QMargins margins = box.layout()->contentsMargins();
    const int width = QFontMetrics(caption_font).horizontalAdvance(caption) + title_bar_controls_width
                      - margins.left() - margins.right();
    auto* spacer = new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
    else
        box.layout()->addItem(spacer);
    return QMessageBox::StandardButton(box.exec());
}

}  // namespace

LibraryToolPrompts default_library_tool_prompts(QWidget* owner)
{
    QPointer<QWidget> o(owner);
    LibraryToolPrompts p;
    p.tell = [o](const QString& text, const QString& title) {
        run_message_box(o, QMessageBox::Information, title, text, QMessageBox::Ok);
    };
    p.ask_yes_no_cancel = [o](const QString& text) {
        const auto b = run_message_box(o, QMessageBox::Question, QString(), text,
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        return b == QMessageBox::Yes ? SaveAnswer::yes : b == QMessageBox::No ? SaveAnswer::no : SaveAnswer::cancel;
    };
    p.ask_ok_cancel = [o](const QString& text) {
        return run_message_box(o, QMessageBox::Question, QString(), text, QMessageBox::Ok | QMessageBox::Cancel)
               == QMessageBox::Ok;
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
