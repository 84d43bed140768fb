// The stateless URL, header and text helpers of HttpClient.
#include "online/http_client.h"

#include <QRegularExpression>

#include "common/gbk_codec.h"
#include "common/text_helpers.h"

namespace qiv {

namespace {

// Length of the scheme prefix ("https://" or "http://", any case), 0 without one.
int scheme_prefix_length(const QString& url) {
    if (url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) return 8;
    if (url.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)) return 7;
    return 0;
}

// The host part with its port, as written: from after the scheme prefix to the next "/".
QString host_with_port(const QString& url) {
    const int from = scheme_prefix_length(url);
    const qsizetype slash = url.indexOf(QLatin1Char('/'), from);
    return url.mid(from, slash < 0 ? -1 : slash - from);
}

QString cut_port(const QString& host) {
    const qsizetype colon = host.indexOf(QLatin1Char(':'));
    return colon < 0 ? host : host.left(colon);
}

// The character index where the GBK byte position (from 1) falls.
qsizetype index_of_byte_position(const QString& text, int position) {
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size() && bytes < position - 1) bytes += gbk_length(text.at(i++));
    return i;
}

QString up_to_zero(const QString& text) {
    const qsizetype zero = text.indexOf(QChar(0));
    return zero < 0 ? text : text.left(zero);
}

QByteArray bytes_up_to_zero(const QByteArray& bytes) {
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

// A text as GBK holds it: characters without a GBK form become the code page's "?".
QString as_gbk_text(const QString& text) { return gbk_decode(gbk_encode(text)); }

// The characters of UTF-16LE bytes before the first zero character; zero (when given) tells
// whether one was there.
QString utf16_characters(const QByteArray& utf16, bool* zero = nullptr) {
    // The division drops an odd last byte, which cannot form a UTF-16 unit.
    QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()), utf16.size() / 2);
    const qsizetype z = s.indexOf(QChar(0));
    if (zero) *zero = z >= 0;
    return z < 0 ? s : s.left(z);
}

