/*
 * Tests the colour picker window: the text forms of a colour, sampling by dragging the eyedropper
 * or the chart, the copy buttons, and the choice between reading the screen and asking the desktop
 * portal. Mouse events go straight to the widgets, and a replaceable read_screen_pixel supplies
 * the colours, so most tests do not depend on what the screen shows. For the portal, a private
 * D-Bus daemon is started once for the whole run, and a fake portal on it answers over one named
 * connection while the window calls over another. The portal tests share that daemon, so each
 * gives up its connections at the end.
 */
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QProcess>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dialogs/colour_picker_portal.h"
#include "dialogs/colour_picker_texts.h"
#include "dialogs/colour_picker_window.h"

using namespace qiv;

// The colour of a portal's answer: three doubles from 0 to 1.
struct PortalRgb {
    double red = 0, green = 0, blue = 0;
};
// The metatype and both stream operators are needed before the type can be registered with QtDBus
// and carried inside a QVariant.
Q_DECLARE_METATYPE(PortalRgb)
QDBusArgument& operator<<(QDBusArgument& a, const PortalRgb& c) {
    // The begin and end calls wrap the three doubles in one D-Bus structure; without them they
    // would be sent as three separate values.
    a.beginStructure();
    a << c.red << c.green << c.blue;
    a.endStructure();
    return a;
}
// Reads the parts in the order they were written, as the structure carries no field names.
const QDBusArgument& operator>>(const QDBusArgument& a, PortalRgb& c) {
    a.beginStructure();
    a >> c.red >> c.green >> c.blue;
    a.endStructure();
    return a;
}

// A stand-in for the desktop portal's colour picking: it answers each request on its own
// request path with the colour (or the answer code) it is given.
class FakeScreenshotPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    explicit FakeScreenshotPortal(QDBusConnection bus) : m_bus(bus) {}
    // Unsigned because the response's first argument is a D-Bus uint32; 0 reports a pick and 1 a
    // cancelled one.
    uint answer = 0;
    PortalRgb colour;
    int requests = 0;
    int delay_ms = 0;  // 0: at once, perhaps while the caller still waits for the call

public slots:
    QDBusObjectPath PickColor(const QString&, const QVariantMap& options) {
        ++requests;
        // The request path is built from the caller's unique bus name without its colon and with
        // dots turned into underscores, followed by the caller's token. A caller named :1.5 with
        // the token t gets a path ending in 1_5/t, which it can work out for itself and listen on
        // before it calls.
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') +
                             options.value(QStringLiteral("handle_token")).toString();
        // The timer sends the response from the event loop after this slot has returned. The
        // lambda captures this, so answer and colour are read when the timer fires, not when the
        // request came in.
        QTimer::singleShot(delay_ms, this, [this, path] {
            QDBusMessage response =
                QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            // Wrapping the colour in a QVariant makes it a variant inside the options map, under
            // the key the window looks up.
            response << answer << QVariantMap{{QStringLiteral("color"), QVariant::fromValue(colour)}};
            m_bus.send(response);
        });
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection m_bus;
};

