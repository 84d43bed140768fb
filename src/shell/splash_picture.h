#pragma once
#include <QFont>
#include <QImage>
#include <QString>

class QPainter;

namespace qiv {

// The splash picture is 424 × 232: a background with its hatching, the title and a border,
// which the build paints once into the program folder (make_pictures), and the version line,
// painted at start-up over it. Every text is in the given font, the application's own.
inline constexpr int splash_width = 424, splash_height = 232;
void paint_splash_background(QPainter& p, const QFont& font);
void paint_splash_version(QPainter& p, const QFont& font, const QString& version);

// Where the build puts the painted background in the program folder: a binary PPM ("P6") of
// exactly the splash's size, which start-up reads without decoding (a PNG's decoding costs more
// than the painting).
QString splash_picture_file(const QString& program_folder);
bool write_splash_background(const QImage& picture, const QString& file);
// The background read back; a null image when the file is missing or not one written above.
QImage read_splash_background(const QString& file);

// A picture as a binary PPM, and one read back (RGB888) when the file is one of exactly size.
bool write_ppm(const QImage& picture, const QString& file);
QImage read_ppm(const QString& file, QSize size);

}  // namespace qiv
