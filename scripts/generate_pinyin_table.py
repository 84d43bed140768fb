#!/usr/bin/env python3
"""Write src/common/pinyin_table.cpp: the first Mandarin reading of every GBK double-byte
character that Unicode's Unihan database gives one for, and the other readings of the
characters that are read in more than one way.

Readings come from Unihan_Readings.txt (Debian package unicode-data). The first reading is the
first listed value of kMandarin. The other readings are the further values of kMandarin and the
readings of the two modern dictionaries Unihan cites, kTGHZ2013 (Tongyong Guifan Hanzi Zidian)
and kXHC1983 (Xiandai Hanyu Cidian), with kHanyuPinlu's counts of how often each reading occurs
in a body of modern texts: those read most often come first, readings without a count follow in
the order the fields list them, at most MOST_OTHER_READINGS of them. kHanyuPinyin is left out:
it holds the classical readings of the Hanyu Da Zidian (提 chi, shi; 示 qi, zhi), which nobody
types today. Tone marks are removed and u with diaeresis is written "v" (lv, nv, lve), as pinyin
input methods do, so every reading is plain lower-case Latin letters, and readings that differ
in their tone alone are one. Characters are mapped to their GBK bytes with Python's "gbk" codec
(code page 936).

Usage: scripts/generate_pinyin_table.py [Unihan_Readings.txt(.bz2|.zip)] [output.cpp]
Only the standard library is used; the build does not run this script, its output is committed.
"""
import bz2
import io
import os
import re
import sys
import unicodedata
import zipfile

DEFAULT_SOURCES = [
    "/usr/share/unicode/Unihan_Readings.txt.bz2",
    "/usr/share/unicode/Unihan_Readings.txt",
    "/usr/share/unicode/Unihan.zip",
]
PERMISSION_NOTICE = """
COPYRIGHT AND PERMISSION NOTICE

Copyright (c) 1991-2022 Unicode, Inc. All rights reserved.
Distributed under the Terms of Use in https://www.unicode.org/copyright.html.

Permission is hereby granted, free of charge, to any person obtaining a copy of the Unicode
data files and any associated documentation (the "Data Files") or Unicode software and any
associated documentation (the "Software") to deal in the Data Files or Software without
restriction, including without limitation the rights to use, copy, modify, merge, publish,
distribute, and/or sell copies of the Data Files or Software, and to permit persons to whom
the Data Files or Software are furnished to do so, provided that either (a) this copyright
and permission notice appear with all copies of the Data Files or Software, or (b) this
copyright and permission notice appear in associated Documentation.

THE DATA FILES AND SOFTWARE ARE PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A
PARTICULAR PURPOSE AND NONINFRINGEMENT OF THIRD PARTY RIGHTS. IN NO EVENT SHALL THE COPYRIGHT
HOLDER OR HOLDERS INCLUDED IN THIS NOTICE BE LIABLE FOR ANY CLAIM, OR ANY SPECIAL INDIRECT OR
CONSEQUENTIAL DAMAGES, OR ANY DAMAGES WHATSOEVER RESULTING FROM LOSS OF USE, DATA OR PROFITS,
WHETHER IN AN ACTION OF CONTRACT, NEGLIGENCE OR OTHER TORTIOUS ACTION, ARISING OUT OF OR IN
CONNECTION WITH THE USE OR PERFORMANCE OF THE DATA FILES OR SOFTWARE.

Except as contained in this notice, the name of a copyright holder shall not be used in
advertising or otherwise to promote the sale, use or other dealings in these Data Files or
Software without prior written authorization of the copyright holder.
"""

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.join(HERE, "..", "src", "common", "pinyin_table.cpp")


def open_readings(path):
    if path.endswith(".bz2"):
        return bz2.open(path, "rt", encoding="utf-8")
    if path.endswith(".zip"):
        archive = zipfile.ZipFile(path)
        return io.TextIOWrapper(archive.open("Unihan_Readings.txt"), encoding="utf-8")
    return open(path, "rt", encoding="utf-8")


