#pragma once
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

namespace qiv {

class ClassLibraryCatalogue;

// The pictures of the catalogue's views. Library bitmaps are drawn on magenta (0xFF00FF), which
// becomes transparent.

// A bitmap file with its magenta made transparent; a blank picture of that size when the file
// is missing or unreadable, so that images and rows stay matched by position.
QPixmap load_library_bitmap(const QString& path, int size);

// The 16x16 lettered picture of a library-tree node kind (0 局, 1 系, 2 函, 3 过, 4 a class,
// 5 常, 6 属, 7 事, 8 方, 9 型, 10 a document, 11 two windows); kinds outside 0-11 get a blank.
QPixmap library_node_kind_pixmap(int kind);

// The 24x24 arrow pointer of the palette's first row.
QPixmap library_pointer_pixmap();

// One 16x16 picture per installed library in kind order (97, 98, ...): its 属性区图标.bmp, or a
// blank picture, so that the icon of kind k stays at the same place in every list that appends
// these after the built-in ones (the completion list's 109 + n, the component combo's 97 + n).
QList<QPixmap> library_kind_pixmaps(const ClassLibraryCatalogue& catalogue);

}  // namespace qiv
