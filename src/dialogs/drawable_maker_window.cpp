/*
 * Lets the user design a button or list item background, previews it and exports it as an XML
 * file. Six colour pickers, shared out between two tab pages, hold the colours; the button page
 * adds typed border and corner values. Mouse presses and releases on a preview come back as
 * signals, and the window answers by drawing the shape again in the pressed or normal colour.
 * Export gathers the same inputs into a settings struct, turns it into XML and passes it to
 * export_xml(), which asks for a path and reports the result.
 */
#include "dialogs/drawable_maker_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include "common/widgets/style_colour_picker.h"

namespace qiv {

namespace {

constexpr int kGrey = 0x808080;
// (30, 30) to (230, 100) with the right and bottom edges outside, as Windows draws shapes; a
// 1-pixel outline of this rectangle ends at x 229 and y 99.
const QRect kShapeRect(30, 30, 199, 69);

QLabel* usage_label(QWidget* parent, const char* name, const char* use) {
    auto* label = new QLabel(QStringLiteral("使用说明：\n") + QString::fromUtf8(use), parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setWordWrap(true);
    return label;
}

}  // namespace

// ---- preview -----------------------------------------------------------------------------------

DrawablePreview::DrawablePreview(QWidget* parent) : QWidget(parent), m_picture(264, 128, QImage::Format_RGB32) {
    // The widget is as large as m_picture, so paintEvent can copy it without scaling.
    setFixedSize(264, 128);
    // A new QImage holds undefined pixels; it must be filled before the first paint.
    clear();
}

void DrawablePreview::clear() {
    m_picture.fill(Qt::white);
    update();
}

// Paints over what the picture already holds. An outline thinner than the last one leaves the old
// outer part standing, which is why the refresh methods call clear() first.
void DrawablePreview::draw_shape(int pen_width, int pen_colour, int fill_colour, int corner) {
    QPainter p(&m_picture);
    QPen pen(colour_from_colorref(pen_colour));
    // A negative width counts as 0, and Qt draws a pen of width 0 as a one-pixel line.
    pen.setWidth(qMax(0, pen_width));
    // Keeps the corners of a wide outline pointed; Qt's default join would cut them off.
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(colour_from_colorref(fill_colour));
    // A corner is given as the ellipse's width and height: its radius is half of that.
    if (corner >= 0) p.drawRoundedRect(kShapeRect, corner / 2.0, corner / 2.0);
    else p.drawRect(kShapeRect);
    update();
}

void DrawablePreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

void DrawablePreview::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit pressed();
}

// Qt keeps sending the mouse to the widget that was pressed, so the release arrives even when the
// pointer has left the preview.
void DrawablePreview::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit released();
}

// ---- window ------------------------------------------------------------------------------------

