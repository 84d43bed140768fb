/*
 * Shows one page of child widgets at a time under a tab bar that holds the current index. m_pages
 * runs parallel to the bar's tabs, so pages must be added through add_page() to keep the indexes
 * equal. A change in the bar, by click or by call, switches the children's visibility and then
 * emits current_changed.
 */
#include "common/widgets/paged_tabs.h"

#include <QPainter>
#include <QStyleOption>

namespace qiv {

PagedTabs::PagedTabs(QWidget* parent, bool tabs_at_bottom)
    : QWidget(parent), m_bar(new QTabBar(this)), m_bottom(tabs_at_bottom) {
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_bar->setShape(tabs_at_bottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int page) {
        show_page(page);
        emit current_changed(page);
    });
}

int PagedTabs::add_page(const QString& title) {
    m_pages.append(QList<QWidget*>());
    // The first tab added becomes current by itself; blocked, that raises no current_changed.
    const QSignalBlocker block(m_bar);
    return m_bar->addTab(title);
}

void PagedTabs::add_to_page(int page, QWidget* child) {
    if (page < 0 || page >= m_pages.size()) return;
    // setParent hides the child, so its visibility is set after it. A bad page returns earlier and
    // leaves the child untouched.
    child->setParent(this);
    m_pages[page].append(child);
    child->setVisible(page == current_index());
    // A new child stacks above its siblings and could cover the tabs.
    m_bar->raise();
}

bool PagedTabs::replace_child(QWidget* old, QWidget* replacement) {
    for (int page = 0; page < m_pages.size(); ++page) {
        const qsizetype i = m_pages[page].indexOf(old);
        if (i < 0) continue;
        replacement->setParent(this);
        replacement->setObjectName(old->objectName());
        replacement->setGeometry(old->geometry());
        // Stored before old is deleted, so the page holds no dangling pointer.
        m_pages[page][i] = replacement;
        replacement->setVisible(page == current_index());
        delete old;
        m_bar->raise();
        return true;
    }
    return false;
}

int PagedTabs::count() const { return m_bar->count(); }
int PagedTabs::current_index() const { return m_bar->currentIndex(); }

void PagedTabs::set_current_index(int page) {
    if (page == m_bar->currentIndex()) {
        // The bar signals nothing when the index stays the same, so the children are refreshed
        // directly, without current_changed.
        show_page(page);
        return;
    }
    m_bar->setCurrentIndex(page);
}

void PagedTabs::show_page(int page) {
    for (int i = 0; i < m_pages.size(); ++i)
        for (QWidget* w : std::as_const(m_pages[i])) w->setVisible(i == page);
}

void PagedTabs::resizeEvent(QResizeEvent*) {
    const int h = 22;
    m_bar->setGeometry(0, m_bottom ? height() - h : 0, width(), h);
}

void PagedTabs::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame overlaps the 22-pixel strip by one row: at height 200 with tabs below, the strip
    // starts at y = 178, the frame's last row.
    frame.rect = m_bottom ? QRect(0, 0, width(), height() - 21) : QRect(0, 21, width(), height() - 21);
    frame.shape = m_bar->shape();
    frame.tabBarSize = m_bar->sizeHint();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &p, this);
}

}  // namespace qiv
