#include "common/widgets/row_picture_delegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPixmapCache>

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
    // The key is made for every row painted, so it is put together without formatting; the
    // font's description is taken once for each font the rows use.
    if (row.font != m_font) {
        m_font = row.font;
        m_font_key = row.font.key();
    }
    const QLatin1Char slash('/');
    const QString key = m_name + row.text + slash + QString::number(row.icon.cacheKey()) + slash +
                        QString::number(int(row.state & ~branch_states)) + slash + QString::number(row.rect.width()) + QLatin1Char('x') +
                        QString::number(row.rect.height()) + slash + QString::number(area->palette().cacheKey()) + slash +
                        m_font_key + slash + QString::number(qRound(ratio * 100));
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
