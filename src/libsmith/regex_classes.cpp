/*
 * Two wrappers over QRegularExpression share the helpers at the top, which build the expression,
 * collect the matches and look them up by number. RegexMatcher works in two steps, create and then
 * execute, and its getters read the list that execute stored. RegexSession compiles and runs in
 * one call and also keeps the subject, which replace and the byte offsets need later. Neither
 * searches again when a match is asked for.
 */
#include "libsmith/regex_classes.h"

#include "common/gbk_codec.h"

namespace qiv {

namespace {

// "." must stop at a line feed only, whatever the engine's default newline convention is.
QRegularExpression make_expression(const QString& pattern, bool ignore_case, bool multiline)
{
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (ignore_case)
        options |= QRegularExpression::CaseInsensitiveOption;
    if (multiline)
        options |= QRegularExpression::MultilineOption;
    // PCRE honours "(*LF)" only at the start of a pattern, so it goes before the user's text;
    // user_pattern cuts these five characters off again.
    return QRegularExpression(QStringLiteral("(*LF)") + pattern, options);
}

QList<QRegularExpressionMatch> run(const QRegularExpression& expression, const QString& text, bool global)
{
    QList<QRegularExpressionMatch> found;
    // The iterator moves past empty matches by itself, so a pattern such as "a*" cannot loop
    // forever.
    QRegularExpressionMatchIterator it = expression.globalMatch(text);
    while (it.hasNext()) {
        found.append(it.next());
        if (!global)
            break;
    }
    return found;
}

// With three matches, 3 gives the element at index 2, while 0 and 4 give null. The pointer goes
// into the list and holds only until the list changes.
const QRegularExpressionMatch* at(const QList<QRegularExpressionMatch>& matches, int match)
{
    return match >= 1 && match <= matches.size() ? &matches[match - 1] : nullptr;
}

QString group_text(const QList<QRegularExpressionMatch>& matches, int match, int group)
{
    const QRegularExpressionMatch* m = at(matches, match);
    if (!m || group < 1 || group > m->lastCapturedIndex())
        return {};
    return m->captured(group);
}

// The pattern as written by the user, without the newline-convention prefix.
QString user_pattern(const QRegularExpression& expression)
{
    return expression.pattern().mid(5);
}

}  // namespace

bool RegexMatcher::create(const QString& pattern, bool ignore_case, bool multiline, bool global)
{
    m_regexp = make_expression(pattern, ignore_case, multiline);
    m_global = global;
    m_created = true;
    return true;
}

bool RegexMatcher::test(const QString& text) const
{
    return m_created && m_regexp.isValid() && m_regexp.match(text).hasMatch();
}

int RegexMatcher::execute(const QString& text)
{
    if (!m_created)
        return 0;
    // Emptied before the validity check, so a rejected pattern does not leave an earlier run's
    // matches readable.
    m_matches.clear();
    m_ran = true;
    if (!m_regexp.isValid())
        return 0;
    m_matches = run(m_regexp, text, m_global);
    return int(m_matches.size());
}

QString RegexMatcher::pattern() const
{
    return m_created ? user_pattern(m_regexp) : QString();
}

QString RegexMatcher::match_value(int match) const
{
    const QRegularExpressionMatch* m = m_created ? at(m_matches, match) : nullptr;
    return m ? m->captured(0) : QString();
}

QString RegexMatcher::submatch(int match, int group) const
{
    return m_created ? group_text(m_matches, match, group) : QString();
}

int RegexMatcher::match_index(int match) const
{
    const QRegularExpressionMatch* m = m_created ? at(m_matches, match) : nullptr;
    return m ? int(m->capturedStart(0)) : -1;
}

int RegexMatcher::match_length(int match) const
{
    const QRegularExpressionMatch* m = m_created ? at(m_matches, match) : nullptr;
    return m ? int(m->capturedLength(0)) : -1;
}

bool RegexSession::create_and_execute(const QString& pattern, const QString& subject, bool case_sensitive,
                                      bool multiline, bool global, bool quote_placeholder)
{
    QString p = pattern;
    if (quote_placeholder)
        p.replace(QStringLiteral("#引号"), QStringLiteral("\""));
    m_regexp = make_expression(p, !case_sensitive, multiline);
    m_global = global;
    m_subject = subject;
    m_matches.clear();
    m_valid = m_regexp.isValid();
    if (m_valid)
        m_matches = run(m_regexp, m_subject, global);
    return m_valid;
}

QString RegexSession::pattern() const
{
    // Any run stores at least the "(*LF)" prefix, so an empty pattern means nothing was run yet.
    return m_regexp.pattern().isEmpty() ? QString() : user_pattern(m_regexp);
}

QString RegexSession::replace(const QString& replacement) const
{
    if (!m_valid)
        return m_subject;
    QString out;
    // End of the last match copied. For "a1b2", pattern "(\d)" and replacement "<$1>" it goes 0,
    // 2, 4 and the result is "a<1>b<2>".
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : m_matches) {
        out += QStringView(m_subject).mid(from, m.capturedStart(0) - from);
        for (qsizetype i = 0; i < replacement.size(); ++i) {
            const QChar c = replacement[i];
            if (c == u'$' && i + 1 < replacement.size()) {
                const QChar next = replacement[i + 1];
                if (next == u'$') { out += u'$'; ++i; continue; }
                if (next == u'&') { out += m.captured(0); ++i; continue; }
                if (next.isDigit()) {
                    // Two digits when that group exists, as the classic engines read "$12".
                    int group = next.digitValue();
                    qsizetype used = 1;
                    // With a single group, "$12" is group 1 followed by a literal "2", since 12 is
                    // beyond the last captured index.
                    if (i + 2 < replacement.size() && replacement[i + 2].isDigit()
                        && group * 10 + replacement[i + 2].digitValue() <= m.lastCapturedIndex()) {
                        group = group * 10 + replacement[i + 2].digitValue();
                        used = 2;
                    }
                    // A number without a group, such as "$0", falls through and stays in the
                    // output as written.
                    if (group >= 1 && group <= m_regexp.captureCount()) {
                        out += m.captured(group);
                        i += used;
                        continue;
                    }
                }
            }
            out += c;
        }
        from = m.capturedEnd(0);
    }
    out += QStringView(m_subject).mid(from);
    return out;
}

int RegexSession::gbk_offset(qsizetype utf16_index) const
{
    // Encodes the text before the index and counts its bytes: in "中文a" the "a" is at index 2 but
    // byte 4.
    return int(gbk_encode_checked(m_subject.left(utf16_index)).bytes.size());
}

QString RegexSession::match_value(int match, int* position) const
{
    const QRegularExpressionMatch* m = at(m_matches, match);
    if (position)
        *position = m ? gbk_offset(m->capturedStart(0)) : -1;
    return m ? m->captured(0) : QString();
}

QString RegexSession::submatch(int match, int group, int* position) const
{
    const QRegularExpressionMatch* m = at(m_matches, match);
    // A group below the last captured one may still have taken no part: "(a)|(b)" on "b" gives
    // group 1 the start -1.
    const bool took_part = m && group >= 1 && group <= m->lastCapturedIndex() && m->capturedStart(group) >= 0;
    if (position)
        *position = took_part ? gbk_offset(m->capturedStart(group)) : -1;
    return took_part ? m->captured(group) : QString();
}

int RegexSession::submatch_count() const
{
    // Counts the groups of the pattern, not those that took part: "(a)|(b)" gives 2 whichever side
    // matched.
    return m_matches.isEmpty() ? 0 : m_regexp.captureCount();
}

}  // namespace qiv
