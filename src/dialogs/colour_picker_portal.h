#pragma once
#include <QColor>
#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>
#include <optional>

namespace qiv {

// Where no program may read the screen (Wayland), the desktop portal lets the user pick a
// colour anywhere: org.freedesktop.portal.Screenshot.PickColor, answered by the Response
// signal of the request it returns.
class PortalColourPick : public QObject {
    Q_OBJECT
public:
    explicit PortalColourPick(const QDBusConnection& bus, QObject* parent = nullptr);
    // Asks the portal; false when there is none to ask (no bus, no portal, a refusal).
    bool start();
    bool waiting() const { return !m_request.isEmpty(); }

signals:
    void picked(const QColor& colour);  // not sent when the pick ends without a colour

private slots:
    void on_response(uint response, const QVariantMap& results);

private:
    void stop_listening();

    QDBusConnection m_bus;
    QString m_request;  // object path of the request being answered
    int m_count = 0;
};

// The colour of a Response's results: "color" as three doubles 0 to 1.
std::optional<QColor> portal_colour(const QVariantMap& results);

}  // namespace qiv
