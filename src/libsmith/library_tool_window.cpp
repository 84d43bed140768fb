/*
 * Builds the library tool's main window, lays it out and routes toolbar, menu, tab and close
 * events to the project commands. The constructor makes the widgets; set_up_library_tool_window
 * must then succeed before the window is used, since it creates the instance registry and the
 * template editor. A project path comes from the command line or a file dialog and passes through
 * start_project_at, which opens it or begins a new project there. m_project_open gates tab
 * switching, the save question and the close, while m_current is the editor that follows the
 * window's size.
 */
#include "libsmith/library_tool_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include "common/keystore_copies.h"
#include "common/qt_translations.h"
#include "common/shell_helpers.h"
#include "platform/instances.h"
#include "platform/work_folder.h"
#include "editor/editor_component.h"
#include "libsmith/java_editor_style.h"
#include "libsmith/library_layout.h"

namespace qiv {

namespace {

const QString kCaption = QStringLiteral("Qiv类库开发");

// A small picture: a rounded tile of one colour with a mark of the given kind (0 plus, 1 bar,
// 2 frame, 3 arrow up, 4 arrow down, 5 cross). Drawn without text, so that no font is loaded.
QIcon glyph_icon(const QColor& colour, int mark, int size = 16)
{
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined content and the corners outside the rounded tile are not
    // painted, so they must be cleared first.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(150));
    // The half-pixel offset centres the one-pixel outline on pixels, which keeps it sharp under
    // antialiasing; at size 16 the tile runs from 0.5 to 15.5.
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 3, 3);
    p.setPen(QPen(Qt::white, size / 8.0));
    // The mark stays in the middle of the tile: at size 16, a is 4.8, m is 8 and b is 11.2.
    const double a = size * 0.3, b = size * 0.7, m = size * 0.5;
    // The modulo admits the project tree's kinds above 5: kind 8 gives 2 and draws the frame, kind
    // 11 gives 5 and draws the cross.
    switch (mark % 6) {
    case 0: p.drawLine(QPointF(a, m), QPointF(b, m)); p.drawLine(QPointF(m, a), QPointF(m, b)); break;
    case 1: p.drawLine(QPointF(a, m), QPointF(b, m)); break;
    case 2: p.setBrush(Qt::NoBrush); p.drawRect(QRectF(a, a, b - a, b - a)); break;
    case 3: p.drawLine(QPointF(a, b), QPointF(m, a)); p.drawLine(QPointF(m, a), QPointF(b, b)); break;
    case 4: p.drawLine(QPointF(a, a), QPointF(m, b)); p.drawLine(QPointF(m, b), QPointF(b, a)); break;
    default: p.drawLine(QPointF(a, a), QPointF(b, b)); p.drawLine(QPointF(a, b), QPointF(b, a)); break;
    }
    return QIcon(pixmap);
}

QPixmap welcome_pixmap()
{
    QPixmap pixmap(180, 55);
    pixmap.fill(QColor(0, 120, 215));
    QPainter p(&pixmap);
    p.setPen(Qt::white);
    QFont f = p.font();
    // A pixel size, unlike a point size, keeps the caption in proportion to the fixed 180 by 55
    // picture at any screen resolution.
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pixmap.rect(), Qt::AlignCenter, kCaption);
    return pixmap;
}

// A negative width or height is applied as zero while the position stays: a width of -12 becomes
// 0.
void place(QWidget* w, const QRect& r)
{
    w->setGeometry(r.left(), r.top(), qMax(0, r.width()), qMax(0, r.height()));
}

}  // namespace

// A directory of that name does not count; a symbolic link counts when it leads to a file.
bool qiv_beside(const QString& program_folder)
{
    return QFileInfo(program_folder + QStringLiteral("/Qiv")).isFile();
}

LibraryToolWindow::LibraryToolWindow(const QString& program_folder, QWidget* parent)
    : QWidget(parent), m_program_folder(program_folder)
{
    prompts = default_library_tool_prompts(this);
    setObjectName(QStringLiteral("LibraryToolWindow"));
    setWindowTitle(kCaption);
    // The widget is still hidden, so Qt holds the resize event back until the window is shown;
    // layout_library_tool_window reads m_output, which does not exist yet at this point.
    setGeometry(50, 50, 782, 585);
    build_controls();
}

