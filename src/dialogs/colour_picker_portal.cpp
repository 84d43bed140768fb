/*
 * Picks a colour by asking the desktop portal over D-Bus and taking its answer from a signal.
 * start() subscribes to the Response of a request path and then sends the call; on_response()
 * later ends the subscription, has portal_colour() unpack the result and emits picked. m_request
 * ties these steps together: it holds the path listened to, and while it is set no second pick can
 * begin.
 */
#include "dialogs/colour_picker_portal.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace qiv {

namespace {
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
constexpr int kCallTimeoutMs = 5000;
}  // namespace

PortalColourPick::PortalColourPick(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus) {}

bool PortalColourPick::start() {
    // A second start during an open pick would overwrite m_request and lose track of the first
    // subscription.
    if (!m_bus.isConnected() || waiting()) return false;
    // The request's path is known before the call from our token, so the answer cannot come
    // before we listen for it.
    const QString token = QStringLiteral("qiv_colour_%1").arg(++m_count);
    // The unique name :1.42 becomes 1_42, so the first pick listens at
    // /org/freedesktop/portal/desktop/request/1_42/qiv_colour_1.
    QString sender = m_bus.baseService();
    sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0).replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString expected = kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    m_request = expected;
    m_bus.connect(QString(), m_request, kRequestInterface, QStringLiteral("Response"), this,
                  SLOT(on_response(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("PickColor"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    // Events are processed while waiting: a quick answer may already have come and gone.
    const QDBusMessage reply = m_bus.call(call, QDBus::BlockWithGui, kCallTimeoutMs);
    // A timeout also arrives as an error message; dropping the early subscription makes waiting()
    // false again.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        stop_listening();
        return false;
    }
    // Older portals name the request themselves.
    const QString path = reply.arguments().first().value<QDBusObjectPath>().path();
    // An empty m_request means on_response already ran during the call; subscribing again would
    // wait for a signal that has passed.
    if (m_request == expected && !path.isEmpty() && path != expected) {
        stop_listening();
        m_request = path;
        m_bus.connect(QString(), m_request, kRequestInterface, QStringLiteral("Response"), this,
                      SLOT(on_response(uint, QVariantMap)));
    }
    return true;
}

void PortalColourPick::stop_listening() {
    if (m_request.isEmpty()) return;
    m_bus.disconnect(QString(), m_request, kRequestInterface, QStringLiteral("Response"), this,
                     SLOT(on_response(uint, QVariantMap)));
    m_request.clear();
}

void PortalColourPick::on_response(uint response, const QVariantMap& results) {
    // Done before picked is emitted, so a receiver may start the next pick at once.
    stop_listening();
    const std::optional<QColor> colour = response == 0 ? portal_colour(results) : std::nullopt;
    if (colour) emit picked(*colour);
}

std::optional<QColor> portal_colour(const QVariantMap& results) {
    const QVariant value = results.value(QStringLiteral("color"));
    // A missing entry gives an invalid QVariant and ends here; the signature check then keeps the
    // reads below off any other layout.
    if (!value.canConvert<QDBusArgument>()) return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)")) return std::nullopt;
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    // Rounds, then clamps: 0.5 gives 128, while 1.0 gives 255.5, cut to 255.
    const auto byte = [](double v) { return qBound(0, int(v * 255 + 0.5), 255); };
    return QColor(byte(red), byte(green), byte(blue));
}

}  // namespace qiv
