/*
 * Converts texts between UTF-8 and GBK, cuts out what stands between two markers, builds pinyin
 * keys and tidies names and lines. The conversions to GBK and the pinyin keys run through shared
 * helpers in the unnamed namespace, while the marker searches do their own index arithmetic. Byte
 * texts and QString texts have parallel paths; the QString path turns a byte position into a
 * character index first, so that both read start_position alike. Nothing is kept between calls.
 */
#include "common/text_helpers.h"

#include "common/gbk_codec.h"

#include <QStringEncoder>

namespace qiv {
namespace {

// A text ends at its first zero byte (or zero character).
QByteArray as_text(const QByteArray& bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

QString as_text(const QString& text)
{
    const qsizetype zero = text.indexOf(QChar(0));
    return zero < 0 ? text : text.left(zero);
}

// The four UTF-8 to GBK functions end here; those without a lossless argument pass null, so the
// flag is written only when a caller gave a place for it.
QByteArray utf8_to_gbk_text(const QByteArray& utf8, bool* lossless)
{
    // Malformed UTF-8 becomes U+FFFD, which GBK lacks: it comes out as "?" like any other
    // character without a GBK form. A leading byte order mark is dropped.
    bool ok = true;
    QByteArray gbk = gbk_encode(QString::fromUtf8(as_text(utf8)), &ok);
    if (lossless)
        *lossless = ok;
    return gbk;
}

// Changes A to Z alone and leaves the length as it was, so an index found in the lowered copy fits
// the original text. QString::toLower would also change letters outside ASCII and can lengthen a
// text.
QString lower_ascii(QString text)
{
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return text;
}

// Character index in text at which the first start_position - 1 GBK bytes have been passed.
qsizetype index_of_byte_position(const QString& text, int start_position)
{
    if (start_position <= 1)
        return 0;
    // For a text of one Chinese character and then "a", position 3 asks for 2 bytes to be passed:
    // the first character gives both, and the result is index 1.
    QStringEncoder encoder("GBK");
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size() && bytes < start_position - 1) {
        const QChar c = text[i];
        // A surrogate pair counts as one byte, since it has no GBK form and stands there as a
        // single "?". Both halves are stepped over, so the index doesn't land between them.
        if (c.unicode() < 0x80 || c.isSurrogate()) {
            ++bytes;
            ++i;
            if (c.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
                ++i;
            continue;
        }
        bytes += QByteArray(encoder.encode(QStringView(&text.constData()[i], 1))).size();
        ++i;
    }
    // A position inside a character's second byte starts the search after that character.
    return bytes < start_position - 1 ? text.size() + 1 : i;
}

// Walks by whole characters, because a trail byte can have the value of an ASCII letter and would
// otherwise enter the key. A reading of "zhong" adds "z" or the whole word. The walk needs a
// length of at least 1 to move on.
QByteArray pinyin_key(const QByteArray& gbk_text, bool initials_only)
{
    const QByteArray text = as_text(gbk_text);
    QByteArray key;
    for (int i = 0; i < text.size();) {
        const int length = gbk_char_length_at(text, i);
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (length == 2) {
            const QByteArray reading = pinyin_first_reading(b, static_cast<unsigned char>(text[i + 1]));
            key += initials_only ? reading.left(1) : reading;
        } else if (b < 0x80) {
            key += char(b);
        }
        i += length;
    }
    return key.toLower();
}

// Encodes one character at a time to get the two bytes its reading is looked up by. Surrogates are
// skipped, as is a character whose encoding isn't two bytes long.
QString pinyin_key_of(const QString& input, bool initials_only)
{
    const QString text = as_text(input);
    QStringEncoder encoder("GBK");
    QString key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            key += c;
        } else if (!c.isSurrogate()) {
            const QByteArray bytes = encoder.encode(QStringView(&text.constData()[i], 1));
            if (bytes.size() == 2) {
                const QByteArray reading = pinyin_first_reading(
                    static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(bytes[1]));
                key += QLatin1String(initials_only ? reading.left(1) : reading);
            }
        }
    }
    return lower_ascii(key);
}

}  // namespace

QByteArray convert_utf8_to_ansi(const QByteArray& utf8)
{
    return utf8_to_gbk_text(utf8, nullptr);
}

QByteArray convert_utf8_to_ansi(const QByteArray& utf8, bool* lossless)
{
    return utf8_to_gbk_text(utf8, lossless);
}

QByteArray convert_utf8_to_local_text(const QByteArray& utf8)
{
    return utf8_to_gbk_text(utf8, nullptr);
}

QByteArray convert_utf8_to_local_text(const QByteArray& utf8, bool* lossless)
{
    return utf8_to_gbk_text(utf8, lossless);
}

