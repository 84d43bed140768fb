#pragma once
#include <QString>

class QPlainTextEdit;

namespace qiv {

// The one writer of the output pane 编辑框_输出内容. Texts come with the CR LF line ends of the
// tools and services that wrote them; the pane holds them as line breaks.
class OutputPane {
public:
    explicit OutputPane(QPlainTextEdit* box) : m_box(box) {}

    // The text at the end of the pane, which then shows its end.
    void append(const QString& text);
    // One line in a paragraph of its own below what the pane holds.
    void append_line(const QString& line);
    // The pane's whole text, painted at once.
    void set_text(const QString& text);
    QString text() const;
    void clear();

    // A text as the pane holds it: CR LF and lone CRs as line breaks.
    static QString pane_form(const QString& text);

private:
    QPlainTextEdit* m_box;
};

}  // namespace qiv
