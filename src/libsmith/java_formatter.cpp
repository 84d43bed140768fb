/*
 * Lays out Java text in one scan over its characters, followed by a pass over its lines. The scan
 * adds breaks around braces without looking at those already there, and remove_blank_lines clears
 * the empty lines this leaves. Only text that shared a line with a brace gets new TABs; other
 * lines keep the indentation they came with.
 */
#include "libsmith/java_formatter.h"

#include <QRegularExpression>
#include <QStringList>

namespace qiv {

namespace {

enum class Scan { code, string, character, line_comment, block_comment };

// Unmatched closing braces can take the depth below zero; they then get no TABs.
QString tabs(int depth)
{
    return depth > 0 ? QString(depth, QLatin1Char('\t')) : QString();
}

// CR LF, LF or a lone CR, whichever ends the text's first line; CR LF for a text of one line.
QString line_end_of(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n'))
            return QStringLiteral("\n");
        if (text[i] == QLatin1Char('\r'))
            return i + 1 < text.size() && text[i + 1] == QLatin1Char('\n') ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

}  // namespace

QString reindent_braces(const QString& text)
{
    const QString line_end = line_end_of(text);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    int depth = 0;
    int parentheses = 0;
    Scan scan = Scan::code;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        switch (scan) {
        case Scan::string:
        case Scan::character:
            out += c;
            if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                out += next;
                ++i;
            } else if (c == (scan == Scan::string ? QLatin1Char('"') : QLatin1Char('\''))
                       || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                scan = Scan::code;  // a literal never runs past its line
            }
            continue;
        case Scan::line_comment:
            out += c;
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                scan = Scan::code;
            continue;
        case Scan::block_comment:
            out += c;
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                out += next;
                ++i;
                scan = Scan::code;
            }
            continue;
        case Scan::code:
            break;
        }
        if (c == QLatin1Char('"')) {
            scan = Scan::string;
        } else if (c == QLatin1Char('\'')) {
            scan = Scan::character;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            scan = Scan::line_comment;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // Both characters are consumed here, so the star of the opening mark cannot pair with
            // a slash right after it and end the comment at once.
            out += c;
            out += next;
            ++i;
            scan = Scan::block_comment;
            continue;
        } else if (c == QLatin1Char('(')) {
            ++parentheses;
        } else if (c == QLatin1Char(')')) {
            // Held at zero: a negative count would fail the == 0 tests, and later braces would
            // stay where they are.
            parentheses = qMax(0, parentheses - 1);
        } else if (c == QLatin1Char('{') && parentheses == 0) {
            // "if(a){b;}" becomes four lines: if(a), then {, then TAB b; and then }. The break
            // after "}" leaves an empty last line that the final pass drops.
            out += line_end + tabs(depth) + c + line_end + tabs(depth + 1);
            ++depth;
            continue;
        } else if (c == QLatin1Char('}') && parentheses == 0) {
            // Lowered first, so the closing brace lines up with its opening one.
            --depth;
            out += line_end + tabs(depth) + c + line_end + tabs(depth);
            continue;
        }
        out += c;
    }
    return remove_blank_lines(out);
}

// Works on plain lines, so blank ones inside block comments go as well, and mixed line ends all
// become the kind of the first.
QString remove_blank_lines(const QString& text)
{
    static const QRegularExpression line_break(QStringLiteral("\r\n|\n|\r"));
    QStringList kept;
    for (const QString& line : text.split(line_break)) {
        bool blank = true;
        for (QChar c : line) {
            if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) {
                blank = false;
                break;
            }
        }
        if (!blank)
            kept.append(line);
    }
    return kept.join(line_end_of(text));
}

}  // namespace qiv
