/*
 * Exercises HttpClient end to end against small servers that live inside the test program. A
 * server test hands TestHttpServer a function from TestRequest to TestResponse, sends requests
 * through a client, and then compares both what the client returned and what server.requests
 * recorded. Functions ending in _data fill a table, and Qt runs the function of the same name once
 * per row. The cookie jar and domain tests need no server. Tests build their own clients, so the
 * one state that can pass between them is the cookie store used in cookie mode 1, and the test
 * that fills it empties it again.
 */
#include <QtTest>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "common/gbk_codec.h"
#include "online/http_client.h"
#include "support/closed_port.h"
#include "support_http_server.h"

using qiv::HttpClient;
using qiv::HttpCookieRecord;
using qiv::HttpRequestOptions;

namespace {
// The headers are a list of pairs rather than a map, so a reply can carry the same name twice, as
// the two Set-Cookie lines of /login do.
TestResponse ok(const QByteArray& body, QList<QPair<QByteArray, QByteArray>> headers = {}) {
    TestResponse r;
    r.body = body;
    r.headers = std::move(headers);
    return r;
}
TestResponse redirect(const QByteArray& location, int status = 302) {
    TestResponse r;
    r.status = status;
    r.reason = "Found";
    r.headers = {{"Location", location}};
    return r;
}
}  // namespace

class TestHttpClient : public QObject {
    Q_OBJECT
private slots:
    // The {} passed as the body means no body at all and gives a GET. An empty QString is a
    // different case: post_bodies_and_default_content_type expects a POST with length 0 from it.
    void get_sends_the_default_headers() {
        TestHttpServer server([](const TestRequest&) { return ok("hello"); });
        HttpClient client;
        QString raw;
        HttpRequestOptions o;
        o.raw_headers = &raw;
        QCOMPARE(client.request_text(server.base(), {}, o), QStringLiteral("hello"));
        QCOMPARE(server.requests.size(), 1);
        const TestRequest& r = server.requests.first();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, QByteArray("/"));  // a bare host gets its slash
        QCOMPARE(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(r.header("User-Agent"), QByteArray("Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"));
        QCOMPARE(r.header("Accept-Language"), QByteArray("zh-cn"));
        QCOMPARE(r.header("Cache-Control"), QByteArray("no-cache"));
        // The Referer is the address just as the caller gave it, without the slash that the
        // request path gained.
        QCOMPARE(r.header("Referer"), server.base().toLatin1());
        QVERIFY(!r.has_header("Content-Length"));
        QVERIFY(!r.has_header("Cookie"));
        QVERIFY(raw.startsWith(QStringLiteral("HTTP/1.1 200 OK\r\n")));
        // The raw text includes the blank line that closes the header block.
        QVERIFY(raw.endsWith(QStringLiteral("\r\n\r\n")));
    }

    void post_bodies_and_default_content_type() {
        TestHttpServer server([](const TestRequest& r) { return ok(r.body); });
        HttpClient client;
        // Written in lower case on purpose: it must still displace the form type that is sent when
        // no default is set.
        client.set_default_headers(QStringLiteral("content-type:multipart/form-data; boundary=X"), true);
        // The explicit length 3 keeps the zero byte and the b behind it; without it the literal
        // would end after the a.
        QCOMPARE(client.post_bytes(server.url("/up"), QByteArray("a\0b", 3)), QByteArray("a\0b", 3));
        QCOMPARE(client.request_bytes(server.url("/e"), QString()), QByteArray());
        // Text travels as GBK in both directions here: the character goes out as two bytes, hence
        // the Content-Length of 2 below, and the echoed bytes are decoded back to the same
        // character.
        QCOMPARE(client.request_text(server.url("/t"), QStringLiteral("中")), QStringLiteral("中"));
        QCOMPARE(server.requests.size(), 3);
        for (const TestRequest& r : server.requests) {
            QCOMPARE(r.method, QByteArray("POST"));
            QCOMPARE(r.header("content-type"), QByteArray("multipart/form-data; boundary=X"));
        }
        QCOMPARE(server.requests[1].header("Content-Length"), QByteArray("0"));
        QCOMPARE(server.requests[2].header("Content-Length"), QByteArray("2"));
        QCOMPARE(server.requests[2].body, qiv::gbk_encode(QStringLiteral("中")));
    }

    void error_status_returns_its_body() {
        TestHttpServer server([](const TestRequest&) {
            TestResponse r = ok("missing");
            r.status = 404;
            r.reason = "Not Found";
            return r;
        });
        HttpClient client;
        QCOMPARE(client.request_bytes(server.url("/x")), QByteArray("missing"));
    }

