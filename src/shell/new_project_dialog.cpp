/*
 * Lets the user create a project, open an example or reopen a recent project on three tabs of one
 * dialog. The constructor builds and connects the widgets, then calls new_project_dialog_init,
 * which picks the starting page from the request, fills the lists and runs a pending search.
 * Title, height and visible controls follow the tab through set_new_project_page. Choosing a
 * listed project closes the dialog and then passes the path to the model; for a new project the
 * model acts first and the dialog closes only on success.
 */
#include "shell/new_project_dialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/program_folder.h"
#include "common/widgets/form_widgets.h"
#include "common/widgets/icon_button.h"
#include "shell/project_files.h"
#include "shell/project_model.h"
#include "shell/project_new.h"

namespace qiv {

namespace {
using form::named;
using form::u;
}  // namespace

QListWidget* NewProjectDialog::make_list(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    return list;
}

NewProjectDialog::NewProjectDialog(ProjectModel& model, NewProjectRequest& request, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setObjectName(QStringLiteral("新建工程"));
    setModal(true);
    setFixedWidth(438);
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("高级选择夹1"));
    layout->addWidget(m_pages);

    auto* create = new QWidget;
    auto* grid = new QGridLayout(create);
    m_package = new QLineEdit(QStringLiteral("newapp"), create);
    m_package->setObjectName(QStringLiteral("编辑框_英文包名"));
    m_app_name = new QLineEdit(QStringLiteral("新的应用"), create);
    m_app_name->setObjectName(QStringLiteral("编辑框_应用名称"));
    grid->addWidget(named(new QLabel(u("英文包名(PackageName)："), create), "标签3"), 0, 0, 1, 2);
    grid->addWidget(named(new QLabel(u("com."), create), "标签2"), 1, 0);
    grid->addWidget(m_package, 1, 1);
    grid->addWidget(named(new QLabel(u("(只能为英文字母、数字、点号，不能有空格、汉字、其他特殊符号)"), create), "标签5"), 2, 0, 1, 2);
    grid->addWidget(named(new QLabel(u("应用名称(AppName)："), create), "标签4"), 3, 0, 1, 2);
    grid->addWidget(m_app_name, 4, 0, 1, 2);
    grid->addWidget(named(new QLabel(u("(可以包含字母、汉字、数字)"), create), "标签6"), 5, 0, 1, 2);
    m_pages->addTab(create, QStringLiteral("新建工程"));

    auto* examples = new QWidget;
    auto* row = new QHBoxLayout(examples);
    auto* radios = new QVBoxLayout;
    const QString radio_texts[4] = {QStringLiteral("初级例程"), QStringLiteral("中级例程"), QStringLiteral("高级例程"), QStringLiteral("搜到例程")};
    const QString list_names[4] = {QStringLiteral("超级列表框_初级例程"), QStringLiteral("超级列表框_中级例程"),
                                   QStringLiteral("超级列表框_高级例程"), QStringLiteral("超级列表框_搜到例程")};
    m_example_stack = new QStackedWidget(examples);
    m_example_stack->setObjectName(QStringLiteral("例程列表"));
    // Radio i and list i belong together: 0 to 2 are the levels in the order of kExampleLevels, 3
    // holds the search results. So i = 3 makes 单选框4 and its list becomes m_found.
    for (int i = 0; i < 4; ++i) {
        m_radios[i] = new QRadioButton(radio_texts[i], examples);
        m_radios[i]->setObjectName(QStringLiteral("单选框") + QString::number(i + 1));
        radios->addWidget(m_radios[i]);
        QListWidget* list = make_list(list_names[i], m_example_stack);
        m_example_stack->addWidget(list);
        if (i < 3)
            m_level_lists[i] = list;
        else
            m_found = list;
        // clicked comes from the user and not from setChecked, so code that checks a radio must
        // switch the stack itself, as search_examples does.
        connect(m_radios[i], &QRadioButton::clicked, this, [this, list] { m_example_stack->setCurrentWidget(list); });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list] { open_example_item(list); });
    }
    // No stack switch is needed here: a QStackedWidget already shows the first widget added to it.
    m_radios[0]->setChecked(true);
    radios->addStretch();
    row->addLayout(radios);
    row->addWidget(m_example_stack, 1);
    m_pages->addTab(examples, QStringLiteral("打开例程"));

    m_recent = make_list(QStringLiteral("超级列表框_最近打开"), nullptr);
    connect(m_recent, &QListWidget::itemDoubleClicked, this, [this] { open_recent_item(); });
    m_pages->addTab(m_recent, QStringLiteral("最近打开"));

    auto* buttons = new QHBoxLayout;
    m_open = named(new QPushButton(u("打开工程"), this), "按钮_打开");
    m_new = named(new QPushButton(u("新建工程"), this), "按钮_新建");
    m_cancel = named(new QPushButton(u("取消"), this), "按钮_取消");
    for (QPushButton* b : {m_open, m_new, m_cancel}) {
        b->setFixedSize(104, 32);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // Enter makes the project: 取消 never takes the default frame, not even when it has the focus.
    m_new->setDefault(true);
    m_cancel->setAutoDefault(false);
    // The search row and the hint under it: shown together, on the pages with lists only.
    m_search_row = new QWidget(this);
    auto* search_rows = new QVBoxLayout(m_search_row);
    search_rows->setContentsMargins(0, 0, 0, 0);
    auto* search = new QHBoxLayout;
    m_search = new QLineEdit(m_search_row);
    m_search->setObjectName(QStringLiteral("编辑框_搜索例程"));
    auto* search_button = named(new QPushButton(u("搜索例程"), m_search_row), "按钮_搜索例程");
    search_button->setFixedSize(120, 32);
    search->addWidget(m_search);
    search->addWidget(search_button);
    search_rows->addLayout(search);
    search_rows->addWidget(named(new QLabel(u("双击打开源码工程"), m_search_row), "标签1"));
    layout->addWidget(m_search_row);

    // Connected only now because adding the first tab emits currentChanged, and
    // set_new_project_page would then touch buttons and a search row that did not exist yet.
    connect(m_pages, &QTabWidget::currentChanged, this, &NewProjectDialog::set_new_project_page);
    connect(m_open, &QPushButton::clicked, this, [this] { m_model.open_project({}, 0); });
    connect(m_new, &QPushButton::clicked, this, &NewProjectDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(search_button, &QPushButton::clicked, this, &NewProjectDialog::search_examples);
    new_project_dialog_init(request);
}

void NewProjectDialog::new_project_dialog_init(NewProjectRequest& request) {
    const int page = request.take_page();
    m_pages->setCurrentIndex(page);
    // Page 0 is already current, so setCurrentIndex(0) emits nothing and only this call sets the
    // title, buttons and height. For another page the work is done twice with the same result.
    set_new_project_page(page);
    const QString folder = m_model.extras().program_folder;
    for (int i = 0; i < 3; ++i) {
        m_level_lists[i]->clear();
        m_level_lists[i]->addItems(example_files(folder, kExampleLevels[i]));
    }
    m_recent->clear();
    m_recent->addItems(recent_projects(program_path(m_model.extras().program_folder, QStringLiteral("config.ini"))));
    m_open->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    m_new->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    install_icon_button(m_open);
    install_icon_button(m_new);
    m_new->setFocus();
    if (request.search_pending) {
        // The request belongs to the caller; clearing the flag keeps another dialog made from it
        // from repeating this search.
        request.search_pending = false;
        m_search->setText(request.search_text);
        search_examples();
    }
}

// On the list pages a plain Enter searches or opens the current item. Other keys, and Enter on the
// new-project page, keep QDialog's handling, such as the default button and Escape.
void NewProjectDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const int page = m_pages->currentIndex();
    // The keypad's Enter carries KeypadModifier, so that bit is masked out and both Enter keys
    // count as plain; Ctrl+Enter does not.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) || page == 0) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (focusWidget() == m_search)
        search_examples();
    else if (page == 1)
        open_example_item(qobject_cast<QListWidget*>(m_example_stack->currentWidget()));
    else
        open_recent_item();
}

