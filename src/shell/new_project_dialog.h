#pragma once
#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace qiv {

class ProjectModel;
struct NewProjectRequest;

// The window 新建工程: page 新建工程 creates a project, page 打开例程 opens an example (by level or
// found by a search), page 最近打开 opens a recent project.
class NewProjectDialog : public QDialog {
    Q_OBJECT
public:
    NewProjectDialog(ProjectModel& model, NewProjectRequest& request, QWidget* parent = nullptr);

    void set_new_project_page(int page);
    void search_examples();
    void open_example_item(QListWidget* list);
    void open_recent_item();
    void confirm();

protected:
    // Enter: on page 新建工程 the default button 新建工程; on the pages with lists it opens the
    // chosen project (in the search box it searches).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void new_project_dialog_init(NewProjectRequest& request);
    QListWidget* make_list(const QString& name, QWidget* parent);

    ProjectModel& m_model;
    QTabWidget* m_pages = nullptr;
    QLineEdit* m_package = nullptr;
    QLineEdit* m_app_name = nullptr;
    QLineEdit* m_search = nullptr;
    QStackedWidget* m_example_stack = nullptr;
    QListWidget* m_level_lists[3] = {};
    QListWidget* m_found = nullptr;
    QListWidget* m_recent = nullptr;
    QRadioButton* m_radios[4] = {};
    QPushButton* m_open = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_search_row = nullptr;
};

}  // namespace qiv
