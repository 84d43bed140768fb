#include "common/gbk_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <QList>

#include <algorithm>
#include <atomic>
#include <memory>

namespace qiv {
namespace {

// Qt hands "GBK" to ICU, whose table for it is Windows code page 936 (0x80 the euro sign,
// 0xFF U+F8F5, the user-defined areas in the private use area).
constexpr const char* codec_name = "GBK";

bool is_lead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool is_trail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

unsigned char byte_at(const QByteArray& bytes, qsizetype i) { return static_cast<unsigned char>(bytes[i]); }

// 2 for a lead byte with a valid trail byte after it, else 1.
int unit_length(const QByteArray& bytes, qsizetype i)
{
    if (is_lead(byte_at(bytes, i)) && i + 1 < bytes.size() && is_trail(byte_at(bytes, i + 1)))
        return 2;
    return 1;
}

// A lead byte that the text ends in, with no trail byte left for it. A byte that cannot be a
// lead byte always ends a character, so only the run of lead-capable bytes at the end counts.
bool ends_in_lone_lead(const QByteArray& bytes)
{
    qsizetype run = 0;
    for (qsizetype i = bytes.size() - 1; i >= 0 && is_lead(byte_at(bytes, i)); --i)
        ++run;
    return run % 2 == 1;
}

int first_bad_byte(const QByteArray& bytes)
{
    // A lead byte without its trail byte is the fault nearly always ...
    for (qsizetype i = 0; i < bytes.size(); i += unit_length(bytes, i))
        if (is_lead(byte_at(bytes, i)) && unit_length(bytes, i) == 1)
            return int(i);
    // ... else a pair the table lacks: decode character by character until the error shows.
    QStringDecoder decoder(codec_name);
    for (qsizetype i = 0; i < bytes.size(); i += unit_length(bytes, i)) {
        const QString text = decoder.decode(QByteArrayView(bytes).sliced(i, unit_length(bytes, i)));
        if (decoder.hasError() || text.contains(QChar::ReplacementCharacter))
            return int(i);
    }
    return -1;
}

// Length in UTF-16 units of the code point at i (a surrogate pair counts as one character).
int code_point_length(QStringView text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return 2;
    return 1;
}

int first_bad_char_in(QStringView text, qsizetype offset)
{
    // One encoder, character by character: its error flag stays set from the first fault on.
    QStringEncoder encoder(codec_name);
    for (qsizetype i = 0; i < text.size();) {
        const int n = code_point_length(text, i);
        const QStringView character = text.sliced(i, n);
        if (character.front().isSurrogate() && n == 1)
            return int(offset + i);
        const QByteArray bytes = encoder.encode(character);
        if (encoder.hasError())
            return int(offset + i);
        i += n;
    }
    return -1;
}

int first_bad_char(const QString& text)
{
    // Whole chunks first (never splitting a surrogate pair), then the chunk with the fault.
    constexpr qsizetype chunk = 4096;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype n = std::min(chunk, text.size() - i);
        if (text[i + n - 1].isHighSurrogate() && i + n < text.size())
            ++n;
        const QStringView piece = QStringView(text).sliced(i, n);
        QStringEncoder encoder(codec_name);
        const QByteArray bytes = encoder.encode(piece);
        if (encoder.hasError() || piece.back().isHighSurrogate())
            return first_bad_char_in(piece, i);
        i += n;
    }
    return -1;
}

// Lookup tables taken from the converter once: every double-byte slot and its character, and
// the way back. Texts made only of ASCII and table pairs (nearly all texts) are converted
// through them; anything else goes through the converter itself, which reports the faults.
struct GbkTables {
    char16_t to_unicode[126][191] = {};  // [lead - 0x81][trail - 0x40], 0: not a character
    quint16 to_gbk[0x10000] = {};        // lead << 8 | trail, 0: no double-byte form
};

std::atomic<bool> tables_made{false};

const GbkTables& gbk_tables()
{
    static const std::unique_ptr<const GbkTables> tables = [] {
        auto t = std::make_unique<GbkTables>();
        QStringDecoder decoder(codec_name);
        if (!decoder.isValid())
            return std::unique_ptr<const GbkTables>(std::move(t));
        QString characters;
        QList<quint16> codes;
        // Every slot is decoded in one call, each pair behind a line feed (never a trail byte,
        // so a pair the converter refuses cannot swallow its neighbour); a slot whose piece is
        // not exactly one character is asked again alone, as the converter would answer it.
        constexpr int slot_count = 126 * 190;
        QByteArray all(slot_count * 3, '\n');
        char* at = all.data();
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail)
                if (trail != 0x7F) {
                    at[0] = char(lead);
                    at[1] = char(trail);
                    at += 3;
                }
        const QString decoded = decoder.decode(all);
        const bool in_step = decoded.count(u'\n') == slot_count;
        const char16_t* piece = reinterpret_cast<const char16_t*>(decoded.utf16());
        const char16_t* const end = piece + decoded.size();
        characters.reserve(slot_count);
        codes.reserve(slot_count);
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                char16_t c = 0;
                if (in_step) {
                    const char16_t* start = piece;
                    while (piece < end && *piece != u'\n') ++piece;
                    if (piece - start == 1) c = *start;
                    if (piece < end) ++piece;
                }
                if (c == 0 || c == QChar::ReplacementCharacter) {
                    QStringDecoder alone(codec_name);
                    const char pair[2] = {char(lead), char(trail)};
                    const QString asked = alone.decode(QByteArrayView(pair, 2));
                    if (alone.hasError() || asked.size() != 1)
                        continue;
                    c = asked[0].unicode();
                }
                if (c == QChar::ReplacementCharacter || QChar::isSurrogate(c) || c < 0x80)
                    continue;
                t->to_unicode[lead - 0x81][trail - 0x40] = c;
                characters.append(QChar(c));
                codes.append(quint16(lead << 8 | trail));
            }
        }
        // The way back as the converter itself encodes each character (where two slots share
        // one character, the converter's choice wins).
        QStringEncoder encoder(codec_name);
        const QByteArray bytes = encoder.encode(characters);
        if (!encoder.hasError() && bytes.size() == 2 * characters.size()) {
            for (qsizetype i = 0; i < characters.size(); ++i) {
                const quint16 code = quint16(quint8(bytes[2 * i]) << 8 | quint8(bytes[2 * i + 1]));
                t->to_gbk[characters[i].unicode()] = code;
            }
        }
        tables_made = true;
        return std::unique_ptr<const GbkTables>(std::move(t));
    }();
    return *tables;
}

