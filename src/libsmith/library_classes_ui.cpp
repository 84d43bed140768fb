// The page 库列表 of the libsmith main window: the runtime's classes, their search, and the
// import line of the chosen class copied or inserted into the current source.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "editor/editor_component.h"
#include "libsmith/java_completion.h"
#include "libsmith/library_tool_window.h"

namespace qiv {

namespace {

// place is one-based, so place 1 reads runtime_class_paths()[0]. The item shows only the simple
// name and keeps the place under UserRole, which lets chosen_class_path find the full path even
// when two classes share a simple name.
void add_class_item(QListWidget* list, int place)
{
    auto* item = new QListWidgetItem(simple_class_name(runtime_class_paths()[place - 1]), list);
    item->setData(Qt::UserRole, place);
}

}  // namespace

void LibraryToolWindow::bind_class_lists()
{
    m_class_list->setUpdatesEnabled(false);
    for (int i = 1; i <= runtime_class_paths().size(); ++i)
        add_class_item(m_class_list, i);
    m_class_list->setUpdatesEnabled(true);
    connect(m_search_button, &QPushButton::clicked, this, [this] { search_classes(); });
    connect(m_search_edit, &QLineEdit::returnPressed, this, [this] { search_classes(); });
    // Editing the search text drops the old results and brings the full list back; new results
    // appear only on the button or Return.
    connect(m_search_edit, &QLineEdit::textChanged, this, [this] { hide_search_results(); });
    for (QListWidget* list : {m_class_list, m_search_results}) {
        list->installEventFilter(this);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QListWidget::customContextMenuRequested, this,
                [this, list](const QPoint& p) { m_class_menu->popup(list->viewport()->mapToGlobal(p)); });
    }
    // Actions are matched by their exact text, mnemonic included, so a renamed menu entry would
    // silently lose its connection.
    for (QAction* a : m_class_menu->actions()) {
        if (a->text() == QStringLiteral("复制引用代码(&C)"))
            connect(a, &QAction::triggered, this, [this] { copy_import_line(); });
        else if (a->text() == QStringLiteral("自动插入引用(&E)"))
            connect(a, &QAction::triggered, this, [this] { insert_import_line(); });
        else if (a->text() == QStringLiteral("隐藏搜索列表"))
            connect(a, &QAction::triggered, this, [this] { hide_search_results(); });
    }
}

void LibraryToolWindow::search_classes()
{
    m_search_results->clear();
    // The results take the class list's place on the page, and one of the two lists is hidden
    // whenever the other is shown.
    m_search_results->setGeometry(m_class_list->geometry());
    m_search_results->show();
    m_search_results->raise();
    m_class_list->hide();
    for (int place : search_runtime_classes(m_search_edit->text()))
        add_class_item(m_search_results, place);
}

void LibraryToolWindow::hide_search_results()
{
    m_search_results->hide();
    m_class_list->show();
}

QString LibraryToolWindow::chosen_class_path() const
{
    // isHidden tests the list's own hidden flag, so the choice does not depend on whether the
    // surrounding page is on screen.
    const QListWidget* list = !m_search_results->isHidden() ? m_search_results : m_class_list;
    const QListWidgetItem* item = list->currentItem();
    // An item can be current without being selected; that counts as no choice and gives an empty
    // path.
    if (!item || !item->isSelected())
        return {};
    const int place = item->data(Qt::UserRole).toInt();
    return place >= 1 && place <= runtime_class_paths().size() ? runtime_class_paths()[place - 1] : QString();
}

void LibraryToolWindow::copy_import_line()
{
    const QString path = chosen_class_path();
    if (path.isEmpty())
        return;
    QApplication::clipboard()->setText(import_line(path));
    prompts.tell(QStringLiteral("复制成功"), QStringLiteral("操作提示"));
}

void LibraryToolWindow::insert_import_line()
{
    const QString path = chosen_class_path();
    if (path.isEmpty() || !m_project_open || !m_current)
        return;
    // Formatting replaces the whole text, so it must run before any position is measured.
    format_current_code();
    // The import goes in at the end of the first line. The line end is inserted ahead of it, so
    // the import starts a line of its own and the first line stays as it is.
    const int end = m_current->get_line_end_position(0);
    m_current->set_sel(end, end);
    // The source's own line ends, so that a file of bare line feeds gets no stray CR.
    const QByteArray line_end = editor_text(*m_current).contains(QStringLiteral("\r\n")) ? "\r\n" : "\n";
    m_current->replace_sel(line_end + import_line(path).toUtf8());
}

}  // namespace qiv
