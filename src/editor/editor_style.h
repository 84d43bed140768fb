#pragma once
// The editor colour file style.dat: one INI section 风格配置 of 18 decimal values (colours are
// 0x00BBGGRR, 字体大小 is points). Plain logic, no widgets.
#include <QByteArray>
#include <QString>
#include <array>

namespace qiv {

enum class StyleKey {
    caret_line,        // 光标行颜色
    indent_guide,      // 缩进线颜色
    font_size,         // 字体大小
    background,        // 背景颜色
    text,              // 字体颜色
    comment,           // 注释颜色
    number,            // 数字颜色
    keyword,           // 关键字颜色
    string,            // 文本颜色
    operator_,         // 操作符颜色
    brace,             // 匹配括号颜色
    brace_background,  // 匹配括号背景色
    command,           // 命令颜色
    constant,          // 常量颜色
    bookmark,          // 书签颜色
    line_number,       // 行号颜色
    line_number_background,  // 行号背景颜色
    fold_margin,       // 折叠栏背景色
};
constexpr int style_key_count = 18;

// The section name and the key names, in the order the file is written.
QString style_section_name();
QString style_key_name(StyleKey key);
StyleKey style_key_at(int index);

// The value a reader supplies when the key is missing (or, here, not a decimal number).
// The interface (Java) editor reads 匹配括号背景色 with its own default, 65535.
int style_key_default(StyleKey key, bool java_editor = false);

struct EditorStyle {
    std::array<int, style_key_count> values{};
    int operator[](StyleKey key) const { return values[size_t(key)]; }
    int& operator[](StyleKey key) { return values[size_t(key)]; }
    bool operator==(const EditorStyle&) const = default;
};

EditorStyle default_editor_style(bool java_editor = false);

// Reads every key of the file, each with its own default when it, its section or the whole
// file is missing, or when its value is not a decimal integer.
EditorStyle read_editor_style(const QString& path, bool java_editor = false);

// Reads one value text the way the readers do: a trimmed decimal integer, else the fallback.
int parse_style_value(const QString& text, int fallback);

// Writes the 18 keys into section 风格配置 of the file, in key order, keeping whatever else the
// file holds; font_size_text is written for 字体大小 as it stands. False when the write failed.
bool write_editor_style(const QString& path, const EditorStyle& style,
                        const QString& font_size_text);

// The two built-in colour schemes (1: 默认配色方案一, 2: 默认配色方案二) as the GBK bytes of a
// whole style file; empty for another number.
EditorStyle style_scheme(int scheme);
QByteArray style_scheme_text(int scheme);

// Files in the program folder.
QString style_file_path(const QString& program_folder);     // style.dat
QString style_scratch_path(const QString& program_folder);  // style.tmp, the copy of the last built-in scheme loaded

}  // namespace qiv