// Decodes through the tables; false when the text needs the converter.
bool fast_decode(const QByteArray& bytes, QString* text)
{
    const GbkTables& t = gbk_tables();
    text->resize(bytes.size());
    QChar* out = text->data();
    qsizetype n = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const unsigned char b = in[i];
        if (b < 0x80) {
            out[n++] = QChar(b);
            ++i;
            continue;
        }
        if (!is_lead(b) || i + 1 >= size || !is_trail(in[i + 1]))
            return false;
        const char16_t c = t.to_unicode[b - 0x81][in[i + 1] - 0x40];
        if (c == 0)
            return false;
        out[n++] = QChar(c);
        i += 2;
    }
    text->resize(n);
    return true;
}

// Encodes through the tables; false when the text needs the converter.
bool fast_encode(QStringView text, QByteArray* bytes)
{
    const GbkTables& t = gbk_tables();
    bytes->resize(2 * text.size());
    char* out = bytes->data();
    qsizetype n = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            out[n++] = char(c);
            continue;
        }
        const quint16 code = t.to_gbk[c];
        if (code == 0)
            return false;
        out[n++] = char(code >> 8);
        out[n++] = char(code & 0xFF);
    }
    bytes->resize(n);
    return true;
}

// Until the tables are made, the first texts (the settings and keyword lists read at start-up)
// go through the converter itself: making the tables costs more than converting them. The
// tables are made once a few hundred texts or a quarter of a megabyte have been converted.
bool through_tables(qsizetype size)
{
    static std::atomic<int> texts{0};
    static std::atomic<qint64> characters{0};
    return tables_made || ++texts > 256 || (characters += size) > 256 * 1024;
}

}  // namespace