// The closing zero is part of the returned size: "ab" gives 6 bytes. utf16_characters stops at
// that zero when the bytes are read back.
QByteArray utf16_bytes_with_zero(const QString& text) {
    QByteArray out(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    out.append(2, '\0');
    return out;
}

QString percent_bytes(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size() * 3);
    // Every byte is escaped, letters and digits too: "a" becomes "%61". The cast to uchar keeps
    // bytes from 0x80 up from turning into negative numbers, and the width of 2 keeps the leading
    // zero of "%0A".
    for (const char c : bytes) out += QStringLiteral("%%1").arg(uchar(c), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

// The index of a character is its six-bit value: "A" is 0, "a" is 26, "0" is 52 and "/" is 63. The
// padding "=" is absent, so base64_decode ends a group there.
const QByteArray& base64_alphabet() {
    static const QByteArray a("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    return a;
}

// The pattern in the engine's syntax: an ECMAScript "$" (no multiline flag) matches at the very
// end only, where the engine's "$" would also match before a closing line feed.
QString engine_pattern(const QString& pattern) {
    QString out;
    bool in_class = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // An escape is copied as a pair, so "\$" stays a literal dollar and "\[" or "\]" does not
        // change in_class. Inside a class "$" is an ordinary character and stays as it is; "a$"
        // becomes "a\z".
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            out += c;
            out += pattern.at(++i);
            continue;
        }
        if (c == QLatin1Char('[')) in_class = true;
        else if (c == QLatin1Char(']')) in_class = false;
        if (c == QLatin1Char('$') && !in_class) out += QStringLiteral("\\z");
        else out += c;
    }
    return out;
}

// Runs the ECMAScript exec loop (flag g): after an empty match the next search starts one
// character further on, so a pattern that matches nothing never loops.
template <typename F>
bool for_each_match(const QString& text, const QString& pattern, F on_match) {
    const QRegularExpression re(engine_pattern(pattern));
    // False means an invalid pattern only; a valid one without a match returns true.
    if (!re.isValid()) return false;
    qsizetype from = 0;
    // The end of the text is a valid start too, for an empty match there: "x*" on "ab" matches at
    // 0, 1 and 2, then from becomes 3 and the loop ends.
    while (from <= text.size()) {
        const QRegularExpressionMatch m = re.match(text, from);
        if (!m.hasMatch()) break;
        on_match(m);
        from = m.capturedEnd() + (m.capturedLength() == 0 ? 1 : 0);
    }
    return true;
}

// The ECMAScript replacement patterns: $$, $&, $`, $', $1..$99 (a group number that the pattern
// lacks is kept as written).
QString expand_replacement(const QString& replacement, const QRegularExpressionMatch& m, const QString& text) {
    QString out;
    const int groups = m.regularExpression().captureCount();
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        // A "$" as the last character has nothing to select and is copied as written.
        if (c != QLatin1Char('$') || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        const QChar n = replacement.at(i + 1);
        if (n == QLatin1Char('$')) { out += n; ++i; continue; }
        if (n == QLatin1Char('&')) { out += m.captured(0); ++i; continue; }
        if (n == QLatin1Char('`')) { out += text.left(m.capturedStart()); ++i; continue; }
        if (n == QLatin1Char('\'')) { out += text.mid(m.capturedEnd()); ++i; continue; }
        // isDigit also accepts digits of other scripts, so the code is held to ASCII, here and for
        // the second digit.
        if (n.isDigit() && n.unicode() < 128) {
            int number = n.digitValue();
            qsizetype used = 1;
            if (i + 2 < replacement.size() && replacement.at(i + 2).isDigit() && replacement.at(i + 2).unicode() < 128) {
                const int two = number * 10 + replacement.at(i + 2).digitValue();
                // Two digits win when such a group exists. With 12 groups "$12" is group 12; with
                // 3 groups it is group 1 followed by the text "2". "$01" is group 1, and "$0" is
                // copied as written.
                if (two >= 1 && two <= groups) { number = two; used = 2; }
            }
            if (number >= 1 && number <= groups) {
                out += m.captured(number);
                // Skips the digits; the loop's own step then passes the last of them, as i still
                // stands on the "$".
                i += used;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

// ---- URL parts --------------------------------------------------------------------------------

QString HttpClient::url_scheme(const QString& url) {
    const qsizetype at = url.indexOf(QStringLiteral("://"));
    return at < 0 ? QString() : url.left(at).toLower();
}

// Lower case makes hosts comparable, since their case has no meaning. The port is cut off unless
// keep_port is set.
QString HttpClient::url_host(const QString& url, bool keep_port) {
    const QString host = host_with_port(url);
    return (keep_port ? host : cut_port(host)).toLower();
}

int HttpClient::url_port(const QString& url) {
    const QString host = url_host(url, true);
    const qsizetype colon = host.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        const int port = host.mid(colon + 1).toInt(&ok);
        // A port that is written but is not a number gives 0, not the default of the scheme.
        // Without a colon https gives 443 and any other URL 80.
        return ok ? port : 0;
    }
    return url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive) ? 443 : 80;
}

QString HttpClient::url_path(const QString& url) {
    const qsizetype slash = url.indexOf(QLatin1Char('/'), scheme_prefix_length(url));
    return slash < 0 ? QStringLiteral("/") : url.mid(slash);
}

QString HttpClient::url_root_domain(const QString& url, bool keep_port) {
    const QString host_port = host_with_port(url);
    const QString host = keep_port ? host_port : cut_port(host_port);
    const QStringList labels = host.split(QLatin1Char('.'));
    if (labels.size() >= 2) return labels.at(labels.size() - 2) + QLatin1Char('.') + labels.last();
    return host.toLower();
}

// ---- header text ------------------------------------------------------------------------------

void HttpClient::add_header(QString& headers, const QString& name, const QString& value) {
    // The first value of a name wins. request_header_text relies on this: it adds the defaults
    // after the caller's own lines, which therefore stay in force.
    if (headers.contains(name + QLatin1Char(':'), Qt::CaseInsensitive)) return;
    headers += name + QStringLiteral(": ") + value + QStringLiteral("\r\n");
}

void HttpClient::set_header(QString& headers, const QString& name, const QString& value) {
    const qsizetype at = headers.indexOf(name + QLatin1Char(':'), 0, Qt::CaseInsensitive);
    if (at < 0) return add_header(headers, name, value);
    const qsizetype end = headers.indexOf(QStringLiteral("\r\n"), at);
    // The replaced span ends before the CR LF, so the line end stays and the header keeps its
    // place. When the last line has no CR LF, the span runs to the end of the text.
    headers.replace(at, (end < 0 ? headers.size() : end) - at, name + QStringLiteral(": ") + value);
}

void HttpClient::remove_header(QString& headers, const QString& name) {
    const qsizetype at = headers.indexOf(name + QLatin1Char(':'), 0, Qt::CaseInsensitive);
    if (at < 0) return;
    const qsizetype end = headers.indexOf(QStringLiteral("\r\n"), at);
    // Takes the CR LF along, so no empty line is left in the block. Just the first occurrence
    // goes. run_request calls this before each pass, since add_header would otherwise keep the
    // Cookie and Content-Length of the previous URL.
    headers.remove(at, (end < 0 ? headers.size() : end + 2) - at);
}

QString HttpClient::redirect_url(const QString& url, const QString& raw_headers) {
    const QString target = text_between(raw_headers, QStringLiteral("Location:"), QStringLiteral("\r\n"), true).trimmed();
    // An empty result means that there is nothing to follow and ends the chain in run_request.
    // That method appends a "/" to a bare host first, because a URL without one after its host is
    // turned down here.
    if (target.isEmpty() || url.indexOf(QLatin1Char('/'), 8) < 0) return QString();
    const QString scheme = url_scheme(target);
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) return target;
    if (target.startsWith(QLatin1Char('/'))) {
        const QString host_port = host_with_port(url);
        const qsizetype colon = host_port.indexOf(QLatin1Char(':'));
        QString authority = url_host(url);
        if (colon >= 0) authority += host_port.mid(colon);
        return url_scheme(url) + QStringLiteral("://") + authority + target;
    }
    return url.left(url.lastIndexOf(QLatin1Char('/')) + 1) + target;
}

// ---- regular expressions ----------------------------------------------------------------------

bool HttpClient::regex_search(const QString& text, const QString& pattern, QStringList& matches) {
    matches.clear();
    for_each_match(text, pattern, [&matches](const QRegularExpressionMatch& m) {
        // exec's result as text: the match and every group, joined by commas.
        QStringList parts;
        // Group 0 is the whole match. A group that took no part adds an empty text, so "(a)(b)?"
        // on "a" gives "a,a,".
        for (int g = 0; g <= m.regularExpression().captureCount(); ++g) parts << m.captured(g);
        matches << parts.join(QLatin1Char(','));
    });
    // Also true for an invalid pattern or no match; both leave matches empty.
    return true;
}

bool HttpClient::regex_replace(const QString& text, const QString& pattern, const QString& replacement, QString& result) {
    // The result must not be the same object as the text, the pattern or the replacement: it is
    // emptied before they are read.
    result.clear();
    QString out;
    qsizetype copied = 0;
    const bool valid = for_each_match(text, pattern, [&](const QRegularExpressionMatch& m) {
        // copied is the end of the previous match, so this adds the untouched text between two
        // matches. For "a1b2" with "\d" and "<$&>" the pieces are "a", "<1>", "b", "<2>".
        out += text.mid(copied, m.capturedStart() - copied);
        out += expand_replacement(replacement, m, text);
        copied = m.capturedEnd();
    });
    // An invalid pattern leaves the result empty, not equal to the text, and the method still
    // returns true.
    if (valid) result = out + text.mid(copied);
    return true;
}

// ---- Base64 -----------------------------------------------------------------------------------

QByteArray HttpClient::base64_encode(const QByteArray& bytes) { return bytes.toBase64(); }

QByteArray HttpClient::base64_decode(const QString& text_in) {
    QByteArray text = text_in.toLatin1();
    // Only CR LF pairs and blanks are dropped. Any other character outside the alphabet ends its
    // group of four, and decoding goes on with the next group.
    text.replace("\r\n", "");
    text.replace(" ", "");
    const QByteArray& alphabet = base64_alphabet();
    QByteArray out;
    for (qsizetype g = 0; g < text.size(); g += 4) {
        quint32 bits = 0;
        int valid = 0;
        for (; valid < 4 && g + valid < text.size(); ++valid) {
            const qsizetype v = alphabet.indexOf(text.at(g + valid));
            if (v < 0) break;
            bits = (bits << 6) | quint32(v);
        }
        // Moves a short group up to the full 24 bits, so the bytes are taken from the same places.
        // "TWE=" has 3 valid characters and gives 0x4D6100, of which the first 2 bytes, "Ma", are
        // kept. A single valid character holds 6 bits, too few for a byte.
        bits <<= 6 * (4 - valid);
        const int produced = valid == 4 ? 3 : valid == 3 ? 2 : valid == 2 ? 1 : 0;
        for (int b = 0; b < produced; ++b) out.append(char((bits >> (16 - 8 * b)) & 0xFF));
    }
    return out;
}

// ---- markers ----------------------------------------------------------------------------------

QString HttpClient::text_between(const QString& text, const QString& start, const QString& end, bool ignore_case,
                                 int start_position) {
    return extract_text_between_from(text, start, end, ignore_case, start_position);
}

void HttpClient::all_texts_between(const QString& text, const QString& start, const QString& end, QStringList& pieces,
                                   bool ignore_case, int start_position) {
    // With both markers empty, from would never advance and the loop would not end.
    if (start.isEmpty() || end.isEmpty()) return;
    const Qt::CaseSensitivity cs = ignore_case ? Qt::CaseInsensitive : Qt::CaseSensitive;
    qsizetype from = index_of_byte_position(text, start_position);
    for (;;) {
        const qsizetype s = text.indexOf(start, from, cs);
        if (s < 0) return;
        const qsizetype value = s + start.size();
        const qsizetype e = text.indexOf(end, value, cs);
        if (e < 0) return;
        // Pieces are added to what the list already holds; unlike regex_search, this method does
        // not clear it.
        pieces << text.mid(value, e - value);
        // An end marker is used up and cannot open the next piece: "|a|b|" with "|" as both
        // markers gives only "a".
        from = e + end.size();
    }
}

// ---- code pages -------------------------------------------------------------------------------

QByteArray HttpClient::ansi_to_utf16(const QString& text) { return utf16_bytes_with_zero(up_to_zero(text)); }

QByteArray HttpClient::utf16_to_utf8(const QByteArray& utf16) {
    bool zero = false;
    QByteArray out = utf16_characters(utf16, &zero).toUtf8();
    // The output has a closing zero only if the input had one. Through ansi_to_utf8 it is there
    // each time, because ansi_to_utf16 appends one.
    if (zero) out.append('\0');
    return out;
}

QByteArray HttpClient::ansi_to_utf8(const QString& text) { return utf16_to_utf8(ansi_to_utf16(text)); }

QByteArray HttpClient::utf8_to_utf16(const QByteArray& utf8) {
    // Text after the first zero byte is lost, and the result gets a zero of its own.
    return utf16_bytes_with_zero(QString::fromUtf8(bytes_up_to_zero(utf8)));
}

QString HttpClient::utf16_to_ansi(const QByteArray& utf16) { return as_gbk_text(utf16_characters(utf16)); }

QString HttpClient::utf8_to_ansi(const QByteArray& utf8) { return utf16_to_ansi(utf8_to_utf16(utf8)); }

// The escapes carry GBK bytes, so "中" gives "%D6%D0", while percent_encode_utf8 gives "%E4%B8%AD".
QString HttpClient::percent_encode(const QString& text) { return percent_bytes(gbk_encode(up_to_zero(text))); }

QString HttpClient::percent_encode_utf8(const QString& text) { return percent_bytes(up_to_zero(text).toUtf8()); }

// The charset named in the headers is asked first, then the one in the page's head; without either
// the body is read as GBK, up to its first zero byte.
QString HttpClient::decode_response_text(const QByteArray& body, const QString& raw_headers) {
    static const QString utf8_charset = QStringLiteral("charset=utf-8");
    const auto as_utf8 = [&body] { return gbk_decode(convert_utf8_to_local_text(body)); };
    QString headers = raw_headers;
    // Blanks go so that "charset = utf-8" is found too. An oversized header block arrives from
    // raw_header_text as blanks only and is empty after this, which leaves the choice to the body.
    headers.remove(QLatin1Char(' '));
    if (headers.contains(utf8_charset, Qt::CaseInsensitive)) return as_utf8();
    const QString text = gbk_decode(bytes_up_to_zero(body));
    QString squeezed = text;
    squeezed.remove(QLatin1Char(' '));
    // The search is held to the head, so a page that merely mentions the charset in its content
    // stays GBK. The squeezed copy serves this test alone; the returned text keeps its blanks.
    const QString head = extract_text_between_from(squeezed, QStringLiteral("<head>"), QStringLiteral("</head>"), true, 1);
    if (head.contains(utf8_charset, Qt::CaseInsensitive)) return as_utf8();
    return text;
}

const QList<std::pair<QString, QString>>& http_default_request_headers() {
    // Built on first use and shared by all calls. request_header_text adds these lines to each
    // request, GET included, except for names that the default headers already carry.
    static const QList<std::pair<QString, QString>> headers = {
        {QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded")},
        {QStringLiteral("User-Agent"), QStringLiteral("Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)")},
        {QStringLiteral("Connection"), QStringLiteral("Keep-Alive")},
        {QStringLiteral("Cache-Control"), QStringLiteral("no-cache")},
        {QStringLiteral("Accept"), QStringLiteral("*/*")},
        {QStringLiteral("Accept-Language"), QStringLiteral("zh-cn")},
    };
    return headers;
}

}  // namespace qiv