MOST_OTHER_READINGS = 3
OTHER_READING_FIELDS = ("kMandarin", "kTGHZ2013", "kXHC1983")
COUNTED_READINGS_FIELD = "kHanyuPinlu"


def read_source(path):
    """Returns (header comment lines, {code point: first kMandarin value},
    {code point: {field: value}} of the fields the other readings come from)."""
    header, readings, fields = [], {}, {}
    with open_readings(path) as lines:
        in_header = True
        for line in lines:
            line = line.rstrip("\n")
            if line.startswith("#"):
                if in_header:
                    header.append(line[1:].strip())
                continue
            in_header = False
            if not line.strip():
                continue
            code, field, value = line.split("\t", 2)
            if field == "kMandarin":
                readings[int(code[2:], 16)] = value.split()[0]
            if field in OTHER_READING_FIELDS or field == COUNTED_READINGS_FIELD:
                fields.setdefault(int(code[2:], 16), {})[field] = value
    return header, readings, fields


def plain_letters(reading):
    """Tone marks off, u with diaeresis as v: "lǜ" -> "lv", "zhōng" -> "zhong"."""
    out = []
    for ch in unicodedata.normalize("NFD", reading.lower()):
        if ch == "\u0308":          # diaeresis: the u before it is the vowel written v
            if not out or out[-1] != "u":
                raise ValueError("diaeresis not on u in %r" % reading)
            out[-1] = "v"
        elif unicodedata.combining(ch):
            continue
        else:
            out.append(ch)
    text = "".join(out)
    if not re.fullmatch(r"[a-z]+", text):
        raise ValueError("reading %r is not plain letters: %r" % (reading, text))
    return text


def listed_readings(field, value):
    """The readings a field's value lists, in its order: kMandarin "de dì"; the dictionaries
    "0224.030:de 0235.050:dì" (one or more places, a colon, one or more readings)."""
    out = []
    for item in value.split():
        if field == "kMandarin":
            out.append(item)
        else:
            if ":" not in item:
                raise ValueError("%s value without readings: %r" % (field, value))
            out.extend(r for r in item.split(":", 1)[1].split(",") if r)
    return out


def counted_readings(value):
    """kHanyuPinlu "dàn(313) tán(50) tan(13)": {plain reading: count}, tones added up."""
    counts = {}
    for item in value.split():
        match = re.fullmatch(r"([^()]+)\((\d+)\)", item)
        if not match:
            raise ValueError("kHanyuPinlu value %r" % value)
        plain = plain_letters(match.group(1))
        counts[plain] = counts.get(plain, 0) + int(match.group(2))
    return counts


def other_readings(first, fields):
    """The readings of one character other than its first: the most often read first (by
    kHanyuPinlu), then the rest in the order the fields list them; MOST_OTHER_READINGS at most."""
    listed = []
    for field in OTHER_READING_FIELDS:
        for reading in listed_readings(field, fields.get(field, "")):
            plain = plain_letters(reading)
            if plain != first and plain not in listed:
                listed.append(plain)
    counts = counted_readings(fields.get(COUNTED_READINGS_FIELD, ""))
    for plain in counts:  # a counted reading the dictionaries leave out still counts
        if plain != first and plain not in listed:
            listed.append(plain)
    order = sorted(range(len(listed)), key=lambda i: (-counts.get(listed[i], 0), i))
    return [listed[i] for i in order][:MOST_OTHER_READINGS]


def gbk_rows(readings):
    """Sorted (gbk code, code point, reading) for every double-byte GBK character with a reading."""
    rows = []
    for code_point, reading in readings.items():
        try:
            encoded = chr(code_point).encode("gbk")
        except UnicodeEncodeError:
            continue
        if len(encoded) != 2:
            continue
        if encoded.decode("gbk") != chr(code_point):
            raise ValueError("U+%04X does not round-trip through gbk" % code_point)
        rows.append(((encoded[0] << 8) | encoded[1], code_point, plain_letters(reading)))
    rows.sort()
    return rows


