/*
 * Keeps cell-sized pictures behind a shared pointer, so a picture added or drawn through one copy
 * of a list shows in its copies. Added images are masked first and then cut or scaled to the cell.
 * A deferred picture holds its index with a null pixmap until pixmap() runs its maker; icon() puts
 * that off further by handing out an engine that calls pixmap() when it needs the picture. Adding
 * fails until create() has run.
 */
#include "common/widgets/image_list.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <atomic>

namespace qiv {

// images has an entry for every index handed out; while deferred holds an index too, its entry in
// images is a null pixmap.
struct ImageList::Data {
    quintptr id = 0;
    QSize size;
    QList<QPixmap> images;
    // Pictures not drawn yet, by index: their makers and masks.
    struct Deferred {
        std::function<QImage()> make;
        ColourValue mask = 0;
        bool masked = false;
    };
    QHash<int, Deferred> deferred;
};

namespace {
// Counts from 1, so 0 can mean that there is no list; the counter is atomic so that two threads
// cannot draw the same id.
quintptr next_list_id() {
    static std::atomic<quintptr> counter{0};
    return ++counter;
}

// The conversion comes even without a mask. A null image stays null, which pixmap() tests for.
QImage apply_mask(QImage image, ImageList::ColourValue mask, bool masked) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (!masked) return image;
    // The mask has red lowest and QRgb has blue lowest, so the bytes swap: mask 0xFF8000 (red 0,
    // green 0x80, blue 0xFF) gives the key 0xFF0080FF. Alpha is left out of the comparison below.
    const QRgb key = qRgb(mask & 0xFF, (mask >> 8) & 0xFF, (mask >> 16) & 0xFF);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == (key | 0xFF000000u)) line[x] = 0;
    }
    return image;
}

QImage fit_to_cell(const QImage& image, const QSize& cell) {
    return image.size() == cell ? image : image.scaled(cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    // Drops this object's share alone: copies, and icons still to be drawn, keep the old pictures
    // alive.
    d.reset();
    return had;
}

quintptr ImageList::handle() const { return d ? d->id : 0; }
int ImageList::count() const { return d ? int(d->images.size()) : 0; }
QSize ImageList::image_size() const { return d ? d->size : QSize(); }

// Const, yet it may draw: the change lies in the shared Data, so the other copies find the picture
// ready.
QPixmap ImageList::pixmap(int index) const {
    if (!d || index < 0 || index >= d->images.size()) return {};
    if (const auto it = d->deferred.constFind(index); it != d->deferred.cend()) {
        // Copied out because the erase destroys the entry. Erasing before the maker runs means it
        // runs once, even if it fails; the index then keeps its null pixmap.
        const Data::Deferred made = *it;
        d->deferred.erase(it);
        const QImage clean = apply_mask(made.make(), made.mask, made.masked);
        if (!clean.isNull()) d->images[index] = QPixmap::fromImage(fit_to_cell(clean, d->size));
    }
    return d->images[index];
}

namespace {
// The icon of a picture not drawn yet: it answers sizes as the icon of a cell-sized picture
// does and draws the picture at its first paint.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const ImageList& list, int index) : m_list(list), m_index(index) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return made().pixmap(size, mode, state); }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return made().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // A cell is shrunk to fit but not enlarged: 32x16 asked for at 16x16 answers 16x8, asked
        // for at 64x64 it stays 32x16. Nothing is drawn for the answer.
        QSize cell = m_list.image_size();
        if (cell.width() > size.width() || cell.height() > size.height()) cell.scale(size, Qt::KeepAspectRatio);
        return cell;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_list.image_size()}; }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    QIcon made() {
        if (m_icon.isNull()) m_icon = QIcon(m_list.pixmap(m_index));
        return m_icon;
    }
    // A copy that shares the pictures, so the icon can still be drawn after the list it came from
    // is destroyed.
    ImageList m_list;
    int m_index;
    QIcon m_icon;
};
}  // namespace

QIcon ImageList::icon(int index) const {
    // Asking pixmap() here would draw the picture at once. Once it is drawn, later calls give a
    // plain icon.
    if (d && d->deferred.contains(index)) return QIcon(new DeferredIconEngine(*this, index));
    const QPixmap p = pixmap(index);
    return p.isNull() ? QIcon() : QIcon(p);
}

int ImageList::add_deferred(std::function<QImage()> make, ColourValue mask, bool masked) {
    if (!d || d->id == 0 || !make) return -1;
    const int index = int(d->images.size());
    // The empty place keeps count() and later indexes right before the picture exists.
    d->images.append(QPixmap());
    d->deferred.insert(index, {std::move(make), mask, masked});
    return index;
}

int ImageList::add_image(const QImage& image, ColourValue mask, bool masked) {
    if (!d || d->id == 0 || image.isNull()) return -1;
    // Masked before any scaling: smoothing would blend the mask colour into its neighbours, and
    // the exact comparison would miss those pixels.
    const QImage clean = apply_mask(image, mask, masked);
    const int first = int(d->images.size());
    const QSize cell = d->size;
    // A strip as wide as several cells adds one image per cell, as image lists do.
    if (clean.height() == cell.height() && clean.width() > cell.width() && clean.width() % cell.width() == 0) {
        // With 16x16 cells a 48x16 strip is cut at x = 0, 16 and 32, and the first of the three
        // indexes is returned; a 40x16 image is squeezed into one cell instead.
        for (int x = 0; x < clean.width(); x += cell.width())
            d->images.append(QPixmap::fromImage(clean.copy(x, 0, cell.width(), cell.height())));
        return first;
    }
    d->images.append(QPixmap::fromImage(fit_to_cell(clean, cell)));
    return first;
}

int ImageList::add_from_file(const QString& path, int type, ColourValue mask, bool masked) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    // Type 1 is read as an icon; for other types Qt finds the format from the bytes.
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
