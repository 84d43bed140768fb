#pragma once
#include <QComboBox>
#include <QPointer>
#include <QString>

#include "common/widgets/image_list.h"

namespace qiv {

// A combo box whose items carry a picture of an image list, an indent and a data value.
// Items are addressed by index; a bad index answers -1 (data, selection) or the empty text,
// as the control does. Every method before create() does nothing.
class ImageComboBox {
public:
    ImageComboBox() = default;
    ~ImageComboBox();
    ImageComboBox(const ImageComboBox&) = delete;
    ImageComboBox& operator=(const ImageComboBox&) = delete;

    // kind 1 gives an editable drop-down, any other kind a drop-down list. height is the
    // height of the dropped list. Each create takes the next control id (3001 first).
    QComboBox* create(QWidget* parent, int kind, const ImageList* images, int x, int y, int width, int height);
    QComboBox* hwnd() const { return m_box; }
    quint32 control_id() const { return m_control_id; }

    int add_item(const QString& text, int image, int indent = 0, qint64 data = 0);
    // Appends many items at once, as add_item would one by one (a window's components).
    struct Item {
        QString text;
        int image = 0;
        int indent = 0;
        qint64 data = 0;
    };
    void add_items(const QList<Item>& items);
    int item_image(int index) const;
    void set_item(int index, int image, const QString& text);
    void set_cur_sel(int index);
    int get_cur_sel() const;
    int get_count() const;
    QString item_text(int index) const;
    qint64 item_data(int index) const;
    int item_indent(int index) const;
    void delete_item(int index);
    void reset_content();
    void set_item_height(int height);

    static constexpr int data_role = Qt::UserRole;
    static constexpr int image_role = Qt::UserRole + 1;
    static constexpr int indent_role = Qt::UserRole + 2;

private:
    QIcon icon_for(int image) const;
    QPointer<QComboBox> m_box;
    const ImageList* m_images = nullptr;
    quint32 m_next_control_id = 3000;
    quint32 m_control_id = 0;
};

}  // namespace qiv
