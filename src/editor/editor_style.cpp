/*
 * Maps the editor's colours and font size between an INI file, an EditorStyle and GBK text, all
 * driven by one table of names, defaults and two schemes. Reading starts from the defaults and
 * overwrites only the keys the file holds, so even a missing file yields a full set. The built-in
 * schemes bypass the INI class and are put together directly as text.
 */
#include "editor/editor_style.h"

#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/program_folder.h"

namespace qiv {

namespace {
struct KeyRow {
    const char* name;
    int default_value;
    int scheme_one;
    int scheme_two;
};

// Row n belongs to the StyleKey with number n, so a key added or moved in the enum needs the same
// change here. The defaults equal scheme one except for the font size, 12 against 9.
constexpr std::array<KeyRow, style_key_count> key_rows = {{
    {"光标行颜色", 13369041, 13369041, 3092271},
    {"缩进线颜色", 8421504, 8421504, 8421504},
    {"字体大小", 12, 9, 9},
    {"背景颜色", 16777215, 16777215, 2955535},
    {"字体颜色", 0, 0, 12632256},
    {"注释颜色", 32768, 32768, 1491229},
    {"数字颜色", 128, 128, 4013455},
    {"关键字颜色", 16711680, 16711680, 16746496},
    {"文本颜色", 8421376, 8421376, 6333952},
    {"操作符颜色", 128, 128, 4013455},
    {"匹配括号颜色", 255, 255, 255},
    {"匹配括号背景色", 65280, 65280, 8445952},
    {"命令颜色", 128, 128, 1813496},
    {"常量颜色", 8388608, 8388608, 16711680},
    {"书签颜色", 255, 255, 255},
    {"行号颜色", 16777215, 16777215, 12632256},
    {"行号背景颜色", 8421376, 8421376, 3092271},
    {"折叠栏背景色", 15527148, 15527148, 4079166},
}};

const KeyRow& row(StyleKey key) { return key_rows[size_t(key)]; }
}  // namespace

QString style_section_name() { return QStringLiteral("风格配置"); }
QString style_key_name(StyleKey key) { return QString::fromUtf8(row(key).name); }
// Makes no range check. The key later indexes the table, so index must lie between 0 and
// style_key_count - 1.
StyleKey style_key_at(int index) { return StyleKey(index); }

int style_key_default(StyleKey key, bool java_editor)
{
    if (java_editor && key == StyleKey::brace_background)
        return 65535;
    return row(key).default_value;
}

EditorStyle default_editor_style(bool java_editor)
{
    EditorStyle style;
    for (int i = 0; i < style_key_count; ++i)
        style.values[size_t(i)] = style_key_default(StyleKey(i), java_editor);
    return style;
}

int parse_style_value(const QString& text, int fallback)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return fallback;
    // Limits the text to ASCII digits with one optional leading sign: "12px" stops at p and gives
    // the fallback. A lone "-" passes this loop but fails in toInt, as does 3000000000, which does
    // not fit an int.
    for (int i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == u'-' || c == u'+')))
            return fallback;
    }
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    return ok ? value : fallback;
}

EditorStyle read_editor_style(const QString& path, bool java_editor)
{
    EditorStyle style = default_editor_style(java_editor);
    const IniFile file(path);
    const QString section = style_section_name();
    for (int i = 0; i < style_key_count; ++i) {
        const StyleKey key = StyleKey(i);
        // Until it is assigned, style[key] still holds the default, which is why it can serve as
        // the fallback.
        if (file.has_key(section, style_key_name(key)))
            style[key] = parse_style_value(file.read(section, style_key_name(key)), style[key]);
    }
    return style;
}

bool write_editor_style(const QString& path, const EditorStyle& style,
                        const QString& font_size_text)
{
    IniFile file(path);
    const QString section = style_section_name();
    for (int i = 0; i < style_key_count; ++i) {
        const StyleKey key = StyleKey(i);
        // The font size text is not checked: a word saved here is read back as the default 12.
        const QString value =
            key == StyleKey::font_size ? font_size_text : QString::number(style[key]);
        file.write(section, style_key_name(key), value);
    }
    return file.save();
}

EditorStyle style_scheme(int scheme)
{
    EditorStyle style;
    // Any number other than 2 gives scheme one; style_scheme_text rejects other numbers before it
    // calls this.
    for (int i = 0; i < style_key_count; ++i)
        style.values[size_t(i)] = scheme == 2 ? key_rows[size_t(i)].scheme_two
                                              : key_rows[size_t(i)].scheme_one;
    return style;
}

QByteArray style_scheme_text(int scheme)
{
    if (scheme != 1 && scheme != 2)
        return {};
    const EditorStyle style = style_scheme(scheme);
    // Scheme 2 starts with [风格配置] and then 光标行颜色=3092271, each line ending in CR LF. The text is
    // encoded once, when complete.
    QString text = QLatin1Char('[') + style_section_name() + QStringLiteral("]\r\n");
    for (int i = 0; i < style_key_count; ++i)
        text += style_key_name(StyleKey(i)) + QLatin1Char('=') +
                QString::number(style.values[size_t(i)]) + QStringLiteral("\r\n");
    return gbk_encode(text);
}

QString style_file_path(const QString& program_folder) { return program_path(program_folder, QStringLiteral("style.dat")); }
QString style_scratch_path(const QString& program_folder) { return program_path(program_folder, QStringLiteral("style.tmp")); }

}  // namespace qiv
