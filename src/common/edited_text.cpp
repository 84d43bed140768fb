/*
 * Hands back the stored original when the edit changed nothing; otherwise counts the original's
 * line ends and rewrites the edited text with the winner.
 */
#include "common/edited_text.h"

namespace qiv {

QString EditedText::result(const QString& edited) const {
    if (is_unchanged(edited)) return m_original;
    return with_line_ends(edited, main_line_end(m_original));
}

QString main_line_end(const QString& text) {
    qsizetype crlf = 0, cr = 0, lf = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
                ++crlf;
                // Steps over the "\n" of the pair, so it is not counted again as a lone one.
                ++i;
            } else {
                ++cr;
            }
        } else if (text[i] == QLatin1Char('\n')) {
            ++lf;
        }
    }
    // One "\r\n" against one "\n" is a tie and gives "\n".
    if (crlf > lf && crlf >= cr) return QStringLiteral("\r\n");
    if (cr > lf && cr > crlf) return QStringLiteral("\r");
    return QStringLiteral("\n");
}

QString with_line_ends(const QString& text, const QString& line_end) {
    if (line_end == QLatin1String("\n") || !text.contains(QLatin1Char('\n'))) return text;
    QString out = text;
    // Without this step, "\r\n" would become "\r\r\n" below.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\n'), line_end);
    return out;
}

}  // namespace qiv
