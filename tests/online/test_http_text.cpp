/*
 * Checks the text side of HttpClient, which needs no server: splitting addresses, editing header
 * blocks, resolving redirects, base64, regular expressions, markers, code pages, reply decoding
 * and the stored settings. Most of it is table driven: a _data function declares typed columns and
 * adds named rows, and its partner reads the current row with QFETCH, fetched or QS and calls
 * static functions of HttpClient. The settings test alone creates a client. No state passes from
 * one test to the next.
 */
#include <QtTest>

#include "common/gbk_codec.h"
#include "online/http_client.h"

using qiv::HttpClient;

// The current row's value of a column.
template <typename T>
T fetched(const char* column) {
    // Unlike QFETCH this is an expression, so no local variable is needed. T must be exactly the
    // type given to addColumn, because the stored value is cast, not converted.
    return *static_cast<T*>(QTest::qData(column, qMetaTypeId<T>()));
}
#define QS(column) fetched<QString>(column)

class TestHttpText : public QObject {
    Q_OBJECT
private slots:
    void url_parts_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("host_port");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("path");
        // The host is put in lower case; the path and query are returned as written.
        QTest::newRow("capitals, port, query") << "HTTPS://WWW.Example.COM:8443/a/b?x=1" << "www.example.com"
                                               << "www.example.com:8443" << 8443 << "/a/b?x=1";
        QTest::newRow("http, nothing after host") << "http://a.b" << "a.b" << "a.b" << 80 << "/";
        QTest::newRow("https, nothing after host") << "https://a.b" << "a.b" << "a.b" << 443 << "/";
        // A colon with no usable number after it gives port 0, not the scheme's default, and the
        // host with port keeps the colon and whatever follows it.
        QTest::newRow("empty port") << "http://a.b:/x" << "a.b" << "a.b:" << 0 << "/x";
        QTest::newRow("port not a number") << "http://a.b:xx/x" << "a.b" << "a.b:xx" << 0 << "/x";
        // The search for scheme and port has to stop at the first address; otherwise c.d or 99
        // would be picked up from the query.
        QTest::newRow("second address in the query") << "http://a.b/go?to=https://c.d:99/e" << "a.b" << "a.b" << 80
                                                     << "/go?to=https://c.d:99/e";
        // Without a scheme the address is treated as http, which gives port 80.
        QTest::newRow("no scheme") << "host.cn/p" << "host.cn" << "host.cn" << 80 << "/p";
        QTest::newRow("empty") << "" << "" << "" << 80 << "/";
    }
    void url_parts() {
        QFETCH(QString, url);
        QCOMPARE(HttpClient::url_host(url), QS("host"));
        QCOMPARE(HttpClient::url_host(url, true), QS("host_port"));
        QCOMPARE(HttpClient::url_port(url), fetched<int>("port"));
        QCOMPARE(HttpClient::url_path(url), QS("path"));
    }

    void scheme_and_root_domain() {
        QCOMPARE(HttpClient::url_scheme(QStringLiteral("HTTPS://x")), QStringLiteral("https"));
        QCOMPARE(HttpClient::url_scheme(QStringLiteral("x/y")), QString());
        // A name with dots keeps its case here, while url_host would lower it; a name without
        // dots, as in the last check, does come back in lower case.
        QCOMPARE(HttpClient::url_root_domain(QStringLiteral("http://a.B.Cn:81/x")), QStringLiteral("B.Cn"));
        QCOMPARE(HttpClient::url_root_domain(QStringLiteral("http://a.b.cn:81/x"), true), QStringLiteral("b.cn:81"));
        QCOMPARE(HttpClient::url_root_domain(QStringLiteral("http://LocalHost/x")), QStringLiteral("localhost"));
    }

    void header_text_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("after");
        QTest::newRow("add new") << "add" << "A: 1\r\n" << "B" << "A: 1\r\nB: v\r\n";
        // Adding never overrides: a header already present under any case stays as it is, value
        // included.
        QTest::newRow("add present in other case") << "add" << "content-type:x\r\n" << "Content-Type" << "content-type:x\r\n";
        // The line takes the name as the caller spelled it, so A becomes a.
        QTest::newRow("set replaces to line end") << "set" << "A: 1\r\nB: 2\r\n" << "a" << "a: v\r\nB: 2\r\n";
        // Replacing stops at the end of the text and adds no CR LF, whereas adding a new header
        // always ends its line.
        QTest::newRow("set last line without CR LF") << "set" << "A: 1\r\nB: 2" << "B" << "A: 1\r\nB: v";
        QTest::newRow("set missing adds") << "set" << "" << "B" << "B: v\r\n";
        QTest::newRow("remove through CR LF") << "remove" << "A: 1\r\nB: 2\r\nC: 3\r\n" << "b" << "A: 1\r\nC: 3\r\n";
        QTest::newRow("remove to the end") << "remove" << "A: 1\r\nB: 2" << "B" << "A: 1\r\n";
        QTest::newRow("remove missing") << "remove" << "A: 1\r\n" << "Z" << "A: 1\r\n";
    }
    // The three functions edit the string in place, so the result is read from headers itself.
    void header_text() {
        QFETCH(QString, op);
        QFETCH(QString, name);
        QString headers = QS("before");
        if (op == "add") HttpClient::add_header(headers, name, QStringLiteral("v"));
        else if (op == "set") HttpClient::set_header(headers, name, QStringLiteral("v"));
        else HttpClient::remove_header(headers, name);
        QCOMPARE(headers, QS("after"));
    }

    void redirect_targets_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("headers");
        QTest::addColumn<QString>("target");
        const QString from = QStringLiteral("http://h.cn:8080/a/b");
        QTest::newRow("absolute path keeps the port") << from << "HTTP/1.1 302 Found\r\nLocation: /next\r\n\r\n" << "http://h.cn:8080/next";
        // The folder is the path up to its last slash: /a/b gives /a/, and c.html is appended. The
        // blank after the value is trimmed.
        QTest::newRow("relative to the folder") << from << "HTTP/1.1 302 Found\r\nlocation:c.html \r\n\r\n" << "http://h.cn:8080/a/c.html";
        QTest::newRow("own scheme unchanged") << from << "HTTP/1.1 301 Moved\r\nLocation: HTTPS://o.cn/z\r\n\r\n" << "HTTPS://o.cn/z";
        QTest::newRow("no location") << from << "HTTP/1.1 200 OK\r\n\r\n" << "";
        // The presence of a Location line is enough; judging the status is left to the caller.
        QTest::newRow("status not consulted") << from << "HTTP/1.1 200 OK\r\nLocation: /x\r\n\r\n" << "http://h.cn:8080/x";
        // When the current address has no path, the result is empty even for an absolute Location.
        QTest::newRow("url without path") << "http://h.cn" << "HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n" << "";
    }
    void redirect_targets() {
        QCOMPARE(HttpClient::redirect_url(QS("url"), QS("headers")), QS("target"));
    }

    void base64_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one byte with padding") << "YQ==" << QByteArray("a");
        // Two characters carry 12 bits: the first 8 make the a and the remaining 4 are dropped.
        QTest::newRow("one byte without padding") << "YQ" << QByteArray("a");
        QTest::newRow("two bytes") << "YWI" << QByteArray("ab");
        QTest::newRow("two bytes padded") << "YWI=" << QByteArray("ab");
        QTest::newRow("lone LF after a group") << "YWJj\n" << QByteArray("abc");
        // Blanks and line ends go first, which leaves YWJjZA==, two whole groups.
        QTest::newRow("blanks and CR LF removed") << "YW Jj\r\nZA==" << QByteArray("abcd");
        QTest::newRow("empty") << "" << QByteArray();
    }
    void base64() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(HttpClient::base64_decode(text), bytes);
        // The way back is tested just for text the encoder could have produced. YQ decodes like
        // YQ== but would be encoded with its padding, so it is skipped.
        if (!text.contains(' ') && !text.contains('\n') && (text.size() % 4 == 0))
            QCOMPARE(HttpClient::base64_encode(bytes), text.toLatin1());
    }

    void regex_search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("matches");
        QTest::newRow("plain matches") << "a1b22c333" << "\\d+" << QStringList{"1", "22", "333"};
        // With a group in the pattern an entry is the match, a comma and the group's text, so k=1
        // with group k becomes "k=1,k".
        QTest::newRow("one group: match, comma, group") << "k=1;j=2" << "(\\w)=\\d" << QStringList{"k=1,k", "j=2,j"};
        QTest::newRow("unmatched group is empty") << "ab" << "a(x)?" << QStringList{"a,"};
        // On baa there is an empty match before the b, then aa, then one more empty match at the
        // end of the text. The search must move on after an empty match or it would never finish.
        QTest::newRow("empty matches end") << "baa" << "a*" << QStringList{"", "aa", ""};
        QTest::newRow("case-sensitive") << "Aa" << "a" << QStringList{"a"};
        QTest::newRow("no match") << "abc" << "z" << QStringList{};
        QTest::newRow("rejected pattern") << "abc" << "(" << QStringList{};
        QTest::newRow("Chinese") << "编号12号" << "号" << QStringList{"号", "号"};
        // By default the Qt engine lets $ match before a final line feed as well. Here that must
        // not happen, so ab followed by a line feed gives no match.
        QTest::newRow("$ only at the very end") << "ab\n" << "b$" << QStringList{};
        // The stricter meaning applies to a bare $ alone: within brackets or after a backslash it
        // must remain a literal dollar sign.
        QTest::newRow("$ at the end, escaped and in a class") << "a$b" << "[$]b$|\\$" << QStringList{"$b"};
    }
    void regex_search() {
        // Starts with an old entry to show that the list is replaced, even when nothing matches.
        // The call returns true for a rejected pattern too, so the return value does not tell that
        // case apart.
        QStringList out{QStringLiteral("old")};
        QVERIFY(HttpClient::regex_search(QS("text"), QS("pattern"), out));
        QCOMPARE(out, fetched<QStringList>("matches"));
    }

    void regex_replace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::newRow("groups swapped") << "ab cd" << "(\\w)(\\w)" << "$2$1" << "ba dc";
        QTest::newRow("whole match and dollar") << "x1" << "\\d" << "[$&$$]" << "x[1$]";
        // The b is replaced by what stands before it, a bar and what stands after it: a, then a|c,
        // then c makes aa|cc.
        QTest::newRow("before and after") << "abc" << "b" << "$`|$'" << "aa|cc";
        // A reference to a group the pattern does not have stays in the text as written.
        QTest::newRow("missing group kept") << "ab" << "a" << "$5" << "$5b";
        QTest::newRow("empty pattern between every character") << "ab" << "" << "-" << "-a-b-";
        // A rejected pattern gives an empty result, not the unchanged text, and the call still
        // returns true.
        QTest::newRow("rejected pattern") << "abc" << "[" << "x" << "";
    }
    void regex_replace() {
        QString out = QStringLiteral("old");
        QVERIFY(HttpClient::regex_replace(QS("text"), QS("pattern"), QS("replacement"), out));
        QCOMPARE(out, QS("result"));
    }

    void markers() {
        QCOMPARE(HttpClient::text_between(QStringLiteral("x[a]y[b]"), QStringLiteral("["), QStringLiteral("]")), QStringLiteral("a"));
        // The 4 is the position where the search starts. It lies beyond the first opening bracket,
        // so the second pair is found.
        QCOMPARE(HttpClient::text_between(QStringLiteral("x[a]y[b]"), QStringLiteral("["), QStringLiteral("]"), false, 4),
                 QStringLiteral("b"));
        QCOMPARE(HttpClient::text_between(QStringLiteral("<HEAD>t</Head>"), QStringLiteral("<head>"), QStringLiteral("</head>"), true),
                 QStringLiteral("t"));
        // An opening marker without its closing one gives nothing rather than the rest of the
        // text.
        QCOMPARE(HttpClient::text_between(QStringLiteral("[a"), QStringLiteral("["), QStringLiteral("]")), QString());
        // Positions count GBK bytes: the Chinese character takes two.
        QCOMPARE(HttpClient::text_between(QStringLiteral("中[a][b]"), QStringLiteral("["), QStringLiteral("]"), false, 4),
                 QStringLiteral("b"));
        QStringList pieces;
        // Run twice because results are appended: the caller's list is not cleared, in contrast to
        // regex_search. The unclosed third piece is left out both times.
        for (int twice = 0; twice < 2; ++twice)
            HttpClient::all_texts_between(QStringLiteral("<i>1</i><i>2</i><i>3"), QStringLiteral("<i>"), QStringLiteral("</i>"), pieces);
        QCOMPARE(pieces, (QStringList{"1", "2", "1", "2"}));
    }

    void code_pages() {
        const QString text = QStringLiteral("中a");
        // The result carries a closing zero that counts in its size: 3 bytes for the Chinese
        // character, 1 for the a and 1 zero make 5. The literal is split before the a because a
        // hex escape would otherwise swallow that letter as a further digit.
        QCOMPARE(HttpClient::ansi_to_utf8(text), QByteArray("\xe4\xb8\xad" "a\0", 5));
        // UTF-16 has its low byte first, and the closing zero takes two bytes: 2 + 2 + 2.
        QCOMPARE(HttpClient::ansi_to_utf16(text), QByteArray("\x2d\x4e" "a\0\0\0", 6));
        // Conversion ends at the first zero unit, so the b is dropped.
        QCOMPARE(HttpClient::utf16_to_utf8(QByteArray("\x2d\x4e" "a\0\0\0b\0", 8)), QByteArray("\xe4\xb8\xad" "a\0", 5));
        // Input without a closing zero gives output without one.
        QCOMPARE(HttpClient::utf16_to_utf8(QByteArray("a\0", 2)), QByteArray("a"));
        QCOMPARE(HttpClient::utf8_to_utf16(QByteArray("a\0b", 3)), QByteArray("a\0\0\0", 4));
        QCOMPARE(HttpClient::utf8_to_ansi(QByteArray("\xe4\xb8\xad\0x", 5)), QStringLiteral("中"));
        // A character GBK cannot hold becomes the code page's default character.
        QCOMPARE(HttpClient::utf8_to_ansi(QStringLiteral("a😀").toUtf8()), QStringLiteral("a?"));
        QCOMPARE(HttpClient::utf16_to_ansi(QByteArray("\x2d\x4e", 2)), QStringLiteral("中"));
        // Every byte is encoded, letters included, and always with two digits, as the %0A below
        // shows.
        QCOMPARE(HttpClient::percent_encode(QStringLiteral("a b")), QStringLiteral("%61%20%62"));
        QCOMPARE(HttpClient::percent_encode(QStringLiteral("中\n")), QStringLiteral("%D6%D0%0A"));
        QCOMPARE(HttpClient::percent_encode_utf8(QStringLiteral("中")), QStringLiteral("%E4%B8%AD"));
        QCOMPARE(HttpClient::percent_encode(QString()), QString());
    }

    // A charset named in the headers or in a meta tag within the head selects UTF-8; otherwise the
    // body is read as GBK. Rows where the name must be missed use GBK bytes, so decoding them as
    // UTF-8 would spoil the text.
    void reply_decoding_data() {
        QTest::addColumn<QString>("headers");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        const QByteArray utf8 = QStringLiteral("成功").toUtf8();
        const QByteArray gbk = qiv::gbk_encode(QStringLiteral("成功"));
        QTest::newRow("header charset lower case, blanks around =") << "Content-Type: text/html; charset = utf-8\r\n" << utf8 << "成功";
        QTest::newRow("quoted charset not recognised") << "Content-Type: text/html; charset=\"utf-8\"\r\n" << gbk << "成功";
        QTest::newRow("meta in head") << "" << QByteArray("<html><HEAD><meta charset=UTF-8></head>") + utf8
                                      << QStringLiteral("<html><HEAD><meta charset=UTF-8></head>成功");
        // The opening tag has to be a plain head tag. With an attribute in it the meta tag is not
        // found, and the body is read as GBK.
        QTest::newRow("head with attributes not searched") << "" << QByteArray("<head id=1><meta charset=utf-8></head>") + gbk
                                                           << QStringLiteral("<head id=1><meta charset=utf-8></head>成功");
        QTest::newRow("GBK up to the first zero") << "" << gbk + QByteArray("\0tail", 5) << "成功";
    }
    void reply_decoding() {
        QCOMPARE(HttpClient::decode_response_text(fetched<QByteArray>("body"), QS("headers")), QS("text"));
    }

    void settings() {
        HttpClient c;
        QCOMPARE(c.timeout_ms(), 15000);
        c.set_timeout(0);
        // Zero means no deadline and is reported as -1; other values are seconds turned into
        // milliseconds.
        QCOMPARE(c.timeout_ms(), -1);
        c.set_timeout(3);
        QCOMPARE(c.timeout_ms(), 3000);
        c.set_timeout();
        QCOMPARE(c.timeout_ms(), 15000);
        // With true a missing CR LF is added at the end, but not a second one; with false the text
        // is stored untouched.
        c.set_default_headers(QStringLiteral("A: 1"), true);
        QCOMPARE(c.default_headers(), QStringLiteral("A: 1\r\n"));
        c.set_default_headers(QStringLiteral("A: 1\r\n"), true);
        QCOMPARE(c.default_headers(), QStringLiteral("A: 1\r\n"));
        c.set_default_headers(QStringLiteral("A: 1"), false);
        QCOMPARE(c.default_headers(), QStringLiteral("A: 1"));
    }
};

QTEST_GUILESS_MAIN(TestHttpText)
#include "test_http_text.moc"
