#include "common/widgets/image_list.h"

#include <QFile>
#include <atomic>

namespace qiv {

struct ImageList::Data {
    quintptr id = 0;
    QSize size;
    QList<QPixmap> images;
};

namespace {
quintptr next_list_id() {
    static std::atomic<quintptr> counter{0};
    return ++counter;
}

QImage apply_mask(QImage image, ImageList::ColourValue mask, bool masked) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (!masked) return image;
    const QRgb key = qRgb(mask & 0xFF, (mask >> 8) & 0xFF, (mask >> 16) & 0xFF);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == (key | 0xFF000000u)) line[x] = 0;
    }
    return image;
}
}  // namespace

quintptr ImageList::create(int width, int height) {
    if (d && d->id > 0) return d->id;
    d = std::make_shared<Data>();
    d->id = next_list_id();
    d->size = QSize(width, height);
    return d->id;
}

bool ImageList::destroy_list() {
    const bool had = d && d->id > 0;
    d.reset();
    return had;
}

quintptr ImageList::handle() const { return d ? d->id : 0; }
int ImageList::count() const { return d ? int(d->images.size()) : 0; }
QSize ImageList::image_size() const { return d ? d->size : QSize(); }

QPixmap ImageList::pixmap(int index) const {
    if (!d || index < 0 || index >= d->images.size()) return {};
    return d->images[index];
}

QIcon ImageList::icon(int index) const {
    const QPixmap p = pixmap(index);
    return p.isNull() ? QIcon() : QIcon(p);
}

int ImageList::add_image(const QImage& image, ColourValue mask, bool masked) {
    if (!d || d->id == 0 || image.isNull()) return -1;
    const QImage clean = apply_mask(image, mask, masked);
    const int first = int(d->images.size());
    const QSize cell = d->size;
    // A strip as wide as several cells adds one image per cell, as image lists do.
    if (clean.height() == cell.height() && clean.width() > cell.width() && clean.width() % cell.width() == 0) {
        for (int x = 0; x < clean.width(); x += cell.width())
            d->images.append(QPixmap::fromImage(clean.copy(x, 0, cell.width(), cell.height())));
        return first;
    }
    const QImage fitted = clean.size() == cell ? clean : clean.scaled(cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    d->images.append(QPixmap::fromImage(fitted));
    return first;
}

int ImageList::add_from_file(const QString& path, int type, ColourValue mask, bool masked) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    QImage image = QImage::fromData(bytes, type == 1 ? "ICO" : nullptr);
    if (image.isNull()) return -1;
    // An icon carries its own transparency.
    return add_image(image, mask, type == 1 ? false : masked);
}

int ImageList::add_from_bmp_bytes(const QByteArray& bmp, ColourValue mask, bool masked) {
    // A BMP file image: 14-byte file header and 40-byte info header at least.
    if (bmp.size() < 54 || !bmp.startsWith("BM")) return -1;
    const QImage image = QImage::fromData(bmp, "BMP");
    if (image.isNull()) return -1;
    return add_image(image, mask, masked);
}

}  // namespace qiv
