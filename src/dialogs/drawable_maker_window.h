#pragma once
#include <QImage>
#include <QWidget>

#include "dialogs/drawable_xml.h"
#include "dialogs/tool_dialog_prompts.h"

class QCheckBox;
class QLineEdit;

namespace qiv {

class StyleColourPicker;

// A preview canvas (264×128) that keeps what was drawn on it until it is cleared, and tells
// the presses and releases of the left button.
class DrawablePreview : public QWidget {
    Q_OBJECT
public:
    explicit DrawablePreview(QWidget* parent = nullptr);
    const QImage& picture() const { return m_picture; }
    void clear();
    // The shape of both drawables spans (30, 30) to (230, 100). A corner of 0 or more draws a
    // rounded rectangle whose corner ellipse is that wide and high; less draws a rectangle.
    void draw_shape(int pen_width, int pen_colour, int fill_colour, int corner);

signals:
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};

// The tool window "Qiv背景图形制作器": the button shape and the list-item selector, each with
// its preview and its export to a drawable XML file.
class DrawableMakerWindow : public QWidget {
    Q_OBJECT
public:
    explicit DrawableMakerWindow(QWidget* parent = nullptr);
    void set_prompts(ToolDialogPrompts prompts) { m_prompts = std::move(prompts); }

    ButtonDrawableSettings button_settings() const;
    ListItemDrawableSettings list_item_settings() const;
    void refresh_button_preview();
    void refresh_list_item_preview();
    void export_button_drawable();
    void export_list_item_drawable();

private:
    QWidget* build_button_page();
    QWidget* build_list_item_page();
    void draw_button(int fill_colour);
    void draw_list_item(int fill_colour);
    void export_xml(const QString& xml);

    ToolDialogPrompts m_prompts;
    DrawablePreview* m_button_preview = nullptr;
    DrawablePreview* m_list_preview = nullptr;
    StyleColourPicker* m_colours[6] = {};
    QCheckBox* m_pressed_state = nullptr;
    QLineEdit* m_border_width = nullptr;
    QLineEdit* m_corner_radius = nullptr;
};

}  // namespace qiv
