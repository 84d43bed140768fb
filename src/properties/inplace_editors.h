#pragma once
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <optional>

#include "properties/edit_actions.h"
#include "properties/property_edit.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace qiv {

class ColourCombo;
class XmlTree;
class ImageComboBox;

// Binds the property grid 高级表格_属性 and its five in-place editors (found by name among the
// grid's children) to the editing routines: the grid's edit begins and ends, the option
// list, the colour list, the picture and clear buttons and the text button. Every action syncs
// the grid's texts into the context's grid texts first and shows the result afterwards.
class PropertyGridEditing : public QObject {
    Q_OBJECT
public:
    // context gives the current edit context (nullptr: no project open, nothing is placed).
    PropertyGridEditing(QTableWidget* grid, QWidget* owner, std::function<PropertyEditContext*()> context,
                        ColourCombo* colour_combo = nullptr);
    ~PropertyGridEditing() override;

    // Cuts the edit context off: an editor that commits while its owner is torn down (a focus
    // change as the window's children go) then changes nothing.
    void detach();

    // The main window's routine that hides all five editors; hide() on each when unset.
    std::function<void()> hide_grid_editors;
    // The description of the row being edited; unset: the class-library tree's description is
    // shown in 编辑框_提示信息 under the owner, when library_tree is given.
    std::function<void(int row, const QString& label)> show_property_description;
    const XmlTree* library_tree = nullptr;
    // The picture choice for a cell: start folder and page (1 assets, 2 res/drawable) in, the
    // cell value out (empty: cancelled). A plain file choice when unset.
    std::function<QString(const QString& cell_value, int page)> choose_picture;
    // Kind and row of the cell being edited decide the editor.
    void place_editor(int row, int column);

    // The actions, as their buttons and lists run them.
    void begin_property_cell_edit(int row, int column);
    void edit_began(int row);
    void edit_ended(int row, const QString& text);
    void apply_property_option(const QString& text);
    void choose_colour_text(const QString& colour_text);
    void clear_property_value();
    void pick_property_picture();
    void open_text_dialog();

private:
    PropertyEditContext* sync_in();
    void sync_out(PropertyEditContext& context);
    void show_only(QWidget* shown, const QRect& rect);
    void hide_all();
    void show_picture_buttons(const QRect& rect);

    QPointer<QTableWidget> m_grid;
    QPointer<QWidget> m_owner;
    std::function<PropertyEditContext*()> m_context;
    QPointer<ColourCombo> m_colour_combo;
    QPointer<QComboBox> m_options;
    QPointer<QLabel> m_colour_host;
    QPointer<QPushButton> m_add;
    QPointer<QPushButton> m_clear;
    QPointer<QPushButton> m_text;
    QRect m_rect;
    bool m_filling = false;
};

// component_combo's current item keeps its picture and shows the new name.
void set_combo_current_text(ImageComboBox& combo, const QString& text);

// The description box 编辑框_提示信息 under root shows the row's description, when the
// description is known (nothing changes when the component's 类型 cannot be read).
void show_description_in(QWidget* root, const std::optional<QString>& description);

// The plain picture choice: a file dialog under the project's res/drawable (page 2) or assets
// (page 1); a file there gives "R." and its stem, or its file name under assets. A file chosen
// anywhere else is not used.
QString choose_picture_file(QWidget* owner, const QString& work_folder, int page);
// The cell value of a picture file chosen under the working folder, or the empty text.
QString picture_value_for_file(const QString& work_folder, const QString& file);

}  // namespace qiv