// Tears the editors down while the canvas and the other child widgets still exist; QWidget deletes
// those children only after this body and the members are done.
LibraryToolWindow::~LibraryToolWindow()
{
    destroy_editors();
}

void LibraryToolWindow::build_controls()
{
    build_toolbar();
    build_project_pane();
    build_canvas();
    m_output = new QPlainTextEdit(this);
    m_output->setObjectName(QStringLiteral("编辑框_输出信息"));
    m_output->setGeometry(0, 393, 776, 144);
    // Made after the canvas and the output box, so this sibling stacks above them when it is
    // shown.
    m_completion_list = new QListWidget(this);
    m_completion_list->setObjectName(QStringLiteral("列表框_智能提示"));
    m_completion_list->setGeometry(240, 96, 160, 184);
    m_completion_list->hide();
    build_menus();
    bind_command_list();
    bind_class_lists();
    bind_completion_list();
    // Has to follow build_toolbar and build_project_pane, which fill the action and button lists
    // it walks.
    set_project_commands_enabled(false);
}

void LibraryToolWindow::build_toolbar()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("工具条1"));
    m_toolbar->setGeometry(0, 0, 779, 28);
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QIcon new_icon = glyph_icon(QColor(60, 160, 60), 0);
    const QIcon open_icon = glyph_icon(QColor(220, 160, 40), 2);
    const QIcon save_icon = glyph_icon(QColor(40, 100, 200), 4);
    const QIcon build_icon = glyph_icon(QColor(200, 60, 60), 3);
    const QIcon settings_icon = glyph_icon(QColor(110, 110, 110), 1);
    // The position in this array is the command number that on_toolbar_button switches on and
    // set_project_commands_enabled counts by, so a new order here must be carried over to both.
    const std::pair<QString, QIcon> buttons[] = {
        {QStringLiteral("新建"), new_icon},   {QStringLiteral("打开"), open_icon},
        {QStringLiteral("例程"), open_icon},  {QStringLiteral("保存"), save_icon},
        {QStringLiteral("编译"), build_icon}, {QStringLiteral("设置"), settings_icon},
        {QStringLiteral("空间"), open_icon}};
    for (int i = 0; i < 7; ++i) {
        QAction* a = m_toolbar->addAction(buttons[i].second, buttons[i].first);
        a->setObjectName(QStringLiteral("工具条1_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { on_toolbar_button(i); });
        m_toolbar_actions.append(a);
    }
}

void LibraryToolWindow::build_project_pane()
{
    m_project_tabs = new QTabWidget(this);
    m_project_tabs->setObjectName(QStringLiteral("选择夹_工程"));
    // The pages start without a parent; addTab hands them to the tab widget, which then owns them.
    auto* library_page = new QWidget;
    auto* command_page = new QWidget;
    auto* data_page = new QWidget;
    m_project_tabs->addTab(library_page, QStringLiteral("库列表"));
    m_project_tabs->addTab(command_page, QStringLiteral("类库命令"));
    m_project_tabs->addTab(data_page, QStringLiteral("工程数据"));

    m_class_list = new QListWidget(library_page);
    m_class_list->setObjectName(QStringLiteral("列表框_类库列表"));
    // The layout gives this list the same rectangle as the class list, so the two overlap and this
    // one starts hidden.
    m_search_results = new QListWidget(library_page);
    m_search_results->setObjectName(QStringLiteral("列表框_搜索结果"));
    m_search_results->hide();
    m_search_edit = new QLineEdit(library_page);
    m_search_edit->setObjectName(QStringLiteral("编辑框_搜索"));
    // Only the top is provisional: the layout moves the box and its button to search_top and keeps
    // their x and size.
    m_search_edit->setGeometry(2, 320, 176, 27);
    m_search_button = new QPushButton(QStringLiteral("搜索"), library_page);
    m_search_button->setObjectName(QStringLiteral("按钮_搜索"));
    m_search_button->setGeometry(179, 318, 52, 27);

    m_command_list = new QTreeWidget(command_page);
    m_command_list->setObjectName(QStringLiteral("超级列表框_类库命令"));
    m_command_list->setRootIsDecorated(false);
    m_command_list->setUniformRowHeights(true);
    m_command_list->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("内容"), QStringLiteral("分类"),
                                     QStringLiteral("注释")});
    const int widths[] = {150, 200, 200, 200};
    for (int c = 0; c < 4; ++c)
        m_command_list->setColumnWidth(c, widths[c]);
    const char* names[] = {"按钮_新建项目", "按钮_修改项目", "按钮_上移项目", "按钮_下移项目", "按钮_删除项目"};
    const int marks[] = {0, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(command_page);
        b->setObjectName(QString::fromUtf8(names[i]));
        b->setIcon(glyph_icon(QColor(70, 120, 180), marks[i], 20));
        // The tops come out as 25, 56, 88, 120 and 152, a step of 31 and then steps of 32.
        b->setGeometry(200, 25 + (i == 0 ? 0 : i == 1 ? 31 : i == 2 ? 63 : i == 3 ? 95 : 127), 24, 24);
        m_command_buttons.append(b);
    }

    m_project_tree = new QTreeWidget(data_page);
    m_project_tree->setObjectName(QStringLiteral("树型框_工程数据"));
    m_project_tree->setHeaderHidden(true);
    m_project_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    auto node = [this](QTreeWidgetItem* parent, const QString& text, int picture) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_project_tree);
        item->setText(0, text);
        item->setData(0, Qt::UserRole, picture);
        // One colour for each library_node constant, 0 to 13; a new kind passed to this lambda
        // needs its own entry.
        static const QColor colours[] = {QColor(40, 100, 200), QColor(60, 160, 60),  QColor(200, 140, 40),
                                         QColor(180, 80, 160), QColor(80, 160, 200), QColor(220, 180, 60),
                                         QColor(110, 110, 110), QColor(90, 90, 90),  QColor(160, 100, 60),
                                         QColor(200, 60, 60),  QColor(120, 60, 200), QColor(60, 140, 140),
                                         QColor(200, 100, 100), QColor(100, 100, 200)};
        item->setIcon(0, glyph_icon(colours[picture], picture));
        return item;
    };
    QTreeWidgetItem* root = node(nullptr, QStringLiteral("工程数据"), library_node::project);
    m_code_node = node(root, QStringLiteral("代码"), library_node::code);
    m_resources_node = node(root, QStringLiteral("资源"), library_node::resources);
    m_settings_node = node(root, QStringLiteral("设置"), library_node::settings);
    m_imports_node = node(root, QStringLiteral("引入"), library_node::imports);
    m_project_tree->expandAll();
    connect(m_project_tree, &QTreeWidget::itemActivated, this, [this] { activate_library_tree_node(); });
    connect(m_project_tree, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { on_project_tree_right_click(p); });
}

