#pragma once
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <functional>
#include <memory>

namespace qiv {

// A row of equally sized small pictures that list, tree and combo items draw beside their
// text; an item stores the index of its picture. Images are added at the end and never
// removed one by one. Copies name the same list.
class ImageList {
public:
    // Colours are Windows colour values: red in the low byte (0xFF00FF is magenta).
    using ColourValue = quint32;

    // Makes the list unless one exists (then its size stays); the handle, old or new.
    quintptr create(int width, int height);
    // Frees the list; the next create makes a new, empty one.
    bool destroy_list();
    quintptr handle() const;

    // type 0 a bitmap, 1 an icon. masked: pixels of the mask colour become transparent.
    // Each returns the new image's index, -1 when nothing was added.
    int add_from_file(const QString& path, int type, ColourValue mask, bool masked);
    int add_from_bmp_bytes(const QByteArray& bmp, ColourValue mask, bool masked);
    int add_image(const QImage& image, ColourValue mask, bool masked);
    // Adds one picture of the cell size that is drawn when it is first asked for (pixmap, or an
    // icon's first paint), so lists whose pictures are not shown yet cost nothing to fill.
    int add_deferred(std::function<QImage()> make, ColourValue mask, bool masked);

    int count() const;
    QSize image_size() const;
    QPixmap pixmap(int index) const;
    QIcon icon(int index) const;

private:
    struct Data;
    std::shared_ptr<Data> d;
};

}  // namespace qiv
