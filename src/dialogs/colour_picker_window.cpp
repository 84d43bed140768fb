/*
 * Samples colours with the mouse and shows each sample as a swatch and three copyable texts. Both
 * picture labels send their events through eventFilter(), which hands them to a handler for the
 * eyedropper or for the chart; each keeps its own sampling flag from press to release. The
 * handlers, like the portal's answer, end in show_sample(), the one place that fills the fields.
 * Where the screen cannot be read, a press tries the portal first, then explains the limit once,
 * and later presses sample through read_screen_pixel.
 */
#include "dialogs/colour_picker_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "dialogs/colour_picker_portal.h"
#include "dialogs/colour_picker_texts.h"

namespace qiv {

namespace {

// The label is exactly as large as its picture, so a mouse position in the label is also a pixel
// position in the picture; sample_chart relies on this.
QLabel* picture_box(QWidget* parent, const char* name, const QImage& picture) {
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setPixmap(QPixmap::fromImage(picture));
    box->setFixedSize(picture.size());
    return box;
}

QImage instruction_picture() {
    QImage picture(283, 69, QImage::Format_RGB32);
    picture.fill(QColor(255, 255, 225));
    QPainter p(&picture);
    p.setPen(QColor(128, 128, 128));
    // The pen adds a pixel to the right and below, so 282 by 68 outlines the whole 283 by 69
    // picture.
    p.drawRect(0, 0, 282, 68);
    p.setPen(Qt::black);
    p.drawText(QRect(8, 4, 270, 62), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("1. 在吸管上按下鼠标左键\n2. 移动到目标处即可取得其颜色\n3. 松开鼠标左键完成取色，颜色值随即填入"));
    return picture;
}

}  // namespace

ColourPickerWindow::ColourPickerWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("屏幕取色"));
    setWindowTitle(QStringLiteral("屏幕取色"));
    // Closing deletes the window, so it must be created with new, and a pointer kept elsewhere
    // dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(390, 295);
    m_prompts = default_tool_dialog_prompts(this);
    read_screen_pixel = &ColourPickerWindow::read_pixel;
    screen_readable = platform_reads_other_windows(QGuiApplication::platformName());
    // Wrapped in a function so that the session bus is not touched until a press first needs the
    // portal.
    portal_bus = [] { return QDBusConnection::sessionBus(); };

    m_eyedropper = picture_box(this, "取色_光标", eyedropper_picture(true));
    m_chart_picture = colour_chart_picture();
    m_chart = picture_box(this, "色块", m_chart_picture);
    m_colour = new QLabel(this);
    m_colour->setObjectName(QStringLiteral("标签_颜色"));
    m_colour->setFixedSize(280, 32);
    m_colour->setAutoFillBackground(true);
    m_colour->setFrameShape(QFrame::Box);
    // Plain labels have no signals for press, move and release, so the window watches their events
    // instead.
    m_eyedropper->installEventFilter(this);
    m_chart->installEventFilter(this);
    // Without tracking, moves reach the chart only while a button is held.
    m_chart->setMouseTracking(false);

    auto* grid = new QGridLayout;
    // Builds one row of the grid and returns its edit. The copy button reads the edit when
    // clicked, so it copies what stands there then, including changes typed by hand.
    const auto field = [this, grid](int row, const char* label, const char* name, const char* button) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromUtf8(name));
        auto* copy = new QPushButton(QStringLiteral("复制"), this);
        copy->setObjectName(QString::fromUtf8(button));
        connect(copy, &QPushButton::clicked, this, [edit] { QGuiApplication::clipboard()->setText(edit->text()); });
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(copy, row, 2);
        return edit;
    };
    m_qiv = field(0, "Qiv格式：", "取色_Qiv", "按钮1");
    m_rgb = field(1, "RGB格式：", "取色_RGB", "按钮2");
    m_decimal = field(2, "十进制：", "取色_十进制", "按钮3");
    QLabel* instructions = picture_box(this, "图片框1", instruction_picture());

    auto* right = new QVBoxLayout;
    right->addWidget(m_colour);
    right->addLayout(grid);
    right->addStretch();
    right->addWidget(instructions);
    auto* left = new QVBoxLayout;
    left->addWidget(m_eyedropper);
    left->addWidget(m_chart);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(left);
    layout->addLayout(right, 1);
}