void LibraryToolWindow::build_canvas()
{
    m_code_tabs = new QTabBar(this);
    m_code_tabs->setObjectName(QStringLiteral("选择夹_代码"));
    // Added before the signal is connected, so the currentChanged of this first tab is not
    // handled. The page must stay at index 0, which on_code_tab_switched takes for the welcome
    // page.
    m_code_tabs->addTab(QStringLiteral("欢迎"));
    m_code_tabs->setExpanding(false);
    connect(m_code_tabs, &QTabBar::currentChanged, this, [this] { on_code_tab_switched(); });
    m_canvas = new QWidget(this);
    m_canvas->setObjectName(QStringLiteral("画板1"));
    m_canvas->setAutoFillBackground(true);
    m_welcome_picture = new QLabel(m_canvas);
    m_welcome_picture->setObjectName(QStringLiteral("图片框1"));
    m_welcome_picture->setPixmap(welcome_pixmap());
    m_welcome_line = new QLabel(QStringLiteral("用Java写类库，为Qiv添加新组件"), m_canvas);
    m_welcome_line->setObjectName(QStringLiteral("标签1"));
    m_welcome_line->setAlignment(Qt::AlignCenter);
}

void LibraryToolWindow::build_menus()
{
    // An item's text, mnemonic included, is also its object name and the key by which bind finds
    // it below; "-" makes a separator.
    auto menu = [this](const QString& name, std::initializer_list<const char*> items) {
        auto* m = new QMenu(name, this);
        m->setObjectName(name);
        for (const char* item : items) {
            if (QByteArray(item) == "-")
                m->addSeparator();
            else
                m->addAction(QString::fromUtf8(item))->setObjectName(QString::fromUtf8(item));
        }
        return m;
    };
    m_edit_menu = menu(QStringLiteral("编辑"), {"撤销(&U)", "重复(&R)", "-", "剪切(&T)", "复制(&C)", "粘贴(&P)",
                                                "删除(&D)", "-", "全选(&A)", "-", "整理代码(&L)"});
    m_code_menu = menu(QStringLiteral("代码"), {"查看代码", "-", "新建代码", "-", "删除代码"});
    m_class_menu = menu(QStringLiteral("类库操作"), {"复制引用代码(&C)", "自动插入引用(&E)", "-", "隐藏搜索列表"});
    m_command_menu = menu(QStringLiteral("支持库说明"),
                          {"添加说明", "删除说明", "修改说明", "删除全部说明(&S)", "-", "上移", "下移", "-",
                           "自动生成说明(&L)", "更新说明列表(&U)", "调转到(&B)"});
    // Compares the whole text, so a caption changed in the lists above must change in the bind
    // calls too: a text that matches no action connects nothing. The menu is the connection's
    // context, which ends the connection with the menu.
    auto bind = [](QMenu* m, const char* item, auto&& routine) {
        for (QAction* a : m->actions()) {
            if (a->text() == QString::fromUtf8(item))
                QObject::connect(a, &QAction::triggered, m, routine);
        }
    };
    bind(m_edit_menu, "撤销(&U)", [this] { edit_undo(); });
    bind(m_edit_menu, "重复(&R)", [this] { edit_redo(); });
    bind(m_edit_menu, "剪切(&T)", [this] { edit_cut(); });
    bind(m_edit_menu, "复制(&C)", [this] { edit_copy(); });
    bind(m_edit_menu, "粘贴(&P)", [this] { edit_paste(); });
    bind(m_edit_menu, "全选(&A)", [this] { edit_select_all(); });
    bind(m_edit_menu, "整理代码(&L)", [this] { format_current_code(); });
    bind(m_code_menu, "查看代码", [this] { show_code_of_tree_node(); });
    bind(m_code_menu, "新建代码", [this] { new_code_file(); });
    bind(m_code_menu, "删除代码", [this] { delete_code_file(); });
}

