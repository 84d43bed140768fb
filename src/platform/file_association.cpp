/*
 * Registers the program's file types with a Linux desktop by writing files under the user's data
 * folder: a MIME package, two desktop entries, icons and templates for the New menu. The texts are
 * built from one table of types, and the MIME name ties the files together. Each file is written
 * only when its content differs, and the desktop's databases are refreshed only when something was
 * written, so a repeated run with nothing changed leaves the disk alone.
 */
#include "platform/file_association.h"
#include "common/file_write.h"
#include "common/process_runner.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

namespace qiv {

namespace {

struct FileType {
    const char* mime;
    const char* pattern;
    const char16_t* comment;
    const char* icon_file;  // in the program folder's icons folder
    bool shell_new;
};

// The order matters: rows 0 and 1 give the types of the two desktop entries, and a row's position
// picks its colour in drawn_icon, which has three.
const FileType kTypes[] = {
    {"application/x-qiv-project", "*.qiv", u"Qiv工程", "project.png", true},
    {"application/x-qiv-library-project", "*.qtp", u"Qiv类库工程", "libproject.png", true},
    {"application/x-qiv-library", "*.qtb", u"Qiv类库", "qivlib.png", false},
};

// Turns application/x-qiv-project into application-x-qiv-project. The MIME package, the desktop
// entries and the icon files must all use this same name, or the icon is not found.
QString icon_name(const char* mime) { return QString::fromLatin1(mime).replace(QLatin1Char('/'), QLatin1Char('-')); }

// Writes bytes when the file's content differs; false when the file could not be made so.
bool write_if_different(const QString& data_home, const QString& relative, const QByteArray& bytes,
                        FileAssociationResult& result) {
    const QString path = data_home + QLatin1Char('/') + relative;
    QFile current(path);
    // An absent file fails to open and so differs even from empty bytes, which lets the empty
    // templates be created.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return true;
    current.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    if (!write_file_atomically(path, bytes))
        return false;
    result.written << relative;
    return true;
}

// The table's texts go in unescaped, so they must not hold characters such as & or <.
QByteArray mime_package() {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const FileType& t : kTypes) {
        xml += "  <mime-type type=\"" + QByteArray(t.mime) + "\">\n";
        xml += "    <comment>" + QString::fromUtf16(t.comment).toUtf8() + "</comment>\n";
        xml += "    <sub-class-of type=\"application/zip\"/>\n";
        xml += "    <icon name=\"" + icon_name(t.mime).toUtf8() + "\"/>\n";
        xml += "    <glob pattern=\"" + QByteArray(t.pattern) + "\"/>\n";
        xml += "  </mime-type>\n";
    }
    xml += "</mime-info>\n";
    return xml;
}

QByteArray desktop_entry(const QString& name, const QString& program, const char* mime, const char* icon) {
    // The values are put in by one arg call, so a program path that contains %1 is not itself
    // filled in.
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nIcon=%3\n"
                                  "MimeType=%4;\nTerminal=false\nCategories=Development;IDE;\n")
                       .arg(name, desktop_exec_line(program), icon_name(icon), QString::fromLatin1(mime));
    return text.toUtf8();
}

QByteArray drawn_icon(int index) {
    static const QRgb colours[] = {qRgb(58, 168, 92), qRgb(74, 144, 226), qRgb(230, 126, 34)};
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Draws a sheet 32 wide and 38 high: white for the top 6 rows and 4 columns at each side, the
    // type's colour elsewhere. The rest stays transparent.
    for (int y = 6; y < 44; ++y)
        for (int x = 8; x < 40; ++x)
            image.setPixel(x, y, (y < 12 || x < 12 || x > 35) ? qRgba(255, 255, 255, 255) : colours[index] | 0xFF000000u);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray icon_bytes(const QString& program_folder, const FileType& t, int index) {
    QFile file(program_folder + QStringLiteral("/icons/") + QLatin1String(t.icon_file));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // A file that does not decode as an image is passed over for the drawn icon.
        if (!QImage::fromData(bytes).isNull())
            return bytes;
    }
    return drawn_icon(index);
}