GbkDecodeResult gbk_decode_checked(const QByteArray& bytes)
{
    GbkDecodeResult result;
    if (through_tables(bytes.size()) && fast_decode(bytes, &result.text))
        return result;
    result.text.clear();
    QStringDecoder decoder(codec_name);
    if (!decoder.isValid()) {
        result.ok = bytes.isEmpty();
        result.first_bad_byte = bytes.isEmpty() ? -1 : 0;
        return result;
    }
    result.text = decoder.decode(bytes);
    // The decoder keeps a trailing lead byte back, waiting for its trail byte, and never
    // reports it: it is invalid here, since nothing follows.
    const bool lone_lead = ends_in_lone_lead(bytes);
    if (!decoder.hasError() && !lone_lead)
        return result;
    if (lone_lead)
        result.text.append(QChar::ReplacementCharacter);
    result.ok = false;
    result.first_bad_byte = first_bad_byte(bytes);
    if (result.first_bad_byte < 0)
        result.first_bad_byte = int(bytes.size()) - 1;
    return result;
}

GbkEncodeResult gbk_encode_checked(const QString& text)
{
    GbkEncodeResult result;
    if (through_tables(text.size()) && fast_encode(text, &result.bytes))
        return result;
    result.bytes.clear();
    QStringEncoder encoder(codec_name);
    if (!encoder.isValid()) {
        result.ok = text.isEmpty();
        result.first_bad_char = text.isEmpty() ? -1 : 0;
        return result;
    }
    result.bytes = encoder.encode(text);
    // The encoder keeps a trailing high surrogate back, waiting for its pair, and never
    // reports it: it stands alone, so it is a character without a GBK form.
    const bool lone_high = !text.isEmpty() && text.back().isHighSurrogate();
    if (lone_high)
        result.bytes.append('?');
    if (!encoder.hasError() && !lone_high)
        return result;
    result.ok = false;
    result.first_bad_char = first_bad_char(text);
    return result;
}

QString gbk_decode(const QByteArray& bytes, bool* ok)
{
    GbkDecodeResult r = gbk_decode_checked(bytes);
    if (ok)
        *ok = r.ok;
    return std::move(r.text);
}

QByteArray gbk_encode(const QString& text, bool* ok)
{
    GbkEncodeResult r = gbk_encode_checked(text);
    if (ok)
        *ok = r.ok;
    return std::move(r.bytes);
}

bool gbk_can_encode(const QString& text)
{
    return gbk_encode_checked(text).ok;
}

QString gbk_unencodable_message(const QString& text, qsizetype i)
{
    if (i < 0 || i >= text.size())
        return QStringLiteral("有字符无法以GBK保存");
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
    const QString c = text.mid(i, pair ? 2 : 1);
    return QStringLiteral("字符“%1”(U+%2)无法以GBK保存")
        .arg(c, QString::number(quint32(code), 16).toUpper().rightJustified(4, u'0'));
}

QString gbk_refusal(const QString& text)
{
    const GbkEncodeResult r = gbk_encode_checked(text);
    return r.ok ? QString() : gbk_unencodable_message(text, r.first_bad_char);
}

int gbk_length(const QString& text)
{
    return int(gbk_encode_checked(text).bytes.size());
}

int gbk_char_length_at(const QByteArray& bytes, int i)
{
    if (i < 0 || i >= bytes.size())
        return 0;
    return unit_length(bytes, i);
}

QByteArray gbk_cut(const QByteArray& bytes, int n)
{
    if (n <= 0)
        return QByteArray();
    if (n >= bytes.size())
        return bytes;
    qsizetype end = 0;
    while (end < n) {
        const int len = unit_length(bytes, end);
        if (end + len > n)
            break;
        end += len;
    }
    return bytes.left(end);
}

QString gbk_left(const QString& text, int n)
{
    // Each character alone: its GBK bytes, or the one "?" that stands for it.
    QStringEncoder encoder(codec_name);
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const int units = code_point_length(text, i);
        const QStringView character = QStringView(text).mid(i, units);
        const qsizetype bytes =
            character.front().isSurrogate() ? 1 : QByteArray(encoder.encode(character)).size();
        if (used + bytes > n)
            break;
        used += bytes;
        i += units;
    }
    return text.left(i);
}

bool gbk_is_lead_byte_at(const QByteArray& bytes, int i)
{
    if (i < 0 || i >= bytes.size() || !is_lead(byte_at(bytes, i)))
        return false;
    // A byte that cannot be a lead byte ends a character; from there on lead-capable bytes pair up.
    qsizetype start = i;
    while (start > 0 && is_lead(byte_at(bytes, start - 1)))
        --start;
    if ((i - start) % 2 != 0)
        return false;
    return unit_length(bytes, i) == 2;
}

}  // namespace qiv
