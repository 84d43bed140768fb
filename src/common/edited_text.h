#pragma once
#include <QString>

namespace qiv {

// A text shown in an edit box comes back with every line end as "\n" (and may lose other
// characters the box does not keep, such as a no-break space). Kept together with what the box
// showed, it gives back the text to store: the original itself, byte for byte, while the box
// still holds what it was given; otherwise the box's text with its line ends written as the
// original wrote most of its own.
class EditedText {
public:
    EditedText() = default;
    // original: the text as stored; shown: what the box gave back right after it was filled.
    EditedText(QString original, QString shown) : m_original(std::move(original)), m_shown(std::move(shown)) {}

    const QString& original() const { return m_original; }
    bool is_unchanged(const QString& edited) const { return edited == m_shown; }
    QString result(const QString& edited) const;

private:
    QString m_original;
    QString m_shown;
};

// The line end that most lines of the text end with: "\r\n", "\r" or "\n" ("\n" when it has none).
QString main_line_end(const QString& text);
// The text's line ends ("\n", or "\r\n" already) written as line_end.
QString with_line_ends(const QString& text, const QString& line_end);

}  // namespace qiv
