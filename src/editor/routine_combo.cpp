/*
 * Lists the routine heads of a module in a combo box and moves the editor to the chosen one.
 * Filling reads the whole document line by line, keeps the lines that start with a routine keyword
 * and stores each line number as item data, which the jump reads back. The numbers are those of
 * the last fill, so the list has to be refilled after edits that shift lines. The combo must be
 * created before it is filled or used for a jump.
 */
#include "editor/routine_combo.h"

#include <QLabel>
#include <QPainter>

#include "common/text_helpers.h"
#include "common/gbk_codec.h"
#include "editor/editor_component.h"

namespace qiv {

namespace {
// f, p and e on a round badge; black is the transparent colour of these pictures.
QImage routine_picture(const QColor& colour, const QString& letter) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(1, 1, 14, 14);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
    return image;
}
}  // namespace

// The keyword must be followed by a space, so "函数 求和()" gives 0 while "函数表 = 1" gives -1. The
// static forms share the picture of the plain ones. Only spaces are skipped in front, so a line
// indented with a tab is no head.
int routine_head_image(const QString& line) {
    int i = 0;
    while (i < line.size() && line[i] == QLatin1Char(' ')) ++i;
    const QStringView rest = QStringView(line).mid(i);
    static const std::pair<const char*, int> prefixes[] = {
        {"函数 ", 0}, {"过程 ", 1}, {"事件 ", 2}, {"静态 函数 ", 0}, {"静态 过程 ", 1}, {"静态 事件 ", 2}};
    for (const auto& [prefix, image] : prefixes)
        if (rest.startsWith(QString::fromUtf8(prefix))) return image;
    return -1;
}

QList<RoutineHead> find_routine_heads(const QList<QByteArray>& gbk_lines) {
    QList<RoutineHead> heads;
    for (int n = 0; n < gbk_lines.size(); ++n) {
        const QByteArray& bytes = gbk_lines[n];
        // Text after a zero byte is cut off before decoding and cannot become part of the item.
        const qsizetype end = bytes.indexOf('\0');
        const QString line = gbk_decode(end < 0 ? bytes : bytes.left(end));
        const int image = routine_head_image(line);
        if (image < 0) continue;
        int i = 0;
        while (i < line.size() && line[i] == QLatin1Char(' ')) ++i;
        // The stored text starts at the keyword, but n counts all lines, heads or not, so it is
        // the line number in the document.
        heads.append({line.mid(i), image, n});
    }
    return heads;
}

void RoutineCombo::create_routine_combo(QLabel* host) {
    // The pictures are added in the order f, p, e because routine_head_image returns 0, 1 and 2 as
    // positions in this list.
    m_images.create(16, 16);
    // Drawn when the navigator first shows them: the code page is not shown at start-up.
    m_images.add_deferred([] { return routine_picture(QColor(0x2f, 0x6f, 0xb5), QStringLiteral("f")); }, 0, true);
    m_images.add_deferred([] { return routine_picture(QColor(0x3a, 0x8f, 0x4a), QStringLiteral("p")); }, 0, true);
    m_images.add_deferred([] { return routine_picture(QColor(0xc0, 0x7a, 0x1f), QStringLiteral("e")); }, 0, true);
    QComboBox* box = m_combo.create(host, 0, &m_images, 0, 0, host->width(), 400);
    box->setObjectName(QStringLiteral("routine_combo"));
    m_combo.add_item(QStringLiteral("点此查看全部子程序"), 0, 0, 0);
    m_combo.set_cur_sel(0);
}

// Every line is passed on, including empty ones, since its position in the list is what becomes
// the line number. The conversion is needed because find_routine_heads expects GBK bytes.
void RoutineCombo::fill_routine_combo(EditorComponent& editor) {
    m_combo.reset_content();
    QList<QByteArray> lines;
    const int count = editor.get_line_count();
    for (int n = 0; n < count; ++n) lines.append(convert_utf8_to_ansi(editor.get_line(n)));
    for (const RoutineHead& head : find_routine_heads(lines)) {
        // The list shows one line per head; the item keeps the line's own text otherwise.
        m_combo.add_item(without_line_end(head.text), head.image, 0, head.line);
    }
}

// A negative value means there is no line to go to, and the editor keeps its place and focus.
// Otherwise the caret moves first, and then the view is set so that it begins with the head.
void RoutineCombo::jump_to_selected_routine(EditorComponent& editor) {
    const qint64 line = m_combo.item_data(m_combo.get_cur_sel());
    if (line < 0) return;
    editor.goto_line(int(line));
    editor.set_first_visible_line(int(line));
    editor.grab_focus();
}

}  // namespace qiv
