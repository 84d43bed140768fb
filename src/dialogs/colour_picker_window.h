#pragma once
#include <QColor>
#include <QDBusConnection>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "dialogs/tool_dialog_prompts.h"

class QLabel;
class QLineEdit;

namespace qiv {

class PortalColourPick;

// The tool window "屏幕取色": the eyedropper 取色_光标 samples the screen pixel under the
// pointer while its button is held (the mouse is captured, so the pointer may leave the
// window), the colour chart 色块 samples its own colours, and the three forms of the last
// sample can be copied.
class ColourPickerWindow : public QWidget {
    Q_OBJECT
public:
    explicit ColourPickerWindow(QWidget* parent = nullptr);

    // The pixel at a global point: the screen's where the platform lets us read it, else
    // Qiv's own window under the point; nothing elsewhere. Replaceable for tests.
    std::function<std::optional<QColor>(const QPoint& global)> read_screen_pixel;
    // Whether other programs' pixels can be read; where not, the eyedropper asks the desktop
    // portal on this bus, and says plainly when there is none.
    bool screen_readable = true;
    std::function<QDBusConnection()> portal_bus;
    void set_prompts(ToolDialogPrompts prompts) { m_prompts = std::move(prompts); }

    // Fills the colour label and the three fields.
    void show_sample(const QColor& colour);
    bool sampling() const { return m_eyedropper_sampling; }

    static QImage colour_chart_picture();
    static QImage eyedropper_picture(bool at_rest);
    static QCursor eyedropper_cursor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool eyedropper_event(QEvent* event);
    bool pick_through_portal();
    bool chart_event(QEvent* event);
    void sample_chart(const QPoint& local);
    void sample_screen(const QPoint& global);
    static std::optional<QColor> read_pixel(const QPoint& global);

    ToolDialogPrompts m_prompts;
    QLabel* m_eyedropper = nullptr;
    QLabel* m_chart = nullptr;
    QLabel* m_colour = nullptr;
    QLineEdit* m_qiv = nullptr;
    QLineEdit* m_rgb = nullptr;
    QLineEdit* m_decimal = nullptr;
    QImage m_chart_picture;
    bool m_eyedropper_sampling = false;
    bool m_chart_sampling = false;
    bool m_told_platform = false;
    PortalColourPick* m_portal = nullptr;
};

}  // namespace qiv
