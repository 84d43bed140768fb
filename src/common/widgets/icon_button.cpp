/*
 * Takes over the painting of push buttons that carry an icon. Installing one stores a marker and a
 * draw state as dynamic properties on the button and adds an event filter. The filter turns
 * pointer and enabling events into states and answers paint events with draw_icon_button instead
 * of the button's own painting. Setting a state requests a repaint, which reads the state back and
 * asks place_icon_button where the icon and text go.
 */
#include "common/widgets/icon_button.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <memory>

namespace qiv {

namespace {
const char* const kInstalled = "ButtonIcon_Proc";
const char* const kState = "ButtonIcon_DrawState";
const char* const kText1 = "ButtonIcon_TextColor1";
const char* const kText2 = "ButtonIcon_TextColor2";

class IconButtonFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // install_icon_button puts the filter on push buttons only, so the cast needs no check.
        auto* b = static_cast<QPushButton*>(watched);
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter p(b);
            draw_icon_button(b, &p);
            // Returning true keeps the button from painting over this drawing; the other events
            // return false and still reach it.
            return true;
        }
        case QEvent::Enter: set_icon_button_state(b, icon_button_hot); break;
        case QEvent::Leave: set_icon_button_state(b, icon_button_normal); break;
        case QEvent::MouseButtonPress: deferred(b, icon_button_pressed); break;
        case QEvent::MouseButtonRelease:
            // The next state is chosen now and set later: pressed turns to hot, anything else to
            // normal.
            deferred(b, get_icon_button_state(b) == icon_button_pressed ? icon_button_hot : icon_button_normal);
            break;
        case QEvent::EnabledChange:
            set_icon_button_state(b, b->isEnabled() ? icon_button_normal : icon_button_disabled);
            break;
        default: break;
        }
        return false;
    }

private:
    // The button handles the press first; the state follows it.
    static void deferred(QPushButton* b, int state) {
        // With b as the context object, the queued call is dropped if the button is destroyed
        // before it runs.
        QMetaObject::invokeMethod(b, [b, state] { set_icon_button_state(b, state); }, Qt::QueuedConnection);
    }
};
}  // namespace

// The marker counts by being present; its value is not looked at.
bool is_icon_button(const QPushButton* button) { return button && button->property(kInstalled).isValid(); }

void install_icon_button(QPushButton* b) {
    if (!b || is_icon_button(b)) return;
    b->setProperty(kInstalled, true);
    b->setProperty(kText1, -1);
    b->setProperty(kText2, -1);
    b->setProperty(kState, b->isEnabled() ? icon_button_normal : icon_button_disabled);
    // The filter is a child of the button and is destroyed with it.
    b->installEventFilter(new IconButtonFilter(b));
    b->update();
}

void apply_icon_buttons(QWidget* widget) {
    if (!widget) return;
    auto* b = qobject_cast<QPushButton*>(widget);
    // Comparing the meta-object leaves out subclasses that declare their own, which qobject_cast
    // alone would let through.
    if (b && b->metaObject() == &QPushButton::staticMetaObject && !b->icon().isNull()) install_icon_button(b);
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child)) apply_icon_buttons(w);
}

void set_icon_button_state(QPushButton* b, int state) {
    if (!b) return;
    b->setProperty(kState, state);
    b->update();
}

// A button that was never installed has no such property and reads as 0, the same as
// icon_button_normal.
int get_icon_button_state(const QPushButton* b) { return b ? b->property(kState).toInt() : 0; }

void draw_icon_button(QPushButton* b, QPainter* painter) {
    if (!b) return;
    std::unique_ptr<QPainter> own;
    // own keeps a painter made here alive until the function returns; one passed in stays the
    // caller's to end.
    if (!painter) painter = (own = std::make_unique<QPainter>(b)).get();
    const int S = get_icon_button_state(b);
    QStyleOptionButton frame;
    frame.initFrom(b);
    frame.features = QStyleOptionButton::None;
    // initFrom takes hover and focus from the live widget. They are cleared so that the hover and
    // pressed looks follow the stored state and no focus flag reaches the style.
    frame.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus);
    frame.state |= QStyle::State_Raised;
    if (S == icon_button_hot) frame.state |= QStyle::State_MouseOver;
    if (S == icon_button_pressed) frame.state = (frame.state | QStyle::State_Sunken) & ~QStyle::State_Raised;
    if (S == icon_button_disabled) frame.state &= ~QStyle::State_Enabled;
    painter->fillRect(b->rect(), b->palette().button());
    // Draws only the frame; the style's label, which would add a second icon and text, is left
    // out.
    b->style()->drawControl(QStyle::CE_PushButtonBevel, &frame, painter, b);

    const QString text = b->text();
    const QFontMetrics fm(b->font());
    const int TW = text.isEmpty() ? 0 : fm.horizontalAdvance(text);
    const int TH = fm.height();
    const QSize is = b->iconSize();
    const IconButtonPlacement at =
        place_icon_button(b->width(), b->height(), TW, TH, is.width(), is.height(), !b->icon().isNull(), S);
    const bool disabled = S == icon_button_disabled;
    painter->drawPixmap(at.icon, b->icon().pixmap(is, disabled ? QIcon::Disabled : QIcon::Normal));
    if (text.isEmpty()) return;
    painter->setFont(b->font());
    const QRect box(at.text, QSize(TW, TH));
    if (disabled) {  // embossed: a light copy one pixel down-right under the grey text
        painter->setPen(b->palette().color(QPalette::Light));
        painter->drawText(box.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text);
        painter->setPen(b->palette().color(QPalette::Disabled, QPalette::ButtonText));
    } else {
        // Naming the Active group keeps the text colour the same when the window is not the active
        // one.
        painter->setPen(b->palette().color(QPalette::Active, QPalette::ButtonText));
    }
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text);
}

QFont create_default_button_font() {
    QFont font(QStringLiteral("宋体"));
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC")});
    // A size in pixels, unlike one in points, does not change with the screen's resolution
    // setting.
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace qiv
