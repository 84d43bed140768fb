#pragma once
#include <QObject>

class QMenu;
class QTreeWidget;
class QWidget;

namespace qiv {

class ProtectionQueue;

// The protection queue shown in a list (the main window's 超级列表框_加密队列): its columns, its
// rows kept in step with the queue's jobs, and its menus, 加密菜单 (重试提交, 删除队列) on a right
// click and 加密队列, which is never shown and whose items do nothing. The menus belong to
// menu_owner.
class ProtectionQueueView : public QObject {
public:
    ProtectionQueueView(QTreeWidget* list, ProtectionQueue& queue, QWidget* menu_owner);

    QMenu* queue_menu() const { return m_queue_menu; }  // 加密菜单
    // The selected row, -1 when none is.
    int selected_row() const;

private:
    void fill();

    QTreeWidget* m_list;
    ProtectionQueue& m_queue;
    QMenu* m_queue_menu = nullptr;
    QMenu* m_hidden_queue_menu = nullptr;
};

}  // namespace qiv