// The swatch gets its colour through the palette's Window role, which shows because the label
// fills its own background. Only red, green and blue are taken over, so any transparency in the
// sample is dropped.
void ColourPickerWindow::show_sample(const QColor& colour) {
    const PickedColourTexts texts = picked_colour_texts(colour.red(), colour.green(), colour.blue());
    QPalette palette = m_colour->palette();
    palette.setColor(QPalette::Window, QColor(colour.red(), colour.green(), colour.blue()));
    m_colour->setPalette(palette);
    m_decimal->setText(texts.decimal);
    m_rgb->setText(texts.rgb);
    m_qiv->setText(texts.qiv);
}

bool ColourPickerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_eyedropper) return eyedropper_event(event);
    if (watched == m_chart) return chart_event(event);
    return QWidget::eventFilter(watched, event);
}

bool ColourPickerWindow::eyedropper_event(QEvent* event) {
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    // The filter sees paint, enter and other events too; false lets the label handle them as
    // usual.
    if (!mouse) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton) return false;
        // True means the press is used up, by the portal or by the message, and no sampling begins
        // here.
        if (!screen_readable && pick_through_portal()) return true;
        // The dropper leaves its box and becomes the pointer; the mouse stays with the box
        // wherever it goes until the button comes up.
        m_eyedropper->setPixmap(QPixmap::fromImage(eyedropper_picture(false)));
        m_eyedropper_sampling = true;
        m_eyedropper->setCursor(eyedropper_cursor());
        QCoreApplication::processEvents();
        m_eyedropper->grabMouse(eyedropper_cursor());
        return true;
    case QEvent::MouseMove:
        if (m_eyedropper_sampling) sample_screen(mouse->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        // After a press that went to the portal no sampling is on, so its release passes through
        // and no mouse grab is given back.
        if (mouse->button() != Qt::LeftButton || !m_eyedropper_sampling) return false;
        m_eyedropper_sampling = false;
        m_eyedropper->releaseMouse();
        m_eyedropper->unsetCursor();
        m_eyedropper->setPixmap(QPixmap::fromImage(eyedropper_picture(true)));
        return true;
    default: return false;
    }
}

// Returns true when the press has been dealt with, and false when the caller should sample by
// itself. The portal object is made at the first need and then reused as a child of this window.
bool ColourPickerWindow::pick_through_portal() {
    if (!m_portal && portal_bus) {
        m_portal = new PortalColourPick(portal_bus(), this);
        connect(m_portal, &PortalColourPick::picked, this, &ColourPickerWindow::show_sample);
    }
    // The portal's own picker takes the pointer from here; its answer fills the fields.
    if (m_portal && (m_portal->waiting() || m_portal->start())) return true;
    if (m_told_platform) return false;  // later presses pick within Qiv's own windows
    // Said once, before any capture, so the message box gets the mouse.
    m_told_platform = true;
    if (m_prompts.tell)
        m_prompts.tell(QStringLiteral("此桌面环境不允许读取其他程序窗口的颜色，只能在Qiv的窗口中取色。"), QStringLiteral("提示"));
    return true;
}

bool ColourPickerWindow::chart_event(QEvent* event) {
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton) return false;
        m_chart_sampling = true;
        // Sampling at the press makes a plain click enough; a drag goes on from there.
        sample_chart(mouse->position().toPoint());
        return true;
    case QEvent::MouseMove:
        if (m_chart_sampling) sample_chart(mouse->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) m_chart_sampling = false;
        return true;
    default: return false;
    }
}

void ColourPickerWindow::sample_chart(const QPoint& local) {
    // The chart shows its picture unscaled: the pixel under the pointer is the picture's.
    if (m_chart_picture.rect().contains(local)) show_sample(m_chart_picture.pixelColor(local));
}

