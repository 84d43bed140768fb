#pragma once
#include <QByteArray>
#include <QString>

namespace qiv {

// Code-page conversions over byte texts. "ANSI" is GBK on every machine.
// A text ends at its first zero byte; a byte array may hold zero bytes.
QByteArray convert_utf8_to_ansi(const QByteArray& utf8);
QByteArray convert_ansi_to_utf8(const QByteArray& ansi);  // UTF-8 bytes + exactly two zero bytes
QByteArray convert_utf8_to_local_text(const QByteArray& utf8);
// The same conversions; lossless (when given) tells whether every character had a GBK form
// (a character without one becomes "?", malformed UTF-8 becomes U+FFFD and then "?").
QByteArray convert_utf8_to_ansi(const QByteArray& utf8, bool* lossless);
QByteArray convert_utf8_to_local_text(const QByteArray& utf8, bool* lossless);

// The bytes between two markers. extract_text_between searches both markers from the start of
// the text (an end marker before the start marker gives the empty text); extract_text_between_from
// searches the start marker from start_position (1-based; 1 or less means the whole text) and the
// end marker from the end of the start marker. Bytes are compared exactly (ignore_case: ASCII
// letters in either case). Any missing marker gives the empty text.
QByteArray extract_text_between(const QByteArray& text, const QByteArray& start, const QByteArray& end);
QByteArray extract_text_between_from(const QByteArray& text, const QByteArray& start,
                                     const QByteArray& end, bool ignore_case = false,
                                     int start_position = 0);
// QString forms: the same rules applied to the GBK bytes of the texts (start_position counts
// GBK bytes); a marker only counts where it starts on a character boundary, never inside the
// second byte of a Chinese character.
QString extract_text_between(const QString& text, const QString& start, const QString& end);
QString extract_text_between_from(const QString& text, const QString& start, const QString& end,
                                  bool ignore_case = false, int start_position = 0);

// Pinyin keys: single-byte characters kept, each Chinese character gives its first reading's
// first letter (initials) or the whole reading (full); characters without a reading (full-width
// punctuation, symbols, a lone lead byte, characters outside GBK) give nothing; the result is
// lower case.
QByteArray get_pinyin_initials(const QByteArray& gbk_text);
QByteArray get_full_pinyin(const QByteArray& gbk_text);
QString get_pinyin_initials(const QString& text);
QString get_full_pinyin(const QString& text);

// The first reading of one GBK double-byte character (lead, trail), lower-case Latin letters
// without tones and with u-diaeresis written "v" (lv, nve), or empty when the character has none.
QByteArray pinyin_first_reading(unsigned char lead, unsigned char trail);

// The readings table itself, sorted by GBK code (lead byte * 256 + trail byte).
struct PinyinTableRow {
    unsigned short gbk_code = 0;
    char16_t character = 0;
    const char* reading = "";
};
int pinyin_table_size();
PinyinTableRow pinyin_table_row(int index);

// A name that stays one entry of the folder it is joined to: not empty, not "." or "..", and
// without "/", "\" or a drive's ":".
bool is_bare_file_name(const QString& name);

// The text with every blank (space, tab, ideographic space) removed.
QString remove_blanks(const QString& text);

// A line as a one-line list row shows it: its CR and LF line end left off.
QString without_line_end(QString line);

}  // namespace qiv
