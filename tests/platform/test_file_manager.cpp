/*
 * Checks that showing a file selects it through the desktop's file manager service where one
 * answers, opens its folder otherwise, and reports failure when the folder cannot be opened
 * either. The set-up makes one file in a temporary folder, points the session bus address at
 * nothing and starts a private dbus-daemon whose address later tests share. Tests without a bus
 * pass a dead connection; those that need a service register a fake one on the private bus and are
 * skipped if the daemon gave no address.
 */
#include "common/shell_helpers.h"
#include "platform/file_manager.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace qiv;

// A stand-in for the desktop's file manager service.
class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    bool refuse = false;
    QStringList shown;

public slots:
    // Called over D-Bus under the interface named in the class info, so the slot's name and
    // argument types are part of the protocol.
    void ShowItems(const QStringList& uris, const QString& startup_id)
    {
        Q_UNUSED(startup_id);
        if (refuse) {
            // The error takes the place of the normal reply, so the caller sees a failed call and
            // nothing is recorded.
            sendErrorReply(QDBusError::Failed, "cannot show");
            return;
        }
        shown += uris;
    }
};

// Records the folders the desktop is asked to open.
class FolderRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // setUrlHandler finds this by name through the meta-object, so it must stay a slot that takes
    // one QUrl.
    void open(const QUrl& url) { opened.append(url); }
};

class TestFileManager : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void without_a_bus_the_folder_is_opened();
    void failed_folder_opening_is_reported();
    void show_file_in_explorer_falls_back_without_a_session_bus();
    void file_manager_selects_the_file();
    void refused_request_falls_back_to_the_folder();

private:
    QProcess m_bus_daemon;
    QString m_bus_address;
    QTemporaryDir m_folder;
    QString m_file;
};

void TestFileManager::initTestCase()
{
    // No desktop session: the session bus address leads nowhere.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/qiv-test-bus");
    m_file = m_folder.filePath("调试版_我的应用.apk");
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));

    // A private bus for the tests that need a file manager service.
    m_bus_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    // --nofork keeps the daemon as this child, so it can be killed later, and --print-address=1
    // sends its address to standard output. If either wait runs out the address stays empty, which
    // is what the bus tests look at before they skip.
    if (m_bus_daemon.waitForStarted(5000) && m_bus_daemon.waitForReadyRead(5000))
        m_bus_address = QString::fromUtf8(m_bus_daemon.readLine()).trimmed();
}

void TestFileManager::cleanupTestCase()
{
    if (m_bus_daemon.state() != QProcess::NotRunning) {
        m_bus_daemon.kill();
        m_bus_daemon.waitForFinished();
    }
}

void TestFileManager::without_a_bus_the_folder_is_opened()
{
    const QDBusConnection none = QDBusConnection::connectToBus("unix:path=/nonexistent/none", "none");
    QVERIFY(!none.isConnected());
    QList<QUrl> opened;
    const auto outcome = platform::show_in_file_manager(m_file, none, [&](const QUrl& folder) {
        opened.append(folder);
        return true;
    });
    QCOMPARE(outcome, platform::ShowOutcome::FolderOpened);
    // One entry proves the opener ran once, and it got the folder rather than the file.
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(m_folder.path())});
}

void TestFileManager::failed_folder_opening_is_reported()
{
    const QDBusConnection none = QDBusConnection::connectToBus("unix:path=/nonexistent/none", "none");
    QCOMPARE(platform::show_in_file_manager(m_file, none, [](const QUrl&) { return false; }),
             platform::ShowOutcome::Failed);
    // With no opener given at all the outcome is Failed as well, not a crash.
    QCOMPARE(platform::show_in_file_manager(m_file, none, {}), platform::ShowOutcome::Failed);
}

void TestFileManager::show_file_in_explorer_falls_back_without_a_session_bus()
{
    FolderRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    const bool accepted = show_file_in_explorer(m_file);
    // The handler holds for the whole process, so it goes before the checks, which leave the
    // function at once when they fail.
    QDesktopServices::unsetUrlHandler("file");
    QVERIFY(accepted);
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(m_folder.path())});
}

void TestFileManager::file_manager_selects_the_file()
{
    if (m_bus_address.isEmpty())
        QSKIP("no dbus-daemon to run a private bus");
    // This one connection both offers the service and makes the call.
    QDBusConnection bus = QDBusConnection::connectToBus(m_bus_address, "select");
    QVERIFY(bus.isConnected());
    FakeFileManager service;
    // The object is exported before the name is taken, so whoever finds the name also finds the
    // object.
    QVERIFY(bus.registerObject("/org/freedesktop/FileManager1", &service, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService("org.freedesktop.FileManager1"));

    bool folder_opened = false;
    const auto outcome = platform::show_in_file_manager(m_file, bus, [&](const QUrl&) {
        folder_opened = true;
        return true;
    });
    // Qt keeps a named connection open after this variable is gone, so the service name has to be
    // given back here, ahead of any check that may return early.
    bus.unregisterService("org.freedesktop.FileManager1");
    QCOMPARE(outcome, platform::ShowOutcome::Selected);
    QVERIFY(!folder_opened);
    // The file's own URI, with the Chinese name percent-encoded as the service expects.
    QCOMPARE(service.shown, QStringList{QUrl::fromLocalFile(m_file).toString(QUrl::FullyEncoded)});
    QVERIFY(service.shown.first().startsWith("file:///"));
    // 调 is U+8C03, in UTF-8 the bytes E8 B0 83, hence this piece of the URI.
    QVERIFY(service.shown.first().contains("%E8%B0%83"));
}

void TestFileManager::refused_request_falls_back_to_the_folder()
{
    if (m_bus_address.isEmpty())
        QSKIP("no dbus-daemon to run a private bus");
    QDBusConnection bus = QDBusConnection::connectToBus(m_bus_address, "refuse");
    FakeFileManager service;
    service.refuse = true;
    QVERIFY(bus.registerObject("/org/freedesktop/FileManager1", &service, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService("org.freedesktop.FileManager1"));
    QList<QUrl> opened;
    const auto outcome = platform::show_in_file_manager(m_file, bus, [&](const QUrl& folder) {
        opened.append(folder);
        return true;
    });
    bus.unregisterService("org.freedesktop.FileManager1");
    QCOMPARE(outcome, platform::ShowOutcome::FolderOpened);
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(m_folder.path())});

    // No service on the bus at all.
    opened.clear();
    // A third connection name gives a separate connection. The service name was released above, so
    // nobody on this bus answers to it.
    QDBusConnection empty = QDBusConnection::connectToBus(m_bus_address, "empty");
    QCOMPARE(platform::show_in_file_manager(m_file, empty, [&](const QUrl& folder) {
                 opened.append(folder);
                 return true;
             }),
             platform::ShowOutcome::FolderOpened);
    QCOMPARE(opened.size(), 1);
}

QTEST_MAIN(TestFileManager)
#include "test_file_manager.moc"
