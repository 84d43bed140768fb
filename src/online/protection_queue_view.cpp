/*
 * Mirrors the protection queue in a list widget and passes menu commands back to it. Each
 * jobs_changed signal rebuilds the rows in the order of the queue's jobs, so a row's index is also
 * its job's index, and that is what the commands hand over. The queue itself decides whether a row
 * may be retried or removed.
 */
#include "online/protection_queue_view.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTreeWidget>

#include "online/protection_queue.h"

namespace qiv {

ProtectionQueueView::ProtectionQueueView(QTreeWidget* list, ProtectionQueue& queue, QWidget* menu_owner)
    : m_list(list), m_queue(queue) {
    m_list->setHeaderLabels({QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("状态"), QStringLiteral("目录")});
    const int widths[] = {50, 180, 230, 0};
    for (int c = 0; c < 4; ++c) m_list->setColumnWidth(c, widths[c]);
    m_list->setColumnHidden(3, true);  // a column of width 0
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);

    m_queue_menu = new QMenu(menu_owner);
    m_queue_menu->setObjectName(QStringLiteral("加密菜单"));
    QAction* retry = m_queue_menu->addAction(QStringLiteral("重试提交"));
    m_queue_menu->addSeparator();
    QAction* remove = m_queue_menu->addAction(QStringLiteral("删除队列"));
    // The row is looked up when the item is chosen, since the list may have been rebuilt while the
    // menu was open.
    connect(retry, &QAction::triggered, this, [this] { m_queue.retry_queue_row(selected_row()); });
    connect(remove, &QAction::triggered, this, [this] { m_queue.remove_failed_queue_row(selected_row()); });
    // The second queue menu is never shown and its items do nothing.
    m_hidden_queue_menu = new QMenu(menu_owner);
    m_hidden_queue_menu->setObjectName(QStringLiteral("加密队列"));
    for (const char* item : {"手动添加", "删除加密", "清空队列"}) m_hidden_queue_menu->addAction(QString::fromUtf8(item));

    connect(m_list, &QWidget::customContextMenuRequested, this, [this] { m_queue_menu->popup(QCursor::pos()); });
    connect(&m_queue, &ProtectionQueue::jobs_changed, this, &ProtectionQueueView::fill);
    fill();  // the jobs queued before the list was made
}

int ProtectionQueueView::selected_row() const {
    QTreeWidgetItem* item = m_list->currentItem();
    // An item can be current without being selected, so both are tested.
    return item && item->isSelected() ? m_list->indexOfTopLevelItem(item) : -1;
}

void ProtectionQueueView::fill() {
    // Taken before clear(), which deletes the items and the selection with them. The selection is
    // restored by position: if row 2 was selected and two rows remain, none is.
    const int current = selected_row();
    m_list->clear();
    for (const ProtectionJob& job : m_queue.jobs())
        new QTreeWidgetItem(m_list, {QString::number(job.number), job.app_name, job.status, job.base_path});
    if (current >= 0 && current < m_list->topLevelItemCount()) m_list->setCurrentItem(m_list->topLevelItem(current));
}

}  // namespace qiv