DrawableMakerWindow::DrawableMakerWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Qiv背景图形制作器"));
    setWindowTitle(QStringLiteral("Qiv背景图形制作器"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(488, 327);
    m_prompts = default_tool_dialog_prompts(this);
    // The pickers must exist before the pages are built, because the pages put them into their
    // layouts. By index they are normal, border and pressed for the button, then normal, pressed
    // and border for the list item: the last two roles change places between the pages.
    for (int i = 0; i < 6; ++i) {
        m_colours[i] = new StyleColourPicker(this);
        m_colours[i]->setObjectName(QStringLiteral("颜色选择器%1").arg(i + 1));
    }
    // These are Windows colour values with red in the lowest byte: 0xE3D78C is red 140, green 215,
    // blue 227, a light blue.
    const int defaults[6] = {0x00BB00, kGrey, 0x008000, 0xFFFFFF, 0xE3D78C, kGrey};
    for (int i = 0; i < 6; ++i) m_colours[i]->set_colour(defaults[i]);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("高级选择夹1"));
    pages->addTab(build_button_page(), QStringLiteral("按钮图形"));
    pages->addTab(build_list_item_page(), QStringLiteral("图片列表框图形"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);

    // The first drawing comes last, since it needs the previews and text fields the page builders
    // create.
    draw_button(m_colours[0]->colour());
    draw_list_item(m_colours[3]->colour());
}

QWidget* DrawableMakerWindow::build_button_page() {
    // Made without a parent; the tab widget takes it over in addTab.
    auto* page = new QWidget;
    m_button_preview = new DrawablePreview(page);
    m_button_preview->setObjectName(QStringLiteral("画板1"));
    m_pressed_state = new QCheckBox(QStringLiteral("按下背景色"), page);
    m_pressed_state->setObjectName(QStringLiteral("选择框1"));
    m_pressed_state->setChecked(true);
    // Width and corner stay as text: drawing turns them into numbers each time, and export passes
    // them on as typed.
    m_border_width = new QLineEdit(QStringLiteral("1"), page);
    m_border_width->setObjectName(QStringLiteral("编辑框1"));
    m_corner_radius = new QLineEdit(QStringLiteral("10"), page);
    m_corner_radius->setObjectName(QStringLiteral("编辑框2"));
    QPushButton* refresh = tool_push_button(page, "按钮2", "刷新显示");
    QPushButton* export_button = tool_push_button(page, "按钮1", "导出图形配置文件");
    connect(refresh, &QPushButton::clicked, this, &DrawableMakerWindow::refresh_button_preview);
    connect(export_button, &QPushButton::clicked, this, &DrawableMakerWindow::export_button_drawable);
    connect(m_button_preview, &DrawablePreview::pressed, this, [this] {
        // With the box unticked a press changes nothing; the release still redraws the normal
        // colour.
        if (m_pressed_state->isChecked()) draw_button(m_colours[2]->colour());
    });
    connect(m_button_preview, &DrawablePreview::released, this, [this] { draw_button(m_colours[0]->colour()); });

    auto* settings = new QGridLayout;
    settings->addWidget(new QLabel(QStringLiteral("通常背景色："), page), 0, 0);
    settings->addWidget(m_colours[0], 0, 1);
    settings->addWidget(m_pressed_state, 1, 0);
    settings->addWidget(m_colours[2], 1, 1);
    settings->addWidget(new QLabel(QStringLiteral("边框颜色："), page), 2, 0);
    settings->addWidget(m_colours[1], 2, 1);
    settings->addWidget(new QLabel(QStringLiteral("边框宽度："), page), 3, 0);
    settings->addWidget(m_border_width, 3, 1);
    settings->addWidget(new QLabel(QStringLiteral("边框圆角："), page), 4, 0);
    settings->addWidget(m_corner_radius, 4, 1);
    settings->addWidget(refresh, 5, 0);
    settings->addWidget(export_button, 5, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_button_preview);
    top->addLayout(settings);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(usage_label(page, "标签1",
                                  "将导出的配置文件导入到Qiv的res资源-->drawble图片资源中，即可作为按钮、编辑框、高级菜单等组件的背景图形来使用。"));
    return page;
}

// Works like the button page, but has no switch for the pressed state and no width or corner
// fields, so a press here shows the pressed colour unconditionally.
QWidget* DrawableMakerWindow::build_list_item_page() {
    auto* page = new QWidget;
    m_list_preview = new DrawablePreview(page);
    m_list_preview->setObjectName(QStringLiteral("画板2"));
    QPushButton* refresh = tool_push_button(page, "按钮4", "刷新显示");
    QPushButton* export_button = tool_push_button(page, "按钮3", "导出图形配置文件");
    connect(refresh, &QPushButton::clicked, this, &DrawableMakerWindow::refresh_list_item_preview);
    connect(export_button, &QPushButton::clicked, this, &DrawableMakerWindow::export_list_item_drawable);
    connect(m_list_preview, &DrawablePreview::pressed, this, [this] { draw_list_item(m_colours[4]->colour()); });
    connect(m_list_preview, &DrawablePreview::released, this, [this] { draw_list_item(m_colours[3]->colour()); });

    auto* settings = new QGridLayout;
    settings->addWidget(new QLabel(QStringLiteral("通常颜色："), page), 0, 0);
    settings->addWidget(m_colours[3], 0, 1);
    settings->addWidget(new QLabel(QStringLiteral("按下颜色："), page), 1, 0);
    settings->addWidget(m_colours[4], 1, 1);
    settings->addWidget(new QLabel(QStringLiteral("边框颜色："), page), 2, 0);
    settings->addWidget(m_colours[5], 2, 1);
    settings->addWidget(refresh, 3, 0);
    settings->addWidget(export_button, 3, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_list_preview);
    top->addLayout(settings);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(usage_label(page, "标签6",
                                  "将导出的配置文件导入到Qiv的res资源-->drawble图片资源中，即可作为图片列表框的项目背景图形来使用。"));
    return page;
}

// Width and radius are handed over as raw text, so that button_drawable_check judges what was
// typed and not the number the preview made of it.
ButtonDrawableSettings DrawableMakerWindow::button_settings() const {
    ButtonDrawableSettings s;
    s.normal_colour = m_colours[0]->colour();
    s.border_colour = m_colours[1]->colour();
    s.pressed_colour = m_colours[2]->colour();
    s.pressed_state = m_pressed_state->isChecked();
    s.border_width = m_border_width->text();
    s.corner_radius = m_corner_radius->text();
    return s;
}

ListItemDrawableSettings DrawableMakerWindow::list_item_settings() const {
    // Filled by position: normal, pressed, border.
    return {m_colours[3]->colour(), m_colours[4]->colour(), m_colours[5]->colour()};
}

void DrawableMakerWindow::draw_button(int fill_colour) {
    // Held at 0 or above because draw_shape reads a negative corner as a request for the plain
    // rectangle. The width needs no such step here, as draw_shape limits it itself.
    const int corner = qMax(0, drawable_preview_number(m_corner_radius->text()));
    m_button_preview->draw_shape(drawable_preview_number(m_border_width->text()), m_colours[1]->colour(), fill_colour,
                                 corner);
}

void DrawableMakerWindow::draw_list_item(int fill_colour) {
    // The border is fixed at one pixel, and -1 selects square corners.
    m_list_preview->draw_shape(1, m_colours[5]->colour(), fill_colour, -1);
}

// Changed fields do not redraw the preview by themselves; they show after this runs or at the next
// press or release.
void DrawableMakerWindow::refresh_button_preview() {
    m_button_preview->clear();
    draw_button(m_colours[0]->colour());
}

void DrawableMakerWindow::refresh_list_item_preview() {
    m_list_preview->clear();
    draw_list_item(m_colours[3]->colour());
}

void DrawableMakerWindow::export_button_drawable() {
    const ButtonDrawableSettings s = button_settings();
    // A non-empty text is the reason to stop. It is shown before any file is chosen, so unusable
    // input never reaches the save dialog.
    if (const QString stop = button_drawable_check(s); !stop.isEmpty()) {
        m_prompts.tell(stop, QString());
        return;
    }
    export_xml(button_drawable_xml(s));
}

// Needs no check first: its settings are three picker colours, with nothing typed.
void DrawableMakerWindow::export_list_item_drawable() { export_xml(list_item_drawable_xml(list_item_settings())); }

void DrawableMakerWindow::export_xml(const QString& xml) {
    const QString path =
        m_prompts.choose_save_file(QStringLiteral("导出配置文件"), QStringLiteral("配置文件(*.xml)|*.xml"), QStringLiteral("xml"));
    // An empty path means no file was chosen, and the export ends without a message.
    if (path.isEmpty()) return;
    QString error;
    // On failure the message shows the path together with the text left in error.
    if (write_drawable_file(path, xml, &error))
        m_prompts.tell(QStringLiteral("配置文件导出成功，请将其导入到res资源的drawable图片资源中"), QString());
    else
        m_prompts.tell(QStringLiteral("配置文件导出失败！\n") + path + QStringLiteral("\n") + error, QStringLiteral("错误"));
}

}  // namespace qiv
