/*
 * Puts text into the output pane's edit box, and each call is a no-op when that box is null.
 * Appended and replaced texts pass through pane_form first, while single lines go in as given.
 */
#include "shell/output_pane.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

namespace qiv {

QString OutputPane::pane_form(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.remove(QLatin1Char('\r'));
    return out;
}

// Inserts through a cursor of its own at the document's end, wherever the user's caret stands.
void OutputPane::append(const QString& text) {
    if (!m_box) return;
    QTextCursor cursor(m_box->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(pane_form(text));
    m_box->verticalScrollBar()->setValue(m_box->verticalScrollBar()->maximum());
}

void OutputPane::append_line(const QString& line) {
    if (m_box) m_box->appendPlainText(line);
}

void OutputPane::set_text(const QString& text) {
    if (!m_box) return;
    m_box->setPlainText(pane_form(text));
    // Paints immediately, without waiting for the event loop.
    m_box->repaint();
}

QString OutputPane::text() const { return m_box ? m_box->toPlainText() : QString(); }

void OutputPane::clear() {
    if (m_box) m_box->clear();
}

}  // namespace qiv
