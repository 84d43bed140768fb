#pragma once
#include <QList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qiv {

class ClassLibraryCatalogue;

// The user's view of the class-library catalogue. The panel itself is the 类库 page: the tree
// 树型框_类库 with the search box 编辑框_搜索内容 and 按钮_搜索 ("搜索命令") below it. It also
// makes three widgets that the main window places on its own pages (adding them to a layout
// reparents them): the extension palette 列表框_扩展组件, the description box 编辑框_提示信息 and
// the result list 列表框_搜索结果. The catalogue must outlive the panel; it is read only.
class LibraryPanel : public QWidget {
    Q_OBJECT
public:
    explicit LibraryPanel(const ClassLibraryCatalogue& catalogue, QWidget* parent = nullptr);

    // The tree's items are made when the tree is first shown or asked for: the 类库 page is not
    // the first page shown.
    QTreeWidget* library_tree_view() const;
    // The same tree as it is now, items made or not (for placing it).
    QTreeWidget* unfilled_tree_view() const { return m_tree; }
    QLineEdit* search_edit() const { return m_search_edit; }
    QPushButton* search_button() const { return m_search_button; }
    QListWidget* extension_palette() const { return m_palette; }
    // Holds the description of the current tree item; at start the files of the catalogue that
    // failed to load, one line each.
    QPlainTextEdit* description_box() const { return m_description; }
    QListWidget* search_results() const { return m_results; }

    // How the panel tells the user something ("搜索内容不能为空！"); a message box by default.
    void set_message_handler(std::function<void(const QString&)> handler);

public slots:
    // The current tree item changed: its description goes to 编辑框_提示信息.
    void show_library_description();
    // 按钮_搜索: lists the tree items whose text holds the search text.
    void search_library_commands();
    // Double-click in 列表框_搜索结果: selects that tree item (marker lines do nothing).
    void go_to_library_search_result();
    // 查看组件命令 of the palette menu: text is the selected palette row's text; library says
    // whether it is a row of the extension palette (else of the basic palette).
    void show_component_commands(const QString& text, bool library);
    // 查看组件命令 of the design surface: the selected item's kind and its 类型 (ignored for 0).
    void show_selected_component_commands(int kind, const QString& type_name);
    // Makes the tree item with that index current (expanded when asked) and focuses the tree.
    void select_tree_item(int index, bool expand);

signals:
    void description_shown();     // show page 提示信息 of the output pane
    void search_results_shown();  // show page 搜索结果1 of the output pane
    void tree_page_requested();   // show page 类库 of the project pane
    // A row of the extension palette was chosen: kind -1 (the first row) switches drawing off,
    // else drawing is armed for that kind with the library name.
    void extension_component_chosen(int kind, const QString& library_name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_tree();
    void ensure_tree();
    void show_load_failures();
    void build_palette();
    void on_palette_clicked();
    void tell(const QString& text);

    const ClassLibraryCatalogue& m_catalogue;
    QTreeWidget* m_tree = nullptr;
    QLineEdit* m_search_edit = nullptr;
    QPushButton* m_search_button = nullptr;
    QListWidget* m_palette = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QListWidget* m_results = nullptr;
    QList<QTreeWidgetItem*> m_items;  // by 索引
    bool m_tree_built = false;
    std::function<void(const QString&)> m_message_handler;
};

}  // namespace qiv
