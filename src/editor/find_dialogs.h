#pragma once
#include <QDialog>
#include <functional>

#include "editor/find_replace.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace qiv {

class EditorComponent;

// What the find windows tell the main window.
struct FindWindowHooks {
    std::function<void(const QString& text, const QString& title)> tell_user;
    // The two repeat commands' enabled states changed (find_previous_enabled, find_next_enabled).
    std::function<void()> repeat_commands_changed;
    // 替换全部 set the module's whole text anew, with every routine unfolded.
    std::function<void()> text_replaced;
};

// The window 查找: a find window (mode 1) or a find-and-replace window (mode 2) over the module
// shown in the code editor. It stays open after every button.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindDialog(EditorComponent& editor, FindState& state, FindWindowHooks hooks, QWidget* parent = nullptr);

    void find_next();
    void replace_selection();
    void replace_all();

private:
    // Puts a new replacement into its history; false when the find text is empty.
    bool take_replacement(QString& replacement);

    EditorComponent& m_editor;
    FindState& m_state;
    FindWindowHooks m_hooks;
    QComboBox* m_find = nullptr;
    QComboBox* m_replace = nullptr;
    QCheckBox* m_whole_word = nullptr;
    QCheckBox* m_match_case = nullptr;
    QCheckBox* m_regex = nullptr;
    QRadioButton* m_up = nullptr;
    QRadioButton* m_down = nullptr;
};

// The window 全局搜索…: searches every code module and reports the matches through `report`.
class GlobalSearchDialog : public QDialog {
    Q_OBJECT
public:
    GlobalSearchDialog(FindState& state, std::function<void(const QByteArray& text, int flags)> search,
                       QWidget* parent = nullptr);
    void global_search();

private:
    FindState& m_state;
    std::function<void(const QByteArray&, int)> m_search;
    QComboBox* m_find = nullptr;
    QCheckBox* m_whole_word = nullptr;
    QCheckBox* m_match_case = nullptr;
    QCheckBox* m_regex = nullptr;
};

// The first 100 GBK bytes of the clipboard's text, the find windows' first find text.
QString clipboard_find_text();

}  // namespace qiv
