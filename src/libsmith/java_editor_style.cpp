#include "libsmith/java_editor_style.h"

#include <QFontDatabase>

#include "editor/editor_component.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintillabase.h>

namespace qiv {

namespace {
using B = QsciScintillaBase;
using Cpp = QsciLexerCPP;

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

void apply_library_java_style(EditorComponent& editor)
{
    editor.set_lexer(B::SCLEX_CPP);
    editor.style_set_font(B::STYLE_DEFAULT, editor_font());
    editor.style_set_size(B::STYLE_DEFAULT, 12);
    editor.style_clear_all();
    editor.set_tab_width(4);
    editor.set_indent(4);
    for (int s : {Cpp::DoubleQuotedString, Cpp::SingleQuotedString})
        editor.style_set_fore(s, teal);
    for (int s : {Cpp::Comment, Cpp::CommentLine, Cpp::CommentDoc, Cpp::CommentLineDoc})
        editor.style_set_fore(s, green);
    editor.style_set_fore(Cpp::Keyword, blue);
    editor.style_set_fore(Cpp::KeywordSet2, blue);
    editor.style_set_fore(Cpp::Operator, red);
    editor.set_caret_line_back(caret_line);
    editor.caret_line_visible(true);
    // The lexer knows words made of letters, digits and "_"; the marked words are kept as the
    // group holds them, the plain words also highlight where they stand after "@".
    editor.set_keywords(0, library_java_keyword_list().toUtf8());
    for (int margin = 0; margin < 3; ++margin)
        editor.set_margin_width_n(margin, 0);
}

}  // namespace qiv
