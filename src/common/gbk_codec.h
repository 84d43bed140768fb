#pragma once
#include <QByteArray>
#include <QString>

namespace qiv {

// The one GBK (code page 936) codec. Every file, archive entry name and process boundary that
// carries text goes through it; in memory texts are QString.

// Single bytes are ASCII, 0x80 (the euro sign) and 0xFF (U+F8F5); a lead byte 0x81-0xFE
// followed by a trail byte 0x40-0x7E or 0x80-0xFE is one double-byte character (user-defined
// areas included, in the private use area). A lead byte without a valid trail byte - also a
// lone lead byte at the very end - is invalid; the byte after it is read again on its own.
struct GbkDecodeResult {
    QString text;
    bool ok = true;          // false when some byte sequence was invalid (it became U+FFFD)
    int first_bad_byte = -1; // offset of the first invalid byte, or -1
};

struct GbkEncodeResult {
    QByteArray bytes;
    bool ok = true;           // false when some character has no GBK form (it became "?")
    int first_bad_char = -1;  // index in the QString of the first such character, or -1
};

GbkDecodeResult gbk_decode_checked(const QByteArray& bytes);
GbkEncodeResult gbk_encode_checked(const QString& text);

// Shorthands: ok (when given) says whether the conversion was lossless.
QString gbk_decode(const QByteArray& bytes, bool* ok = nullptr);
QByteArray gbk_encode(const QString& text, bool* ok = nullptr);

bool gbk_can_encode(const QString& text);

// The refusal of a save that meets a character GBK lacks: "字符“…”(U+…)无法以GBK保存", naming
// the character at index i of text (a whole surrogate pair, or a lone surrogate by its own code).
QString gbk_unencodable_message(const QString& text, qsizetype i);
// The same refusal for the first character of text that GBK lacks; empty when GBK holds it all.
QString gbk_refusal(const QString& text);

// Length of the text in GBK bytes (a Chinese character counts 2; a character GBK lacks counts
// 1, the "?" that stands for it).
int gbk_length(const QString& text);

// Length in bytes of the character that starts at offset i (a character boundary) of a GBK
// byte text: 2 for a double-byte character, 1 otherwise (also for an invalid lead byte),
// 0 past the end.
int gbk_char_length_at(const QByteArray& bytes, int i);

// At most n bytes of a GBK byte text, never splitting a double-byte character.
QByteArray gbk_cut(const QByteArray& bytes, int n);

// The characters of text whose GBK bytes fit into the first n bytes.
QString gbk_left(const QString& text, int n);

// True when the byte at offset i of a GBK byte text is a lead byte of a double-byte character
// (walking from the start, so trail bytes of 0x80 and above are told apart from lead bytes).
// A lead byte without a valid trail byte after it starts no character: false.
bool gbk_is_lead_byte_at(const QByteArray& bytes, int i);

}  // namespace qiv
