/*
 * Checks the text helpers: conversion between GBK and UTF-8, cutting out text between two markers,
 * and pinyin keys. Where a helper exists for both QString and GBK bytes, the same row is often run
 * through both forms and must give matching results. The byte forms treat a zero byte as the end
 * of the text, a rule that many rows probe. The hex, u and gbk helpers write the inputs, and a
 * last group feeds random bytes and characters outside GBK through the functions.
 */
#include <QtTest>

#include <QRandomGenerator>

#include "common/gbk_codec.h"
#include "common/text_helpers.h"

namespace {

QByteArray hex(const char* digits) { return QByteArray::fromHex(digits); }
QString u(const char16_t* text) { return QString::fromUtf16(text); }
// Gives the GBK bytes of a UTF-16 literal, so that rows can show readable characters while the
// helper gets bytes.
QByteArray gbk(const char16_t* text) { return qiv::gbk_encode(u(text)); }

}  // namespace

class TestTextHelpers : public QObject {
    Q_OBJECT
private slots:
    // The results are compared in hex, which makes the two closing zero bytes visible in a failure
    // message.
    void ansi_to_utf8_ends_in_two_zero_bytes_data()
    {
        QTest::addColumn<QByteArray>("ansi");
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("empty text") << QByteArray() << hex("0000");
        QTest::newRow("中") << hex("d6d0") << hex("e4b8ad0000");
        QTest::newRow("mixed") << hex("b0b4c5a531") << hex("e68c89e992ae310000");
        // What follows the zero byte is ignored, so 中 does not appear; the two closing zeros are
        // added after the a.
        QTest::newRow("text ends at its zero byte") << hex("6100d6d0") << hex("610000");
        QTest::newRow("starts with a zero byte") << hex("00d6d0") << hex("0000");
        // A single 0x80 is the euro sign in this codec and not the lead byte of a pair.
        QTest::newRow("euro byte") << hex("80") << hex("e282ac0000");
        // A lead byte at the end of the text has no partner and becomes U+FFFD, which is efbfbd in
        // UTF-8.
        QTest::newRow("lone lead byte") << hex("61d6") << hex("61efbfbd0000");
        // 0x30 cannot be a trail byte. The lead byte alone becomes U+FFFD and the 0 after it is
        // kept.
        QTest::newRow("bad trail byte") << hex("8130") << hex("efbfbd300000");
    }
    void ansi_to_utf8_ends_in_two_zero_bytes()
    {
        QFETCH(QByteArray, ansi);
        QFETCH(QByteArray, utf8);
        QCOMPARE(qiv::convert_ansi_to_utf8(ansi).toHex(), utf8.toHex());
    }

