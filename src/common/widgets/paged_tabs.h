#pragma once
#include <QList>
#include <QTabBar>
#include <QWidget>

namespace qiv {

// A tab control whose pages are sets of child controls placed in the control's own
// co-ordinates, tab strip included (the strip is 22 pixels high at the top, or at the bottom).
// Changing the page shows the children of the new page and hides the others.
class PagedTabs : public QWidget {
    Q_OBJECT
public:
    explicit PagedTabs(QWidget* parent = nullptr, bool tabs_at_bottom = false);

    int add_page(const QString& title);
    void add_to_page(int page, QWidget* child);
    // Puts replacement where old stood (same page and place, same name) and deletes old.
    bool replace_child(QWidget* old, QWidget* replacement);
    int count() const;
    int current_index() const;
    void set_current_index(int page);
    QTabBar* tab_bar() const { return m_bar; }

signals:
    void current_changed(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void show_page(int page);
    QTabBar* m_bar;
    bool m_bottom;
    QList<QList<QWidget*>> m_pages;
};

}  // namespace qiv
