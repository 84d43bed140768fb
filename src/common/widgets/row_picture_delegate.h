#pragma once
#include <QFont>
#include <QStyledItemDelegate>

namespace qiv {

// A row is painted once into a picture, over the view's own background, and that picture is
// kept for the next time a row of the same text, icon, state, size, palette and font shows: a
// view that repaints many rows at once (a list refilled on every key, a tree whose rows move
// down when one is inserted) then lays out and shapes no text again. The look is the style's,
// as QStyledItemDelegate paints it; a focused or
// hovered row is painted afresh each time.
class RowPictureDelegate : public QStyledItemDelegate {
public:
    // name tells this view's pictures apart from other views' in the shared picture cache.
    RowPictureDelegate(QString name, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QString m_name;
    mutable QFont m_font;  // the font of the rows last painted, and its description
    mutable QString m_font_key;
};

}  // namespace qiv
