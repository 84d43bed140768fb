// HttpClient's text helpers over what a server sends: URLs and redirect targets, Set-Cookie
// lines, reply bodies and their charset, Base64, markers and regular expressions.
#include "fuzz_support.h"
#include "common/gbk_codec.h"
#include "online/http_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qiv::fuzz;
    using qiv::HttpClient;
    const QList<QByteArray> part = pieces(data, size, 3);
    const QString a = qiv::gbk_decode(part[0]), b = qiv::gbk_decode(part[1]), c = qiv::gbk_decode(part[2]);

    HttpClient::url_scheme(a);
    HttpClient::url_host(a, true);
    HttpClient::url_port(a);
    HttpClient::url_path(a);
    HttpClient::url_root_domain(a, true);
    HttpClient::redirect_url(a, b);

    QList<qiv::HttpCookieRecord> jar;
    HttpClient::store_set_cookies(jar, a, b);
    for (const qiv::HttpCookieRecord& cookie : jar) HttpClient::domain_matches(HttpClient::url_host(c), cookie);
    HttpClient::build_cookie_header(jar, c);

    HttpClient::decode_response_text(part[2], b);
    expect(HttpClient::base64_decode(QString::fromLatin1(HttpClient::base64_encode(part[0]))) == part[0]);
    HttpClient::base64_decode(b);
    HttpClient::text_between(a, b, c, true, int(size % 7) + 1);
    QStringList between;
    HttpClient::all_texts_between(a, b, c, between, false, 1);
    HttpClient::utf8_to_ansi(part[0]);
    HttpClient::utf16_to_ansi(part[1]);
    HttpClient::utf16_to_utf8(part[2]);
    HttpClient::percent_encode_utf8(a);

    // Patterns from outside: bounded so that one input stays fast.
    if (b.size() <= 64 && a.size() <= 256) {
        QStringList matches;
        HttpClient::regex_search(a, b, matches);
        QString replaced;
        HttpClient::regex_replace(a, b, c.left(32), replaced);
    }
    return 0;
}
