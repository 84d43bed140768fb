/*
 * Pins the GBK codec to the Windows code page 936 table, in both directions and down to the
 * position of the first fault. Valid input is tried exhaustively, slot by slot, faulty input
 * through data tables, and random bytes check that the functions agree with one another. In the
 * tables a fault position of -1 means no fault; decoding counts it in bytes, encoding in UTF-16
 * units of the text. The checked functions and the plain ones with an ok flag must tell the same
 * story.
 */
#include <QtTest>

#include <QRandomGenerator>

#include "common/gbk_codec.h"

using qiv::gbk_decode_checked;
using qiv::gbk_encode_checked;

namespace {

// Takes ints because values above 0x7F would be narrowing as char initialisers where char is
// signed. Zeros are kept as bytes, since nothing here stops at a terminator.
QByteArray bytes_of(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Reads up to the terminating zero, so a text holding U+0000 has to be made another way. Lone
// surrogates are appended as QChar by the rows that need them.
QString u(const char16_t* text) { return QString::fromUtf16(text); }

}  // namespace

class TestGbkCodec : public QObject {
    Q_OBJECT
private slots:
    // Every double-byte slot of code page 936 holds a character (user-defined and unassigned
    // slots map into the private use area) and encodes back to the same two bytes.
    void every_double_byte_slot_round_trips()
    {
        int characters = 0;
        // Collects the decoded characters to show that no two slots share one; otherwise encoding
        // could give back only one of the two byte pairs.
        QSet<char16_t> seen;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                // 0x7F is no trail byte; a lead followed by it is a fault, as a row of the invalid
                // bytes shows.
                if (trail == 0x7F)
                    continue;
                const QByteArray slot = bytes_of({lead, trail});
                const auto decoded = gbk_decode_checked(slot);
                const QByteArray where = slot.toHex();
                QVERIFY2(decoded.ok, where);
                QCOMPARE(decoded.text.size(), 1);
                // The replacement character stands for a fault, so a valid slot must not decode to
                // it even when ok is true.
                QVERIFY2(decoded.text[0] != QChar::ReplacementCharacter, where);
                const auto encoded = gbk_encode_checked(decoded.text);
                QVERIFY2(encoded.ok, where);
                QVERIFY2(encoded.bytes == slot, where + " -> " + encoded.bytes.toHex());
                seen.insert(decoded.text[0].unicode());
                ++characters;
            }
        }
        // Leads 0x81 to 0xFE are 126 values; trails 0x40 to 0xFE are 191, less 0x7F 190. That
        // makes 23940 slots, and a loop bound changed by accident shows here.
        QCOMPARE(characters, 126 * 190);
        QCOMPARE(int(seen.size()), characters);
    }

    void single_bytes_round_trip()
    {
        for (int b = 0; b <= 0xFF; ++b) {
            // A lead byte on its own is an incomplete character, which the invalid bytes cover.
            // What remains is 0x00 to 0x80 and 0xFF.
            if (b >= 0x81 && b <= 0xFE)
                continue;
            const QByteArray one = bytes_of({b});
            const auto decoded = gbk_decode_checked(one);
            QVERIFY2(decoded.ok, one.toHex());
            QCOMPARE(decoded.text.size(), 1);
            // Only ASCII keeps its value. 0x80 and 0xFF have mappings of their own, pinned in the
            // next table, and need only round trip here.
            if (b < 0x80)
                QCOMPARE(decoded.text[0].unicode(), char16_t(b));
            QCOMPARE(gbk_encode_checked(decoded.text).bytes, one);
        }
    }

    // Where code page 936 differs from GB 2312 or GB 18030, the Windows table holds.
    void code_page_936_mappings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code_point");
        QTest::newRow("euro sign is one byte") << bytes_of({0x80}) << 0x20AC;
        QTest::newRow("0xFF") << bytes_of({0xFF}) << 0xF8F5;
        QTest::newRow("中") << bytes_of({0xD6, 0xD0}) << 0x4E2D;
        QTest::newRow("啊, first of level 1") << bytes_of({0xB0, 0xA1}) << 0x554A;
        QTest::newRow("丂, first of GBK/3") << bytes_of({0x81, 0x40}) << 0x4E02;
        QTest::newRow("〇") << bytes_of({0xA9, 0x96}) << 0x3007;
        QTest::newRow("middle dot") << bytes_of({0xA1, 0xA4}) << 0x00B7;
        QTest::newRow("em dash") << bytes_of({0xA1, 0xAA}) << 0x2014;
        // GB 18030 has the euro at A2E3. Here the euro already is the single byte 0x80, so a
        // second form would not encode back to itself.
        QTest::newRow("A2E3 is private, not the euro") << bytes_of({0xA2, 0xE3}) << 0xE76C;
        QTest::newRow("user area 1 start") << bytes_of({0xAA, 0xA1}) << 0xE000;
        // Follows area 1 without a gap: leads 0xAA to 0xAF with 94 trails each are 564 slots, and
        // 0xE000 + 564 is 0xE234.
        QTest::newRow("user area 2 start") << bytes_of({0xF8, 0xA1}) << 0xE234;
        QTest::newRow("user area 2 end") << bytes_of({0xFE, 0xFE}) << 0xE4C5;
        // Area 2 has 7 leads of 94 trails, 658 slots from 0xE234 to 0xE4C5, so area 3 begins at
        // the next code.
        QTest::newRow("user area 3 start") << bytes_of({0xA1, 0x40}) << 0xE4C6;
        // Area 3 takes the low trails 0x40 to 0xA0 without 0x7F, 96 for each of 7 leads: 672
        // slots, the last at 0xE4C6 + 671 = 0xE765.
        QTest::newRow("user area 3 end") << bytes_of({0xA7, 0xA0}) << 0xE765;
        // The first trail after the skipped 0x7F, where an index that forgets the gap is off by
        // one. Behind a lead, 0x80 is no euro.
        QTest::newRow("trail byte 0x80") << bytes_of({0x81, 0x80}) << 0x4E90;
    }
    void code_page_936_mappings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code_point);
        const auto decoded = gbk_decode_checked(bytes);
        QVERIFY(decoded.ok);
        // The table's code points all fit in one UTF-16 unit, so a single QChar holds each.
        QCOMPARE(decoded.text, QString(QChar(char16_t(code_point))));
        const auto encoded = gbk_encode_checked(QString(QChar(char16_t(code_point))));
        QVERIFY(encoded.ok);
        QCOMPARE(encoded.bytes, bytes);
    }

    void invalid_bytes_are_reported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("first_bad");
        QTest::newRow("empty") << QByteArray() << QString() << -1;
        // The length 3 is given because the literal would otherwise end at its zero.
        QTest::newRow("zero bytes are characters") << bytes_of({'a', 0, 'b'}) << QString::fromLatin1("a\0b", 3) << -1;
        QTest::newRow("lone lead byte") << bytes_of({0x81}) << u(u"\uFFFD") << 0;
        QTest::newRow("lone lead byte at end") << bytes_of({'a', 0xD6}) << u(u"a\uFFFD") << 1;
        // The position counts bytes: the pair takes 0 and 1, so the lone lead is at 2, although it
        // is the second character of the text.
        QTest::newRow("lead after a pair") << bytes_of({0xD6, 0xD0, 0xD6}) << u(u"中\uFFFD") << 2;
        // Pairs are taken from the left: D0 D6 is one character and the last D0 is left over.
        // Pairing from the end would give another text.
        QTest::newRow("trail is a lead-capable byte") << bytes_of({0xD0, 0xD6, 0xD0}) << u(u"兄\uFFFD") << 2;
        // Only the lead is replaced. The byte after it is read again as a character of its own, so
        // the digit survives.
        QTest::newRow("bad trail digit") << bytes_of({0x81, '0'}) << u(u"\uFFFD0") << 0;
        QTest::newRow("bad trail 0x7F") << bytes_of({0xD6, 0xD0, 0x81, 0x7F}) << u(u"中\uFFFD\u007F") << 2;
        // The refused trail 0xFF is then decoded alone and gives its private use character, not a
        // second fault.
        QTest::newRow("bad trail 0xFF") << bytes_of({0x81, 0xFF}) << u(u"\uFFFD\uF8F5") << 0;
        // Both faults are replaced in the text, at bytes 1 and 3, but only the first is reported.
        QTest::newRow("first of two faults") << bytes_of({'x', 0x81, ' ', 0xD6}) << u(u"x\uFFFD \uFFFD") << 1;
        QTest::newRow("fault far in") << QByteArray(5000, 'a') + bytes_of({0x81, '0'}) << QString(5000, u'a') + u(u"\uFFFD0") << 5000;
    }
    void invalid_bytes_are_reported()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, first_bad);
        const auto decoded = gbk_decode_checked(bytes);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.first_bad_byte, first_bad);
        QCOMPARE(decoded.ok, first_bad < 0);
        bool ok = true;
        // The flag starts as true, so the faulty rows need the call itself to clear it.
        QCOMPARE(qiv::gbk_decode(bytes, &ok), text);
        QCOMPARE(ok, first_bad < 0);
    }

    void characters_outside_gbk_are_reported_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("first_bad");
        QTest::newRow("empty") << QString() << QByteArray() << -1;
        // The question mark is also what an unencodable character turns into, so a fault cannot be
        // told from the bytes alone, only from ok and the position.
        QTest::newRow("a question mark is not a fault") << u(u"a?b") << QByteArray("a?b") << -1;
        // The emoji is a surrogate pair, two units of the text, yet becomes one question mark.
        QTest::newRow("emoji") << u(u"a😀b") << QByteArray("a?b") << 1;
        QTest::newRow("hangul") << u(u"中한") << bytes_of({0xD6, 0xD0, '?'}) << 1;
        // The fault is at unit 2 of the text while its question mark is byte 4 of the result: the
        // position belongs to the input.
        QTest::newRow("n with tilde after Chinese") << u(u"按钮ñ") << bytes_of({0xB0, 0xB4, 0xC5, 0xA5, '?'}) << 2;
        QTest::newRow("lone high surrogate at end") << u(u"中") + QChar(0xD800) << bytes_of({0xD6, 0xD0, '?'}) << 1;
        // The unpaired surrogate is replaced alone; the letter after it must not be swallowed as
        // its partner.
        QTest::newRow("lone high surrogate") << QChar(0xD800) + u(u"a") << QByteArray("?a") << 0;
        QTest::newRow("lone low surrogate") << u(u"a") + QChar(0xDC00) << QByteArray("a?") << 1;
        QTest::newRow("two faults") << u(u"ab¥c😀") << QByteArray("ab?c?") << 2;
        // Long texts are checked piece by piece: faults across and after the first piece.
        const QString run(4095, u'a');
        // The high surrogate is at index 4095 and the low one at 4096. A split between them must
        // still give one question mark, not two.
        QTest::newRow("emoji across a piece boundary") << run + u(u"😀") << QByteArray(4095, 'a') + '?' << 4095;
        // Here the Chinese character sits at 4095 and the emoji begins at 4096, so the reported
        // position has to include the units of the piece before.
        QTest::newRow("Chinese across a piece boundary") << run + u(u"中😀") << QByteArray(4095, 'a') + bytes_of({0xD6, 0xD0, '?'}) << 4096;
        // With no text after it, the surrogate must be reported rather than kept waiting for a
        // partner.
        QTest::newRow("lone high surrogate ends a piece") << run + QChar(0xD83D) << QByteArray(4095, 'a') + '?' << 4095;
        QTest::newRow("fault in a later piece") << QString(9000, u'b') + u(u"한") << QByteArray(9000, 'b') + '?' << 9000;
    }
    void characters_outside_gbk_are_reported()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(int, first_bad);
        const auto encoded = gbk_encode_checked(text);
        QCOMPARE(encoded.bytes, bytes);
        QCOMPARE(encoded.first_bad_char, first_bad);
        QCOMPARE(encoded.ok, first_bad < 0);
        // The yes-or-no test must agree with the full encoding for every row.
        QCOMPARE(qiv::gbk_can_encode(text), first_bad < 0);
        bool ok = true;
        QCOMPARE(qiv::gbk_encode(text, &ok), bytes);
        QCOMPARE(ok, first_bad < 0);
    }

    // The save's refusal names the first character GBK lacks by its code: a pair as one
    // character, a lone surrogate alone (never the character after it); a text GBK holds is
    // not refused.
    void refusal_names_the_character_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("hangul") << u(u"中한") << u(u"字符“한”(U+D55C)无法以GBK保存");
        QTest::newRow("emoji") << u(u"a😀b") << u(u"字符“😀”(U+1F600)无法以GBK保存");
        // The message carries the surrogate itself and its code U+D83D, which is why it is put
        // together from pieces around a QChar.
        QTest::newRow("lone high surrogate before a letter") << QChar(0xD83D) + u(u"ab")
                                                             << u(u"字符“") + QChar(0xD83D) + u(u"”(U+D83D)无法以GBK保存");
        QTest::newRow("lone low surrogate") << u(u"a") + QChar(0xDE00) << u(u"字符“") + QChar(0xDE00) + u(u"”(U+DE00)无法以GBK保存");
        QTest::newRow("GBK holds it") << u(u"演示€") << QString();
    }
    void refusal_names_the_character()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // An empty message marks a row that is not refused. It has no faulty index to hand to
        // gbk_unencodable_message, so only gbk_refusal is asked.
        if (!message.isEmpty())
            QCOMPARE(qiv::gbk_unencodable_message(text, gbk_encode_checked(text).first_bad_char), message);
        QCOMPARE(qiv::gbk_refusal(text), message);
    }

    void lengths_count_bytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("ascii") << u(u"abc") << 3;
        // Two characters of two bytes and one digit: 2 + 2 + 1 = 5.
        QTest::newRow("mixed") << u(u"按钮1") << 5;
        QTest::newRow("euro") << u(u"€") << 1;
        // Lengths match what the encoder would write: one byte for the whole pair.
        QTest::newRow("emoji is its question mark") << u(u"😀") << 1;
    }
    void lengths_count_bytes()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QCOMPARE(qiv::gbk_length(text), length);
    }

    void cut_stays_on_character_boundaries_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("cut");
        const QByteArray a_zhong_b = bytes_of({'a', 0xD6, 0xD0, 'b'});
        QTest::newRow("none") << a_zhong_b << 0 << QByteArray();
        QTest::newRow("negative") << a_zhong_b << -3 << QByteArray();
        QTest::newRow("before the character") << a_zhong_b << 1 << QByteArray("a");
        // Two bytes would end between 0xD6 and 0xD0, so the cut moves back to 1; it never moves
        // forward past n.
        QTest::newRow("inside the character") << a_zhong_b << 2 << QByteArray("a");
        QTest::newRow("after the character") << a_zhong_b << 3 << a_zhong_b.left(3);
        QTest::newRow("all") << a_zhong_b << 4 << a_zhong_b;
        QTest::newRow("more than all") << a_zhong_b << 40 << a_zhong_b;
        // The trail 0x40 is also the ASCII @. The third byte begins a new pair, so three bytes
        // come down to two.
        QTest::newRow("ascii trail bytes") << bytes_of({0x81, 0x40, 0x81, 0x40}) << 3 << bytes_of({0x81, 0x40});
        // 0xA1 and 0xB0 could each be a lead by value. Only the distance from the start of the run
        // tells that byte 2 opens a pair.
        QTest::newRow("lead-capable trail bytes") << bytes_of({0xB0, 0xA1, 0xB0, 0xA1}) << 3 << bytes_of({0xB0, 0xA1});
        // Without a valid trail the lead counts as one whole character, so a cut right after it
        // keeps it.
        QTest::newRow("invalid lead is one byte") << bytes_of({0x81, '0', 'a'}) << 1 << bytes_of({0x81});
        QTest::newRow("empty") << QByteArray() << 5 << QByteArray();
    }
    void cut_stays_on_character_boundaries()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, n);
        QFETCH(QByteArray, cut);
        QCOMPARE(qiv::gbk_cut(bytes, n), cut);
    }

    void left_counts_gbk_bytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("left");
        QTest::newRow("none") << u(u"a中b") << 0 << QString();
        // The letter takes one byte and leaves one, too few for a two-byte character.
        QTest::newRow("inside the character") << u(u"a中b") << 2 << u(u"a");
        QTest::newRow("after the character") << u(u"a中b") << 3 << u(u"a中");
        QTest::newRow("all") << u(u"a中b") << 9 << u(u"a中b");
        QTest::newRow("six bytes of Chinese") << u(u"按钮按钮") << 6 << u(u"按钮按");
        // The emoji uses up the single byte, and both of its surrogates are kept; half a pair
        // would be a broken text.
        QTest::newRow("emoji counts as its question mark") << u(u"😀中") << 1 << u(u"😀");
        QTest::newRow("empty") << QString() << 3 << QString();
    }
    void left_counts_gbk_bytes()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, left);
        QCOMPARE(qiv::gbk_left(text, n), left);
    }

    void lead_bytes_are_told_from_trail_bytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("leads");  // one digit per byte: 1 where a character starts with a lead byte
        QTest::newRow("two level-1 characters") << bytes_of({0xB0, 0xA1, 0xB0, 0xA1}) << "1010";
        QTest::newRow("ascii around") << bytes_of({'a', 0xD6, 0xD0, 'b'}) << "0100";
        // The first 0x40 belongs to the pair, the second is a plain @; neither starts with a lead.
        QTest::newRow("ascii trail byte") << bytes_of({0x81, 0x40, 0x40}) << "100";
        // A lead-capable byte without its trail answers false, just as the walk gives it a length
        // of one.
        QTest::newRow("lone lead at end") << bytes_of({0xD6, 0xD0, 0xD6}) << "100";
        // Every byte here could be a lead, so the answer alternates from the start of the run.
        QTest::newRow("shifted run") << bytes_of({0xD0, 0xD6, 0xD0, 0xD6}) << "1010";
        QTest::newRow("bad trail") << bytes_of({0x81, '0', 0xD6, 0xD0}) << "0010";
        QTest::newRow("euro then character") << bytes_of({0x80, 0xD6, 0xD0}) << "010";
    }
    void lead_bytes_are_told_from_trail_bytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, leads);
        for (int i = 0; i < bytes.size(); ++i)
            QVERIFY2(qiv::gbk_is_lead_byte_at(bytes, i) == (leads[i] == u'1'), qPrintable(QString::number(i)));
        // Positions outside the bytes answer false. The junk test relies on this when a cut is
        // empty and it asks about -1.
        QVERIFY(!qiv::gbk_is_lead_byte_at(bytes, -1));
        QVERIFY(!qiv::gbk_is_lead_byte_at(bytes, int(bytes.size())));
    }

    // Binary junk: decoding never fails silently, and the lead-byte test (which looks
    // backwards) agrees with a walk from the start.
    void binary_junk_gives_clear_results()
    {
        // The fixed seed gives the same junk in each run, so a failing round can be repeated.
        QRandomGenerator random(936);
        for (int round = 0; round < 300; ++round) {
            QByteArray junk(int(random.bounded(1, 64)), '\0');
            for (char& c : junk)
                c = char(random.bounded(256));
            // Values from 0x81 to 0xFE, since bounded(0x7E) ends at 0x7D. Such runs are the hard
            // case for a test that looks backwards.
            if (round % 3 == 0)  // many lead-capable bytes make long runs
                for (char& c : junk)
                    c = char(0x81 + random.bounded(0x7E));
            const auto decoded = gbk_decode_checked(junk);
            QCOMPARE(decoded.ok, decoded.first_bad_byte < 0);
            // Junk that happens to be valid must come back byte for byte, which holds because each
            // character has a single byte form.
            if (decoded.ok)
                QCOMPARE(gbk_encode_checked(decoded.text).bytes, junk);
            else
                QVERIFY(decoded.text.contains(QChar::ReplacementCharacter));
            QList<bool> walked(junk.size(), false);
            // Steps a whole character at a time and marks the starts of two-byte ones; trail bytes
            // are stepped over and stay false. The length must be at least 1 or the walk would not
            // end.
            for (int i = 0; i < junk.size(); i += qiv::gbk_char_length_at(junk, i))
                walked[i] = qiv::gbk_char_length_at(junk, i) == 2;
            for (int i = 0; i < junk.size(); ++i)
                QVERIFY2(qiv::gbk_is_lead_byte_at(junk, i) == walked[i], junk.toHex().constData());
            // The cut may be shorter than half but not longer, and must not end on an opened pair.
            // One byte of junk gives an empty cut.
            const QByteArray cut = qiv::gbk_cut(junk, junk.size() / 2);
            QVERIFY(cut.size() <= junk.size() / 2);
            QVERIFY(!qiv::gbk_is_lead_byte_at(junk, int(cut.size()) - 1));
        }
    }
};

// No application object is made. The moc file is included below because the Q_OBJECT class is
// declared in this source file.
QTEST_APPLESS_MAIN(TestGbkCodec)
#include "test_gbk_codec.moc"