    // Both directions to GBK behave alike: the system code page is GBK everywhere.
    void utf8_to_gbk_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("gbk");
        QTest::addColumn<bool>("lossless");
        QTest::newRow("中") << hex("e4b8ad") << hex("d6d0") << true;
        QTest::newRow("empty") << QByteArray() << QByteArray() << true;
        // The text ends at the zero byte, so the second 中 is dropped, and this still counts as
        // lossless.
        QTest::newRow("zero byte in the middle") << hex("61e4b8ad00e4b8ad") << hex("61d6d0") << true;
        QTest::newRow("with its own terminator") << hex("e4b8ad0000") << hex("d6d0") << true;
        QTest::newRow("euro sign") << hex("e282ac") << hex("80") << true;
        // The emoji takes four bytes in UTF-8 but is one character, so it leaves a single question
        // mark.
        QTest::newRow("emoji") << hex("61f09f988062") << QByteArray("a?b") << false;
        // The last character lacks its third byte, and each of its two remaining bytes gives a
        // question mark of its own.
        QTest::newRow("cut sequence") << hex("61e4b8") << QByteArray("a??") << false;
        QTest::newRow("stray continuation byte") << hex("80d6") << QByteArray("??") << false;
        QTest::newRow("leading byte order mark is no text") << hex("efbbbf61") << QByteArray("a") << true;
    }
    void utf8_to_gbk()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, gbk);
        QFETCH(bool, lossless);
        QCOMPARE(qiv::convert_utf8_to_ansi(utf8).toHex(), gbk.toHex());
        QCOMPARE(qiv::convert_utf8_to_local_text(utf8).toHex(), gbk.toHex());
        // Preset to the opposite of the expected value, so that a function that never sets the
        // flag fails.
        bool ok = !lossless;
        QCOMPARE(qiv::convert_utf8_to_ansi(utf8, &ok).toHex(), gbk.toHex());
        QCOMPARE(ok, lossless);
        ok = !lossless;
        QCOMPARE(qiv::convert_utf8_to_local_text(utf8, &ok).toHex(), gbk.toHex());
        QCOMPARE(ok, lossless);
    }

    void utf8_round_trip_through_gbk()
    {
        const QString text = u(u"事件 按钮1.被单击()\r\n\t变量 计数 为 整数型\r\n结束 事件\r\n");
        const QByteArray utf8 = qiv::convert_ansi_to_utf8(qiv::gbk_encode(text));
        QVERIFY(utf8.endsWith(QByteArray(2, '\0')));
        // Takes off the two closing zero bytes, which are not part of the text.
        QCOMPARE(QString::fromUtf8(utf8.chopped(2)), text);
        // The terminator is left on here: the way back has to stop at it and return the original
        // bytes.
        QCOMPARE(qiv::convert_utf8_to_ansi(utf8), qiv::gbk_encode(text));
    }

    void text_between_markers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("result");
        QTest::newRow("release notice") << u(u"[版本]1.2[/版本]") << u(u"[版本]") << u(u"[/版本]") << u(u"1.2");
        QTest::newRow("notice with more fields") << u(u"[版本]5.0[/版本][日期]2014-1-1[/日期]") << u(u"[日期]") << u(u"[/日期]") << u(u"2014-1-1");
        QTest::newRow("declaration") << u(u"变量 计数 为 整数型") << u(u"变量 ") << u(u" 为 ") << u(u"计数");
        QTest::newRow("no end marker") << u(u"变量 计数") << u(u"变量 ") << u(u" 为 ") << QString();
        // The end marker is searched from the start of the text: the first } stands before the {,
        // so the result is empty. The variant with a position gives c for the same text.
        QTest::newRow("end marker before start") << u(u"a}b{c}d") << u(u"{") << u(u"}") << QString();
        QTest::newRow("no start marker") << u(u"a}b") << u(u"{") << u(u"}") << QString();
        QTest::newRow("nothing between") << u(u"{}") << u(u"{") << u(u"}") << QString();
        QTest::newRow("block") << u(u"输出 {第一行\r\n第二行} 完") << u(u"{") << u(u"}") << u(u"第一行\r\n第二行");
        QTest::newRow("empty text") << QString() << u(u"{") << u(u"}") << QString();
        // An empty end marker gives an empty result, not the rest of the text.
        QTest::newRow("empty end marker") << u(u"{a}") << u(u"{") << QString() << QString();
    }
    void text_between_markers()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, result);
        QCOMPARE(qiv::extract_text_between(text, start, end), result);
        // The byte form has to give the GBK encoding of what the character form gives.
        QCOMPARE(qiv::extract_text_between(qiv::gbk_encode(text), qiv::gbk_encode(start), qiv::gbk_encode(end)),
                 qiv::gbk_encode(result));
    }

    void text_between_markers_from_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("ignore_case");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("result");
        const QString reply = u(u"{\"code\":0,\"appId\":\"42\",\"downUrl\":\"http://a.cn/x.apk\"}");
        QTest::newRow("appId") << reply << u(u"\"appId\":\"") << u(u"\"") << false << 0 << u(u"42");
        QTest::newRow("downUrl") << reply << u(u"\"downUrl\":\"") << u(u"\"") << false << 0 << u(u"http://a.cn/x.apk");
        // Positions count from 1. The quote that opens the marker is the 11th byte of the reply,
        // so a search from 11 still finds it and one from 12 does not.
        QTest::newRow("position at the marker") << reply << u(u"\"appId\":\"") << u(u"\"") << false << 11 << u(u"42");
        QTest::newRow("position after the marker") << reply << u(u"\"appId\":\"") << u(u"\"") << false << 12 << QString();
        QTest::newRow("position past the end") << reply << u(u"\"") << u(u"\"") << false << 500 << QString();
        // Zero and negative positions both search from the beginning.
        QTest::newRow("negative position is the whole text") << reply << u(u"\"appId\":\"") << u(u"\"") << false << -7 << u(u"42");
        QTest::newRow("empty value") << u(u"{\"appId\":\"\"}") << u(u"\"appId\":\"") << u(u"\"") << false << 0 << QString();
        QTest::newRow("no end marker") << u(u"\"appId\":\"42") << u(u"\"appId\":\"") << u(u"\"") << false << 0 << QString();
        // Here the end marker is searched after the start marker, so the earlier } does no harm.
        QTest::newRow("end searched after start") << u(u"a}b{c}d") << u(u"{") << u(u"}") << false << 0 << u(u"c");
        const QString page = u(u"<HTML><HEAD><title>页面</title></HEAD><body></body></HTML>");
        QTest::newRow("head in capitals, exact case") << page << u(u"<head>") << u(u"</head>") << false << 0 << QString();
        QTest::newRow("head in capitals, any case") << page << u(u"<head>") << u(u"</head>") << true << 0 << u(u"<title>页面</title>");
        // Ignoring case applies to finding the markers; the text between them comes back
        // unchanged.
        QTest::newRow("case kept in the result") << u(u"<Head>AbC</HEAD>") << u(u"<HEAD>") << u(u"</head>") << true << 1 << u(u"AbC");
        // Positions count GBK bytes: 中 takes two.
        QTest::newRow("byte positions") << u(u"中[x]中[y]") << u(u"[") << u(u"]") << false << 4 << u(u"y");
        QTest::newRow("byte positions, at the first") << u(u"中[x]中[y]") << u(u"[") << u(u"]") << false << 3 << u(u"x");
    }
    void text_between_markers_from()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, ignore_case);
        QFETCH(int, position);
        QFETCH(QString, result);
        QCOMPARE(qiv::extract_text_between_from(text, start, end, ignore_case, position), result);
        QCOMPARE(qiv::extract_text_between_from(qiv::gbk_encode(text), qiv::gbk_encode(start),
                                                qiv::gbk_encode(end), ignore_case, position),
                 qiv::gbk_encode(result));
    }

    void byte_forms_stop_at_the_zero_byte()
    {
        // The end marker lies behind the zero byte and is not found. The text is joined from
        // pieces because a plain C string would stop at that byte.
        const QByteArray text = QByteArray("a{b", 3) + '\0' + QByteArray("c}d");
        QCOMPARE(qiv::extract_text_between(text, "{", "}"), QByteArray());
        QCOMPARE(qiv::extract_text_between_from(text, "{", "}"), QByteArray());
        // Markers end at their zero byte as well: the three-byte start marker works as a plain {.
        QCOMPARE(qiv::extract_text_between(QByteArray("{ab}"), QByteArray("{\0x", 3), QByteArray("}")), QByteArray("ab"));
    }

    // Trail bytes of Chinese characters can be ASCII ('[' 0x5B, '}' 0x7D): in the character
    // forms a marker never matches half a character.
    void markers_never_match_inside_a_character_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("result");
        // The second byte of 倉 equals }, so a search by bytes would end inside the character.
        QTest::newRow("end marker is a trail byte") << u(u"{倉}") << u(u"{") << u(u"}") << u(u"倉");
        // The second byte of 嘯 equals [, and with the following characters it would look like the
        // start marker.
        QTest::newRow("start marker begins with a trail byte") << u(u"嘯版本]1[/版本]") << u(u"[版本]") << u(u"[/版本]") << QString();
    }
    void markers_never_match_inside_a_character()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, result);
        QCOMPARE(qiv::extract_text_between(text, start, end), result);
        QCOMPARE(qiv::extract_text_between_from(text, start, end), result);
    }

    void pinyin_keys_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("initials");
        QTest::addColumn<QByteArray>("full");
        // A reading gives its first letter to the initials and all its letters to the full key,
        // while ASCII passes through: an and niu with 1 give an1 and anniu1.
        QTest::newRow("按钮1") << gbk(u"按钮1") << QByteArray("an1") << QByteArray("anniu1");
        QTest::newRow("Abc") << QByteArray("Abc") << QByteArray("abc") << QByteArray("abc");
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("name of a component") << gbk(u"编辑框_Name2") << QByteArray("bjk_name2") << QByteArray("bianjikuang_name2");
        // The unpaired byte at the end adds nothing to either key.
        QTest::newRow("trailing lone lead byte") << gbk(u"按钮") + char(0xB0) << QByteArray("an") << QByteArray("anniu");
        QTest::newRow("full-width punctuation") << gbk(u"窗口，标签。！") << QByteArray("ckbq") << QByteArray("chuangkoubiaoqian");
        QTest::newRow("symbols and user area") << gbk(u"★①\uE000") << QByteArray() << QByteArray();
        QTest::newRow("u with diaeresis") << gbk(u"绿女") << QByteArray("ln") << QByteArray("lvnv");
        QTest::newRow("stops at the zero byte") << gbk(u"中") + '\0' + gbk(u"国") << QByteArray("z") << QByteArray("zhong");
        // The literal is written in two pieces because the a would otherwise be read as a further
        // hex digit. The euro sign adds nothing and must not swallow the a as its trail byte.
        QTest::newRow("euro byte is one character") << QByteArray("\x80" "a", 2) << QByteArray("a") << QByteArray("a");
        // 0x81 would start a pair, but 1 cannot be a trail byte, so 1 is kept as a character.
        QTest::newRow("bad trail byte keeps the next byte") << QByteArray("\x81" "1", 2) << QByteArray("1") << QByteArray("1");
        // The second byte of 丂 is in the ASCII range; it belongs to the character and must not
        // appear in the key.
        QTest::newRow("ascii trail byte") << gbk(u"丂A") << QByteArray("ka") << QByteArray("kaoa");
    }
    void pinyin_keys()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, initials);
        QFETCH(QByteArray, full);
        QCOMPARE(qiv::get_pinyin_initials(text), initials);
        QCOMPARE(qiv::get_full_pinyin(text), full);
        // The character form gets the part before the first zero byte, since that is where the
        // byte form stops.
        const QString decoded = qiv::gbk_decode(text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0')));
        // Rows with malformed bytes decode to replacement characters and are checked in the byte
        // form only.
        if (!decoded.contains(QChar::ReplacementCharacter)) {
            QCOMPARE(qiv::get_pinyin_initials(decoded), QString::fromLatin1(initials));
            QCOMPARE(qiv::get_full_pinyin(decoded), QString::fromLatin1(full));
        }
    }

    // Binary junk through every helper: clear results, never a crash.
    void binary_junk_gives_clear_results()
    {
        // A fixed seed gives the same bytes on each run, so a failure can be repeated.
        QRandomGenerator random(65001);
        for (int round = 0; round < 200; ++round) {
            // The length runs from 0 to 79, which includes empty input.
            QByteArray junk(int(random.bounded(0, 80)), '\0');
            for (char& c : junk)
                c = char(random.bounded(256));
            const qsizetype zero = junk.indexOf('\0');
            const QByteArray text = zero < 0 ? junk : junk.left(zero);

            const QByteArray utf8 = qiv::convert_ansi_to_utf8(junk);
            QVERIFY(utf8.endsWith(QByteArray(2, '\0')));
            // The first zero byte must be the first of the closing two, so none comes from the
            // text itself.
            QCOMPARE(utf8.indexOf('\0'), utf8.size() - 2);
            QVERIFY(!qiv::convert_utf8_to_ansi(junk).contains('\0'));
            // Malformed bytes do not survive the round trip as they were. The expected value is
            // therefore the text decoded and encoded again, with the same replacements.
            QCOMPARE(qiv::convert_utf8_to_ansi(utf8), qiv::gbk_encode(qiv::gbk_decode(text)));

            // Keys must be ASCII without capitals and without zero bytes, whatever the input.
            for (const QByteArray& key : {qiv::get_pinyin_initials(junk), qiv::get_full_pinyin(junk)})
                for (char c : key)
                    QVERIFY(uchar(c) < 0x80 && !(c >= 'A' && c <= 'Z') && c != '\0');
            // The markers are cut from the junk itself, so they do occur in it. When the junk is
            // too short, mid gives a shorter or empty marker, which covers that case too.
            const QByteArray start = junk.mid(3, 2), end = junk.mid(9, 1);
            QVERIFY(qiv::extract_text_between(junk, start, end).size() <= text.size());
            // The round number varies the case rule and the positions from 0 to 6.
            QVERIFY(qiv::extract_text_between_from(junk, start, end, round % 2 == 0, round % 7).size() <= text.size());
        }
    }

    void pinyin_keys_of_characters_outside_gbk()
    {
        // The emoji is a pair of UTF-16 surrogates; neither half may leave a trace in the key.
        QCOMPARE(qiv::get_pinyin_initials(u(u"😀按钮")), u(u"an"));
        QCOMPARE(qiv::get_full_pinyin(u(u"按😀钮한Z")), u(u"anniuz"));
        // Half of a surrogate pair is no character and gives an empty key.
        QCOMPARE(qiv::get_full_pinyin(QString(QChar(0xD800))), QString());
    }
};

QTEST_APPLESS_MAIN(TestTextHelpers)
#include "test_text_helpers.moc"
