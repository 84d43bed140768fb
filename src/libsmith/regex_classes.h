#pragma once
#include <QList>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QString>

namespace qiv {

// A plain matcher: a pattern with explicit options, one run over a text, and the texts, places
// and lengths of the matches. Indexes of matches and submatches count from 1; an index out of
// range gives the empty text or -1. "." never takes a line feed.
class RegexMatcher {
public:
    bool create(const QString& pattern, bool ignore_case, bool multiline, bool global);
    bool test(const QString& text) const;
    // The number of matches; 0 before create and for a pattern the engine rejects.
    int execute(const QString& text);
    QString pattern() const;
    QString match_value(int match) const;
    QString submatch(int match, int group) const;
    int match_index(int match) const;   // UTF-16 units, -1 when none
    int match_length(int match) const;  // UTF-16 units, -1 when none

private:
    bool m_created = false;
    bool m_global = false;
    QRegularExpression m_regexp;
    QList<QRegularExpressionMatch> m_matches;
    bool m_ran = false;
};

// Pattern and subject together, run at once. Positions are 0-based byte offsets in the
// subject's GBK form, taken from the match itself; -1 for a group that took no part.
class RegexSession {
public:
    RegexSession() = default;
    RegexSession(const RegexSession&) = delete;
    RegexSession& operator=(const RegexSession&) = delete;

    // IgnoreCase is !case_sensitive. With quote_placeholder every "#引号" of the pattern stands
    // for one double quote. False when the engine rejects the pattern.
    bool create_and_execute(const QString& pattern, const QString& subject, bool case_sensitive = false,
                            bool multiline = true, bool global = true, bool quote_placeholder = false);
    QString pattern() const;
    // The kept subject with each match (or the first only, without global) replaced; "$n"
    // stands for group n, "$&" for the match and "$$" for a dollar sign.
    QString replace(const QString& replacement) const;
    int match_count() const { return int(m_matches.size()); }
    QString match_value(int match, int* position = nullptr) const;
    QString submatch(int match, int group, int* position = nullptr) const;
    int submatch_count() const;

private:
    int gbk_offset(qsizetype utf16_index) const;

    QRegularExpression m_regexp;
    bool m_valid = false;
    bool m_global = true;
    QList<QRegularExpressionMatch> m_matches;
    QString m_subject;
};

}  // namespace qiv