void NewProjectDialog::set_new_project_page(int page) {
    static const char16_t* captions[3] = {u"新建工程", u"打开例程", u"打开工程"};
    // Keeps the index inside captions: -1 gives page 0, 7 gives page 2.
    const int p = qBound(0, page, 2);
    setWindowTitle(QString::fromUtf16(captions[p]));
    for (QPushButton* b : {m_open, m_new, m_cancel})
        b->setVisible(p == 0);
    m_search_row->setVisible(p != 0);
    // Fixed like the width, so the height has to be set again at each page change: 349 for the
    // new-project page, 419 for the two list pages.
    setFixedHeight(p == 0 ? 349 : 419);
}

void NewProjectDialog::search_examples() {
    const QString text = example_search_text(m_search->text());
    // Returning here leaves the earlier results and the chosen radio as they were.
    if (text.isEmpty()) {
        m_model.ui().show_message(QStringLiteral("搜索内容不能为空！"), QStringLiteral("错误"));
        return;
    }
    m_found->clear();
    // The qiv:: is required: inside the class, the member of the same name hides the free
    // function.
    m_found->addItems(qiv::search_examples(m_model.extras().program_folder, text));
    m_example_stack->setCurrentWidget(m_found);
    m_radios[3]->setChecked(true);
}

void NewProjectDialog::open_example_item(QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    if (!item)
        return;
    QString path = item->text();
    // The level lists hold names that still need their folder: an item of m_level_lists[1] goes
    // through example_path with kExampleLevels[1]. The found list matches none of the three, so
    // its text is used as the path itself.
    for (int i = 0; i < 3; ++i)
        if (list == m_level_lists[i])
            path = example_path(m_model.extras().program_folder, kExampleLevels[i], item->text());
    // The dialog is closed before the project opens; if it was run with exec(), that call returns
    // only after open_project has finished.
    accept();
    m_model.open_project(path, 1);
}

void NewProjectDialog::open_recent_item() {
    const QListWidgetItem* item = m_recent->currentItem();
    if (!item)
        return;
    // A remembered project may have been moved or deleted since. The dialog then stays open so
    // that another can be chosen.
    if (!QFileInfo::exists(item->text())) {
        m_model.ui().show_message(QStringLiteral("该工程文件不存在！"));
        return;
    }
    accept();
    m_model.open_project(item->text(), 1);
}

void NewProjectDialog::confirm() {
    // Only the typed part of the package name is passed: with the default text the model gets
    // newapp, without the com. shown in the label. On false the dialog stays open with both fields
    // unchanged.
    if (m_model.confirm_new_project(m_package->text(), m_app_name->text()))
        accept();
}

}  // namespace qiv