void ColourPickerWindow::sample_screen(const QPoint& global) {
    if (!read_screen_pixel) return;
    // No colour at this point leaves the previous sample in the fields.
    if (const std::optional<QColor> colour = read_screen_pixel(global)) show_sample(*colour);
}

// Tries the screen first, then the program's own window under the point. Each failure falls
// through to the next way, and nullopt comes only when both fail.
std::optional<QColor> ColourPickerWindow::read_pixel(const QPoint& global) {
    if (platform_reads_other_windows(QGuiApplication::platformName())) {
        // Null when the point lies on no screen, for example in a gap between monitors.
        if (QScreen* screen = QGuiApplication::screenAt(global)) {
            // The grab counts from the screen's own corner: with a screen starting at (1920, 0),
            // the global point (2000, 50) becomes (80, 50).
            const QPoint at = global - screen->geometry().topLeft();
            const QImage pixel = screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
            if (!pixel.isNull() && pixel.width() >= 1 && pixel.height() >= 1) return pixel.pixelColor(0, 0);
        }
    }
    // Where the screen cannot be read, Qiv's own windows still can.
    if (QWidget* under = QApplication::widgetAt(global)) {
        QWidget* top = under->window();
        const QImage shot = top->grab().toImage();
        // The grabbed image is in device pixels: at a ratio of 2, the window point (10, 20) is
        // image pixel (20, 40).
        const QPoint at = top->mapFromGlobal(global) * shot.devicePixelRatio();
        if (shot.rect().contains(at)) return shot.pixelColor(at);
    }
    return std::nullopt;
}

QImage ColourPickerWindow::colour_chart_picture() {
    // Hues from top to bottom; from white on the left through the full colour to black.
    QImage chart(80, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y) {
        // Integer steps from hue 0 at y 0 through 180 at y 100 to 359 at y 199, the highest hue
        // fromHsv takes.
        const QColor hue = QColor::fromHsv(y * 359 / 199, 255, 255);
        for (int x = 0; x < 80; ++x) {
            QColor c;
            if (x < 40) {
                // t runs from 0 at x 0 (white) to 1 at x 39 (the full hue); each channel falls
                // from 1 towards the hue's own value.
                const double t = x / 39.0;
                c = QColor::fromRgbF(1 - t * (1 - hue.redF()), 1 - t * (1 - hue.greenF()), 1 - t * (1 - hue.blueF()));
            } else {
                // t starts again at 0 for x 40, so the full hue fills two columns, and reaches 1
                // at x 79, which is black.
                const double t = (x - 40) / 39.0;
                c = QColor::fromRgbF(hue.redF() * (1 - t), hue.greenF() * (1 - t), hue.blueF() * (1 - t));
            }
            chart.setPixelColor(x, y, c);
        }
    }
    return chart;
}

namespace {
// The dropper with its tip at (8, 22): the glass tube towards the upper right and the bulb.
void draw_dropper(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 230, 255));
    p.drawPolygon(QPolygonF({QPointF(8, 22), QPointF(9, 18), QPointF(18, 9), QPointF(21, 12), QPointF(12, 21)}));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QRectF(18, 4, 8, 8));
}
}  // namespace

QImage ColourPickerWindow::eyedropper_picture(bool at_rest) {
    QImage picture(32, 32, QImage::Format_RGB888);
    picture.fill(QColor(240, 240, 240));
    QPainter p(&picture);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, 31, 31);
    // Left out while the dropper is in use, so only the framed empty box remains.
    if (at_rest) draw_dropper(p);
    return picture;
}

QCursor ColourPickerWindow::eyedropper_cursor() {
    QPixmap pointer(32, 32);
    pointer.fill(Qt::transparent);
    QPainter p(&pointer);
    draw_dropper(p);
    // Painting must be finished before the pixmap is handed to the cursor.
    p.end();
    // The hot spot is the tip drawn by draw_dropper; if the shape moves, these numbers must move
    // with it, or samples come from beside the visible tip.
    return QCursor(pointer, 8, 22);
}

}  // namespace qiv