bool LibraryToolWindow::set_up_library_tool_window()
{
    // Checked before anything else, so a refusal leaves no registered instance and no template
    // editor behind.
    if (!qiv_beside(m_program_folder)) {
        prompts.tell(QStringLiteral("请在Qiv安装目录中运行本程序！"), QStringLiteral("错误"));
        return false;
    }
    // Registered with the running instances of both programs; then what killed ones left goes,
    // their keystore copies too.
    m_instances = std::make_unique<InstanceRegistry>(library_workspace(m_program_folder) + QStringLiteral("/.instances"));
    m_instances->register_this_instance();
    remove_orphaned_work_files(library_workspace(m_program_folder), *m_instances);
    remove_stale_keystore_copies();
    // The template shares the canvas with the real editors but stays hidden and disabled, so it
    // takes no input. It is not in m_editors, which is why the layout moves it separately.
    m_template = std::make_unique<EditorComponent>();
    m_template->create(m_canvas, 0, 0, 544, 63);
    m_template->set_utf8_mode(true);
    apply_library_java_style(*m_template);
    m_template->set_visible(false);
    m_template->host_handle()->setEnabled(false);
    m_template->host_handle()->setObjectName(QStringLiteral("代码编辑框1"));
    // At start-up the window is not shown yet and no resize event has arrived, so this call gives
    // the widgets and the new template their first computed positions.
    layout_library_tool_window();
    return true;
}

