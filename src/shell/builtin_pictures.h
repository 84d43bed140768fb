#pragma once
#include <QImage>
#include <QString>
#include <array>

namespace qiv {

// The four built-in pictures painted into radio and check design controls, 34 × 34, 24 bits:
// radio not selected, radio selected, check box not selected, check box selected. The build
// draws them once into the program folder (make_pictures); start-up reads them back.
QImage draw_builtin_picture(bool radio, bool selected);
QString builtin_pictures_file(const QString& program_folder);
bool write_builtin_pictures(const QString& file);
// The four read back from file, or drawn when it is missing or not one written above.
std::array<QImage, 4> builtin_pictures(const QString& file);

}  // namespace qiv
