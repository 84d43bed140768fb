#pragma once
#include <QObject>
#include <QString>
#include <memory>

namespace qiv {

class MainWindow;
class PropertyGridEditing;
struct PropertyEditContext;
struct PropertyEditState;
struct PropertyGridTexts;

// The property grid of the main window bound to the property editing: the grid's in-place
// editors, the edit context over the open project and the designer, the row descriptions.
class PropertyHost {
public:
    explicit PropertyHost(MainWindow& window);
    ~PropertyHost();

    // Shows the selected item of the designer in the grid and the event list.
    void fill_property_grid();
    // Binds the grid's in-place editors and cell edits to the property editing (once).
    void attach_property_editing();
    PropertyGridEditing* property_editing() const { return m_property_editing; }
    // nullptr while no window is open in the designer.
    PropertyEditContext* property_edit_context();
    // The description of a grid row in 编辑框_提示信息, the hint page turned to the front.
    void show_property_description(const QString& label);

private:
    void make_edit_context();

    MainWindow& m_window;
    PropertyGridEditing* m_property_editing = nullptr;  // owned by the window
    std::unique_ptr<PropertyGridTexts> m_grid_texts;
    std::unique_ptr<PropertyEditState> m_edit_state;
    std::unique_ptr<PropertyEditContext> m_edit_context;
    QMetaObject::Connection m_edit_box_closed;
};

}  // namespace qiv