void LibraryToolWindow::layout_library_tool_window()
{
    // The qiv:: prefix selects the free function, which the member of the same name would
    // otherwise hide. The output box's present height, 144 at first, is an input, so it must be
    // read before l.output is applied below.
    const LibraryWindowLayout l = qiv::layout_library_tool_window(width(), height(), m_output->height());
    place(m_project_tabs, l.project_tabs);
    place(m_class_list, l.class_list);
    place(m_search_results, l.class_list);
    m_search_edit->move(m_search_edit->x(), l.search_top);
    m_search_button->move(m_search_button->x(), l.search_top);
    place(m_command_list, l.command_list);
    place(m_project_tree, l.project_tree);
    place(m_code_tabs, l.code_tabs);
    place(m_canvas, l.canvas);
    // Null until set_up_library_tool_window has made it.
    if (m_template)
        m_template->move(l.editor.left(), l.editor.top(), qMax(0, l.editor.width()), qMax(0, l.editor.height()));
    // Only the current editor follows a resize; the others are fitted when their tab is chosen.
    if (m_project_open && m_current)
        m_current->move(l.editor.left(), l.editor.top(), qMax(0, l.editor.width()), qMax(0, l.editor.height()));
    place(m_welcome_picture, l.welcome_picture);
    place(m_welcome_line, l.welcome_line);
    place(m_output, l.output);
}

void LibraryToolWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layout_library_tool_window();
}

void LibraryToolWindow::set_project_commands_enabled(bool on)
{
    // Actions 3 to 6 are 保存, 编译, 设置 and 空间, which work on an open project. 新建, 打开 and 例程 stay
    // enabled, as they are the way to get one.
    for (int i = 3; i < 7; ++i)
        m_toolbar_actions[i]->setEnabled(on);
    for (QPushButton* b : m_command_buttons)
        b->setEnabled(on);
}

void LibraryToolWindow::set_build_running(bool running)
{
    // The toolbar's enabled state is itself the record of a running build, read by
    // on_main_window_closing, so disabling the whole toolbar for another reason would also block
    // the close. The single actions keep their own states throughout.
    m_toolbar->setEnabled(!running);
}

QString LibraryToolWindow::window_caption() const
{
    // The path shows as soon as it is set, even before the project counts as open: for /a/b.qtp
    // the caption is "Qiv类库开发 — /a/b.qtp".
    return m_project_open || !m_project_path.isEmpty() ? kCaption + QStringLiteral(" — ") + m_project_path : kCaption;
}

void LibraryToolWindow::on_code_tab_switched()
{
    if (!m_project_open)
        return;
    const int index = m_code_tabs->currentIndex();
    // Index 0 is the welcome tab and -1 means no tab is current. Both merely hide the editor to
    // uncover the welcome page; m_current keeps pointing to it.
    if (index <= 0) {
        if (m_current)
            m_current->set_visible(false);
        m_canvas->update();
        return;
    }
    const QString caption = m_code_tabs->tabText(index);
    // Tabs and editors are paired by title, not by position, so a tag must equal its tab's text.
    // The loop runs through all editors, hiding the others that have a component.
    for (size_t i = 0; i < m_editors.size(); ++i) {
        LibraryEditor& e = m_editors[i];
        if (e.tag != caption) {
            if (e.component)
                e.component->set_visible(false);
            continue;
        }
        m_current = editor_at(i);
        m_current->set_visible(true);
        m_current->host_handle()->raise();
        // A hidden editor does not follow window resizes, so it is fitted to the canvas each time
        // it is shown.
        m_current->move(0, 0, m_canvas->width(), m_canvas->height());
    }
}

