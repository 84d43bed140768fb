// bench_startup's floor: a plain Qt Widgets program (linked with Qt Widgets alone) showing what
// Qiv's first window shows, with the same font set-up, stopped at its first paint: the menu
// bar's nine menus, the toolbar's 18 buttons with their pictures, two separators and the
// build-type combo, the pane captions with their hide buttons, the tabs of the project,
// designer and output panes, the project tree (its root and nine groups, with pictures), the
// welcome page (its links, two buttons and title), the output box and the status bar.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdlib>

#include "bench_first_paint.h"
#include "shell/application_font.h"

namespace {

// The fonts as Qiv sets them up: the style's font with the CJK families behind it, and the
// 12-pixel 宋体 family list for push buttons.
void set_up_fonts() {
    QApplication::setFont(qiv::application_font(QApplication::font()));
    QFont button(QStringLiteral("宋体"));
    button.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                        QStringLiteral("Noto Sans CJK SC")});
    button.setPixelSize(12);
    QApplication::setFont(qiv::with_installed_families(button), "QPushButton");
}

// A 22-pixel picture of a few painted shapes, as each toolbar button shows.
QIcon picture(int i) {
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3a, 0x4a, 0x5c), 1.6));
    p.setBrush(QColor::fromHsv(i * 37 % 360, 160, 220));
    p.drawRoundedRect(QRectF(3, 3, 16, 16), 2, 2);
    p.drawLine(QPointF(6, 9), QPointF(16, 9));
    return QIcon(pm);
}

// A 16-pixel square of one colour, as each project tree row shows.
QIcon small_picture(int i) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv(i * 41 % 360, 150, 200));
    p.drawRoundedRect(QRectF(2, 2, 12, 12), 2, 2);
    return QIcon(pm);
}

QWidget* pane(const QString& caption, QWidget* body) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* head = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("  ") + caption);
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::StyledPanel);
    head->addWidget(label, 1);
    head->addWidget(new QLabel(QStringLiteral("隐藏")));
    auto* hide = new QToolButton;
    hide->setAutoRaise(true);
    hide->setIcon(picture(99));
    hide->setIconSize(QSize(11, 11));
    head->addWidget(hide);
    column->addLayout(head);
    column->addWidget(body, 1);
    return box;
}

QTabWidget* tabs(const QStringList& pages, QWidget* first) {
    auto* t = new QTabWidget;
    t->addTab(first, pages.first());
    for (qsizetype i = 1; i < pages.size(); ++i) t->addTab(new QWidget, pages[i]);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qiv"));
    set_up_fonts();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Qiv"));
    for (const char* menu : {"文件(&F)", "编辑(&E)", "搜索(&S)", "视图(&V)", "编译(&C)", "工具(&T)", "设置(&U)", "帮助(&H)", "插件(&P)"})
        window.menuBar()->addMenu(QString::fromUtf8(menu));

    auto* client = new QWidget;
    auto* rows = new QVBoxLayout(client);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QHBoxLayout;
    for (int i = 0; i < 18; ++i) {
        if (i == 4 || i == 10) {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            toolbar->addWidget(line);
        }
        auto* b = new QToolButton;
        b->setAutoRaise(true);
        b->setIcon(picture(i));
        b->setIconSize(QSize(22, 22));
        b->setFixedSize(33, 33);
        b->setEnabled(i < 2 || i == 9 || i > 9);
        toolbar->addWidget(b);
        if (i == 6) {
            auto* type = new QComboBox;
            type->addItems({QStringLiteral("调试版(Debug)"), QStringLiteral("发布版(Release)")});
            toolbar->addWidget(type);
        }
    }
    toolbar->addStretch(1);
    rows->addLayout(toolbar);

    // The project tree: its root and the nine groups, each with a small picture.
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("工程数据")});
    root->setIcon(0, small_picture(0));
    int n = 1;
    for (const char* group : {"窗口", "代码", "资源", "设置", "模块", "引入", "接口", "线程", "服务"})
        (new QTreeWidgetItem(root, {QString::fromUtf8(group)}))->setIcon(0, small_picture(n++));
    tree->expandAll();
    tree->setCurrentItem(root);
    auto* left = new QVBoxLayout;
    left->addWidget(pane(QStringLiteral("属性区"), tabs({QStringLiteral("类库"), QStringLiteral("工程"), QStringLiteral("属性")}, tree)), 1);
    left->addWidget(new QLabel);

    // The welcome page: the links and buttons at the top, the title in the middle.
    auto* welcome = new QWidget;
    welcome->setAutoFillBackground(true);
    welcome->setBackgroundRole(QPalette::Base);
    auto* page = new QVBoxLayout(welcome);
    auto* links = new QGridLayout;
    links->addWidget(new QLabel(QStringLiteral("Qiv官方论坛：")), 0, 0);
    links->addWidget(new QLabel(QStringLiteral("Qiv官方贴吧：")), 1, 0);
    links->addWidget(new QLabel(QStringLiteral("<a href='https://tieba.baidu.com/f?&kw=qiv'>https://tieba.baidu.com/f?&amp;kw=qiv</a>")), 1, 1);
    links->addWidget(new QLabel(QStringLiteral("Qiv官方QQ群：")), 2, 0);
    links->addWidget(new QPushButton(QStringLiteral("加入QQ群")), 2, 1, Qt::AlignLeft);
    links->addWidget(new QLabel(QStringLiteral("Qiv技术人员：")), 3, 0);
    links->addWidget(new QPushButton(QStringLiteral("技术二")), 3, 1, Qt::AlignLeft);
    links->setColumnStretch(2, 1);
    page->addLayout(links);
    auto* title = new QLabel(QStringLiteral("<div style='color:#1f4e8c;font-size:40px;font-weight:bold'>Qiv</div>"
                                            "<div style='color:#555;font-size:14px'>安卓应用开发环境</div>"));
    title->setAlignment(Qt::AlignCenter);
    page->addWidget(title, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(tabs({QStringLiteral("欢迎  ")}, welcome), 3);
    auto* output = new QPlainTextEdit;
    output->setReadOnly(true);
    right->addWidget(pane(QStringLiteral("输出区"), tabs({QStringLiteral("提示信息"), QStringLiteral("输出内容"), QStringLiteral("搜索结果1"),
                                                        QStringLiteral("搜索结果2"), QStringLiteral("加密队列")}, output)), 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addLayout(right, 4);
    rows->addLayout(middle, 1);
    window.setCentralWidget(client);
    for (int part = 1; part <= 3; ++part) {
        auto* label = new QLabel(part == 1 ? QStringLiteral("版本：5.0") : QString());
        label->setMinimumWidth(part == 3 ? 260 : 140);
        window.statusBar()->addWidget(label, part == 3 ? 1 : 0);
    }
    window.resize(1024, 768);
    window.show();
    window.installEventFilter(new FirstPaint);
    const int rc = app.exec();
    std::printf("objects %d\n", loaded_objects());
    // QIV_BENCH_GRAB=file.png keeps a picture of the window, to compare the two sides by eye.
    if (const QString grab = qEnvironmentVariable("QIV_BENCH_GRAB"); !grab.isEmpty()) window.grab().save(grab);
    std::fflush(stdout);
    std::_Exit(rc);
}