    // Failures are told by an empty result, not by a partial one. Both ways are covered: a
    // connection that cannot be made, and a reply that breaks off after the headers promised more.
    void failures_give_the_empty_result() {
        HttpClient client;
        // Keeps the test short should a connection hang instead of being refused.
        client.set_timeout(2);
        const qiv::test::ClosedPort closed;
        QVERIFY(closed.port());
        QCOMPARE(client.request_bytes(QStringLiteral("http://127.0.0.1:%1/").arg(closed.port())), QByteArray());
        TestHttpServer cut([](const TestRequest&) {
            TestResponse r = ok(QByteArray(4000, 'z'));
            r.cut_body_after = true;
            return r;
        });
        QCOMPARE(client.request_bytes(cut.url("/cut")), QByteArray());
    }

    // Two hops, /a/start to /a/next to /end. The last answer echoes method and body, so "end:GET:"
    // with nothing after the second colon shows that the POST turned into a GET and dropped its
    // body.
    void redirects_follow_as_get() {
        TestHttpServer server([](const TestRequest& r) {
            if (r.path == "/a/start") return redirect("next");  // relative to /a/
            if (r.path == "/a/next") {
                TestResponse t = redirect("/end");
                // A cookie set by a redirect reply has to be stored before the next hop, which
                // must already send it.
                t.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("step=2")));
                return t;
            }
            return ok("end:" + r.method + ":" + r.body, {{"Set-Cookie", "last=3"}});
        });
        HttpClient client;
        QString raw;
        HttpRequestOptions o;
        o.raw_headers = &raw;
        QCOMPARE(client.request_bytes(server.url("/a/start"), QStringLiteral("body"), o), QByteArray("end:GET:"));
        QCOMPARE(server.requests.size(), 3);
        QCOMPARE(server.requests[0].method, QByteArray("POST"));
        for (int i : {1, 2}) {
            QCOMPARE(server.requests[i].method, QByteArray("GET"));
            QVERIFY(!server.requests[i].has_header("Content-Length"));
            // The Referer stays the address first asked for; it does not move along with the hops.
            QCOMPARE(server.requests[i].header("Referer"), server.url("/a/start").toLatin1());
        }
        QCOMPARE(server.requests[2].header("Cookie"), QByteArray("step=2;"));
        QVERIFY(raw.contains(QStringLiteral("Set-Cookie: last=3")));
        QCOMPARE(client.cookie_cache().size(), 2);
    }

    void redirect_limit_data() {
        QTest::addColumn<int>("redirects");
        QTest::addColumn<bool>("answered");
        QTest::newRow("nine redirects, ten passes") << 9 << true;
        QTest::newRow("ten redirects") << 10 << false;
        QTest::newRow("a circle") << 1000 << false;
    }
    // The path holds the step: /0 leads to /1 and so on until the step equals redirects. With 9,
    // the requests /0 to /9 make ten passes and the tenth is answered. With 10, the tenth reply is
    // still a redirect, so the result is empty and /10 is never requested.
    void redirect_limit() {
        QFETCH(int, redirects);
        QFETCH(bool, answered);
        TestHttpServer server([redirects](const TestRequest& r) {
            const int step = r.path.mid(1).toInt();
            return step < redirects ? redirect("/" + QByteArray::number(step + 1)) : ok("done");
        });
        HttpClient client;
        QCOMPARE(client.request_bytes(server.url("/0")), answered ? QByteArray("done") : QByteArray());
        // The server sees redirects + 1 requests unless the pass limit stops the chain first, as
        // it does for the circle.
        QCOMPARE(server.requests.size(), std::min(redirects + 1, HttpClient::kMaxPasses));
    }

    void reply_length_is_bounded_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("named");  // the reply names its length
        QTest::addColumn<bool>("kept");
        QTest::newRow("at the limit") << HttpClient::kReplyLimit << true << true;
        QTest::newRow("one byte more") << HttpClient::kReplyLimit + 1 << true << false;
        // The cast matters: shifting a plain int by 40 would overflow. The size is 1 TiB, far more
        // than the test could ever receive.
        QTest::newRow("endless, no length") << (qint64(1) << 40) << false << false;
    }
    void reply_length_is_bounded() {
        QFETCH(qint64, size);
        QFETCH(bool, named);
        QFETCH(bool, kept);
        TestHttpServer server([size, named](const TestRequest&) {
            TestResponse r;
            r.generated_size = size;
            r.no_length = !named;
            return r;
        });
        HttpClient client;
        client.set_timeout(0);  // no deadline: only the length ends an endless reply
        const QByteArray body = client.request_bytes(server.url("/big"));
        QCOMPARE(body.size(), kept ? size : 0);
        // Comparing the content as well as the size catches pieces that were lost, repeated or put
        // in the wrong order.
        if (kept) QCOMPARE(body, generated_bytes(0, size));
    }

    void redirects_stay_on_https_data() {
        QTest::addColumn<bool>("to_https");
        QTest::newRow("https to http") << false;
        QTest::newRow("https to https") << true;
    }
    // The first server always speaks https and sends the client on to either the plain or the
    // secure one. A step down to http must give the empty result, without a request reaching the
    // plain server.
    void redirects_stay_on_https() {
        QFETCH(bool, to_https);
        QTemporaryDir dir;
        const LoopbackCertificate tls = make_loopback_certificate(dir.path());
        QVERIFY(tls.ok);
        // Has to come before the first request. With an untrusted certificate the very first
        // connection would fail, and the "https to http" row would pass for the wrong reason.
        trust_certificate(tls.certificate);
        const auto answer = [](const TestRequest&) { return ok("landed"); };
        TestHttpServer plain(answer);
        TestHttpServer secure(answer, tls.certificate, tls.key);
        const QString target = (to_https ? secure : plain).url("/landing");
        TestHttpServer start([target](const TestRequest&) { return redirect(target.toLatin1()); }, tls.certificate, tls.key);
        HttpClient client;
        QCOMPARE(client.request_bytes(start.url("/go")), to_https ? QByteArray("landed") : QByteArray());
        QVERIFY(plain.requests.isEmpty());  // nothing is asked in clear
        QCOMPARE(secure.requests.size(), to_https ? 1 : 0);
    }

    void time_out_is_a_fixed_deadline() {
        TestHttpServer server([](const TestRequest&) {
            TestResponse r;
            r.never_answer = true;
            return r;
        });
        HttpClient client;
        client.set_timeout(1);
        // Events keep arriving during the wait; they must not put the deadline off.
        QTimer busy;
        // Nothing is connected to this timer; its roughly fifty ticks in the second exist just to
        // wake the event loop.
        busy.start(20);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(client.request_text(server.url("/slow")), QString());
        // The lower bound shows that the client really waited and did not fail at once; it leaves
        // 100 ms for coarse timers. The upper bound leaves room for a slow machine.
        QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }

    void cookies_across_requests() {
        TestHttpServer server([](const TestRequest& r) {
            if (r.path == "/login") return ok("in", {{"Set-Cookie", "sid=abc; path=/"}, {"Set-Cookie", "lang=zh"}});
            return ok(r.header("Cookie"));
        });
        HttpClient client;
        client.request_bytes(server.url("/login"));
        QCOMPARE(client.request_bytes(server.url("/any/where")), QByteArray("sid=abc; lang=zh;"));
        // The jar's value goes out as built: a blank before each cookie, after the one of the line.
        QVERIFY2(server.requests.last().head.contains("\r\nCookie:  sid=abc; lang=zh;\r\n"), server.requests.last().head);
        // A cookie given with the request replaces the jar's value for that request; the two are
        // not merged.
        HttpRequestOptions given;
        given.cookie = QStringLiteral("mine=1");
        QCOMPARE(client.request_bytes(server.url("/x"), {}, given), QByteArray("mine=1"));
        HttpRequestOptions blank;
        // A value of blanks suppresses the Cookie header altogether, although the jar still holds
        // two cookies for this host.
        blank.cookie = QStringLiteral("  ");
        QCOMPARE(client.request_bytes(server.url("/x"), {}, blank), QByteArray());
        QVERIFY(!server.requests.last().has_header("Cookie"));
    }

    // The server answers 401 until a request carries Authorization, then echoes that header. The
    // client therefore has to repeat the request with its login, and the caller sees just the
    // second reply.
    void login_answers_the_challenge() {
        TestHttpServer server([](const TestRequest& r) {
            if (r.has_header("Authorization")) return ok(r.header("Authorization"));
            TestResponse challenge = ok("who?");
            challenge.status = 401;
            challenge.reason = "Unauthorized";
            challenge.headers = {{"WWW-Authenticate", "Basic realm=\"qiv\""}};
            return challenge;
        });
        HttpClient client;
        client.set_login(QStringLiteral("user"), QStringLiteral("pw"));
        QCOMPARE(client.request_bytes(server.url("/private")), QByteArray("Basic ") + QByteArray("user:pw").toBase64());
        HttpClient anonymous;
        QCOMPARE(anonymous.request_bytes(server.url("/private")), QByteArray("who?"));  // an error status is a reply
    }

    // A request through a proxy names the full address in its first line, so the echoed path is
    // the whole URL and not /a?b=1.
    void proxy_gets_the_whole_address() {
        TestHttpServer proxy([](const TestRequest& r) { return ok(r.path); });
        HttpClient client;
        client.set_proxy(QStringLiteral("127.0.0.1:%1").arg(proxy.port()));
        // The proxy on the loopback address answers itself; the named host is never looked up.
        QCOMPARE(client.request_bytes(QStringLiteral("http://qiv.invalid/a?b=1")), QByteArray("http://qiv.invalid/a?b=1"));
    }

    // Follows one jar through a series of changes, so the order of the calls matters. Record
    // fields are domain, path, name and value.
    void cookie_jar_rules() {
        HttpClient client;
        // The address may lack a scheme. Its host a.b.c is filed under b.c, and its path /x does
        // not become the cookie's path.
        client.set_cookie(QStringLiteral("a.b.c/x"), QStringLiteral("a=1"));
        QCOMPARE(client.cookie_cache(), (QList<HttpCookieRecord>{{"b.c", "", "a", "1"}}));
        client.set_cookie(QStringLiteral("http://z.b.c/"), QStringLiteral("a=2; path=/other"));
        QCOMPARE(client.cookie_cache(), (QList<HttpCookieRecord>{{"b.c", "", "a", "2"}}));  // value only, in place
        // One line yields one record, and the later pair supplies it: the jar gets Max-Age=60 and
        // no id.
        client.set_cookie(QStringLiteral("http://b.c/"), QStringLiteral("id=7; Max-Age=60"));
        client.set_cookie(QStringLiteral("http://b.c/"), QStringLiteral("p=1; path=/A; domain=.b.c"));
        // A cookie with an empty value is kept, and counts among the four below, but is left out
        // of the header.
        client.set_cookie(QStringLiteral("http://b.c/"), QStringLiteral("e=; domain=b.c"));
        client.set_cookie(QStringLiteral("http://b.c/"), QStringLiteral("path=/; secure=1"));  // no cookie in it
        QCOMPARE(client.cookie_cache().size(), 4);
        QCOMPARE(client.cookie_cache()[1], (HttpCookieRecord{"b.c", "", "Max-Age", "60"}));
        QCOMPARE(client.cookie_header_for(QStringLiteral("http://b.c/")), QStringLiteral(" a=2; Max-Age=60;"));
        // The cookie with path /A joins in because the path /x/a/b contains it; neither its
        // position nor its case matters. For the bare "/" above it stays out.
        QCOMPARE(client.cookie_header_for(QStringLiteral("x.b.c/x/a/b")), QStringLiteral(" a=2; Max-Age=60; p=1;"));
        QCOMPARE(client.cookie_header_for(QStringLiteral("http://c/")), QString());

        const QString exported = client.export_cookies();
        QVERIFY(exported.startsWith(QStringLiteral("Set-Cookie: a=2; path=; domain=b.c\r\n")));
        // Export, clear and import must be a lossless round trip, including the order of the
        // records and the one with the empty value.
        const QList<HttpCookieRecord> before = client.cookie_cache();
        QVERIFY(client.clear_cookies(QString()));
        QVERIFY(client.cookie_cache().isEmpty());
        QVERIFY(client.import_cookies(exported));
        QCOMPARE(client.cookie_cache(), before);

        // An unknown mode is refused and leaves the current mode as it was.
        QVERIFY(!client.set_cookie_mode(2));
        QCOMPARE(client.cookie_mode(), 0);
        QVERIFY(client.set_cookie_mode(1));
        // Export, import and clearing without an address work on the client's own jar, so mode 1
        // turns them down.
        QCOMPARE(client.export_cookies(), QString());
        QVERIFY(!client.import_cookies(exported));
        QVERIFY(!client.clear_cookies(QString()));
        // Mode 1 keeps cookies in the store the whole process shares.
        client.set_cookie(QStringLiteral("http://shared.cn/"), QStringLiteral("k=v"));
        HttpClient other;
        other.set_cookie_mode(1);
        // The shared store gives the plain pair, without the leading blank and closing semicolon
        // of the jar's form.
        QCOMPARE(other.cookie_header_for(QStringLiteral("shared.cn/x")), QStringLiteral("k=v"));
        // Mode 1 needs an address to clear. This also keeps the cookie from reaching whatever runs
        // later in the process.
        QVERIFY(client.clear_cookies(QStringLiteral("shared.cn")));
        QCOMPARE(other.cookie_header_for(QStringLiteral("http://shared.cn/x")), QString());
    }

    void domain_matching_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<bool>("match");
        QTest::newRow("same") << "b.c" << "b.c" << true;
        QTest::newRow("sub-host") << "a.b.c" << "b.c" << true;
        QTest::newRow("leading dot") << "b.c" << ".b.c" << true;
        QTest::newRow("deeper domain") << "b.c" << "a.b.c" << false;
        // The text ab.c does end in b.c, but a match has to begin at a dot or at the start of the
        // host.
        QTest::newRow("label, not suffix") << "ab.c" << "b.c" << false;
        QTest::newRow("case counts") << "b.c" << "B.c" << false;
    }
    void domain_matching() {
        QFETCH(QString, host);
        QFETCH(QString, domain);
        QFETCH(bool, match);
        QCOMPARE(HttpClient::domain_matches(host, HttpCookieRecord{domain, {}, "n", "v"}), match);
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "test_http_client.moc"
