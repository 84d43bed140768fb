#include "common/widgets/image_combo_box.h"

#include <QAbstractItemView>
#include <QHash>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace qiv {

namespace {
// Draws an item's indent (10 pixels a step) and keeps the items at the set height.
class ImageItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int item_height = 0;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        o.rect.adjust(10 * index.data(ImageComboBox::indent_role).toInt(), 0, 0, 0);
        QStyledItemDelegate::paint(painter, o, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        if (item_height > 0) s.setHeight(item_height);
        return s;
    }
};

// The dropped list is a window of its own with a view and its connections, the most of what a
// box costs to make: it is made when the box first drops it (or when it is asked for), and
// the delegate goes on it then.
class ImageBox : public QComboBox {
public:
    explicit ImageBox(QWidget* parent) : QComboBox(parent), delegate(new ImageItemDelegate(this)) {}
    ImageItemDelegate* const delegate;
    void showPopup() override {
        if (!m_delegate_set) {
            m_delegate_set = true;
            setItemDelegate(delegate);
            setIconSize(iconSize());  // the list's pictures as the box's, as a size set at once gives
        }
        QComboBox::showPopup();
    }

private:
    bool m_delegate_set = false;
};
}  // namespace

ImageComboBox::~ImageComboBox() { delete m_box.data(); }

QComboBox* ImageComboBox::create(QWidget* parent, int kind, const ImageList* images, int x, int y, int width,
                                 int height) {
    ++m_next_control_id;
    m_control_id = m_next_control_id;
    auto* box = new ImageBox(parent);
    box->setEditable(kind == 1);
    box->setProperty("control_id", m_control_id);
    // Setting the size makes the dropped list: only a size other than the box's own is set.
    if (images && images->image_size().isValid() && images->image_size() != box->iconSize()) box->setIconSize(images->image_size());
    const int row = qMax(16, box->fontMetrics().height() + 4);
    box->setMaxVisibleItems(qMax(1, height / row));
    box->setGeometry(x, y, width, box->sizeHint().height());
    box->show();
    m_box = box;
    m_images = images;
    return box;
}

QIcon ImageComboBox::icon_for(int image) const { return m_images ? m_images->icon(image) : QIcon(); }

int ImageComboBox::add_item(const QString& text, int image, int indent, qint64 data) {
    if (!m_box) return -1;
    const int index = get_count();
    m_box->insertItem(index, icon_for(image), text);
    m_box->setItemData(index, data, data_role);
    m_box->setItemData(index, image, image_role);
    m_box->setItemData(index, indent, indent_role);
    return index;
}

void ImageComboBox::add_items(const QList<Item>& items) {
    if (!m_box || items.isEmpty()) return;
    auto* model = qobject_cast<QStandardItemModel*>(m_box->model());
    if (!model || m_box->count() == 0) {
        // An empty box makes its first item current as it arrives: item by item, as ever.
        for (const Item& item : items) add_item(item.text, item.image, item.indent, item.data);
        return;
    }
    // One insertion of every row: the box and its list follow the model once, not per item.
    QHash<int, QIcon> icons;
    QList<QStandardItem*> rows;
    rows.reserve(items.size());
    for (const Item& item : items) {
        auto icon = icons.constFind(item.image);
        if (icon == icons.constEnd()) icon = icons.insert(item.image, icon_for(item.image));
        auto* row = new QStandardItem(item.text);
        if (!icon->isNull()) row->setData(*icon, Qt::DecorationRole);
        row->setData(item.data, data_role);
        row->setData(item.image, image_role);
        row->setData(item.indent, indent_role);
        rows.append(row);
    }
    model->invisibleRootItem()->appendRows(rows);
}

int ImageComboBox::item_image(int index) const {
    if (!m_box || index < 0 || index >= m_box->count()) return -1;
    return m_box->itemData(index, image_role).toInt();
}

void ImageComboBox::set_item(int index, int image, const QString& text) {
    if (!m_box || index < 0 || index >= m_box->count()) return;
    m_box->setItemText(index, text);
    m_box->setItemIcon(index, icon_for(image));
    m_box->setItemData(index, image, image_role);
    m_box->setItemData(index, 0, indent_role);
}

void ImageComboBox::set_cur_sel(int index) {
    if (m_box) m_box->setCurrentIndex(index >= 0 && index < m_box->count() ? index : -1);
}

int ImageComboBox::get_cur_sel() const { return m_box ? m_box->currentIndex() : -1; }
int ImageComboBox::get_count() const { return m_box ? m_box->count() : 0; }

QString ImageComboBox::item_text(int index) const {
    if (!m_box || index < 0 || index >= m_box->count()) return {};
    return m_box->itemText(index);
}

qint64 ImageComboBox::item_data(int index) const {
    if (!m_box || index < 0 || index >= m_box->count()) return -1;
    return m_box->itemData(index, data_role).toLongLong();
}

int ImageComboBox::item_indent(int index) const {
    if (!m_box || index < 0 || index >= m_box->count()) return -1;
    return m_box->itemData(index, indent_role).toInt();
}

void ImageComboBox::delete_item(int index) {
    if (m_box && index >= 0 && index < m_box->count()) m_box->removeItem(index);
}

void ImageComboBox::reset_content() {
    if (m_box) m_box->clear();
}

void ImageComboBox::set_item_height(int height) {
    if (!m_box) return;
    if (auto* box = dynamic_cast<ImageBox*>(m_box.data())) box->delegate->item_height = height;
}

}  // namespace qiv