// Asks the question when the open project has unsaved changes and saves on Yes. False when the
// command that asked must stop: Cancel, or a save that failed (the project and its working
// folder then stay).
bool LibraryToolWindow::ask_to_save(const QString& question)
{
    if (!m_project_open || !m_project_modified)
        return true;
    const SaveAnswer a = prompts.ask_yes_no_cancel(question);
    // Short-circuiting matters here: the save runs only after Yes, and its result decides whether
    // the caller may go on.
    return a == SaveAnswer::no || (a == SaveAnswer::yes && save_library_project());
}

// The save question of 新建, 打开 and 例程, then the close.
bool LibraryToolWindow::ask_to_save_and_close()
{
    if (!ask_to_save(QStringLiteral("是否保存当前工程？")))
        return false;
    // Also reached after No, in which case the unsaved changes are given up.
    if (m_project_open)
        close_library_project();
    return true;
}

void LibraryToolWindow::start_project_at(const QString& path)
{
    // Neither routine below takes a path, so it has to be stored before the choice between them.
    m_project_path = path;
    // Only an existing file of zero bytes begins a new project; a missing path goes to
    // open_library_project, as does a file with content.
    if (QFileInfo(path).isFile() && QFileInfo(path).size() == 0)
        show_new_project_dialog();
    else
        open_library_project();
}

void LibraryToolWindow::choose_and_open_project(const QString& start_folder)
{
    // An empty start folder keeps the remembered one. 例程 passes its own, which is then remembered
    // for the next 打开 as well.
    if (!start_folder.isEmpty())
        m_last_open_folder = start_folder;
    const QString chosen = prompts.choose_open_file(QStringLiteral("打开类库工程"), QStringLiteral("类库工程(*.qtp)|*.qtp"),
                                                    m_last_open_folder);
    // The file is chosen before the save question, so cancelling the file dialog leaves the open
    // project untouched; cancelling the save question drops the chosen file.
    if (chosen.isEmpty())
        return;
    if (!ask_to_save_and_close())
        return;
    start_project_at(chosen);
}

void LibraryToolWindow::on_toolbar_button(int index)
{
    switch (index) {
    case 0:
        // The old project is already closed when the dialog appears, so abandoning the dialog does
        // not bring it back.
        if (ask_to_save_and_close())
            show_new_project_dialog();
        return;
    case 1:
        choose_and_open_project({});
        return;
    case 2:
        choose_and_open_project(m_program_folder + QStringLiteral("/examples/类库例程"));
        return;
    case 3:
        save_library_project();
        return;
    case 4:
        build_library();
        return;
    case 5:
        show_properties_dialog();
        return;
    case 6:
        show_file_in_explorer(m_work_folder + QStringLiteral("/工程.ini"));
        return;
    default:
        return;
    }
}

bool LibraryToolWindow::on_main_window_closing()
{
    // While a build runs the close is refused without a question, before anything is saved or
    // closed.
    if (!m_toolbar->isEnabled())
        return false;
    if (!ask_to_save(QStringLiteral("是否保存工程？")))
        return false;
    if (m_project_open)
        close_library_project();
    return true;
}

void LibraryToolWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open after Cancel, a failed save or during a build.
    if (on_main_window_closing())
        event->accept();
    else
        event->ignore();
}

std::unique_ptr<LibraryToolWindow> start_library_tool(const QString& program_folder, const QStringList& arguments,
                                                      LibraryToolPrompts* prompts)
{
    install_qt_translations();  // Qt's own dialogs and buttons in Chinese, as in Qiv
    auto window = std::make_unique<LibraryToolWindow>(program_folder);
    // Replaced before the set-up, so that the message of a failed sibling check already goes
    // through the caller's prompts.
    if (prompts)
        window->prompts = *prompts;
    if (!window->set_up_library_tool_window())
        return nullptr;
    window->show();
    // Follows show, so a dialog raised while opening the project has a visible window behind it.
    window->open_from_command_line(arguments);
    return window;
}

void LibraryToolWindow::open_from_command_line(const QStringList& arguments)
{
    // Expects the list without the program's own name, or a plain start would take that for a
    // project. No argument, or more than one, leaves the welcome page.
    if (arguments.size() == 1)
        start_project_at(arguments.first());
}

}  // namespace qiv
