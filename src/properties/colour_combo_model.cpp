/*
 * Keeps the fixed colour table and translates between entries and cell texts. Selecting from a
 * cell only moves the current entry, while choosing also produces a text and updates 最近. The last
 * two entries are mutable slots that both paths address by position.
 */
#include "properties/colour_combo_model.h"

#include "designer/colour_text.h"

namespace qiv {

ColourComboModel::ColourComboModel() {
    const auto add = [this](const char* text, quint32 colour) {
        // Colours have blue in the high byte and red in the low one: 蓝色 is 0xFF0000, 红色 0x0000FF.
        m_entries.append({QString::fromUtf8(text), qint32(colour)});
    };
    add("无色", 0xFF000000u);
    add("白色", 0xFFFFFF);
    add("黑色", 0x000000);
    add("灰色", 0x808080);
    add("蓝色", 0xFF0000);
    add("天蓝", 0xFF8800);
    add("绿色", 0x00FF00);
    add("嫩绿", 0x00E080);
    add("红色", 0x0000FF);
    add("品红", 0xFF00FF);
    add("黄色", 0x00FFFF);
    add("黄褐", 0x0060C0);
    add("紫色", 0xFF0090);
    // This and the next entry must stay at positions 13 and 14, which other_entry and recent_entry
    // name.
    add("其他", 0);
    add("最近", 0);
}

int ColourComboModel::select_colour_entry(const QString& text) {
    if (text.left(4) == QStringLiteral("&H00")) return m_current = 0;
    const qint32 v = parse_colour_text(text);
    // The first match wins, so black (0) finds 黑色 at 2 even while 其他 and 最近 hold 0 too.
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].colour == v) return m_current = i;
    m_entries[other_entry].colour = v;
    return m_current = other_entry;
}

std::optional<QString> ColourComboModel::choose_entry(
    int i, const std::function<bool(qint32 initial, qint32& out)>& choose_colour) {
    if (i < 0 || i >= m_entries.size()) return std::nullopt;
    qint32 v = m_entries[i].colour;
    std::optional<QString> written;
    if (i == other_entry) {
        // The initial colour is passed by value, so v can serve as input and output at once.
        if (choose_colour && choose_colour(v, v)) {
            written = format_colour_text(v);
            m_entries[other_entry].colour = v;
            m_current = other_entry;
        }
    } else {
        written = v == kNoColour ? QStringLiteral("&H00000000") : format_colour_text(v);
    }
    // Picking 红色 (8) stores 0x0000FF in 最近 and makes 14 current; picking 最近 itself changes
    // neither.
    if (i < recent_entry) {
        m_entries[recent_entry].colour = v;
        m_current = recent_entry;
    }
    return written;
}

}  // namespace qiv
