/*
 * Appends two CJK families to the application font, so glyphs its own family lacks come from them.
 */
#include "libsmith/library_tool_font.h"

#include <QApplication>
#include <QFont>

namespace qiv {

void set_up_library_tool_font()
{
    QFont ui = QApplication::font();
    ui.setFamilies({ui.family(), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(ui);
}

}  // namespace qiv
