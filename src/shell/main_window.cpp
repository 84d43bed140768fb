/*
 * Builds the main window's controls under fixed object names, places them and links menu actions,
 * toolbar buttons and the design and code views to the IDE context. The menu bar comes first
 * because toolbar buttons bind to its actions; bind_window_commands connects the window's own
 * commands later. A resize, pane switch or splitter drop leads to layout_input, the placement
 * rules and apply_placement, which finds widgets by name. A view switch runs through
 * switch_design_code_view, which also relays the centre and output pane. Closing goes through
 * on_main_close, which can refuse.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "common/shell_helpers.h"
#include "common/widgets/gdiplus_base.h"
#include "common/widgets/paged_tabs.h"
#include "designer/designer_surface_view.h"
#include "platform/work_folder.h"
#include "editor/completion_list_view.h"
#include "editor/editor_component.h"
#include "editor/routine_combo.h"
#include "properties/colour_combo.h"
#include "properties/property_grid_widget.h"
#include "shell/builtin_pictures.h"
#include "shell/designer_host.h"
#include "shell/file_drops.h"
#include "shell/toolbar_glyphs.h"
#include "shell/property_host.h"
#include "shell/control_names.h"

namespace qiv {

namespace {

// A splitter bar: dragging moves it along its axis; the drop reports the new left or top.
class SplitterBar : public QFrame {
public:
    // The orientation is that of the bar itself: a vertical bar moves sideways and reports its
    // left, a horizontal one moves up and down and reports its top.
    SplitterBar(QWidget* parent, Qt::Orientation o, std::function<void(int)> dropped)
        : QFrame(parent), m_orientation(o), m_dropped(std::move(dropped)) {
        setCursor(o == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        m_grab = e->position().toPoint();
        m_dragging = true;
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!m_dragging) return;
        // Event positions are relative to the bar, which moves under the pointer, so they are
        // mapped to the parent first. A bar at 200 grabbed at 3, with the pointer now at 13 inside
        // it, gives 213 - 3 = 210. Without m_grab the bar would jump to the pointer.
        const QPoint p = mapToParent(e->position().toPoint()) - m_grab;
        move(m_orientation == Qt::Vertical ? QPoint(p.x(), y()) : QPoint(x(), p.y()));
        raise();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release without a press on this bar reports nothing.
        if (!m_dragging) return;
        m_dragging = false;
        // The position is not limited while dragging; the callback clamps it, and the layout it
        // starts moves the bar to its final place.
        const QPoint p = mapToParent(e->position().toPoint()) - m_grab;
        if (m_dropped) m_dropped(m_orientation == Qt::Vertical ? p.x() : p.y());
    }

private:
    Qt::Orientation m_orientation;
    std::function<void(int)> m_dropped;
    QPoint m_grab;
    bool m_dragging = false;
};

// Drags over any widget of the window: project files and packages go to the window's drop
// rule before the widget (the code editor, an edit box) takes them as text.
class FileDropRouter : public QObject {
public:
    // Installed on the application object, so it sees the events of all its widgets, and owned by
    // the window, so it goes away with it.
    explicit FileDropRouter(MainWindow& window) : QObject(&window), m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        // This cheap test comes first because the filter runs for each event the application
        // delivers.
        if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop) return false;
        auto* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        // The window itself is left out because its own drag handlers take the event. isAncestorOf
        // is false for widgets in separate windows, so dialogs and the window 接口 keep their own
        // drops.
        if (!widget || widget == &m_window || !m_window.isAncestorOf(widget)) return false;
        return m_window.route_file_drop(event);
    }

private:
    MainWindow& m_window;
};

// The object name is more than a label: findChild and the placement rules look controls up by it,
// so a renamed control silently loses its position and its commands. The parent owns the widget.
template <typename T>
T* make(QWidget* parent, const QString& name) {
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

template <typename T>
T* make(QWidget* parent, const char* name) {
    return make<T>(parent, QString::fromUtf8(name));
}

QLabel* caption_bar(QWidget* parent, const char* name, const QString& text) {
    auto* bar = make<QLabel>(parent, name);
    bar->setText(QStringLiteral("  ") + text);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Window).darker(108));
    bar->setPalette(pal);
    bar->setFrameShape(QFrame::StyledPanel);
    return bar;
}

// Draws the button but connects nothing; bind_window_commands later ties it to the command of its
// pane.
QToolButton* hide_button(QWidget* parent, const char* name, const GlyphPictures& glyphs) {
    auto* b = make<QToolButton>(parent, name);
    b->setAutoRaise(true);
    b->setIcon(glyphs.icon(Glyph::close, 11));
    b->setIconSize(QSize(11, 11));
    b->setToolTip(QStringLiteral("隐藏"));
    return b;
}

QLabel* hint(QWidget* parent, const char* name) {
    auto* l = make<QLabel>(parent, name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QTreeWidget* list_view(QWidget* parent, const QString& name, const QStringList& columns) {
    auto* v = make<QTreeWidget>(parent, name);
    v->setRootIsDecorated(false);
    v->setColumnCount(int(columns.size()));
    v->setHeaderLabels(columns);
    return v;
}

}  // namespace

// The two hosts receive the window while it has no menus and no controls yet, so their
// constructors must not look any up.
MainWindow::MainWindow(IdeContext& ide)
    : m_ide(ide),
      m_routine_combo(std::make_unique<RoutineCombo>()),
      m_code_editor(std::make_unique<EditorComponent>()),
      m_interface_editor(std::make_unique<EditorComponent>()),
      m_designer_host(std::make_unique<DesignerHost>(*this)),
      m_property_host(std::make_unique<PropertyHost>(*this)) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Qiv"));
    setAcceptDrops(true);
    // Must come before build_controls: the toolbar looks up menu actions by caption while it is
    // built, and a button that finds none stays unbound.
    m_menus = build_menu_bar(menuBar());
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(new FileDropRouter(*this));
    action(QStringLiteral("不自动保存"))->setChecked(true);  // as the window defines it
    build_controls();
    // Held in a function object so that it can be replaced. Closing the box without a choice
    // counts as Cancel, which makes on_main_close keep the window open.
    ask_question = [this](const QString& text) {
        const auto b = QMessageBox::question(this, QStringLiteral("询问："), text,
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return b == QMessageBox::Yes ? Answer::Yes : b == QMessageBox::No ? Answer::No : Answer::Cancel;
    };
    tell_user = [this](const QString& text, const QString& title) { QMessageBox::information(this, title, text); };
}

// Defined here, where the types held by the unique pointers are complete.
MainWindow::~MainWindow() = default;

// The glyph pictures exist just for the length of this method: the builders read m_glyphs without
// a test and it is released at the end, so a builder cannot be called again afterwards.
void MainWindow::build_controls() {
    m_client = make<QWidget>(this, "client");
    setCentralWidget(m_client);
    // The filter turns each resize of the client area into a full layout.
    m_client->installEventFilter(this);
    // The pictures the build drew, read once for the toolbar and the captions.
    m_glyphs = std::make_unique<GlyphPictures>(glyph_pictures_file(m_ide.program_folder));
    build_toolbar(m_client);
    build_left_pane(m_client);
    build_centre(m_client);
    build_output_pane(m_client);
    build_right_pane(m_client);
    build_status_bar();

    // A child of the window rather than of the client area, since it is centred by the window's
    // outer size. The event filter set below lets a click dismiss it before its timer does.
    auto* info = make<QLabel>(this, "标签_信息框");
    info->resize(288, 48);
    info->setAlignment(Qt::AlignCenter);
    info->setWordWrap(true);
    info->setFrameShape(QFrame::Box);
    info->setAutoFillBackground(true);
    info->setStyleSheet(QStringLiteral("QLabel{background:#ffffe1;color:#000;border:1px solid #767676;}"));
    info->hide();
    info->installEventFilter(this);
    m_info_timer = new QTimer(this);
    m_info_timer->setObjectName(QStringLiteral("时钟1"));
    m_info_timer->setSingleShot(true);
    connect(m_info_timer, &QTimer::timeout, info, &QWidget::hide);
    m_update_timer = new QTimer(this);
    m_update_timer->setObjectName(QStringLiteral("时钟2"));

    auto* completion = make<CompletionListView>(m_client, control::completion_list);
    completion->hide();
    make_builtin_pictures();
    m_glyphs.reset();
}

void MainWindow::build_toolbar(QWidget* client) {
    auto* bar = make<QFrame>(client, "标签_工具条");
    bar->setAutoFillBackground(true);
    auto* line = make<QFrame>(client, "图片框_线");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Three special rows share this table: an empty name makes a separator, a null caption the
    // build type box, and an empty caption a button with no menu action behind it.
    struct Button { QString name; const char* caption; Glyph icon; const char* tip; };
    static const Button buttons[] = {
        {QStringLiteral("图形按钮_新建"), "新建(&N)", Glyph::page, "新建工程"},
        {QStringLiteral("图形按钮_打开"), "打开(&O)", Glyph::folder, "打开工程"},
        {QStringLiteral("图形按钮_保存"), "保存(&S)", Glyph::disk, "保存工程"},
        {control::project_settings_button, "", Glyph::info, "工程属性"},
        {{}, nullptr, Glyph::page, nullptr},
        {QStringLiteral("图形按钮_编译"), "编译(&C)", Glyph::build, "编译"},
        {QStringLiteral("图形按钮_运行"), "编译并安装运行(&R)", Glyph::run, "编译并安装运行"},
        {QStringLiteral("图形按钮_停止"), "停止并卸载(&S)", Glyph::stop, "停止并卸载"},
        {control::build_type_box, nullptr, Glyph::page, nullptr},
        {QStringLiteral("图形按钮_安装"), "安装APK(&I)", Glyph::install, "安装APK"},
        {QStringLiteral("图形按钮_卸载"), "卸载APK(&U)", Glyph::trash, "卸载APK"},
        {QStringLiteral("图形按钮_模拟器"), "启动安卓模拟器(&R)", Glyph::phone, "启动安卓模拟器"},
        {{}, nullptr, Glyph::page, nullptr},
        {QStringLiteral("图形按钮_查找"), "查找(&F)", Glyph::find, "查找"},
        {QStringLiteral("图形按钮_全局"), "全局搜索(&G)", Glyph::find_all, "全局搜索"},
        {QStringLiteral("图形按钮_证书"), "制作签名证书(&K)", Glyph::badge, "制作签名证书"},
        {QStringLiteral("图形按钮_数据库"), "数据库编辑器(&S)", Glyph::database, "数据库编辑器"},
        {QStringLiteral("图形按钮_取色"), "屏幕取色(&C)", Glyph::dropper, "屏幕取色"},
        {QStringLiteral("图形按钮_9宫格"), "9宫格图片制作器(&N)", Glyph::grid, "9宫格图片制作器"},
        {QStringLiteral("图形按钮_类库"), "Qivlibsmith(&L)", Glyph::books, "Qivlibsmith"},
        {QStringLiteral("图形按钮_手册"), "使用手册(&B)", Glyph::help, "使用手册"},
    };
    // x is the left of the next item: a button takes 35, a separator 8 and the box 130. The first
    // four buttons stand at 6, 41, 76 and 111, the separator's line at 148 and the next button at
    // 154.
    int x = 6;
    for (const Button& b : buttons) {
        if (b.name.isEmpty()) {
            auto* sep = new QFrame(bar);
            sep->setFrameShape(QFrame::VLine);
            sep->setFrameShadow(QFrame::Sunken);
            sep->setGeometry(x + 2, 7, 2, 27);
            x += 8;
            continue;
        }
        if (!b.caption) {
            auto* type = make<QComboBox>(bar, b.name);
            // on_main_close stores the index of this box, so swapping the entries would change the
            // meaning of saved settings.
            type->addItems({QStringLiteral("调试版(Debug)"), QStringLiteral("发布版(Release)")});
            type->setGeometry(x + 2, 8, 124, 25);
            x += 130;
            continue;
        }
        auto* button = make<QToolButton>(bar, b.name);
        button->setAutoRaise(true);
        button->setIcon(m_glyphs->icon(b.icon));
        button->setIconSize(QSize(22, 22));
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setAccessibleName(button->toolTip());  // a picture alone names nothing to a screen reader
        button->setGeometry(x, 4, 33, 33);
        // Starts disabled; bind_button then copies the state of the menu action. The settings
        // button has no action and waits for set_project_commands_enabled.
        button->setEnabled(false);
        x += 35;
        if (*b.caption) bind_button(button->objectName(), QString::fromUtf8(b.caption));
    }
}

// Makes a toolbar or caption button follow a menu action: the action's enabled state goes to the
// button and a click goes to the action, so code that enables or disables a command touches the
// action alone. If either one is not found, nothing is connected and no error is reported.
void MainWindow::bind_button(const QString& button_name, const QString& caption) {
    QAction* a = action(caption);
    auto* button = findChild<QToolButton*>(button_name);
    if (!a || !button) return;
    m_buttons_of[caption].append(button_name);
    connect(a, &QAction::changed, button, [a, button] { button->setEnabled(a->isEnabled()); });
    connect(button, &QToolButton::clicked, a, [a] {
        if (a->isEnabled()) a->trigger();
    });
    // The changed signal reports later changes, so the present state has to be copied once.
    button->setEnabled(a->isEnabled());
}

void MainWindow::build_left_pane(QWidget* client) {
    caption_bar(client, "标签_属性区", QStringLiteral("属性区"));
    make<QLabel>(client, "标签_属性区按钮")->setText(QStringLiteral("隐藏"));
    hide_button(client, "图形按钮_属性区", *m_glyphs);
    auto* tabs = new PagedTabs(client);
    tabs->setObjectName(control::project_tabs);
    // The order fixes the page numbers: 0, 1 and 2 are used below and by the commands that call
    // select_project_tabs_page.
    for (const char* page : {"类库", "工程", "属性"}) tabs->add_page(QString::fromUtf8(page));

    // The class-library panel brings the search box, its button and the tree at set-up.
    tabs->add_to_page(0, make<QWidget>(tabs, control::library_search_box));
    tabs->add_to_page(0, make<QWidget>(tabs, "按钮_搜索"));
    tabs->add_to_page(0, make<QWidget>(tabs, "树型框_类库"));
    tabs->add_to_page(0, hint(tabs, "标签_提示3"));

    auto* project = make<QTreeWidget>(tabs, "树型框_工程");
    project->setHeaderHidden(true);
    tabs->add_to_page(1, project);
    tabs->add_to_page(1, hint(tabs, "标签_提示4"));

    // The picture has no column of its own: it lies over the left end of the label, and the six
    // leading spaces keep the text clear of it. It is made after the label so that it is stacked
    // on top.
    const auto section = [&](const char* label, const char* picture, const QString& text, Glyph icon) {
        auto* l = make<QLabel>(tabs, label);
        l->setText(QStringLiteral("      ") + text);
        tabs->add_to_page(2, l);
        auto* p = make<QLabel>(tabs, picture);
        p->setPixmap(m_glyphs->icon(icon, 16).pixmap(16, 16));
        tabs->add_to_page(2, p);
    };
    section("标签_组件列表", "图片框_组件列表", QStringLiteral("组件列表"), Glyph::list);
    tabs->add_to_page(2, make<QLabel>(tabs, control::component_combo_host));
    section("标签_组件事件", "图片框_组件事件", QStringLiteral("组件事件"), Glyph::events);
    tabs->add_to_page(2, make<QComboBox>(tabs, control::event_list));
    section("标签_组件属性", "图片框_组件属性", QStringLiteral("组件属性"), Glyph::table);
    m_grid = new PropertyGridWidget(tabs);
    tabs->add_to_page(2, m_grid);
    tabs->add_to_page(2, hint(tabs, "标签_提示5"));

    // The in-place editors of the grid, placed over a cell while it is edited.
    for (const char* name : {"按钮_表格属性加入", "按钮_表格属性清除", "按钮_表格属性文本"})
        make<QPushButton>(m_grid->viewport(), name)->hide();
    auto* colour_host = make<QLabel>(m_grid->viewport(), "标签_颜色选择器");
    colour_host->resize(96, 20);
    colour_host->hide();
    make<QComboBox>(m_grid->viewport(), "组合框_属性选项")->hide();

    auto* left = new SplitterBar(client, Qt::Vertical, [this](int p) { drop_splitter(Splitter::left, p); });
    left->setObjectName(QStringLiteral("分隔条_左边"));
}

void MainWindow::build_right_pane(QWidget* client) {
    auto* right = new SplitterBar(client, Qt::Vertical, [this](int p) { drop_splitter(Splitter::right, p); });
    right->setObjectName(QStringLiteral("分隔条_右边"));
    caption_bar(client, "标签_组件区", QStringLiteral("组件区"));
    make<QLabel>(client, "标签_组件区按钮")->setText(QStringLiteral("隐藏"));
    hide_button(client, "图形按钮_组件区", *m_glyphs);
    auto* tabs = new PagedTabs(client);
    tabs->setObjectName(control::palette_tabs);
    tabs->add_page(QStringLiteral("核心库"));
    tabs->add_page(QStringLiteral("扩展库"));
    tabs->add_to_page(0, make<QListWidget>(tabs, control::basic_palette));
    tabs->add_to_page(0, hint(tabs, "标签_提示1"));
    tabs->add_to_page(1, make<QWidget>(tabs, control::library_palette));  // the class-library panel's, at set-up
    tabs->add_to_page(1, hint(tabs, "标签_提示2"));
}

void MainWindow::build_centre(QWidget* client) {
    auto* browse = new PagedTabs(client);
    browse->setObjectName(control::browse_design_tabs);
    browse->add_page(QStringLiteral("浏览器"));
    browse->add_page(QStringLiteral("设计器"));
    // The separate strip designer_tabs serves as the visible tabs; apply_placement moves this
    // control down to make room for it.
    browse->tab_bar()->hide();
    auto* web = make<QFrame>(browse, "外形框_网页");
    web->setFrameShape(QFrame::StyledPanel);
    auto* welcome = make<QLabel>(web, "图片框_网页");
    welcome->setAlignment(Qt::AlignCenter);
    welcome->setAutoFillBackground(true);
    welcome->setBackgroundRole(QPalette::Base);
    welcome->setText(QStringLiteral("<div style='color:#1f4e8c;font-size:40px;font-weight:bold'>Qiv</div>"
                                    "<div style='color:#555;font-size:14px'>安卓应用开发环境</div>"));
    browse->add_to_page(0, web);

    auto* design_code = new PagedTabs(browse, true);
    m_design_code_tabs = design_code;
    design_code->setObjectName(control::design_code_tabs);
    design_code->add_page(QStringLiteral("设计区"));
    design_code->add_page(QStringLiteral("代码区"));
    browse->add_to_page(1, design_code);
    auto* mdi = make<QFrame>(design_code, control::designer_area);
    // The grey of the designer area goes into the pane's own Window colour: a background role
    // set here would pass to the phone frame's bars, which fill from their Window brush.
    mdi->setAutoFillBackground(true);
    QPalette grey = mdi->palette();
    grey.setColor(QPalette::Window, grey.color(QPalette::Dark));
    mdi->setPalette(grey);
    design_code->add_to_page(0, mdi);
    make<QScrollBar>(mdi, "横向滚动条")->setOrientation(Qt::Horizontal);
    make<QScrollBar>(mdi, "纵向滚动条")->setOrientation(Qt::Vertical);
    auto* corner = make<QLabel>(mdi, "标签_MDI容器右下角");
    corner->setAutoFillBackground(true);
    // The designed window and its marks live in the area left of and above the scroll bars: a
    // window larger than the canvas goes under no bar, and its repaints never reach them.
    auto* viewport = make<QWidget>(mdi, "design_viewport");
    (new DesignerSurfaceView(viewport))->setObjectName(control::frame_container);  // the phone screen of the designer
    design_code->add_to_page(1, make<QLabel>(design_code, control::routine_combo_host));
    design_code->add_to_page(1, make<QFrame>(design_code, control::code_editor_host));
    // current_changed is not connected before bind_window_commands, so choosing the code page here
    // does not run the view switch.
    design_code->set_current_index(1);

    auto* designer = new PagedTabs(client);
    designer->setObjectName(control::designer_tabs);
    designer->add_page(QStringLiteral("欢迎  "));
    auto* close_tab = make<QToolButton>(designer, "按钮_关闭子夹");
    close_tab->setAutoRaise(true);
    close_tab->resize(14, 12);
    close_tab->hide();
    // Without tracking, mouse moves would be reported just while a button is held. The event
    // filter watches for the pointer leaving the strip to hide the close button.
    designer->setMouseTracking(true);
    designer->installEventFilter(this);
}

void MainWindow::build_output_pane(QWidget* client) {
    auto* bottom = new SplitterBar(client, Qt::Horizontal, [this](int p) { drop_splitter(Splitter::bottom, p); });
    bottom->setObjectName(QStringLiteral("分隔条_下边"));
    caption_bar(client, "标签_输出区", QStringLiteral("输出区"));
    make<QLabel>(client, "标签_输出区按钮")->setText(QStringLiteral("隐藏"));
    hide_button(client, "图形按钮_输出区", *m_glyphs);
    auto* tabs = new PagedTabs(client);
    tabs->setObjectName(control::output_tabs);
    // show_output_page casts its enum to an index, and make_later below names pages 3 and 4, so a
    // page inserted here shifts both.
    for (const char* page : {"提示信息", "输出内容", "搜索结果1", "搜索结果2", "加密队列"})
        tabs->add_page(QString::fromUtf8(page));
    // The description box and the first result list are the class-library panel's, at set-up.
    tabs->add_to_page(0, make<QWidget>(tabs, control::hint_box));
    auto* output = make<QPlainTextEdit>(tabs, control::output_box);
    output->setReadOnly(true);
    m_output_pane = OutputPane(output);
    tabs->add_to_page(1, output);
    tabs->add_to_page(2, make<QWidget>(tabs, control::search_results));
    // The two lists with columns are made when their pages first show (or they are asked for):
    // an item view with its header is costly to make and start-up shows neither.
    make_later(tabs, 3, control::global_search_results, [tabs] {
        return list_view(tabs, control::global_search_results,
                         {QStringLiteral("序号"), QStringLiteral("名称"), QStringLiteral("开始"), QStringLiteral("结束"),
                          QStringLiteral("结果")});
    });
    make_later(tabs, 4, control::protection_queue_list, [tabs] {
        return list_view(tabs, control::protection_queue_list,
                         {QStringLiteral("序号"), QStringLiteral("名称"), QStringLiteral("状态")});
    });
}

// Puts an empty widget under the final name on the page, so that placement works at once, and
// keeps the maker in m_later. The real control replaces it the first time the page is shown or
// when make_if_later is called with its name.
void MainWindow::make_later(PagedTabs* tabs, int page, const QString& name, std::function<QWidget*()> maker) {
    tabs->add_to_page(page, make<QWidget>(tabs, name));
    m_later.insert(name, LaterControl{[tabs, name, maker = std::move(maker)] {
                                          // Looked up before the maker runs, because afterwards
                                          // two children carry the same name.
                                          QWidget* stand_in = tabs->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
                                          QWidget* made = maker();
                                          tabs->replace_child(stand_in, made);
                                          return made;
                                      },
                                      {}});
    // The connection stays after the control is made; later page changes find no entry in m_later
    // and do nothing.
    connect(tabs, &PagedTabs::current_changed, this, [this, name, page](int shown) {
        if (shown == page) make_if_later(name);
    });
}

void MainWindow::make_if_later(const QString& name) const {
    const auto it = m_later.find(name);
    if (it == m_later.end()) return;
    // The entry is taken out before the maker runs. If the maker or a callback asks for the same
    // name again, it finds no entry and the control is not made twice.
    const LaterControl later = std::move(it.value());
    m_later.erase(it);
    QWidget* made = later.make();
    for (const auto& [context, then] : later.then)
        if (context) then(made);
}

// Runs then at once when the control is no longer waiting to be made, and otherwise queues it
// until make_if_later has made it. A name that belongs to no control drops the callback without a
// message.
void MainWindow::when_made(const QString& name, QObject* context, std::function<void(QWidget*)> then) {
    const auto it = m_later.find(name);
    if (it == m_later.end()) {
        if (QWidget* made = control(name)) then(made);
        return;
    }
    it->then.emplace_back(context, std::move(then));
}

void MainWindow::build_status_bar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("状态条1"));
    bar->setSizeGripEnabled(true);
    for (int part = 1; part <= 3; ++part) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("状态条1_%1").arg(part));
        // The third label gets the wider minimum and the stretch, so it takes up the extra width.
        // set_status_text finds the labels by the number in their names, counted from 1.
        label->setMinimumWidth(part == 3 ? 260 : 140);
        bar->addWidget(label, part == 3 ? 1 : 0);
    }
    setStatusBar(bar);
}

void MainWindow::make_builtin_pictures() {
    // The four pictures are told apart by position alone: radio off, radio on, checkbox off,
    // checkbox on.
    const std::array<QImage, 4> pictures = builtin_pictures(builtin_pictures_file(m_ide.program_folder));
    radio_unselected_image = pictures[0];
    radio_selected_image = pictures[1];
    checkbox_unselected_image = pictures[2];
    checkbox_selected_image = pictures[3];
}

// Creates the editor on first use, inside a hidden holder. It needs a parent to exist, and
// InterfaceWindow::set_up_editor later moves it into the window 接口.
EditorComponent& MainWindow::interface_editor() {
    if (!m_interface_editor->is_created()) {
        auto* holder = new QWidget(this);
        holder->setObjectName(QStringLiteral("接口编辑器宿主"));
        holder->hide();
        m_interface_editor->create(holder);
    }
    return *m_interface_editor;
}

QTreeWidget* MainWindow::project_tree() const { return findChild<QTreeWidget*>(QStringLiteral("树型框_工程")); }
PagedTabs* MainWindow::tabs(const QString& name) const { return findChild<PagedTabs*>(name); }
void MainWindow::show_output_page(OutputPage page) { tabs(control::output_tabs)->set_current_index(int(page)); }

// Connects a menu action to its command, replacing the command an earlier call gave it. An unknown
// caption or an empty function leaves the action as it was, including its enabled state.
void MainWindow::bind_command(const QString& caption, std::function<void()> command, bool enabled) {
    QAction* a = action(caption);
    if (!a || !command) return;
    // Without this a second binding would run both commands. It cuts just the connections that end
    // at this window, so the toolbar buttons bound to the action keep following it.
    if (m_bound.contains(caption)) a->disconnect(this);
    m_bound.insert(caption);
    connect(a, &QAction::triggered, this, [command] { command(); });
    a->setEnabled(enabled);
}

void MainWindow::bind_window_commands() {
    bind_command(QStringLiteral("属性区"), [this] { switch_pane(Pane::property); });
    bind_command(QStringLiteral("组件区"), [this] { switch_pane(Pane::component); });
    bind_command(QStringLiteral("输出区"), [this] { switch_pane(Pane::output); });
    for (const auto& [button, caption] : {std::pair{"图形按钮_属性区", "属性区"}, {"图形按钮_组件区", "组件区"}, {"图形按钮_输出区", "输出区"}})
        bind_button(QString::fromUtf8(button), QString::fromUtf8(caption));
    bind_command(QStringLiteral("切换到类库(&Q)"), [this] { select_project_tabs_page(0); });
    bind_command(QStringLiteral("切换到工程(&W)"), [this] { select_project_tabs_page(1); });
    bind_command(QStringLiteral("切换到属性(&E)"), [this] { select_project_tabs_page(2); });
    bind_command(QStringLiteral("切换到设计区(&R)"), [this] {
        if (m_ide.project.project_open) select_design_code_page(0, false);
    });
    bind_command(QStringLiteral("切换到代码区(&T)"), [this] {
        if (m_ide.project.project_open) select_design_code_page(1, false);
    });
    // The signal comes for clicks and for switches made by code alike; programmatic_tab_switch
    // tells the handler which one it is.
    connect(m_design_code_tabs, &PagedTabs::current_changed, this, [this] { switch_design_code_view(); });
    // A look at another output page gives the keyboard back to the editor.
    connect(tabs(control::output_tabs), &PagedTabs::current_changed, this, [this] { m_code_editor->grab_focus(); });
    bind_command(QStringLiteral("退出(&X)"), [this] { exit_command(); });

    EditorComponent& e = *m_code_editor;
    // The editor commands start disabled and are enabled by the code view from the editor's state.
    const auto bind = [this](const char* caption, std::function<void()> f) { bind_command(QString::fromUtf8(caption), std::move(f), false); };
    bind("撤销(&U)", [&e] { e.undo(); });
    bind("重复(&R)", [&e] { e.redo(); });
    bind("剪切(&T)", [&e] { e.cut(); });
    bind("复制(&C)", [&e] { e.copy(); });
    bind("粘贴(&P)", [&e] { e.paste(); });
    bind("删除(&D)", [&e] { e.clear(); });
    bind("全选(&A)", [&e] { e.select_all(); });
}

// Enables a command just if one has been bound to its caption. Closing a project also turns the
// edit commands off, but opening one does not turn them on: the switch to the code page does that.
void MainWindow::set_project_commands_enabled(bool enabled) {
    for (const char* caption : {"关闭(&C)", "保存(&S)", "另存为(&A)", "查看工作目录(&W)", "编译(&C)", "编译并安装运行(&R)",
                                "查看APK(&F)", "安装APK(&I)", "卸载APK(&U)"}) {
        const QString c = QString::fromUtf8(caption);
        if (QAction* a = action(c)) a->setEnabled(enabled && has_command(c));
    }
    if (auto* settings = findChild<QToolButton*>(control::project_settings_button)) settings->setEnabled(enabled);
    if (!enabled) set_edit_commands_enabled(false);
}

// ---- layout --------------------------------------------------------------------------------

LayoutInput MainWindow::layout_input() const {
    LayoutInput in;
    in.S = statusBar()->isHidden() ? 0 : statusBar()->height();
    in.W = m_client->width();
    // The client widget ends above the status bar while the rules count the bar in, so its height
    // is added back: 700 with a bar of 24 gives 724. A hidden bar adds 0.
    in.H = m_client->height() + in.S;
    in.T = 41;
    in.panes = m_ide.panes;
    in.palette_shown = palette_shown();
    return in;
}

bool MainWindow::palette_shown() const {
    const QWidget* palette = tabs(control::palette_tabs);
    // isHidden reads the widget's own flag. isVisible would also be false while the window or a
    // parent is not shown yet, and a layout made then would treat the palette as gone.
    return palette && !palette->isHidden();
}

namespace {

// Every widget below parent by name, each name to the widget findChild<QWidget*> finds for it
// (a parent's children first, then each child's descendants in turn): one walk of the window
// for a placement of dozens of controls instead of one walk for each.
void index_widget_names(const QObject* parent, QHash<QString, QWidget*>& names) {
    const QObjectList& children = parent->children();
    for (QObject* child : children)
        if (child->isWidgetType() && !child->objectName().isEmpty() && !names.contains(child->objectName()))
            names.insert(child->objectName(), static_cast<QWidget*>(child));
    for (const QObject* child : children) index_widget_names(child, names);
}

}  // namespace

// Places the widgets in two steps, first by the given rectangles and then again for the centre
// control and its pages. Names with no widget are skipped, which is why partial placements work
// here too.
void MainWindow::apply_placement(const Placement& placement) {
    QHash<QString, QWidget*> named;
    index_widget_names(this, named);
    const auto widget = [&named](const QString& name) { return named.value(name); };
    for (auto it = placement.cbegin(); it != placement.cend(); ++it)
        if (QWidget* w = widget(it.key())) w->setGeometry(it.value());

    // The designer strip stands for the tabs of the centre control: its pages start below it.
    if (QWidget* centre = widget(control::browse_design_tabs); centre && placement.contains(centre->objectName())) {
        // The top moves down by 21 while the bottom stays: a centre at y 43 and 577 high becomes y
        // 64 and 556 high. The pages inside were computed for the full height, so they are worked
        // out again from the reduced one.
        const QRect r = placement.value(centre->objectName()).adjusted(0, 21, 0, 0);
        centre->setGeometry(r);
        Placement inner;
        inner[QStringLiteral("外形框_网页")] = QRect(0, 0, r.width(), r.height());
        inner[control::design_code_tabs] = QRect(0, 0, r.width(), r.height());
        inner[QStringLiteral("图片框_网页")] = QRect(1, 1, r.width() - 2, r.height() - 2);
        layout_design_and_code(r.width(), r.height(), inner);
        for (auto it = inner.cbegin(); it != inner.cend(); ++it)
            if (QWidget* w = widget(it.key())) w->setGeometry(it.value());
    }
    // The two combos and the code editor have no rectangles of their own. They fill their hosts,
    // which have just been placed, and are passed over until they have been created.
    if (QWidget* host = widget(control::component_combo_host); host && m_component_combo.hwnd())
        m_component_combo.hwnd()->setGeometry(0, 0, host->width(), host->height());
    if (QWidget* host = widget(control::routine_combo_host); host && m_routine_combo->combo().hwnd())
        m_routine_combo->combo().hwnd()->setGeometry(0, 0, host->width(), host->height());
    if (QWidget* canvas = widget(control::code_editor_host); canvas && m_code_editor->is_created())
        m_code_editor->move(0, 0, canvas->width(), canvas->height());
    // The strip is 22 high but the centre starts 21 below its top, so they share a row of pixels;
    // raising the strip keeps its lower edge visible.
    if (QWidget* designer = widget(control::designer_tabs)) designer->raise();
    // Comes last because the column widths follow the grid's new width.
    m_grid->fit_columns();
}

void MainWindow::layout_main_window() {
    // There is nothing to place before build_controls has made the client area.
    if (!m_client) return;
    apply_placement(qiv::layout_main_window(layout_input()));
    if (design_surface_loaded && after_layout) after_layout();
}

// Lays out the bottom pane alone. Its width depends on whether the palette is hidden at this
// moment, so the palette's visibility has to be set before the call.
void MainWindow::layout_output_pane() {
    const LayoutInput in = layout_input();
    Placement p;
    qiv::layout_output_pane(in, left_splitter_x(in), right_splitter_x(in), p);
    apply_placement(p);
}

void MainWindow::layout_centre_area() {
    const LayoutInput in = layout_input();
    Placement p;
    qiv::layout_centre_area(in, left_splitter_x(in), p);
    apply_placement(p);
    // The palette shown or hidden by the page changes the canvas's width: the bars follow it.
    if (design_surface_loaded && after_layout) after_layout();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
}

// These editors lie at fixed positions over a grid cell; once the panes move they would be left
// over the wrong one.
void MainWindow::hide_grid_editors() {
    for (const char* name : {"按钮_表格属性加入", "按钮_表格属性清除", "按钮_表格属性文本", "标签_颜色选择器", "组合框_属性选项"})
        if (QWidget* w = findChild<QWidget*>(QString::fromUtf8(name))) w->hide();
}

void MainWindow::show_info_message(const QString& message) {
    auto* label = findChild<QLabel*>(QStringLiteral("标签_信息框"));
    if (!label) return;
    label->setText(message);
    // The outer frame size is the reference, so the label stands in the middle of the whole
    // window.
    label->move(info_label_position(frameGeometry().size(), label->size()));
    label->raise();
    label->show();
    // Starting a running timer restarts it, so a second message gets its full three seconds.
    m_info_timer->start(3000);
}

namespace {
// The parts of a pane that appear and vanish together: its splitter, its tabs, its caption bar and
// the label and button on that bar.
QStringList pane_controls(Pane pane) {
    switch (pane) {
    case Pane::property:
        return {QStringLiteral("分隔条_左边"), control::project_tabs, QStringLiteral("标签_属性区"),
                QStringLiteral("标签_属性区按钮"), QStringLiteral("图形按钮_属性区")};
    case Pane::component:
        return {QStringLiteral("分隔条_右边"), control::palette_tabs, QStringLiteral("标签_组件区"),
                QStringLiteral("标签_组件区按钮"), QStringLiteral("图形按钮_组件区")};
    case Pane::output:
        return {QStringLiteral("分隔条_下边"), control::output_tabs, QStringLiteral("标签_输出区"),
                QStringLiteral("标签_输出区按钮"), QStringLiteral("图形按钮_输出区")};
    }
    return {};
}
}  // namespace

void MainWindow::switch_pane(Pane pane) {
    // A reference into m_ide.panes, so the toggle below changes the very state that the layout
    // reads and on_main_close saves.
    bool& flag = pane == Pane::property    ? m_ide.panes.property_pane_visible
                 : pane == Pane::component ? m_ide.panes.component_pane_visible
                                           : m_ide.panes.output_pane_visible;
    flag = !flag;
    const char* caption = pane == Pane::property ? "属性区" : pane == Pane::component ? "组件区" : "输出区";
    if (QAction* a = action(QString::fromUtf8(caption))) a->setChecked(flag);
    // The widgets change before the layout, which asks the palette itself whether it is hidden.
    for (const QString& name : pane_controls(pane))
        if (QWidget* w = findChild<QWidget*>(name)) w->setVisible(flag);
    if (!flag) hide_grid_editors();
    layout_main_window();
}

// Changes just the widgets and leaves component_pane_visible as it is, so a visit to the code page
// does not alter the saved setting. The caller has to lay out afterwards.
void MainWindow::set_palette_shown(bool shown) {
    for (const QString& name : pane_controls(Pane::component))
        if (QWidget* w = findChild<QWidget*>(name)) w->setVisible(shown);
}

// p is the bar's new left or top within the client area. The drop rule clamps it and stores a pane
// size, and the layout then puts the bar where that size says, which may differ from where it was
// let go.
void MainWindow::drop_splitter(Splitter splitter, int p) {
    hide_grid_editors();
    const LayoutInput in = layout_input();
    switch (splitter) {
    case Splitter::left: drop_left_splitter(m_ide.panes, p); break;
    case Splitter::right: drop_right_splitter(m_ide.panes, p, in.W); break;
    case Splitter::bottom: drop_bottom_splitter(m_ide.panes, p, in.H, in.S); break;
    }
    layout_main_window();
}

// ---- events ----------------------------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The client area's size change is the window's: everything is placed again.
    if (watched == m_client && event->type() == QEvent::Resize) layout_main_window();
    // The filter serves several watched objects and tells the label apart by its name. The click
    // is consumed and the timer stopped, since there is nothing left to hide.
    if (watched->objectName() == QStringLiteral("标签_信息框") && event->type() == QEvent::MouseButtonPress) {
        static_cast<QWidget*>(watched)->hide();
        m_info_timer->stop();
        return true;
    }
    if (watched->objectName() == control::designer_tabs && event->type() == QEvent::Leave) {
        QWidget* close_tab = findChild<QWidget*>(QStringLiteral("按钮_关闭子夹"));
        // The close button stays if the pointer is on it, otherwise it could vanish just before
        // the click.
        if (close_tab && !close_tab->underMouse()) close_tab->hide();
    }
    return QMainWindow::eventFilter(watched, event);
}

// The drop rule only reads the files: the source keeps them (a copy, never a move).
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Left unaccepted, a drag without local files cannot be dropped on the window.
    if (dropped_local_files(event->mimeData()).isEmpty()) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QStringList files = dropped_local_files(event->mimeData());
    if (files.isEmpty()) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (on_files_dropped) on_files_dropped(files);
}

// Returns true when the window has dealt with the event, which makes FileDropRouter keep it from
// the widget under the pointer. Files that the window's rule does not claim give false, and the
// widget handles them itself.
bool MainWindow::route_file_drop(QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    // Drag-enter and drag-move events derive from the drop event, so the file list can be read the
    // same way for the three types.
    auto* drop = static_cast<QDropEvent*>(event);
    if (!is_window_file_drop(dropped_local_files(drop->mimeData()))) return false;
    if (type == QEvent::Drop) dropEvent(drop);
    else dragEnterEvent(static_cast<QDragEnterEvent*>(drop));
    return true;
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) activate_open_dialog();
}

void MainWindow::activate_open_dialog() {
    // The modal tool windows come back to the front when the main window is clicked.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The window takes just dialogs whose direct parent it is, and stops at the first one
        // found.
        if (w != this && w->isVisible() && w->isModal() && w->parentWidget() == this) {
            w->raise();
            w->activateWindow();
            return;
        }
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // on_main_close sets closing when it succeeds, so a second close event is accepted without
    // repeating the questions and the clean-up.
    if (closing || on_main_close()) {
        event->accept();
        return;
    }
    event->ignore();
}

// Goes through the close event, so leaving by the menu asks the same questions as the title bar's
// button.
void MainWindow::exit_command() { close(); }

// ---- ProjectUi ---------------------------------------------------------------------------------

void MainWindow::show_message(const QString& text, const QString& title) {
    if (tell_user) tell_user(text, title);
}

Answer MainWindow::ask_yes_no_cancel(const QString& text) { return ask_question(text); }

// Qt keeps override cursors on a stack, so each begin_busy needs one end_busy; a missing one
// leaves the wait cursor in place.
void MainWindow::begin_busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void MainWindow::end_busy() { QApplication::restoreOverrideCursor(); }

bool MainWindow::ask_ok_cancel(const QString& text) {
    return QMessageBox::question(this, QStringLiteral("询问："), text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

void MainWindow::output_line(const QString& text) { m_output_pane.append_line(text); }

// File dialogs start in the open project's folder; without a project, where the last one was
// chosen from.
QString MainWindow::file_dialog_folder() const {
    return m_ide.project.project_open ? m_ide.project.project_file_folder : QString();
}

QString MainWindow::choose_open_file(const QString& title, const QString& filter, const QString& start_folder) {
    // A folder given by the caller wins over the project's folder.
    return choose_file(this, FileDialogMode::Open, title, filter, start_folder.isEmpty() ? file_dialog_folder() : start_folder);
}

QString MainWindow::choose_save_file(const QString& title, const QString& filter, const QString& default_name) {
    return choose_file(this, FileDialogMode::Save, title, filter, file_dialog_folder(), default_name);
}

void MainWindow::set_caption(const QString& caption) { setWindowTitle(caption); }

void MainWindow::open_window_in_designer(int show_design, int keep_page) {
    m_designer_host->load_window_in_designer(show_design, keep_page);
}
void MainWindow::destroy_design_surface() { m_designer_host->clear_designer(); }
void MainWindow::reset_designer_scrollbars() { m_designer_host->reset_scrollbars(); }

void MainWindow::set_design_page_available(bool available) {
    // Setting the state it has would still repaint the whole tab strip (every window opened).
    QTabBar* bar = m_design_code_tabs->tab_bar();
    if (bar->isTabEnabled(0) != available) bar->setTabEnabled(0, available);
}
void MainWindow::show_design_page() { select_design_code_page(0, false); }
void MainWindow::show_code_page() { select_design_code_page(1, false); }
bool MainWindow::code_page_current() const { return m_design_code_tabs->current_index() == 1; }
void MainWindow::show_browse_design_page(int page) { tabs(control::browse_design_tabs)->set_current_index(page); }

// The description box and the first result list are the class-library panel's once it took
// their places; the global search's list is made when first needed, with nothing in it before.
void MainWindow::clear_output_boxes() {
    m_output_pane.clear();
    if (auto* hints = findChild<QPlainTextEdit*>(control::hint_box)) hints->clear();
    if (auto* results = findChild<QListWidget*>(control::search_results)) results->clear();
    if (auto* results = findChild<QTreeWidget*>(control::global_search_results)) results->clear();
}
void MainWindow::focus_code_editor() { m_code_editor->grab_focus(); }
void MainWindow::focus_project_tree() { project_tree()->setFocus(); }
void MainWindow::set_property_grid_active(bool active) { m_grid->setEnabled(active); }
void MainWindow::clear_property_grid() { m_grid->set_up_rows(); }

bool MainWindow::stop_command_enabled() const {
    // A menu without this action counts as disabled.
    const QAction* stop = action(QStringLiteral("停止并卸载(&S)"));
    return stop && stop->isEnabled();
}
// Without the build commands no build can be under way.
bool MainWindow::build_command_enabled() const {
    const QString build = QStringLiteral("编译(&C)");
    return has_command(build) ? action(build)->isEnabled() : !m_ide.build_running;
}

void MainWindow::set_status_text(int part, const QString& text) {
    if (auto* label = findChild<QLabel*>(QStringLiteral("状态条1_%1").arg(part))) label->setText(text);
}

}  // namespace qiv

namespace qiv {

// ---- design and code views -------------------------------------------------------------------

namespace {
// The captions are lookup keys and have to match the menu texts to the letter, accelerators
// included; one that finds no action is skipped.
const char* const kEditCommands[] = {"撤销(&U)", "重复(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除(&D)", "删除行(L)",
                                     "向右缩进(&B)", "向左缩进(&F)", "全选(&A)", "屏蔽(&G)", "解除屏蔽(&H)",
                                     "折叠或展开(&X)", "插入代码(&I)", "查找(&F)", "查找上一个(&V)", "查找下一个(&N)",
                                     "查找替换(&H)", "全局搜索(&G)"};
}  // namespace

void MainWindow::set_edit_commands_enabled(bool enabled) {
    for (const char* caption : kEditCommands) {
        const QString c = QString::fromUtf8(caption);
        if (QAction* a = action(c)) a->setEnabled(enabled && has_command(c));
    }
}

void MainWindow::disable_edit_commands() {
    set_edit_commands_enabled(false);
    if (build_plugins_menu) build_plugins_menu();
}

// Sets the commands that depend on the undo history, the clipboard or a selection. A command that
// was not bound stays disabled whatever the editor reports.
void MainWindow::set_editor_command_states() {
    const EditorComponent& e = *m_code_editor;
    const auto set = [this](const char* caption, bool on) {
        const QString c = QString::fromUtf8(caption);
        if (QAction* a = action(c)) a->setEnabled(on && has_command(c));
    };
    set("撤销(&U)", e.can_undo());
    set("重复(&R)", e.can_redo());
    set("粘贴(&P)", e.can_paste());
    const bool selection = e.has_selection();
    for (const char* c : {"剪切(&T)", "复制(&C)", "删除(&D)"}) set(c, selection);
}

void MainWindow::follow_code_editor_state() {
    // On the design page the edit commands have been switched off, and a change in the editor must
    // not bring them back.
    if (m_ide.project.project_open && m_design_code_tabs && m_design_code_tabs->current_index() == 1)
        set_editor_command_states();
}

// Brings the edit commands to their state for the code page: first those that follow the editor,
// then those that are available at any time there, last the find and plug-in entries through their
// hooks.
void MainWindow::update_edit_menu_state() {
    const auto set = [this](const char* caption, bool on) {
        const QString c = QString::fromUtf8(caption);
        if (QAction* a = action(c)) a->setEnabled(on && has_command(c));
    };
    set_editor_command_states();
    for (const char* c : {"删除行(L)", "向右缩进(&B)", "向左缩进(&F)", "全选(&A)", "屏蔽(&G)", "解除屏蔽(&H)",
                          "折叠或展开(&X)", "插入代码(&I)", "查找(&F)", "查找替换(&H)", "全局搜索(&G)"})
        set(c, true);
    // 查找上一个 and 查找下一个 are missing from the list above, so this hook is the place where their state
    // can be set.
    if (update_find_commands) update_find_commands();
    if (build_plugins_menu) build_plugins_menu();
}

// With programmatic true the page changes without the full view switch: the handler sees the flag,
// updates the commands and returns before it selects tree items or lays anything out.
void MainWindow::select_design_code_page(int page, bool programmatic) {
    PagedTabs* t = tabs(control::design_code_tabs);
    if (programmatic) m_ide.project.programmatic_tab_switch = true;
    // Choosing the current page sends no signal, so no handler would clear the flag. Left set, it
    // would make the user's next click on a tab count as a switch by code.
    if (t->current_index() == page) {
        if (programmatic) m_ide.project.programmatic_tab_switch = false;
        return;
    }
    t->set_current_index(page);
}

void MainWindow::select_project_tabs_page(int page) { tabs(control::project_tabs)->set_current_index(page); }

// Runs after each page change while a project is open. Commands, hotkeys and the property grid are
// adjusted for both kinds of switch; the scroll position, the tree selection and the palette just
// for one the user or a command made.
void MainWindow::switch_design_code_view() {
    Project& project = m_ide.project;
    if (!project.project_open) return;
    if (hide_completion_list) hide_completion_list();
    const bool code_page = tabs(control::design_code_tabs)->current_index() == 1;
    if (code_page) {
        if (unregister_hotkeys) unregister_hotkeys();
        // Clearing first matters: the update touches just part of the list, and the rest would
        // keep the state of an earlier visit.
        disable_edit_commands();
        update_edit_menu_state();
        m_grid->setEnabled(false);
    } else {
        disable_edit_commands();
        // The property grid and the hotkeys belong to the design page; the branch above turns both
        // off so that the code editor gets the keys.
        m_grid->setEnabled(true);
        if (register_hotkeys) register_hotkeys();
    }
    if (project.programmatic_tab_switch) {
        // The flag holds for a single switch and is used up here.
        project.programmatic_tab_switch = false;
        m_code_editor->grab_focus();
        return;
    }
    code_page ? enter_code_view() : enter_design_view();
    // Has to come before the two layouts, which take the width of the centre and the output pane
    // from the palette's visibility.
    set_palette_shown(!code_page);
    layout_centre_area();
    layout_output_pane();
    project.programmatic_tab_switch = false;
    m_code_editor->grab_focus();
}

// Leaves the code page: remembers how far the current module was scrolled, then makes the designer
// show the window that the module belongs to.
void MainWindow::enter_design_view() {
    Project& project = m_ide.project;
    const QString module = QStringLiteral("代码/") + project.current_code_module_name;
    const QString owner = project.code_tree.attribute(module, QStringLiteral("窗口"));
    // The first visible line goes into the module's node as text, for example 120, and
    // enter_code_view scrolls back to it. A module without a node is skipped.
    if (project.code_tree.exists(module))
        project.code_tree.put_attribute(module, QStringLiteral("位置"), QString::number(m_code_editor->get_first_visible_line()));
    if (select_tree_item) select_tree_item(1, project.current_window_name);
    // The window is loaded again just when the module belongs to another one. The name changes
    // first because the load call is given none.
    if (project.current_window_name != owner) {
        project.current_window_name = owner;
        m_designer_host->load_window_in_designer(0, 0);
    }
}

void MainWindow::enter_code_view() {
    Project& project = m_ide.project;
    if (select_tree_item) select_tree_item(2, project.current_code_module_name);
    // When keep_caret_on_code_view is set, the stored scroll position is left alone, so the editor
    // stays where the code that set the flag has put it.
    if (!m_ide.keep_caret_on_code_view) {
        const QString module = QStringLiteral("代码/") + project.current_code_module_name;
        int line = 0;
        // A module not scrolled before gets the position 0 written to its node and is shown from
        // its first line.
        if (!project.code_tree.has_attribute(module, QStringLiteral("位置"))) {
            if (project.code_tree.exists(module)) project.code_tree.put_attribute(module, QStringLiteral("位置"), QStringLiteral("0"));
        } else {
            line = leading_number(project.code_tree.attribute(module, QStringLiteral("位置")));
        }
        m_code_editor->set_first_visible_line(line);
    }
    m_code_editor->grab_focus();
    // Cleared on each entry, so the request holds for one switch.
    m_ide.keep_caret_on_code_view = false;
}

// ---- the designed window -----------------------------------------------------------------------

DesignerSurfaceView* MainWindow::surface_view() const {
    return findChild<DesignerSurfaceView*>(control::frame_container);
}

DesignSurface* MainWindow::open_design_surface() const {
    // Null until a design surface has been loaded, so callers have to test the result.
    return design_surface_loaded ? m_designer_host->design_surface() : nullptr;
}

// ---- shutdown ------------------------------------------------------------------------------

bool MainWindow::on_main_close() {
    // The questions come before the clean-up, and false keeps the window open. A debug run stopped
    // on the first question stays stopped even if the second one is cancelled.
    Project& project = m_ide.project;
    if (project.project_open) {
        const bool debug_run = m_ide.debug_run_active;
        if (debug_run) {
            if (ask_question(QStringLiteral("工程正在调试运行，是否强制停止？")) != Answer::Yes) return false;
            if (stop_and_uninstall) stop_and_uninstall();
        }
        if (project.project_modified) {
            const Answer a = ask_question(QStringLiteral("是否保存修改？"));
            if (a == Answer::Cancel) return false;
            // Yes lets the window close just after a successful save; a failed save or an unset
            // hook keeps it open with the changes intact.
            if (a == Answer::Yes && !(save_project_for_close && save_project_for_close())) return false;
        }
        // Follows the save question, because after this the project's working files are gone and
        // the user can no longer cancel.
        remove_work_folder(project.project_work_folder);
    }
    shut_down_gdiplus(m_ide.gdiplus_token);
    const auto* build_type = findChild<QComboBox*>(control::build_type_box);
    // An empty box reports -1, which is stored as 0, the same as a missing box.
    save_layout_settings(m_ide.config_path(), m_ide.panes, build_type ? qMax(0, build_type->currentIndex()) : 0);
    if (end_started_tool_processes) end_started_tool_processes();
    if (unregister_hotkeys) unregister_hotkeys();
    // Set last, so a refused close leaves it false and the next attempt asks again.
    closing = true;
    return true;
}

}  // namespace qiv
