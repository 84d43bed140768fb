#pragma once
#include <QByteArray>
#include <QIcon>
#include <QString>

namespace qiv {

// The toolbar's pictures, drawn in code.
enum class Glyph { page, folder, disk, info, build, run, stop, install, trash, phone, find, find_all, badge,
                   database, dropper, grid, books, help, close, list, events, table };

// The picture drawn at size × size pixels (drawn on a 22-pixel grid and scaled).
QIcon glyph_icon(Glyph g, int size = 22);

// The pictures at 11, 16 and 22 pixels, drawn once by the build (make_pictures) into the program
// folder and read back at start-up: the same pixels, without the drawing.
QString glyph_pictures_file(const QString& program_folder);
bool write_glyph_pictures(const QString& file);
class GlyphPictures {
public:
    // Empty when the file is missing or not one write_glyph_pictures wrote.
    explicit GlyphPictures(const QString& file);
    // The stored picture; one drawn now for a size not stored or without the file.
    QIcon icon(Glyph g, int size = 22) const;

private:
    QByteArray m_pixels;
};

}  // namespace qiv
