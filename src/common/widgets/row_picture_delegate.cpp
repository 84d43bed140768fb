#include "common/widgets/row_picture_delegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPixmapCache>
#include <iterator>

namespace qiv {

RowPictureDelegate::RowPictureDelegate(QString name, QObject* parent)
    : QStyledItemDelegate(parent), m_name(QStringLiteral("qiv/%1-row/").arg(name)), m_font_key(m_font.key()) {}

void RowPictureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem row(option);
    initStyleOption(&row, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // A focused or hovered row is painted as it is: its frame's edges let through what the
    // view drew under it.
    constexpr QStyle::State as_it_is = QStyle::State_HasFocus | QStyle::State_MouseOver;
    if (!view || row.rect.isEmpty() || (row.state & as_it_is)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // A tree marks each row with where it stands among its siblings, which only the branch
    // lines beside the row show: a row that gains a sibling below looks the same.
    constexpr QStyle::State branch_states = QStyle::State_Item | QStyle::State_Sibling | QStyle::State_Children | QStyle::State_Open;
    const QWidget* area = view->viewport();
    const qreal ratio = painter->device()->devicePixelRatio();
    // The key is made for every row painted, so it is put together in one allocation and its
    // numbers go in as they are, four 16-bit units each (the text's length among them, which
    // keeps the text and the font's description apart); the font's description is taken once
    // for each font the rows use.
    if (row.font != m_font) {
        m_font = row.font;
        m_font_key = row.font.key();
    }
    const quint64 numbers[] = {quint64(row.text.size()),
                               quint64(row.icon.cacheKey()),
                               quint64(uint(row.state & ~branch_states)),
                               quint64(quint32(row.rect.width())) << 32 | quint32(row.rect.height()),
                               quint64(area->palette().cacheKey()),
                               quint64(qRound(ratio * 100))};
    constexpr qsizetype number_units = qsizetype(std::size(numbers)) * 4;
    char16_t units[number_units];
    for (qsizetype i = 0; i < number_units; ++i) units[i] = char16_t(numbers[i / 4] >> (16 * (i % 4)));
    QString key;
    key.reserve(m_name.size() + number_units + row.text.size() + m_font_key.size());
    key.append(m_name).append(reinterpret_cast<const QChar*>(units), number_units).append(row.text).append(m_font_key);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(row.rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.fillRect(QRect(QPoint(0, 0), row.rect.size()), area->palette().brush(area->backgroundRole()));
        QStyleOptionViewItem at_origin(option);
        at_origin.rect.moveTo(0, 0);
        QStyledItemDelegate::paint(&p, at_origin, index);
        p.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(row.rect.topLeft(), picture);
}

}  // namespace qiv
