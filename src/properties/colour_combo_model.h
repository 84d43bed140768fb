#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace qiv {

// The named colours of the colour list, with 其他 (the colour last confirmed in the colour
// dialog or preselected from a cell) and 最近 (the colour handled last) at the end.
struct ColourEntry {
    QString text;
    qint32 colour = 0;  // Windows colour value; 0xFF000000 is no colour
};

class ColourComboModel {
public:
    static constexpr int other_entry = 13;
    static constexpr int recent_entry = 14;

    ColourComboModel();
    const QList<ColourEntry>& entries() const { return m_entries; }
    int current() const { return m_current; }

    // Makes the entry that stands for a cell text current, without choosing it.
    int select_colour_entry(const QString& cell_text);

    // The user chose entry i. choose_colour (initial, out) runs the colour dialog for 其他.
    // Returns the colour text to write into the cell, or nothing when the dialog was cancelled.
    std::optional<QString> choose_entry(int i, const std::function<bool(qint32 initial, qint32& out)>& choose_colour);

private:
    QList<ColourEntry> m_entries;
    int m_current = 0;
};

}  // namespace qiv
