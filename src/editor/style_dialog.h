#pragma once
#include "editor/editor_style.h"
#include "editor/editor_style_apply.h"

#include <QDialog>
#include <functional>
#include <map>

class QComboBox;
class QWidget;

namespace qiv {

class EditorComponent;
class StyleColourPicker;

struct StyleDialogContext {
    EditorComponent* preview = nullptr;  // style_preview_editor; its windows are made anew
    EditorKeywordLists keywords;
    QString style_path;                  // style.dat in the program folder
    QString scratch_path;                // style.tmp in the program folder
    std::function<void()> restyle_code_editor;  // apply_code_editor_style on code_editor
};

// The window 代码编辑器风格: colour pickers and the font size on a live preview, the two
// built-in schemes, 保存设置 and 取消.
class StyleDialog : public QDialog {
public:
    StyleDialog(const StyleDialogContext& context, QWidget* owner);

    void apply_style_to_preview(const QString& path);
    void save_style_file();
    void load_light_scheme();
    void load_dark_scheme();

    StyleColourPicker* picker(StyleKey key) const;
    QComboBox* font_size_box() const { return m_font_size; }
    EditorStyle current_style() const;

private:
    void make_controls();
    void init_style_preview();
    void load_scheme(int scheme);
    void picker_changed(StyleKey key, int colour);
    void font_size_chosen(int index);
    void preview_update_ui();
    void compute_fold_levels_preview();
    void brace_match_preview();

    StyleDialogContext m_context;
    EditorComponent& m_preview;
    QWidget* m_board = nullptr;
    QComboBox* m_font_size = nullptr;
    std::map<StyleKey, StyleColourPicker*> m_pickers;
    QString m_loaded_font_size;
};

// Opens the window as a modal dialog owned by the main window.
int show_style_dialog(const StyleDialogContext& context, QWidget* owner);

}  // namespace qiv
