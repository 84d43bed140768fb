#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

namespace qiv {

// Pictures that design attributes name, found under the project's working folder. A picture
// name is "R." and a resource stem, or the name of a file in the project's assets. Every result
// stays inside the working folder: a name that would lead outside it (an absolute name, "..")
// finds nothing, so it shows no picture.

// The file a design attribute's picture name stands for, or the empty text:
// - a name with two or more dots, or any name not beginning with "R.": <work>/assets/<name>;
// - "R.<stem>": the first existing of res/drawable/<stem>.9.png, res/drawable/<stem>.png,
//   res/drawable-hdpi/<stem>.9.png, res/drawable-hdpi/<stem>.png;
// - an empty name, or an "R." name with none of the four files: the empty text.
// An assets path is given whether or not the file exists.
QString find_design_picture_file(const QString& work_folder, const QString& picture_name);

// <work>/assets/<name> (never a resource), or the empty text for an empty or unsafe name.
QString find_asset_picture_file(const QString& work_folder, const QString& picture_name);

// The whole content of the file, or empty bytes for an empty path or a file that cannot be read.
QByteArray read_picture_bytes(const QString& path);

// The picture the bytes hold (a null image for bytes that are none). Decoded once and kept for
// the next paints: every component with a picture paints it again on each repaint, and every
// window open shows the window's icon again.
QImage decoded_picture(const QByteArray& bytes);

}  // namespace qiv
