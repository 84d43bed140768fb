#pragma once
#include <QString>

namespace qiv {

// The answers of a Yes / No / Cancel question.
enum class Answer { Yes, No, Cancel };

// Everything the project model shows to the user or asks of the user. The main window implements
// it with message boxes and file dialogs; the tests use a recording fake.
class ProjectUi {
public:
    virtual ~ProjectUi() = default;
    // A plain message box (no title unless one is given).
    virtual void show_message(const QString& text, const QString& title = {}) = 0;
    // Titled "询问：" with the question icon.
    virtual Answer ask_yes_no_cancel(const QString& text) = 0;
    virtual bool ask_ok_cancel(const QString& text) = 0;
    // A line in the output pane.
    virtual void output_line(const QString& text) = 0;
    // filter in the product's "desc|pat" form; empty result when cancelled. The dialog starts in
    // start_folder when one is given, else where the main window's dialogs start.
    virtual QString choose_open_file(const QString& title, const QString& filter, const QString& start_folder = {}) = 0;
    // Asks before the user may pick a file that already exists.
    virtual QString choose_save_file(const QString& title, const QString& filter,
                                     const QString& default_name) = 0;
    virtual void set_caption(const QString& caption) = 0;
    // Part (counted from 1) of the status bar 状态条1.
    virtual void set_status_text(int part, const QString& text) = 0;
    // The busy cursor over every window of the program while a long step (a save) runs; each
    // begin is followed by one end.
    virtual void begin_busy() {}
    virtual void end_busy() {}
};

}  // namespace qiv
