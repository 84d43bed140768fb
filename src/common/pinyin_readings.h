#pragma once

namespace qiv {

// A character read in more than one way keeps its first reading for its pinyin keys
// (text_helpers.h); these are its others, for the lists that also find a word by the way it is
// spoken.
constexpr int pinyin_most_other_readings = 3;

// The first reading as pinyin_first_reading gives it, without a copy: a text of the table, ""
// for a character without a reading.
const char* pinyin_first_reading_text(unsigned char lead, unsigned char trail);

// Whether the character (a UTF-16 code unit) is a GBK character that has other readings.
bool pinyin_read_in_other_ways(char16_t character);

// The readings of one GBK double-byte character (lead, trail) other than its first, the most
// often read first, as plain lower-case letters (tones left out, u-diaeresis written "v"):
// fills readings and returns how many (0 for a character with one reading or none).
int pinyin_other_readings(unsigned char lead, unsigned char trail,
                          const char* (&readings)[pinyin_most_other_readings]);

}  // namespace qiv
