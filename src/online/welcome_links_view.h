#pragma once
#include <QWidget>

#include "online/update_notice.h"

namespace qiv {

// The community rows of the welcome page (外形框_社区链接): the forum and board links, which show
// their address, and the QQ group and contact buttons. A row whose address is not set is
// disabled, caption and all, and reads "未设置" (a button row then has no button): it has nothing
// to open. A click on a row says so
// through the row's signal; what it opens is the online services' affair.
class WelcomeLinksView : public QWidget {
    Q_OBJECT
public:
    WelcomeLinksView(const OnlineSettings& settings, QWidget* page);

signals:
    void forum_chosen();
    void forum_board_chosen();
    void qq_group_chosen();
    void contact_chat_chosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_forum = nullptr;
    QWidget* m_forum_board = nullptr;
};

}  // namespace qiv
