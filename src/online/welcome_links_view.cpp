/*
 * Builds a two-column grid from the addresses in the settings and turns clicks into signals,
 * without opening anything itself. Buttons forward their own clicked signal, while labels have
 * none, so their mouse events pass through eventFilter. The rows are made once, in the
 * constructor, and do not follow later changes of the settings.
 */
#include "online/welcome_links_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace qiv {

namespace {

QString text_of(const char* utf8) { return QString::fromUtf8(utf8); }
const QString kNotSet = QStringLiteral("未设置");

}  // namespace

WelcomeLinksView::WelcomeLinksView(const OnlineSettings& settings, QWidget* page) : QWidget(page) {
    setObjectName(QStringLiteral("外形框_社区链接"));
    auto* grid = new QGridLayout(this);
    const auto caption = [&](int row, const char* text, const QString& url) {
        auto* label = new QLabel(text_of(text), this);
        label->setEnabled(!url.isEmpty());
        grid->addWidget(label, row, 0);
    };
    const auto link = [&](int row, const char* name, const QString& url) {
        auto* label = new QLabel(url.isEmpty() ? kNotSet : url, this);
        label->setObjectName(text_of(name));
        label->setEnabled(!url.isEmpty());
        if (!url.isEmpty()) {
            label->setCursor(Qt::PointingHandCursor);
            label->setStyleSheet(QStringLiteral("color:#0645ad;text-decoration:underline;"));
            // Only a label with an address gets the filter, so a click on an unset row emits
            // nothing and eventFilter need not check for one.
            label->installEventFilter(this);
        }
        grid->addWidget(label, row, 1);
        return label;
    };
    const auto button = [&](int row, const char* name, const char* text, const QString& url, void (WelcomeLinksView::*chosen)()) {
        if (url.isEmpty()) {  // shown as a link row without an address: there is nothing to press
            link(row, name, url);
            return;
        }
        auto* b = new QPushButton(text_of(text), this);
        b->setObjectName(text_of(name));
        // chosen points to one of this class's signals, so the click is passed on from signal to
        // signal without a slot between.
        connect(b, &QPushButton::clicked, this, chosen);
        grid->addWidget(b, row, 1, Qt::AlignLeft);
    };
    caption(0, "Qiv官方论坛：", settings.forum_url);
    m_forum = link(0, "透明标签_官方论坛", settings.forum_url);
    caption(1, "Qiv官方贴吧：", settings.forum_board_url);
    m_forum_board = link(1, "透明标签_官方贴吧", settings.forum_board_url);
    caption(2, "Qiv官方QQ群：", settings.qq_group_join_url);
    button(2, "图形按钮_QQ群", "加入QQ群", settings.qq_group_join_url, &WelcomeLinksView::qq_group_chosen);
    caption(3, "Qiv技术人员：", settings.contact_chat_url);
    button(3, "图形按钮_技术二", "技术二", settings.contact_chat_url, &WelcomeLinksView::contact_chat_chosen);
    move(16, 16);
    // Comes after the rows, because the size is taken from the filled grid.
    adjustSize();
}

bool WelcomeLinksView::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first, as the cast is valid for mouse events only.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_forum) emit forum_chosen();
        else if (watched == m_forum_board) emit forum_board_chosen();
    }
    // The event is not consumed: the base class returns false, so the label still receives it.
    return QWidget::eventFilter(watched, event);
}

}  // namespace qiv
