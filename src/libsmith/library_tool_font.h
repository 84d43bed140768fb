#pragma once

namespace qiv {

// The application's font for libsmith: Chinese text renders through the platform's CJK fonts
// behind the style's own. Call it once the QApplication exists.
void set_up_library_tool_font();

}  // namespace qiv