namespace {

// The object name is UTF-8 source text and must match a line edit in the window, since the result
// of the lookup is used without a check.
QString field(const ColourPickerWindow& w, const char* name) {
    return w.findChild<QLineEdit*>(QString::fromUtf8(name))->text();
}

QStringList fields(const ColourPickerWindow& w) {
    return {field(w, "取色_Qiv"), field(w, "取色_RGB"), field(w, "取色_十进制")};
}

// A move with the left button held, as the captured box receives it.
void drag_to(QWidget* box, const QPoint& global) {
    // A move event names no button that changed, so the held left button appears only in the set
    // of buttons. The local position may lie far outside the box, as it does while the mouse is
    // captured.
    QMouseEvent move(QEvent::MouseMove, QPointF(box->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
}

}  // namespace

class TestColourPicker : public QObject {
    Q_OBJECT
private slots:
    void texts_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("white") << 255 << 255 << 255 << QStringList{"&HFFFFFFFF", "255,255,255", "16777215"};
        QTest::newRow("black") << 0 << 0 << 0 << QStringList{"&HFF000000", "0,0,0", "0"};
        QTest::newRow("red") << 255 << 0 << 0 << QStringList{"&HFFFF0000", "255,0,0", "255"};
        // The decimal form has red in the lowest byte: 255 * 65536 is 16711680 for pure blue,
        // while pure red is just 255. The hexadecimal form runs the other way, with red before
        // green and blue after a leading FF.
        QTest::newRow("blue") << 0 << 0 << 255 << QStringList{"&HFF0000FF", "0,0,255", "16711680"};
        // 171 * 65536 + 52 * 256 + 18 = 11219986, which would come out differently if any two
        // channels were swapped.
        QTest::newRow("mixed") << 0x12 << 0x34 << 0xAB << QStringList{"&HFF1234AB", "18,52,171", "11219986"};
    }
    void texts() {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(QStringList, expected);
        const PickedColourTexts t = picked_colour_texts(red, green, blue);
        QCOMPARE((QStringList{t.qiv, t.rgb, t.decimal}), expected);
    }

    // Dragging the eyedropper samples every pixel the pointer passes, wherever it is; the
    // release ends sampling and the last sample stays.
    void eyedropper_samples_the_screen() {
        // One row of three pixels plays the screen. Each pixel has a different colour, so a missed
        // or repeated sample shows in the fields.
        QImage screen(3, 1, QImage::Format_RGB32);
        screen.setPixelColor(0, 0, QColor(255, 255, 255));
        screen.setPixelColor(1, 0, QColor(0, 0, 255));
        screen.setPixelColor(2, 0, QColor(0x80, 0x40, 0x01));
        ColourPickerWindow w;
        // The window is a local variable, so it must not delete itself when it is closed.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.read_screen_pixel = [&screen](const QPoint& global) -> std::optional<QColor> {
            // Global position 5001,5000 maps to pixel 1,0. Points off the image give no colour, as
            // an unreadable place on the screen does.
            const QPoint at(global.x() - 5000, global.y() - 5000);  // far outside the window
            if (!screen.rect().contains(at)) return std::nullopt;
            return screen.pixelColor(at);
        };
        w.show();
        auto* dropper = w.findChild<QLabel*>(QStringLiteral("取色_光标"));
        // Kept to check that the press changes the picture in the box and the release puts it
        // back.
        const QImage rest = dropper->pixmap().toImage();
        QTest::mousePress(dropper, Qt::LeftButton, {}, QPoint(16, 16));
        QVERIFY(w.sampling());
        QVERIFY(dropper->pixmap().toImage() != rest);  // the dropper has left its box
        // The hot spot is the point of the cursor picture that marks the sampled pixel.
        QCOMPARE(dropper->cursor().hotSpot(), QPoint(8, 22));
        QVERIFY(fields(w) == (QStringList{"", "", ""}));  // the press itself takes no sample
        drag_to(dropper, QPoint(5000, 5000));
        QCOMPARE(fields(w), (QStringList{"&HFFFFFFFF", "255,255,255", "16777215"}));
        drag_to(dropper, QPoint(5001, 5000));
        QCOMPARE(fields(w), (QStringList{"&HFF0000FF", "0,0,255", "16711680"}));
        drag_to(dropper, QPoint(5002, 5000));
        // 1 * 65536 + 64 * 256 + 128 = 82048.
        QCOMPARE(fields(w), (QStringList{"&HFF804001", "128,64,1", "82048"}));
        const QColor shown = w.findChild<QLabel*>(QStringLiteral("标签_颜色"))->palette().color(QPalette::Window);
        QCOMPARE(shown, QColor(0x80, 0x40, 0x01));
        drag_to(dropper, QPoint(9000, 9000));  // nothing readable there: the sample stays
        QCOMPARE(field(w, "取色_十进制"), QStringLiteral("82048"));
        QTest::mouseRelease(dropper, Qt::LeftButton, {}, QPoint(400, 400));
        QVERIFY(!w.sampling());
        QCOMPARE(dropper->pixmap().toImage(), rest);
        // The event still claims a held left button, so it is the window's own sampling state that
        // has to stop it.
        drag_to(dropper, QPoint(5000, 5000));  // after the release moves sample nothing
        QCOMPARE(field(w, "取色_十进制"), QStringLiteral("82048"));
    }