def notice_lines(header):
    keep = [h for h in header if h and not h.startswith("This file contains")
            and not h.startswith("\t") and not h.startswith("k")]
    return [line for line in keep if not line.startswith("For details on the file format")]


def other_rows(rows, fields):
    """Sorted (gbk code, code point, [other readings]) of the characters among rows that have any."""
    out = []
    for gbk, code_point, first in rows:
        others = other_readings(first, fields.get(code_point, {}))
        if others:
            out.append((gbk, code_point, others))
    return out


def append_wrapped(out, items):
    """The items of a C array, as many on a line as fit in 100 columns, each line indented."""
    line = "   "
    for item in items:
        if len(line) + len(item) > 100:
            out.append(line)
            line = "   "
        line += item
    out.append(line)


def render(header, rows, others):
    # The first readings' syllables in order, then those only other readings have.
    syllables = sorted({reading for _, _, reading in rows})
    syllables += sorted({r for _, _, readings in others for r in readings} - set(syllables))
    index = {s: i for i, s in enumerate(syllables)}
    out = []
    out.append("// Generated by scripts/generate_pinyin_table.py; do not edit by hand.")
    out.append("//")
    out.append("// First Mandarin reading (kMandarin, tone marks removed, u with diaeresis written v) of")
    out.append("// every GBK double-byte character that has one, keyed by its GBK code; and the other")
    out.append("// readings of the characters read in more than one way (kMandarin, kTGHZ2013, kXHC1983,")
    out.append("// the most often read first by kHanyuPinlu; %d at most)." % MOST_OTHER_READINGS)
    out.append("// Derived from the Unicode Character Database, Unihan_Readings.txt:")
    for line in notice_lines(header):
        out.append("//   " + line)
    out.append("// The tables are a modified form of that data: only readings of characters that code page")
    out.append("// 936 holds, rewritten without tone marks, put in order and cut short as told above.")
    out.append("//")
    for line in PERMISSION_NOTICE.strip("\n").split("\n"):
        out.append(("// " + line).rstrip())
    out.append("")
    out.append('#include "common/pinyin_readings.h"')
    out.append('#include "common/text_helpers.h"')
    out.append("")
    out.append("#include <algorithm>")
    out.append("#include <bitset>")
    out.append("#include <cstdint>")
    out.append("#include <iterator>")
    out.append("")
    out.append("namespace qiv {")
    out.append("namespace {")
    out.append("")
    out.append("const char* const syllables[%d] = {" % len(syllables))
    append_wrapped(out, [' "%s",' % s for s in syllables])
    out.append("};")
    out.append("")
    out.append("struct Row {")
    out.append("    std::uint16_t gbk_code;")
    out.append("    std::uint16_t character;")
    out.append("    std::uint16_t syllable;")
    out.append("};")
    out.append("")
    out.append("// Sorted by GBK code.")
    out.append("const Row rows[%d] = {" % len(rows))
    append_wrapped(out, [" {0x%04X,0x%04X,%d}," % (gbk, code_point, index[reading]) for gbk, code_point, reading in rows])
    out.append("};")
    out.append("")
    out.append("static_assert(pinyin_most_other_readings == %d, \"regenerate the table\");" % MOST_OTHER_READINGS)
    out.append("constexpr std::uint16_t no_syllable = 0xFFFF;")
    out.append("")
    out.append("struct OtherRow {")
    out.append("    std::uint16_t gbk_code;")
    out.append("    std::uint16_t character;")
    out.append("    std::uint16_t syllables[pinyin_most_other_readings];  // no_syllable after the last")
    out.append("};")
    out.append("")
    out.append("// Sorted by GBK code.")
    out.append("const OtherRow other_rows[%d] = {" % len(others))
    append_wrapped(out, [
        " {0x%04X,0x%04X,{%s}}," % (gbk, code_point, ",".join(
            [str(index[r]) for r in readings] + ["no_syllable"] * (MOST_OTHER_READINGS - len(readings))))
        for gbk, code_point, readings in others])
    out.append("};")
    out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("const char* pinyin_first_reading_text(unsigned char lead, unsigned char trail)")
    out.append("{")
    out.append("    const std::uint16_t code = std::uint16_t((lead << 8) | trail);")
    out.append("    const Row* found = std::lower_bound(std::begin(rows), std::end(rows), code,")
    out.append("        [](const Row& row, std::uint16_t key) { return row.gbk_code < key; });")
    out.append("    if (found == std::end(rows) || found->gbk_code != code)")
    out.append("        return \"\";")
    out.append("    return syllables[found->syllable];")
    out.append("}")
    out.append("")
    out.append("QByteArray pinyin_first_reading(unsigned char lead, unsigned char trail)")
    out.append("{")
    out.append("    const char* reading = pinyin_first_reading_text(lead, trail);")
    out.append("    return *reading ? QByteArray(reading) : QByteArray();")
    out.append("}")
    out.append("")
    out.append("int pinyin_table_size()")
    out.append("{")
    out.append("    return int(std::size(rows));")
    out.append("}")
    out.append("")
    out.append("PinyinTableRow pinyin_table_row(int index)")
    out.append("{")
    out.append("    if (index < 0 || index >= pinyin_table_size())")
    out.append("        return PinyinTableRow();")
    out.append("    const Row& row = rows[index];")
    out.append("    return PinyinTableRow{row.gbk_code, char16_t(row.character), syllables[row.syllable]};")
    out.append("}")
    out.append("")
    out.append("bool pinyin_read_in_other_ways(char16_t character)")
    out.append("{")
    out.append("    static const std::bitset<0x10000> characters = [] {")
    out.append("        std::bitset<0x10000> set;")
    out.append("        for (const OtherRow& row : other_rows)")
    out.append("            set.set(row.character);")
    out.append("        return set;")
    out.append("    }();")
    out.append("    return characters.test(character);")
    out.append("}")
    out.append("")
    out.append("int pinyin_other_readings(unsigned char lead, unsigned char trail,")
    out.append("                          const char* (&readings)[pinyin_most_other_readings])")
    out.append("{")
    out.append("    const std::uint16_t code = std::uint16_t((lead << 8) | trail);")
    out.append("    const OtherRow* found = std::lower_bound(std::begin(other_rows), std::end(other_rows), code,")
    out.append("        [](const OtherRow& row, std::uint16_t key) { return row.gbk_code < key; });")
    out.append("    if (found == std::end(other_rows) || found->gbk_code != code)")
    out.append("        return 0;")
    out.append("    int count = 0;")
    out.append("    while (count < pinyin_most_other_readings && found->syllables[count] != no_syllable) {")
    out.append("        readings[count] = syllables[found->syllables[count]];")
    out.append("        ++count;")
    out.append("    }")
    out.append("    return count;")
    out.append("}")
    out.append("")
    out.append("}  // namespace qiv")
    return "\n".join(out) + "\n"


def main(argv):
    source = argv[1] if len(argv) > 1 else next((p for p in DEFAULT_SOURCES if os.path.exists(p)), None)
    if not source:
        sys.exit("Unihan_Readings.txt not found; pass its path")
    output = argv[2] if len(argv) > 2 else DEFAULT_OUTPUT
    header, readings, fields = read_source(source)
    rows = gbk_rows(readings)
    others = other_rows(rows, fields)
    text = render(header, rows, others)
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(temporary, output)
    print("%s: %d characters, %d distinct first readings, %d characters with other readings"
          % (output, len(rows), len({r for _, _, r in rows}), len(others)))


if __name__ == "__main__":
    main(sys.argv)