QByteArray convert_ansi_to_utf8(const QByteArray& ansi)
{
    QByteArray utf8 = gbk_decode(as_text(ansi)).toUtf8();
    // The zeros count in the result's size: "A" gives 3 bytes and an empty text gives 2, so size()
    // isn't the text's length.
    utf8.append('\0');
    utf8.append('\0');
    return utf8;
}

QByteArray extract_text_between(const QByteArray& text_in, const QByteArray& start_in,
                                const QByteArray& end_in)
{
    const QByteArray text = as_text(text_in), start = as_text(start_in), end = as_text(end_in);
    const qsizetype s = text.indexOf(start);
    if (s < 0)
        return QByteArray();
    // Because this search also begins at the start of the text, equal markers give nothing: in
    // "|a|" both are found at 0, value is 1 and the difference is -1.
    const qsizetype e = text.indexOf(end);
    const qsizetype value = s + start.size();
    if (e < 0 || e - value <= 0)
        return QByteArray();
    return text.mid(value, e - value);
}

QByteArray extract_text_between_from(const QByteArray& text_in, const QByteArray& start_in,
                                     const QByteArray& end_in, bool ignore_case, int start_position)
{
    const QByteArray text = as_text(text_in);
    // Lower-casing ASCII letters keeps every byte in place, so positions stay those of text.
    const QByteArray haystack = ignore_case ? text.toLower() : text;
    const QByteArray start = ignore_case ? as_text(start_in).toLower() : as_text(start_in);
    const QByteArray end = ignore_case ? as_text(end_in).toLower() : as_text(end_in);
    const qsizetype from = start_position <= 1 ? 0 : qsizetype(start_position) - 1;
    if (from > haystack.size())
        return QByteArray();
    const qsizetype s = haystack.indexOf(start, from);
    if (s < 0)
        return QByteArray();
    const qsizetype value = s + start.size();
    // Searching from value lets both markers be the same: "|a|" gives "a". Markers with nothing
    // between them give an empty result too, so isEmpty() doesn't tell that from a missing marker.
    const qsizetype e = haystack.indexOf(end, value);
    if (e < 0)
        return QByteArray();
    // Cut from text and not from haystack, so the result keeps its capitals when case is ignored.
    return text.mid(value, e - value);
}

// The QString forms search characters, so a marker can never match inside a double-byte
// character; for text that GBK holds this gives the same result as the byte rules.
QString extract_text_between(const QString& text_in, const QString& start_in, const QString& end_in)
{
    const QString text = as_text(text_in), start = as_text(start_in), end = as_text(end_in);
    const qsizetype s = text.indexOf(start);
    if (s < 0)
        return QString();
    const qsizetype e = text.indexOf(end);
    const qsizetype value = s + start.size();
    if (e < 0 || e - value <= 0)
        return QString();
    return text.mid(value, e - value);
}

QString extract_text_between_from(const QString& text_in, const QString& start_in,
                                  const QString& end_in, bool ignore_case, int start_position)
{
    const QString text = as_text(text_in);
    const QString haystack = ignore_case ? lower_ascii(text) : text;
    const QString start = ignore_case ? lower_ascii(as_text(start_in)) : as_text(start_in);
    const QString end = ignore_case ? lower_ascii(as_text(end_in)) : as_text(end_in);
    const qsizetype from = index_of_byte_position(text, start_position);
    // A position beyond the text's GBK bytes comes back as size() + 1 and stops here. For "ab",
    // position 3 gives index 2, which is still allowed, while position 4 gives 3.
    if (from > haystack.size())
        return QString();
    const qsizetype s = haystack.indexOf(start, from);
    if (s < 0)
        return QString();
    const qsizetype value = s + start.size();
    const qsizetype e = haystack.indexOf(end, value);
    if (e < 0)
        return QString();
    return text.mid(value, e - value);
}

QByteArray get_pinyin_initials(const QByteArray& gbk_text)
{
    return pinyin_key(gbk_text, true);
}

QByteArray get_full_pinyin(const QByteArray& gbk_text)
{
    return pinyin_key(gbk_text, false);
}

QString get_pinyin_initials(const QString& text)
{
    return pinyin_key_of(text, true);
}

QString get_full_pinyin(const QString& text)
{
    return pinyin_key_of(text, false);
}

// Only the exact names "." and ".." are refused, so "..." and "a..b" pass. Both slashes are
// refused whatever the platform, and a colon also where no drive letter precedes it.
bool is_bare_file_name(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

QString remove_blanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QChar(0x3000))
            out += c;
    return out;
}

// Takes off the whole run of CR and LF at the end, in whatever order they come; breaks inside the
// line stay.
QString without_line_end(QString line)
{
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

}  // namespace qiv
