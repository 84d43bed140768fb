#pragma once
#include <QByteArray>
#include <QString>

namespace qiv {

// Code-page conversions over byte texts. "ANSI" is GBK on every machine.
// A text ends at its first zero byte; a byte array may hold zero bytes.
QByteArray convert_utf8_to_ansi(const QByteArray& utf8);
QByteArray convert_ansi_to_utf8(const QByteArray& ansi);  // UTF-8 bytes + exactly two zero bytes
QByteArray convert_utf8_to_local_text(const QByteArray& utf8);

// The bytes between two markers (both searched from the start of the text; see the rules there).
QByteArray extract_text_between(const QByteArray& text, const QByteArray& start, const QByteArray& end);
QByteArray extract_text_between_from(const QByteArray& text, const QByteArray& start,
                                     const QByteArray& end, bool ignore_case = false,
                                     int start_position = 0);
// QString forms: the same rules applied to the GBK bytes of the texts.
QString extract_text_between(const QString& text, const QString& start, const QString& end);
QString extract_text_between_from(const QString& text, const QString& start, const QString& end,
                                  bool ignore_case = false, int start_position = 0);

// Pinyin keys: single-byte characters kept, each Chinese character gives its first reading's
// first letter (initials) or the whole reading (full); the result is lower case.
QByteArray get_pinyin_initials(const QByteArray& gbk_text);
QByteArray get_full_pinyin(const QByteArray& gbk_text);
QString get_pinyin_initials(const QString& text);
QString get_full_pinyin(const QString& text);

// The first reading of one GBK double-byte character (lead, trail), Latin letters without
// tones, or empty when the character has none.
QByteArray pinyin_first_reading(unsigned char lead, unsigned char trail);

}  // namespace qiv
