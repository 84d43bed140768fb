#include "libsmith/java_editor_style.h"

#include <QFontDatabase>

#include "editor/editor_component.h"

namespace qiv {

namespace {
// Scintilla's C-family lexer and its styles.
constexpr int lexer_cpp = 3;
constexpr int style_default = 32;
constexpr int style_comment = 1;
constexpr int style_comment_line = 2;
constexpr int style_comment_doc = 3;
constexpr int style_word = 5;
constexpr int style_string = 6;
constexpr int style_character = 7;
constexpr int style_operator = 10;
constexpr int style_comment_line_doc = 15;
constexpr int style_word2 = 16;

// Colours as the editing component takes them: blue in the high byte, red in the low one.
constexpr int bgr(int r, int g, int b) { return (b << 16) | (g << 8) | r; }
constexpr int teal = bgr(0, 128, 128);
constexpr int green = bgr(0, 128, 0);
constexpr int blue = bgr(0, 0, 255);
constexpr int red = bgr(255, 0, 0);
constexpr int caret_line = 13369041;  // 209, 254, 203

QByteArray editor_font()
{
    // Fixedsys where it is installed, else the system's fixed-pitch face.
    static const QByteArray family = QFontDatabase::hasFamily(QStringLiteral("Fixedsys"))
                                         ? QByteArray("Fixedsys")
                                         : QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toUtf8();
    return family;
}
}  // namespace

QString library_java_keyword_list()
{
    return QStringLiteral(
        "abstract boolean break byte case catch char class continue default do double else extends false final "
        "finally float for if implements import instanceof int interface long native new null package private "
        "protected public return short static super switch synchronized this throw throws transient try true void "
        "volatile while String Object Override @Override @SimpleFunction SimpleFunction EventDispatcher "
        "@SimpleObject SimpleObject @SimpleComponent SimpleComponent @SimpleEvent SimpleEvent @UsesPermissions "
        "UsesPermissions @UsesPermissions(permissionNames=\"android.permission.INTERNET\") @SimpleProperty "
        "SimpleProperty elseif Integer");
}

QStringList library_java_operators()
{
    return {QStringLiteral(","), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
            QStringLiteral("\\"), QStringLiteral("&"), QStringLiteral("%"), QStringLiteral("^"), QStringLiteral("("),
            QStringLiteral(")"), QStringLiteral("["), QStringLiteral("]"), QStringLiteral("."), QStringLiteral(">"),
            QStringLiteral("<"), QStringLiteral("="), QStringLiteral(";"), QStringLiteral("{"), QStringLiteral("}")};
}

void apply_library_java_style(EditorComponent& editor)
{
    editor.set_lexer(lexer_cpp);
    editor.style_set_font(style_default, editor_font());
    editor.style_set_size(style_default, 12);
    editor.style_clear_all();
    editor.set_tab_width(4);
    editor.set_indent(4);
    for (int s : {style_string, style_character})
        editor.style_set_fore(s, teal);
    for (int s : {style_comment, style_comment_line, style_comment_doc, style_comment_line_doc})
        editor.style_set_fore(s, green);
    editor.style_set_fore(style_word, blue);
    editor.style_set_fore(style_word2, blue);
    editor.style_set_fore(style_operator, red);
    editor.set_caret_line_back(caret_line);
    editor.caret_line_visible(true);
    // The lexer knows words made of letters, digits and "_"; the marked words are kept as the
    // group holds them, the plain words also highlight where they stand after "@".
    editor.set_keywords(0, library_java_keyword_list().toUtf8());
    for (int margin = 0; margin < 3; ++margin)
        editor.set_margin_width_n(margin, 0);
}

}  // namespace qiv