// A tool that is not installed is skipped. The others run detached, so their outcome does not
// reach the caller's result.
void refresh_desktop_databases(const QString& data_home) {
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (!mime.isEmpty())
        start_detached({mime, {data_home + QStringLiteral("/mime")}});
    const QString desktop = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!desktop.isEmpty())
        start_detached({desktop, {data_home + QStringLiteral("/applications")}});
}

}  // namespace

QString xdg_data_home() {
    const QString env = qEnvironmentVariable("XDG_DATA_HOME");
    if (!env.isEmpty() && QDir::isAbsolutePath(env))
        return QDir::cleanPath(env);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString desktop_exec_line(const QString& program) {
    QString quoted = program;
    // The backslash must come first, or those added before the other characters would be doubled.
    // A $ in the path becomes \$. The %f stays outside the quotes, where the desktop replaces it
    // with the opened file.
    for (const char* c : {"\\", "\"", "`", "$"})
        quoted.replace(QLatin1String(c), QStringLiteral("\\") + QLatin1String(c));
    return QLatin1Char('"') + quoted + QStringLiteral("\" %f");
}

FileAssociationResult register_file_associations(const QString& data_home, const QString& program_folder,
                                                 const QString& qiv_program, const QString& libsmith_program) {
    FileAssociationResult r;
    // A failure is noted but does not stop the files that follow.
    auto put = [&](const QString& relative, const QByteArray& bytes) {
        if (!write_if_different(data_home, relative, bytes, r))
            r.ok = false;
    };
    put(QStringLiteral("mime/packages/qiv.xml"), mime_package());
    put(QStringLiteral("applications/qiv.desktop"),
        desktop_entry(QStringLiteral("Qiv"), qiv_program, kTypes[0].mime, kTypes[0].mime));
    put(QStringLiteral("applications/qiv-libsmith.desktop"),
        desktop_entry(QStringLiteral("Qivlibsmith"), libsmith_program, kTypes[1].mime, kTypes[1].mime));
    int index = 0;
    for (const FileType& t : kTypes) {
        put(QStringLiteral("icons/hicolor/48x48/mimetypes/") + icon_name(t.mime) + QStringLiteral(".png"),
            icon_bytes(program_folder, t, index++));
        if (!t.shell_new)
            continue;
        // The New menu's template: an empty file, which the programs take as "start a new
        // project at this path".
        const QString comment = QString::fromUtf16(t.comment);
        // Dropping the * of the pattern leaves the ending: Qiv工程 and *.qiv give Qiv工程.qiv.
        const QString file_name = comment + QString::fromLatin1(t.pattern).mid(1);
        put(QStringLiteral("templates/.source/") + file_name, QByteArray());
        put(QStringLiteral("templates/") + comment + QStringLiteral(".desktop"),
            QStringLiteral("[Desktop Entry]\nType=Link\nName=%1\nURL=.source/%2\nIcon=%3\n")
                .arg(comment, file_name, icon_name(t.mime)).toUtf8());
    }
    // Comes last, so that the tools find the new files in place.
    if (!r.written.isEmpty())
        refresh_desktop_databases(data_home);
    return r;
}

bool qiv_association_names_program(const QString& data_home, const QString& qiv_program) {
    QFile file(data_home + QStringLiteral("/applications/qiv.desktop"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Built by the same function that wrote the entry, so the lines match exactly; a program that
    // has moved gives another line and the answer is false.
    const QString wanted = QStringLiteral("Exec=") + desktop_exec_line(qiv_program);
    for (const QByteArray& line : file.readAll().split('\n'))
        if (QString::fromUtf8(line).trimmed() == wanted)
            return true;
    return false;
}

}  // namespace qiv
