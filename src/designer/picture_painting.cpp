#include "designer/picture_painting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCache>

namespace qiv {

namespace {

const QString kResourcePrefix = QStringLiteral("R.");

// The path of a name under a folder of the working folder, or the empty text when the name is
// absolute or its cleaned path leaves the working folder. Names written on Windows may use "\".
QString inside_work_folder(const QString& work_folder, const QString& sub_folder, const QString& name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(relative)
        || (relative.size() > 1 && relative.at(1) == QLatin1Char(':')))
        return {};
    const QString root = QDir::cleanPath(work_folder);
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + sub_folder + QLatin1Char('/') + relative);
    if (!path.startsWith(root + QLatin1Char('/')))
        return {};
    return path;
}

bool has_two_dots(const QString& name)
{
    return name.indexOf(QLatin1Char('.')) != name.lastIndexOf(QLatin1Char('.'));
}

QString find_resource_picture(const QString& work_folder, const QString& stem)
{
    static const char* const kCandidates[][2] = {
        {"res/drawable", ".9.png"},
        {"res/drawable", ".png"},
        {"res/drawable-hdpi", ".9.png"},
        {"res/drawable-hdpi", ".png"},
    };
    for (const auto& candidate : kCandidates) {
        const QString path = inside_work_folder(work_folder, QString::fromLatin1(candidate[0]),
                                                stem + QString::fromLatin1(candidate[1]));
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

}  // namespace

QString find_design_picture_file(const QString& work_folder, const QString& picture_name)
{
    if (picture_name.isEmpty())
        return {};
    if (!has_two_dots(picture_name) && picture_name.startsWith(kResourcePrefix))
        return find_resource_picture(work_folder, picture_name.mid(kResourcePrefix.size()));
    return find_asset_picture_file(work_folder, picture_name);
}

QString find_asset_picture_file(const QString& work_folder, const QString& picture_name)
{
    return inside_work_folder(work_folder, QStringLiteral("assets"), picture_name);
}

QByteArray read_picture_bytes(const QString& path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage decoded_picture(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    // Keyed by the bytes themselves, so that a changed picture is decoded anew; the cost of an
    // entry is its size in kilobytes, up to 16 MB in all.
    static QCache<QByteArray, QImage> cache(16 * 1024);
    if (const QImage* hit = cache.object(bytes))
        return *hit;
    auto* image = new QImage(QImage::fromData(bytes));
    const QImage result = *image;
    cache.insert(bytes, image, qMax<qsizetype>(1, image->sizeInBytes() / 1024));
    return result;
}

}  // namespace qiv
