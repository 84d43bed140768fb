#pragma once
#include <QIcon>

namespace qiv {

// The toolbar's pictures, drawn in code so that start-up loads no picture files.
enum class Glyph { page, folder, disk, info, build, run, stop, install, trash, phone, find, find_all, badge,
                   database, dropper, grid, books, help, close, list, events, table };

// The picture drawn at size × size pixels (drawn on a 22-pixel grid and scaled).
QIcon glyph_icon(Glyph g, int size = 22);

}  // namespace qiv