    // The chart samples while its button is held.
    void chart_samples_its_colours() {
        ColourPickerWindow w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // The reader finds nothing anywhere, so the colours that reach the fields can only come
        // from the chart's own picture.
        w.read_screen_pixel = [](const QPoint&) -> std::optional<QColor> { return std::nullopt; };
        w.show();
        auto* chart = w.findChild<QLabel*>(QStringLiteral("色块"));
        QCOMPARE(chart->size(), QSize(80, 200));
        const QImage picture = ColourPickerWindow::colour_chart_picture();
        // Gives the three texts expected for a point of the chart, taken from the same picture the
        // widget shows, so the test need not repeat how the picture is painted.
        const auto texts_at = [&picture](const QPoint& p) {
            const QColor c = picture.pixelColor(p);
            const PickedColourTexts t = picked_colour_texts(c.red(), c.green(), c.blue());
            return QStringList{t.qiv, t.rgb, t.decimal};
        };
        QCOMPARE(texts_at(QPoint(0, 0)), (QStringList{"&HFFFFFFFF", "255,255,255", "16777215"}));
        QCOMPARE(texts_at(QPoint(79, 100)), (QStringList{"&HFF000000", "0,0,0", "0"}));
        // On the chart the press itself takes a sample, unlike a press on the eyedropper.
        QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(39, 0));
        QCOMPARE(fields(w), (QStringList{"&HFFFF0000", "255,0,0", "255"}));
        drag_to(chart, chart->mapToGlobal(QPoint(20, 150)));
        QCOMPARE(fields(w), texts_at(QPoint(20, 150)));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(20, 150));
        // The top left corner is white, so a sample taken after the release would change the
        // fields.
        drag_to(chart, chart->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(fields(w), texts_at(QPoint(20, 150)));
    }

    // Each copy button puts its field's text, edited or not, on the clipboard.
    void copy_buttons() {
        ColourPickerWindow w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // Fills all three fields without any mouse event.
        w.show_sample(QColor(1, 2, 3));
        // An edit of one field must reach the clipboard and leave the others alone: the third
        // button still copies 3 * 65536 + 2 * 256 + 1 = 197121.
        w.findChild<QLineEdit*>(QStringLiteral("取色_RGB"))->setText(QStringLiteral("9,9,9"));
        const std::pair<const char*, QString> buttons[] = {
            {"按钮1", QStringLiteral("&HFF010203")}, {"按钮2", QStringLiteral("9,9,9")}, {"按钮3", QStringLiteral("197121")}};
        for (const auto& [button, text] : buttons) {
            w.findChild<QPushButton*>(QString::fromUtf8(button))->click();
            QCOMPARE(QGuiApplication::clipboard()->text(), text);
        }
    }

    // The reader the window starts with finds the pixels of Qiv's own windows.
    void default_reader_reads_own_windows() {
        QWidget target;
        // Filling the background from the palette gives the widget one flat colour, so the exact
        // pixel that is read does not matter.
        target.setAutoFillBackground(true);
        QPalette palette = target.palette();
        palette.setColor(QPalette::Window, QColor(12, 200, 34));
        target.setPalette(palette);
        target.setGeometry(100, 100, 60, 40);
        target.show();
        // Until the window is exposed there may be nothing painted to read.
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        ColourPickerWindow w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(w.read_screen_pixel);
        QVERIFY(w.portal_bus);
        // The point is the middle of the 60 by 40 target, well away from its edges.
        const std::optional<QColor> c = w.read_screen_pixel(target.mapToGlobal(QPoint(30, 20)));
        QVERIFY(c);
        QCOMPARE(*c, QColor(12, 200, 34));
    }

    // QtTest calls this once before the first test. The daemon prints its address on standard
    // output, where the first line is read as the address for later connections. With --nofork it
    // remains the process that QProcess started, so that cleanupTestCase can stop it.
    void initTestCase() {
        qDBusRegisterMetaType<PortalRgb>();
        m_bus_daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        QVERIFY2(m_bus_daemon.waitForStarted(5000) && m_bus_daemon.waitForReadyRead(5000), "dbus-daemon did not start");
        m_bus_address = QString::fromUtf8(m_bus_daemon.readLine()).trimmed();
    }
    void cleanupTestCase() {
        m_bus_daemon.kill();
        m_bus_daemon.waitForFinished();
    }

    // Where the screen cannot be read, the eyedropper's press asks the portal, whose answer
    // fills the fields; a cancelled pick changes nothing.
    void portal_pick() {
        // The name tells connections to one bus apart within this process. The window gets its own
        // under another name, so caller and portal are separate peers on the bus.
        QDBusConnection service = QDBusConnection::connectToBus(m_bus_address, QStringLiteral("portal"));
        FakeScreenshotPortal portal(service);
        portal.colour = {1.0, 0.2, 0.0};
        // The object and its slots have to be exported before the service name is taken, or a
        // caller could find the name with nothing behind it.
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal, QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        ColourPickerWindow w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QStringList told;
        ToolDialogPrompts prompts;
        prompts.tell = [&told](const QString& text, const QString&) { told << text; };
        w.set_prompts(prompts);
        // Set by hand, so the portal route is tested on any platform the tests run on.
        w.screen_readable = false;
        const QString address = m_bus_address;
        w.portal_bus = [address] { return QDBusConnection::connectToBus(address, QStringLiteral("picker")); };
        w.show();
        auto* dropper = w.findChild<QLabel*>(QStringLiteral("取色_光标"));
        QTest::mousePress(dropper, Qt::LeftButton, {}, QPoint(16, 16));
        QVERIFY(!w.sampling());  // the portal's picker has the pointer, not the box
        // The answer arrives through the event loop, so the comparison is retried. The portal's
        // 0.2 becomes 0.2 * 255 = 51, and 51 * 256 + 255 = 13311.
        QTRY_COMPARE(fields(w), (QStringList{"&HFFFF3300", "255,51,0", "13311"}));
        QTest::mouseRelease(dropper, Qt::LeftButton, {}, QPoint(16, 16));
        portal.answer = 1;  // the user cancelled, after a while
        // The delay keeps the request open long enough for another press to fall inside it.
        portal.delay_ms = 100;
        portal.colour = {0, 0, 1};
        QTest::mousePress(dropper, Qt::LeftButton, {}, QPoint(16, 16));
        QTest::mouseRelease(dropper, Qt::LeftButton, {}, QPoint(16, 16));
        QCOMPARE(portal.requests, 2);
        QTest::mousePress(dropper, Qt::LeftButton, {}, QPoint(16, 16));  // still waiting: no second request
        QTest::mouseRelease(dropper, Qt::LeftButton, {}, QPoint(16, 16));
        QCOMPARE(portal.requests, 2);
        // Waits well past the 100 ms delay, so the cancelled answer has arrived and its blue would
        // show if it were used.
        QTest::qWait(300);
        QCOMPARE(fields(w), (QStringList{"&HFFFF3300", "255,51,0", "13311"}));
        // Each answer, quick or late, ends its request: the next press asks again.
        for (const int delay : {0, 100, 0}) {
            portal.answer = 0;
            portal.delay_ms = delay;
            // The colour alternates between black and blue, so every round changes the field and
            // the retried comparison cannot pass on the text of the round before.
            portal.colour = {0, 0, delay ? 1.0 : 0.0};
            const int before = portal.requests;
            QTest::mousePress(dropper, Qt::LeftButton, {}, QPoint(16, 16));
            QTest::mouseRelease(dropper, Qt::LeftButton, {}, QPoint(16, 16));
            QCOMPARE(portal.requests, before + 1);
            QTRY_COMPARE(field(w, "取色_RGB"), delay ? QStringLiteral("0,0,255") : QStringLiteral("0,0,0"));
        }
        QVERIFY(told.isEmpty());
        // The next test uses the same daemon and expects nobody to own this name.
        service.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("picker"));
    }

    // Without a portal the window says once that it picks only within Qiv; later presses do.
    void no_portal() {
        ColourPickerWindow w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QStringList told;
        ToolDialogPrompts prompts;
        prompts.tell = [&told](const QString& text, const QString& title) { told << title + ": " + text; };
        w.set_prompts(prompts);
        w.screen_readable = false;
        const QString address = m_bus_address;
        // This connection reaches a working bus on which no portal service is registered, so the
        // request fails although the bus itself answers.
        w.portal_bus = [address] { return QDBusConnection::connectToBus(address, QStringLiteral("empty")); };
        // A fixed colour at any position lets the later drag be recognised without a real screen.
        w.read_screen_pixel = [](const QPoint&) -> std::optional<QColor> { return QColor(1, 2, 3); };
        w.show();
        auto* dropper = w.findChild<QLabel*>(QStringLiteral("取色_光标"));
        QTest::mousePress(dropper, Qt::LeftButton, {}, QPoint(16, 16));
        QCOMPARE(told, QStringList{"提示: 此桌面环境不允许读取其他程序窗口的颜色，只能在Qiv的窗口中取色。"});
        // The press that discovers the missing portal only shows the message; sampling begins with
        // the next one.
        QVERIFY(!w.sampling());
        QTest::mouseRelease(dropper, Qt::LeftButton, {}, QPoint(16, 16));
        QTest::mousePress(dropper, Qt::LeftButton, {}, QPoint(16, 16));
        QVERIFY(w.sampling());
        // Within Qiv's own window the replaced reader is asked again, although screen_readable is
        // still false.
        drag_to(dropper, dropper->mapToGlobal(QPoint(5, 5)));
        QCOMPARE(field(w, "取色_RGB"), QStringLiteral("1,2,3"));
        QTest::mouseRelease(dropper, Qt::LeftButton, {}, QPoint(16, 16));
        // The second press did not repeat the message.
        QCOMPARE(told.size(), 1);
        QDBusConnection::disconnectFromBus(QStringLiteral("empty"));
    }

    void platforms_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("reads");
        QTest::newRow("x11") << QString("xcb") << true;
        QTest::newRow("wayland") << QString("wayland") << false;
        // Variants of the Wayland platform name count as Wayland too, so a comparison with the
        // plain name alone would not be enough.
        QTest::newRow("wayland egl") << QString("wayland-egl") << false;
        QTest::newRow("windows") << QString("windows") << true;
    }
    void platforms() {
        QFETCH(QString, platform);
        QFETCH(bool, reads);
        QCOMPARE(platform_reads_other_windows(platform), reads);
    }

private:
    // A member, because the daemon has to run from initTestCase until cleanupTestCase, across the
    // tests in between.
    QProcess m_bus_daemon;
    QString m_bus_address;
};

QTEST_MAIN(TestColourPicker)
#include "test_colour_picker.moc"
