/*
 * Gets a file in front of the user in two stages: a D-Bus request that selects it, then, if no
 * normal reply comes, opening the folder that holds it. The bus and the folder opener are
 * parameters of the three-argument overload, so both stages can run without a real desktop.
 * show_file_in_explorer folds the three outcomes into a bool, in which an opened folder counts as
 * success even though nothing is selected.
 */
#include "platform/file_manager.h"

#include "common/shell_helpers.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace qiv::platform {
namespace {

constexpr int service_timeout_ms = 5000;

}  // namespace

bool ask_file_manager_to_select(const QDBusConnection& bus, const QString& path)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The service is another process with its own working directory, so a relative path would mean
    // nothing to it.
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    // ShowItems takes an array of URIs and then a startup id; both arguments must be there for the
    // signature to match.
    call << QStringList{uri} << QString();
    // The window keeps painting while a file manager that has to be started first gets ready.
    const QDBusMessage reply = bus.call(call, QDBus::BlockWithGui, service_timeout_ms);
    // An error or a timeout arrives as an ErrorMessage, which sends the caller on to the folder.
    return reply.type() == QDBusMessage::ReplyMessage;
}

ShowOutcome show_in_file_manager(const QString& path, const QDBusConnection& bus,
                                 const FolderOpener& open_folder)
{
    if (ask_file_manager_to_select(bus, path))
        return ShowOutcome::Selected;
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    if (open_folder && open_folder(folder))
        return ShowOutcome::FolderOpened;
    return ShowOutcome::Failed;
}

ShowOutcome show_in_file_manager(const QString& path)
{
    return show_in_file_manager(path, QDBusConnection::sessionBus(),
                                [](const QUrl& folder) { return QDesktopServices::openUrl(folder); });
}

}  // namespace qiv::platform

namespace qiv {

bool show_file_in_explorer(const QString& path)
{
    return platform::show_in_file_manager(path) != platform::ShowOutcome::Failed;
}

}  // namespace qiv
